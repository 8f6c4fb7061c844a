"""The remote configuration the game ships with, under content/ads2018/: the common file
"allcomman.xml", one menu-advert file per game category, and the pictures they link to (a house
advert per category and the more-games icons), drawn in code. The default configuration
address points at this folder, so the game reads its configuration with no server; a real
deployment serves the same files over https. Standard library only; the same run always
writes the same files.

    python3 tools/adsgen/adsgen.py
"""
import math
import os
import sys
from xml.sax.saxutils import quoteattr

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "levelgen"))
from pictures import hex_rgb, mix, write_png  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
FOLDER = os.path.join(ROOT, "content", "ads2018")
STORE = "market://details?id="
APP_ID = "com.example.wingsuit"  # the engine's default application identifier

# Category file, the promoted game of its house advert, and that advert's two colours.
CATEGORIES = [
    ("Driving.xml", "com.example.hillracer", "#2f6fb5", "#f5c542"),
    ("Simulation.xml", "com.example.skypilot", "#3a8fd0", "#ffffff"),
    ("Action.xml", "com.example.rooftoprun", "#b33a3a", "#ffd24a"),
    ("Racing.xml", "com.example.kartdash", "#1f1f28", "#f0f0f0"),
    ("Casual.xml", "com.example.bubblepop", "#e07ab5", "#fff2a8"),
    ("Tapping.xml", "com.example.tapjump", "#36a852", "#ffffff"),
    ("Match3.xml", "com.example.gemrow", "#6a3fb5", "#7ee0f0"),
    ("Innovative.xml", "com.example.paperglide", "#e8833a", "#203050"),
]

# The more-games strip: icon colours and the promoted games.
MORE_GAMES = [
    ("#2f6fb5", "#f5c542", "com.example.hillracer"),
    ("#3a8fd0", "#ffffff", "com.example.skypilot"),
    ("#b33a3a", "#ffd24a", "com.example.rooftoprun"),
    ("#1f1f28", "#f0f0f0", "com.example.kartdash"),
    ("#e07ab5", "#fff2a8", "com.example.bubblepop"),
    ("#6a3fb5", "#7ee0f0", "com.example.gemrow"),
]


# ---------------------------------------------------------------- shapes (y from the top)

def inside_emblem(kind, u, v):
    """True inside emblem `kind` at u, v in -1..1 around its centre."""
    r = math.hypot(u, v)
    a = math.atan2(v, u)
    if kind == 0:  # wheel
        return 0.55 < r < 0.95 or r < 0.22 or (r < 0.95 and min(abs(u), abs(v)) < 0.08)
    if kind == 1:  # wing
        return abs(v - 0.25 * abs(u)) < 0.18 and abs(u) < 0.95 or (abs(u) < 0.15 and -0.7 < v < 0.5)
    if kind == 2:  # star
        spike = 0.45 + 0.5 * (0.5 + 0.5 * math.cos(5 * (a + math.pi / 2)))
        return r < spike
    if kind == 3:  # chequer
        return abs(u) < 0.9 and abs(v) < 0.9 and (int((u + 1) * 3) + int((v + 1) * 3)) % 2 == 0
    if kind == 4:  # bubbles
        return any(math.hypot(u - cx, v - cy) < cr for cx, cy, cr in
                   ((-0.35, 0.2, 0.45), (0.4, -0.25, 0.38), (0.35, 0.55, 0.25)))
    if kind == 5:  # tap rings
        return any(abs(r - ring) < 0.07 for ring in (0.3, 0.6, 0.9)) or r < 0.12
    if kind == 6:  # gem
        return abs(u) + abs(v) * 0.8 < 0.85 and v > -0.55
    return r < 0.5 or (abs(u) < 0.2 and 0.4 < v < 0.95)  # bulb


def rounded(x, y, w, h, radius):
    """True inside a w x h rectangle with rounded corners."""
    cx = min(max(x, radius), w - 1 - radius)
    cy = min(max(y, radius), h - 1 - radius)
    return math.hypot(x - cx, y - cy) <= radius


