"""Checks of the level reader: good boards compile to the right places, broken ones name file, line and
fault. Run: python3 -m unittest tools/levels/test_levelsrc.py (CTest runs it too)."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levelsrc  # noqa: E402
from content_error import ContentError  # noqa: E402

GRASS = ". . . . . . . . . . . ."


def board(rows):
    """A 19-row board: the given rows at the top, grass below."""
    rows = list(rows) + [GRASS] * (levelsrc.ROWS - len(rows))
    return "board\n" + "\n".join(rows) + "\nend\n"


STRAIGHT = board([". . . . . 1 1 . . . . .",
                  ". . . . . # # . . . . .",
                  ". . . . . a a . . . . .",
                  ". . . . . # # . . . . .",
                  ". . . . . A A . . . . ."])


def compile_text(text):
    with tempfile.NamedTemporaryFile("w", suffix=".level", delete=False) as f:
        f.write(text)
    try:
        return levelsrc.read_level(f.name)
    finally:
        os.unlink(f.name)


class GoodLevels(unittest.TestCase):
    def test_every_crowd_gets_a_car_and_only_the_outer_ones_turn_off(self):
        text = "name Three\n" + board([".11..22..33.", ".##..##..##.", ".aa..bb..cc.", ".##..##..##.",
                                        ".AA..BB..CC."]) + "crowd A Blue\ncrowd B Red\ncrowd C Green\n"
        cars = compile_text(text)["cars"]
        self.assertEqual([c["color"] for c in cars], ["Blue", "Red", "Green"])
        self.assertEqual([c["route"][-1][0] for c in cars], [-7.8, 0.0, 7.8])
        self.assertEqual([c["spawn"][0] for c in cars], [-4.0, 0.0, 4.0])


    def test_markers_on_two_cells_are_centred_between_them(self):
        lv = compile_text("name One\n" + STRAIGHT + "crowd A Blue\n")
        crowd = lv["crowds"][0]
        self.assertEqual(crowd["color"], "Blue")
        self.assertEqual(crowd["at"], [0.0, 5.0])
        self.assertEqual(crowd["paint"], [0.0, 7.0])
        self.assertEqual(crowd["parking"], [0.0, 9.0])

    def test_road_cells_become_few_rectangles(self):
        # An L: a vertical strip and a horizontal one, the corner shared.
        text = "name L\n" + board([". 1 # # # # # # . . . .",
                                   ". # . . . . . # . . . .",
                                   ". a . . . . . # . . . .",
                                   ". # . . . . . A . . . ."]) + "crowd A Red\n"
        roads = compile_text(text)["roads"]
        covered = set()
        for x, z, w, d in roads:
            for i in range(int(w)):
                for j in range(int(d)):
                    covered.add((round(x - w / 2 + 0.5 + i, 3), round(z + d / 2 - 0.5 - j, 3)))
        expected = {(levelsrc.cell_center(c, r)[0], levelsrc.cell_center(c, r)[1])
                    for r, c in [(0, 1), (0, 2), (0, 3), (0, 4), (0, 5), (0, 6), (0, 7),
                                 (1, 1), (2, 1), (3, 1), (1, 7), (2, 7), (3, 7)]}
        self.assertEqual(covered, expected)
        self.assertLessEqual(len(roads), 3)

    def test_points_read_as_cells_or_world_coordinates(self):
        fail = self.fail
        self.assertEqual(levelsrc.parse_point("A1", fail), [-5.5, 9.0])
        self.assertEqual(levelsrc.parse_point("l19", fail), [5.5, -9.0])
        self.assertEqual(levelsrc.parse_point("7.5,-2", fail), [7.5, -2.0])

    def test_the_shipped_levels_compile(self):
        folder = os.path.join(os.path.dirname(__file__), "..", "..", "content", "levels", "src")
        levels = levelsrc.read_levels(folder)
        self.assertTrue(levels)


class BrokenLevels(unittest.TestCase):
    CASES = [
        ("crowd without a parking", STRAIGHT.replace("1 1", "# #"), "crowd A Blue",
         "crowd A (Blue) has no parking"),
        ("colour without a paint point", STRAIGHT.replace("a a", "# #"), "crowd A Blue",
         "crowd A (Blue) has no paint point"),
        ("unreachable parking", STRAIGHT.replace(". . . . . # # . . . . .\n. . . . . a a",
                                                 ". . . . . . . . . . . .\n. . . . . a a", 1),
         "crowd A Blue", "cannot reach its parking"),
        ("unreachable paint point", STRAIGHT.replace(". . . . . # # . . . . .\n. . . . . A A",
                                                     ". . . . . . . . . . . .\n. . . . . A A"),
         "crowd A Blue", "cannot reach its paint point"),
        ("unknown colour", STRAIGHT, "crowd A Purple", "unknown colour 'Purple'"),
        ("marker without a crowd line", STRAIGHT, "", "level has no crowd"),
        ("second crowd's markers without its line", STRAIGHT.replace(". . . . . # # . . . . .",
                                                                     ". . B # # # # . . . . .", 1),
         "crowd A Blue", "belongs to crowd B"),
        ("one colour twice", STRAIGHT, "crowd A Blue\ncrowd B Blue", "colour Blue is taken by crowd A"),
        ("row too short", STRAIGHT.replace(". . . . . a a . . . . .", ". . . . . a a . . . ."), "crowd A Blue",
         "board row has 11 cells"),
        ("unknown cell", STRAIGHT.replace(". . . . . a a", ". . . . x a a"), "crowd A Blue",
         "unknown board cell 'x'"),
        ("marker in two places", STRAIGHT.replace(". . . . . # # . . . . .", ". A . . . # # . . . . .", 1),
         "crowd A Blue", "board marker 'A' is in two places"),
        ("missing end", STRAIGHT.replace("\nend\n", "\n"), "crowd A Blue", "board has no 'end' line"),
        ("unknown line", STRAIGHT, "crowd A Blue\nrocket A1", "unknown line 'rocket'"),
        ("car of a missing crowd", STRAIGHT, "crowd A Blue\ncar B left", "car B has no crowd B"),
        ("car speed not a number", STRAIGHT, "crowd A Blue\ncar A up speed fast", "speed must be a number"),
        ("gate without its switch", STRAIGHT, "crowd A Blue\ngate pole B6", "a gate needs 'pole' and 'switch'"),
        ("bridge without tiles", STRAIGHT, "crowd A Blue\nbridge button F3", "a bridge needs a 'button'"),
        ("point off the board", STRAIGHT, "crowd A Blue\nhint F20", "cell F20 is off the board"),
        ("parking far from its car", board([". . . . . a a . . . . .", ". . . . . # # . . . . .",
                                            ". . . . . 1 1 . . . . .", ". . . . . # # . . . . .",
                                            ". . . . . A A . . . . ."]),
         "crowd A Blue", "parkings belong in the top 2 rows"),
    ]

    def test_each_fault_names_the_file_line_and_problem(self):
        for what, board_text, tail, message in self.CASES:
            with self.subTest(what):
                with self.assertRaises(ContentError) as ctx:
                    compile_text("name Broken\n" + board_text + tail + "\n")
                text = str(ctx.exception)
                self.assertIn(message, text)
                self.assertRegex(text, r"\.level:\d+: ")

    def test_a_fault_points_at_its_own_line(self):
        text = "name Broken\n" + STRAIGHT + "crowd A Blue\ncrowd B Teal\n"
        with self.assertRaises(ContentError) as ctx:
            compile_text(text)
        self.assertEqual(ctx.exception.line, text.split("\n").index("crowd B Teal") + 1)

    def test_no_name(self):
        with self.assertRaises(ContentError) as ctx:
            compile_text(STRAIGHT + "crowd A Blue\n")
        self.assertIn("no 'name' line", str(ctx.exception))


if __name__ == "__main__":
    unittest.main()
