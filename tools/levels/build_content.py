#!/usr/bin/env python3
"""Builds the game's materials, templates and the GamePlay scene from the level files.

  python3 tools/levels/build_content.py [--levels DIR] [--out DIR]

The boards are content/levels/src/*.level (drawn on the board grid or placed by coordinates) in the
play order of content/levels/order.txt; this only spells them out as scene objects and board templates,
so the scene, the templates and the colours cannot drift apart. A fault in a level file stops it with
"file:line: message" and writes nothing.
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import output  # noqa: E402
from cars import car_templates  # noqa: E402
from content_error import ContentError  # noqa: E402
from level_order import read_all_levels  # noqa: E402
from materials import materials  # noqa: E402
from obstacles import obstacle_materials, obstacle_templates  # noqa: E402
from pickups import pickup_materials, pickup_templates  # noqa: E402
from scene import scene  # noqa: E402
from templates import templates  # noqa: E402


def build(levels_dir=output.LEVELS, out=output.CONTENT):
    """Reads every level first, so that a bad one leaves the content as it was."""
    levels = read_all_levels(levels_dir)
    output.set_root(out)
    materials()
    obstacle_materials()
    pickup_materials()
    templates()
    obstacle_templates()
    pickup_templates()
    car_templates(levels)
    scene(levels)


def main(argv=None):
    ap = argparse.ArgumentParser(description="Writes content/ (materials, templates, the GamePlay scene) "
                                 "from the level files.")
    ap.add_argument("--levels", default=output.LEVELS,
                    help="folder with order.txt and src/*.level (default: content/levels)")
    ap.add_argument("--out", default=output.CONTENT, help="content folder to write (default: content)")
    args = ap.parse_args(argv)
    try:
        build(args.levels, args.out)
    except ContentError as e:
        print(e, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
