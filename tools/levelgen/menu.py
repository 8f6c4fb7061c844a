"""The start scene and the menu scene: the 3D backdrop (landscape, turning sky, the camera's
approach path and the menu character in its wing suit) and the menu pages (main menu, level
selection, suit selection, settings), plus the pictures and suit textures they show.

Layout is for the 1920x1080 reference canvas scaled by height: wider screens (2340x1080) gain
room at the sides, so everything fits in the middle 1920 units or hangs off an edge. Pages that
slide sit at local position 0 (their on-screen place) with their content inside them."""
import math
import os

import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import exitpopup  # noqa: E402
import flyer  # noqa: E402
import keyhints  # noqa: E402
import moregames  # noqa: E402
import pictures  # noqa: E402
import sound  # noqa: E402
import popups  # noqa: E402
import playservices  # noqa: E402
import promotion  # noqa: E402
import push  # noqa: E402
from scene import (binding, button, comp, image, label, obj, ref, stretch, text, ui, write)  # noqa: E402

LEVELS = 20
PANEL = "#0b1f33d9"
GOLD = "#ffd24a"
GREEN = "#27ae60"
BLUE = "#2f80ed"
GREY = "#34495e"

# Prices rise with the suit: the second suit costs 500 coins, each next one 500 more.
PRICES = [0] + [500 * k for k in range(1, flyer.SUITS)]
SUIT_MATERIALS = {"Body1": "suit_body", "Body2": "suit_wing", "Bagmat": "suit_trim",
                  "Helmetmat": "suit_helmet"}

# Rendered by tools/soundgen, in the order of Soundmanager's clip numbers.
MENU_CLIPS = ["audio/menu_music.ogg", "audio/click.ogg", "audio/level_click.ogg",
              "audio/menu_character.ogg"]

# 3D places (metres). The camera ends just behind and above the character's resting place.
CAMERA_PATH = [(70, 140, -160), (30, 85, -60), (6, 57, -14), (0, 51.4, -0.6)]
LOOK_POINT = (0, 49.75, 4)
REST_POS = (0, 50, 4)
STAND_POS = (2.1, 49.6, 4)
CHARACTER_START = (-40, 95, 160)


# ------------------------------------------------------------------ pictures

def make_pictures(content):
    for n in range(1, LEVELS + 1):
        pictures.level_picture(os.path.join(content, "textures/menu/level_%d.png" % n), n)
    for k, (suit, wing) in enumerate(flyer.SUIT_COLOURS):
        pictures.suit_picture(os.path.join(content, "textures/menu/suit_%d.png" % (k + 1)), suit, wing)
        pictures.suit_textures(content, k, suit, wing)
    pictures.lock_picture(os.path.join(content, "textures/menu/lock.png"))
    pictures.sound_picture(os.path.join(content, "textures/menu/sound_on.png"), True)
    pictures.sound_picture(os.path.join(content, "textures/menu/sound_off.png"), False)
    popups.make_pictures(content)


def suit_texture(kind, k):
    return "textures/suits/%s_%d.png" % (kind, k + 1)


# ------------------------------------------------------------------ 3D backdrop

def environment():
    return [
        obj("Sun", rot=(40, 35, 0), comps=[comp("Light", color="#fff4e0", intensity=1.1,
                                                ambient="#8a9ab0")]),
        obj("Sky", comps=[comp("Skybox", topColor="#3b7dd8", horizonColor="#d5e6f5",
                               bottomColor="#c9dcea", sunSize=0.05)]),
        obj("Atmosphere", comps=[comp("Environment", fog=True, fogColor="#c9dcea", fogStart=300,
                                      fogEnd=2600)]),
    ]


