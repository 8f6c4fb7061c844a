"""The pop-up canvas of the start scene: a persistent canvas drawn above the advert panel and
the toasts, holding the promotion pop-ups. Every pop-up is a full-screen page: a dimmed screen
that takes the taps meant for what lies under it, and over it the panel ("PopUp") that drops
in. The pages hide themselves when they are created and show on demand."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import pictures  # noqa: E402
from scene import binding, button, comp, image, label, obj, ref, stretch, text, ui  # noqa: E402

CANVAS = "Pop-up canvas"
# The same number as eng::OverlayOrder::kPopUps (engine/ui/OverlayOrder.h); a test compares them.
CANVAS_ORDER = 10200
DIM = "#000000b3"
PANEL = "#ffffff"
PANEL_SIZE = (1100, 660)
GOLD = "#ffd24a"
GREEN = "#27ae60"
BLUE = "#2f80ed"
GREY = "#5d6d7e"
RED = "#e74c3c"
PICTURES = "textures/popups/"
PANEL_PICTURE = PICTURES + "panel.png"
BUTTON_PICTURE = PICTURES + "button.png"
STARS = 5  # the rating scale; four or more offer the store page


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


def picture(name, size, pos=(0, 0), active=None):
    return ui(name, (0.5, 0.5), (0.5, 0.5), pos, size, [image("#ffffff", sprite=PICTURES + name.lower() + ".png",
                                                                raycastTarget=False)], active=active)


def title(s):
    return label("Title", s, (0.5, 0.5), (0, 235), (1000, 110), 68, GOLD)


def line(name, s, pos, size=(960, 120), font=40):
    return ui(name, (0.5, 0.5), (0.5, 0.5), pos, size, [text(s, font, "#ffffff", bold=False)])


def action(name, caption, target, component, op, pos, size=(420, 120), color=GREEN, font=48, active=None,
           arg=None):
    b = button(name, caption, target, component, op, pos=pos, size=size, color=color, font=font,
               sprite=BUTTON_PICTURE, active=active)
    if arg is not None:
        b["components"][2]["onClick"][0]["arg"] = arg
    return b


def close_cross(target, component, name="CloseBtn"):
    """The round X at the panel's upper right corner."""
    return action(name, "X", target, component, "Close", (510, 290), (110, 110), RED, 56)


def rate_page():
    name = "Rate pop-up"
    me, panel = path(name), path(name, "PopUp")
    stars = []
    for n in range(1, STARS + 1):
        star = ui("Star %d" % n, (0.5, 0.5), (0.5, 0.5), (-340 + 170 * (n - 1), 10), (150, 150), [
            image("#ffffff", sprite=PICTURES + "star_empty.png"),
            comp("Button", onClick=[binding(me, "RatePage", "StarClick", n)])],
            children=[ui("Fill", (0, 0), (0.5, 0.5), (0, 0), (0, 0),
                         [image("#ffffff", sprite=PICTURES + "star.png", raycastTarget=False)],
                         anchor_max=(1, 1), active=False)])
        stars.append(star)
    fills = [ref(panel + "/Stars/Star %d/Fill" % n) for n in range(1, STARS + 1)]
    return page(name, [comp("RatePage", PopUp=ref(panel), FillStars=fills, RateBtn=ref(panel + "/RateBtn"),
                            ThankYouBtn=ref(panel + "/ThankYouBtn"), Desc=ref(panel + "/Desc"))], [
        title("RATE US"),
        line("Desc", "Enjoying the game? Tap a star to rate it!", (0, 135)),
        stretch("Stars", children=stars),
        action("RateBtn", "RATE NOW", me, "RatePage", "RateClick", (0, -215), active=False),
        action("ThankYouBtn", "THANK YOU", me, "RatePage", "ThankYouClick", (0, -215), color=BLUE, active=False),
        close_cross(me, "RatePage", "Close button"),
    ], sprite=PANEL_PICTURE)


