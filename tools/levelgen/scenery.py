"""Moving and animated scenery for the level scenes: the player's spawn point, a flock of birds
crossing the start, parachutists drifting down beside the route, cable cars on the valley
sides, turning turbine rotors and radar dishes, the scrolling river and arrow panels that point
the way at the bends. Also the "Canvas" resource (the control overlay a loader creates).

Nothing here carries a collider: a prop in the flyer's way must never crash it. Paths are
marker objects whose children are the points in order; the scripts read them at start and hide
the markers' renderers."""
import math
import os

import pictures
from scene import comp, label, obj, ref, stretch, write

ARROW_TEXTURE = "textures/scenery/arrow.png"
ARROW_UP_TEXTURE = "textures/scenery/arrow_up.png"
WATER_TEXTURE = "textures/scenery/water.png"
MARKER = comp("MeshRenderer", mesh="sphere", radius=1.5, segments=6, color="#ff00ff")


def textures(content):
    pictures.arrow_texture(os.path.join(content, ARROW_TEXTURE))
    pictures.arrow_texture(os.path.join(content, ARROW_UP_TEXTURE), up=True)
    pictures.water_texture(os.path.join(content, WATER_TEXTURE))


def resources(content):
    write(os.path.join(content, "resources/Canvas.json"), {"objects": [canvas()]})


def canvas():
    """The control overlay: a hint strip along the bottom of the screen."""
    return obj("Canvas", comps=[comp("Canvas", referenceResolution=[1920, 1080],
                                     matchWidthOrHeight=1, sortOrder=5)], children=[
        stretch("Control hint", children=[
            label("Hint", "STICK: STEER    BOOST: SPEED    CHUTE: LAND", anchor=(0.5, 0),
                  pos=(0, 40), size=(1400, 70), font=40, pivot=(0.5, 0))])])


def path_markers(name, points):
    return obj(name, children=[obj("Point %d" % (i + 1), pos=p, comps=[MARKER])
                               for i, p in enumerate(points)])


# ------------------------------------------------------------------ at the start


def spawn_point(pos):
    """Where the flyer appears: the spawn point makes it from its template at creation."""
    return obj("Spawn point", pos=pos, comps=[comp("Instaneplayer", Playerprefab="flyer")])


def bird(name, pos):
    wing = "#2b2b30"
    return obj(name, pos=pos, children=[
        obj("Body", comps=[comp("MeshRenderer", mesh="capsule", radius=0.25, height=1.1,
                                color=wing)], rot=(90, 0, 0)),
        obj("Left wing", pos=(-0.8, 0.1, 0), rot=(0, 0, -12),
            comps=[comp("MeshRenderer", mesh="box", size=[1.5, 0.06, 0.45], color=wing)]),
        obj("Right wing", pos=(0.8, 0.1, 0), rot=(0, 0, 12),
            comps=[comp("MeshRenderer", mesh="box", size=[1.5, 0.06, 0.45], color=wing)]),
    ])


def bird_flock(start):
    """A flock sweeping in from the right and crossing ahead of the helicopter once (5 s): the
    last part of its flight is in view as the intro camera settles behind the flyer."""
    sx, sy, sz = start
    offsets = [(0, 0, 0), (-2.5, 0.6, -2), (2.5, 0.5, -2.2), (-5, 1.1, -4), (5, 0.9, -4.3),
               (-1, -1.2, -5.5), (1.5, 1.8, -6.5)]
    points = [(sx + 260, sy + 30, sz + 150), (sx + 150, sy + 20, sz + 110),
              (sx + 40, sy + 12, sz + 80), (sx - 60, sy + 8, sz + 70)]
    birds = [bird("Bird %d" % (i + 1), o) for i, o in enumerate(offsets)]
    return obj("Bird flock", children=[
        path_markers("Flock path", points),
        obj("Flock", pos=points[0], rot=(0, -110, 0), scale=(2.5, 2.5, 2.5), children=birds),
        obj("Flight", comps=[comp("Createmeshpath", parentobj=ref("Bird flock/Flock path"),
                                  _obj=ref("Bird flock/Flock"))]),
    ])


# ------------------------------------------------------------------ beside the route


def beside(terrain, s, side, d):
    """(x, z, heading) d metres to the right (side 1) or left (side -1) of the route at s."""
    x, z, heading = terrain.route.at(s)
    h = math.radians(heading)
    return x + side * d * math.cos(h), z - side * d * math.sin(h), heading


def parachutist(name, path_name):
    canopy = "#e67e22"
    return obj(name, comps=[comp("Parachutemove", Pointscontainer=ref(path_name), Speed=50)],
               children=[
        obj("Canopy", pos=(0, 9, 0), scale=(1, 0.35, 0.6),
            comps=[comp("MeshRenderer", mesh="sphere", radius=6, segments=12, color=canopy)]),
        obj("Lines", pos=(0, 4.5, 0), comps=[comp("MeshRenderer", mesh="cone", radius=3.2,
                                                   height=7, segments=6, color="#dddddd")],
            rot=(180, 0, 0)),
        obj("Jumper", comps=[comp("MeshRenderer", mesh="capsule", radius=0.45, height=1.8,
                                  color="#2c3e50")]),
    ])