def landscape():
    trees = []
    for i in range(40):
        a = i * 2.399
        r = 60 + (i * 37) % 260
        trees.append([round(math.cos(a) * r, 1), 4, round(150 + math.sin(a) * r, 1)])
    return obj("Landscape", children=[
        obj("Ground", pos=(0, 0, 0), comps=[comp("MeshRenderer", mesh="plane", size=[6000, 1, 6000],
                                                 color="#5f8f4a", texture="builtin:grain",
                                                 textureScale=[500, 500])]),
        obj("Mountains", pos=(-1500, -40, 600), comps=[
            comp("TerrainRenderer", size=[3000, 340, 1500], cells=160, seed=7, noiseScale=0.003,
                 edgeFalloff=400)]),
        obj("Trees", comps=[comp("InstancedRenderer", mesh="cone", radius=3, height=9, segments=10,
                                 color="#2f6b3a", positions=trees)]),
    ])


def camera_path():
    points = [obj("Point %d" % (i + 1), pos=p, comps=[
        comp("MeshRenderer", mesh="sphere", radius=0.5, color="#ff00ff")])
        for i, p in enumerate(CAMERA_PATH)]
    return obj("Camera path", comps=[
        comp("Menucamfollow", Camobj=ref("Main Camera"), Lookobj=ref("Look point"),
             _playerpos=ref("Player pos"), _Upgradepos=ref("Upgrade pos"),
             _charanim=ref("Menu character"))], children=points)


def character_model():
    """The flyer's look (limb boxes in the shared suit materials, fifteen suits of two wing
    pieces), without its flight parts: a character for show."""
    parts = {"Pelvis": "suit_wing", "Spine": "suit_body", "Head": "suit_helmet",
             "Upper arm L": "suit_body", "Lower arm L": "suit_body", "Upper arm R": "suit_body",
             "Lower arm R": "suit_body", "Upper leg L": "suit_wing", "Lower leg L": "suit_wing",
             "Upper leg R": "suit_wing", "Lower leg R": "suit_wing"}

    def build(name):
        pos, size = next((l[2], l[3]) for l in flyer.LIMBS if l[0] == name)
        kids = [build(n) for n, p, _, _ in flyer.LIMBS if p and p.split("/")[-1] == name]
        if name == "Spine":
            kids.append(obj("Bag", pos=(0, 0.16, -0.02), comps=[
                comp("MeshRenderer", mesh="box", size=[0.32, 0.12, 0.3], materials=["suit_trim"])]))
        return obj(name, pos=pos, comps=[comp("MeshRenderer", mesh="box", size=list(size),
                                               materials=[parts[name]])], children=kids)
    wings = []
    for k in range(flyer.SUITS):
        _, wing = flyer.SUIT_COLOURS[k]
        wings.append(obj("Wing L %d" % (k + 1), pos=(-0.45, 0, 0.08), active=False, comps=[
            comp("MeshRenderer", mesh="box", size=[0.62, 0.025, 0.7], color=wing)]))
        wings.append(obj("Wing R %d" % (k + 1), pos=(0.45, 0, 0.08), active=False, comps=[
            comp("MeshRenderer", mesh="box", size=[0.62, 0.025, 0.7], color=wing)]))
    return obj("Model", children=[build("Pelvis"), obj("Visor", pos=(0, 0.1, 0.74), comps=[
        comp("MeshRenderer", mesh="box", size=[0.18, 0.06, 0.08], materials=["suit_trim"])])] + wings)


def wing_refs():
    return [ref("Menu character/Model/Wing %s %d" % (side, k + 1))
            for k in range(flyer.SUITS) for side in ("L", "R")]


def menu_character():
    return obj("Menu character", pos=CHARACTER_START, rot=(0, 180, 0), comps=[
        comp("Animator", controller="anim/controllers/menu_character.json")],
        children=[character_model()])


MODEL = "Model"
ARM_L = "Model/Pelvis/Spine/Upper arm L"
ARM_R = "Model/Pelvis/Spine/Upper arm R"
LEG_L = "Model/Pelvis/Upper leg L"
LEG_R = "Model/Pelvis/Upper leg R"


def clip(length, parts, loop=True):
    return {"length": length, "loop": loop, "interpolation": "smooth", "parts": parts}


