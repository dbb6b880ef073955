#!/usr/bin/env python3
"""Start-up and memory of the real game binary, measured from outside the process.

For every binary given (side by side: the runs alternate between them, so that a change in the
machine's load hits all of them alike) it reports:

- the shared libraries the program loads (ldd) and the dynamic loader's own statistics
  (LD_DEBUG=statistics: relocations and the time spent before main);
- exec to first frame, headless: the time from just before the process is started to the moment its
  script, right after the first frame, opens a named pipe that this script is reading (medians and
  minima over the runs), next to the time it takes to start and end /bin/true the same way;
- with --match: the peak resident memory over a whole scripted match, headless, and also in a window
  when --xvfb (an X server started here) or --display is given.

    bench/startup/startup_bench.py --binary before=/path/old/twinspot --binary after=build/release/src/app/twinspot
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

# A first start to the map (the day's reward collected), the first level won, back on the map.
MATCH_SCRIPT = (
    "wait 1.5\nclick PlayButton\nwait 2\nclick DailyRewardTapArea\nwait 3\nclick HudPlayButton\n"
    "tapdiff 0\ntapdiff 1\ntapdiff 2\ntapdiff 3\ntapdiff 4\n"
    "wait 12\nclick WinTapArea\nwait 4\nquit\n"
)


def library_count(binary):
    out = subprocess.run(["ldd", binary], capture_output=True, text=True, check=True).stdout
    return sum(1 for line in out.splitlines() if line.strip() and "linux-vdso" not in line)


def loader_statistics(binary):
    """The loader's own figures for a run that ends at once (--version)."""
    env = dict(os.environ, LD_DEBUG="statistics")
    err = subprocess.run([binary, "--version"], capture_output=True, text=True, env=env).stderr
    figures = {}
    for line in err.splitlines():
        text = line.split(":", 1)[-1].strip()
        if text.startswith("total startup time in dynamic loader"):
            figures["loader cycles"] = int(text.split(":")[1].split()[0])
        elif text.startswith("number of relocations:"):
            figures["relocations"] = int(text.split(":")[1])
        elif text.startswith("number of relative relocations"):
            figures["relative relocations"] = int(text.split(":")[1])
    return figures


class Run:
    """One start of a program; `opened` is set when it opens the pipe (or when it has ended without)."""

    def __init__(self, argv, pipe, env=None):
        self.pipe = pipe
        self.rusage = None
        self.status = None
        self.start = time.perf_counter_ns()
        self.process = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
        self.waiter = threading.Thread(target=self._wait)
        self.waiter.start()

    def _wait(self):
        _, self.status, self.rusage = os.wait4(self.process.pid, 0)
        self.process.returncode = self.status
        if self.pipe is not None:
            # A program that ended without opening the pipe: open it here so that the reader wakes up.
            try:
                os.close(os.open(self.pipe, os.O_WRONLY | os.O_NONBLOCK))
            except OSError:
                pass

    def first_frame_ms(self):
        with open(self.pipe, "rb") as pipe:
            opened = time.perf_counter_ns()
            pipe.read()
        self.waiter.join()
        if self.status != 0:
            raise RuntimeError(f"the run ended with status {self.status}")
        return (opened - self.start) / 1e6

    def wait(self):
        self.waiter.join()
        return self.status

    def peak_mb(self):
        return self.rusage.ru_maxrss / 1024.0


def spawn_floor_ms(runs):
    times = []
    for _ in range(runs):
        start = time.perf_counter_ns()
        run = Run(["/bin/true"], None)
        run.wait()
        times.append((time.perf_counter_ns() - start) / 1e6)
    return statistics.median(times)


def prepare_data(binary, folder, args):
    """A returning player's data folder: one short run before the measured ones."""
    folder.mkdir(parents=True, exist_ok=True)
    script = folder.parent / (folder.name + "-warm.txt")
    script.write_text("frames 2\nquit\n")
    subprocess.run(game_command(binary, folder, script, args), stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, check=True)


def game_command(binary, data, script, args, headless=True):
    command = [binary, "--seed", "3", "--data-dir", str(data), "--script", str(script)]
    if headless:
        command.insert(1, "--headless")
    if args.content:
        command += ["--content", args.content]
    return command


def start_xvfb():
    for number in range(90, 100):
        if not Path(f"/tmp/.X11-unix/X{number}").exists() and not Path(f"/tmp/.X{number}-lock").exists():
            server = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            socket = Path(f"/tmp/.X11-unix/X{number}")
            for _ in range(500):
                if socket.exists() or server.poll() is not None:
                    break
                time.sleep(0.01)
            if socket.exists():
                return server, f":{number}"
            server.kill()
    raise RuntimeError("no X server could be started")


