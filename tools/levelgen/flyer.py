"""The flyer template: the character in its wing suit with the flight script, camera anchors,
sensors, rag-doll limbs, fifteen suits of two wing pieces each, the parachute canopy and the
animation controller with its clips.

Layers and sensor placement: the flyer, all its sensors and its rag-doll are on the flyer layer
and the whole course on the course layer (content_ids). The crash sensor switches flyer with
flyer off (the flyer's own parts never touch each other: limbs, body and sensors) and flyer
with course on. The solid body capsule reaches
0.3 m below the flyer's centre; the crash sensors stop 0.1 m below it and the ground sensor
reaches 0.5 m below it. So a flyer that sinks onto "Ground" under the parachute touches it with
the ground sensor first and then rests on its body, with the crash sensors 0.2 m clear, while
a flyer that meets the ground at flight speed sweeps its crash sensors into it and crashes.

The near-miss sensor is a sphere a few metres round the flyer's centre: terrain or a prop that
comes within it and falls behind while the flyer flies on is a near miss."""
from content_ids import FLYER_LAYER
from scene import comp, obj, ref

SENSOR_LAYER = FLYER_LAYER
NEAR_MISS_RADIUS = 5.0  # m from the flyer's centre: "a few metres", a wing span and more clear
SUITS = 15

# Suit colours in suit order: (suit, wing) — a cheap first suit up to flashy ones.
SUIT_COLOURS = [
    ("#3a4a5a", "#e74c3c"), ("#1f3b73", "#f1c40f"), ("#2d572c", "#9be15d"), ("#5b2c6f", "#f39c12"),
    ("#17202a", "#00d2ff"), ("#7b241c", "#fdfefe"), ("#0e6251", "#f5b041"), ("#4a235a", "#ff5ec4"),
    ("#1b2631", "#ff3b3b"), ("#784212", "#5dade2"), ("#212f3d", "#58d68d"), ("#641e16", "#f7dc6f"),
    ("#0b0b0b", "#ffd700"), ("#f2f3f4", "#1a5276"), ("#2e4053", "#ff6f00"),
]

LIMBS = [
    # name, parent path, local position, box size
    ("Pelvis", "", (0, 0, 0), (0.34, 0.2, 0.28)),
    ("Spine", "Pelvis", (0, 0, 0.3), (0.4, 0.22, 0.36)),
    ("Head", "Pelvis/Spine", (0, 0.04, 0.34), (0.22, 0.22, 0.24)),
    ("Upper arm L", "Pelvis/Spine", (-0.32, 0, 0.12), (0.3, 0.1, 0.1)),
    ("Lower arm L", "Pelvis/Spine/Upper arm L", (-0.3, 0, 0), (0.3, 0.09, 0.09)),
    ("Upper arm R", "Pelvis/Spine", (0.32, 0, 0.12), (0.3, 0.1, 0.1)),
    ("Lower arm R", "Pelvis/Spine/Upper arm R", (0.3, 0, 0), (0.3, 0.09, 0.09)),
    ("Upper leg L", "Pelvis", (-0.11, 0, -0.34), (0.13, 0.13, 0.42)),
    ("Lower leg L", "Pelvis/Upper leg L", (-0.03, 0, -0.42), (0.12, 0.12, 0.42)),
    ("Upper leg R", "Pelvis", (0.11, 0, -0.34), (0.13, 0.13, 0.42)),
    ("Lower leg R", "Pelvis/Upper leg R", (0.03, 0, -0.42), (0.12, 0.12, 0.42)),
]

SUIT_MATERIALS = ["suit_body", "suit_wing", "suit_helmet", "suit_trim"]


HINGES = {"Lower arm L", "Lower arm R", "Lower leg L", "Lower leg R"}  # elbows and knees


def joint(name, parent):
    """Each limb hangs from its parent limb; the pelvis, the root, has no joint."""
    if not parent:
        return []
    connected = ref("Player/Model/" + parent)
    if name in HINGES:
        return [comp("RagdollJoint", jointType=0, connectedBody=connected, lowLimit=-5,
                     highLimit=110)]
    return [comp("RagdollJoint", jointType=1, connectedBody=connected, axis=[0, 0, 1],
                 swing1=40, swing2=40, twist=25)]


