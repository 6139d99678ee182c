#!/usr/bin/python3
"""Plays the real zuno in a real X window on its own Xvfb display.

Waits for the window (and presses a key to get past any start-up or help screen), then checks the
screenshot as a player would see it: the world map centred, the calendar in the top-right corner and
the speed box at (1088, 40). Points at a country, clicks it, closes the panel, pauses with the P key
and resumes with the pause button, then closes the window and expects exit status 0.

Usage: zuno_window_test.py <zuno binary> <window closer binary> <data directory>
"""
import os
import sys
import time

import numpy as np
from PIL import Image

from window_session import HEIGHT, WIDTH, Pictures, WindowSession, match

SPEEDBOX = (1088, 40)
# Map centres and mask colours of two countries.
EUR = (630, 160, 0x36A4F7)

zuno, xclose, data = (os.path.abspath(a) for a in sys.argv[1:4])
session = WindowSession(zuno, data, budget_secs=50)
check, run, shot, log, time_left = session.check, session.run, session.shot, session.log, session.time_left
pics = Pictures(data)
picture, game_map, MAPX, MAPY, backdrop = pics.picture, pics.game_map, pics.mapx, pics.mapy, pics.backdrop


def composed(name, x, y):
    pic = pics.composed(name, x, y)
    return pic, pic.shape[1], pic.shape[0]


