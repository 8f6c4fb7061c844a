"""The twenty levels, each from a small description: its setting (sky, fog, sun, terrain colours
and props), its route as legs of (length m, heading deg, extra drop per metre) that bend within
80 degrees of +z and never climb, how many rings of each kind it places and how narrow the gaps
between obstacles are. From that the generator lays the targets on the route, gives each a
height the flight model can reach (the glide sinks about 0.18 m per metre at its shallowest;
diving steepens it), carves a valley for the route into a height grid, flattens the landing
zone at the finish and scatters instanced props away from the flight line.

Targets sit at every bend and between bends at the level's spacing, so flying straight from
each target to the next follows the route. A stunt ring is never at a bend and the leg after
it drops steeply, since the flyer coasts for the stunt's 1.4 s with no steering and falls."""
import math
import random

import course
import keyhints
from glide import glide, height_at
import scenery as moving
from scene import comp, instance, obj, ref

SINK = 0.176  # the glide's sink per metre at its shallowest angle (10 degrees)
GLIDE_MARGIN = 0.035  # extra drop per metre on a glide leg, so a ring never sits at the limit
STUNT_DROP = 0.3  # drop per metre after a stunt ring (the coast falls about 0.21 m per metre)
CLEARANCE = 130  # valley floor below the lowest line the flyer takes to the next target
GROUND = 120  # height of the landing zone (the sea, where there is one, is at 0)
LANDING_BELOW_AIM = 80  # m: the landing zone lies this far below the height aimed at the finish
CELLS = 224  # terrain grid cells along each side
GATE_WIDTH = 40  # m, each side of a tower's square footprint
AFTER_BEND = 480  # m: no target closer than this after a bend: the turn takes about 1.3 s
LEG_SCALE = 1.5  # levels 3 and on fly their legs at this times the written length
AFTER_STUNT = 600  # m: nor after a stunt ring: the stunt coasts 1.4 s, then the speed builds up
MIN_GAP = 200  # m along the route between two targets, and from the last one to the finish
FIRST_TARGET = 900  # m along the route to the first target: the jump-off and the climb to speed
CALM_FIRST_TARGET = 3200  # the same in levels 1 and 2: a calm first 25 s for the tutorials
LANDING_CLEAR = (700, 450)  # m before the finish, m beyond the valley floor: nothing stands there

# ------------------------------------------------------------------ settings

SETTINGS = {
    "valley": dict(
        sky=("#3d7fd6", "#cfe4f5", "#d7e6ef"), fog_end=5200, sun=(42, 35, 0), sun_colour="#fff3dc",
        ambient="#7d8fa0", grass="#4f8a3a", rock="#7c7467", snow="#eef2f4", rock_h=0.55, snow_h=0.86,
        rock_slope=0.72, wall=700, width=300, river=True, props=("trees", "rocks", "turbines")),
    "alpine": dict(
        sky=("#2f6fd0", "#d9e8f7", "#e4edf5"), fog_end=4800, sun=(35, -30, 0), sun_colour="#ffffff",
        ambient="#8b9bb0", grass="#5a7048", rock="#6b6863", snow="#f5f8fb", rock_h=0.32, snow_h=0.5,
        rock_slope=0.8, wall=1000, width=280, river=False, props=("pines", "rocks", "balloons")),
    "desert": dict(
        sky=("#3f86c6", "#f4d9a8", "#e9c89a"), fog_end=6000, sun=(55, 60, 0), sun_colour="#fff0cc",
        ambient="#a08870", grass="#d6a064", rock="#a84a2c", snow="#c87a44", rock_h=0.25, snow_h=0.82,
        rock_slope=0.85, wall=650, width=240, river=False, props=("rocks", "cacti", "balloons")),
    "coast": dict(
        sky=("#3a78c8", "#d4e6f2", "#b9d3e2"), fog_end=5000, sun=(30, 70, 0), sun_colour="#fff6e6",
        ambient="#7f95a8", grass="#5f8f45", rock="#8a8278", snow="#d8d2c4", rock_h=0.4, snow_h=0.9,
        rock_slope=0.7, wall=800, width=300, river=False, sea=True,
        props=("trees", "lighthouses", "balloons")),
    "city": dict(
        sky=("#1d2347", "#f28d52", "#9c5d72"), fog_end=4600, sun=(8, -60, 0), sun_colour="#ffb070",
        ambient="#5a5070", grass="#4d5a44", rock="#5d5a60", snow="#7c7884", rock_h=0.5, snow_h=0.9,
        rock_slope=0.75, wall=380, width=320, river=False, props=("buildings", "trees", "balloons")),
}

OBSTACLE = {  # name, colour of the towers that flank the line
    "valley": ("Rock pillar", "#857a6c"), "alpine": ("Rock spire", "#5e5b58"),
    "desert": ("Sandstone tower", "#b4573a"), "coast": ("Sea stack", "#7a7268"),
    "city": ("Tower block", "#3c4150"),
}

# ------------------------------------------------------------------ the levels

