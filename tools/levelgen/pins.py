"""Targets and towers a designer pins at a place in a level description, next to the ones the
generator places:

    pins=[dict(kind="Checkpoint", pos=(40, 2600)),
          dict(kind="Obstacle", pos=(-150, 3900), size=(40, 60), name="Old mill")]

kind is "Checkpoint", "Savepoint", "Stunts" (a stunt ring) or "Obstacle"; pos is (x, z) in
world metres, the route starting at (0, 0) heading +z (levels 3 and on fly their written legs
at 1.5 times the length). A pinned target's height follows from the route like a placed one's.
An obstacle may give its footprint (x, z size in metres, 40 by 40 unless given) and a name.

A pinned target wins over placed ones: placed targets that would stand too close to it make
way (a pin within BEND_SNAP of a bend takes the bend's place). Every target, pinned or placed,
then goes through the same route checks (routecheck.py)."""
import numbers

import levels
from target import Target

KINDS = ("Checkpoint", "Savepoint", "Stunts", "Obstacle")
KEYS = {"kind", "pos", "size", "name"}
TOWER_ONLY = {"size", "name"}
BEND_SNAP = 30  # m along the route: a pin this near a bend stands in for the bend's target


def merge(plan, placed, pinned):
    """The level's targets in route order, and its pinned towers."""
    targets, towers = list(placed), []
    name, _ = levels.OBSTACLE[plan.desc["setting"]]
    for k, pin in enumerate(pinned, start=1):
        problem = shape_problem(pin)
        if problem:
            plan.errors.append("level %d, pin %d: %s" % (plan.number, k, problem))
            continue
        x, z = (float(v) for v in pin["pos"])
        s, _, _ = plan.route.nearest(x, z)
        if pin["kind"] == "Obstacle":
            default = "%s %d" % (name, plan.desc["gates"] + len(towers) + 1)
            towers.append(levels.Tower(pin.get("name", default), s, x, z,
                                       tuple(float(v) for v in pin.get("size", (levels.GATE_WIDTH,) * 2)),
                                       pin=pin))
            continue
        targets = insert(plan, targets, pin, s, x, z)
    return targets, towers


def insert(plan, targets, pin, s, x, z):
    ring = Target(pin["kind"], s, x, z, plan.route.at(s)[2], pin=pin)
    bend = next((t for t in targets if t.bend and t.pin is None and abs(t.s - s) <= BEND_SNAP), None)
    if bend is not None:
        ring.bend = True
        targets = [t for t in targets if t is not bend]
    else:
        targets = [t for t in targets if t.bend or t.pin is not None or not crowds(ring, t)]
    return sorted(targets + [ring], key=lambda t: t.s)


def crowds(pinned, placed):
    """Whether a placed target stands where the pinned one leaves no room for it."""
    gap = placed.s - pinned.s
    if abs(gap) < levels.MIN_GAP:
        return True
    if pinned.kind == "Stunts" and 0 < gap < levels.AFTER_STUNT:
        return True
    return placed.kind == "Stunts" and 0 < -gap < levels.AFTER_STUNT


def shape_problem(pin):
    """What is wrong with how a pin is written, or None."""
    if not isinstance(pin, dict):
        return "a pin is a dict(kind=..., pos=(x, z)), not %r" % (pin,)
    unknown = sorted(set(pin) - KEYS)
    if unknown:
        return "unknown key %s (a pin has %s)" % (", ".join(unknown), ", ".join(sorted(KEYS)))
    if pin.get("kind") not in KINDS:
        return "kind %r is none of %s" % (pin.get("kind"), ", ".join(KINDS))
    if not is_numbers(pin.get("pos"), 2):
        return "pos %r is not (x, z) in metres" % (pin.get("pos"),)
    if pin["kind"] != "Obstacle" and TOWER_ONLY & set(pin):
        return "only an obstacle takes %s" % ", ".join(sorted(TOWER_ONLY & set(pin)))
    if "size" in pin and not (is_numbers(pin["size"], 2) and min(pin["size"]) > 0):
        return "size %r is not a footprint (x, z) in metres" % (pin["size"],)
    if "name" in pin and not (isinstance(pin["name"], str) and pin["name"].strip()):
        return "name %r is not a name" % (pin["name"],)
    return None


def is_numbers(value, count):
    return (isinstance(value, (tuple, list)) and len(value) == count and
            all(isinstance(v, numbers.Real) and not isinstance(v, bool) for v in value))
