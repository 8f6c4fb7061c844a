#!/usr/bin/env python3
"""Writes the level template files, the flyer's animation controller, the test course and the
twenty levels (described in levels.py) into content/, the build list, and the start and menu
scenes with their pictures (menu.py). Run from anywhere:

    python3 tools/levelgen/levelgen.py                 # everything
    python3 tools/levelgen/levelgen.py --check         # compare with the committed content
    python3 tools/levelgen/levelgen.py --only level 5  # one piece: level N, levels, menu,
                                                       # templates, courses or build

Every level is planned and checked first (routecheck.py); the per-level tables come from the
levels. Nothing is written unless every check passes, and the files are written into a
temporary tree that replaces the committed ones only once all of them are written."""
import argparse
import concurrent.futures
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import content_ids  # noqa: E402
import course  # noqa: E402
import flyer  # noqa: E402
from glide import glide, height_at  # noqa: E402
import hud  # noqa: E402
import keyhints  # noqa: E402
import levelplan  # noqa: E402
import levels  # noqa: E402
import menu  # noqa: E402
import pictures  # noqa: E402
import promotion  # noqa: E402
import push  # noqa: E402
import routecheck  # noqa: E402
import scenery  # noqa: E402
from scene import comp, instance, write  # noqa: E402
from staging import Staging  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
HUD_TEMPLATE = "content/templates/level_hud.json"
PIECES = ("templates", "courses", "levels", "build", "menu")
# The pieces that hold the per-level tables: when the tables change, these are written too.
TABLE_PIECES = ("templates", "courses")


class Failure(Exception):
    """A run that wrote nothing: the message says why."""


def templates(content, tables):
    write(os.path.join(content, "layers.json"), content_ids.layer_table())
    write(os.path.join(content, "templates/level_hud.json"), {"objects": [hud.hud(tables)]})
    write(os.path.join(content, "templates/flyer.json"), {"objects": [flyer.flyer()]})
    write(os.path.join(content, "templates/%s.json" % keyhints.TEMPLATE), {"objects": [keyhints.level_template()]})
    write(os.path.join(content, "anim/controllers/flyer.json"), flyer.controller())
    for name, (suit, wing) in zip(flyer.SUIT_MATERIALS, [("#3a4a5a", ""), ("#e74c3c", ""),
                                                          ("#ecf0f1", ""), ("#f1c40f", "")]):
        write(os.path.join(content, "materials/%s.json" % name), {"shader": "lit", "color": suit})
    scenery.textures(content)
    scenery.resources(content)


def test_course(content):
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
    write(os.path.join(content, "scenes/Testcourse.json"), {"objects": objects})