# legs: (length m, heading deg, extra drop per metre beyond the glide); the first leg of every
# level heads straight out (+z). rings: checkpoints placed; stunt_rings: stunt rings placed
# (each takes a target that is not at a bend); save_every: every n-th target is a save point;
# spacing: the longest gap between two targets; gates: pairs of towers with `gap` m between them.
LEVELS = [
    dict(setting="valley", legs=[(3800, 0, 0), (1400, 12, 0), (1600, -8, 0.05)], spacing=800,
         stunt_rings=0, save_every=3, gates=0, gap=200),
    dict(setting="valley", legs=[(3800, 0, 0), (1500, -14, 0), (1600, 10, 0.08)], spacing=800,
         stunt_rings=1, save_every=3, gates=1, gap=200),
    dict(setting="alpine", legs=[(1200, 0, 0), (1500, 18, 0.1), (1400, -10, 0), (1500, 8, 0.15)],
         spacing=620, stunt_rings=1, save_every=3, gates=1, gap=180),
    dict(setting="alpine", legs=[(1100, 0, 0.05), (1400, -22, 0), (1500, 15, 0.2), (1300, 0, 0)],
         spacing=620, stunt_rings=2, save_every=3, gates=1, gap=170),
    dict(setting="desert", legs=[(1200, 0, 0), (1300, 25, 0.15), (1200, -5, 0), (1400, -28, 0.1),
                                 (1000, 0, 0)], spacing=600, stunt_rings=2, save_every=3, gates=2,
         gap=160),
    dict(setting="desert", legs=[(1000, 0, 0.1), (1300, -25, 0), (1300, 20, 0.25), (1300, 30, 0),
                                 (1100, 0, 0.1)], spacing=580, stunt_rings=2, save_every=3, gates=2,
         gap=150),
    dict(setting="coast", legs=[(1200, 0, 0), (1400, 20, 0.1), (1400, 5, 0.2), (1300, -20, 0),
                                (1000, 0, 0.1)], spacing=520, stunt_rings=2, save_every=4, gates=2,
         gap=150),
    dict(setting="coast", legs=[(1100, 0, 0.1), (1300, 25, 0), (1300, 35, 0.2), (1200, 10, 0),
                                (1200, -10, 0.15)], spacing=520, stunt_rings=3, save_every=4, gates=2,
         gap=140),
    dict(setting="city", legs=[(1000, 0, 0), (1200, -20, 0.1), (1200, 10, 0.2), (1300, 30, 0),
                               (1200, 0, 0.15)], spacing=500, stunt_rings=3, save_every=4, gates=3,
         gap=140),
    dict(setting="city", legs=[(1000, 0, 0.1), (1200, 28, 0), (1200, -5, 0.25), (1200, -30, 0),
                               (1200, 0, 0.1)], spacing=480, stunt_rings=3, save_every=4, gates=3,
         gap=130),
    dict(setting="valley", legs=[(1000, 0, 0.1), (1100, 30, 0.1), (1200, -10, 0.3), (1100, -35, 0),
                                 (1100, 0, 0.2), (900, 15, 0)], spacing=440, stunt_rings=3,
         save_every=4, gates=3, gap=120),
    dict(setting="alpine", legs=[(1000, 0, 0.2), (1100, -30, 0), (1100, 5, 0.35), (1100, 35, 0.1),
                                 (1000, 10, 0), (1000, -15, 0.2)], spacing=440, stunt_rings=3,
         save_every=4, gates=3, gap=120),
    dict(setting="desert", legs=[(900, 0, 0.1), (1100, 35, 0.2), (1100, 0, 0), (1100, -35, 0.3),
                                 (1000, -5, 0), (1000, 20, 0.2)], spacing=420, stunt_rings=4,
         save_every=4, gates=4, gap=110),
    dict(setting="coast", legs=[(900, 0, 0.15), (1000, 30, 0), (1100, 40, 0.3), (1000, 10, 0.1),
                                (1000, -20, 0.2), (1000, 0, 0)], spacing=420, stunt_rings=4,
         save_every=4, gates=4, gap=110),
    dict(setting="city", legs=[(900, 0, 0.1), (1000, -30, 0.2), (1000, 0, 0), (1000, 35, 0.3),
                               (1000, 10, 0.1), (1000, -20, 0.2)], spacing=400, stunt_rings=4,
         save_every=4, gates=4, gap=100),
    dict(setting="valley", legs=[(900, 0, 0.2), (1000, 35, 0.1), (1000, 5, 0.3), (1000, -40, 0),
                                 (1000, -10, 0.25), (900, 20, 0.1)], spacing=380, stunt_rings=5,
         save_every=4, gates=4, gap=100),
    dict(setting="alpine", legs=[(900, 0, 0.25), (1000, -35, 0.1), (1000, 0, 0.4), (1000, 40, 0),
                                 (900, 15, 0.3), (900, -15, 0.1)], spacing=370, stunt_rings=5,
         save_every=5, gates=5, gap=95),
    dict(setting="desert", legs=[(900, 0, 0.2), (1000, 40, 0.2), (900, 10, 0.1), (1000, -40, 0.35),
                                 (900, -10, 0.1), (900, 25, 0.2)], spacing=360, stunt_rings=5,
         save_every=5, gates=5, gap=90),
    dict(setting="coast", legs=[(900, 0, 0.25), (1000, 40, 0.1), (900, 55, 0.3), (900, 20, 0.1),
                                (900, -25, 0.3), (900, 0, 0.15)], spacing=350, stunt_rings=5,
         save_every=5, gates=5, gap=90),
    dict(setting="city", legs=[(900, 0, 0.2), (900, -40, 0.15), (900, -5, 0.35), (900, 40, 0.1),
                               (900, 60, 0.3), (900, 15, 0.1), (800, -20, 0.2)], spacing=340,
         stunt_rings=6, save_every=5, gates=6, gap=85),
]

