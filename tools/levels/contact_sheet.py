#!/usr/bin/env python3
"""Takes a still of every level's start with the real program and lays them out on one picture:

  /usr/bin/python3 tools/levels/contact_sheet.py build/trailtown docs/screenshots/levels.png [--columns 8]

Each still is a headless run on a fresh data directory seeded to that level, a second into the level.
"""
import argparse
import os
import subprocess
import sys
import tempfile

import matplotlib

matplotlib.use("Agg")
import matplotlib.image as mpimg  # noqa: E402
import matplotlib.pyplot as plt  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import level_order  # noqa: E402
from content_error import ContentError  # noqa: E402
import seed_prefs  # noqa: E402


def level_names():
    return [lv["name"] for lv in level_order.read_all_levels()]


def still(program, index, out, work):
    data = os.path.join(work, "data%d" % index)
    seed_prefs.main([data, "LevelIndex=%d" % index, "CurrentLevel=%d" % (index + 1)])
    subprocess.run([program, "--headless", "--scene", "GamePlay", "--data-dir", data, "--seconds", "1",
                    "--screenshot", out], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("program")
    ap.add_argument("out")
    ap.add_argument("--columns", type=int, default=8)
    args = ap.parse_args()
    try:
        names = level_names()
    except ContentError as e:
        sys.exit(str(e))
    rows = (len(names) + args.columns - 1) // args.columns
    fig, axes = plt.subplots(rows, args.columns, figsize=(args.columns * 1.8, rows * 3.4), dpi=110)
    with tempfile.TemporaryDirectory() as work:
        for i, name in enumerate(names):
            shot = os.path.join(work, "level%d.png" % i)
            still(args.program, i, shot, work)
            ax = axes.flat[i]
            ax.imshow(mpimg.imread(shot))
            ax.set_title("%d %s" % (i + 1, name), fontsize=7)
            print("level %d %s" % (i + 1, name), flush=True)
    for ax in axes.flat:
        ax.axis("off")
    fig.tight_layout()
    fig.savefig(args.out)


if __name__ == "__main__":
    main()