def held(pitch, roll=0, bob=0.0, length=2.0, arms=0, legs=0):
    """A pose held with a gentle bob: body pitch and roll, arms and legs spread by degrees."""
    return clip(length, {
        MODEL: {"rotation": [[0, [pitch, 0, roll]], [length / 2, [pitch + 3, 0, roll]], [length, [pitch, 0, roll]]],
                "position": [[0, [0, 0, 0]], [length / 2, [0, bob, 0]], [length, [0, 0, 0]]]},
        ARM_L: {"rotation": [[0, [0, 0, -arms]], [length, [0, 0, -arms]]]},
        ARM_R: {"rotation": [[0, [0, 0, arms]], [length, [0, 0, arms]]]},
        LEG_L: {"rotation": [[0, [0, legs, 0]], [length, [0, legs, 0]]]},
        LEG_R: {"rotation": [[0, [0, -legs, 0]], [length, [0, -legs, 0]]]},
    })


def character_controller():
    """Rest (upright, arms down) until "Flynow"; then flight facing the camera, or the suit
    stand (upright, arms and legs spread to show the suit) while "Suitstand" is set; "Stunt2"
    is a barrel roll from either."""
    states = [
        {"name": "Rest", "clip": held(-85, arms=70, length=2.0)},
        {"name": "Fly", "clip": held(25, bob=0.12, length=2.4, arms=4, legs=6)},
        {"name": "Suit stand", "clip": held(-88, bob=0.04, length=3.0, arms=18, legs=8)},
        {"name": "Stunt2", "clip": clip(1.2, {MODEL: {"rotation": [[0, [-40, 0, 0]], [0.6, [-40, 0, 180]],
                                                                   [1.2, [-40, 0, 360]]]}}, loop=False)},
    ]
    transitions = [
        {"from": "Rest", "to": "Fly", "when": [{"trigger": "Flynow"}], "fade": 0.5},
        {"from": "any", "to": "Stunt2", "when": [{"trigger": "Stunt2"}], "fade": 0.15},
        {"from": "Stunt2", "to": "Suit stand", "exitTime": 1, "when": [{"bool": "Suitstand", "is": True}],
         "fade": 0.25},
        {"from": "Stunt2", "to": "Fly", "exitTime": 1, "when": [{"bool": "Suitstand", "is": False}],
         "fade": 0.25},
        {"from": "Fly", "to": "Suit stand", "when": [{"bool": "Suitstand", "is": True}], "fade": 0.4},
        {"from": "Suit stand", "to": "Fly", "when": [{"bool": "Suitstand", "is": False}], "fade": 0.4},
    ]
    return {"parameters": [{"name": "Flynow", "type": "trigger"}, {"name": "Stunt2", "type": "trigger"},
                           {"name": "Suitstand", "type": "bool"}],
            "default": "Rest", "states": states, "transitions": transitions}


def sound_manager():
    channels = [obj(n, comps=[comp("AudioSource", playOnAwake=False, group=g)])
                for n, g in (("Music channel", sound.MUSIC_GROUP), ("Click channel", sound.EFFECTS_GROUP),
                             ("Character channel", sound.EFFECTS_GROUP))]
    return obj("Sound manager", comps=[
        comp("Soundmanager", Clips=MENU_CLIPS,
             _thissource=[ref("Sound manager/" + c["name"]) for c in channels])], children=channels)


# ------------------------------------------------------------------ UI

SM = "Sound manager"
CANVAS = "Canvas"


def page_path(*parts):
    return "/".join((CANVAS,) + parts)


def coins(name, pos=(-230, -70), anchor=(1, 1)):
    """A coin counter hanging off the top right corner: a gold coin and the total."""
    return ui(name, anchor, (0.5, 0.5), pos, (360, 96), [image("#00000080")], children=[
        ui("Coin", (0, 0.5), (0.5, 0.5), (52, 0), (64, 64), [image(GOLD, sprite="builtin:circle",
                                                                    raycastTarget=False)]),
        ui("Value", (0, 0), (0, 0.5), (96, 0), (-110, 0), [text("1000", 50, "#ffffff", "MiddleLeft")],
           anchor_max=(1, 1)),
    ])