# ------------------------------------------------------------------ noise


def _lattice(x, z, seed):
    h = (x * 0x8da6b343 ^ z * 0xd8163841 ^ seed * 0xcb1ab31f) & 0xffffffff
    h ^= h >> 13
    h = (h * 0x85ebca6b) & 0xffffffff
    h ^= h >> 16
    return (h & 0xffff) / 65535.0


def _value(x, z, seed):
    fx, fz = math.floor(x), math.floor(z)
    ix, iz = int(fx), int(fz)
    tx, tz = x - fx, z - fz
    tx, tz = tx * tx * (3 - 2 * tx), tz * tz * (3 - 2 * tz)
    a, b = _lattice(ix, iz, seed), _lattice(ix + 1, iz, seed)
    c, d = _lattice(ix, iz + 1, seed), _lattice(ix + 1, iz + 1, seed)
    top = a + (b - a) * tx
    return top + (c + (d - c) * tx - top) * tz


def fbm(x, z, seed, scale=0.0016, octaves=4):
    """-1..1, smooth hills."""
    total, amp, norm = 0.0, 1.0, 0.0
    for o in range(octaves):
        total += _value(x * scale, z * scale, seed + o * 57) * amp
        norm += amp
        amp *= 0.5
        scale *= 2
    return total / norm * 2 - 1


def smoothstep(t):
    t = min(1.0, max(0.0, t))
    return t * t * (3 - 2 * t)


# ------------------------------------------------------------------ route and targets


class Route:
    """The route polyline from the start over the bends to the finish, and a straight run-out
    past the finish (the landing valley)."""

    def __init__(self, legs, runout=3500):
        self.points = [(0.0, 0.0)]
        self.headings = []
        for length, heading, _ in legs:
            h = math.radians(heading)
            x, z = self.points[-1]
            self.points.append((x + length * math.sin(h), z + length * math.cos(h)))
            self.headings.append(heading)
        h = math.radians(legs[-1][1])
        x, z = self.points[-1]
        self.points.append((x + runout * math.sin(h), z + runout * math.cos(h)))
        self.headings.append(legs[-1][1])
        self.arc = [0.0]
        for (x0, z0), (x1, z1) in zip(self.points, self.points[1:]):
            self.arc.append(self.arc[-1] + math.hypot(x1 - x0, z1 - z0))

    def nearest(self, x, z):
        """(arc length at the nearest route point, distance to it, side: + right of the route)."""
        best = (1e18, 0.0, 1.0)
        for i, ((x0, z0), (x1, z1)) in enumerate(zip(self.points, self.points[1:])):
            dx, dz = x1 - x0, z1 - z0
            ll = dx * dx + dz * dz
            t = max(0.0, min(1.0, ((x - x0) * dx + (z - z0) * dz) / ll))
            px, pz = x0 + dx * t, z0 + dz * t
            d2 = (x - px) ** 2 + (z - pz) ** 2
            if d2 < best[0]:
                side = 1.0 if (dz * (x - x0) - dx * (z - z0)) >= 0 else -1.0
                best = (d2, self.arc[i] + t * math.sqrt(ll), side)
        return best[1], math.sqrt(best[0]), best[2]

    def at(self, s):
        """(x, z, heading) at arc length s."""
        for i in range(len(self.points) - 1):
            if s <= self.arc[i + 1] or i == len(self.points) - 2:
                t = (s - self.arc[i]) / (self.arc[i + 1] - self.arc[i])
                (x0, z0), (x1, z1) = self.points[i], self.points[i + 1]
                return x0 + (x1 - x0) * t, z0 + (z1 - z0) * t, self.headings[i]
        raise ValueError(s)


def target_arcs(desc, route):
    """Arc lengths of the targets: every bend, and between bends no further apart than the
    spacing; the last leg's end is the finish and carries none. Levels 1 and 2 keep their first
    3.2 km clear (a calm first 25 s for the tutorials)."""
    arcs, bends = [], set()
    first = CALM_FIRST_TARGET if desc.get("calm") else FIRST_TARGET
    legs = desc["legs"]
    for i in range(len(legs)):
        s0, s1 = route.arc[i], route.arc[i + 1]
        last = i == len(legs) - 1
        start = max(s0, first) if i == 0 else s0
        span = s1 - start
        n = max(1, int(math.ceil(span / desc["spacing"])))
        step = span / n
        for k in range(n + (0 if last else 1)):
            s = start + k * step
            if k == 0 and i == 0 and start == s0:
                continue
            if i > 0 and 0 < s - s0 < AFTER_BEND:
                continue  # room to turn onto the new line before the next ring
            if not arcs or s - arcs[-1] > MIN_GAP:
                arcs.append(s)
        if not last:
            bends.add(len(arcs) - 1)
    return arcs, bends