def limb_object(name, pos, size, children, parent):
    material = "suit_helmet" if name == "Head" else "suit_body"
    return obj(name, pos=pos, layer=FLYER_LAYER, comps=[
        comp("MeshRenderer", mesh="box", size=list(size), materials=[material]),
        # Angular drag 1 lets a fallen rag-doll come to rest within a few seconds.
        comp("Rigidbody", mass=3, useGravity=False, isKinematic=True, angularDrag=1),
        comp("BoxCollider", size=list(size), enabled=False),
        *joint(name, parent),
    ], children=children)


def skeleton():
    def build(name):
        parent, pos, size = next((l[1], l[2], l[3]) for l in LIMBS if l[0] == name)
        kids = [build(n) for n, p, _, _ in LIMBS if p and p.split("/")[-1] == name]
        return limb_object(name, pos, size, kids, parent)
    return build("Pelvis")


def limb_path(name):
    for n, parent, _, _ in LIMBS:
        if n == name:
            return "Player/Model/" + (parent + "/" if parent else "") + n
    raise KeyError(name)


def wings():
    pieces = []
    for k in range(SUITS):
        suit, wing = SUIT_COLOURS[k]
        for side, x in (("L", -0.45), ("R", 0.45)):
            pieces.append(obj("Wing %s %d" % (side, k + 1), pos=(x, 0, 0.02), active=False,
                              layer=FLYER_LAYER, comps=[
                                  comp("MeshRenderer", mesh="box", size=[0.62, 0.025, 0.78],
                                       color=wing)]))
    return pieces


def model():
    return obj("Model", layer=FLYER_LAYER, children=[
        skeleton(),
        obj("Helmet visor", pos=(0, 0.1, 0.74), layer=FLYER_LAYER, comps=[
            comp("MeshRenderer", mesh="box", size=[0.18, 0.06, 0.08], materials=["suit_trim"])]),
        *wings(),
    ])


def sensor(name, pos, size, script, layer):
    return obj(name, pos=pos, layer=layer, comps=[
        comp("BoxCollider", size=list(size), isTrigger=True),
        comp(script, **({"_wingref": ref("Player")} if script == "Checkcrash" else
                        {"_wing": ref("Player")})),
    ])


def flyer():
    sensors = [
        sensor("Crash sensor nose", (0, 0.05, 0.95), (0.5, 0.3, 0.4), "Checkcrash", FLYER_LAYER),
        sensor("Crash sensor body", (0, 0.05, 0.1), (0.7, 0.3, 0.9), "Checkcrash", FLYER_LAYER),
        sensor("Crash sensor left", (-0.9, 0.05, 0.1), (0.9, 0.3, 0.6), "Checkcrash", FLYER_LAYER),
        sensor("Crash sensor right", (0.9, 0.05, 0.1), (0.9, 0.3, 0.6), "Checkcrash", FLYER_LAYER),
    ]
    wing_refs = [ref("Player/Model/Wing %s %d" % (side, k + 1))
                 for k in range(SUITS) for side in ("L", "R")]
    return obj("Player", tag="Player", layer=FLYER_LAYER, comps=[
        comp("wing", _charanim=ref("Player"), Speed=10000, _Playeranim=ref("Player/Model"),
             Headpospobj=ref("Player/Model/Pelvis/Spine/Head"), Parentobj=ref("Player/Follower"),
             _Directionobj=ref("Player/Follower/Direction"), _wingobjs=wing_refs,
             _camobj=ref("Player/Camera anchor"), _lookobj=ref("Player/Look point"),
             _pelvisobj=ref("Player/Model/Pelvis"), _Parachuteobj=ref("Player/Parachute"),
             _parachutecampos=ref("Player/Parachute camera"), _fpscamview=ref("Player/First person"),
             Checkcrashobjs=[ref("Player/" + s["name"]) for s in sensors],
             Stuntcamposobjs=[ref("Player/Stunt camera %d" % i) for i in (1, 2, 3)],
             Ragdolls=[ref(limb_path(n)) for n, _, _, _ in LIMBS],
             Boosterincrementvalue=30),
        comp("Animator", controller="anim/controllers/flyer.json"),
        # A solid body so a rag-doll fall never drops the flyer through the world.
        comp("CapsuleCollider", radius=0.3, height=1.6, direction=2),
    ], children=[
        obj("Follower", children=[obj("Direction", rot=(15, 0, 0))]),
        obj("Camera anchor", pos=(0, 1.5, -5)),
        obj("Look point", pos=(0, 0.4, 6)),
        obj("Parachute camera", pos=(0, 4, -11)),
        # The camera takes local Euler (270, 0, 0) here; the mount's pitch of 90 makes that level.
        obj("First person", pos=(0, 0.25, 0.75), rot=(90, 0, 0)),
        obj("Stunt camera 1", pos=(6, 2, 4)),
        obj("Stunt camera 2", pos=(-6, 3, 2)),
        obj("Stunt camera 3", pos=(0, 5, -6)),
        obj("Parachute", pos=(0, 2.6, 0.2), scale=(0, 0, 0), children=[
            obj("Canopy", comps=[comp("MeshRenderer", mesh="box", size=[4.2, 0.3, 1.8],
                                      color="#e74c3c")]),
            obj("Lines", pos=(0, -1.3, 0), comps=[
                comp("MeshRenderer", mesh="box", size=[0.04, 2.4, 0.04], color="#dddddd")])]),
        *sensors,
        sensor("Ground sensor", (0, -0.35, 0), (0.6, 0.3, 1.2), "Groundcheck", SENSOR_LAYER),
        sensor("Ramp sensor", (0, -0.2, 0.7), (0.6, 0.5, 0.4), "Rampcheck", SENSOR_LAYER),
        obj("Near miss sensor", layer=SENSOR_LAYER, comps=[
            comp("SphereCollider", radius=NEAR_MISS_RADIUS, isTrigger=True),
            comp("NearMissSensor", flyer=ref("Player"))]),
        model(),
    ])


