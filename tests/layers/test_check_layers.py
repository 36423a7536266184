"""Self-test of the include check: the fixture checkout passes as it is, and each case below breaks it with
one file or one table and must be named. Run: python3 -m unittest tests/layers/test_check_layers.py (CTest
runs it too)."""

import contextlib
import io
import os
import shutil
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check_layers  # noqa: E402

FIXTURE = os.path.join(HERE, "fixture")

# (case, file to add or replace, its text, the line the check must print)
BROKEN_INCLUDES = [
    ("engine up to game", "engine/core/Up.h", '#pragma once\n#include "game/board/Board.h"\n',
     'engine/core/Up.h:2: #include "game/board/Board.h" points up: engine/ may include nothing outside itself'),
    ("platform up to sdk", "platform/links/Up.cpp", '#include "sdk/core/Facade.h"\n',
     'platform/links/Up.cpp:1: #include "sdk/core/Facade.h" points up: platform/ may include engine/'),
    ("sdk up to game", "sdk/core/Up.cpp", '#include "game/ads/Glue.h"\n',
     'sdk/core/Up.cpp:1: #include "game/ads/Glue.h" points up: sdk/ may include platform/, engine/'),
    ("game up to app", "game/board/Up.cpp", '#include "app/App.h"\n',
     'game/board/Up.cpp:1: #include "app/App.h" points up: game/ may include engine/, sdk/core/Facade.h'),
    ("engine up to tests", "engine/math/Up.h", '#include "tests/Support.h"\n',
     'engine/math/Up.h:1: #include "tests/Support.h" points up: engine/'),
    ("game past the facades", "game/board/Inner.cpp", '#include "sdk/core/Inner.h"\n',
     'game/board/Inner.cpp:1: #include "sdk/core/Inner.h" is not allowed: game/ may include engine/, '
     'sdk/core/Facade.h'),
    ("game past the sdk outside its glue", "game/board/Vendor.cpp", '#include "platform/links/Open.h"\n',
     'game/board/Vendor.cpp:1: #include "platform/links/Open.h" is not allowed: game/ may include engine/'),
    ("the glue past its listed vendor header", "game/ads/Log.cpp", '#include "platform/eventlog/Log.h"\n',
     'game/ads/Log.cpp:1: #include "platform/eventlog/Log.h" is not allowed: game/ may include engine/, '
     'sdk/core/Facade.h; game/ads/ may include platform/links/Open.h'),
    ("platform sideways", "platform/eventlog/Side.cpp", '#include "platform/links/Open.h"\n',
     'platform/eventlog/Side.cpp:1: #include "platform/links/Open.h" points sideways: platform/eventlog/ may '
     'include no other module (module table)'),
    ("engine module down the stack the wrong way", "engine/math/Side.h", '#include "engine/core/Object.h"\n',
     'engine/math/Side.h:1: #include "engine/core/Object.h" points sideways: engine/math/ may include no other'),
    ("relative path up", "engine/core/Rel.cpp", '#include "../../game/board/Board.h"\n',
     'engine/core/Rel.cpp:1: #include "../../game/board/Board.h" points up'),
    ("angle brackets up", "engine/core/Angle.cpp", "#include <game/board/Board.h>\n",
     "engine/core/Angle.cpp:1: #include <game/board/Board.h> points up"),
    ("a layer's header not written yet", "engine/core/Ahead.cpp", '  #  include "game/Later.h"\n',
     'engine/core/Ahead.cpp:1: #include "game/Later.h" points up'),
    ("a module with no row", "engine/physics/Body.cpp", '#include "engine/core/Object.h"\n',
     "engine/physics/: a module of engine/ with no row in the module table of README.md"),
    ("sdk into an implementation", "sdk/core/Vendors.cpp", '#include "platform/mediation/standin/StandIn.h"\n',
     'sdk/core/Vendors.cpp:1: #include "platform/mediation/standin/StandIn.h" points into the implementation '
     "platform/mediation/standin/: sdk/ may include platform/, engine/, not their implementations"),
    ("engine up to an implementation", "engine/core/Ads.cpp", '#include "platform/mediation/standin/StandIn.h"\n',
     'engine/core/Ads.cpp:1: #include "platform/mediation/standin/StandIn.h" points up: engine/'),
    ("a module into the implementation of one it may include", "platform/adoverlay/Draw.cpp",
     '#include "platform/mediation/standin/StandIn.h"\n',
     'platform/adoverlay/Draw.cpp:1: #include "platform/mediation/standin/StandIn.h" points into the '
     "implementation platform/mediation/standin/ of another module (module table)"),
    ("an interface into its own implementation", "platform/mediation/Make.h",
     '#include "platform/mediation/standin/StandIn.h"\n',
     'platform/mediation/Make.h:1: #include "platform/mediation/standin/StandIn.h" points into the '
     "implementation platform/mediation/standin/ from its own module: an interface includes none"),
    ("an implementation past its own row", "platform/mediation/standin/Log.cpp",
     '#include "platform/eventlog/Log.h"\n',
     'platform/mediation/standin/Log.cpp:1: #include "platform/eventlog/Log.h" points sideways: '
     "platform/mediation/standin/ may include no other module (module table)"),
    ("an implementation into another module's", "platform/links/standin/Ads.cpp",
     '#include "platform/mediation/standin/StandIn.h"\n',
     'platform/links/standin/Ads.cpp:1: #include "platform/mediation/standin/StandIn.h" points into the '
     "implementation platform/mediation/standin/ of another module"),
    ("an implementation with no row", "platform/mediation/browser/Ads.cpp", '#include "platform/mediation/Sdk.h"\n',
     "platform/mediation/browser/: a sub-folder of the module platform/mediation/ with no row in the module table"),
]

