"""The exit confirmation the back key opens: a pop-up page (popups.py) asking whether to leave
the game, with YES and NO growing in. Its root stays active, so it hears the back key, and the
page under it ("ExitInNoNet") shows and hides."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import popups  # noqa: E402
from scene import button, comp, image, label, ref, stretch, ui  # noqa: E402

NAME = "Exit pop-up"
SIZE = (980, 560)
BAND = "#c0392b"


def exit_popup():
    me = popups.path(NAME)
    panel = popups.path(NAME, "ExitInNoNet", "PopUp")
    children = [
        ui("Title band", (0.5, 1), (0.5, 1), (0, 0), (SIZE[0], 130), [image(BAND, raycastTarget=False)],
           children=[label("Title", "EXIT GAME", (0.5, 0.5), (0, 0), (900, 110), 68)]),
        label("Desc", "Do you really want to leave the game?", (0.5, 0.5), (0, 50), (920, 160), 44, "#e8f1fa"),
        button("YesBtn", "YES", me, "ExitPopUp", "YesClick", (0.5, 0), pos=(-220, 60), size=(340, 130),
               color=BAND, font=56),
        button("NoBtn", "NO", me, "ExitPopUp", "NoClick", (0.5, 0), pos=(220, 60), size=(340, 130),
               color="#27ae60", font=56),
    ]
    return stretch(NAME, [comp("ExitPopUp", ExitInNoNet=ref(me + "/ExitInNoNet"), PopUp=ref(panel),
                                YesBtn=ref(panel + "/YesBtn"), NoBtn=ref(panel + "/NoBtn"))],
                   children=[popups.page("ExitInNoNet", [], children, size=SIZE)])


def within(canvas):
    """The pop-up canvas with the exit pop-up last, over every other pop-up."""
    canvas["children"] = canvas.get("children", []) + [exit_popup()]
    return canvas