def main_menu():
    page = page_path("Menu page")
    MP = "Menupage"
    lower = stretch("Lower half", children=[
        button("Play button", "PLAY", page, MP, "Levelsopen", pos=(0, -430), size=(440, 150),
               color=GREEN, font=64),
        button("Suits button", "SUITS", page, MP, "Showupgradenow", pos=(-420, -430), size=(300, 120),
               color=BLUE, font=46),
        button("Settings button", "SETTINGS", page, MP, "Settingsopen", pos=(420, -430), size=(300, 120),
               color=GREY, font=42),
        button("More games button", "MORE GAMES", page, MP, "Moregamesopen", pos=(-790, -380),
               size=(290, 84), color=GREY, font=32),
        ui("Rate button", (0.5, 0.5), (0.5, 0.5), (-790, -480), (290, 84),
           [image("#e67e22"), comp("Button"), comp("RateBtnHandler")],
           children=[ui("Caption", (0, 0), (0.5, 0.5), (0, 0), (0, 0), [text("RATE US", 32)],
                        anchor_max=(1, 1))]),
        button("Leaderboard button", "LEADERBOARD", page, MP, "Showleaderboards", pos=(790, -380),
               size=(290, 84), color=GREY, font=30),
        button("Achievements button", "ACHIEVEMENTS", page, MP, "Showachievements", pos=(790, -480),
               size=(290, 84), color=GREY, font=28),
    ])
    coin_display = coins("Coins")
    coin_display["components"].append(comp("Checkcash", _Cashtext=ref(page + "/Upper half/Coins/Value")))
    upper = stretch("Upper half", children=[
        label("Title", "WINGSUIT FLIGHT", (0.5, 0.5), (0, 450), (1100, 130), 96, "#ffffff"),
        label("Subtitle", "FLY THE SKY", (0.5, 0.5), (0, 350), (800, 60), 38, GOLD),
        # Shown by the menu page only while the settings file cannot be opened.
        ui("Store note", (0.5, 0.5), (0.5, 0.5), (0, 280), (1320, 64), [image("#000000b0", raycastTarget=False)],
           active=False, children=[
               label("Text", "PROGRESS CANNOT BE SAVED: IT LASTS UNTIL THE GAME CLOSES", (0.5, 0.5), (0, 0),
                     (1300, 56), 34, "#ffab91")]),
        coin_display,
        moregames.follow_us_button((0, 1), (230, -70), (360, 96), 44),
    ])
    frames = [
        ui("Frame 1", (0.5, 0.5), (0.5, 1), (0, 0), (4000, 600), [image("#0b1f33b0", raycastTarget=False)]),
        ui("Frame 2", (0.5, 0.5), (0.5, 0), (0, 0), (4000, 600), [image("#0b1f33b0", raycastTarget=False)]),
    ]
    frames[0]["position"] = [0, -925, 0]
    frames[1]["position"] = [0, 925, 0]
    return stretch("Menu page", [comp(MP, _Levelsobj=ref(page_path("Level page")),
                                      _Settingsobj=ref(page_path("Settings page")),
                                      _Upgradeobj=ref(page_path("Suit page")),
                                      _set1=ref(page + "/Lower half"), _set2=ref(page + "/Upper half"),
                                      _Frame1=ref(page + "/Frame 1"), _Frame2=ref(page + "/Frame 2"),
                                      _Ratebtn=ref(page + "/Lower half/Rate button"),
                                      Storenote=ref(page + "/Upper half/Store note"),
                                      _Soundmanager=ref(SM), Levelcount=LEVELS)],
                   children=frames + [lower, upper])


def level_entry(n, page):
    return ui("Level %d" % n, (0, 0.5), (0, 0.5), (40 + (n - 1) * 330, 0), (300, 380),
              [image("#16324f"), comp("Button", onClick=[binding(page, "Levelselection", "Selectnow", n)])],
              children=[
                  # The selection glow lies under the picture and the words, not over them.
                  ui("Selectbtn", (0, 0), (0.5, 0.5), (0, 0), (0, 0),
                     [image("#ffd24a50", raycastTarget=False)], anchor_max=(1, 1), active=False),
                  ui("Levelimg", (0.5, 1), (0.5, 1), (0, -14), (272, 200),
                     [image("#ffffff", sprite="textures/menu/level_%d.png" % n, raycastTarget=False)]),
                  ui("Leveltext", (0.5, 0), (0.5, 0), (0, 40), (290, 90),
                     [text("LEVEL", 46, "#ffffff", raycastTarget=False)]),
                  ui("Lock", (0.5, 1), (0.5, 0.5), (0, -114), (150, 150),
                     [image("#ffffff", sprite="textures/menu/lock.png", raycastTarget=False)]),
                  level_record(),
              ])


