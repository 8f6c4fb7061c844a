"""Props near the flight line: slim pillars in a band on either side of the line the flyer
takes (the jump-off, every target in turn, the finish), so the scenery rushes past close by at
flight speed. Each stands from below the ground to above the highest line the flyer takes
there and carries a collider, like the towers: a flyer steering into one crashes, and one that
passes a few metres off it has a near miss.

The band keeps clear of the line itself, of every ring, save point and stunt ring, of the
turns at the bends (the flyer swings wide there), of the jump-off, of the towers and of the
landing zone, so the autopilot flies past them all; routecheck.check_near_props proves it for
every prop of every level. They are drawn as two instanced meshes per level (pillars and their
caps), one collider object each."""
import math
import random

import levels
from content_ids import COURSE_LAYER
from scene import comp, obj

BAND = (50.0, 95.0)  # m from the flight line to a prop's centre
CLEARANCE = 30  # m from a prop's footprint to the flight line and to the route, at least
SPACING = 150.0  # m along the flight line from one pair of props to the next, at least
JITTER = 20.0  # m a prop may stand before or after its even spacing
TARGET_ALONG = 140.0  # m along a leg from either end (a target) before its first prop
TARGET_CLEAR = 100  # m from a ring, save point or stunt ring to a prop's footprint, at least
FIRST = 1000.0  # m along the route: the jump-off and the dive to speed stay clear
TOWER_CLEAR = 40  # m between a prop's footprint and a tower's
BEFORE_BEND, AFTER_BEND = 150.0, levels.AFTER_BEND  # m of route around a bend with none
ABOVE = 50.0  # m a prop rises over the highest line the flyer takes beside it
BURIED = 20.0  # m a prop reaches under the ground it stands on
CAP = 3.0  # m: height of the cap on a prop's top (scenery only)

# By setting: the props' name, pillar and cap colours, the footprint's side (m).
STYLE = {
    "valley": ("Rock needle", "#857a6c", "#5f8f45", (10.0, 16.0)),
    "alpine": ("Ice spire", "#5e5b58", "#f5f8fb", (9.0, 14.0)),
    "desert": ("Hoodoo", "#b4573a", "#7f3a24", (11.0, 17.0)),
    "coast": ("Rock column", "#7a7268", "#e8e4da", (10.0, 16.0)),
    "city": ("Spire block", "#3c4150", "#ffd27a", (16.0, 24.0)),
}


class NearProp:
    """One prop: its name, place (x, z), footprint side (m), yaw (degrees) and s, the arc
    length of the route point nearest to it."""

    def __init__(self, name, s, x, z, side, yaw):
        self.name, self.s, self.x, self.z, self.side, self.yaw = name, s, x, z, side, yaw

    def reach(self):
        """Half the footprint's diagonal: no part of the prop lies further from its centre."""
        return self.side * math.sqrt(0.5)

    def describe(self):
        return "%s (at x %.0f, z %.0f)" % (self.name, self.x, self.z)


def flight_line(plan):
    """The line the flyer takes in the ground plane: the jump-off, each target, the finish."""
    fx, fz, _ = plan.route.at(plan.finish_s)
    return [(0.0, 0.0)] + [(t.x, t.z) for t in plan.targets] + [(fx, fz)]


def _near_bend(plan, s):
    return any(-BEFORE_BEND < s - v < AFTER_BEND for v in plan.bend_arcs())


def _clear_of_towers(plan, x, z, reach):
    return all(math.hypot(t.x - x, t.z - z) - reach - math.hypot(*t.size) / 2 >= TOWER_CLEAR
               for t in plan.towers)


def _spots(a, b):
    """Distances along the leg from a to b where props stand: evenly spaced, the ends kept
    clear for the targets there."""
    length = math.hypot(b[0] - a[0], b[1] - a[1])
    room = length - 2 * TARGET_ALONG
    if room < 0:
        return length, []
    n = int(room // SPACING) + 1
    step = room / n
    return length, [TARGET_ALONG + step * (k + 0.5) for k in range(n)]


def place(plan, terrain):
    """The level's props: on both sides of each leg of the flight line, where the band is
    clear."""
    name, _, _, (small, large) = STYLE[plan.desc["setting"]]
    rng = random.Random(plan.number * 104729 + 17)
    line = flight_line(plan)
    out = []
    for a, b in zip(line, line[1:]):
        length, spots = _spots(a, b)
        dx, dz = (b[0] - a[0]) / length, (b[1] - a[1]) / length
        for u, side in ((u, side) for u in spots for side in (-1, 1)):
            u += rng.uniform(-JITTER, JITTER)
            d = rng.uniform(*BAND)
            width = round(rng.uniform(small, large), 1)
            yaw = round(rng.uniform(0, 90), 1)
            # (dz, -dx) is the leg's right-hand normal in the ground plane.
            x = round(a[0] + dx * u + side * d * dz, 1)
            z = round(a[1] + dz * u - side * d * dx, 1)
            s, off, _ = plan.route.nearest(x, z)
            if s < FIRST or _near_bend(plan, s) or levels.in_landing_zone(terrain, s, off):
                continue
            if not (terrain.x0 < x < terrain.x1 and terrain.z0 < z < terrain.z1):
                continue
            if not _clear_of_towers(plan, x, z, width * math.sqrt(0.5)):
                continue
            out.append(NearProp("%s %d" % (name, len(out) + 1), s, x, z, width, yaw))
    return out


def scene_objects(plan, terrain):
    """The props in a level scene: one collider each on the course layer, and the pillars and
    their caps as instanced meshes of a unit box scaled to each prop."""
    if not plan.near_props:
        return []
    name, colour, cap_colour, _ = STYLE[plan.desc["setting"]]
    colliders = []
    pillars = dict(positions=[], rotations=[], scales=[])
    caps = dict(positions=[], rotations=[], scales=[])
    for p in plan.near_props:
        floor = terrain.height(p.x, p.z) - BURIED
        top = terrain.top_at(p.s) + ABOVE
        height = round(top - floor, 1)
        centre = [p.x, round((floor + top) / 2, 1), p.z]
        colliders.append(obj(p.name, pos=centre, rot=(0, p.yaw, 0), layer=COURSE_LAYER,
                             comps=[comp("BoxCollider", size=[p.side, height, p.side])]))
        pillars["positions"].append(centre)
        pillars["rotations"].append([0, p.yaw, 0])
        pillars["scales"].append([p.side, height, p.side])
        wide = round(p.side + 0.6, 1)  # the cap hangs just over the pillar's sides
        caps["positions"].append([p.x, round(top - CAP / 2 + 0.2, 1), p.z])
        caps["rotations"].append([0, p.yaw, 0])
        caps["scales"].append([wide, CAP, wide])
    lit = plan.desc["setting"] == "city"  # the blocks' top floors are lit windows at dusk
    drawn = [obj(name + "s", comps=[comp("InstancedRenderer", mesh="box", size=[1, 1, 1],
                                         color=colour, **pillars)]),
             obj(name + " caps", comps=[comp("InstancedRenderer", mesh="box", size=[1, 1, 1],
                                             color=cap_colour, unlit=lit, **caps)])]
    return [obj("Near props", children=drawn + colliders)]
