"""The generator's own tests: pinned targets and towers against the route, the checks that run
before anything is written, and a run that fails or drifts leaving the content as it was.
Run: python3 -m unittest discover -s tools/levelgen -p 'test_*.py'"""
import copy
import json
import os
import shutil
import tempfile
import unittest
from unittest import mock

import levelgen
import levelplan
import levels
import nearprops
import routecheck
import staging

# Level 5 (desert, gap 160): bends at 1800, 3750, 5550 and 7650 m along the route, the first
# leg straight along +z, the finish at 9150 m; Checkpoint 1 at z 900, Checkpoint 2 at z 1350,
# Savepoint 1 at the first bend (0, 1800), Stunt ring 1 at 2775 m.
LEVEL = 5


def plan_with(*pins, number=LEVEL):
    return levelplan.LevelPlan(number, dict(levels.LEVELS[number - 1], pins=list(pins)))


def problems(*pins, number=LEVEL):
    return routecheck.check_level(plan_with(*pins, number=number))


class PinnedTargetsTest(unittest.TestCase):
    def test_every_level_as_described_passes_its_checks(self):
        tables, errors = routecheck.validate(levelplan.plan_all())
        self.assertEqual(errors, [])
        self.assertEqual(len(tables["circles"]), len(levels.LEVELS))

    def test_a_pin_that_cannot_be_flown_is_refused_naming_level_and_target(self):
        cases = [  # pin, what the message says
            (dict(kind="Checkpoint", pos=(200, 1500)), "Checkpoint 2 (pinned at x 200, z 1500) is 200 m off the route"),
            (dict(kind="Checkpoint", pos=(84.52, 1981.26)), "(pinned at x 85, z 1981) is only 200 m after the bend at 1800 m"),
            (dict(kind="Stunts", pos=(0, 1805)), "(pinned at x 0, z 1805) stands at a bend"),
            (dict(kind="Checkpoint", pos=(-319.3, 8700)), "(pinned at x -319, z 8700) is 9135 m along the route; targets end"),
            (dict(kind="Savepoint", pos=(0, 500)), "Savepoint 1 (pinned at x 0, z 500) is 500 m along the route; the first"),
            (dict(kind="Obstacle", pos=(0, 1100)), "Sandstone tower 3 (pinned at x 0, z 1100) stands in the flight line"),
            (dict(kind="Obstacle", pos=(40, 1100)), "stands 20 m from the flight line (30 m at least)"),
            (dict(kind="Obstacle", pos=(-120, 8600)), "stands in the landing zone"),
            (dict(kind="Obstacle", pos=(90000, 3000)), "stands outside the terrain"),
        ]
        for pin, message in cases:
            with self.subTest(pin=pin):
                found = problems(pin)
                self.assertTrue(any(e.startswith("level 5: ") and message in e for e in found),
                                "%r not in %r" % (message, found))

    def test_a_badly_written_pin_is_refused_with_what_is_wrong(self):
        cases = [
            (dict(kind="Ring", pos=(0, 1200)), "kind 'Ring' is none of"),
            (dict(kind="Checkpoint", pos=(1200,)), "is not (x, z)"),
            (dict(kind="Checkpoint", pos=(0, 1200), size=(4, 4)), "only an obstacle takes size"),
            (dict(kind="Obstacle", pos=(300, 3000), colour="red"), "unknown key colour"),
            (dict(kind="Obstacle", pos=(300, 3000), size=(0, 40)), "is not a footprint"),
            (("Checkpoint", 0, 1200), "a pin is a dict"),
        ]
        for pin, message in cases:
            with self.subTest(pin=pin):
                found = problems(pin)
                self.assertEqual(len(found), 1, found)
                self.assertIn("level 5, pin 1: ", found[0])
                self.assertIn(message, found[0])

    def test_a_pinned_ring_stands_where_pinned_and_placed_ones_make_way(self):
        plan = plan_with(dict(kind="Checkpoint", pos=(10, 1200)))
        self.assertEqual(routecheck.check_level(plan), [])
        ring = next(t for t in plan.targets if t.pin is not None)
        self.assertEqual((ring.name, ring.x, ring.z), ("Checkpoint 2", 10.0, 1200.0))
        # The placed Checkpoint 2 at z 1350 stood 150 m from it and went.
        self.assertNotIn(1350.0, [t.z for t in plan.targets])
        self.assertEqual(plan.info["checkpoints"], plan_with().info["checkpoints"])
        # Its height comes from the route like a placed one's: between its neighbours'.
        i = plan.targets.index(ring)
        self.assertGreater(plan.ys[i - 1], plan.ys[i])
        self.assertGreater(plan.ys[i], plan.ys[i + 1])
        scene_ring = levels.target_objects(plan)[i]
        self.assertEqual((scene_ring["name"], scene_ring["tag"]), ("Checkpoint 2", "Checkpoint"))
        self.assertEqual(scene_ring["position"], [10.0, round(plan.ys[i], 3), 1200.0])

    def test_a_pin_at_a_bend_takes_the_bends_place(self):
        plan = plan_with(dict(kind="Checkpoint", pos=(0, 1810)))
        self.assertEqual(routecheck.check_level(plan), [])
        at_bend = [t for t in plan.targets if t.bend]
        self.assertEqual(len(at_bend), 4)
        self.assertEqual((at_bend[0].kind, at_bend[0].z), ("Checkpoint", 1810.0))
        self.assertEqual(plan.info["saves"], plan_with().info["saves"] - 1)

    def test_a_pinned_stunt_ring_clears_its_coast(self):
        plan = plan_with(dict(kind="Stunts", pos=(0, 1100)))
        self.assertEqual(routecheck.check_level(plan), [])
        self.assertEqual([t.name for t in plan.targets[:3]], ["Checkpoint 1", "Stunt ring 1", "Savepoint 1"])
        self.assertEqual(plan.info["stunt_rings"], plan_with().info["stunt_rings"] + 1)

    def test_a_pinned_tower_stands_on_the_ground_reaching_over_the_flight(self):
        plan = plan_with(dict(kind="Obstacle", pos=(-150, 1300), size=(30, 50), name="Old mill"))
        self.assertEqual(routecheck.check_level(plan), [])
        terrain = plan.terrain()
        mill = next(o for o in levels.obstacle_objects(plan, terrain) if o["name"] == "Old mill")
        size = mill["components"][0]["size"]
        x, y, z = mill["position"]
        self.assertEqual((x, z, size[0], size[2]), (-150, 1300, 30, 50))
        self.assertLess(y - size[1] / 2, terrain.height(-150, 1300))
        # Above the flyer's highest line there: the glide on from Checkpoint 1 (z 900).
        self.assertGreater(y + size[1] / 2, plan.ys[0])

    def test_the_tables_follow_the_levels(self):
        described = copy.deepcopy(levels.LEVELS)
        described[LEVEL - 1]["stunt_rings"] += 1
        with mock.patch.object(levels, "LEVELS", described):
            tables, errors = routecheck.validate(levelplan.plan_all())
        self.assertEqual(errors, [])
        before, _ = routecheck.validate(levelplan.plan_all())
        self.assertEqual(tables["stunts"][LEVEL - 1], before["stunts"][LEVEL - 1] + 1)

    def test_tables_that_ask_more_than_a_level_places_are_refused(self):
        plans = levelplan.plan_all()
        tables, _ = routecheck.validate(plans)
        tables["circles"][2] = plans[2].info["checkpoints"] + 1
        tables["times"][3] = 10
        found = routecheck.check_tables(tables, plans)
        self.assertEqual(len(found), 2, found)
        self.assertIn("level 3: asks for", found[0])
        self.assertIn("level 4: gives 10 s", found[1])


