"""Small PNG pictures drawn in code for the menu: level pictures, suit pictures, the lock, the
sound icons, and the suit textures the shared suit materials wear; for the level scenery, the
arrow of the arrow panels and the water of the rivers. Standard library only."""
import math
import os
import struct
import zlib


def hex_rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


def _chunk(kind, data):
    c = struct.pack(">I", len(data)) + kind + data
    return c + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)


def png_bytes(width, height, bit_depth, colour_type, filtered_rows):
    """A whole PNG file; filtered_rows: every row top first, each behind its filter-type byte."""
    png = b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, bit_depth,
                                                             colour_type, 0, 0, 0))
    return png + _chunk(b"IDAT", zlib.compress(bytes(filtered_rows), 9)) + _chunk(b"IEND", b"")


def save_file(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a), y from the top."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(bytes(pixel(x, y)))
    save_file(path, png_bytes(width, height, 8, 6, rows))


HEIGHT_TOP = 65535  # the height map sample that stands for the top of its range


def height_map(rows, low, high):
    """A 16-bit grey PNG file of a height grid: rows[0] (z = 0) is the picture's bottom row, as
    the engine reads pictures; heights low..high become samples 0..HEIGHT_TOP."""
    scale = HEIGHT_TOP / (high - low) if high > low else 0.0
    out = bytearray()
    for row in reversed(rows):
        raw = b"".join(struct.pack(">H", int(round((h - low) * scale))) for h in row)
        # Filter "sub" (each byte less the one a sample before): smooth ground packs far smaller.
        out.append(1)
        out.extend((raw[i] - (raw[i - 2] if i >= 2 else 0)) & 0xff for i in range(len(raw)))
    return png_bytes(len(rows[0]), len(rows), 16, 0, out)


# Sky top, sky low, far hills, near ground: day, sunset, dusk and winter, in turn by level.
PALETTES = [("#3b7dd8", "#bcd8f0", "#7d96b5", "#4f8a3c"), ("#5b3f8c", "#f3a35c", "#8a5a6a", "#5a6b35"),
            ("#1d2b5a", "#6f86c2", "#4a557a", "#2f4a3a"), ("#7fa7d8", "#eef4fa", "#b9c7d6", "#e8eef2")]


def level_picture(path, n):
    """A landscape per level: the light changes from level to level and the peaks rise."""
    w, h = 192, 128
    sky_top, sky_low, far, near = (hex_rgb(c) for c in PALETTES[(n - 1) % len(PALETTES)])
    amp = 14 + n * 2.4

    def ridge(x, freq, phase, base, a):
        return base - a * (0.6 * math.sin(x * freq + phase) + 0.4 * math.sin(x * freq * 2.7 + phase * 1.3))

    def px(x, y):
        if y > ridge(x, 0.05, n * 2.3, 96, 10):
            return near + (255,)
        if y > ridge(x, 0.028 + n * 0.001, n * 1.1, 84, amp * 0.7):
            return far + (255,)
        return mix(sky_top, sky_low, y / h) + (255,)
    write_png(path, w, h, px)


def suit_picture(path, suit, wing):
    """The suit seen from above in flight: body in the suit colour, wings between the limbs."""
    s, wc = hex_rgb(suit), hex_rgb(wing)
    size = 160

    def px(x, y):
        u, v = (x - size / 2) / (size / 2), (y - size / 2) / (size / 2)
        if u * u + (v + 0.62) ** 2 < 0.03:
            return mix(wc, (255, 255, 255), 0.3) + (255,)          # helmet
        if abs(u) < 0.13 and -0.5 < v < 0.35:
            return s + (255,)                                      # body
        if abs(u) < 0.3 and 0.3 < v < 0.9 and abs(abs(u) - 0.15) < 0.07:
            return s + (255,)                                      # legs
        if abs(u) < 0.3 and 0.35 < v < 0.85:
            return wc + (235,)                                     # leg wing
        if abs(u) < 0.9 and -0.45 < v < -0.3 + (0.9 - abs(u)) * 0.6:
            return (mix(s, (0, 0, 0), 0.2) if abs(v + 0.4) < 0.04 else wc) + (235,)  # arm wings
        return (0, 0, 0, 0)
    write_png(path, size, size, px)


