"""Checks of the level pipeline as a whole: the content in the repository is what the builder writes,
a bad level or play order stops the build with file and line before anything is written, and the trail
replay aims through the camera the scene defines. Run: python3 -m unittest tools/levels/test_pipeline.py
(CTest runs it too)."""

import contextlib
import io
import json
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
import trail_replay  # noqa: E402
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


class TrailReplay(unittest.TestCase):
    """A scene of one level whose camera looks straight along +z from the origin with a 90 degree field of
    view: a point one unit ahead and one up lies on the screen's top edge (y = H, the replay's y is up)."""

    def scene(self, camera):
        work = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, work)
        board = {"name": "Board", "components": [{"type": "LevelLayout", "crowd": {
            "CROWD_PREFAB": [{"template": "Crowd_Blue"}]}}], "children": [
            {"name": "CrowdPosition0", "position": [0, 0.02, 10]},
            {"name": "Paint_Blue", "position": [2, 0, 10]},
            {"name": "Parking_Blue", "position": [2, 0, 12]}]}
        os.makedirs(os.path.join(work, "templates", "boards"))
        os.makedirs(os.path.join(work, "scenes"))
        with open(os.path.join(work, "templates", "boards", "One.json"), "w") as f:
            json.dump(board, f)
        objects = [{"name": "One", "components": [{"type": "LevelBoard", "board": "boards/One", "levelIndex": 0}]}]
        if camera:
            objects.append(camera)
        path = os.path.join(work, "scenes", "GamePlay.json")
        with open(path, "w") as f:
            json.dump({"objects": objects}, f)
        return path

    CAMERA = {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, 0], "rotation": [0, 0, 0],
              "components": [{"type": "Camera", "fieldOfView": 90}]}

    def test_the_pointer_is_aimed_through_the_scenes_camera(self):
        path = self.scene(self.CAMERA)
        objects = trail_replay.load(path)["objects"]
        cam = trail_replay.scene_camera(objects, path)
        self.assertEqual(cam, ([0, 0, 0], 0, 90))
        x, y = trail_replay.project(cam, (1, 1, 1))
        self.assertAlmostEqual(y, trail_replay.H)
        self.assertAlmostEqual(x, (1 / (trail_replay.W / trail_replay.H) + 1) * 0.5 * trail_replay.W)

    def test_the_crowds_path_comes_from_the_levels_board(self):
        path = self.scene(self.CAMERA)
        crowds = trail_replay.level_crowds(trail_replay.load(path)["objects"], 0, path)
        self.assertEqual(crowds, [{"at": [0, 10], "paint": [2, 10], "parking": [2, 12]}])

    def test_a_scene_without_its_camera_or_level_names_the_file(self):
        for what, camera, index in (("no camera", None, 0), ("no such level", self.CAMERA, 3)):
            with self.subTest(what):
                path = self.scene(camera)
                out = os.path.join(os.path.dirname(path), "replay.txt")
                err = io.StringIO()
                with contextlib.redirect_stderr(err):
                    self.assertEqual(trail_replay.main([str(index), out, "--scene", path]), 1)
                self.assertIn(path + ":", err.getvalue())
                self.assertFalse(os.path.exists(out))


if __name__ == "__main__":
    unittest.main()
