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
import select
import shutil
import subprocess
import sys
import tempfile
import time

import numpy as np
from PIL import Image

WIDTH, HEIGHT = 1280, 720
BUDGET_SECS = 60
YELLOW = np.array([200, 200, 0])

zuno, xclose, data = (os.path.abspath(a) for a in sys.argv[1:4])
keep = os.environ.get("ZUNO_SCREENSHOTS")
started = time.monotonic()
processes = []
workdir = tempfile.mkdtemp(prefix="zuno-screens-test-")
env = dict(os.environ)


def finish(ok, message):
    for proc in reversed(processes):
        if proc.poll() is None:
            proc.terminate()
            try:
                proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
    print(("PASS: " if ok else "FAIL: ") + message)
    if not ok:
        for name in ("zuno.err", "zuno.out"):
            path = os.path.join(workdir, name)
            if os.path.exists(path):
                with open(path, errors="replace") as f:
                    print("---- last lines of " + name)
                    print("\n".join(f.read().splitlines()[-25:]))
    shutil.rmtree(workdir, ignore_errors=True)
    sys.exit(0 if ok else 1)


def check(condition, message):
    if not condition:
        finish(False, message)
    print("ok: " + message)


def time_left():
    return BUDGET_SECS - (time.monotonic() - started)


def start_xvfb():
    """Xvfb picks a free display itself and writes its number to the pipe."""
    reader, writer = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(writer), "-screen", "0", "%dx%dx24" % (WIDTH, HEIGHT),
                             "-nolisten", "tcp"], pass_fds=(writer,), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    processes.append(proc)
    os.close(writer)
    number = b""
    while not number.endswith(b"\n"):
        ready, _, _ = select.select([reader], [], [], 10)
        chunk = os.read(reader, 16) if ready else b""
        if not chunk:
            finish(False, "Xvfb did not start")
        number += chunk
    os.close(reader)
    return ":" + number.decode().strip()


def run(*args):
    return subprocess.run(args, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                          timeout=10).stdout


def shot(name=None):
    path = os.path.join(workdir, "shot.png")
    subprocess.run(["import", "-window", "root", path], env=env, check=True, timeout=10)
    if keep and name:
        os.makedirs(keep, exist_ok=True)
        shutil.copy(path, os.path.join(keep, name + ".png"))
    return np.asarray(Image.open(path).convert("RGB")).astype(int)


def log():
    with open(os.path.join(workdir, "zuno.out"), errors="replace") as f:
        return f.read()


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


def wait_for(condition, secs, step=0.1):
    deadline = time.monotonic() + min(secs, max(0, time_left()))
    while time.monotonic() < deadline:
        screen = shot()
        if condition(screen):
            return screen
        time.sleep(step)
    return None


os.symlink(data, os.path.join(workdir, "data"))


def start_game():
    """A fresh Xvfb and zuno on it; the window id, or "" when zuno could not reach the display."""
    global env
    display = start_xvfb()
    # Only X: without it SDL would fall back to drawing into the terminal when the display fails.
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="x11")
    while subprocess.run(["xdotool", "getdisplaygeometry"], env=env, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL).returncode != 0:
        if time_left() < 50:
            finish(False, "the display %s does not accept clients" % display)
        time.sleep(0.1)
    with open(os.path.join(workdir, "zuno.out"), "w") as out, open(os.path.join(workdir, "zuno.err"), "w") as err:
        proc = subprocess.Popen([zuno], cwd=workdir, env=env, stdout=out, stderr=err)
    processes.append(proc)
    while time_left() > 40:
        if proc.poll() is not None:
            # Status 1 is zuno's "cannot start SDL": on a busy machine another X server may have taken
            # the display away; anything else is a failure of zuno itself.
            if proc.returncode != 1:
                finish(False, "zuno ended with status %d before its window opened" % proc.returncode)
            return proc, ""
        found = run("xdotool", "search", "--name", r"^Z\.U\.N\.O\.$").split()
        if found:
            return proc, found[0]
        time.sleep(0.05)
    return proc, ""


game, window = start_game()
if not window and game.poll() == 1:
    print("zuno could not reach the display; one more try on a new one")
    for proc in processes:
        if proc.poll() is None:
            proc.terminate()
            proc.wait()
    game, window = start_game()
check(bool(window), "the window titled Z.U.N.O. opened")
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

run(xclose, window)
try:
    status = game.wait(timeout=max(5, min(15, time_left())))
except subprocess.TimeoutExpired:
    finish(False, "zuno did not end after its window was closed")
check(status == 0, "closing the window in the game ends zuno with status %d" % status)
finish(True, "splash, story and help in a real window in %.1f s" % (time.monotonic() - started))
