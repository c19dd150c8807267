#!/usr/bin/env python3
"""The soak run: the bot plays WAVES waves headless on a sanitizer build, from a fresh store.

It fails on any sanitizer report, a crash, a hang (no frame progress for HANG seconds), a run
that does not reach its waves within LIMIT minutes, or a store that does not hold what the bot
saw at the end (the program's own check, exit code 1). It prints the figures per wave.

    scripts/soak.py BINARY [--waves 100] [--hang 30] [--limit 60] [--dir build-soak/run]
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import threading
import time

SANITIZER = re.compile(r"ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:|UndefinedBehaviorSanitizer")
STATUS = re.compile(r"\[status\] frame (\d+)")


def main() -> int:
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("--waves", type=int, default=100)
    ap.add_argument("--hang", type=float, default=30.0)
    ap.add_argument("--limit", type=float, default=60.0, help="minutes")
    ap.add_argument("--dir", default="build-soak/run")
    a = ap.parse_args()

    shutil.rmtree(a.dir, ignore_errors=True)
    os.makedirs(a.dir)
    store, report, log = (os.path.join(a.dir, n) for n in ("store.db", "report.json", "stderr.log"))
    env = dict(os.environ)
    env.setdefault("ASAN_OPTIONS", "halt_on_error=1:detect_leaks=1:abort_on_error=0")
    env.setdefault("UBSAN_OPTIONS", "halt_on_error=1:print_stacktrace=1")
    cmd = [a.binary, "--headless", "--autoplay", "--network", "none", "--store", store,
           "--autoplay-waves", str(a.waves), "--autoplay-report", report]
    print("soak:", " ".join(cmd), flush=True)
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, errors="replace")

    state = {"frame": -1, "moved": time.monotonic(), "sanitizer": []}

    def read() -> None:
        with open(log, "w") as out:
            for line in proc.stderr:
                out.write(line)
                m = STATUS.search(line)
                if m and int(m.group(1)) > state["frame"]:
                    state["frame"] = int(m.group(1))
                    state["moved"] = time.monotonic()
                if SANITIZER.search(line):
                    state["sanitizer"].append(line.rstrip())
                if line.startswith("[status]") or line.startswith("[summary]"):
                    print(line.rstrip(), flush=True)

    reader = threading.Thread(target=read, daemon=True)
    reader.start()
    started = time.monotonic()
    failure = None
    while proc.poll() is None:
        time.sleep(1)
        now = time.monotonic()
        # The status line comes every ten seconds while frames go on.
        if now - state["moved"] > a.hang + 10:
            failure = f"hang: no frame progress for {a.hang:.0f} s (last frame {state['frame']})"
        elif now - started > a.limit * 60:
            failure = f"the bot did not clear {a.waves} waves within {a.limit:.0f} minutes"
        if failure:
            proc.kill()
            break
    proc.wait()
    reader.join(timeout=5)

    figures = {}
    try:
        with open(report) as f:
            figures = json.load(f)
    except (OSError, ValueError):
        pass
    for w in figures.get("waves", []):
        print("wave {wave:3d}  level {level}  money {money:6d}  kills {kills:5d}  deaths {deaths:3d}  planks {planks:4d}"
              "  bought {purchases:3d}  game {gameSeconds:8.1f} s  frame {frameMs:.2f} ms (max {frameMsMax:.1f})".format(**w))
    check = figures.get("store", {})
    print(f"soak: {figures.get('wavesCleared', 0)} waves cleared, {figures.get('deaths', 0)} deaths, "
          f"store {'verified' if check.get('verified') else 'NOT verified'}; log in {log}")
    for p in check.get("problems", []):
        print("soak: store:", p)

    if state["sanitizer"]:
        failure = failure or "sanitizer report: " + state["sanitizer"][0]
    elif not failure and proc.returncode != 0:
        failure = f"the program ended with {proc.returncode}" + (" (a crash)" if proc.returncode < 0 else "")
    elif not failure and (figures.get("wavesCleared", 0) < a.waves or not check.get("verified")):
        failure = "the run ended short of its waves or with an unverified store"
    if failure:
        print("soak: FAILED:", failure)
        return 1
    print("soak: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
