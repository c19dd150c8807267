#!/usr/bin/env python3
"""The soak run: the bot plays WAVES waves headless on a sanitizer build, from a fresh store.

It fails on any sanitizer report, a crash, a hang (no frame progress for HANG seconds), a run
that does not reach its waves within LIMIT minutes, or a store that does not hold what the bot
saw at the end. The store is checked twice: by the program itself as its run ends (exit code 1
when it differs), and here, by another start of the program that reads every key the bot's
report names ("seen": the wave counters, money, kills, levels, weapons and their rounds,
medic bags, planks, car parts) from the store file and asks it for keys failing their check
entries. The rows of the report are checked too: the wave counter goes up by one per cleared
wave, and each level's own counter by one per wave cleared there, across level changes. It
prints the figures per wave.

    scripts/soak.py BINARY [--waves 100] [--hang 30] [--limit 60] [--dir build-soak/run]
    scripts/soak.py BINARY --check DIR     only the checks, of a run already in DIR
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


def sanitizer_env() -> dict:
    env = dict(os.environ)
    env.setdefault("ASAN_OPTIONS", "halt_on_error=1:detect_leaks=1:abort_on_error=0")
    env.setdefault("UBSAN_OPTIONS", "halt_on_error=1:print_stacktrace=1")
    return env


def row_problems(figures: dict) -> list:
    """The report's own bookkeeping: one wave per row, per level and overall."""
    problems = []
    rows = figures.get("waves", [])
    last_on = {}
    for i, w in enumerate(rows):
        if i > 0 and w["wave"] != rows[i - 1]["wave"] + 1:
            problems.append(f"row {i}: wave {w['wave']} after wave {rows[i - 1]['wave']}")
        before = last_on.get(w["level"])
        if before is not None and w["levelWaves"] != before + 1:
            problems.append(f"row {i}: level {w['level']} counts {w['levelWaves']} waves after {before}")
        last_on[w["level"]] = w["levelWaves"]
    seen = figures.get("seen")
    if rows and seen:
        last = rows[-1]
        if seen.get("CurrentWave") != last["wave"] or seen.get("CurrentLevel") != last["level"]:
            problems.append(f"the last row (wave {last['wave']}, level {last['level']}) is not what the bot saw "
                            f"last (wave {seen.get('CurrentWave')}, level {seen.get('CurrentLevel')})")
        per_level = seen.get("WavesOnLevels", [])
        for level, count in last_on.items():
            if level >= len(per_level) or per_level[level] != count:
                problems.append(f"level {level}: its last row counts {count} waves, the bot saw {per_level}")
    return problems


def store_problems(binary: str, store: str, seen: dict) -> list:
    """Another start of the program reads the store file: every key must hold what the bot saw."""
    keys = sorted(seen)
    script = "".join(f"store get {k}\n" for k in keys) + "store verify\nquit\n"
    cmd = [binary, "--headless", "--no-status", "--network", "none", "--store", store, "--script", "-"]
    try:
        run = subprocess.run(cmd, input=script, capture_output=True, text=True, env=sanitizer_env(), timeout=600)
    except subprocess.TimeoutExpired:
        return ["reading the store back took longer than ten minutes"]
    reports = [line for line in run.stderr.splitlines() if SANITIZER.search(line)]
    if reports:
        return ["sanitizer report while reading the store back: " + reports[0]]
    answers = []
    for line in run.stdout.splitlines():
        try:
            answers.append(json.loads(line))
        except ValueError:
            pass
    if run.returncode != 0 or len(answers) < len(keys) + 1:
        return [f"the store could not be read back (exit {run.returncode}, {len(answers)} answers): "
                f"{run.stderr.strip()[-400:]}"]
    problems = []
    for key, answer in zip(keys, answers):
        expected = seen[key]
        default = [] if isinstance(expected, list) else 0
        stored = answer.get("value") if answer.get("present") else default
        if not answer.get("ok") or stored != expected:
            problems.append(f"{key} is {json.dumps(stored)} in the store file, the bot saw {json.dumps(expected)}")
    failing = answers[len(keys)].get("failing", [])
    problems += [f"{key} fails its check entry in the store file" for key in failing]
    return problems


