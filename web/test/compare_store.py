#!/usr/bin/env python3
"""Compares two saved stores (prefs.sqlite) key by key: the browser's after a bot's run against the
desktop's after the same run. Values stamped from the wall clock cannot match between two runs: those
keys are compared by kind (unset, or a time stamp in .NET ticks) and listed; every other key must have
the same type and value. Exits 1 on any difference, 2 when a store cannot be read.

    compare_store.py BROWSER_STORE DESKTOP_STORE
"""
import sqlite3
import sys

# Keys whose values are read from the wall clock when they are saved.
CLOCK_KEYS = ("LivesRecoveryTime", "InfiniteLivesStartTime")
# .NET ticks (100 ns since 0001-01-01) for 2000-01-01 and 2100-01-01.
TICKS_2000 = 630822816000000000
TICKS_2100 = 662380992000000000


def read_store(path):
    try:
        con = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
        try:
            rows = con.execute("SELECT key, type, value FROM prefs").fetchall()
        finally:
            con.close()
    except sqlite3.Error as e:
        print(f"compare_store: {path}: {e}", file=sys.stderr)
        sys.exit(2)
    return {key: (kind, value) for key, kind, value in rows}


def clock_kind(value):
    text = str(value)
    if text in ("", "0"):
        return "unset"
    if text.isdigit() and TICKS_2000 <= int(text) < TICKS_2100:
        return "time stamp"
    return f"not a time stamp ({text!r})"


def differences(browser, desktop):
    out = []
    for key in sorted(set(browser) | set(desktop)):
        if key not in browser:
            out.append(f"{key}: only in the desktop's store {desktop[key]}")
        elif key not in desktop:
            out.append(f"{key}: only in the browser's store {browser[key]}")
        elif key in CLOCK_KEYS:
            (bt, bv), (dt, dv) = browser[key], desktop[key]
            if bt != dt or clock_kind(bv) != clock_kind(dv):
                out.append(f"{key}: {bt} {clock_kind(bv)} in the browser, {dt} {clock_kind(dv)} on the desktop")
        elif browser[key] != desktop[key]:
            out.append(f"{key}: {browser[key]} in the browser, {desktop[key]} on the desktop")
    return out


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    browser, desktop = read_store(argv[1]), read_store(argv[2])
    if not desktop:
        print(f"compare_store: {argv[2]} holds no keys", file=sys.stderr)
        return 2
    for key in CLOCK_KEYS:
        if key in browser and key in desktop:
            print(f"compare_store: {key} by kind: browser {browser[key][1]} ({clock_kind(browser[key][1])}), "
                  f"desktop {desktop[key][1]} ({clock_kind(desktop[key][1])})")
    diff = differences(browser, desktop)
    for line in diff:
        print(f"compare_store: differs: {line}", file=sys.stderr)
    if diff:
        return 1
    print(f"compare_store: {len(desktop)} keys, the same ({len(CLOCK_KEYS)} compared by kind)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
