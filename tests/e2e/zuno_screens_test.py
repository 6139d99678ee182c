#!/usr/bin/python3
"""The splash, story and help screens of the real zuno in a real X window on its own Xvfb display.

Presses keys all through the splash and checks that it still lasts about six seconds; checks that
the first help shows the story on its veil, that a key turns it into the help picture and another
key back into the game; that the window's close button during help closes only the help; and that
a later help shows the picture without the story. Then closes the window and expects status 0.

Usage: zuno_screens_test.py <zuno binary> <window closer binary> <data directory>
Set ZUNO_SCREENSHOTS to a directory to keep the screenshots.
"""
import os
import sys
import time

import numpy as np
from PIL import Image

from window_session import HEIGHT, WIDTH, WindowSession

YELLOW = np.array([200, 200, 0])

zuno, xclose, data = (os.path.abspath(a) for a in sys.argv[1:4])
session = WindowSession(zuno, data, budget_secs=60, keep=os.environ.get("ZUNO_SCREENSHOTS"))
wait_for = session.wait_for
check, run, shot, log, time_left = session.check, session.run, session.shot, session.log, session.time_left


def picture(name):
    return np.asarray(Image.open(os.path.join(data, name)).convert("RGB")).astype(int)


helppage = picture("zuno-help.png")


def help_score(screen):
    """Share of the screen that shows the help picture (drawn at the origin, not centred). Both the
    page and the map are dark, so the game scores about half: only an exact match counts."""
    return float(np.mean(np.max(np.abs(screen - helppage), axis=2) <= 4))


def story_rows(screen):
    """The story lines typed so far: rows 20 pixels apart from (233, 140) with yellow text in them."""
    rows = 0
    for row in range(1, 24):
        band = screen[120 + row * 20:136 + row * 20, 233:1066]
        if np.any(np.all(band == YELLOW, axis=2)):
            rows = row
    return rows


def middle_brightness(screen):
    """The brightest pixel in the middle of the window, where the splash logo sits."""
    return int(screen[HEIGHT // 2 - 150:HEIGHT // 2 + 150, WIDTH // 2 - 300:WIDTH // 2 + 300].max())


game, window = session.start_game(spare_secs=50)
opened = time.monotonic()

# The splash: the logo fades in while the player hammers keys and clicks; none of it shortens it.
# It is timed from the first faint glow of the logo to the last, about 6 s (2 s fade-in, held until
# 4 s, 2 s fade-out) less the first and last moments of the fades.
screen = wait_for(lambda s: middle_brightness(s) > 20, 5, step=0.02)
check(screen is not None, "the splash logo fades in")
logo_seen = time.monotonic()
while time.monotonic() - logo_seen < 3.0:
    run("xdotool", "key", "space", "Escape", "h")
    run("xdotool", "click", "1")
    time.sleep(0.2)
screen = wait_for(lambda s: middle_brightness(s) > 150 and s[:, :100].max() < 40, 2)
check(screen is not None, "the logo is still up after 3 s of keys and clicks")
shot("splash")
screen = wait_for(lambda s: middle_brightness(s) <= 20 or s[:, :100].max() >= 40, 8, step=0.02)
logo_gone = time.monotonic()
check(screen is not None, "the splash ends")
# The window opens just before the splash starts, and the last glow fades just before it ends.
splash = logo_gone - opened
check(5.7 <= splash <= 8.5, "the splash ended %.1f s after the window opened (about 6 expected)" % splash)
screen = wait_for(lambda s: story_rows(s) >= 1, 10, step=0.05)
check(screen is not None, "then the first help shows the story")

# The story is typed out line by line and stays until a key.
screen = wait_for(lambda s: story_rows(s) == 23, 5)
check(screen is not None, "the story is typed out to its 23rd line")
shot("story")
time.sleep(0.5)
check(story_rows(shot()) == 23 and game.poll() is None, "and stays up until the player acts")

run("xdotool", "key", "x")
screen = wait_for(lambda s: help_score(s) > 0.97, 5)
check(screen is not None, "a key turns the story into the help picture")
shot("help")

# The close button during help closes only the help.
run(xclose, window)
screen = wait_for(lambda s: help_score(s) < 0.8, 5)
check(screen is not None, "the close button closes the help picture")
time.sleep(1.0)
check(game.poll() is None, "and the game goes on")
check("Quitting" not in log(), "without quitting")
shot("game")

# A later help shows the picture only.
run("xdotool", "key", "h")
screen = wait_for(lambda s: help_score(s) > 0.97, 5, step=0.05)
check(screen is not None, "H shows the help picture again")
check(story_rows(screen) == 0, "without the story")
run("xdotool", "key", "x")
check(wait_for(lambda s: help_score(s) < 0.8, 5) is not None, "a key closes it")

session.close_window(xclose, game, window, "in the game")
session.finish(True, "splash, story and help in a real window in %.1f s" % session.elapsed())