def level_record():
    """A completed level's best: its stars and its best time, on a strip along the picture's
    foot. The level page shows it once the level has a record."""
    stars = [ui("Star %d" % (i + 1), (0, 0.5), (0.5, 0.5), (30 + 44 * i, 0), (42, 42),
                [image(GOLD, sprite="builtin:star", raycastTarget=False)]) for i in range(3)]
    return ui("Record", (0.5, 1), (0.5, 1), (0, -160), (272, 54), [image("#000000b0", raycastTarget=False)],
              active=False, children=stars + [
                  ui("Best time", (1, 0), (1, 0.5), (-10, 0), (130, 0),
                     [text("", 34, "#ffffff", "MiddleRight", raycastTarget=False)], anchor_max=(1, 1))])


def level_page():
    page = page_path("Level page")
    content_width = 40 + LEVELS * 330 + 10
    entries = [level_entry(n, page) for n in range(1, LEVELS + 1)]
    viewport = ui("Viewport", (0, 0.5), (0.5, 0.5), (0, 20), (0, 420), [], anchor_max=(1, 0.5), children=[
        ui("Levels", (0, 0.5), (0, 0.5), (0, 0), (content_width, 400), children=entries)])
    bar = ui("Scroll bar", (0.5, 0.5), (0.5, 0.5), (0, -300), (1500, 36), [
        image("#ffffff40"),
        comp("Scrollbar", handleRect=ref(page + "/Scroll bar/Handle"),
             content=ref(page + "/Viewport/Levels"), viewport=ref(page + "/Viewport"),
             direction="LeftToRight")], children=[
        ui("Handle", (0, 0), (0.5, 0.5), (0, 0), (0, 0), [image(GOLD)], anchor_max=(0.2, 1))])
    coin_display = coins("Coins")
    coin_display["components"].append(comp("Checkcash", _Cashtext=ref(page + "/Coins/Value")))
    return stretch("Level page", [comp("Levelselection", _Menuobj=ref(page_path("Menu page")),
                                       Parentobj=ref(page + "/Viewport/Levels"),
                                       _Upgradeobj=ref(page_path("Suit page")),
                                       Levelscreenobj=ref(page_path("Level dim")),
                                       _Soundmanager=ref(SM), _Scrollbarobj=ref(page + "/Scroll bar"))],
                   children=[
                       label("Title", "SELECT LEVEL", (0.5, 0.5), (0, 400), (1000, 120), 84),
                       button("Back button", "BACK", page, "Levelselection", "Showmenupage", (0, 1),
                              (160, -80), (240, 100), GREY, 44),
                       coin_display, viewport, bar,
                       label("Hint", "PICK AN OPEN LEVEL", (0.5, 0.5), (0, -380), (1000, 60), 36, GOLD),
                   ])


