"""Checks of the level pipeline as a whole: the content in the repository is what the builder writes,
and a bad level or play order stops the build with file and line before anything is written.
Run: python3 -m unittest tools/levels/test_pipeline.py (CTest runs it too)."""

import contextlib
import io
import os
import shutil
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import build_content  # noqa: E402
import level_order  # noqa: E402
import output  # noqa: E402
from content_error import ContentError  # noqa: E402

ONE_LEVEL = """name Only
road 0,0,2.4,19
crowd A Blue at 0,-7.5 paint 0,0 parking 0,7.8
"""


def level_folder(root, levels, order):
    """A levels folder: src/<name>.level for each (name, text or bytes) and order.txt, unless None."""
    os.makedirs(os.path.join(root, "src"))
    for name, text in levels:
        with open(os.path.join(root, "src", name + ".level"), "wb") as f:
            f.write(text if isinstance(text, bytes) else text.encode())
    if order is not None:
        with open(os.path.join(root, "order.txt"), "w") as f:
            f.write(order)
    return root


class Build(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.work)
        self.addCleanup(output.set_root, output.CONTENT)

    def test_the_content_in_the_repository_is_what_the_levels_build_to(self):
        out = os.path.join(self.work, "content")
        self.assertEqual(build_content.main(["--out", out]), 0)
        stale = []
        for folder, _, names in os.walk(out):
            for name in names:
                rel = os.path.relpath(os.path.join(folder, name), out)
                with open(os.path.join(folder, name), "rb") as a, open(os.path.join(output.CONTENT, rel), "rb") as b:
                    if a.read() != b.read():
                        stale.append(rel)
        self.assertEqual(stale, [], "run python3 tools/levels/build_content.py")

    def test_a_bad_level_stops_the_build_with_its_file_and_line_and_writes_nothing(self):
        levels = level_folder(os.path.join(self.work, "levels"),
                              [("only", ONE_LEVEL.replace("paint 0,0", "paint 4,0"))], "Only\n")
        out = os.path.join(self.work, "out")
        err = io.StringIO()
        with contextlib.redirect_stderr(err):
            self.assertEqual(build_content.main(["--levels", levels, "--out", out]), 1)
        self.assertRegex(err.getvalue(), r"only\.level:3: crowd A's paint 4,0 is not on a road")
        self.assertFalse(os.path.exists(out))

    # (what, extra level files, order.txt or None for none, file and line at fault, message)
    FOLDER_CASES = [
        ("unknown name", [], "Only\nOther\n", ("order.txt", 2), "no level is named Other"),
        ("listed twice", [], "# play order\nOnly\nOnly\n", ("order.txt", 3), "Only is listed twice"),
        ("a level left out", [], "# nothing\n", ("order.txt", 1), "levels not in the play order: Only"),
        ("no order.txt", [], None, ("order.txt", 0), "cannot read"),
        ("one name for two levels", [("other", "# the same\n" + ONE_LEVEL)], "Only\n", ("other.level", 2),
         "level name Only is also used by"),
        ("a level file that is not text", [("other", b"name \xff\n")], "Only\n", ("other.level", 0),
         "not UTF-8 text"),
    ]

    def test_faults_of_the_files_themselves_name_the_file_and_line(self):
        for i, (what, extra, order, (name, line), message) in enumerate(self.FOLDER_CASES):
            with self.subTest(what):
                levels = level_folder(os.path.join(self.work, "levels%d" % i), [("only", ONE_LEVEL)] + extra,
                                      order)
                with self.assertRaises(ContentError) as ctx:
                    level_order.read_all_levels(levels)
                self.assertEqual((os.path.basename(ctx.exception.path), ctx.exception.line), (name, line))
                self.assertIn(message, ctx.exception.message)


if __name__ == "__main__":
    unittest.main()
