"""The checks every level passes before the generator writes a file: its legs, every target
(placed or pinned) against the route and the flight model's reach, every tower and every prop
near the flight line against that line, and the per-level tables against what the levels
place. Each problem is one line naming the level and the target, tower or prop."""
import math

import levels
import nearprops
import pins
from glide import height_at

YAW_LIMIT = 80  # degrees either side of +z: the flyer's yaw limits around its start heading
OFF_ROUTE = 60  # m: the most a target may stand beside the route
TOWER_CLEARANCE = 30  # m between a tower's footprint and the line the flyer takes
REACH_TOLERANCE = 0.01  # m: rounding, not a shortcut


def heading_of(x0, z0, x1, z1):
    """Degrees from +z towards +x of the line from (x0, z0) to (x1, z1)."""
    return math.degrees(math.atan2(x1 - x0, z1 - z0))


def check_legs(plan):
    out = []
    for k, (length, heading, drop) in enumerate(plan.desc["legs"], start=1):
        where = "level %d, leg %d: " % (plan.number, k)
        if k == 1 and heading != 0:
            out.append(where + "heads %g degrees; the first leg heads straight out (0)" % heading)
        if abs(heading) > YAW_LIMIT:
            out.append(where + "heads %g degrees; the flyer turns at most %d either side of +z" %
                       (heading, YAW_LIMIT))
        if length <= 0:
            out.append(where + "is %g m long" % length)
        if drop < 0:
            out.append(where + "climbs (drop %g); a route never climbs" % drop)
    return out


class TargetCheck:
    """Walks the targets in route order, each against the one before it (or the jump-off)."""

    def __init__(self, plan):
        self.plan = plan
        self.errors = []
        self.bends = plan.bend_arcs()

    def fail(self, target, problem):
        self.errors.append("level %d: %s %s" % (self.plan.number, target.describe(), problem))

    def run(self):
        plan = self.plan
        previous = None
        for i, t in enumerate(plan.targets):
            following = plan.targets[i + 1] if i + 1 < len(plan.targets) else None
            self.place(t)
            self.order(previous, t, plan.ys[i - 1] if previous else None, plan.ys[i])
            self.turn_room(t)
            self.stunt(t, following)
            previous = t
        self.bends_marked()
        self.finish(previous)
        return self.errors

    def place(self, t):
        plan = self.plan
        _, off, _ = plan.route.nearest(t.x, t.z)
        if off > OFF_ROUTE:
            self.fail(t, "is %.0f m off the route (at most %d m)" % (off, OFF_ROUTE))
        first = plan.first_target_distance()
        if t.s < first - 1e-6:
            self.fail(t, "is %.0f m along the route; the first target comes %d m out at the "
                         "earliest (the jump-off and the climb to speed)" % (t.s, first))
        if t.s > plan.finish_s - levels.MIN_GAP + 1e-6:
            self.fail(t, "is %.0f m along the route; targets end %d m before the finish at %.0f m"
                      % (t.s, levels.MIN_GAP, plan.finish_s))

    def order(self, previous, t, previous_y, y):
        x0, z0 = (previous.x, previous.z) if previous else (0.0, 0.0)
        if previous and t.s - previous.s < levels.MIN_GAP - 1e-6:
            self.fail(t, "is only %.0f m along the route after %s (%d m at least)" %
                      (t.s - previous.s, previous.name, levels.MIN_GAP))
        if t.z <= z0:
            self.fail(t, "lies no further along +z than %s (the course runs forward in z)" %
                      (previous.name if previous else "the jump-off"))
        heading = heading_of(x0, z0, t.x, t.z)
        if abs(heading) > YAW_LIMIT:
            self.fail(t, "is reached heading %.0f degrees; the flyer turns at most %d either side "
                         "of +z" % (heading, YAW_LIMIT))
        distance = math.hypot(t.x - x0, t.z - z0)
        if previous:
            if previous_y - y < levels.SINK * distance - REACH_TOLERANCE:
                self.fail(t, "is out of reach: %.0f m below %s over %.0f m, and the flattest glide "
                             "sinks %.0f m" % (previous_y - y, previous.name, distance,
                                               levels.SINK * distance))
        elif y > height_at(self.plan.glide_line(distance), distance) + REACH_TOLERANCE:
            self.fail(t, "is out of reach: above the glide from the jump-off")

    def turn_room(self, t):
        for v in self.bends:
            after = t.s - v
            if t.bend and abs(after) <= pins.BEND_SNAP:
                continue
            if 0 < after < levels.AFTER_BEND:
                self.fail(t, "is only %.0f m after the bend at %.0f m (the turn needs %d m)" %
                          (after, v, levels.AFTER_BEND))

    def stunt(self, t, following):
        if t.kind != "Stunts":
            return
        if t.bend:
            self.fail(t, "stands at a bend; a stunt ring cannot (the stunt coasts, no steering)")
        if following and not following.bend and following.s - t.s < levels.AFTER_STUNT:
            self.fail(following, "is only %.0f m after %s (a stunt coasts, then the speed builds "
                                 "up: %d m)" % (following.s - t.s, t.name, levels.AFTER_STUNT))

    def bends_marked(self):
        for v in self.bends:
            if not any(t.bend and abs(t.s - v) <= pins.BEND_SNAP for t in self.plan.targets):
                self.errors.append("level %d: the bend at %.0f m along the route has no target "
                                   "(one marks every bend)" % (self.plan.number, v))

    def finish(self, last):
        if last is None:
            return
        x, z, _ = self.plan.route.at(self.plan.finish_s)
        heading = heading_of(last.x, last.z, x, z)
        if abs(heading) > YAW_LIMIT:
            self.fail(last, "is left for the finish heading %.0f degrees; the flyer turns at most "
                            "%d either side of +z" % (heading, YAW_LIMIT))