def suit_page():
    page = page_path("Suit page")
    UP = "Upgradepage"
    panel = ui("Panel", (0.5, 0.5), (0.5, 0.5), (-560, -70), (640, 820), [image(PANEL)], children=[
        label("Title", "SUITS", (0.5, 1), (0, -40), (600, 90), 70),
        ui("Suit picture", (0.5, 1), (0.5, 1), (0, -140), (260, 260), [image("#ffffff",
                                                                              sprite="textures/menu/suit_1.png")]),
        ui("Cost bar", (0.5, 0.5), (0.5, 0.5), (0, -40), (420, 90), [image("#00000080")], children=[
            ui("Coin", (0, 0.5), (0.5, 0.5), (60, 0), (60, 60), [image(GOLD, sprite="builtin:circle",
                                                                        raycastTarget=False)]),
            ui("Cost", (0, 0), (0, 0.5), (110, 0), (-130, 0), [text("", 50, GOLD, "MiddleLeft")],
               anchor_max=(1, 1))]),
        button("Buy button", "BUY", page, UP, "Puchasecharnow", pos=(-145, -160), size=(270, 110),
               color="#e67e22", font=50),
        ui("Play button", (0.5, 0.5), (0.5, 0.5), (145, -160), (270, 110), [
            image(GREEN), comp("Button", onClick=[binding(page, UP, "Gogolevelnow", 0)])], children=[
            ui("Caption", (0, 0), (0.5, 0.5), (0, 0), (0, 0), [text("PLAY", 50)], anchor_max=(1, 1))]),
        # Hands the share link to the share action; the shown suit unlocks 3 s later.
        button("Share button", "SHARE", page, UP, "Fbshare", pos=(-145, -295), size=(270, 100),
               color="#3b5998", font=42),
        # Trying a suit for free has no action yet; the page keeps it hidden.
        button("Try free button", "TRY FREE", page, UP, "TryFreeClick", pos=(145, -295), size=(270, 100),
               color="#8e44ad", font=40, active=False),
    ])
    coin_text = coins("Coins")
    return stretch("Suit page", [comp(UP,
                                      _Upgradecharimg=ref(page + "/Panel/Suit picture"),
                                      Totalupgradeimgs=["textures/menu/suit_%d.png" % (k + 1)
                                                        for k in range(flyer.SUITS)],
                                      Totalcosttexts=PRICES,
                                      _costtext=ref(page + "/Panel/Cost bar/Cost"),
                                      _Availablecosttext=ref(page + "/Coins/Value"),
                                      _Levelobj=ref(page_path("Level page")),
                                      Playbtn=ref(page + "/Panel/Play button"),
                                      Buybtn=ref(page + "/Panel/Buy button"),
                                      _Loadingset=ref(page_path("Loading")),
                                      _Costbar=ref(page + "/Panel/Cost bar"),
                                      _wingobjs=wing_refs(),
                                      _Charanim=ref("Menu character"),
                                      _Soundmanager=ref(SM),
                                      Bagtextures=[suit_texture("bag", k) for k in range(flyer.SUITS)],
                                      Charactertexture1=[suit_texture("body1", k) for k in range(flyer.SUITS)],
                                      Chartexture2=[suit_texture("body2", k) for k in range(flyer.SUITS)],
                                      Helmettextures=[suit_texture("helmet", k) for k in range(flyer.SUITS)],
                                      tryFreeButton=ref(page + "/Panel/Try free button"),
                                      **SUIT_MATERIALS)],
                   children=[
                       panel,
                       button("Previous button", "<", page, UP, "Prevclick", pos=(140, -20), size=(140, 160),
                              color=GREY, font=90),
                       button("Next button", ">", page, UP, "Nextclick", pos=(830, -20), size=(140, 160),
                              color=GREY, font=90),
                       button("Back button", "BACK", page, UP, "showlevlselectionpage", (0, 1), (160, -80),
                              (240, 100), GREY, 44),
                       coin_text,
                   ])


def slider(name, path, pos, size=(380, 40)):
    """A slider: a track whose handle (a tenth of it) marks a value 0..1; a press on the track
    moves the handle there and a drag slides it."""
    return ui(name, (0.5, 0.5), (0.5, 0.5), pos, size, [
        image("#ffffff40"),
        comp("Scrollbar", handleRect=ref(path + "/" + name + "/Handle"), direction="LeftToRight",
             size=0.1, sizeFromContent=False)], children=[
        ui("Handle", (0, 0), (0.5, 0.5), (0, 0), (0, 12), [image(GOLD, raycastTarget=False)],
           anchor_max=(0.1, 1))])


def option_label(name, caption, pos, font=38):
    return label(name, caption, (0.5, 0.5), pos, (340, 70), font, "#ffffff", "MiddleLeft")