def assign_kinds(desc, arcs, bends):
    """Save points at the bends (a turn there may cost the ring, and a save point is not
    counted), stunt rings on straight targets spread over the route, checkpoints for the rest;
    long straights get a save point every few targets too."""
    n = len(arcs)
    kinds = ["Checkpoint"] * n
    for i in bends:
        kinds[i] = "Savepoint"
    straight = [i for i in range(1, n) if i not in bends]
    want = desc["stunt_rings"]
    chosen = []
    for k in range(want):
        pick = straight[min(len(straight) - 1, int((k + 0.5) * len(straight) / want))]
        if pick not in chosen:
            chosen.append(pick)
    for i in chosen:
        kinds[i] = "Stunts"
    # The target right after a stunt ring goes if it is near (never a bend).
    drop = set()
    for i in chosen:
        j = i + 1
        while j < n and j not in bends and arcs[j] - arcs[i] < AFTER_STUNT:
            drop.add(j)
            j += 1
    since = 0
    for i in range(n):
        since = 0 if kinds[i] == "Savepoint" else since + 1
        if since >= desc["save_every"] + 2 and kinds[i] == "Checkpoint":
            kinds[i], since = "Savepoint", 0
    for j in drop:
        kinds[j] = None
    return kinds


def heights(desc, route, arcs, kinds, start_y, cruise):
    """A height per target the flyer reaches from the one before: at least the glide's sink
    (plus margin) below it, more on the legs that ask for a dive and after stunt rings."""
    line = glide((0, start_y, 0), cruise=cruise, max_z=arcs[0] + 100)
    ys = [height_at(line, arcs[0]) - 0.03 * arcs[0]]
    slopes = [leg[2] for leg in desc["legs"]]

    def leg_of(s):
        for i in range(len(slopes)):
            if s <= route.arc[i + 1] + 1e-6:
                return i
        return len(slopes) - 1

    finish_s = route.arc[len(desc["legs"])]
    for i in range(1, len(arcs) + 1):
        s0 = arcs[i - 1]
        s1 = arcs[i] if i < len(arcs) else finish_s
        drop = SINK + GLIDE_MARGIN + slopes[leg_of((s0 + s1) / 2)]
        if kinds[i - 1] == "Stunts":
            drop = max(drop, STUNT_DROP)
        ys.append(ys[-1] - drop * (s1 - s0))
    return ys  # the last is the height the flyer aims for at the finish


# ------------------------------------------------------------------ terrain


class Terrain:
    def __init__(self, desc, route, arcs, ys, setting, seed):
        self.route, self.setting, self.seed = route, setting, seed
        finish_s = route.arc[len(desc["legs"])]
        self.finish_s = finish_s
        self.ground = ys[-1] - LANDING_BELOW_AIM
        # The lowest line the flyer takes: the glide line back from each target.
        self.knots = [(0.0, ys[0] + SINK * arcs[0])] + list(zip(arcs + [finish_s], ys))
        x0s = [p[0] for p in route.points]
        z0s = [p[1] for p in route.points]
        margin = 3600
        self.x0, self.x1 = min(x0s) - margin, max(x0s) + margin
        self.z0, self.z1 = min(z0s) - 2500, max(z0s) + 500
        self.width = setting["width"] * (1.0 if desc["gap"] >= 150 else 0.85)

    def line_at(self, s):
        """The lowest the flyer goes on its way to the next target: the glide line back from
        that target (a dive ends on it, it never dips under it)."""
        k = self.knots
        for sb, yb in k[1:]:
            if s <= sb:
                return yb + SINK * (sb - s)
        return k[-1][1]

    def top_at(self, s):
        """The highest: gliding on from the last target passed."""
        k = self.knots
        for (sa, ya), (sb, _) in zip(k, k[1:]):
            if s <= sb:
                return ya - SINK * max(0.0, s - sa)
        return k[-1][1]

    def floor_at(self, s):
        if s >= self.finish_s - 400:
            return self.ground - 3
        return max(self.ground - 3, self.line_at(s) - CLEARANCE)

    def height(self, x, z):
        st = self.setting
        s, dist, side = self.route.nearest(x, z)
        floor = self.floor_at(s)
        near_finish = smoothstep((s - (self.finish_s - 900)) / 600)
        half = self.width + near_finish * 350
        t = smoothstep((dist - half) / 900)
        n = fbm(x, z, self.seed)
        ridge = fbm(x + 7919, z - 3301, self.seed + 3, scale=0.0007, octaves=3)
        walls = st["wall"] * t * (1 + 0.45 * ridge) + 260 * t * n
        h = floor + walls + 12 * n * (1 - t) * (1 - near_finish)
        if st.get("sea") and side > 0:
            # Cliffs drop into the sea on the right of the route.
            sea_t = smoothstep((dist - half * 0.8) / 500)
            h = floor * (1 - sea_t) + (-40 + 15 * n) * sea_t
        return h

    def grid(self):
        n = CELLS
        cx = (self.x1 - self.x0) / n
        cz = (self.z1 - self.z0) / n
        rows = []
        for r in range(n + 1):
            z = self.z0 + r * cz
            rows.append([max(-60, int(round(self.height(self.x0 + c * cx, z)))) for c in range(n + 1)])
        return rows, (cx, cz)


