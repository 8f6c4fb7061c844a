"""Course pieces shared by every level: rings, save points, stunt rings, the finish, ramps,
obstacles, the helicopter, the chase camera with its intro path and the sky and light.

Each kind of ring reads by shape as well as colour: checkpoints are gold round rings, save
points blue square gates, stunt rings purple diamonds. Their trigger fills the opening and is
deep along the route (8 m), so a flyer covering 4 to 6 m a physics step always meets it.
The torus mesh is built around its local z, the trigger's depth axis, so ring meshes stand
upright facing the route with no turn of their own; the stunt ring's four segments already
put its corners up, down and to the sides."""
import math

from content_ids import COURSE_LAYER
from scene import comp, instance, obj, ref


def checkpoint(name, pos, heading=0.0, radius=14.0):
    return obj(name, pos=pos, rot=(0, heading, 0), tag="Checkpoint", layer=COURSE_LAYER, comps=[
        comp("BoxCollider", size=[radius * 1.5, radius * 1.5, 8], isTrigger=True)], children=[
        obj("Ring", comps=[comp("MeshRenderer", mesh="torus", radius=radius, tube=1.4,
                                segments=40, color="#ffcc33")])])


def savepoint(name, pos, heading=0.0, size=26.0):
    bars = []
    half = size / 2
    for n, p, s in (("Top", (0, half, 0), (size + 3, 3, 3)), ("Bottom", (0, -half, 0), (size + 3, 3, 3)),
                    ("Left", (-half, 0, 0), (3, size, 3)), ("Right", (half, 0, 0), (3, size, 3))):
        bars.append(obj(n, pos=p, comps=[comp("MeshRenderer", mesh="box", size=list(s),
                                              color="#2e86de")]))
    return obj(name, pos=pos, rot=(0, heading, 0), tag="Savepoint", layer=COURSE_LAYER, comps=[
        comp("BoxCollider", size=[size, size, 8], isTrigger=True)], children=bars)


def stunt_ring(name, pos, heading=0.0, radius=13.0):
    return obj(name, pos=pos, rot=(0, heading, 0), tag="Stunts", layer=COURSE_LAYER, comps=[
        comp("BoxCollider", size=[radius * 1.4, radius * 1.4, 8], isTrigger=True)], children=[
        obj("Diamond", comps=[comp("MeshRenderer", mesh="torus", radius=radius, tube=1.6,
                                   segments=4, color="#b452ff")])])


def finish(pos, width=320.0, depth=160.0, height=700.0, heading=0.0):
    """The finish volume reaches from below the ground to far above it, so any approach meets
    it before the terrain; the landing target on the ground shows where it is."""
    return obj("Finish", pos=pos, rot=(0, heading, 0), tag="Finishpoint", layer=COURSE_LAYER, comps=[
        comp("BoxCollider", size=[width, height, depth], center=[0, height / 2 - 40, 0],
             isTrigger=True)], children=[
        *target_rings(),
        obj("Flag left", pos=(-width / 2, 25, 0), comps=[comp("MeshRenderer", mesh="box",
                                                              size=[3, 50, 3], color="#ffffff")]),
        obj("Flag right", pos=(width / 2, 25, 0), comps=[comp("MeshRenderer", mesh="box",
                                                              size=[3, 50, 3], color="#ffffff")]),
        obj("Banner", pos=(0, 52, 0), comps=[comp("MeshRenderer", mesh="box",
                                                  size=[width, 6, 1], color="#e74c3c")]),
    ])


TARGET_RINGS = ((46, "#f5f5f5"), (38, "#e74c3c"), (28, "#f5f5f5"), (18, "#e74c3c"), (6, "#ffcc33"))


