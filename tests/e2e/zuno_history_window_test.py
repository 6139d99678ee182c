#!/usr/bin/python3
"""The history screen of the real zuno in a real X window on its own Xvfb display.

Gets past the story and the help, lets a few game days pass at the fastest speed, presses G and
checks the screenshot: the history page with the world population drawn in its graph, the game
paused; the pointer over a graph draws the day's cursor; a key goes back to the running game.

Usage: zuno_history_window_test.py <zuno binary> <window closer binary> <data directory>
Set ZUNO_SCREENSHOTS to a directory to keep the screenshots.
"""
import os
import sys
import time

import numpy as np
from PIL import Image

from window_session import WindowSession

PAGE = np.array([12, 18, 26])
AMBER = np.array([240, 180, 60])
CURSOR = np.array([235, 235, 235])

zuno, xclose, data = (os.path.abspath(a) for a in sys.argv[1:4])
session = WindowSession(zuno, data, budget_secs=90, keep=os.environ.get("ZUNO_SCREENSHOTS"))
wait_for = session.wait_for
check, run, shot, log, time_left = session.check, session.run, session.shot, session.log, session.time_left
helppage = np.asarray(Image.open(os.path.join(data, "zuno-help.png")).convert("RGB")).astype(int)


def help_score(screen):
    return float(np.mean(np.max(np.abs(screen - helppage), axis=2) <= 4))


def story_shows(screen):
    band = screen[140:600, 233:1066]
    return bool(np.any(np.all(band == np.array([200, 200, 0]), axis=2)))


def history_shows(screen):
    return bool(np.all(screen[2, 2] == PAGE) and np.all(screen[716, 640] == PAGE))


def shows(screen, colour, x0, y0, x1, y1):
    return int(np.sum(np.all(screen[y0:y1, x0:x1] == colour, axis=2)))


game, window = session.start_game(spare_secs=60)
check(wait_for(story_shows, 20) is not None, "the first help shows the story")
run("xdotool", "key", "x")
check(wait_for(lambda s: help_score(s) > 0.97, 5) is not None, "a key shows the help picture")
run("xdotool", "key", "x")
check(wait_for(lambda s: help_score(s) < 0.8, 5) is not None, "another key goes back to the game")

# A game day takes 1.35 s of real time at the fastest speed.
run("xdotool", "key", "shift+3")
time.sleep(5)
run("xdotool", "key", "g")
screen = wait_for(history_shows, 5)
check(screen is not None, "G opens the history page")
shot("history")
check(session.wait_for_command("pause"), "the history pauses the game")
# The population graph, top left, holds the amber line of the days passed.
check(shows(screen, AMBER, 60, 90, 420, 360) > 10, "the world population is drawn in its graph")

run("xdotool", "mousemove", "1100", "220")
screen = wait_for(lambda s: shows(s, CURSOR, 900, 95, 1260, 350) > 50, 5)
check(screen is not None, "the pointer over a graph draws that day's cursor")
shot("history-pointer")

run("xdotool", "key", "x")
check(wait_for(lambda s: not history_shows(s), 5) is not None, "a key closes the history page")
check(session.wait_for_command("resume", after="pause"), "and resumes the running game")
check(game.poll() is None, "the game goes on")

session.close_window(xclose, game, window, "after the history")
session.finish(True, "the history screen in a real window in %.1f s" % session.elapsed())
