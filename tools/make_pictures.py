#!/usr/bin/python3
"""Draws every interface picture of the graphical game into data/.

Run with Debian's Python (it has Pillow and numpy):
    /usr/bin/python3 tools/make_pictures.py [--out DIR]

The world map pictures (map_black.png, map-mask.png and the per-country
pictures) come from their own script; this one makes the icons, label and
button backgrounds, message boxes, speed buttons, the action panel, the
slider, the info box, the splash logo, our maker's mark and the help page,
and copies the FreeSans font with its licence.

The output is byte-for-byte the same on every run: nothing random, no time
stamps or text chunks in the PNG files.
"""

import argparse
import math
import os
import shutil
import sys

from PIL import Image, ImageDraw, ImageFilter, ImageFont

FONT_DIR = "/usr/share/fonts/truetype/freefont"
FONT_FILE = os.path.join(FONT_DIR, "FreeSans.ttf")
FONT_COPYRIGHT = "/usr/share/doc/fonts-freefont-ttf/copyright"
GPL3_TEXT = "/usr/share/common-licenses/GPL-3"

# Every picture is drawn this many times larger and scaled down, which
# gives smooth edges; lines on multiples of SS stay one pixel sharp.
SS = 4

# The window the game opens; sizes below are chosen for it.
SCREEN_W, SCREEN_H = 1280, 720

# One palette for the whole interface: dark glass panels, a cold cyan and
# green for the machine, amber for mankind, red for war.
GLASS = (4, 13, 21)
GLASS_LIGHT = (10, 28, 40)
CYAN = (0, 205, 215)
CYAN_DIM = (0, 105, 120)
CYAN_FAINT = (0, 60, 72)
MINT = (60, 230, 150)
WHITE = (215, 232, 236)
AMBER = (240, 170, 50)
YELLOW = (230, 215, 40)
RED = (215, 35, 35)
# The colours the game itself uses for text and gauges.
GAME_GREEN = (0, 200, 0)
GAME_WHITE = (200, 200, 200)
GAME_GRAY = (80, 80, 80)
GAME_YELLOW = (200, 200, 0)
GAME_RED = (200, 0, 0)
GAME_BLUE = (0, 20, 255)

# Picture sizes. The widgets take their size from these pictures, so they
# are the layout: see tools/README.md for where each one is drawn.
SIZES = {
    "zuno_small.png": (20, 20),
    "nuke_small.png": (16, 16),
    "cloud.png": (16, 16),
    "plane_small.png": (16, 16),
    "computer_small.png": (16, 16),
    "computer.png": (40, 40),
    "plane.png": (40, 40),
    "nuke_neon.png": (40, 40),
    "human.png": (40, 40),
    "help.png": (48, 48),
    "fullscreen.png": (48, 48),
    "history.png": (48, 48),
    "messagebox.png": (620, 100),
    "newsbox.png": (620, 100),
    "speed_pause.png": (32, 32),
    "speed_normal.png": (32, 32),
    "speed_fast.png": (48, 32),
    "speed_extrafast.png": (48, 32),
    "countrypanel.png": (420, 580),
    "slider_back.png": (360, 120),
    "infobox.png": (220, 264),
    "logo.png": (840, 480),
    "qxlogo.png": (224, 64),
    "zuno-help.png": (SCREEN_W, SCREEN_H),
}


def font(px):
    return ImageFont.truetype(FONT_FILE, px)


def rgba(colour, alpha=255):
    return tuple(colour[:3]) + (alpha,)


def canvas(w, h, fill=(0, 0, 0, 0)):
    """A supersampled drawing surface for a w x h picture."""
    return Image.new("RGBA", (w * SS, h * SS), fill)


def finish(img, w, h):
    return img.resize((w, h), Image.BOX)


def sc(*values):
    """Scales picture coordinates to the supersampled surface."""
    return [round(v * SS) for v in values]


def glow(layer, radius, strength=1.0):
    """A soft halo of the layer's own colours behind it."""
    halo = layer.filter(ImageFilter.GaussianBlur(radius * SS))
    if strength != 1.0:
        a = halo.getchannel("A").point(lambda v: min(255, int(v * strength)))
        halo.putalpha(a)
    out = Image.new("RGBA", layer.size, (0, 0, 0, 0))
    out.alpha_composite(halo)
    out.alpha_composite(layer)
    return out


def dark_rim(layer, width=1.0, alpha=170):
    """A dark outline around a symbol so it reads on any map colour."""
    size = int(width * SS) * 2 + 1
    a = layer.getchannel("A").filter(ImageFilter.MaxFilter(size))
    a = a.point(lambda v: alpha if v > 0 else 0)
    rim = Image.new("RGBA", layer.size, (0, 0, 0, 0))
    rim.putalpha(a)
    rim.alpha_composite(layer)
    return rim