# Within a column centred at x: the row's label from x - 400, its control from x - 50, and a
# slider's value up to x + 325, so the two columns keep a gap between them.
LABEL_DX, CONTROL_DX, VALUE_DX = -230, 110, 260


def slider_row(kind, caption, panel, x, y):
    return [option_label(kind + " label", caption, (x + LABEL_DX, y)),
            slider(kind + " slider", panel, (x + 60, y), size=(220, 40)),
            label(kind + " value", "", (0.5, 0.5), (x + VALUE_DX, y), (130, 70), 38, GOLD, "MiddleRight")]


def toggle(name, panel, op, pos, size=(170, 90), color=BLUE, caption="", font=40):
    """A button of the options panel; the panel writes ON or OFF into an empty caption."""
    return ui(name, (0.5, 0.5), (0.5, 0.5), pos, size, [
        image(color), comp("Button", onClick=[binding(panel, "OptionsPanel", op)])], children=[
        ui("Caption", (0, 0), (0.5, 0.5), (0, 0), (0, 0), [text(caption, font)], anchor_max=(1, 1))])


# Left column: sound; right column: steering and the key hints. Centres of the columns (x).
SOUND_X, CONTROLS_X = -390, 390


def option_rows(panel):
    sx, cx = SOUND_X, CONTROLS_X
    return [
        label("Sound title", "SOUND", (0.5, 0.5), (sx, 300), (700, 70), 48, GOLD),
        label("Controls title", "CONTROLS", (0.5, 0.5), (cx, 300), (700, 70), 48, GOLD),
        option_label("Sound label", "SOUND", (sx + LABEL_DX, 190)),
        ui("Mute frame", (0.5, 0.5), (0.5, 0.5), (sx + CONTROL_DX, 190), (140, 140),
           [image(BLUE, raycastTarget=False)]),
        ui("Mute button", (0.5, 0.5), (0.5, 0.5), (sx + CONTROL_DX, 190), (124, 124), [
            image("#ffffff", sprite="textures/menu/sound_on.png"),
            comp("Button", onClick=[binding(page_path("Settings page"), "Settingspage", "Mutefunction")])]),
        *slider_row("Music", "MUSIC", panel, sx, 70),
        *slider_row("Effects", "EFFECTS", panel, sx, -30),
        option_label("Invert label", "INVERT UP/DOWN", (cx + LABEL_DX, 190), font=32),
        toggle("Invert button", panel, "toggleInvertVertical", (cx + CONTROL_DX + 50, 190)),
        *slider_row("Steering", "STEERING", panel, cx, 70),
        option_label("Key hints label", "KEY HINTS", (cx + LABEL_DX, -30)),
        toggle("Key hints button", panel, "toggleKeyHints", (cx + 40, -30), size=(150, 90)),
        toggle("Show keys button", panel, "showKeyHints", (cx + 235, -30), size=(220, 90), color=GREY,
               caption="SHOW KEYS", font=32),
    ]


def settings_page():
    page = page_path("Settings page")
    panel = page + "/Panel"
    SP = "Settingspage"
    rows = option_rows(panel)
    options = comp("OptionsPanel", invertText=ref(panel + "/Invert button/Caption"),
                   keyHintsText=ref(panel + "/Key hints button/Caption"),
                   sensitivitySlider=ref(panel + "/Steering slider"), sensitivityText=ref(panel + "/Steering value"),
                   musicSlider=ref(panel + "/Music slider"), musicText=ref(panel + "/Music value"),
                   effectsSlider=ref(panel + "/Effects slider"), effectsText=ref(panel + "/Effects value"),
                   keyHints=ref(page_path(keyhints.NAME)))
    return stretch("Settings page", [comp(SP, _Menuobj=ref(page_path("Menu page")),
                                          _Mutetex="textures/menu/sound_on.png",
                                          _Unmutetex="textures/menu/sound_off.png",
                                          _Mutebutton=ref(panel + "/Mute button"),
                                          _Soundmanager=ref(SM))],
                   children=[ui("Panel", (0.5, 0.5), (0.5, 0.5), (0, 0), (1640, 960), [image(PANEL), options],
                                children=[
                       label("Title", "SETTINGS", (0.5, 1), (0, -40), (800, 100), 76),
                       *rows,
                       label("Follow label", "FOLLOW OR SHARE FOR COINS", (0.5, 0.5), (0, -140), (800, 60), 40,
                             GOLD),
                       moregames.settings_follow_row((0, -230)),
                       button("Back button", "BACK", page, SP, "Openmenu", pos=(0, -375), size=(300, 110),
                              color=GREY, font=50),
                   ])])