def terrain_object(terrain):
    rows, cell = terrain.grid()
    low = min(min(r) for r in rows)
    # The grid's own origin sits at the lowest point so every height is 0 or more.
    heights = [h - low for row in rows for h in row]
    top = max(heights)
    st = terrain.setting
    return obj("Terrain", pos=(terrain.x0, low, terrain.z0), layer=course.COURSE_LAYER, comps=[
        comp("TerrainRenderer", size=[terrain.x1 - terrain.x0, top, terrain.z1 - terrain.z0],
             cells=CELLS, grassColor=st["grass"], rockColor=st["rock"], snowColor=st["snow"],
             rockHeight=st["rock_h"], snowHeight=st["snow_h"], rockSlope=st["rock_slope"],
             textureTiling=60),
        comp("TerrainCollider", countX=CELLS + 1, countZ=CELLS + 1, cell=[round(cell[0], 4),
                                                                         round(cell[1], 4)],
             heights=heights),
        comp("Terrainshape"),
    ]), rows, low


# ------------------------------------------------------------------ props


def in_landing_zone(terrain, s, dist):
    """Whether a point s m along the route and dist m off it lies where the flyer lands."""
    before, side = LANDING_CLEAR
    return s > terrain.finish_s - before and dist < terrain.width + side


def scatter(terrain, rng, count, min_dist, max_dist, avoid_sea=True):
    """Points on the terrain beside the route, away from its flight corridor."""
    out = []
    tries = 0
    while len(out) < count and tries < count * 40:
        tries += 1
        s = rng.uniform(-1500, terrain.finish_s + 2500)
        x, z, heading = terrain.route.at(max(0.0, min(s, terrain.route.arc[-1])))
        side = rng.choice((-1, 1))
        d = rng.uniform(min_dist, max_dist)
        h = math.radians(heading)
        px, pz = x + side * d * math.cos(h), z - side * d * math.sin(h)
        if not (terrain.x0 < px < terrain.x1 and terrain.z0 < pz < terrain.z1):
            continue
        _, dist, _ = terrain.route.nearest(px, pz)
        if dist < min_dist:
            continue
        near_s, _, _ = terrain.route.nearest(px, pz)
        if in_landing_zone(terrain, near_s, dist):
            continue  # the landing zone stays clear
        y = terrain.height(px, pz)
        if avoid_sea and terrain.setting.get("sea") and y < 5:
            continue
        out.append((px, y, pz))
    return out


def instanced(name, mesh, colour, points, scale_range, rng, half_height, raise_by=0.0, **shape):
    """Copies of one mesh standing on the given ground points (centred meshes are lifted by
    their scaled half height)."""
    if not points:
        return None
    positions, rotations, scales = [], [], []
    for x, y, z in points:
        k = rng.uniform(*scale_range)
        positions.append([round(x, 1), round(y + raise_by + half_height * k, 1), round(z, 1)])
        rotations.append([0, round(rng.uniform(0, 360), 1), 0])
        scales.append([round(k, 2)] * 3)
    return obj(name, comps=[comp("InstancedRenderer", mesh=mesh, color=colour, positions=positions,
                                 rotations=rotations, scales=scales, **shape)])