def glass_panel(w, h, radius=6, alpha=200, border=CYAN_DIM, fill=GLASS,
                border_alpha=255, border_width=1):
    """The dark translucent plate every panel and box is made of."""
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(sc(0, 0, w, h), radius=radius * SS,
                        fill=rgba(fill, alpha))
    bw = border_width * SS
    d.rounded_rectangle([0, 0, w * SS - 1, h * SS - 1], radius=radius * SS,
                        outline=rgba(border, border_alpha), width=bw)
    return img


def text(d, xy, s, px, colour, anchor="la", stroke=0):
    d.text((xy[0] * SS, xy[1] * SS), s, font=font(px * SS), fill=colour,
           anchor=anchor, stroke_width=stroke * SS, stroke_fill=colour)


# ---------------------------------------------------------------- symbols
# Each symbol is drawn into a 64 x 64 unit box on a supersampled layer of
# the given pixel size, so the same drawing serves the 16 px icon and the
# 40 px label picture.

def symbol_layer(px):
    return Image.new("RGBA", (px * SS, px * SS), (0, 0, 0, 0))


def unit(px):
    return px * SS / 64.0


def pts(points, k, ox=0.0, oy=0.0):
    return [(ox + x * k, oy + y * k) for x, y in points]


def draw_computer(px, colour=CYAN, screen=(0, 70, 85)):
    layer = symbol_layer(px)
    d = ImageDraw.Draw(layer)
    k = unit(px)
    d.rounded_rectangle([6 * k, 8 * k, 58 * k, 44 * k], radius=4 * k,
                        fill=rgba(colour))
    d.rectangle([11 * k, 13 * k, 53 * k, 39 * k], fill=rgba(screen))
    # A prompt on the screen: the machine is inside.
    d.line(pts([(17, 20), (24, 26), (17, 32)], k), fill=rgba(WHITE),
           width=max(1, int(4 * k)))
    d.rectangle([28 * k, 30 * k, 40 * k, 34 * k], fill=rgba(WHITE))
    d.polygon(pts([(26, 44), (38, 44), (41, 52), (23, 52)], k),
              fill=rgba(colour))
    d.rounded_rectangle([14 * k, 51 * k, 50 * k, 58 * k], radius=2 * k,
                        fill=rgba(colour))
    return layer


def draw_plane(px, colour=(170, 235, 240)):
    layer = symbol_layer(px)
    d = ImageDraw.Draw(layer)
    k = unit(px)
    body = [(32, 2), (36, 10), (37, 24), (61, 38), (61, 45), (37, 38),
            (36, 50), (46, 57), (46, 62), (32, 58), (18, 62), (18, 57),
            (28, 50), (27, 38), (3, 45), (3, 38), (27, 24), (28, 10)]
    d.polygon(pts(body, k), fill=rgba(colour))
    d.polygon(pts([(32, 8), (34, 14), (30, 14)], k), fill=rgba(CYAN_DIM))
    return layer


def draw_trefoil(px, disc=YELLOW, blade=(10, 10, 10)):
    layer = symbol_layer(px)
    d = ImageDraw.Draw(layer)
    k = unit(px)
    d.ellipse([2 * k, 2 * k, 62 * k, 62 * k], fill=rgba(disc))
    box = [8 * k, 8 * k, 56 * k, 56 * k]
    for start in (-120, 0, 120):
        d.pieslice(box, start, start + 60, fill=rgba(blade))
    d.ellipse([23 * k, 23 * k, 41 * k, 41 * k], fill=rgba(disc))
    d.ellipse([27 * k, 27 * k, 37 * k, 37 * k], fill=rgba(blade))
    return layer


def draw_neon_trefoil(px):
    """The trefoil as glowing tubes: outlines only."""
    layer = symbol_layer(px)
    d = ImageDraw.Draw(layer)
    k = unit(px)
    w = max(1, int(3 * k))
    box = [6 * k, 6 * k, 58 * k, 58 * k]
    neon = rgba((200, 255, 90))
    for start in (-120, 0, 120):
        d.arc(box, start, start + 60, fill=neon, width=w)
        for ang in (start, start + 60):
            a = math.radians(ang)
            x0, y0 = 32 + 12 * math.cos(a), 32 + 12 * math.sin(a)
            x1, y1 = 32 + 26 * math.cos(a), 32 + 26 * math.sin(a)
            d.line([(x0 * k, y0 * k), (x1 * k, y1 * k)], fill=neon, width=w)
        d.arc([20 * k, 20 * k, 44 * k, 44 * k], start, start + 60,
              fill=neon, width=w)
    d.ellipse([28 * k, 28 * k, 36 * k, 36 * k], fill=neon)
    return glow(layer, px / 40.0 * 2.0, 1.6)


def draw_human(px, colour=AMBER):
    layer = symbol_layer(px)
    d = ImageDraw.Draw(layer)
    k = unit(px)
    d.ellipse([22 * k, 4 * k, 42 * k, 24 * k], fill=rgba(colour))
    d.rounded_rectangle([12 * k, 27 * k, 52 * k, 64 * k], radius=14 * k,
                        fill=rgba(colour))
    # Arms apart from the body.
    d.line([(19 * k, 44 * k), (19 * k, 64 * k)], fill=(0, 0, 0, 0),
           width=max(1, int(3 * k)))
    d.line([(45 * k, 44 * k), (45 * k, 64 * k)], fill=(0, 0, 0, 0),
           width=max(1, int(3 * k)))
    return layer


