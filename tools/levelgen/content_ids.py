"""What the content and the game's code must agree on, named once on this side: the physics
layers and the positions in the HUD's control list. The game names the same things in
game/level/ContentIds.h; the layer numbers reach it through content/layers.json, written from
LAYERS below, so both sides read one table."""

# Physics layers: the flyer, its sensors and rag-doll on one, everything it can meet on the other.
FLYER_LAYER = 8
COURSE_LAYER = 9
LAYERS = {"Flyer": FLYER_LAYER, "Course": COURSE_LAYER}

# UIcontrol's Controls list, in order: paths under the HUD's "Controls" group. A control's
# position here is its index in the game (hud::kStick, hud::kBoost, ...).
HUD_CONTROLS = ("Joystick", "Parachute button", "Camera button", "Boost button", "Booster label",
                "Timer", "Checkpoint counter", "Stunt counter", "Track button", "Pause button",
                "Stunt set/Stunt button")
STICK, CHUTE, VIEW, BOOST, BOOSTER_LABEL, TIMER, CHECKPOINT_COUNTER, STUNT_COUNTER, TRACK, PAUSE, \
    STUNT = range(len(HUD_CONTROLS))


def layer_table():
    """content/layers.json: the layers' names and numbers."""
    return {"layers": dict(LAYERS)}
