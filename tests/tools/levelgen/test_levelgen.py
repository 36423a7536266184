"""tools/levelgen against the level pipeline: the .level it writes reads without a fault, and the board
the game builds from a number is the board the pipeline builds from that .level file.
Run: LEVELGEN=build/tools/levelgen/levelgen python3 -m unittest tests/tools/levelgen/test_levelgen.py"""

import json
import os
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tools", "levels"))
import board  # noqa: E402
import levelsrc  # noqa: E402

LEVELGEN = os.environ.get("LEVELGEN", os.path.join(ROOT, "build", "tools", "levelgen", "levelgen"))
# Both kinds of breather and stage: two to four crowds, with and without cut lanes, the ends, and
# boards with a gate (81), a bridge (131), the bulldozer and a gate (172) and a bridge and the
# bulldozer (189).
NUMBERS = [41, 45, 60, 81, 100, 131, 137, 172, 189, 250, 333, 456, 600, 777, 999, 1000]
MECHANISMS = ("gate", "bridge", "bulldozer")


def run(*args):
    return subprocess.run([LEVELGEN] + [str(a) for a in args], capture_output=True, text=True)


def difference(a, b, path=""):
    """Where two JSON values differ (numbers within 1e-9), or None."""
    if isinstance(a, dict):
        if not isinstance(b, dict) or list(a) != list(b):
            return "%s: keys %s against %s" % (path, list(a), b if not isinstance(b, dict) else list(b))
        return next((d for k in a for d in [difference(a[k], b[k], path + "/" + k)] if d), None)
    if isinstance(a, list):
        if not isinstance(b, list) or len(a) != len(b):
            return "%s: %r against %r" % (path, a, b)
        return next((d for i, (x, y) in enumerate(zip(a, b)) for d in [difference(x, y, "%s/%d" % (path, i))] if d),
                    None)
    number = lambda v: isinstance(v, (int, float)) and not isinstance(v, bool)
    if number(a) and number(b):
        return None if abs(a - b) < 1e-9 else "%s: %r against %r" % (path, a, b)
    return None if a == b else "%s: %r against %r" % (path, a, b)


class LevelGen(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp()

    def level_file(self, number):
        path = os.path.join(self.work, "Gen%d.level" % number)
        result = run(number, "-o", path)
        self.assertEqual(result.returncode, 0, result.stderr)
        return path

    def test_the_board_the_game_builds_is_the_pipelines_board_of_the_written_level(self):
        seen = set()
        for number in NUMBERS:
            with self.subTest(number=number):
                path = self.level_file(number)
                with open(path) as f:
                    seen.update(line.split()[0] for line in f if line.split() and line.split()[0] in MECHANISMS)
                level = levelsrc.read_level(path)
                expected = json.loads(json.dumps(board.level_board(number - 1, level)))
                result = run("--board-json", number)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertIsNone(difference(expected, json.loads(result.stdout)))
        # A new generator version moves the mechanisms to other numbers: the list must follow them.
        self.assertEqual(sorted(seen), sorted(MECHANISMS))

    def test_two_runs_write_byte_equal_files(self):
        for number in (41, 500, 1000):
            with self.subTest(number=number):
                first = run(number).stdout
                self.assertEqual(run(number).stdout, first)
                self.assertIn("name Gen%d\n" % number, first)

    # (arguments, exit code, message)
    BAD = [(["40"], 2, "level 40 is not generated"), (["1001"], 2, "level 1001 is not generated"),
           ([], 2, "no level number"), (["x"], 2, "unexpected argument 'x'"), (["41", "-o"], 2, "-o needs a file"),
           (["41", "-o", "/nonexistent/dir/a.level"], 1, "cannot write"),
           (["--score"], 2, "--score needs a range A-B"), (["--score", "9-3"], 2, "--score needs a range A-B")]

    def test_bad_arguments_say_what_is_wrong(self):
        for args, code, message in self.BAD:
            with self.subTest(args=args):
                result = run(*args)
                self.assertEqual(result.returncode, code)
                self.assertIn(message, result.stderr)

    def test_score_prints_a_row_a_level_with_the_bots_counts(self):
        result = run("--score", "2-4")
        self.assertEqual(result.returncode, 0, result.stderr)
        lines = result.stdout.splitlines()
        header = lines[0].split("\t")
        rows = [dict(zip(header, line.split("\t"))) for line in lines[1:]]
        self.assertEqual([r["level"] for r in rows], ["2", "3", "4"])
        for r in rows:
            self.assertEqual(r["won"], "yes")
            self.assertGreaterEqual(float(r["difficulty"]), float(r["crowds"]))
        # Level 2's two crowds must give way on their shortest ways; level 4 has three crowds.
        self.assertEqual(rows[0]["must_give_way"], "yes")
        self.assertEqual(rows[2]["crowds"], "3")


if __name__ == "__main__":
    unittest.main()