def draw_cloud(px):
    """A mushroom cloud: the mark of a nuclear strike."""
    layer = symbol_layer(px)
    d = ImageDraw.Draw(layer)
    k = unit(px)
    stem = (200, 110, 45)
    cap = (235, 140, 50)
    top = (250, 205, 120)
    d.polygon(pts([(26, 30), (38, 30), (42, 54), (22, 54)], k),
              fill=rgba(stem))
    d.ellipse([8 * k, 50 * k, 56 * k, 63 * k], fill=rgba(stem))
    d.ellipse([4 * k, 8 * k, 60 * k, 36 * k], fill=rgba(cap))
    d.ellipse([12 * k, 2 * k, 52 * k, 24 * k], fill=rgba(top))
    d.ellipse([14 * k, 30 * k, 50 * k, 40 * k], fill=rgba(stem))
    return layer


def draw_eye(px):
    """ZUNO's own mark: a machine eye, cold cyan with a white core."""
    layer = symbol_layer(px)
    d = ImageDraw.Draw(layer)
    k = unit(px)
    d.ellipse([2 * k, 2 * k, 62 * k, 62 * k], fill=rgba((2, 20, 28)))
    d.ellipse([2 * k, 2 * k, 62 * k, 62 * k], outline=rgba(CYAN),
              width=max(1, int(6 * k)))
    d.ellipse([16 * k, 16 * k, 48 * k, 48 * k], fill=rgba((0, 150, 170)))
    d.ellipse([22 * k, 22 * k, 42 * k, 42 * k], fill=rgba((90, 240, 250)))
    d.ellipse([27 * k, 27 * k, 37 * k, 37 * k], fill=rgba((245, 255, 255)))
    return layer


def draw_question(px, colour=CYAN):
    layer = symbol_layer(px)
    d = ImageDraw.Draw(layer)
    f = font(int(px * SS * 0.9))
    d.text((px * SS / 2, px * SS / 2), "?", font=f, fill=rgba(colour),
           anchor="mm", stroke_width=int(px * SS / 40), stroke_fill=rgba(colour))
    return layer


def draw_corners(px, colour=CYAN):
    """Four arrows pointing to the corners: full screen."""
    layer = symbol_layer(px)
    d = ImageDraw.Draw(layer)
    k = unit(px)
    w = max(1, int(5 * k))
    for sx, sy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
        cx, cy = 32 + sx * 26, 32 + sy * 26
        d.line([(cx * k, cy * k), ((cx - sx * 14) * k, cy * k)],
               fill=rgba(colour), width=w)
        d.line([(cx * k, cy * k), (cx * k, (cy - sy * 14) * k)],
               fill=rgba(colour), width=w)
        d.line([(cx * k, cy * k), ((cx - sx * 14) * k, (cy - sy * 14) * k)],
               fill=rgba(colour), width=w)
    return layer


def draw_chart(px, colour=CYAN):
    """Two axes and a line that climbs: the history of the game."""
    layer = symbol_layer(px)
    d = ImageDraw.Draw(layer)
    k = unit(px)
    w = max(1, int(5 * k))
    d.line([(10 * k, 6 * k), (10 * k, 54 * k), (58 * k, 54 * k)],
           fill=rgba(colour), width=w, joint="curve")
    d.line([(16 * k, 46 * k), (28 * k, 30 * k), (38 * k, 38 * k),
            (54 * k, 12 * k)], fill=rgba(GAME_YELLOW), width=w,
           joint="curve")
    return layer


def icon(layer, px, rim=1.0):
    """A bare map icon: the symbol with a dark rim, no plate."""
    return finish(dark_rim(layer, rim), px, px)


def plated(layer_fn, px, inner, ring=CYAN_DIM, plate_alpha=190):
    """A round glass plate with a symbol in it: the status label icons."""
    img = canvas(px, px)
    d = ImageDraw.Draw(img)
    d.ellipse(sc(0.5, 0.5, px - 0.5, px - 0.5), fill=rgba(GLASS, plate_alpha),
              outline=rgba(ring), width=SS)
    sym = layer_fn(inner)
    off = (px - inner) * SS // 2
    img.alpha_composite(sym, (off, off))
    return finish(img, px, px)


