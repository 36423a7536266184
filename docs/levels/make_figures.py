#!/usr/bin/env python3
"""The pictures of docs/levels.md: the difficulty curve of levels 1-300, contact sheets of the starts
of levels 41-80 and of 161-200 (where gates, bridges and the bulldozer have all come in) and one of a
month of daily puzzles (January 2027).

  DISPLAY=:72 /usr/bin/python3 docs/levels/make_figures.py build

Needs the distribution's matplotlib (`apt-get install python3-matplotlib`, which gives /usr/bin/python3
with it and with PIL). The curve comes from `levelgen --score 1-300` (the checker's bot plays each
level); the stills are runs of the real program at 360 x 640 on a fresh data directory seeded to each
level, a second into it (in a window on $DISPLAY, or headless without one).
"""
import argparse
import csv
import io
import os
import subprocess
import sys
import tempfile

try:
    import matplotlib
except ImportError:
    sys.exit("make_figures.py: needs matplotlib: apt-get install python3-matplotlib, then run it with "
             "/usr/bin/python3")
matplotlib.use("Agg")
import matplotlib.image as mpimg  # noqa: E402
import matplotlib.pyplot as plt  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tools", "levels"))
import seed_prefs  # noqa: E402

FIRST_GENERATED = 41


def scores(build, first, last):
    out = subprocess.run([os.path.join(build, "tools", "levelgen", "levelgen"), "--score", "%d-%d" % (first, last)],
                         check=True, capture_output=True, text=True).stdout
    return list(csv.DictReader(io.StringIO(out), delimiter="\t"))


def plot_curve(rows, path):
    levels = [int(r["level"]) for r in rows]
    score = [float(r["difficulty"]) for r in rows]
    window = 10
    mean = [sum(score[max(0, i - window + 1):i + 1]) / len(score[max(0, i - window + 1):i + 1])
            for i in range(len(score))]
    fig, ax = plt.subplots(figsize=(10, 4), dpi=110)
    ax.axvspan(0.5, FIRST_GENERATED - 0.5, color="#EEEEEE", label="hand-made")
    ax.plot(levels, score, color="#2F80ED", linewidth=0.8, label="difficulty")
    ax.plot(levels, mean, color="#EB5757", linewidth=2, label="mean of the last %d" % window)
    breathers = [(lv, s) for lv, s in zip(levels, score) if lv >= FIRST_GENERATED and lv % 5 == 0]
    ax.scatter([b[0] for b in breathers], [b[1] for b in breathers], s=10, color="#27AE60", zorder=3,
               label="breather (every fifth)")
    ax.set_xlabel("level")
    ax.set_ylabel("difficulty (from the bot's work)")
    ax.set_xlim(0.5, levels[-1] + 0.5)
    ax.legend(loc="upper left", fontsize=8)
    fig.tight_layout()
    fig.savefig(path)


def still(program, index, out, work, extra=()):
    data = os.path.join(work, "data%d" % index)
    seed_prefs.main([data, "LevelIndex=%d" % index, "CurrentLevel=%d" % (index + 1)])
    window = ["--window", "360x640"] if os.environ.get("DISPLAY") else ["--headless"]
    # The privacy prompt of a first start would cover the board.
    subprocess.run([program] + window + ["--seed", "7", "--scene", "GamePlay", "--data-dir", data, "--seconds",
                                         "1", "--consent-prompt", "skip", "--screenshot", out] + list(extra),
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def contact_sheet(program, shots, path, columns=10):
    """shots: (title, level index the data directory is seeded to, extra program arguments) per still."""
    count = len(shots)
    rows = (count + columns - 1) // columns
    fig, axes = plt.subplots(rows, columns, figsize=(columns * 1.6, rows * 3.0), dpi=110)
    with tempfile.TemporaryDirectory() as work:
        for i, (title, index, extra) in enumerate(shots):
            shot = os.path.join(work, "still%d.png" % i)
            still(program, index, shot, os.path.join(work, str(i)), extra)
            ax = axes.flat[i]
            ax.imshow(mpimg.imread(shot))
            ax.set_title(title, fontsize=8)
    for ax in axes.flat:
        ax.axis("off")
    fig.tight_layout()
    fig.savefig(path)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--out", default=HERE)
    ap.add_argument("--skip-sheet", action="store_true")
    args = ap.parse_args()
    rows = scores(args.build, 1, 300)
    with open(os.path.join(args.out, "difficulty.tsv"), "w") as f:
        f.write("\t".join(rows[0].keys()) + "\n")
        for r in rows:
            f.write("\t".join(r.values()) + "\n")
    plot_curve(rows, os.path.join(args.out, "difficulty.png"))
    if not args.skip_sheet:
        program = os.path.join(args.build, "trailtown")
        contact_sheet(program, [("%d" % n, n - 1, []) for n in range(41, 81)],
                      os.path.join(args.out, "levels-41-80.png"))
        contact_sheet(program, [("%d" % n, n - 1, []) for n in range(161, 201)],
                      os.path.join(args.out, "levels-161-200.png"))
        days = ["2027-01-%02d" % d for d in range(1, 32)]
        contact_sheet(program, [(d[5:], 0, ["--daily", d]) for d in days], os.path.join(args.out, "daily-month.png"),
                      columns=8)


if __name__ == "__main__":
    main()