# Sample points on the map's coastlines and borders (where a shifted picture cannot match), away from
# the corners where the labels, buttons and boxes are drawn.
mapgray = np.asarray(game_map.convert("L")).astype(int)
edges = np.zeros_like(mapgray, dtype=bool)
edges[:, :-3] |= np.abs(mapgray[:, 3:] - mapgray[:, :-3]) > 40
edges[:-3, :] |= np.abs(mapgray[3:, :] - mapgray[:-3, :]) > 40
ys, xs = np.nonzero(edges)
sx, sy = xs + MAPX, ys + MAPY
keep = ~(((sx < 280) & (sy < 230)) | ((sx > 1060) & (sy < 230)) | (sy > 590) | ((sx < 240) & (sy > 320)))
sample = np.stack([sx[keep], sy[keep]], axis=1)[:: max(1, int(keep.sum()) // 3000)]
mappixels = pics.screen_of_map


def map_score(screen, dx=0, dy=0):
    """Share of the sample points where the screen shows the map picture moved by (dx, dy)."""
    px, py = sample[:, 0], sample[:, 1]
    seen = screen[py + dy, px + dx]
    want = mappixels[py, px]
    return float(np.mean(np.max(np.abs(seen - want), axis=1) <= 24))


pause_button, pause_w, pause_h = composed("speed_pause.png", *SPEEDBOX)


def game_is_up(screen):
    return map_score(screen) > 0.8 and match(screen, pause_button, *SPEEDBOX) > 0.8


# A sea point of the mask, for the pointer to rest on without highlighting a country.
sea = pics.sea_point()
game, window = session.start_game(spare_secs=40)

# Get past whatever start-up, help or story screen is up: rest the pointer on the sea and press a key
# the game itself ignores.
run("xdotool", "mousemove", str(sea[0]), str(sea[1]))
screen = shot()
while not game_is_up(screen) and time_left() > 15:
    run("xdotool", "key", "x")
    time.sleep(0.5)
    screen = shot()

score = map_score(screen)
check(score > 0.8, "the map is centred at (%d, %d): %.0f%% of its coastlines in place" % (MAPX, MAPY, score * 100))
shifted = max(map_score(screen, dx, dy) for dx, dy in ((-3, 0), (3, 0), (0, -3), (0, 3)))
check(shifted < score - 0.3, "and not a few pixels off (%.0f%% when shifted)" % (shifted * 100))

green = (screen[:, :, 0] < 60) & (screen[:, :, 1] > 150) & (screen[:, :, 2] < 60)
cal = np.nonzero(green[0:40, 900:])
check(cal[0].size > 50, "the calendar is written in the top-right corner")
right = 900 + int(cal[1].max())
top = int(cal[0].min())
check(1255 <= right <= 1269 and 10 <= top <= 18,
      "the calendar ends at x %d and starts at y %d (right edge 1270, top 10)" % (right, top))

here = match(screen, pause_button, *SPEEDBOX)
beside = match(screen, pause_button, SPEEDBOX[0] + 4, SPEEDBOX[1] + 4)
check(here > 0.9 and beside < here - 0.2, "the speed box's pause button is at (1088, 40) (%.0f%%)" % (here * 100))

# Point at a country: its highlight picture shows.
run("xdotool", "mousemove", str(EUR[0]), str(EUR[1]))
time.sleep(0.5)
pointed = shot()
changed = np.max(np.abs(pointed - screen), axis=2) > 30
near = changed[EUR[1] - 60:EUR[1] + 60, EUR[0] - 80:EUR[0] + 80].sum()
check(near > 400, "pointing at EUR highlights it (%d pixels changed around it)" % near)

# And what shows is EUR's own highlight picture laid over the map, in its place: compared where the picture
# covers the map, away from EUR's gauges, code and icon around its centre.
highlight = picture("EUR.png")
cover = np.asarray(highlight)[:, :, 3] > 0
hy, hx = np.nonzero(cover)
hx, hy = hx + MAPX, hy + MAPY
# The gauges, code and icon around the centre, and the population gauge hanging below it.
keep = ~(((np.abs(hx - EUR[0] - 15) < 45) & (hy > EUR[1] - 25) & (hy < EUR[1] + 30))
         | ((np.abs(hx - EUR[0]) < 5) & (hy >= EUR[1]) & (hy < EUR[1] + 80)))
hx, hy = hx[keep], hy[keep]
lit = np.asarray(Image.alpha_composite(backdrop.crop((MAPX, MAPY, MAPX + highlight.width, MAPY + highlight.height)),
                                      highlight).convert("RGB")).astype(int)[hy - MAPY, hx - MAPX]


def lit_score(image, dx=0, dy=0):
    return float(np.mean(np.max(np.abs(image[hy + dy, hx + dx] - lit), axis=1) <= 24))


lit_now = lit_score(pointed)
check(lit_now > 0.9, "EUR's highlight picture is drawn over the map in its place (%.0f%% of %d pixels)"
      % (lit_now * 100, hx.size))
# Its scan lines run across, so a picture two pixels too high or too low no longer matches.
lit_off = max(lit_score(pointed, 0, dy) for dy in (-2, 2))
check(lit_off < lit_now - 0.4 and lit_score(screen) < 0.5,
      "and nowhere else: %.0f%% two pixels up or down, %.0f%% before pointing" % (lit_off * 100, lit_score(screen) * 100))

# The info box on EUR shows at the bottom left, above the message box, while the pointer rests on it; over
# the sea there is none.
INFOBOX = (10, HEIGHT - 120 - picture("infobox.png").height)
infobox, infow, infoh = composed("infobox.png", *INFOBOX)
# The box is translucent glass: judge it by the pixels where it differs from the map under it.
under = mappixels[INFOBOX[1]:INFOBOX[1] + infoh, INFOBOX[0]:INFOBOX[0] + infow]
own = np.max(np.abs(infobox - under), axis=2) > 40


def infobox_score(image):
    region = image[INFOBOX[1]:INFOBOX[1] + infoh, INFOBOX[0]:INFOBOX[0] + infow]
    return float(np.mean((np.max(np.abs(region - infobox), axis=2) <= 24)[own]))


shown = infobox_score(pointed)
hidden = infobox_score(screen)
check(shown > 0.6 and hidden < 0.2,
      "the info box shows at (%d, %d) while EUR is pointed at (%.0f%% of its %d own pixels, %.0f%% over the sea)"
      % (INFOBOX[0], INFOBOX[1], shown * 100, int(own.sum()), hidden * 100))
rows = pointed[INFOBOX[1]:INFOBOX[1] + infoh, INFOBOX[0]:INFOBOX[0] + infow]
lettered = int((np.max(np.abs(rows - infobox), axis=2) > 60).sum())
check(lettered > 300, "and its rows are written on it (%d pixels of text)" % lettered)

# Click it: the action panel opens over the middle of the window; Escape closes it.
pw, ph = picture("countrypanel.png").size
px, py = WIDTH // 2 - pw // 2, HEIGHT // 2 - ph // 2
panel, pw, ph = composed("countrypanel.png", px, py)
run("xdotool", "click", "1")
time.sleep(0.5)
opened = match(shot(), panel, px, py)
check(opened > 0.6, "a click opens the action panel at (%d, %d) (%.0f%% of it as drawn)" % (px, py, opened * 100))
run("xdotool", "key", "Escape")
time.sleep(0.5)
closed = match(shot(), panel, px, py)
check(closed < opened - 0.2, "Escape closes it (%.0f%% left)" % (closed * 100))

# Keys and the speed box reach the game's commands.
run("xdotool", "mousemove", str(sea[0]), str(sea[1]))
run("xdotool", "key", "p")
check(session.wait_for_command("pause"), "the P key pauses the game")
run("xdotool", "mousemove", str(SPEEDBOX[0] + pause_w // 2), str(SPEEDBOX[1] + pause_h // 2), "click", "1")
check(session.wait_for_command("resume", "pause"), "the pause button resumes it")

# Close the window as a window manager's close button would.
session.close_window(xclose, game, window, "in the game")
check("=============" in log(), "zuno printed its profiler table at exit")
session.finish(True, "zuno played in a real window in %.1f s" % session.elapsed())
