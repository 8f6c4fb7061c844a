#!/usr/bin/env python3
"""Writes the level template files, the flyer's animation controller, the test course and the
twenty levels (described in levels.py) into content/, the build list, and the start and menu
scenes with their pictures (menu.py). Run from anywhere:
python3 tools/levelgen/levelgen.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import course  # noqa: E402
import flyer  # noqa: E402
from glide import glide, height_at  # noqa: E402
import hud  # noqa: E402
import levels  # noqa: E402
import menu  # noqa: E402
import promotion  # noqa: E402
import push  # noqa: E402
import scenery  # noqa: E402
from scene import comp, instance, write  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CONTENT = os.path.join(ROOT, "content")

# Per-level tables, index = level number - 1: rings, stunts, seconds, coins. Early levels ask
# for little with time to spare; later ones want more rings and stunts in less time, and pay more.
# levels.table_entries() derives them from what the levels place; the run stops if they differ.
TABLES = {
    "circles": [1, 1, 7, 7, 7, 9, 10, 6, 5, 5, 7, 6, 6, 6, 6, 2, 6, 5, 4, 2],
    "stunts":  [0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4, 5],
    "times":   [125, 125, 125, 125, 125, 125, 125, 125, 125, 120, 120, 120, 120, 120, 115, 115, 110,
                110, 105, 110],
    "coins":   [200, 250, 300, 350, 400, 450, 500, 550, 600, 650, 700, 750, 800, 850, 900, 1050,
                1200, 1350, 1500, 1650],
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
        scenery.spinning_rotor(c.helicopter((start[0], start[1] + 1.5, start[2]))),
        scenery.spawn_point(start),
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
    write(os.path.join(CONTENT, "scenes/Testcourse.json"), {"objects": objects})


def replay_course():
    """The replay fuzz target's course: the flyer, the HUD without its tutorial prompts and one
    of each course object within the first seconds of flight, with no intro, so a recording
    steers a flyer that has its controls. Compact, as it is loaded for every input."""
    import json
    start = (0, 620, 0)
    c = course
    line = glide(start)

    def on_line(z, x=0.0):
        return (x, round(height_at(line, z), 1), z)

    camera = c.chase_camera((start[0], start[1] + 4, start[2] - 14))
    camera["components"][1] = comp("Camfollow", Introseconds=0)
    objects = c.environment("#3b7dd8", "#bcd8f0", "#c9dcea") + [
        scenery.spawn_point(start),
        camera,
        hud.hud(TABLES, prompts=False),
        c.checkpoint("Checkpoint 1", on_line(20)),
        c.savepoint("Savepoint 1", on_line(45)),
        c.stunt_ring("Stunt ring 1", on_line(70)),
        c.checkpoint("Checkpoint 2", on_line(100)),
        c.obstacle("Rock tower", (30, 500, 120), (20, 300, 20)),
        c.finish((0, 0, 260)),
        c.ground(400, 600, (0, 150)),
    ]
    path = os.path.join(ROOT, "fuzz/scenes/Replaycourse.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump({"objects": objects}, f, separators=(",", ":"))
        f.write("\n")


def write_scene(path, data):
    """Like write(), but the terrain's height grid goes one row to a line, not one number."""
    import json
    grids = {}

    def stash(o):
        for c in o.get("components", []):
            if c.get("type") == "TerrainCollider":
                key = "@@heights%d@@" % len(grids)
                grids[key] = (c["heights"], c["countX"])
                c["heights"] = key
        for ch in o.get("children", []):
            stash(ch)
    for o in data["objects"]:
        stash(o)
    text = json.dumps(data, indent=1)
    for key, (values, width) in grids.items():
        rows = [",".join(str(v) for v in values[i:i + width]) for i in range(0, len(values), width)]
        text = text.replace('"%s"' % key, "[\n" + ",\n".join(rows) + "]")
    with open(path, "w") as f:
        f.write(text + "\n")


def all_levels():
    infos = []
    for n, desc in enumerate(levels.LEVELS, start=1):
        data, info = levels.level_scene(n, desc)
        write_scene(os.path.join(CONTENT, "scenes/Level%d_1.json" % n), data)
        infos.append(info)
    tables = levels.table_entries(infos)
    if tables != TABLES:
        raise SystemExit("TABLES in levelgen.py no longer match the levels; they should be:\n%s" % tables)
    write(os.path.join(CONTENT, "build.json"),
          {"scenes": ["Start", "Menu"] + ["Level%d_1" % n for n in range(1, len(infos) + 1)] +
           ["Testcourse"] + promotion.DEV_SCENES + [push.SCENE]})
    for i in infos:
        print("level %(level)2d %(setting)-7s start %(start)5.0f m  route %(length)6.0f m  "
              "checkpoints %(checkpoints)2d  saves %(saves)d  stunt rings %(stunt_rings)d  "
              "limit %(limit)3d s  flight ~%(flight)3.0f s" % i)


if __name__ == "__main__":
    templates()
    scenery.textures(CONTENT)
    scenery.resources(CONTENT)
    test_course()
    replay_course()
    all_levels()
    menu.generate(CONTENT)
    promotion.generate(CONTENT)
    push.generate(CONTENT)
    print("wrote templates, the test course, the levels and the start and menu scenes under", CONTENT)