def match_peak_mb(binary, work, args, display=None):
    data = work / ("match-data-" + str(abs(hash((binary, display)))))
    shutil.rmtree(data, ignore_errors=True)
    prepare_data(binary, data, args)
    script = work / "match.txt"
    script.write_text(Path(args.match_script).read_text() if args.match_script else MATCH_SCRIPT)
    env = None
    headless = display is None
    if display is not None:
        env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
    run = Run(game_command(binary, data, script, args, headless), None, env)
    if run.wait() != 0:
        raise RuntimeError(f"the match of {binary} ended with status {run.status}")
    return run.peak_mb()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", action="append", required=True, help="NAME=PATH or PATH, repeatable")
    parser.add_argument("--runs", type=int, default=30, help="starts per binary (default 30)")
    parser.add_argument("--content", help="the content folder (default: the binary's own)")
    parser.add_argument("--match", action="store_true", help="also the peak memory over a whole match")
    parser.add_argument("--matches", type=int, default=3, help="matches per binary and mode (default 3)")
    parser.add_argument("--match-script", help="a script of the whole match instead of the built-in one")
    parser.add_argument("--xvfb", action="store_true", help="start an X server for the windowed match")
    parser.add_argument("--display", help="an X display for the windowed match")
    parser.add_argument("--budget-ms", type=float, default=30.0, help="exec to first frame budget (default 30)")
    args = parser.parse_args()

    binaries = []
    for item in args.binary:
        name, _, path = item.rpartition("=")
        binaries.append((name or path, str(Path(path).resolve())))

    print(f"load: {os.getloadavg()[0]:.2f} {os.getloadavg()[1]:.2f} {os.getloadavg()[2]:.2f} "
          f"(1, 5, 15 minutes), {os.cpu_count()} cores")
    work = Path(tempfile.mkdtemp(prefix="twinspot-startup-"))
    server = None
    try:
        pipe = work / "first-frame"
        os.mkfifo(pipe)
        script = work / "first-frame.txt"
        script.write_text(f"frames 1\ndump {pipe}\nquit\n")
        datas = {}
        for name, path in binaries:
            datas[name] = work / ("data-" + str(len(datas)))
            prepare_data(path, datas[name], args)

        times = {name: [] for name, _ in binaries}
        peaks = {name: [] for name, _ in binaries}
        for _ in range(args.runs):
            for name, path in binaries:
                run = Run(game_command(path, datas[name], script, args), str(pipe))
                times[name].append(run.first_frame_ms())
                peaks[name].append(run.peak_mb())
        floor = spawn_floor_ms(args.runs)

        print(f"\nexec to first frame, headless, {args.runs} runs each (starting /bin/true: {floor:.2f} ms)")
        print(f"{'binary':<12} {'libraries':>9} {'relocs':>8} {'loader Mc':>9} {'median ms':>10} {'min ms':>8}"
              f" {'peak MB':>8}")
        medians = {}
        for name, path in binaries:
            stats = loader_statistics(path)
            # The loader counts time-stamp counter cycles: shown in millions, to compare binaries.
            loader = stats.get("loader cycles", 0) / 1e6
            medians[name] = statistics.median(times[name])
            print(f"{name:<12} {library_count(path):>9} {stats.get('relocations', 0):>8} {loader:>9.2f} "
                  f"{medians[name]:>10.2f} {min(times[name]):>8.2f} {statistics.median(peaks[name]):>8.1f}")
        if len(binaries) > 1:
            first = binaries[0][0]
            for name, _ in binaries[1:]:
                print(f"{name} / {first}: {medians[name] / medians[first]:.2f}")
        for name, _ in binaries:
            verdict = "within" if medians[name] <= args.budget_ms else "over"
            print(f"{name}: {verdict} the {args.budget_ms:.0f} ms budget")

        if args.match:
            display = args.display
            if args.xvfb and display is None:
                server, display = start_xvfb()
            modes = [("headless", None)] + ([("window", display)] if display else [])
            print(f"\npeak resident memory over a whole match, {args.matches} matches each (MB)")
            for mode, where in modes:
                results = {name: [] for name, _ in binaries}
                for _ in range(args.matches):
                    for name, path in binaries:
                        results[name].append(match_peak_mb(path, work, args, where))
                for name, _ in binaries:
                    print(f"{mode:<9} {name:<12} median {statistics.median(results[name]):7.1f}"
                          f"  max {max(results[name]):7.1f}")
    finally:
        if server is not None:
            server.terminate()
            server.wait()
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