def parachute_drops(terrain, count=2):
    """Parachutists drifting 300 m down over 50 s, 180 to 320 m beside the line early in the
    flight, where the flyer passes them."""
    out = []
    for k in range(count):
        s = 900 + k * 1400
        side = 1 if k % 2 == 0 else -1
        y = terrain.line_at(s)
        pts = []
        for j, (ds, dd, dy) in enumerate(((0, 180, 150), (120, 220, 50), (240, 280, -60),
                                          (360, 320, -150))):
            x, z, _ = beside(terrain, s + ds, side, dd)
            pts.append((x, y + dy, z))
        path = "Parachute path %d" % (k + 1)
        out += [path_markers(path, pts), parachutist("Parachutist %d" % (k + 1), path)]
    return out


def cable_car(terrain, n, s, side):
    """A cable from a station by the valley floor up the valley side, a cabin running along
    it and back (after 10 s, 30 s a pass)."""
    lo_x, lo_z, heading = beside(terrain, s, side, terrain.width * 0.95)
    hi_x, hi_z, _ = beside(terrain, s + 500, side, terrain.width + 900)
    lo = (lo_x, terrain.height(lo_x, lo_z) + 40, lo_z)
    hi = (hi_x, terrain.height(hi_x, hi_z) + 40, hi_z)
    mid = tuple((a + b) / 2 for a, b in zip(lo, hi))
    mid = (mid[0], mid[1] - 12, mid[2])  # the cable sags
    length = math.dist(lo, hi)
    yaw = math.degrees(math.atan2(hi[0] - lo[0], hi[2] - lo[2]))
    pitch = -math.degrees(math.asin((hi[1] - lo[1]) / length))
    base = "Cable car %d" % n
    towers = [obj("Station %s" % end, pos=(p[0], p[1] - 22, p[2]), comps=[
        comp("MeshRenderer", mesh="box", size=[6, 44, 6], color="#6d6d72")])
        for end, p in (("low", lo), ("high", hi))]
    cabin = obj("Cabin", pos=lo, children=[
        obj("Hanger", pos=(0, -3, 0), comps=[comp("MeshRenderer", mesh="box", size=[0.3, 6, 0.3],
                                                   color="#333333")]),
        obj("Body", pos=(0, -8, 0), rot=(0, yaw, 0), comps=[
            comp("MeshRenderer", mesh="box", size=[5, 4, 7], color="#d63031")]),
    ])
    return obj(base, children=towers + [
        obj("Cable", pos=mid, rot=(pitch, yaw, 0), comps=[
            comp("MeshRenderer", mesh="box", size=[0.25, 0.25, length], color="#202020")]),
        obj("Stops", children=[obj("Stop %d" % (i + 1), pos=p) for i, p in enumerate((lo, mid, hi))]),
        cabin,
        obj("Drive", comps=[comp("Ropemove", Ropeobj=ref(base + "/Cabin"), speed=30,
                                 Positions=[ref(base + "/Stops/Stop %d" % i) for i in (1, 2, 3)])]),
    ])


def cable_cars(terrain):
    return [cable_car(terrain, 1, 700, -1), cable_car(terrain, 2, 2600, 1)]


def rotor(name, pos, yaw, blade=34.0):
    blades = []
    for k in range(3):
        a = 120 * k
        r = math.radians(a)
        blades.append(obj("Blade %d" % (k + 1), pos=(-math.sin(r) * blade / 2, math.cos(r) * blade / 2, 0),
                          rot=(0, 0, a), comps=[comp("MeshRenderer", mesh="box",
                                                     size=[2.4, blade, 0.6], color="#f4f6f7")]))
    return obj(name, pos=pos, rot=(0, yaw, 0), comps=[comp("rotator")], children=[
        obj("Hub", comps=[comp("MeshRenderer", mesh="sphere", radius=2.2, segments=10,
                               color="#dfe3e6")])] + blades)


def turning_rotors(scenery):
    """The turbines' rotors turn: the still "Turbine blades" give way to one rotor per tower,
    facing the way the blade bar did."""
    out = []
    for o in scenery:
        if o.get("name") != "Turbine blades":
            out.append(o)
            continue
        inst = o["components"][0]
        rotors = []
        for i, (p, r) in enumerate(zip(inst["positions"], inst["rotations"])):
            x, y, z = p
            yaw = math.radians(r[1])
            rotors.append(rotor("Rotor %d" % (i + 1), (x, y, z), r[1]))
            # The nacelle sits behind the hub, along the rotor's axle.
            rotors.append(obj("Nacelle %d" % (i + 1), pos=(x - 5 * math.sin(yaw), y, z - 5 * math.cos(yaw)),
                              rot=(0, r[1], 0), comps=[
                comp("MeshRenderer", mesh="box", size=[4, 4, 9], color="#eef0f2")]))
        out.append(obj("Turbine rotors", children=rotors))
    return out