def props(kind, terrain, rng):
    """Scenery only: no colliders, so everything stands below the flight line or away from
    the corridor."""
    half = terrain.width
    if kind == "trees":
        pts = scatter(terrain, rng, 260, half * 0.5, half + 700)
        trunks = instanced("Tree trunks", "cylinder", "#5b3b22", pts, (1, 1), rng, 3, radius=1.5,
                           height=6, segments=6)
        return [instanced("Trees", "cone", "#2d6a35", pts, (0.8, 1.6), rng, 11, raise_by=4,
                          radius=7, height=22, segments=8), trunks]
    if kind == "pines":
        pts = scatter(terrain, rng, 300, half * 0.5, half + 900)
        return [instanced("Pines", "cone", "#1f4a32", pts, (0.8, 1.7), rng, 15, radius=6,
                          height=30, segments=7)]
    if kind == "rocks":
        pts = scatter(terrain, rng, 140, half * 0.4, half + 1200)
        return [instanced("Boulders", "sphere", "#8a8176", pts, (0.8, 2.5), rng, 5, radius=14,
                          segments=8)]
    if kind == "cacti":
        pts = scatter(terrain, rng, 160, half * 0.4, half + 800)
        return [instanced("Cacti", "capsule", "#4f7a3a", pts, (0.8, 1.5), rng, 8, radius=2.2,
                          height=16, segments=8)]
    if kind == "turbines":
        pts = scatter(terrain, rng, 24, half + 500, half + 1500)
        return [instanced("Turbine towers", "cylinder", "#eef0f2", pts, (1, 1), rng, 45, radius=3,
                          height=90, segments=10),
                instanced("Turbine blades", "box", "#f7f8f9", pts, (1, 1), rng, 0, raise_by=90,
                          size=[70, 4, 2])]
    if kind == "lighthouses":
        pts = scatter(terrain, rng, 6, half * 0.8, half + 400)
        return [instanced("Lighthouses", "cylinder", "#f2f2f2", pts, (1, 1), rng, 22.5, radius=7,
                          height=45, segments=12),
                instanced("Lighthouse tops", "cylinder", "#d23a2e", pts, (1, 1), rng, 4,
                          raise_by=45, radius=8, height=8, segments=12)]
    if kind == "buildings":
        houses = scatter(terrain, rng, 260, half * 0.45, half + 1100)
        blocks = scatter(terrain, rng, 160, half + 150, half + 1300)
        return [instanced("Houses", "box", "#c9b8a0", houses, (1, 2.2), rng, 6, size=[16, 12, 16]),
                instanced("Office blocks", "box", "#56607a", blocks, (1, 1), rng, 45,
                          size=[30, 90, 30]),
                instanced("Lit windows", "box", "#ffd27a", blocks, (1, 1), rng, 0, raise_by=70,
                          size=[30.6, 5, 30.6], unlit=True)]
    if kind == "balloons":
        pts = []
        for _ in range(10):
            s = rng.uniform(500, terrain.finish_s)
            x, z, heading = terrain.route.at(s)
            side = rng.choice((-1, 1))
            d = rng.uniform(terrain.width + 350, terrain.width + 1400)
            h = math.radians(heading)
            px, pz = x + side * d * math.cos(h), z - side * d * math.sin(h)
            pts.append((px, terrain.line_at(s) + rng.uniform(-150, 250), pz))
        return [instanced("Balloons", "sphere", "#e8563f", pts, (1, 1), rng, 0, radius=16,
                          segments=14),
                instanced("Balloon baskets", "box", "#7a5230", pts, (1, 1), rng, 0, raise_by=-22,
                          size=[5, 4, 5])]
    raise KeyError(kind)


RIVER_WIDTH = 46  # metres
RIVER_LIFT = 1.2  # metres of water above the ground it lies on


def river(terrain):
    """One strip of water down the valley floor, under the route, laid on the terrain by the
    engine (so it follows the drawn ground along and across), with two bridges."""
    r = terrain.route
    end = terrain.finish_s - 500
    path = [[round(x, 1), 0, round(z, 1)] for (x, z), s in zip(r.points, r.arc) if s < end]
    x, z, _ = r.at(end)
    path.append([round(x, 1), 0, round(z, 1)])
    water = obj("River water", comps=[comp("TerrainRibbon", terrain=ref("Terrain"), path=path,
                                           width=RIVER_WIDTH, lift=RIVER_LIFT, step=20, across=5,
                                           color="#3d7fb8")])
    bridges = []
    for k, s in enumerate(range(1250, int(end), 2500)):
        bx, bz, h = r.at(s)
        span = 80
        hr = math.radians(h)
        banks = [terrain.height(bx + d * math.cos(hr), bz - d * math.sin(hr)) for d in (-span / 2, 0, span / 2)]
        bridges.append(obj("Bridge %d" % (k + 1), pos=(bx, max(banks) + 2.5, bz), rot=(0, h + 90, 0),
                           comps=[comp("MeshRenderer", mesh="box", size=[10, 3, span],
                                       color="#7a5a3a")]))
    return obj("River", children=[water] + bridges)


# ------------------------------------------------------------------ the scene


def gate_places(desc, route, arcs, bends):
    """Pairs of towers that flank the flight line with `gap` metres between them, placed in
    the later part of straight stretches so the flyer has lined up: (name, s, x, z, width)
    of each tower, s the arc length of the route point it flanks."""
    name, _ = OBSTACLE[desc["setting"]]
    out = []
    want = desc["gates"]
    spans = [i for i in range(1, len(arcs)) if i - 1 not in bends]
    if not want or not spans:
        return out
    picks = sorted(set(spans[min(len(spans) - 1, int((k + 0.6) * len(spans) / want))]
                       for k in range(want)))
    for n, i in enumerate(picks):
        s = arcs[i - 1] + 0.7 * (arcs[i] - arcs[i - 1])
        x, z, heading = route.at(s)
        h = math.radians(heading)
        w = GATE_WIDTH
        for side in (-1, 1):
            off = side * (desc["gap"] / 2 + w / 2)
            px, pz = x + off * math.cos(h), z - off * math.sin(h)
            out.append(Tower("%s %d%s" % (name, n + 1, "L" if side < 0 else "R"), s, px, pz, (w, w),
                             floor_at=(x, z)))
    return out


