#!/usr/bin/env python3
"""Writes the level template files, the flyer's animation controller and the test course into
content/. Run from anywhere: python3 tools/levelgen/levelgen.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import course  # noqa: E402
import flyer  # noqa: E402
from glide import glide, height_at  # noqa: E402
import hud  # noqa: E402
from scene import instance, obj, write  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CONTENT = os.path.join(ROOT, "content")

# Per-level tables, index = level number - 1: rings, stunts, seconds, coins. Early levels ask
# for little with time to spare; later ones want more rings and stunts in less time, and pay more.
TABLES = {
    "circles": [2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12],
    "stunts":  [0, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 6],
    "times":   [120, 120, 110, 110, 105, 100, 100, 95, 95, 90, 90, 85, 85, 80, 80, 80, 75, 75, 70, 70],
    "coins":   [200, 250, 300, 350, 400, 450, 500, 550, 600, 650, 700, 750, 800, 850, 900, 950,
                1000, 1100, 1200, 1500],
}


def templates():
    write(os.path.join(CONTENT, "templates/level_hud.json"), {"objects": [hud.hud(TABLES)]})
    write(os.path.join(CONTENT, "templates/flyer.json"), {"objects": [flyer.flyer()]})
    write(os.path.join(CONTENT, "anim/controllers/flyer.json"), flyer.controller())
    for name, (suit, wing) in zip(flyer.SUIT_MATERIALS, [("#3a4a5a", ""), ("#e74c3c", ""),
                                                          ("#ecf0f1", ""), ("#f1c40f", "")]):
        write(os.path.join(CONTENT, "materials/%s.json" % name), {"shader": "lit", "color": suit})


def test_course():
    """One of each course object, in a straight line down a green valley."""
    start = (0, 620, 0)
    c = course
    line = glide(start)

    def on_line(z, x=0.0):
        return (x, round(height_at(line, z), 1), z)

    objects = c.environment("#3b7dd8", "#bcd8f0", "#c9dcea") + [
        c.intro_path(c.intro_points(start, on_line(800))),
        c.helicopter((start[0], start[1] + 1.5, start[2])),
        instance("flyer", pos=start),
        c.chase_camera((start[0], start[1] + 4, start[2] - 14)),
        instance("level_hud"),
        c.checkpoint("Checkpoint 1", on_line(800)),
        c.savepoint("Savepoint 1", on_line(1300)),
        c.stunt_ring("Stunt ring 1", on_line(1800)),
        c.checkpoint("Checkpoint 2", on_line(2300)),
        c.obstacle("Rock tower", (90, 150, 1550), (40, 300, 40)),
        c.finish((0, 0, 3050)),
        c.ramp("Ramp", (0, 0, 3300)),
        c.ground(1600, 5200, (0, 2000)),
    ]
    write(os.path.join(CONTENT, "scenes/Level1_1.json"), {"objects": objects})


if __name__ == "__main__":
    templates()
    test_course()
    print("wrote templates and the test course under", CONTENT)