def house_advert(path, kind, back, front):
    """A wide card: a gradient, the game's emblem on the left, a play button on the right."""
    w, h = 320, 180
    back, front = hex_rgb(back), hex_rgb(front)
    dark = mix(back, (0, 0, 0), 0.45)

    def px(x, y):
        if not rounded(x, y, w, h, 18):
            return (0, 0, 0, 0)
        colour = mix(back, dark, y / h)
        if inside_emblem(kind, (x - 95) / 70.0, (y - 90) / 70.0):
            colour = front
        bx, by = x - 200, y - 62
        if 0 <= bx < 96 and 0 <= by < 56 and rounded(bx, by, 96, 56, 16):
            tri = bx > 36 and bx < 64 and abs(by - 28) < (64 - bx) * 0.6
            colour = back if tri else front
        return colour + (255,)
    write_png(path, w, h, px)


def icon(path, kind, back, front):
    """A rounded square icon of a promoted game."""
    s = 128
    back, front = hex_rgb(back), hex_rgb(front)

    def px(x, y):
        if not rounded(x, y, s, s, 22):
            return (0, 0, 0, 0)
        if inside_emblem(kind, (x - 64) / 44.0, (y - 64) / 44.0):
            return front + (255,)
        return mix(back, (255, 255, 255), 0.15 * (1 - y / s)) + (255,)
    write_png(path, s, s, px)


# ---------------------------------------------------------------- files

def element(name, attributes):
    attrs = "".join(f"\n    {k}={quoteattr(v)}" for k, v in attributes)
    return f"  <{name}{attrs} />\n"


def common_file():
    parts = [
        ("PopUpLvls", [("RateInLvls", "3_8_15"), ("ShareInLvls", "5_12")]),
        ("Coins", [("RateCoins", "100"), ("ShareCoins", "150")]),
        ("AdType", [("RotationType", "1_2_3"), ("RotationRewardType", "1_2_3")]),
        ("Desc", [("RateDesc", "Enjoying the flight? Rate the game and get 100 coins!"),
                  ("ShareDesc", "Share the game with your friends and get 150 coins!")]),
        ("Addelay", [("lcaddelay", "1.5"), ("lfaddelay", "1"), ("prelfdelay", "0.5"),
                     ("upldelay", "1"), ("Addelay", "90")]),
        ("shareLink", [("urlFB", "https://play.google.com/store/apps/details?id=" + APP_ID)]),
        ("AdIn", [("pages", "1_0_0_4_0_6")]),
    ]
    more = []
    for i, (_, _, game) in enumerate(MORE_GAMES, start=1):
        more.append((f"mgImgLink{i}", f"images/mg{i}.png"))
    for i, (_, _, game) in enumerate(MORE_GAMES, start=1):
        more.append((f"mgLinkto{i}", STORE + game))
    body = "".join(element(n, a) for n, a in parts) + element("moregames", more)
    return '<?xml version="1.0" encoding="utf-8"?>\n<GameData>\n' + body + "</GameData>\n"


def menu_ad_file(stem, game):
    attrs = [("mimg", f"images/house_{stem.lower()}.png"), ("linkto", STORE + game),
             ("MgLink", "https://www.example.com/moregames/"), ("exitLink", "https://www.example.com/exit/")]
    return '<?xml version="1.0" encoding="utf-8"?>\n<games>\n' + element("common", attrs) + "</games>\n"


def write_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main():
    images = os.path.join(FOLDER, "images")
    write_text(os.path.join(FOLDER, "allcomman.xml"), common_file())
    for kind, (name, game, back, front) in enumerate(CATEGORIES):
        stem = name[:-len(".xml")]
        write_text(os.path.join(FOLDER, name), menu_ad_file(stem, game))
        house_advert(os.path.join(images, f"house_{stem.lower()}.png"), kind, back, front)
    for i, (back, front, _) in enumerate(MORE_GAMES, start=1):
        icon(os.path.join(images, f"mg{i}.png"), i - 1, back, front)
    print("wrote", os.path.relpath(FOLDER, ROOT))


if __name__ == "__main__":
    main()