def lock_picture(path):
    size = 96

    def px(x, y):
        u, v = x - size / 2, y - size / 2
        if abs(u) < 28 and 0 < v < 38:
            return (255, 210, 74, 255) if not (abs(u) < 5 and 8 < v < 26) else (60, 40, 10, 255)
        r = math.hypot(u, v)
        if v <= 0 and 14 < r < 24:
            return (230, 230, 235, 255)
        return (0, 0, 0, 0)
    write_png(path, size, size, px)


def sound_picture(path, on):
    size = 128

    def px(x, y):
        u, v = x - size / 2 + 10, y - size / 2
        if -34 < u < -14 and abs(v) < 16:
            return (255, 255, 255, 255)
        if -14 <= u < 8 and abs(v) < 16 + (u + 14) * 1.3:
            return (255, 255, 255, 255)
        if on:
            r = math.hypot(u - 4, v)
            if u > 10 and (abs(r - 26) < 4 or abs(r - 42) < 4) and abs(v) < r * 0.7:
                return (255, 255, 255, 255)
        elif 16 < u < 50 and abs(v) < 17 and (abs(v - (u - 33)) < 5 or abs(v + (u - 33)) < 5):
            return (255, 90, 80, 255)
        return (0, 0, 0, 0)
    write_png(path, size, size, px)


def stripe_texture(path, base, stripe, across=False, band=(0.4, 0.6)):
    b, s = hex_rgb(base), hex_rgb(stripe)
    size = 32

    def px(x, y):
        t = (x if across else y) / size
        return (s if band[0] <= t < band[1] else b) + (255,)
    write_png(path, size, size, px)


def suit_textures(folder, k, suit, wing):
    """body 1, body 2, bag and helmet textures of suit k (file names by suit number k + 1)."""
    names = {}
    darker = "#%02x%02x%02x" % mix(hex_rgb(suit), (0, 0, 0), 0.35)
    for kind, args in (("body1", (suit, wing, False, (0.42, 0.58))),
                       ("body2", (wing, suit, True, (0.3, 0.45))),
                       ("bag", (darker, wing, False, (0.75, 0.85))),
                       ("helmet", (wing, "#1b1b1b", False, (0.35, 0.55)))):
        rel = "textures/suits/%s_%d.png" % (kind, k + 1)
        stripe_texture(os.path.join(folder, rel), *args)
        names[kind] = rel
    return names


def arrow_texture(path, up=False, arrow="#ffd24a", ground="#1b2a3a"):
    """One chevron pointing left (towards u = 0), or up, on a dark board, edge to edge so it
    repeats seamlessly along the panel; a panel mirrors the left one (texture scale x = -1) to
    point right."""
    a, g = hex_rgb(arrow), hex_rgb(ground)
    size = 64

    def px(x, y):
        along, across = (y, x) if up else (x, y)
        u, v = along / size, abs(across - size / 2 + 0.5) / (size / 2)  # v: 0 centre line, 1 edge
        if v > 0.8:
            return g + (255,)
        tip = 0.22 + 0.45 * v  # the chevron's edge moves back away from the centre line
        return (a if tip <= u < tip + 0.3 else g) + (255,)
    write_png(path, size, size, px)


def water_texture(path, water="#3d7fb8", foam="#a9d3ee"):
    """Soft ripples across the flow, so a scrolling river shows it moving."""
    w, f = hex_rgb(water), hex_rgb(foam)
    size = 64

    def px(x, y):
        wave = 0.5 + 0.5 * math.sin(2 * math.pi * (y / size + 0.08 * math.sin(2 * math.pi * x / size)))
        t = max(0.0, (wave - 0.75) / 0.25)
        return mix(w, f, t * 0.8) + (255,)
    write_png(path, size, size, px)