def share_page():
    name = "Share pop-up"
    me, panel = path(name), path(name, "PopUp")
    return page(name, [comp("SharePage", PopUp=ref(panel), CloseBtn=ref(panel + "/CloseBtn"),
                            Desc=ref(panel + "/Desc"))], [
        title("SHARE & EARN"),
        line("Desc", "Share the game with friends and earn coins!", (0, 135)),
        picture("Coin", (170, 170), (0, -5)),
        action("Share button", "SHARE", me, "SharePage", "ShareClick", (0, -215)),
        close_cross(me, "SharePage"),
    ], sprite=PANEL_PICTURE)


def coins_added_page():
    name = "Coins added pop-up"
    me, panel = path(name), path(name, "PopUp")
    return page(name, [comp("CoinsAddedPopUp", PopUp=ref(panel), CloseBtn=ref(panel + "/CloseBtn"),
                            Desc=ref(panel + "/Desc"), RewardDesc=ref(panel + "/RewardDesc"))], [
        title("CONGRATULATIONS!"),
        line("Desc", "Thank you!", (0, 140), font=44),
        picture("Coin", (150, 150), (-300, 10)),
        line("RewardDesc", "Your reward 0 Coins", (90, 10), (640, 110), 52),
        action("Watch button", "WATCH VIDEO +100", me, "CoinsAddedPopUp", "WatchVideoClick", (-210, -215),
               (500, 120), font=40),
        action("CloseBtn", "CLOSE", me, "CoinsAddedPopUp", "Close", (290, -215), (320, 120), GREY),
    ], sprite=PANEL_PICTURE)


def welcome_gift_page():
    name = "Welcome gift pop-up"
    me, panel = path(name), path(name, "PopUp")
    return page(name, [comp("WelcomeGiftPage", PopUp=ref(panel), ClaimBtn=ref(panel + "/ClaimBtn"),
                            Desc=ref(panel + "/Desc"))], [
        title("WELCOME GIFT!"),
        picture("Gift", (210, 210), (0, 45)),
        line("Desc", "500 coins to start your first flights", (0, -105)),
        action("ClaimBtn", "CLAIM", me, "WelcomeGiftPage", "claimBtnClick", (0, -225)),
    ], sprite=PANEL_PICTURE)


def menu_ad_page():
    """The house advert: the downloaded picture (16:9) in a frame; a tap on it opens its page."""
    name = "House advert"
    me, panel = path(name), path(name, "PopUp")
    advert = ui("Advert", (0.5, 0.5), (0.5, 0.5), (0, 0), (1200, 675), [
        image("#ffffff"), comp("Button", onClick=[binding(me, "MenuAdPage", "MenuAdClick")])])
    return page(name, [comp("MenuAdPage", MenuAdImg=ref(panel + "/Advert"), CloseBtn=ref(panel + "/CloseBtn"))], [
        advert,
        action("CloseBtn", "X", me, "MenuAdPage", "Close", (610, 345), (110, 110), RED, 56),
    ], size=(1240, 715), panel_color=GOLD)


def pages():
    """The pop-up pages, in draw order (a later page covers an earlier one)."""
    return [menu_ad_page(), share_page(), rate_page(), coins_added_page(), welcome_gift_page()]


def make_pictures(content):
    folder = os.path.join(content, PICTURES)
    pictures.panel_picture(os.path.join(folder, "panel.png"), 550, 330, "#1d4a78", "#0d2340", GOLD, 24, 5)
    pictures.button_picture(os.path.join(folder, "button.png"))
    pictures.star_picture(os.path.join(folder, "star.png"), GOLD, "#fff3b0")
    pictures.star_picture(os.path.join(folder, "star_empty.png"), None, "#7f9bb8")
    pictures.coin_picture(os.path.join(folder, "coin.png"))
    pictures.gift_picture(os.path.join(folder, "gift.png"))


def canvas():
    return obj(CANVAS, comps=[
        comp("KeepAcrossScenes"),
        comp("Canvas", referenceResolution=[1920, 1080], matchWidthOrHeight=1, sortOrder=CANVAS_ORDER)],
        children=pages())