def spinning_rotor(helicopter):
    """The helicopter's main rotor turns: its blades hang under a mast whose own z axis points
    up, the axis the prop script turns about."""
    for i, part in enumerate(helicopter["children"]):
        if part["name"] == "Rotor":
            blades = dict(part, name="Blades", rotation=[90, 0, 0])
            del blades["position"]
            helicopter["children"][i] = obj("Rotor", pos=part["position"], rot=(-90, 0, 0),
                                            comps=[comp("rotator")], children=[blades])
    return helicopter


def radar_station(terrain, s=650, side=1):
    """A radar on the valley side that sweeps round once at the start (15 s)."""
    x, z, heading = beside(terrain, s, side, terrain.width + 120)
    y = terrain.height(x, z)
    dish = obj("Dish", pos=(0, 30, 0), rot=(-90, 0, 0), comps=[comp("Rotate")], children=[
        obj("Frame", rot=(90, 0, 0), children=[
            obj("Reflector", pos=(0, 6, 3), rot=(-70, 0, 0), scale=(1, 0.25, 1), comps=[
                comp("MeshRenderer", mesh="sphere", radius=12, segments=14, color="#f0f0f0")]),
            obj("Feed arm", pos=(0, 7, 9), rot=(-70, 0, 0), comps=[
                comp("MeshRenderer", mesh="box", size=[0.6, 0.6, 12], color="#9aa0a6")]),
        ])])
    return obj("Radar station", pos=(x, y, z), rot=(0, heading, 0), children=[
        obj("Mast", pos=(0, 15, 0), comps=[comp("MeshRenderer", mesh="cylinder", radius=2.5,
                                                 height=30, segments=10, color="#b7bcc2")]),
        obj("Hut", pos=(8, 4, 0), comps=[comp("MeshRenderer", mesh="box", size=[10, 8, 8],
                                               color="#d9d3c7")]),
        dish])


def flowing_river(river):
    """The river's water wears ripples that scroll downstream."""
    for piece in river["children"]:
        if piece["name"] != "River water":
            continue
        piece["components"][0].update(texture=WATER_TEXTURE, color="#ffffff")
        piece["components"].append(comp("MaterialMover", uvAnimationRate=[0, -0.35]))
    return river


# ------------------------------------------------------------------ arrow panels


def arrow_panel(name, pos, heading, direction):
    """A board facing the oncoming flyer whose chevrons run the way to go: "left" or "right"
    (across the board), or "ahead" (up the board)."""
    if direction == "ahead":
        size, texture, scale = [16, 36], ARROW_UP_TEXTURE, [1, 3]
        anim = dict(front=True, backward=True)  # up the board
    else:
        size, texture, anim = [36, 16], ARROW_TEXTURE, {}
        scale = [3, 1] if direction == "left" else [-3, 1]  # mirrored: pointing and running right
    return obj(name, pos=pos, rot=(0, heading, 0), children=[
        obj("Arrows", comps=[
            comp("MeshRenderer", mesh="quad", size=[size[0], size[1], 1], texture=texture,
                 textureScale=scale, unlit=True, color="#ffffff"),
            comp("ArrowPanelAnimation", AnimationSpeed=1.2, **anim)]),
        obj("Board", pos=(0, 0, 0.6), comps=[comp("MeshRenderer", mesh="box",
                                                   size=[size[0] + 3, size[1] + 3, 1],
                                                   color="#2d3436")]),
    ])


def arrow_panels(route, arcs, ys, bends, start):
    """Before every bend, a panel on the side of the turn pointing into it; one ahead of the
    start showing the way out."""
    out = [arrow_panel("Arrow panel start", (start[0] + 70, start[1] - 110, start[2] + 700), 0, "ahead")]
    for n, b in enumerate(sorted(bends)):
        if b == 0:
            continue
        s = arcs[b] - 320
        if s <= arcs[b - 1] + 60:
            continue
        t = (s - arcs[b - 1]) / (arcs[b] - arcs[b - 1])
        y = ys[b - 1] + (ys[b] - ys[b - 1]) * t
        leg = next(i for i in range(len(route.headings)) if arcs[b] <= route.arc[i + 1] + 1e-6)
        turn = route.headings[leg + 1] - route.headings[leg]
        if abs(turn) < 1:
            continue
        side = 1 if turn > 0 else -1
        x, z, heading = route.at(s)
        h = math.radians(heading)
        d = 55
        out.append(arrow_panel("Arrow panel %d" % (n + 1), (x + side * d * math.cos(h), y + 6,
                                                            z - side * d * math.sin(h)),
                               heading, "right" if turn > 0 else "left"))
    return out


# ------------------------------------------------------------------ a level's share


CABLE_CARS = ("alpine", "desert", "city")


def level_scenery(setting_name, terrain, route, arcs, ys, bends, start):
    """The moving scenery of one level, by its setting: every level has the bird flock, the
    radar, the parachutists and the arrow panels; the mountains, the desert and the city get
    cable cars. Each is a root of the scene, since their paths name their markers from there."""
    out = [bird_flock(start), radar_station(terrain), *parachute_drops(terrain),
           *arrow_panels(route, arcs, ys, bends, start)]
    if setting_name in CABLE_CARS:
        out += cable_cars(terrain)
    return out
