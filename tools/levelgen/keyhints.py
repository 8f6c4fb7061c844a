"""The key hints overlay: a panel listing the keys of a level on a desktop. The KeyHints script
fills its two columns from the game's own key table, so the keys are written in one place.

The menu holds one under its canvas, shown from the settings page; the first level holds one in
a template of its own (a canvas of its own above the HUD), shown by itself at the start while
the player's key hints option is on."""
from scene import comp, image, label, obj, ref, stretch, text, ui

NAME = "Key hints"
TEMPLATE = "key_hints"
GOLD = "#ffd24a"
# Over the level's HUD (0) and control hints (5), under the promotion canvas (100).
CANVAS_ORDER = 6


def overlay(path=None, show_at_start=False, anchor=(0.5, 0.5), pos=(0, 0)):
    """The overlay at scene path `path` (its parent's path plus NAME): a script on a stretched
    root and the panel it shows. Nothing in it takes a tap, so it never blocks the controls."""
    here = (path or "Canvas/" + NAME) + "/Panel"
    panel = ui("Panel", anchor, (anchor[0], 0.5), pos, (780, 330), [image("#0b1f33e0", raycastTarget=False)],
               children=[
                   label("Title", "KEYS", (0.5, 1), (0, -25), (600, 60), 40, GOLD),
                   ui("Actions", (0, 0), (0, 1), (30, -95), (410, -115),
                      [text("", 28, "#ffffff", "UpperLeft", raycastTarget=False)], anchor_max=(0, 1)),
                   ui("Keys", (1, 0), (1, 1), (-30, -95), (310, -115),
                      [text("", 28, GOLD, "UpperRight", raycastTarget=False)], anchor_max=(1, 1)),
               ])
    return stretch(NAME, [comp("KeyHints", panel=ref(here), keysText=ref(here + "/Keys"),
                               actionsText=ref(here + "/Actions"), showAtStart=show_at_start)],
                   children=[panel])


def level_template():
    """The first level's overlay, at the left edge between the counters and the stick."""
    root = NAME + " canvas"
    return obj(root, comps=[comp("Canvas", referenceResolution=[1920, 1080], matchWidthOrHeight=1,
                                 sortOrder=CANVAS_ORDER)],
               children=[overlay(root + "/" + NAME, show_at_start=True, anchor=(0, 0.5), pos=(40, 90))])
