#!/usr/bin/env python3
"""Writes saved values into a --data-dir before a headless run, to start on a given level or economy:

  python3 tools/levels/seed_prefs.py DATA_DIR LevelIndex=2 CurrentLevel=3 Coins=250 Lives=0 \
      LivesRecoveryTime=now

Whole numbers are stored as integers, "now" as the current local time stamp (100-ns ticks since
year 1), anything else as text.
"""
import argparse
import datetime
import os
import sqlite3


def now_ticks():
    t = datetime.datetime.now()
    delta = t - datetime.datetime(1, 1, 1)
    return (delta.days * 86400 + delta.seconds) * 10_000_000 + delta.microseconds * 10


def pair(text):
    key, sep, value = text.partition("=")
    if not sep or not key:
        raise argparse.ArgumentTypeError("'%s' is not KEY=VALUE" % text)
    return key, value


def main(argv=None):
    ap = argparse.ArgumentParser(description="Writes saved values into a --data-dir before a run.")
    ap.add_argument("data_dir", help="the game's --data-dir (made if missing)")
    ap.add_argument("pairs", nargs="*", type=pair, metavar="KEY=VALUE",
                    help='a whole number, "now" (the current time stamp) or text')
    args = ap.parse_args(argv)
    data_dir = args.data_dir
    os.makedirs(data_dir, exist_ok=True)
    db = sqlite3.connect(os.path.join(data_dir, "prefs.sqlite"))
    # The marks the game's store checks before it trusts a file (engine/prefs/README.md).
    db.execute("PRAGMA user_version = 1")
    db.execute("PRAGMA application_id = %d" % 0x54524C54)
    db.execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)")
    for key, value in args.pairs:
        if value == "now":
            row = (key, "string", str(now_ticks()))
        elif value.lstrip("-").isdigit():
            row = (key, "int", int(value))
        else:
            row = (key, "string", value)
        db.execute("INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?, ?, ?)", row)
    db.commit()


if __name__ == "__main__":
    main()
