#!/usr/bin/env python3
"""SIGKILLs the headless game again and again while it changes level and spends coins, then checks
the store after every kill: the progress keys hold what one save of the game wrote as a whole, either
the last save that had reported success or the one that was under way. Never a mix of two saves,
never less than a finished save.

  crash_progress.py TRAILTOWN WORK_DIR [--kills N] [--seed S]

A third of the kills come at a random moment after the first level change, a third right after the
game announced the k-th save, a third a few milliseconds into it (a save takes about that long), so
many land inside a save, before and after its commit. The seed (printed) fixes the moments, the counts
and the drivers' choices; the machine's speed decides where exactly each kill lands.
"""
import argparse
import os
import random
import shutil
import signal
import subprocess
import sys
import time

sys.dont_write_bytecode = True
from trailtown_run import (Trace, game_command, game_env, progress, read_store)  # noqa: E402

START_TIMEOUT = 60  # seconds for a run to reach its first level change (generous for sanitizers)


def wait_for(predicate, proc, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if predicate():
            return True
        if proc.poll() is not None:
            return False
        time.sleep(0.001)
    return False


def count_in(path, needle):
    try:
        with open(path, "rb") as f:
            return f.read().count(needle)
    except FileNotFoundError:
        return 0


def fail(message, log=None):
    print("FAIL: " + message)
    if log and os.path.exists(log):
        with open(log, errors="replace") as f:
            print("".join(f.readlines()[-20:]))
    sys.exit(1)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("work")
    parser.add_argument("--kills", type=int, default=150)
    parser.add_argument("--seed", type=int, default=20240611)
    args = parser.parse_args()

    rng = random.Random(args.seed)
    print("seed %d, %d kills" % (args.seed, args.kills))
    shutil.rmtree(args.work, ignore_errors=True)
    data = os.path.join(args.work, "data")
    os.makedirs(data)
    started = time.monotonic()

    allowed = [{}]  # what the store may hold before the next run: nothing yet
    stats = {"in a save, kept": 0, "in a save, rolled back": 0, "in a save of other keys": 0,
             "between saves": 0}
    modes = {"time": 0, "save": 0, "in-save": 0}
    during = {}
    actions = 0
    ok_saves = 0
    for i in range(args.kills):
        trace_path = os.path.join(args.work, "trace.jsonl")
        log_path = os.path.join(args.work, "run.log")
        if os.path.exists(trace_path):
            os.remove(trace_path)
        mode = rng.choice(("time", "save", "in-save"))
        modes[mode] += 1
        delay = rng.uniform(0.0, 0.25) if mode == "time" else rng.uniform(0.0, 0.004)
        nth_save = rng.randint(1, 30)
        with open(log_path, "wb") as log:
            proc = subprocess.Popen(game_command(args.binary, data, 10**9),
                                    env=game_env(trace_path, rng.randrange(1 << 31)),
                                    stdout=log, stderr=subprocess.STDOUT)
            try:
                if not wait_for(lambda: count_in(trace_path, b'"action"') > 0, proc, START_TIMEOUT):
                    fail("run %d never changed level (exit code %s)" % (i, proc.poll()), log_path)
                if mode == "time":
                    begun = time.monotonic()
                    wait_for(lambda: time.monotonic() - begun >= delay, proc, 1.0)
                else:
                    wait_for(lambda: count_in(trace_path, b'"begin"') >= nth_save, proc, START_TIMEOUT)
                    if mode == "in-save":
                        time.sleep(delay)
                if proc.poll() is not None:
                    fail("run %d ended by itself with exit code %s" % (i, proc.returncode), log_path)
                proc.send_signal(signal.SIGKILL)
            finally:
                proc.kill()
                proc.wait()

        trace = Trace(trace_path)
        if trace.loaded is None:
            fail("run %d left no trace" % i, log_path)
        # The game itself, opening the store after the previous kill, found one whole save.
        if trace.loaded not in allowed:
            fail("run %d loaded %s; expected one of %s" % (i, trace.loaded, allowed))
        committed, under_way = trace.committed(), trace.under_way()
        # SQLite's own reading of the file as the kill left it (hot journal rolled back in a copy).
        found, verdict = read_store(data, os.path.join(args.work, "check"))
        if verdict != "ok":
            fail("after kill %d the store fails its integrity check: %s" % (i, verdict))
        if under_way is not None and progress(under_way) == progress(committed) == progress(found):
            stats["in a save of other keys"] += 1
        elif progress(found) == progress(committed):
            stats["between saves" if under_way is None else "in a save, rolled back"] += 1
        elif under_way is not None and progress(found) == progress(under_way):
            stats["in a save, kept"] += 1
        else:
            fail("after kill %d the store holds %s; the last finished save wrote %s, the one under way %s"
                 % (i, progress(found), progress(committed), under_way and progress(under_way)))
        allowed = [committed] + ([under_way] if under_way is not None else [])
        actions += len(trace.actions)
        last = trace.actions[-1] if trace.actions else "none"
        during[last] = during.get(last, 0) + 1
        ok_saves += trace.ok_saves()

    # A last run that is not killed opens what the last kill left and plays on.
    trace_path = os.path.join(args.work, "trace-final.jsonl")
    result = subprocess.run(game_command(args.binary, data, 600), env=game_env(trace_path, 1),
                            capture_output=True, timeout=120)
    final = Trace(trace_path)
    if result.returncode != 0 or final.loaded not in allowed:
        fail("the run after the last kill: exit code %d, loaded %s" % (result.returncode, final.loaded))
    if ok_saves == 0:
        fail("no save finished in any run: nothing was tested")

    print("kills: %d (%d at a random moment, %d right after the k-th save began, %d a few ms into it)"
          % (args.kills, modes["time"], modes["save"], modes["in-save"]))
    for name, n in stats.items():
        print("  %-24s %d" % (name, n))
    print("the level's way out under way at the kill: %s"
          % ", ".join("%s %d" % kv for kv in sorted(during.items())))
    print("level changes and purchases before the kills: %d; saves finished: %d" % (actions, ok_saves))
    print("progress at the end: %s" % progress(final.committed()))
    print("took %.1f s" % (time.monotonic() - started))
    print("nothing lost, nothing torn")


if __name__ == "__main__":
    main()