# (case, README text, the start of the error the check must give)
BROKEN_TABLES = [
    ("no layer table", "# Nothing here\n", "README.md: no table with the columns 'Folder' and 'May include'"),
    ("a rule naming what is not there",
     "| Folder | May include |\n|---|---|\n| `game/` | `engine/`, `sdk/core/Gone.h` |\n| `engine/` | |\n",
     "README.md:3: `sdk/core/Gone.h` (row of `game/`) does not exist"),
    ("modules in a loop",
     "| Folder | May include |\n|---|---|\n| `engine/` | |\n\n| Module | May include |\n|---|---|\n"
     "| `engine/math/` | `engine/core/` |\n| `engine/core/` | `engine/math/` |\n",
     "README.md: the module rows form a loop: engine/core/ -> engine/math/ -> engine/core/"),
    ("a module row naming another layer",
     "| Folder | May include |\n|---|---|\n| `engine/` | |\n| `game/` | |\n\n| Module | May include |\n"
     "|---|---|\n| `engine/core/` | `game/board/` |\n",
     "README.md:8: `game/board/` (row of `engine/core/`) is not a module of `engine/`"),
    ("a folder row without a folder", "| Folder | May include |\n|---|---|\n| engine | |\n",
     "README.md:3: the first cell must name one folder in backquotes"),
    ("an implementation of a module with no row",
     "| Folder | May include |\n|---|---|\n| `platform/` | |\n\n| Module | May include |\n|---|---|\n"
     "| `platform/links/standin/` | |\n",
     "README.md:7: `platform/links/standin/` implements `platform/links/`, which has no row"),
    ("an implementation row naming an implementation",
     "| Folder | May include |\n|---|---|\n| `platform/` | |\n\n| Module | May include |\n|---|---|\n"
     "| `platform/links/` | |\n| `platform/links/standin/` | `platform/mediation/standin/` |\n",
     "README.md:8: `platform/mediation/standin/` (row of `platform/links/standin/`) is not a module of `platform/`"),
]


class Fixture(unittest.TestCase):
    def setUp(self):
        self.root = os.path.join(tempfile.mkdtemp(prefix="layers-"), "checkout")
        self.addCleanup(shutil.rmtree, os.path.dirname(self.root))
        shutil.copytree(FIXTURE, self.root)

    def write(self, path, text):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)

    def run_check(self):
        out, err = io.StringIO(), io.StringIO()
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
            code = check_layers.main(["--root", self.root])
        return code, err.getvalue()


class GoodCheckout(Fixture):
    def test_the_fixture_as_it_is_passes(self):
        # It holds every kind of allowed include: down a layer, a listed facade, the glue's vendor header,
        # a module its row names, a test's file beside it, headers that are not the checkout's, and of an
        # implementation: its interface, a module its own row names, its file beside it, and the program
        # and a test including it.
        self.assertEqual(self.run_check(), (0, ""))

    def test_a_sub_folder_row_widens_only_that_folder(self):
        self.write("game/ads/More.cpp", '#include "platform/links/Open.h"\n#include "sdk/core/Facade.h"\n')
        self.assertEqual(self.run_check(), (0, ""))


class BrokenIncludes(Fixture):
    def test_each_broken_include_is_named_with_its_rule(self):
        for case, path, text, expected in BROKEN_INCLUDES:
            with self.subTest(case):
                self.setUp()
                self.write(path, text)
                code, err = self.run_check()
                self.assertEqual(code, 1, err)
                lines = [line for line in err.splitlines() if not line.startswith("check_layers:")]
                self.assertEqual(len(lines), 1, err)
                self.assertTrue(lines[0].startswith(expected), f"{lines[0]!r} does not start with {expected!r}")


class BrokenTables(Fixture):
    def test_a_table_that_cannot_be_the_rule_stops_the_check(self):
        for case, readme, expected in BROKEN_TABLES:
            with self.subTest(case):
                self.setUp()
                self.write("README.md", readme)
                code, err = self.run_check()
                self.assertEqual(code, 2, err)
                self.assertTrue(err.startswith("check_layers: " + expected), err)

    def test_a_missing_readme_stops_the_check(self):
        os.remove(os.path.join(self.root, "README.md"))
        code, err = self.run_check()
        self.assertEqual(code, 2)
        self.assertIn("README.md: cannot be read", err)


if __name__ == "__main__":
    unittest.main()
