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


PLACED = """name Placed
road 0,0,2.4,19
road 3.6,1.5,4.8,2.2
water 0,-3,12,1.5
crowd A Blue at 0,-7.5 paint 0,0 parking 0,7.8
crowd B Red at 3.5,1.5 paint 1,1.5 parking 0.5,8
car A path CatmullRom spawn 0,10.1 route 0.3,10.9 1.6,11.3 7.8,11.4 finish 6.8,11.2,0.6,3.4
car B path Linear speed 2.5 spawn 0.5,10.1 route 0.5,1,13.4 finish 0,12.6,1.8,0.4
coin 0,-5 0,5
bomb 0,2
hint 0,1.5
"""


class PlacedLevels(unittest.TestCase):
    def test_a_level_placed_by_coordinates_keeps_every_value_as_written(self):
        lv = compile_text(PLACED)
        self.assertEqual(lv["roads"], [[0, 0, 2.4, 19], [3.6, 1.5, 4.8, 2.2]])
        self.assertEqual(lv["water"], [[0, -3, 12, 1.5]])
        self.assertEqual([(c["color"], c["at"], c["paint"], c["parking"]) for c in lv["crowds"]],
                         [("Blue", [0, -7.5], [0, 0], [0, 7.8]), ("Red", [3.5, 1.5], [1, 1.5], [0.5, 8])])
        self.assertEqual(lv["cars"], [
            {"color": "Blue", "spawn": [0, 10.1], "path": "CatmullRom", "speed": 3,
             "route": [[0.3, 10.9], [1.6, 11.3], [7.8, 11.4]], "finish": [6.8, 11.2, 0.6, 3.4]},
            {"color": "Red", "spawn": [0.5, 10.1], "path": "Linear", "speed": 2.5, "route": [[0.5, 1, 13.4]],
             "finish": [0, 12.6, 1.8, 0.4]}])
        self.assertEqual((lv["coins"], lv["bombs"], lv["hint"]), ([[0, -5], [0, 5]], [[0, 2]], [0, 1.5]))

    def test_whole_numbers_stay_whole(self):
        # The generated JSON says 0, not 0.0, as the boards did before they moved into level files.
        lv = compile_text(PLACED)
        self.assertIsInstance(lv["roads"][0][0], int)
        self.assertIsInstance(lv["crowds"][0]["at"][1], float)
        self.assertIsInstance(lv["cars"][0]["speed"], int)

    def test_a_placed_level_without_car_lines_has_no_cars(self):
        lines = [ln for ln in PLACED.split("\n") if not ln.startswith("car ")]
        self.assertNotIn("cars", compile_text("\n".join(lines)))

    CASES = [
        ("road not a rectangle", "road 0,0,2.4,19", "road 0,0,2.4", "road '0,0,2.4' must be x,z,width,depth"),
        ("road without width", "road 0,0,2.4,19", "road 0,0,0,19", "needs a width and a depth above 0"),
        ("crowd missing its parking", "parking 0,7.8", "", "crowd A is placed without 'parking'"),
        ("crowd off the road", "paint 0,0", "paint 2,-6", "crowd A's paint 2,-6 is not on a road"),
        ("car without finish", " finish 6.8,11.2,0.6,3.4\ncar B", "\ncar B", "car A needs 'finish'"),
        ("bezier route not in triples", "path Linear", "path CubicBezier", "(point, control, control) triples"),
        ("only one crowd with a car", "car B path Linear", "# car B path Linear", "crowd B has no car line"),
        ("a board and roads", "name Placed", "name Placed\nboard\n" + "\n".join([GRASS] * 19) + "\nend",
         "'road' places a level by coordinates, but this level draws a board"),
        ("neither board nor roads", "road 0,0,2.4,19\nroad 3.6,1.5,4.8,2.2\n", "", "level has no board"),
        ("route word on a drawn board", None, None, "places a level by coordinates"),
    ]

    def test_each_fault_names_the_file_line_and_problem(self):
        for what, old, new, message in self.CASES:
            with self.subTest(what):
                if old is None:
                    text = "name Broken\n" + STRAIGHT + "crowd A Blue\ncar A spawn 0,10 route 0,12 finish 0,12,1,1\n"
                else:
                    self.assertIn(old, PLACED)
                    text = PLACED.replace(old, new, 1)
                with self.assertRaises(ContentError) as ctx:
                    compile_text(text)
                self.assertIn(message, str(ctx.exception))
                self.assertRegex(str(ctx.exception), r"\.level:\d+: ")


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