# ------------------------------------------------------------------ animation

def pose_clip(length, parts, loop=True, events=()):
    clip = {"length": length, "loop": loop, "interpolation": "smooth", "parts": parts}
    if events:
        clip["events"] = list(events)
    return clip


def swing(path, axis_angles, length):
    """A rotation curve that swings from a to b and back."""
    a, b = axis_angles
    return {path: {"rotation": [[0, a], [length / 2, b], [length, a]]}}


def merge(*dicts):
    out = {}
    for d in dicts:
        for k, v in d.items():
            out.setdefault(k, {}).update(v)
    return out


ARM_L = "Model/Pelvis/Spine/Upper arm L"
ARM_R = "Model/Pelvis/Spine/Upper arm R"
LEG_L = "Model/Pelvis/Upper leg L"
LEG_R = "Model/Pelvis/Upper leg R"
BODY = "Model"


def lean(roll, pitch):
    return pose_clip(0.6, merge(
        {BODY: {"rotation": [[0, [0, 0, 0]], [0.3, [pitch, 0, roll]], [0.6, [pitch, 0, roll]]]}},
        swing(ARM_L, ([0, 0, 0], [0, 0, 4]), 0.6), swing(ARM_R, ([0, 0, 0], [0, 0, -4]), 0.6)),
        loop=False)


