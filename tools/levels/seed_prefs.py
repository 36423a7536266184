#!/usr/bin/env python3
"""Writes saved values into a --data-dir before a headless run, to start on a given level or economy:

  python3 tools/levels/seed_prefs.py DATA_DIR LevelIndex=2 CurrentLevel=3 Coins=250 Lives=0 \
      LivesRecoveryTime=now

Whole numbers are stored as integers, "now" as the current local time stamp (100-ns ticks since
year 1), anything else as text.
"""
import datetime
import os
import sqlite3
import sys


def now_ticks():
    t = datetime.datetime.now()
    delta = t - datetime.datetime(1, 1, 1)
    return (delta.days * 86400 + delta.seconds) * 10_000_000 + delta.microseconds * 10


def main(args=None):
    args = sys.argv[1:] if args is None else args
    data_dir, pairs = args[0], args[1:]
    os.makedirs(data_dir, exist_ok=True)
    db = sqlite3.connect(os.path.join(data_dir, "prefs.sqlite"))
    # The marks the game's store checks before it trusts a file (engine/prefs/README.md).
    db.execute("PRAGMA user_version = 1")
    db.execute("PRAGMA application_id = %d" % 0x54524C54)
    db.execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)")
    for pair in pairs:
        key, value = pair.split("=", 1)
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