class Tower:
    """An obstacle standing from below the ground to well above the flight line: s is the arc
    length of the route point it stands by, size its footprint (x, z) in metres; its floor is
    the ground height at floor_at (a gate's route point, a pinned tower's own spot)."""

    def __init__(self, name, s, x, z, size, floor_at=None, pin=None):
        self.name, self.s, self.x, self.z, self.size = name, s, x, z, size
        self.floor_at = floor_at or (x, z)
        self.pin = pin  # the designer's description of a pinned tower, None for a gate


def obstacle_objects(plan, terrain):
    _, colour = OBSTACLE[plan.desc["setting"]]
    out = []
    for t in plan.towers:
        floor = terrain.height(*t.floor_at) - 30
        top = terrain.top_at(t.s) + 150
        out.append(course.obstacle(t.name, (t.x, (floor + top) / 2, t.z),
                                   (t.size[0], top - floor, t.size[1]), colour))
    return out


PAD = (700, 1200)  # metres across and along the landing field
PAD_AHEAD = 450  # metres from the finish to the field's centre
BERM = 24  # metres over which the field's edge slopes down to the valley floor


def pad_markings(drop):
    """What makes the field read as a landing zone: drawn in mown stripes, a white border,
    chevrons pointing along the approach to the target, and orange cones at the corners; the
    berm slopes the field's edge down to the valley floor `drop` metres below. Scenery only (no
    colliders), in the field's own axes (origin at its centre, y 1 its top)."""
    w, l = PAD
    # The field itself, in mown stripes across it (each its own slab, so none lies on another).
    stripes = [[[0, 0, round(-l / 2 + 50 + 100 * k, 1)] for k in range(int(l / 100)) if k % 2 == shade]
               for shade in (0, 1)]
    # Markings stand half a metre proud: thinner layers flicker against the field from far off.
    border = [([0, 1.2, -l / 2 + 2], [w, 0.6, 4]), ([0, 1.2, l / 2 - 2], [w, 0.6, 4]),
              ([-w / 2 + 2, 1.2, 0], [4, 0.6, l]), ([w / 2 - 2, 1.2, 0], [4, 0.6, l])]
    chevron_at, chevron_rot = [], []
    for k in range(4):
        z = -PAD_AHEAD - 140 + 24 * k  # the approach, up to the target at the finish
        for side in (-1, 1):
            chevron_at.append([side * 9.5, 1.2, round(z, 1)])
            chevron_rot.append([0, side * -35, 0])
    corners = [[sx * (w / 2 - 6), 3.5, sz * (l / 2 - 6)] for sx in (-1, 1) for sz in (-1, 1)]
    berm_h = drop + 0.1
    berm_y = 1 - berm_h / 2 + 0.05
    berms = [obj("Berm far", pos=(0, berm_y, l / 2 + BERM / 2), rot=(0, 180, 0), comps=[
                 comp("MeshRenderer", mesh="wedge", size=[w + 2 * BERM, berm_h, BERM], color="#7fa05a")]),
             obj("Berm near", pos=(0, berm_y, -l / 2 - BERM / 2), comps=[
                 comp("MeshRenderer", mesh="wedge", size=[w + 2 * BERM, berm_h, BERM], color="#7fa05a")]),
             obj("Berm left", pos=(-w / 2 - BERM / 2, berm_y, 0), rot=(0, 90, 0), comps=[
                 comp("MeshRenderer", mesh="wedge", size=[l, berm_h, BERM], color="#7fa05a")]),
             obj("Berm right", pos=(w / 2 + BERM / 2, berm_y, 0), rot=(0, -90, 0), comps=[
                 comp("MeshRenderer", mesh="wedge", size=[l, berm_h, BERM], color="#7fa05a")])]
    return berms + [
        obj("Field light", comps=[comp("InstancedRenderer", mesh="box", size=[w, 2, 100],
                                       color="#84a85d", positions=stripes[0])]),
        obj("Field dark", comps=[comp("InstancedRenderer", mesh="box", size=[w, 2, 100],
                                      color="#74964f", positions=stripes[1])]),
        *[obj("Border %d" % (k + 1), pos=p, comps=[comp("MeshRenderer", mesh="box", size=sz,
                                                      color="#f4f4f0")])
          for k, (p, sz) in enumerate(border)],
        obj("Approach chevrons", comps=[comp("InstancedRenderer", mesh="box", size=[3, 0.6, 24],
                                             color="#f4f4f0", positions=chevron_at,
                                             rotations=chevron_rot)]),
        obj("Corner cones", comps=[comp("InstancedRenderer", mesh="cone", radius=2.5, height=6,
                                        segments=8, color="#ff7a1a", positions=corners)]),
    ]


def landing(terrain, legs):
    x, z, heading = terrain.route.at(terrain.finish_s)
    h = math.radians(heading)
    g = terrain.ground

    def ahead(d):
        return x + d * math.sin(h), z + d * math.cos(h)

    cx, cz = ahead(PAD_AHEAD)
    rx, rz = ahead(260)
    drop = g - terrain.floor_at(terrain.finish_s)  # the field stands this far above the floor
    ground = obj("Ground", pos=(cx, g - 1, cz), rot=(0, heading, 0), layer=course.COURSE_LAYER,
                 comps=[comp("BoxCollider", size=[PAD[0], 2, PAD[1]])],
                 children=pad_markings(drop))
    return [course.finish((x, g, z), heading=heading), ground,
            course.ramp("Ramp", (rx, g, rz), heading=heading)]