def controller():
    bools = ["Jump", "Fly", "Leftlean", "Rightlean", "Uplean", "Downlean", "Boostnow", "Continue"]
    triggers = ["Stunt1", "Stunt2", "Stunt3", "Stunt4", "Parachute"]
    states = [
        {"name": "Standing", "clip": pose_clip(1.0, merge(
            {BODY: {"rotation": [[0, [-80, 0, 0]], [1.0, [-80, 0, 0]]]}},
            swing(ARM_L, ([0, 0, -60], [0, 0, -55]), 1.0), swing(ARM_R, ([0, 0, 60], [0, 0, 55]), 1.0)))},
        # The jump-off: from standing in the door to flat flight; flight starts at its end.
        {"name": "Jump", "clip": pose_clip(1.0, merge(
            {BODY: {"rotation": [[0, [-80, 0, 0]], [0.5, [-20, 0, 0]], [1.0, [0, 0, 0]]]}},
            {ARM_L: {"rotation": [[0, [0, 0, -60]], [1.0, [0, 0, 0]]]}},
            {ARM_R: {"rotation": [[0, [0, 0, 60]], [1.0, [0, 0, 0]]]}}), loop=False,
            events=[{"time": 1.0, "op": "Makeidlenow"}])},
        {"name": "Fly", "clip": pose_clip(2.0, merge(
            {BODY: {"rotation": [[0, [0, 0, 0]], [1.0, [0, 0, 2]], [2.0, [0, 0, 0]]]}},
            swing(LEG_L, ([0, 0, 0], [-4, 0, 0]), 2.0), swing(LEG_R, ([0, 0, 0], [4, 0, 0]), 2.0)),
            events=[{"time": 2.0, "op": "Makecontinuenow"}])},
        {"name": "Glide", "clip": pose_clip(2.0, merge(
            {BODY: {"rotation": [[0, [0, 0, 0]], [1.0, [0, 0, -2]], [2.0, [0, 0, 0]]]}}))},
        {"name": "Left lean", "clip": lean(28, 0)},
        {"name": "Right lean", "clip": lean(-28, 0)},
        {"name": "Up lean", "clip": lean(0, -18)},
        {"name": "Down lean", "clip": lean(0, 25)},
        {"name": "Boost", "clip": pose_clip(0.5, merge(
            {BODY: {"rotation": [[0, [0, 0, 0]], [0.5, [8, 0, 0]]]}},
            {ARM_L: {"rotation": [[0, [0, 0, 0]], [0.5, [0, 40, 0]]]}},
            {ARM_R: {"rotation": [[0, [0, 0, 0]], [0.5, [0, -40, 0]]]}}), loop=False)},
        {"name": "Parachute", "clip": pose_clip(1.5, merge(
            {BODY: {"rotation": [[0, [-70, 0, 0]], [1.5, [-70, 0, 0]]]}},
            {ARM_L: {"rotation": [[0, [0, 0, -80]], [1.5, [0, 0, -80]]]}},
            {ARM_R: {"rotation": [[0, [0, 0, 80]], [1.5, [0, 0, 80]]]}}))},
    ]
    stunt_turns = {1: [0, 0, 360], 2: [360, 0, 0], 3: [0, 360, 0], 4: [360, 0, 360]}
    for n, turn in stunt_turns.items():
        states.append({"name": "Stunt%d" % n, "clip": pose_clip(1.4, {
            BODY: {"rotation": [[0, [0, 0, 0]], [1.4, turn]]}}, loop=False,
            events=[{"time": 1.4, "op": "Finishedstunt"}])})
    flight = ["Fly", "Glide", "Left lean", "Right lean", "Up lean", "Down lean", "Boost"]
    transitions = [{"from": "Standing", "to": "Jump", "when": [{"bool": "Jump", "is": True}],
                    "fade": 0.2},
                   {"from": "Jump", "to": "Fly", "exitTime": 1, "fade": 0.2}]
    by_flag = {"Fly": "Fly", "Leftlean": "Left lean", "Rightlean": "Right lean",
               "Uplean": "Up lean", "Downlean": "Down lean", "Boostnow": "Boost",
               "Continue": "Glide"}
    # The animator restarts in its default state when it is switched on again after a crash;
    # the first flight flag of the continue takes it from there back into flight.
    for flag, state in by_flag.items():
        for source in flight + ["Standing"]:
            if source != state:
                transitions.append({"from": source, "to": state,
                                    "when": [{"bool": flag, "is": True}], "fade": 0.25})
    for n in range(1, 5):
        transitions.append({"from": "any", "to": "Stunt%d" % n,
                            "when": [{"trigger": "Stunt%d" % n}], "fade": 0.1})
        transitions.append({"from": "Stunt%d" % n, "to": "Fly", "exitTime": 1, "fade": 0.2})
    transitions.append({"from": "any", "to": "Parachute", "when": [{"trigger": "Parachute"}],
                        "fade": 0.3})
    for flag, state in by_flag.items():
        transitions.append({"from": "Parachute", "to": state,
                            "when": [{"bool": flag, "is": True}], "fade": 0.3})
    return {"parameters": [{"name": b, "type": "bool"} for b in bools] +
                          [{"name": t, "type": "trigger"} for t in triggers],
            "default": "Standing", "states": states, "transitions": transitions}