def check(binary: str, directory: str, figures: dict) -> list:
    seen = figures.get("seen")
    if not seen:
        return ["the report holds nothing the bot saw at a wave's end"]
    return row_problems(figures) + store_problems(binary, os.path.join(directory, "store.db"), seen)


def print_figures(figures: dict) -> None:
    for w in figures.get("waves", []):
        print("wave {wave:3d}  level {level} ({levelWaves:3d})  money {money:6d}  kills {kills:5d}  deaths {deaths:3d}"
              "  planks {planks:4d}  bought {purchases:3d}  game {gameSeconds:8.1f} s  frame {frameMs:.2f} ms"
              " (max {frameMsMax:.1f})".format(**w))


def run(a) -> tuple:
    """The bot's run; (failure or None, the report's figures)."""
    shutil.rmtree(a.dir, ignore_errors=True)
    os.makedirs(a.dir)
    store, report, log = (os.path.join(a.dir, n) for n in ("store.db", "report.json", "stderr.log"))
    cmd = [a.binary, "--headless", "--autoplay", "--network", "none", "--store", store,
           "--autoplay-waves", str(a.waves), "--autoplay-report", report]
    print("soak:", " ".join(cmd), flush=True)
    proc = subprocess.Popen(cmd, env=sanitizer_env(), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                            errors="replace")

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
            proc.kill()
        elif now - started > a.limit * 60:
            failure = f"the bot did not clear {a.waves} waves within {a.limit:g} minutes"
            # Asked to stop, the program ends its run: the summary and the report's last figures.
            proc.terminate()
            try:
                proc.wait(timeout=60)
            except subprocess.TimeoutExpired:
                proc.kill()
        if failure:
            break
    proc.wait()
    reader.join(timeout=5)
    minutes = (time.monotonic() - started) / 60

    figures = {}
    try:
        with open(report) as f:
            figures = json.load(f)
    except (OSError, ValueError):
        pass
    print_figures(figures)
    program_check = figures.get("store", {})
    verdict = "not made (the run ended before its waves)" if not program_check else \
        "passed" if program_check.get("verified") else "failed"
    print(f"soak: {figures.get('wavesCleared', 0)} waves cleared in {minutes:.1f} minutes, "
          f"{figures.get('deaths', 0)} deaths, the program's store check {verdict}; log in {log}")
    for p in program_check.get("problems", []):
        print("soak: store:", p)

    if state["sanitizer"]:
        failure = failure or "sanitizer report: " + state["sanitizer"][0]
    elif not failure and proc.returncode != 0:
        failure = f"the program ended with {proc.returncode}" + (" (a crash)" if proc.returncode < 0 else "")
    elif not failure and (figures.get("wavesCleared", 0) < a.waves or not program_check.get("verified")):
        failure = "the run ended short of its waves or with an unverified store"
    return failure, figures


def main() -> int:
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("--waves", type=int, default=100)
    ap.add_argument("--hang", type=float, default=30.0)
    ap.add_argument("--limit", type=float, default=60.0, help="minutes")
    ap.add_argument("--dir", default="build-soak/run")
    ap.add_argument("--check", metavar="DIR", help="only check the report and store of a run in DIR")
    a = ap.parse_args()

    if a.check:
        try:
            with open(os.path.join(a.check, "report.json")) as f:
                figures = json.load(f)
        except (OSError, ValueError) as e:
            print("soak: FAILED: no report:", e)
            return 1
        failure = None
        directory = a.check
    else:
        failure, figures = run(a)
        directory = a.dir
    if not failure:
        problems = check(a.binary, directory, figures)
        for p in problems:
            print("soak: check:", p)
        if problems:
            failure = f"{len(problems)} differences between what the bot saw and the store file"
        else:
            print(f"soak: the store file holds what the bot saw ({len(figures['seen'])} keys)")
    if failure:
        print("soak: FAILED:", failure)
        return 1
    print("soak: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
