#!/usr/bin/env bash
# The game's power use in a window: the process's CPU share (of one core) and the frames it drew over
# SECONDS (default 10) idle on the map, during a match and while the window is hidden, in an Xvfb window
# of 540 x 960. Usage: bench/desktop/power.sh [GAME] [SECONDS]  (GAME: default build/release's twinspot,
# else build/ci's). Needs Xvfb and xdotool.
set -euo pipefail
cd "$(dirname "$0")/../.."
game=${1:-}
if [ -z "$game" ]; then
    for candidate in build/release/src/app/twinspot build/ci/src/app/twinspot; do
        if [ -x "$candidate" ]; then game=$candidate; break; fi
    done
fi
[ -x "$game" ] || { echo "power: no game built (./tw build release)" >&2; exit 2; }
seconds=${2:-10}
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "power: $tool is not installed" >&2; exit 2; }
done
work=$(mktemp -d)
xpid=""
gpid=""
cleanup() {
    [ -n "$gpid" ] && kill "$gpid" 2>/dev/null && wait "$gpid" 2>/dev/null || true
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
for n in $(seq 140 199); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=":$n"; break; }
done
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
export DISPLAY=$display SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0
until xdotool getmouselocation >/dev/null 2>&1; do sleep 0.1; done

# Waits (up to 60 s) until the log holds the pattern.
wait_log() {
    local log=$1 pattern=$2
    for _ in $(seq 600); do
        grep -q -- "$pattern" "$log" && return 0
        sleep 0.1
    done
    echo "power: '$pattern' never came; the log:" >&2
    tail -20 "$log" >&2
    exit 1
}
ticks() { awk '{ print $14 + $15 }' "/proc/$gpid/stat"; }
drawn() { grep '^frames:' "$1" | tail -1 | awk '{ print $7 }'; }
stepped() { grep '^frames:' "$1" | tail -1 | awk '{ print $5 }'; }
# Measures the running game for the given seconds; prints "CPU% drawn stepped".
measure() {
    local log=$1 t0 d0 s0 t1 d1 s1 hz
    hz=$(getconf CLK_TCK)
    t0=$(ticks); d0=$(drawn "$log"); s0=$(stepped "$log")
    sleep "$seconds"
    t1=$(ticks); d1=$(drawn "$log"); s1=$(stepped "$log")
    awk -v t="$((t1 - t0))" -v hz="$hz" -v s="$seconds" -v d="$((d1 - d0))" -v st="$((s1 - s0))" \
        'BEGIN { printf "%5.1f %% of a core, %5d frames drawn, %5d stepped\n", 100 * t / hz / s, d, st }'
}
# The play button of the loading screen, from a headless dump of the same window size.
printf 'frames 60\ndump start.jsonl\nquit\n' >"$work/dump.txt"
"$game" --headless --region US --data-dir "$work/probe" --script "$work/dump.txt" --screenshot-dir "$work" >/dev/null 2>&1
read -r px py < <(grep '"name":"PlayButton"' "$work/start.jsonl" | head -1 |
    sed 's/.*"rect":\[\([0-9-]*\),\([0-9-]*\),\([0-9]*\),\([0-9]*\)\].*/\1 \2 \3 \4/' |
    awk '{ printf "%d %d\n", $1 + $3 / 2, $2 + $4 / 2 }')

start_game() {
    local log=$1; shift
    "$game" --window 540x960 --frame-stats --region US --data-dir "$work/data" "$@" >"$log" 2>&1 &
    gpid=$!
    wait_log "$log" '^frames:'
    window=$(xdotool search --sync --name Twinspot | head -1)
}
stop_game() { kill "$gpid"; wait "$gpid" 2>/dev/null || true; gpid=""; }

# Idle on the map, then the same window hidden.
start_game "$work/map.log"
# The play button takes clicks once the catalogue is loaded.
wait_log "$work/map.log" 'PicturesDatabase.*Loaded'
sleep 2
xdotool mousemove --window "$window" "$px" "$py" click 1
# The curtains open and the map settles.
sleep 10
echo "idle on the map:  $(measure "$work/map.log")"
xdotool windowunmap "$window"
sleep 1
echo "hidden:           $(measure "$work/map.log")"
stop_game
# A match (level 1), the pointer still.
start_game "$work/match.log" --level 1
wait_log "$work/match.log" 'PicturesDatabase.*Loaded'
sleep 8
echo "during a match:   $(measure "$work/match.log")"
stop_game
