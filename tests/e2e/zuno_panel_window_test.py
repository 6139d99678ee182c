#!/usr/bin/python3
"""Plays the action panel of the real zuno in a real X window on its own Xvfb display.

Clicks EUR and sees the panel with EUR's code in its header; presses HACK and sees EUR being hacked
(CANCEL lights up, HACK goes grey, "hack EUR" reaches the interpreter); presses MOVE, sees the map
come back with the question at the top, picks USA on the map, sets 10 on the slider and confirms: "move
EUR USA 10" and then "resume" reach the interpreter. Closes the window and expects exit status 0.

Usage: zuno_panel_window_test.py <zuno binary> <window closer binary> <data directory> [screenshot dir]
"""
import os
import sys
import time

import numpy as np

from window_session import HEIGHT, WIDTH, Pictures, WindowSession, match

# Map centres of two countries (the mask colour under each is its own).
EUR = (630, 160)
USA = (260, 190)

zuno, xclose, data = (os.path.abspath(a) for a in sys.argv[1:4])
session = WindowSession(zuno, data, budget_secs=60, keep=sys.argv[4] if len(sys.argv) > 4 else None)
check, run, shot, time_left = session.check, session.run, session.shot, session.time_left
wait_for_command = session.wait_for_command
pics = Pictures(data)
picture, composed = pics.picture, pics.composed


def count(screen, colour, x0, y0, x1, y1):
    """Pixels of exactly this colour in the box."""
    region = screen[y0:y1, x0:x1]
    return int(np.sum(np.all(region == colour, axis=2)))


GREEN, GREY, WHITE = (0, 200, 0), (80, 80, 80), (200, 200, 200)

# The panel picture centred on the window, the slider centred on the panel; the buttons' rows start 60
# pixels below the panel's top, 30 apart, their texts 12 pixels from its left (after the icon if any).
pw, ph = picture("countrypanel.png").size
PX, PY = WIDTH // 2 - pw // 2, HEIGHT // 2 - ph // 2
sw, sh = picture("slider_back.png").size
SX, SY = PX + pw // 2 - sw // 2, PY + ph // 2 - sh // 2
panel_look = composed("countrypanel.png", PX, PY)
slider_look = np.asarray(picture("slider_back.png").convert("RGB")).astype(int)


def row(index):
    """The box of a button's row: (x0, y0, x1, y1)."""
    y = PY + 60 + 30 * index
    return PX + 12, y, PX + pw - 30, y + 18


def press_row(index):
    x0, y0, _, y1 = row(index)
    run("xdotool", "mousemove", str(x0 + 40), str((y0 + y1) // 2), "click", "1")
    time.sleep(0.5)


def settle(name, condition, secs=10):
    """The screen once the condition holds (or the time is up): a loaded machine may take a while to draw."""
    session.wait_for(condition, secs)
    return shot(name)


HACK_ROW, CANCEL_ROW, MOVE_ROW = 0, 1, 5
sea = pics.sea_point()
game, window = session.start_game(spare_secs=45)

# Past any start-up, help or story screen: rest on the sea and press a key the game ignores until the
# map is up.
run("xdotool", "mousemove", str(sea[0]), str(sea[1]))
session.reach_map(pics, "start")

# Click EUR: the panel opens over the middle with EUR's code in its header and HACK lit.
run("xdotool", "mousemove", str(EUR[0]), str(EUR[1]))
time.sleep(0.3)
run("xdotool", "click", "1")
screen = settle("panel-open", lambda s: match(s, panel_look, PX, PY) > 0.6
                and count(s, WHITE, PX + 20, PY + 10, PX + 70, PY + 30) > 30
                and count(s, GREEN, *row(HACK_ROW)) > 100)
opened = match(screen, panel_look, PX, PY)
check(opened > 0.6, "a click on EUR opens the panel at (%d, %d) (%.0f%% of it as drawn)" % (PX, PY, opened * 100))
code = count(screen, WHITE, PX + 20, PY + 10, PX + 70, PY + 30)
check(code > 30, "EUR's code is written in the panel's header (%d white pixels)" % code)
lit = count(screen, GREEN, *row(HACK_ROW))
check(lit > 100, "HACK is lit (%d green pixels)" % lit)
check(count(screen, GREEN, *row(CANCEL_ROW)) == 0 and count(screen, GREY, *row(CANCEL_ROW)) > 100,
      "CANCEL is grey while nothing is being hacked")

# HACK: EUR is being hacked, so CANCEL lights up and HACK goes grey.
press_row(HACK_ROW)
check(wait_for_command("hack EUR"), "HACK hands \"hack EUR\" to the interpreter")
screen = settle("hacking", lambda s: count(s, GREEN, *row(CANCEL_ROW)) > 100 and count(s, GREEN, *row(HACK_ROW)) == 0)
check(count(screen, GREEN, *row(CANCEL_ROW)) > 100, "EUR is being hacked: CANCEL is lit")
check(count(screen, GREEN, *row(HACK_ROW)) == 0, "and HACK is grey")

# MOVE: the panel steps aside and the question shows at the top; a click on USA answers it.
press_row(MOVE_ROW)
screen = settle("move-pick", lambda s: match(s, panel_look, PX, PY) < opened - 0.3
                and count(s, GREEN, WIDTH // 2 - 200, 0, WIDTH // 2 + 200, 32) > 200)
aside = match(screen, panel_look, PX, PY)
check(aside < opened - 0.3, "MOVE hides the panel for the pick (%.0f%% of it left)" % (aside * 100))
prompt = count(screen, GREEN, WIDTH // 2 - 200, 0, WIDTH // 2 + 200, 32)
check(prompt > 200, "the question is written at the top of the window (%d green pixels)" % prompt)
run("xdotool", "mousemove", str(USA[0]), str(USA[1]))
time.sleep(0.3)
run("xdotool", "click", "1")
screen = settle("move-amount", lambda s: match(s, slider_look, SX, SY, tolerance=8) > 0.5)
# At a tight tolerance: the panel's dark glass under the slider is close to the slider's own.
slid = match(screen, slider_look, SX, SY, tolerance=8)
check(slid > 0.5, "picking USA brings the slider at (%d, %d) (%.0f%% of it as drawn)" % (SX, SY, slid * 100))
check(match(screen, panel_look, PX, PY) > aside + 0.2, "over the panel again")

# 10 on the 0..100 track (from 1/10 to 9/10 of the slider's width), then OK.
left, width = SX + sw // 10, sw * 8 // 10
run("xdotool", "mousemove", str(left + (10 * width + 99) // 100), str(SY + sh // 2 + 5), "click", "1")
time.sleep(0.3)
run("xdotool", "mousemove", str(SX + sw // 2 - 14), str(SY + sh - 12), "click", "1")
check(wait_for_command("move EUR USA 10"), "OK hands \"move EUR USA 10\" to the interpreter")
check(wait_for_command("resume", "move EUR USA 10"), "followed by \"resume\"")
screen = settle("moved", lambda s: match(s, panel_look, PX, PY) > 0.5
                and match(s, slider_look, SX, SY, tolerance=8) < slid - 0.2)
check(match(screen, panel_look, PX, PY) > 0.5, "the panel is open again")
slider_left = match(screen, slider_look, SX, SY, tolerance=8)
check(slider_left < slid - 0.2, "without the slider (%.0f%% of it, %.0f%% while shown)" % (slider_left * 100, slid * 100))

session.close_window(xclose, game, window, "with the panel open")
session.finish(True, "the action panel played in a real window in %.1f s" % session.elapsed())