class NearPropsTest(unittest.TestCase):
    """The props near the flight line: where the band puts them and what the checks refuse."""

    def test_props_stand_on_both_sides_near_the_line_reaching_over_the_flight(self):
        plan = plan_with()
        terrain = plan.terrain()
        line = nearprops.flight_line(plan)
        self.assertGreater(len(plan.near_props), 10)
        sides = set()
        for prop in plan.near_props:
            centre = min(routecheck.point_segment_distance((prop.x, prop.z), a, b)
                         for a, b in zip(line, line[1:]))
            self.assertLessEqual(centre, nearprops.BAND[1] + 1, prop.name)
            s, _, side = plan.route.nearest(prop.x, prop.z)
            sides.add(side)
        self.assertEqual(sides, {-1.0, 1.0})
        near = nearprops.scene_objects(plan, terrain)[0]["children"]
        colliders = [o for o in near if "BoxCollider" in json.dumps(o)]
        self.assertEqual(len(colliders), len(plan.near_props))
        for prop, o in zip(plan.near_props, colliders):
            x, y, z = o["position"]
            height = o["components"][0]["size"][1]
            self.assertEqual(o["layer"], levels.course.COURSE_LAYER)
            self.assertLess(y - height / 2, terrain.height(x, z))  # stands in the ground
            self.assertGreater(y + height / 2, terrain.top_at(prop.s))  # over the highest line

    def test_a_prop_out_of_its_band_is_refused_naming_level_and_prop(self):
        plan = plan_with()
        ring, after, bend = plan.targets[3], plan.targets[4], plan.bend_arcs()[0]
        mx, mz = (ring.x + after.x) / 2, (ring.z + after.z) / 2
        bx, bz, _ = plan.route.at(bend + 100)
        tower = plan.towers[0]
        lx, lz, _ = plan.route.at(plan.finish_s - 100)
        cases = [  # where the prop stands, what the message says
            ((ring.x + 60, ring.z), "stands 53 m from %s (100 m at least)" % ring.name),
            ((mx + 20, mz), "m from the flight line (30 m at least)"),
            ((60, 400), "in the jump-off"),
            ((bx + 60, bz), "stands in the turn at the bend at %.0f m" % bend),
            ((tower.x + 40, tower.z), "stands by %s" % tower.name),
            ((lx + 150, lz), "stands in the landing zone"),
            ((90000, 3000), "stands outside the terrain"),
        ]
        for (x, z), message in cases:
            with self.subTest(message=message):
                s, _, _ = plan.route.nearest(x, z)
                plan.near_props = [nearprops.NearProp("Hoodoo 1", s, x, z, 10.0, 0.0)]
                found = routecheck.check_near_props(plan)
                self.assertTrue(any(e.startswith("level 5: Hoodoo 1 (at x %.0f, z %.0f) " % (x, z))
                                    and message in e for e in found), "%r not in %r" % (message, found))

    def test_a_pinned_tower_moves_the_props_out_of_its_way(self):
        plain = plan_with()
        prop = plain.near_props[4]
        plan = plan_with(dict(kind="Obstacle", pos=(prop.x, prop.z), size=(20, 20)))
        self.assertEqual(routecheck.check_near_props(plan), [])
        self.assertLess(len(plan.near_props), len(plain.near_props))