def replay_course(root, tables):
    """The replay fuzz target's course: the flyer, the HUD without its tutorial prompts and one
    of each course object within the first seconds of flight, with no intro, so a recording
    steers a flyer that has its controls. Compact, as it is loaded for every input."""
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
        hud.hud(tables, prompts=False),
        c.checkpoint("Checkpoint 1", on_line(20)),
        c.savepoint("Savepoint 1", on_line(45)),
        c.stunt_ring("Stunt ring 1", on_line(70)),
        c.checkpoint("Checkpoint 2", on_line(100)),
        c.obstacle("Rock tower", (30, 500, 120), (20, 300, 20)),
        c.finish((0, 0, 260)),
        c.ground(400, 600, (0, 150)),
    ]
    path = os.path.join(root, "fuzz/scenes/Replaycourse.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump({"objects": objects}, f, separators=(",", ":"))
        f.write("\n")


def height_maps(name, data):
    """Moves each terrain's height grid out of a scene into a 16-bit grey height map named after
    the scene (terrain/NAME.png under content/); the scene keeps its path and height range.
    Returns {path under content/: PNG bytes}."""
    maps = {}

    def move_heights(o):
        for c in o.get("components", []):
            if c.get("type") == "TerrainCollider" and "heights" in c:
                heights, width = c.pop("heights"), c["countX"]
                rel = "terrain/%s%s.png" % (name, "_%d" % len(maps) if maps else "")
                low, high = min(heights), max(heights)
                rows = [heights[i:i + width] for i in range(0, len(heights), width)]
                maps[rel] = pictures.height_map(rows, low, high)
                c["heightMap"], c["heightRange"] = rel, [low, high]
        for ch in o.get("children", []):
            move_heights(ch)
    for o in data["objects"]:
        move_heights(o)
    return maps


def level_files(plan):
    """{path under content/: bytes} of one planned level: its scene and its height map."""
    name = "Level%d_1" % plan.number
    data = levels.level_scene(plan)
    files = height_maps(name, data)
    files["scenes/%s.json" % name] = (json.dumps(data, indent=1) + "\n").encode()
    return files


def all_level_files(plans):
    """The files of each planned level, the levels side by side (the terrain grids take most of
    a run); WS_JOBS caps the processes, as it caps compiles."""
    jobs = min(len(plans), int(os.environ.get("WS_JOBS") or min(4, os.cpu_count() or 1)))
    if jobs <= 1:
        return [level_files(plan) for plan in plans]
    with concurrent.futures.ProcessPoolExecutor(jobs) as pool:
        return list(pool.map(level_files, plans))


def build_list(content, count):
    write(os.path.join(content, "build.json"),
          {"scenes": ["Start", "Menu"] + ["Level%d_1" % n for n in range(1, count + 1)] +
           ["Testcourse"] + promotion.DEV_SCENES + [push.SCENE]})


def menu_scenes(content):
    menu.generate(content)
    promotion.generate(content)
    push.generate(content)


def summary(info):
    return ("level %(level)2d %(setting)-7s start %(start)5.0f m  route %(length)6.0f m  "
            "checkpoints %(checkpoints)2d  saves %(saves)d  stunt rings %(stunt_rings)d  "
            "limit %(limit)3d s  flight ~%(flight)3.0f s" % info)


# ------------------------------------------------------------------ a run


class Request:
    """What a run writes: whole pieces, and the level numbers of the levels piece."""

    def __init__(self, pieces, level_numbers):
        self.pieces, self.level_numbers = set(pieces), set(level_numbers)

    @classmethod
    def everything(cls, count):
        return cls(PIECES, range(1, count + 1))

    def whole(self, count):
        return self.pieces == set(PIECES) and self.level_numbers == set(range(1, count + 1))


def parse_only(groups, count):
    """--only arguments (each a list of words) as a Request."""
    pieces, numbers = set(), set()
    for words in groups:
        if words[0] == "level" and len(words) == 2 and words[1].isdigit():
            n = int(words[1])
            if not 1 <= n <= count:
                raise Failure("--only level %d: the levels are 1 to %d" % (n, count))
            pieces.add("levels")
            numbers.add(n)
        elif len(words) == 1 and words[0] in PIECES:
            pieces.add(words[0])
            if words[0] == "levels":
                numbers.update(range(1, count + 1))
        else:
            raise Failure("--only %s: name one piece: level N, %s" % (" ".join(words), ", ".join(PIECES)))
    return Request(pieces, numbers)


def committed_tables(root):
    """The per-level tables the committed HUD template holds, or None if it cannot be read."""
    try:
        with open(os.path.join(root, HUD_TEMPLATE)) as f:
            data = json.load(f)
        for c in data["objects"][0]["components"]:
            if "Assigncirclecount" in c:
                return {"circles": c["Assigncirclecount"], "stunts": c["Assignstuntcount"],
                        "times": c["Assigntimervalues"], "coins": c["Assignscorevalues"]}
    except (OSError, ValueError, KeyError, IndexError, TypeError):
        pass
    return None


def plan_levels(log):
    plans = levelplan.plan_all()
    tables, errors = routecheck.validate(plans)
    if errors:
        raise Failure("%d problem(s) in the level descriptions; nothing was written:\n  %s" %
                      (len(errors), "\n  ".join(errors)))
    return plans, tables


def keep_tables_whole(request, tables, root, log):
    """A partial run whose levels change the per-level tables also writes the pieces that
    hold them, so no template is left with another level's demands."""
    if request.pieces >= set(TABLE_PIECES) or committed_tables(root) == tables:
        return
    missing = [p for p in TABLE_PIECES if p not in request.pieces]
    log("the per-level tables change: writing %s too" % " and ".join(missing))
    request.pieces |= set(TABLE_PIECES)


def write_pieces(stage, request, plans, tables, log):
    content = stage.path("content")
    if "templates" in request.pieces:
        templates(content, tables)
    if "courses" in request.pieces:
        test_course(content)
        replay_course(stage.dir, tables)
    if "levels" in request.pieces:
        wanted = [plan for plan in plans if plan.number in request.level_numbers]
        for plan, files in zip(wanted, all_level_files(wanted)):
            for rel, data in files.items():
                pictures.save_file(os.path.join(content, rel), data)
            log(summary(plan.info))
    if "build" in request.pieces:
        build_list(content, len(plans))
    if "menu" in request.pieces:
        menu_scenes(content)


def run(request=None, check=False, root=ROOT, log=print):
    """Plan and check every level, write the requested pieces into a temporary tree, then
    either compare it with the committed files (check: returns the differences) or move it
    over them (returns an empty list)."""
    plans, tables = plan_levels(log)
    request = request or Request.everything(len(plans))
    keep_tables_whole(request, tables, root, log)
    with Staging(root, check=check) as stage:
        write_pieces(stage, request, plans, tables, log)
        if check:
            drift = stage.differences()
            if request.whole(len(plans)):
                drift += stage.leftovers()
            return drift
        stage.commit()
    return []


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true",
                        help="regenerate into a temporary folder and compare with the committed "
                             "content; exit 1 if any file differs")
    parser.add_argument("--only", nargs="+", action="append", metavar="PIECE",
                        help="regenerate one piece: level N, levels (all twenty), templates, "
                             "courses, build or menu (may be given more than once)")
    args = parser.parse_args(argv)
    try:
        request = parse_only(args.only, len(levels.LEVELS)) if args.only else None
        drift = run(request, check=args.check)
    except Failure as e:
        print("levelgen: %s" % e, file=sys.stderr)
        return 2
    if not args.check:
        print("wrote the requested content under", os.path.join(ROOT, "content"))
        return 0
    for rel, what in drift:
        print("%s: %s" % (rel, what))
    if drift:
        print("levelgen --check: %d file(s) differ from the generator's output; run "
              "python3 tools/levelgen/levelgen.py and commit the content" % len(drift), file=sys.stderr)
        return 1
    print("levelgen --check: the committed content matches the generator")
    return 0


if __name__ == "__main__":
    sys.exit(main())
