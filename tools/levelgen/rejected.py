#!/usr/bin/env python3
"""Adds the drafts a levelcheck run failed to game/levelgen/Rejected.h, so the generator passes them
over for the number's next draft:

  build/tools/levelcheck/levelcheck --levels 41-1000 > check.log
  python3 tools/levelgen/rejected.py build/tools/levelgen/levelgen check.log

Then rebuild and check the numbers it names again (their next drafts are new boards), until a run
fails none. The draft of each failed level is what levelgen writes for it now (its header line), so
run it with the levelgen built from the Rejected.h the check ran with. --fresh starts the list afresh
(a new generator version).
"""
import argparse
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
HEADER = os.path.join(HERE, "..", "..", "game", "levelgen", "Rejected.h")
FAILED = re.compile(r"\] Gen(\d+) \(index \d+\): FAILED")
DRAFT = re.compile(r"\(generator \d+, draft (\d+)\)")
LIST = re.compile(r"(inline constexpr std::pair<int, int> REJECTED_DRAFTS\[\] = \{)(.*?)(\};)", re.S)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("levelgen")
    ap.add_argument("log")
    ap.add_argument("--fresh", action="store_true")
    args = ap.parse_args()
    with open(args.log) as f:
        numbers = sorted({int(m.group(1)) for m in FAILED.finditer(f.read())})
    with open(HEADER) as f:
        text = f.read()
    m = LIST.search(text)
    if not m:
        sys.exit("rejected.py: no REJECTED_DRAFTS list in " + HEADER)
    drafts = set() if args.fresh else {tuple(map(int, p)) for p in re.findall(r"\{(\d+),\s*(\d+)\}", m.group(2))}
    drafts.discard((0, 0))
    for n in numbers:
        head = subprocess.run([args.levelgen, str(n)], check=True, capture_output=True, text=True).stdout
        d = DRAFT.search(head)
        if not d:
            sys.exit("rejected.py: no draft in levelgen's level %d" % n)
        drafts.add((n, int(d.group(1))))
    body = "\n    " + " ".join("{%d, %d}," % p for p in sorted(drafts)) + "\n"
    with open(HEADER, "w") as f:
        f.write(text[:m.start(2)] + body + text[m.end(2):])
    print(" ".join(str(n) for n in numbers))


if __name__ == "__main__":
    main()