class RunTest(unittest.TestCase):
    """Runs into a small stand-in repository: its committed build list and HUD template."""

    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="levelgen-test-")
        self.addCleanup(shutil.rmtree, self.root)
        self.quiet = lambda *_: None
        levelgen.run(levelgen.Request(["build", "templates", "courses"], []), root=self.root, log=self.quiet)
        self.committed = self.snapshot()

    def snapshot(self):
        out = {}
        for folder, _, names in os.walk(self.root):
            for name in names:
                path = os.path.join(folder, name)
                with open(path, "rb") as f:
                    out[os.path.relpath(path, self.root)] = f.read()
        return out

    def test_a_run_writes_into_place_and_leaves_no_temporary_folders(self):
        self.assertIn("content/build.json", self.committed)
        self.assertIn("fuzz/scenes/Replaycourse.json", self.committed)
        self.assertEqual(sorted(os.listdir(self.root)), ["content", "fuzz"])

    def test_a_broken_level_writes_nothing(self):
        described = copy.deepcopy(levels.LEVELS)
        described[6]["pins"] = [dict(kind="Checkpoint", pos=(400, 2000))]
        with mock.patch.object(levels, "LEVELS", described):
            with self.assertRaises(levelgen.Failure) as failed:
                levelgen.run(levelgen.Request(["build"], []), root=self.root, log=self.quiet)
        self.assertIn("level 7: Checkpoint", str(failed.exception))
        self.assertIn("nothing was written", str(failed.exception))
        self.assertEqual(self.snapshot(), self.committed)

    def test_a_failure_while_writing_leaves_the_content_as_it_was(self):
        with open(os.path.join(self.root, "content/build.json"), "w") as f:
            f.write("{}\n")
        before = self.snapshot()
        with mock.patch.object(levelgen, "menu_scenes", side_effect=RuntimeError("disk full")):
            with self.assertRaises(RuntimeError):
                levelgen.run(levelgen.Request(["build", "menu"], []), root=self.root, log=self.quiet)
        self.assertEqual(self.snapshot(), before)
        self.assertEqual(sorted(os.listdir(self.root)), ["content", "fuzz"])

    def test_a_failure_while_moving_puts_every_file_back(self):
        for rel in ("content/build.json", "content/templates/flyer.json"):
            with open(os.path.join(self.root, rel), "w") as f:
                f.write("edited\n")
        before = self.snapshot()
        real, calls = os.replace, []

        def failing(src, dst):
            calls.append(dst)
            if len(calls) == 7:
                raise OSError("device busy")
            return real(src, dst)
        with mock.patch.object(staging.os, "replace", side_effect=failing):
            with self.assertRaises(OSError):
                levelgen.run(levelgen.Request(["build", "templates"], []), root=self.root, log=self.quiet)
        self.assertEqual(self.snapshot(), before)
        self.assertEqual(sorted(os.listdir(self.root)), ["content", "fuzz"])

    def test_check_names_each_file_that_differs_and_changes_nothing(self):
        request = levelgen.Request(["build", "templates"], [])
        self.assertEqual(levelgen.run(request, check=True, root=self.root, log=self.quiet), [])
        with open(os.path.join(self.root, "content/build.json"), "w") as f:
            f.write("{}\n")
        os.remove(os.path.join(self.root, "content/materials/suit_body.json"))
        before = self.snapshot()
        drift = levelgen.run(levelgen.Request(["build", "templates"], []), check=True, root=self.root,
                             log=self.quiet)
        self.assertEqual(drift, [("content/build.json", "differs"),
                                 ("content/materials/suit_body.json", "not committed")])
        self.assertEqual(self.snapshot(), before)

    def test_leftovers_are_files_the_generator_no_longer_writes(self):
        os.makedirs(os.path.join(self.root, "content/scenes"), exist_ok=True)
        for name in ("Level21_1.json", "README.md"):
            with open(os.path.join(self.root, "content/scenes", name), "w") as f:
                f.write("{}\n")
        with staging.Staging(self.root, check=True) as stage:
            levelgen.test_course(stage.path("content"))
            self.assertEqual(stage.leftovers(), [("content/scenes/Level21_1.json", "no longer generated")])

    def test_a_partial_run_that_changes_the_tables_writes_the_pieces_holding_them(self):
        hud = os.path.join(self.root, levelgen.HUD_TEMPLATE)
        with open(hud) as f:
            data = json.load(f)
        controller = next(c for c in data["objects"][0]["components"] if "Assignstuntcount" in c)
        controller["Assignstuntcount"][LEVEL - 1] += 1
        with open(hud, "w") as f:
            json.dump(data, f)
        request = levelgen.Request(["build"], [])
        notes = []
        drift = levelgen.run(request, check=True, root=self.root, log=notes.append)
        self.assertIn("templates", request.pieces)
        self.assertIn("courses", request.pieces)
        self.assertEqual(notes, ["the per-level tables change: writing templates and courses too"])
        self.assertIn((levelgen.HUD_TEMPLATE, "differs"), drift)

    def test_only_names_one_piece(self):
        request = levelgen.parse_only([["level", "5"], ["menu"]], 20)
        self.assertEqual((request.pieces, request.level_numbers), ({"levels", "menu"}, {5}))
        self.assertEqual(levelgen.parse_only([["levels"]], 20).level_numbers, set(range(1, 21)))
        for words in (["level", "21"], ["level"], ["level", "x"], ["scenery"]):
            with self.subTest(words=words), self.assertRaises(levelgen.Failure):
                levelgen.parse_only([words], 20)


if __name__ == "__main__":
    unittest.main()