def loading_screen():
    return stretch("Loading", [image("#081521")], active=False, children=[
        label("Text", "LOADING...", (0.5, 0.5), (0, 0), (900, 140), 80)])


def canvas():
    # Child order is draw order: the dimming screen under the level page, loading on top.
    return obj("Canvas", comps=[comp("Canvas", referenceResolution=[1920, 1080], matchWidthOrHeight=1)],
               children=[
                   main_menu(),
                   stretch("Level dim", [image("#000000", raycastTarget=False)]),
                   level_page(), suit_page(), settings_page(), keyhints.overlay(), loading_screen(),
               ])


def menu_scene():
    return {"objects": environment() + [
        landscape(),
        obj("Main Camera", tag="MainCamera", pos=CAMERA_PATH[0], comps=[
            comp("Camera", fieldOfView=60, nearClipPlane=0.3, farClipPlane=5000)]),
        camera_path(),
        obj("Look point", pos=LOOK_POINT),
        obj("Player pos", pos=REST_POS, rot=(0, 180, 0)),
        obj("Upgrade pos", pos=STAND_POS, rot=(0, 200, 0)),
        menu_character(),
        sound_manager(),
        canvas(),
    ]}


# Above every scene's canvas (the control hint overlay of the levels draws at 5).
PROMOTION_CANVAS_ORDER = 100


def promotion_objects():
    """The promotion services: roots that outlive the start scene, with their own canvas for
    the loading line and the advert panels."""
    return [
        obj("AdManager", comps=[comp("KeepAcrossScenes"),
                                comp("AdManager", Loading=ref("Promotion canvas/Loading")),
                                comp("CallbacksController"),
                                comp("FullScreenController"),
                                comp("XMLReader"),
                                promotion.adapter(),
                                comp("WebViewController")]),
        obj("Promotion canvas", comps=[
            comp("KeepAcrossScenes"),
            comp("Canvas", referenceResolution=[1920, 1080], matchWidthOrHeight=1,
                 sortOrder=PROMOTION_CANVAS_ORDER)], children=[
            *moregames.promotion_pieces("Promotion canvas"),
            label("Loading", "LOADING...", (0.5, 0.5), (0, -120), (800, 80), 48, GOLD, active=False),
            promotion.overlay("Promotion canvas"),
        ]),
        exitpopup.within(popups.canvas()),
    ] + playservices.objects() + push.objects()


def start_scene():
    return {"objects": environment() + [
        landscape(),
        obj("Main Camera", tag="MainCamera", pos=(0, 60, -120), rot=(6, 0, 0), comps=[
            comp("Camera", fieldOfView=60, nearClipPlane=0.3, farClipPlane=6000)]),
        obj("Premenu", comps=[comp("Premenu")]),
        obj("Canvas", comps=[comp("Canvas", referenceResolution=[1920, 1080], matchWidthOrHeight=1)],
            children=[
                ui("Band", (0, 0.5), (0.5, 0.5), (0, 20), (0, 420), [image("#0b1f33a0", raycastTarget=False)],
                   anchor_max=(1, 0.5)),
                label("Title", "WINGSUIT FLIGHT", (0.5, 0.5), (0, 80), (1400, 180), 120),
            ]),
    ] + promotion_objects()}


def generate(content):
    make_pictures(content)
    write(os.path.join(content, "anim/controllers/menu_character.json"), character_controller())
    write(os.path.join(content, "scenes/Menu.json"), menu_scene())
    write(os.path.join(content, "scenes/Start.json"), start_scene())


if __name__ == "__main__":
    out = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "content")
    generate(out)
    print("wrote the start and menu scenes, their pictures and the suit textures under", out)