def _rounded_inside(x, y, w, h, r):
    """Distance-based coverage (0..1) of a pixel centre inside a rounded rectangle."""
    cx = min(max(x + 0.5, r), w - r)
    cy = min(max(y + 0.5, r), h - r)
    d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
    return max(0.0, min(1.0, r - d + 0.5))


def panel_picture(path, w, h, top, bottom, border, radius=28, border_w=6):
    """A pop-up panel: rounded corners, a top-to-bottom gradient and a bright rim."""
    top, bottom, border = hex_rgb(top), hex_rgb(bottom), hex_rgb(border)

    def px(x, y):
        cover = _rounded_inside(x, y, w, h, radius)
        if cover <= 0:
            return (0, 0, 0, 0)
        inner = _rounded_inside(x - border_w, y - border_w, w - 2 * border_w, h - 2 * border_w,
                                radius - border_w) if border_w <= x < w - border_w and border_w <= y < h - border_w else 0
        body = mix(top, bottom, y / h)
        c = mix(border, body, inner)
        return c + (int(255 * cover),)
    write_png(path, w, h, px)


def button_picture(path, w=240, h=84, radius=30):
    """A white rounded button, tinted by the image colour; a darker lower lip gives depth."""
    def px(x, y):
        cover = _rounded_inside(x, y, w, h, radius)
        if cover <= 0:
            return (0, 0, 0, 0)
        shade = 255 if y < h - 10 else 190
        shine = 20 if y < h * 0.45 else 0
        v = min(255, shade + shine) if y < h - 10 else shade
        return (v, v, v, int(255 * cover))
    write_png(path, w, h, px)


def _star_inside(u, v, outer, inner):
    """Inside a five-pointed star (point up) centred at 0 with these radii."""
    pts = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((r * math.cos(a), r * math.sin(a)))
    inside = False
    for i in range(10):
        (x1, y1), (x2, y2) = pts[i], pts[(i + 1) % 10]
        if (y1 > v) != (y2 > v) and u < x1 + (v - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return inside


def star_picture(path, fill, rim, size=128):
    """A five-pointed star with a rim; `fill` None leaves it hollow."""
    fill_rgb = hex_rgb(fill) if fill else None
    rim_rgb = hex_rgb(rim)

    def px(x, y):
        u, v = x - size / 2 + 0.5, y - size / 2 + 3.5
        if not _star_inside(u, v, size * 0.49, size * 0.22):
            return (0, 0, 0, 0)
        if _star_inside(u, v, size * 0.39, size * 0.165):
            if fill_rgb:
                return mix(fill_rgb, (255, 255, 255), max(0.0, -v / size)) + (255,)
            return (20, 36, 56, 255)
        return rim_rgb + (255,)
    write_png(path, size, size, px)


def coin_picture(path, size=160):
    """A gold coin with a rim and a star on its face."""
    def px(x, y):
        u, v = x - size / 2 + 0.5, y - size / 2 + 0.5
        r = math.hypot(u, v)
        if r > size * 0.47:
            return (0, 0, 0, 0)
        if r > size * 0.40:
            return (214, 150, 30, 255)
        if _star_inside(u, v + 2, size * 0.25, size * 0.11):
            return (255, 236, 150, 255)
        return mix((255, 214, 74), (232, 170, 40), (v / size) + 0.5) + (255,)
    write_png(path, size, size, px)


def gift_picture(path, size=200):
    """A wrapped present: a box and lid with a ribbon and a bow."""
    def px(x, y):
        u = x - size / 2 + 0.5
        if abs(u) < 14 and 48 <= y < size - 10:
            return (255, 210, 74, 255)  # ribbon
        if 80 <= y < size - 10 and abs(u) < size * 0.38:
            return (231, 76, 60, 255)
        if 52 <= y < 80 and abs(u) < size * 0.44:
            return (200, 55, 45, 255)
        for side in (-1, 1):
            if math.hypot(u - side * 24, y - 36) < 20 and math.hypot(u - side * 24, y - 36) > 8:
                return (255, 210, 74, 255)
        return (0, 0, 0, 0)
    write_png(path, size, size, px)