def target_objects(plan):
    out = []
    for t, y in zip(plan.targets, plan.ys):
        pos = (t.x, y, t.z)
        if t.kind == "Checkpoint":
            out.append(course.checkpoint(t.name, pos, t.heading))
        elif t.kind == "Savepoint":
            out.append(course.savepoint(t.name, pos, t.heading))
        else:
            out.append(course.stunt_ring(t.name, pos, t.heading, radius=17))
    return out


def level_scene(plan):
    """The level's scene from its plan (levelplan.py): the targets, the terrain, its props and
    moving scenery, the landing zone."""
    number, desc, setting, route = plan.number, plan.desc, plan.setting, plan.route
    arcs, ys, bends = plan.arcs, plan.ys, plan.bends
    rng = random.Random(number * 7919)
    terrain = plan.terrain()
    start = plan.start
    targets = target_objects(plan)

    terrain_obj, rows, low = terrain_object(terrain)
    sky_top, horizon, fog = setting["sky"]
    scenery = []
    for kind in setting["props"]:
        scenery += [p for p in props(kind, terrain, rng) if p]
    scenery = moving.turning_rotors(scenery)
    if setting.get("river"):
        scenery.append(moving.flowing_river(river(terrain)))
    if setting.get("sea"):
        scenery.append(obj("Sea", pos=((terrain.x0 + terrain.x1) / 2 + 6000, -1, (terrain.z0 + terrain.z1) / 2),
                           layer=course.COURSE_LAYER, comps=[
                               comp("MeshRenderer", mesh="box", size=[terrain.x1 - terrain.x0 + 12000, 2,
                                                                      terrain.z1 - terrain.z0 + 8000],
                                    color="#2a6f9e"),
                               comp("BoxCollider", size=[terrain.x1 - terrain.x0 + 12000, 2,
                                                         terrain.z1 - terrain.z0 + 8000])]))
    first = (plan.targets[0].x, ys[0], plan.targets[0].z)
    env = course.environment(sky_top, horizon, fog, sun_rot=setting["sun"],
                             fog_end=setting["fog_end"], ambient=setting["ambient"])
    env[0]["components"][0]["color"] = setting["sun_colour"]
    env[2]["components"][0]["fogStart"] = 900
    objects = env + [
        course.intro_path(course.intro_points(start, first)),
        moving.spinning_rotor(course.helicopter((start[0], start[1] + 1.5, start[2]))),
        moving.spawn_point(start),
        course.chase_camera((start[0], start[1] + 4, start[2] - 14)),
        instance("level_hud"),
        *__import__("tutorial").tutorial_objects(number),
        # The first level lists the keys while the player's key hints option is on.
        *([instance(keyhints.TEMPLATE)] if number == 1 else []),
        *targets,
        *obstacle_objects(plan, terrain),
        *__import__("nearprops").scene_objects(plan, terrain),
        *landing(terrain, desc["legs"]),
        terrain_obj,
        obj("Scenery", children=scenery),
        *moving.level_scenery(desc["setting"], terrain, route, arcs, ys, bends, start),
    ]
    return {"objects": objects}


def table_entries(infos):
    """Per-level tables from what the levels place: rings and stunts demanded, a time limit
    from the expected flight time (4 s intro, about 2.5 s jump-off, the climb to cruise speed,
    2 s lost per stunt) that gets tighter level by level, and rising coins."""
    circles, stunts, times, coins = [], [], [], []
    rings_before, stunts_before, limit_before = 0, 0, 10 ** 6
    for info in infos:
        n = info["level"]
        # Early levels forgive a missed ring or two; later ones want nearly every one. The
        # demands never fall from one level to the next unless a level places fewer rings.
        need_rings = min(info["checkpoints"],
                         max(rings_before, info["checkpoints"] - (2 if n <= 6 else 1 if n <= 14 else 0)))
        need_stunts = 0 if n == 1 else min(info["stunt_rings"] - (1 if info["stunt_rings"] > 1 else 0),
                                           max(stunts_before, 1, info["stunt_rings"] - 1))
        v = info["cruise"]
        flight = 6.5 + v / 50 + (info["length"] - 2 * v) / v + 2.2 * need_stunts
        share = 0.38 + 0.2 * (n - 1) / 19  # of the limit the plain flight takes
        limit = max(int(math.ceil(flight / 0.6 / 5.0) * 5),
                    min(limit_before, int(math.ceil(flight / share / 5.0) * 5)))
        rings_before, stunts_before, limit_before = need_rings, need_stunts, limit
        circles.append(need_rings)
        stunts.append(need_stunts)
        times.append(limit)
        coins.append(200 + 50 * (n - 1) + (100 * (n - 15) if n > 15 else 0))
        info.update(limit=limit, flight=flight, demand=(need_rings, need_stunts))
    return {"circles": circles, "stunts": stunts, "times": times, "coins": coins}