def target_rings():
    """The landing target: discs stacked 0.2 m apart (enough not to flicker from the air), so
    each ring shows as a band."""
    names = ["Target"] + ["Target ring %d" % k for k in range(1, len(TARGET_RINGS) - 1)] + ["Bullseye"]
    return [obj(n, pos=(0, round(0.3 + 0.2 * k, 2), 0),
                comps=[comp("MeshRenderer", mesh="cylinder", radius=r, height=0.4, segments=40, color=c)])
            for k, (n, (r, c)) in enumerate(zip(names, TARGET_RINGS))]


def ramp(name, pos, heading=0.0, length=30.0, rise=6.0, width=14.0):
    # The ramp's local scale y is how high it throws the flyer.
    return obj("Ramp", pos=pos, rot=(0, heading, 0), scale=(1, rise, 1), layer=COURSE_LAYER, comps=[
        comp("MeshRenderer", mesh="wedge", size=[width, 1, length], color="#d35400"),
        comp("BoxCollider", size=[width, 1, length], center=[0, 0.5, 0])])


def ground(size_x, size_z, centre=(0, 0), colour="#6a994e"):
    return obj("Ground", pos=(centre[0], -1, centre[1]), layer=COURSE_LAYER, comps=[
        comp("MeshRenderer", mesh="box", size=[size_x, 2, size_z], color=colour),
        comp("BoxCollider", size=[size_x, 2, size_z])])


def obstacle(name, pos, size, colour="#7f8c8d"):
    return obj(name, pos=pos, layer=COURSE_LAYER, comps=[
        comp("MeshRenderer", mesh="box", size=list(size), color=colour),
        comp("BoxCollider", size=list(size))])


def helicopter(pos):
    """The helicopter the flyer jumps from: scenery only, no collider can crash the flyer."""
    body = "#c0392b"
    return obj("Helicopter", pos=pos, children=[
        obj("Cabin", pos=(3.2, 0, 0.5), comps=[comp("MeshRenderer", mesh="capsule", radius=1.6,
                                                     height=6, color=body)], rot=(90, 0, 0)),
        obj("Tail", pos=(3.2, 0.6, -5), comps=[comp("MeshRenderer", mesh="box",
                                                    size=[0.6, 0.6, 6], color=body)]),
        obj("Rotor", pos=(3.2, 2, 0.5), comps=[comp("MeshRenderer", mesh="box",
                                                    size=[12, 0.1, 0.5], color="#222222")]),
        obj("Skid", pos=(3.2, -1.9, 0.5), comps=[comp("MeshRenderer", mesh="box",
                                                      size=[2.6, 0.15, 4], color="#333333")]),
    ])


def intro_path(points):
    return obj("Intro path", children=[obj("Point %d" % (i + 1), pos=p) for i, p in enumerate(points)])


def chase_camera(start):
    # No reference into the flyer: the spawn point makes it at run time, after the scene's
    # references are resolved, and the camera takes the flyer's own camera anchor.
    return obj("Main Camera", tag="MainCamera", pos=start, comps=[
        comp("Camera", fieldOfView=62, nearClipPlane=0.3, farClipPlane=6000),
        comp("Camfollow", Introcamset=ref("Intro path")),
    ])


def environment(sky_top, sky_horizon, fog, sun_rot=(50, 30, 0), fog_end=4200, ambient="#8090a0"):
    return [
        obj("Sun", rot=sun_rot, comps=[comp("Light", color="#fff4e0", intensity=1.1,
                                            ambient=ambient)]),
        obj("Sky", comps=[comp("Skybox", topColor=sky_top, horizonColor=sky_horizon,
                               bottomColor=fog)]),
        obj("Atmosphere", comps=[comp("Environment", fog=True, fogColor=fog, fogStart=600,
                                      fogEnd=fog_end)]),
    ]


def intro_points(start, first_target):
    """A sweep from ahead of the course back to behind the helicopter."""
    sx, sy, sz = start
    tx, ty, tz = first_target
    return [(tx + 60, ty + 80, tz - 200), (sx + 140, sy + 60, sz + 260), (sx + 80, sy + 25, sz + 30),
            (sx + 2, sy + 4, sz - 14)]
