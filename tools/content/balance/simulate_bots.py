#!/usr/bin/env python3
"""Simulates the bot model against a typical player over a level balance.

    simulate_bots.py CONTENT/config/BotConfigProduction.json CONTENT/config/Levels.json

The player finds a difference every 5 seconds on average (gamma-distributed gaps) and now and then
misses and loses 3 seconds. Scores are approximated by differences found. Prints the player's win rate
per level. Used to choose the packaged bot coefficients and round times.
"""
import random, math, json, sys
def clamp(v, lo, hi): return max(lo, min(hi, v))
def chance(cfg, coef, t, L, bm, pm, tm, tafter):
    r = (t / L) ** 10
    x = pm / tm
    p = -1.0 if x == 0 else clamp(x ** -2 / -100, -1, 1)
    x = bm / tm
    b = 1.0 if x == 0 else clamp(x ** -2 / 100, 0, 1)
    l = min(0.25 * 2 ** (-2 * (bm - pm) / 3), 1)
    x = tafter / (L / tm)
    s = -1.0 if x == 0 else clamp(-1 / x / 10, -1, 1)
    P = [cfg['RoundTimeCurvePower'], cfg['PlayerMatchCurvePower'], cfg['BotMatchCurvePower'], cfg['DiffWithPlayerCurvePower'], cfg['PrevMatchCurvePower']]
    m = (r*P[0] + p*P[1] + b*P[2] + l*P[3] + s*P[4]) / sum(P)
    pen = cfg['LastDiffPenalty'] if tm == bm + 1 else 0
    pc = coef * m - pen
    if cfg['UseLimits']:
        if pc < cfg['MinChanceLimit']: return 0
        if pc >= cfg['MaxChanceLimit']: return 1
    return pc
COEF = ['SuperEasyCoefficient','EasyCoefficient','NormalCoefficient','HardCoefficient','SuperHardCoefficient']
def play_level(cfg, level, rng, player_mean=5.0, miss=0.1):
    rounds = level['rounds']
    diffs = list(range(level['minDifficulty'], level['maxDifficulty'] + 1))
    rng.shuffle(diffs)
    nb = len(rounds)
    bots = [diffs[i] if i < len(diffs) else rng.randint(level['minDifficulty'], level['maxDifficulty']) for i in range(nb)]
    for rd in rounds:
        d, pcount, L = rd['differenceCount'], rd['pictureCount'], rd['time']
        tm = d * pcount
        # player's find times: gamma-ish with mean player_mean; 'miss' adds a 3 s pause sometimes
        pt = 0.0; ptimes = []
        for k in range(tm):
            gap = rng.gammavariate(4, player_mean / 4)
            if rng.random() < miss: gap += 3
            pt += gap; ptimes.append(pt)
        state = [dict(found=0, tafter=0, t=0) for _ in bots]
        t = 0
        while True:
            t += 1
            pm = sum(1 for x in ptimes if x <= t)
            if pm >= tm:
                break  # player cleared the round first
            winner = None
            for i, c in enumerate(bots):
                st = state[i]
                st['t'] += 1; st['tafter'] += 1
                ch = chance(cfg, cfg[COEF[c]], st['t'], L, st['found'], pm, tm, st['tafter'])
                if ch >= rng.random():
                    st['found'] += 1; st['tafter'] = 0
                    if st['found'] >= tm:
                        winner = i
            if winner is not None:
                # the lowest scorer drops out; scores approximated by differences found
                scores = [s['found'] for s in state]
                if pm <= min(scores):
                    return False
                break
            if t > 3 * L + 300:
                break
        # one bot leaves after every round (the lowest)
        scores = [s['found'] for s in state]
        bots.pop(scores.index(min(scores)))
    return True
cfg = json.load(open(sys.argv[1]))
levels = json.load(open(sys.argv[2]))['levels']
rng = random.Random(1)
N = 400
res = []
for li, lv in enumerate(levels):
    if li == 0: continue  # tutorial level: no racing bots
    wins = sum(play_level(cfg, lv, rng) for _ in range(N))
    res.append((li, wins / N))
print(' '.join(f"{li}:{w:.2f}" for li, w in res))
early = [w for li, w in res if li < 10]; late = [w for li, w in res if li >= 10]
print('early', round(sum(early)/len(early), 2), 'late', round(sum(late)/len(late), 2))