def check_towers(plan):
    out = []
    terrain = plan.terrain()
    finish_x, finish_z, _ = plan.route.at(plan.finish_s)
    line = [(0.0, 0.0)] + [(t.x, t.z) for t in plan.targets] + [(finish_x, finish_z)]
    for tower in plan.towers:
        how = "pinned" if tower.pin is not None else "placed"
        where = "level %d: %s (%s at x %.0f, z %.0f) " % (plan.number, tower.name, how, tower.x, tower.z)
        half_x, half_z = tower.size[0] / 2, tower.size[1] / 2
        if not (terrain.x0 + half_x <= tower.x <= terrain.x1 - half_x and
                terrain.z0 + half_z <= tower.z <= terrain.z1 - half_z):
            out.append(where + "stands outside the terrain")
            continue
        clear = min(segment_box_distance(a, b, (tower.x, tower.z), (half_x, half_z))
                    for a, b in zip(line, line[1:]))
        if clear < TOWER_CLEARANCE:
            out.append(where + ("stands in the flight line" if clear == 0 else
                                "stands %.0f m from the flight line (%d m at least)" %
                                (clear, TOWER_CLEARANCE)))
        s, dist, _ = plan.route.nearest(tower.x, tower.z)
        if levels.in_landing_zone(terrain, s, dist):
            out.append(where + "stands in the landing zone")
    return out


def check_near_props(plan):
    """Every prop near the flight line stands in its band: clear of the line and the route, of
    every target, the bends' turns, the jump-off, the towers and the landing zone."""
    out = []
    terrain = plan.terrain()
    line = nearprops.flight_line(plan)
    for prop in plan.near_props:
        where = "level %d: %s " % (plan.number, prop.describe())
        out += [where + problem for problem in near_prop_problems(plan, terrain, line, prop)]
    return out


def near_prop_problems(plan, terrain, line, prop):
    reach, at = prop.reach(), (prop.x, prop.z)
    if not (terrain.x0 + reach <= prop.x <= terrain.x1 - reach and
            terrain.z0 + reach <= prop.z <= terrain.z1 - reach):
        return ["stands outside the terrain"]
    out = []
    for what, points in (("the flight line", line), ("the route", plan.route.points)):
        clear = min(point_segment_distance(at, a, b) for a, b in zip(points, points[1:])) - reach
        if clear < nearprops.CLEARANCE:
            out.append("stands %.0f m from %s (%d m at least)" % (max(clear, 0), what,
                                                                 nearprops.CLEARANCE))
    for t in plan.targets:
        clear = math.hypot(t.x - prop.x, t.z - prop.z) - reach
        if clear < nearprops.TARGET_CLEAR:
            out.append("stands %.0f m from %s (%d m at least)" % (max(clear, 0), t.name,
                                                                 nearprops.TARGET_CLEAR))
    for tower in plan.towers:
        half = (tower.size[0] / 2, tower.size[1] / 2)
        if point_box_distance(at, (tower.x, tower.z), half) - reach < nearprops.TOWER_CLEAR:
            out.append("stands by %s (%d m apart at least)" % (tower.name, nearprops.TOWER_CLEAR))
    s, dist, _ = plan.route.nearest(prop.x, prop.z)
    if s < nearprops.FIRST:
        out.append("stands %.0f m along the route, in the jump-off (%d m at least)" %
                   (s, nearprops.FIRST))
    for v in plan.bend_arcs():
        if -nearprops.BEFORE_BEND < s - v < nearprops.AFTER_BEND:
            out.append("stands in the turn at the bend at %.0f m along the route" % v)
    if levels.in_landing_zone(terrain, s, dist):
        out.append("stands in the landing zone")
    return out


