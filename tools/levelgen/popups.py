"""The pop-up canvas of the start scene: a persistent canvas drawn above the advert panel and
the toasts, holding the promotion pop-ups. Every pop-up is a full-screen page: a dimmed screen
that takes the taps meant for what lies under it, and over it the panel ("PopUp") that drops
in. The pages hide themselves when they are created and show on demand."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from scene import comp, image, obj, stretch, ui  # noqa: E402

CANVAS = "Pop-up canvas"
# The same number as eng::OverlayOrder::kPopUps (engine/ui/OverlayOrder.h); a test compares them.
CANVAS_ORDER = 10200
DIM = "#000000a6"
PANEL = "#10263de6"
PANEL_SIZE = (1100, 660)


def path(*names):
    """The scene path of an object under the pop-up canvas."""
    return "/".join((CANVAS,) + names)


def dim():
    return stretch("Dim", [image(DIM)])


def page(name, comps, panel_children, size=PANEL_SIZE, panel_color=PANEL, sprite=None):
    """A pop-up page: `comps` on its full-screen root, the dimmed screen, then its panel."""
    panel_image = image(panel_color, **({"sprite": sprite} if sprite else {}))
    return stretch(name, list(comps), children=[
        dim(),
        ui("PopUp", (0.5, 0.5), (0.5, 0.5), (0, 0), size, [panel_image], children=panel_children),
    ])


def pages():
    """The pop-up pages, in draw order (a later page covers an earlier one)."""
    return []


def canvas():
    return obj(CANVAS, comps=[
        comp("KeepAcrossScenes"),
        comp("Canvas", referenceResolution=[1920, 1080], matchWidthOrHeight=1, sortOrder=CANVAS_ORDER)],
        children=pages())