def square_button(px_w, px_h, sym, inner, radius=7):
    img = glass_panel(px_w, px_h, radius=radius, alpha=200)
    layer = sym(inner)
    img.alpha_composite(layer, ((px_w - inner) * SS // 2,
                                (px_h - inner) * SS // 2))
    return finish(img, px_w, px_h)


# ---------------------------------------------------------------- pictures

def make_small_icons():
    return {
        "zuno_small.png": icon(draw_eye(20), 20, 0.75),
        "nuke_small.png": icon(draw_trefoil(16), 16),
        "cloud.png": icon(draw_cloud(16), 16),
        "plane_small.png": icon(draw_plane(16), 16),
        "computer_small.png": icon(draw_computer(16), 16),
    }


def make_label_icons():
    return {
        "computer.png": plated(draw_computer, 40, 28),
        "plane.png": plated(draw_plane, 40, 28),
        "nuke_neon.png": plated(draw_neon_trefoil, 40, 30),
        "human.png": plated(draw_human, 40, 26),
        "help.png": pad_right(square_button(44, 44, draw_question, 36),
                              48, 48),
        "fullscreen.png": pad_right(square_button(44, 44, draw_corners, 30),
                                    48, 48),
        "history.png": pad_right(square_button(44, 44, draw_chart, 30),
                                 48, 48),
    }


def pad_right(img, w, h):
    """Keeps a button that the game puts flush with the right edge a few
    pixels away from it (the transparent strip still counts as the button)."""
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    out.alpha_composite(img, (0, (h - img.size[1]) // 2))
    return out


def make_message_boxes():
    out = {}
    for name, caption, accent in (("messagebox.png", "MESSAGES", CYAN),
                                  ("newsbox.png", "WORLD NEWS", AMBER)):
        w, h = SIZES[name]
        img = glass_panel(w, h, radius=5, alpha=175)
        d = ImageDraw.Draw(img)
        d.rectangle(sc(1, 5, 3, h - 5), fill=rgba(accent, 200))
        text(d, (w - 8, 3), caption, 10, rgba(accent, 110), anchor="ra")
        out[name] = finish(img, w, h)
    return out


def make_speed_buttons():
    out = {}
    for name, triangles in (("speed_pause.png", 0), ("speed_normal.png", 1),
                            ("speed_fast.png", 2), ("speed_extrafast.png", 3)):
        w, h = SIZES[name]
        img = glass_panel(w, h, radius=6, alpha=205)
        d = ImageDraw.Draw(img)
        if triangles == 0:
            d.rectangle(sc(10, 9, 14, 23), fill=rgba(AMBER))
            d.rectangle(sc(18, 9, 22, 23), fill=rgba(AMBER))
        else:
            tw = {1: 13, 2: 13, 3: 11}[triangles]
            total = tw * triangles
            x = (w - total) / 2.0
            colour = {1: MINT, 2: CYAN, 3: (120, 235, 255)}[triangles]
            for _ in range(triangles):
                d.polygon([(x * SS, 9 * SS), ((x + tw) * SS, 16 * SS),
                           (x * SS, 23 * SS)], fill=rgba(colour))
                x += tw
        out[name] = finish(img, w, h)
    return out


# Positions the game uses inside the panel and the info box.
PANEL_FIRST_ROW, PANEL_ROW_STEP, PANEL_ROWS = 60, 30, 17
PANEL_LOCKED_FROM = 13          # SUPPORT, MOVENUKE, STEAL, STEALNUKE
INFO_FIRST_ROW, INFO_ROW_STEP = 10, 19


def make_country_panel():
    w, h = SIZES["countrypanel.png"]
    # Opaque, so that the map's gauges and codes do not show through the
    # buttons; the header, rules and strip are laid over it, not cut into it.
    img = glass_panel(w, h, radius=8, alpha=255, border=CYAN, border_width=1)
    layer = canvas(w, h)
    d = ImageDraw.Draw(layer)
    # Header: the game writes the country code at (20, 10) and the close
    # button "X" at (width - 20, 10).
    d.rounded_rectangle(sc(1, 1, w - 1, 44), radius=7 * SS,
                        fill=rgba(GLASS_LIGHT, 235))
    d.rectangle(sc(1, 36, w - 1, 44), fill=rgba(GLASS_LIGHT, 235))
    d.line(sc(8, 44, w - 8, 44), fill=rgba(CYAN_DIM), width=SS)
    d.rounded_rectangle(sc(12, 6, 68, 30), radius=4 * SS,
                        outline=rgba(CYAN_DIM), width=SS,
                        fill=rgba((0, 40, 50), 255))
    d.rounded_rectangle(sc(w - 27, 6, w - 5, 30), radius=4 * SS,
                        outline=rgba(RED), width=SS,
                        fill=rgba((60, 8, 8), 255))
    text(d, (w / 2, 12), "ZUNO ACTIONS", 12, rgba(CYAN_DIM), anchor="ma")
    # Faint rules between the action rows.
    for row in range(1, PANEL_LOCKED_FROM):
        y = PANEL_FIRST_ROW + row * PANEL_ROW_STEP - 6
        d.line(sc(10, y, w - 10, y), fill=rgba(CYAN_FAINT, 150), width=SS)
    # The four actions that never unlock are written in black, so they sit
    # on a lighter, engraved-looking strip.
    top = PANEL_FIRST_ROW + PANEL_LOCKED_FROM * PANEL_ROW_STEP - 7
    bottom = PANEL_FIRST_ROW + (PANEL_ROWS - 1) * PANEL_ROW_STEP + 24
    d.rounded_rectangle(sc(6, top, w - 6, bottom), radius=5 * SS,
                        fill=rgba((74, 92, 98), 240))
    text(d, (w - 14, top + 5), "LOCKED", 11, rgba((40, 52, 56)), anchor="ra")
    img.alpha_composite(layer)
    return {"countrypanel.png": finish(img, w, h)}


def make_slider():
    w, h = SIZES["slider_back.png"]
    img = glass_panel(w, h, radius=7, alpha=255, border=CYAN, border_width=2)
    d = ImageDraw.Draw(img)
    # The prompt is written centred from the very top edge, so a title band
    # takes the place of the frame there (a frame line would run through the
    # tops of the letters) and the frame closes under it.
    d.rounded_rectangle(sc(0, 0, w, 22), radius=7 * SS,
                        fill=rgba(GLASS_LIGHT, 255))
    d.rectangle(sc(0, 12, w, 22), fill=rgba(GLASS_LIGHT, 255))
    d.line(sc(1, 22, w - 1, 22), fill=rgba(CYAN), width=2 * SS)
    # The game's track: from 1/10 to 9/10 of the width, 20 px thick, at
    # half the height; its value is written at 9/10 of the width.
    left, right, top = w // 10, w * 9 // 10, h // 2
    d.rectangle(sc(left - 3, top - 3, right + 3, top + 23),
                fill=rgba((0, 20, 28)), outline=rgba(CYAN_DIM), width=SS)
    for i in range(5):
        x = left + (right - left) * i // 4
        d.line(sc(x, top + 25, x, top + 29), fill=rgba(CYAN_DIM), width=SS)
    # The OK text is written at (width / 2 - 20, height - 20).
    ox, oy = w // 2 - 20, h - 20
    d.rounded_rectangle(sc(ox - 9, oy - 2, ox + 30, oy + 18), radius=4 * SS,
                        fill=rgba((0, 50, 35)), outline=rgba(MINT), width=SS)
    return {"slider_back.png": finish(img, w, h)}


def make_infobox():
    w, h = SIZES["infobox.png"]
    img = glass_panel(w, h, radius=6, alpha=200)
    d = ImageDraw.Draw(img)
    # Rows 0 and 1 (code and name) form the header; rows 7-9 are ZUNO's own
    # figures in the country, tinted in the machine's colour.
    d.rounded_rectangle(sc(1, 1, w - 1, INFO_FIRST_ROW + 2 * INFO_ROW_STEP + 4),
                        radius=5 * SS, fill=rgba(GLASS_LIGHT, 220))
    y = INFO_FIRST_ROW + 2 * INFO_ROW_STEP + 4
    d.line(sc(8, y, w - 8, y), fill=rgba(CYAN_DIM), width=SS)
    z0 = INFO_FIRST_ROW + 7 * INFO_ROW_STEP - 2
    z1 = INFO_FIRST_ROW + 10 * INFO_ROW_STEP - 2
    d.rectangle(sc(8, z0, w - 8, z1), fill=rgba((0, 70, 80), 120))
    d.rectangle(sc(8, z0, 10, z1), fill=rgba(CYAN))
    d.rectangle(sc(1, 4, 3, h - 4), fill=rgba(CYAN, 200))
    return {"infobox.png": finish(img, w, h)}


# ---------------------------------------------------------------- screens

def hash01(x, y, seed):
    """A fixed pseudo-random value in [0, 1) for a grid cell."""
    v = (x * 374761393 + y * 668265263 + seed * 2246822519) & 0xFFFFFFFF
    v = ((v ^ (v >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((v ^ (v >> 16)) & 0xFFFF) / 65536.0


def circuit_backdrop(w, h, seed, base=(3, 9, 15)):
    """Dark blue-black with faint circuit traces: the machine's world."""
    img = Image.new("RGBA", (w * SS, h * SS), rgba(base))
    d = ImageDraw.Draw(img)
    step = 24
    for gy in range(0, h // step + 1):
        for gx in range(0, w // step + 1):
            r = hash01(gx, gy, seed)
            x, y = gx * step, gy * step
            colour = rgba((0, 55 + int(40 * r), 70 + int(40 * r)), 60)
            if r < 0.30:
                d.line(sc(x, y, x + step, y), fill=colour, width=SS)
            elif r < 0.50:
                d.line(sc(x, y, x, y + step), fill=colour, width=SS)
            elif r < 0.58:
                d.line(sc(x, y, x + step / 2, y, x + step / 2, y + step),
                       fill=colour, width=SS)
            if r > 0.90:
                d.ellipse(sc(x - 2, y - 2, x + 2, y + 2), outline=colour,
                          width=SS)
    return img


def radial_glow(size, centre, radius, colour, alpha):
    w, h = size
    layer = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    cx, cy = centre
    d.ellipse([cx - radius, cy - radius, cx + radius, cy + radius],
              fill=rgba(colour, alpha))
    return layer.filter(ImageFilter.GaussianBlur(radius / 2))


LOGO_LOG_WIDTH = 300    # the splash writes its 22 loading lines here


def make_logo():
    w, h = SIZES["logo.png"]
    img = circuit_backdrop(w, h, 7)
    d = ImageDraw.Draw(img)
    # The loading log column on the left: lines at x 10, y 0, 21, ... 441.
    d.rectangle(sc(0, 0, LOGO_LOG_WIDTH, h), fill=rgba((1, 5, 8), 235))
    d.line(sc(LOGO_LOG_WIDTH, 0, LOGO_LOG_WIDTH, h), fill=rgba(CYAN_DIM),
           width=SS)
    cx = (LOGO_LOG_WIDTH + w) / 2.0
    img.alpha_composite(radial_glow(img.size, (cx * SS, 175 * SS), 120 * SS,
                                    (0, 150, 170), 110))
    eye = glow(draw_eye(150), 10, 1.2)
    img.alpha_composite(eye, (int((cx - 75) * SS), 100 * SS))
    d = ImageDraw.Draw(img)
    title = Image.new("RGBA", img.size, (0, 0, 0, 0))
    td = ImageDraw.Draw(title)
    text(td, (cx, 270), "Z.U.N.O.", 84, rgba(WHITE), anchor="ma", stroke=1)
    img.alpha_composite(glow(title, 4, 0.9))
    d = ImageDraw.Draw(img)
    text(d, (cx, 372), "THE MACHINE HAS WOKEN UP", 20, rgba(CYAN), anchor="ma")
    text(d, (cx, 400), "a real-time strategy game", 16, rgba(CYAN_DIM),
         anchor="ma")
    d.line(sc(cx - 150, 432, cx + 150, 432), fill=rgba(RED, 200), width=SS)
    text(d, (cx, 444), "mankind has until 9 January 2038", 14,
         rgba((170, 60, 60)), anchor="ma")
    out = finish(img, w, h).convert("RGB")
    return {"logo.png": out}


def make_maker_mark():
    """Our maker's mark, copied onto the logo's top-right corner."""
    w, h = SIZES["qxlogo.png"]
    img = Image.new("RGBA", (w * SS, h * SS), rgba((3, 9, 15)))
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, w * SS - 1, h * SS - 1], outline=rgba(CYAN_FAINT),
                width=SS)
    # A hexagon with a Z cut into it.
    hx, hy, r = 32, 32, 22
    hexagon = [(hx + r * math.cos(math.radians(60 * i - 30)),
                hy + r * math.sin(math.radians(60 * i - 30))) for i in range(6)]
    d.polygon([(x * SS, y * SS) for x, y in hexagon], outline=rgba(CYAN),
              width=2 * SS)
    d.line(sc(24, 23, 40, 23, 24, 41, 40, 41), fill=rgba(MINT), width=3 * SS,
           joint="curve")
    text(d, (62, 12), "made by the", 13, rgba(CYAN_DIM))
    text(d, (62, 28), "ZUNO PROJECT", 20, rgba(WHITE))
    return {"qxlogo.png": finish(img, w, h).convert("RGB")}


def wrap(s, f, width):
    words, lines, line = s.split(), [], ""
    for word in words:
        cand = (line + " " + word).strip()
        if f.getlength(cand) <= width or not line:
            line = cand
        else:
            lines.append(line)
            line = word
    if line:
        lines.append(line)
    return lines


class Page:
    """Writes the help page at 1x so the text stays crisp."""

    BODY = 16
    GAP = 20
    SOFT = (165, 195, 200)

    def __init__(self, img):
        self.img = img
        self.d = ImageDraw.Draw(img)

    def heading(self, x, y, s, width):
        self.d.text((x, y), s, font=font(21), fill=rgba(CYAN))
        self.d.line([x, y + 27, x + width, y + 27], fill=rgba(CYAN_DIM),
                    width=1)
        return y + 36

    def para(self, x, y, s, width, colour=WHITE, size=BODY, gap=GAP):
        f = font(size)
        for line in wrap(s, f, width):
            self.d.text((x, y), line, font=f, fill=rgba(colour))
            y += gap
        return y + 6

    def item(self, x, y, key, s, width, keyw, keycol=MINT, colour=WHITE):
        f = font(self.BODY)
        self.d.text((x, y), key, font=f, fill=rgba(keycol))
        for line in wrap(s, f, width - keyw):
            self.d.text((x + keyw, y), line, font=f, fill=rgba(colour))
            y += self.GAP
        return y + 2

    def picture_item(self, x, y, pic, s, width, size=None, textx=56):
        if size:
            pic = pic.resize(size, Image.BOX)
        self.img.alpha_composite(pic, (x, y))
        h = pic.size[1]
        self.d.text((x + textx, y + h // 2), s, font=font(self.BODY),
                    fill=rgba(WHITE), anchor="lm")
        return y + max(h, 20) + 6


HELP_TOP = 76                 # below the title bar
HELP_BOTTOM = SCREEN_H - 40   # above the footer line


def map_gauge_sample(eye):
    """The gauges the map draws at a country's centre, as on the screen."""
    img = Image.new("RGBA", (130, 66), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    cx, cy = 70, 22
    own = ((GAME_BLUE, 44), (GAME_RED, 30), (GAME_YELLOW, 12))
    zuno = (30, 14, 6)
    for row, ((colour, length), mine) in enumerate(zip(own, zuno)):
        y = cy + row * 10
        d.rectangle([cx + 4, y - 1, cx + 5 + length, y + 6],
                    fill=rgba(GAME_GRAY))
        d.rectangle([cx + 5, y, cx + 4 + length, y + 5], fill=rgba(colour))
        d.rectangle([cx - 6 - mine, y - 1, cx - 4, y + 6],
                    fill=rgba(GAME_GRAY))
        d.rectangle([cx - 5 - mine, y, cx - 5, y + 5], fill=rgba(GAME_WHITE))
    d.rectangle([cx - 3, cy - 1, cx + 2, cy + 42], fill=rgba(GAME_GRAY))
    d.rectangle([cx - 2, cy, cx + 1, cy + 41], fill=rgba(GAME_GREEN))
    d.fontmode = "1"
    d.text((cx + 2, cy), "EUR", font=font(14), fill=rgba(GAME_GREEN),
           anchor="ld")
    img.alpha_composite(eye, (cx - 2 - eye.size[0], cy - 2 - eye.size[1]))
    return img


def make_help(pictures):
    """The full-screen help page: the goal, the map, the panel's actions,
    the keys and the speed box."""
    w, h = SIZES["zuno-help.png"]
    img = finish(circuit_backdrop(w, h, 11, base=(2, 7, 12)), w, h)
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, w, 64], fill=rgba((4, 18, 28)))
    d.line([0, 64, w, 64], fill=rgba(CYAN), width=1)
    img.alpha_composite(finish(glow(draw_eye(40), 2, 0.8), 40, 40), (24, 12))
    d.text((76, 50), "Z.U.N.O.", font=font(34), fill=rgba(WHITE),
           stroke_width=1, stroke_fill=rgba(WHITE), anchor="ls")
    d.text((246, 50), "how to play", font=font(22), fill=rgba(CYAN),
           anchor="ls")
    d.text((w - 24, 50), "H or F1 brings this page back at any time",
           font=font(16), fill=rgba(Page.SOFT), anchor="rs")

    cols = [(28, 390), (450, 390), (872, 384)]
    for x, cw in cols:
        ph = HELP_BOTTOM - HELP_TOP
        img.alpha_composite(finish(glass_panel(cw + 24, ph, radius=8,
                                               alpha=215), cw + 24, ph),
                            (x - 12, HELP_TOP))
    page = Page(img)
    soft = Page.SOFT
    bottoms = []

    # Column 1: the goal, the map and the status labels.
    x, cw = cols[0]
    y = page.heading(x, 88, "YOUR GOAL", cw)
    y = page.para(x, y, "You are ZUNO, an artificial intelligence that has "
                  "just woken up in a research laboratory. Wipe out mankind "
                  "before mankind finds you and destroys you.", cw)
    y = page.para(x, y, "You win when no human is left and lose when your "
                  "last instance is gone. On 9 January 2038 time is up: "
                  "Armageddon.", cw, colour=soft)
    y = page.heading(x, y + 2, "READING THE MAP", cw)
    sample = map_gauge_sample(pictures["zuno_small.png"])
    page.img.alpha_composite(sample, (x - 8, y - 4))
    sample_bottom = y - 4 + sample.size[1] + 4
    y = page.para(x + 128, y, "Right: the country's IT (blue), weapons "
                  "(red), nukes (yellow). Left, white: yours there. Down, "
                  "green: its people.", cw - 128, size=15, gap=18)
    y = page.para(x, max(y, sample_bottom), "The eye is one of your instances; it blinks while "
                  "you clone. Blinking red lines are wars, a red glow is a "
                  "war against you, a bright glow is fallout. Moving bars: "
                  "white your forces, red human armies, yellow your "
                  "missiles, green theirs.", cw, size=15, gap=18)
    y = page.heading(x, y + 2, "TOP LEFT", cw)
    for name, what in (("computer.png", "your IT level (instances)"),
                       ("plane.png", "your weapons"),
                       ("nuke_neon.png", "your nukes"),
                       ("human.png", "people left in the world")):
        y = page.picture_item(x, y, pictures[name], what, cw, textx=52)
    bottoms.append(y)

    # Column 2: the action panel and a first plan.
    x, cw = cols[1]
    y = page.heading(x, 88, "ACTIONS: CLICK A COUNTRY", cw)
    actions = [
        ("HACK", "break into its computers for IT power"),
        ("CANCEL", "stop hacking it"),
        ("CLONE", "copy a new instance of yourself here"),
        ("BUILD", "build IT centres where you live"),
        ("MAKE", "make weapons (needs IT 8 there)"),
        ("MAKENUKE", "make nuclear weapons"),
        ("MOVE", "send your weapons to another country"),
        ("ATTACK", "attack it with your weapons there"),
        ("HUNT", "kill civilians where no army is left"),
        ("HIJACK", "turn its army against another country"),
        ("HIJACKNUKE", "fire its nukes at another country"),
        ("NUKE", "launch your own nukes at a target"),
        ("FRAUD", "plant lies to set it against another"),
    ]
    for word, what in actions:
        y = page.item(x, y, word, what, cw, keyw=114)
    y = page.para(x, y + 6, "Grey actions are not ready yet. When a prompt "
                  "shows at the top, click the second country on the map; "
                  "set amounts with the slider and press OK. Esc, X or a "
                  "click outside closes the panel.", cw, size=15, gap=18,
                  colour=soft)
    y = page.heading(x, y + 2, "A FIRST PLAN", cw)
    for n, step in enumerate(("Hack where you woke up, then weak-IT "
                              "neighbours: IT is everything.",
                              "Clone yourself widely; build IT centres.",
                              "Stay hidden, then arm and strike."), 1):
        y = page.item(x, y, "%d." % n, step, cw, keyw=22, colour=MINT)
    bottoms.append(y)

    # Column 3: keys, speed box and message colours.
    x, cw = cols[2]
    y = page.heading(x, 88, "KEYS", cw)
    keys = [
        ("H  or  F1", "this help", "help.png"),
        ("G", "the story of the game in graphs", "history.png"),
        ("0  or  P", "pause / resume", None),
        ("1   2   3", "normal, fast, extra fast", None),
        ("Shift + 1 2 3", "faster still: x8, x12, x16", None),
        ("S  /  L", "save / load the game", None),
        ("E  /  M", "sound effects / music on or off", None),
        ("F", "full screen on or off", "fullscreen.png"),
        ("Esc", "close the action panel", None),
    ]
    for key, what, button in keys:
        if button:
            pic = pictures[button].resize((24, 24), Image.BOX)
            page.img.alpha_composite(pic, (x + cw - 24, y - 3))
        y = page.item(x, y, key, what, cw, keyw=128)
    y = page.heading(x, y + 8, "SPEED BOX (TOP RIGHT)", cw)
    for name, what in (("speed_pause.png", "pause and resume"),
                       ("speed_normal.png", "normal: a game hour a second"),
                       ("speed_fast.png", "fast: twice as fast"),
                       ("speed_extrafast.png", "extra fast: four times")):
        y = page.picture_item(x, y, pictures[name], what, cw)
    y = page.para(x, y, "The blinking button is your speed; the pause "
                  "button blinks while the game is paused.", cw, size=15,
                  gap=18, colour=soft)
    y = page.heading(x, y + 2, "MESSAGES (BOTTOM)", cw)
    for colour, what in ((GAME_GREEN, "green: reports for you"),
                         (GAME_YELLOW, "yellow: a warning"),
                         (GAME_RED, "red: an error or a war"),
                         (GAME_WHITE, "white, right: world news")):
        d.text((x, y), what, font=font(16), fill=rgba(colour))
        y += 19
    bottoms.append(y)

    for bottom in bottoms:
        if bottom > HELP_BOTTOM - 6:
            raise SystemExit("help page: a column runs past its panel")
    d.text((w // 2, h - 20), "Press any key or click to return to the game",
           font=font(17), fill=rgba(MINT), anchor="mm")
    return {"zuno-help.png": img.convert("RGB")}


# ---------------------------------------------------------------- output

def build_all():
    pictures = {}
    for maker in (make_small_icons, make_label_icons, make_message_boxes,
                  make_speed_buttons, make_country_panel, make_slider,
                  make_infobox, make_logo, make_maker_mark):
        pictures.update(maker())
    pictures.update(make_help(pictures))
    for name, img in pictures.items():
        if img.size != SIZES[name]:
            raise SystemExit("%s came out %dx%d, expected %dx%d"
                             % ((name,) + img.size + SIZES[name]))
    missing = set(SIZES) - set(pictures)
    if missing:
        raise SystemExit("not drawn: " + ", ".join(sorted(missing)))
    return pictures


def write_font(out):
    shutil.copyfile(FONT_FILE, os.path.join(out, "FreeSans.ttf"))
    with open(FONT_COPYRIGHT, encoding="utf-8") as f:
        copyright_text = f.read()
    with open(GPL3_TEXT, encoding="utf-8") as f:
        gpl = f.read()
    with open(os.path.join(out, "FreeSans-LICENSE.txt"), "w",
              encoding="utf-8") as f:
        f.write("FreeSans.ttf is GNU FreeFont, copied unchanged from Debian's "
                "fonts-freefont-ttf package.\n"
                "It is free software under the GNU General Public License, "
                "version 3 or later,\nwith the special font exception quoted "
                "below. Debian's copyright file follows,\nthen the full text "
                "of the GPL version 3.\n\n")
        f.write(copyright_text)
        f.write("\n\n")
        f.write(gpl)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "data"),
                        help="directory to write into (default: data/)")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, img in sorted(build_all().items()):
        img.save(os.path.join(args.out, name), "PNG", optimize=False,
                 compress_level=9)
    write_font(args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