def check_names(plan):
    names = ([t.name for t in plan.targets] + [t.name for t in plan.towers] +
             [p.name for p in plan.near_props])
    twice = sorted({n for n in names if names.count(n) > 1})
    return ["level %d: two course objects are named %r" % (plan.number, n) for n in twice]


def segment_box_distance(a, b, centre, half):
    """Distance in the ground plane between segment a-b and an axis-aligned box."""
    if segment_meets_box(a, b, centre, half):
        return 0.0
    (cx, cz), (hx, hz) = centre, half
    corners = [(cx + sx * hx, cz + sz * hz) for sx in (-1, 1) for sz in (-1, 1)]
    return min([point_box_distance(p, centre, half) for p in (a, b)] +
               [point_segment_distance(c, a, b) for c in corners])


def segment_meets_box(a, b, centre, half):
    """Clip the segment against the box's slabs (Liang-Barsky)."""
    t0, t1 = 0.0, 1.0
    for axis in (0, 1):
        d = b[axis] - a[axis]
        low, high = centre[axis] - half[axis], centre[axis] + half[axis]
        if d == 0:
            if not low <= a[axis] <= high:
                return False
            continue
        u0, u1 = sorted(((low - a[axis]) / d, (high - a[axis]) / d))
        t0, t1 = max(t0, u0), min(t1, u1)
        if t0 > t1:
            return False
    return True


def point_box_distance(p, centre, half):
    dx = max(abs(p[0] - centre[0]) - half[0], 0.0)
    dz = max(abs(p[1] - centre[1]) - half[1], 0.0)
    return math.hypot(dx, dz)


def point_segment_distance(p, a, b):
    dx, dz = b[0] - a[0], b[1] - a[1]
    ll = dx * dx + dz * dz
    t = 0.0 if ll == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dz) / ll))
    return math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dz)


def check_level(plan):
    errors = list(plan.errors) + check_legs(plan)
    if plan.targets:
        errors += (TargetCheck(plan).run() + check_towers(plan) + check_near_props(plan) +
                   check_names(plan))
    return errors


def check_tables(tables, plans):
    """Each level's demands can be met: no more rings or stunts than it places, and a time
    limit that leaves its expected flight time."""
    out = []
    for key, values in tables.items():
        if len(values) != len(plans):
            out.append("tables: %s has %d entries for %d levels" % (key, len(values), len(plans)))
    if out:
        return out
    for k, plan in enumerate(plans):
        info, where = plan.info, "level %d: " % plan.number
        if tables["circles"][k] > info["checkpoints"]:
            out.append(where + "asks for %d checkpoints and places %d" %
                       (tables["circles"][k], info["checkpoints"]))
        if tables["stunts"][k] > info["stunt_rings"]:
            out.append(where + "asks for %d stunts and places %d stunt rings" %
                       (tables["stunts"][k], info["stunt_rings"]))
        if tables["times"][k] < info["flight"]:
            out.append(where + "gives %d s for a flight of about %.0f s" %
                       (tables["times"][k], info["flight"]))
        if tables["coins"][k] <= 0:
            out.append(where + "pays %d coins" % tables["coins"][k])
    return out


def validate(plans):
    """The per-level tables, or every problem found in the levels and the tables."""
    errors = []
    for plan in plans:
        errors += check_level(plan)
    if errors:
        return None, errors
    tables = levels.table_entries([plan.info for plan in plans])
    return tables, check_tables(tables, plans)
