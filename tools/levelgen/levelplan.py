"""A level's plan: everything about it but its scenery. The route, its targets (kind, name,
place and height), its towers, the props near the flight line and the figures the per-level
tables come from. Planning is quick, so every level is planned and checked (routecheck.py) before any file is written; the
slow part, the terrain grid and the props, is left to levels.level_scene."""
import levels
import nearprops
import pins
from glide import glide
from target import Target

START_HEIGHT = 10000.0  # m: the course is planned from here, then lifted to its landing zone
RING_NAMES = {"Checkpoint": "Checkpoint", "Savepoint": "Savepoint", "Stunts": "Stunt ring"}


class LevelPlan:
    def __init__(self, number, desc):
        self.number = number
        self.setting = levels.SETTINGS[desc["setting"]]
        self.cruise = 9000.0 if number <= 2 else 10000.0
        if number <= 2:
            desc = dict(desc, calm=True)
        else:
            # The legs as written are the route's shape; later levels fly it at 1.5 times the size.
            desc = dict(desc, legs=[(length * levels.LEG_SCALE, heading, drop)
                                    for length, heading, drop in desc["legs"]])
        self.desc = desc
        self.route = levels.Route(desc["legs"])
        self.finish_s = self.route.arc[len(desc["legs"])]
        self.errors = []  # what is wrong with the description, each naming the level
        placed = self._placed_targets()
        self.targets, pinned_towers = pins.merge(self, placed, desc.get("pins", ()))
        self._name_targets()
        self.arcs = [t.s for t in self.targets]
        self.kinds = [t.kind for t in self.targets]
        self.bends = {i for i, t in enumerate(self.targets) if t.bend}
        self._set_heights()
        self.towers = levels.gate_places(desc, self.route, self.arcs, self.bends) + pinned_towers
        self.near_props = nearprops.place(self, self.terrain()) if self.targets else []
        self.info = dict(level=number, setting=desc["setting"], start=self.start_y,
                         length=self.finish_s, checkpoints=self.kinds.count("Checkpoint"),
                         saves=self.kinds.count("Savepoint"), stunt_rings=self.kinds.count("Stunts"),
                         cruise=self.cruise / 50.0)

    def _placed_targets(self):
        arcs, bends = levels.target_arcs(self.desc, self.route)
        kinds = levels.assign_kinds(self.desc, arcs, bends)
        return [Target(kind, s, *self.route.at(s), bend=i in bends)
                for i, (s, kind) in enumerate(zip(arcs, kinds)) if kind]

    def _name_targets(self):
        counts = dict.fromkeys(RING_NAMES, 0)
        for t in self.targets:
            counts[t.kind] += 1
            t.name = "%s %d" % (RING_NAMES[t.kind], counts[t.kind])

    def _set_heights(self):
        if not self.targets:
            self.errors.append("level %d: the route has no targets" % self.number)
            self.ys, self.start_y, self.start = [0.0], START_HEIGHT, (0.0, START_HEIGHT, 0.0)
            return
        ys = levels.heights(self.desc, self.route, self.arcs, self.kinds, START_HEIGHT, self.cruise)
        # Lift the whole course so the landing zone lies at GROUND.
        lift = levels.GROUND + levels.LANDING_BELOW_AIM - ys[-1]
        self.start_y = START_HEIGHT + lift
        self.ys = [y + lift for y in ys]  # one per target, then the height aimed at the finish
        self.start = (0.0, round(self.start_y, 1), 0.0)

    def first_target_distance(self):
        return levels.CALM_FIRST_TARGET if self.desc.get("calm") else levels.FIRST_TARGET

    def glide_line(self, reach):
        """The flyer's path from the jump-off with the stick untouched, out to reach m."""
        return glide((0, self.start_y, 0), cruise=self.cruise, max_z=reach + 100)

    def terrain(self):
        return levels.Terrain(self.desc, self.route, self.arcs, self.ys,
                              self.setting, seed=self.number * 13 + 5)

    def bend_arcs(self):
        """Arc lengths of the bends (the finish is none)."""
        return self.route.arc[1:len(self.desc["legs"])]


def plan_all():
    return [LevelPlan(n, desc) for n, desc in enumerate(levels.LEVELS, start=1)]
