#!/usr/bin/python3
"""Plays the action panel of the real zuno in a real X window on its own Xvfb display.

Clicks EUR and sees the panel with EUR's code in its header; presses HACK and sees EUR being hacked
(CANCEL lights up, HACK goes grey, "hack EUR" reaches the interpreter); presses MOVE, sees the map
come back with the question at the top, picks USA on the map, sets 10 on the slider and confirms: "move
EUR USA 10" and then "resume" reach the interpreter. Closes the window and expects exit status 0.

Usage: zuno_panel_window_test.py <zuno binary> <window closer binary> <data directory> [screenshot dir]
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
# Map centres of two countries (the mask colour under each is its own).
EUR = (630, 160)
USA = (260, 190)

zuno, xclose, data = (os.path.abspath(a) for a in sys.argv[1:4])
keep = os.path.abspath(sys.argv[4]) if len(sys.argv) > 4 else None
started = time.monotonic()
processes = []
workdir = tempfile.mkdtemp(prefix="zuno-panel-test-")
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
                    lines = f.read().splitlines()
                print("---- last lines of " + name)
                print("\n".join(lines[-25:]))
    shutil.rmtree(workdir, ignore_errors=True)
    sys.exit(0 if ok else 1)


def check(condition, message):
    if not condition:
        finish(False, message)
    print("ok: " + message)


def time_left():
    return BUDGET_SECS - (time.monotonic() - started)


def start_xvfb():
    """Xvfb picks a free display itself and writes its number to the pipe. Without -noreset it would
    reset whenever its last client leaves and drop a client that connects meanwhile."""
    reader, writer = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(writer), "-screen", "0", "%dx%dx24" % (WIDTH, HEIGHT),
                             "-nolisten", "tcp", "-noreset"], pass_fds=(writer,), stdout=subprocess.DEVNULL,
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


def shot(name):
    """The screen as the player sees it; kept under the given name when a screenshot directory is given."""
    path = os.path.join(workdir, name + ".png")
    subprocess.run(["import", "-window", "root", path], env=env, check=True, timeout=10)
    if keep:
        os.makedirs(keep, exist_ok=True)
        shutil.copy(path, keep)
    return np.asarray(Image.open(path).convert("RGB")).astype(int)


def log():
    with open(os.path.join(workdir, "zuno.out"), errors="replace") as f:
        return f.read()


def wait_for_command(text, after=""):
    """True once the interpreter has been handed the command (after the given one, if any)."""
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline:
        if "Parsing command: " + text + "\n" in log().split("Parsing command: " + after + "\n")[-1]:
            return True
        time.sleep(0.1)
    return False


def picture(name):
    return Image.open(os.path.join(data, name)).convert("RGBA")


game_map = picture("map_black.png")
MAPX, MAPY = (WIDTH - game_map.width) // 2, (HEIGHT - game_map.height) // 2
backdrop = Image.new("RGBA", (WIDTH, HEIGHT), (0, 0, 0, 255))
backdrop.paste(game_map, (MAPX, MAPY))


def composed(name, x, y):
    """A picture with alpha as it looks when drawn at (x, y) over the map."""
    pic = picture(name)
    under = backdrop.crop((x, y, x + pic.width, y + pic.height))
    return np.asarray(Image.alpha_composite(under, pic).convert("RGB")).astype(int)


def match(screen, expected, x, y, tolerance=24):
    """Share of pixels of the region at (x, y) within the tolerance of the expected picture."""
    h, w = expected.shape[:2]
    region = screen[y:y + h, x:x + w]
    return float(np.mean(np.max(np.abs(region - expected), axis=2) <= tolerance))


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


HACK_ROW, CANCEL_ROW, MOVE_ROW = 0, 1, 5
mask = np.asarray(Image.open(os.path.join(data, "map-mask.png")).convert("RGB")).astype(int)
sea = next((x + MAPX, 400) for x in range(40, 200) if mask[400 - MAPY, x].sum() < 30)

os.symlink(data, os.path.join(workdir, "data"))
display = start_xvfb()
# X11 only: when it cannot connect, SDL would otherwise fall back to drawing text on stdout.
env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="x11")
while subprocess.run(["xdotool", "getdisplaygeometry"], env=env, stdout=subprocess.DEVNULL,
                     stderr=subprocess.DEVNULL).returncode != 0:
    if time_left() < 45:
        finish(False, "the display %s does not accept clients" % display)
    time.sleep(0.1)
with open(os.path.join(workdir, "zuno.out"), "w") as out, open(os.path.join(workdir, "zuno.err"), "w") as err:
    game = subprocess.Popen([zuno], cwd=workdir, env=env, stdout=out, stderr=err)
processes.append(game)
window = ""
while not window and time_left() > 30:
    if game.poll() is not None:
        finish(False, "zuno ended with status %d before its window opened" % game.returncode)
    found = run("xdotool", "search", "--name", r"^Z\.U\.N\.O\.$").split()
    window = found[0] if found else ""
    time.sleep(0.2)
check(bool(window), "the window titled Z.U.N.O. opened")

# Past any start-up, help or story screen: rest on the sea and press a key the game ignores until the
# map is up.
run("xdotool", "mousemove", str(sea[0]), str(sea[1]))
# Get past the splash, story and help: the story is typed on a veil through which the dark map still
# shows, so the map counts as up only where its bright coastlines show at full brightness.
whole = np.asarray(backdrop.convert("RGB")).astype(int)
coast_y, coast_x = np.nonzero(whole.max(axis=2) > 100)
coast_y, coast_x = coast_y[::7], coast_x[::7]


def map_is_up(screen):
    seen = screen[coast_y, coast_x]
    return float(np.mean(np.max(np.abs(seen - whole[coast_y, coast_x]), axis=1) <= 24)) > 0.8


screen = shot("start")
while not map_is_up(screen) and time_left() > 25:
    run("xdotool", "key", "x")
    time.sleep(0.5)
    screen = shot("start")

# Click EUR: the panel opens over the middle with EUR's code in its header and HACK lit.
run("xdotool", "mousemove", str(EUR[0]), str(EUR[1]))
time.sleep(0.3)
run("xdotool", "click", "1")
time.sleep(0.5)
screen = shot("panel-open")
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
screen = shot("hacking")
check(count(screen, GREEN, *row(CANCEL_ROW)) > 100, "EUR is being hacked: CANCEL is lit")
check(count(screen, GREEN, *row(HACK_ROW)) == 0, "and HACK is grey")

# MOVE: the panel steps aside and the question shows at the top; a click on USA answers it.
press_row(MOVE_ROW)
screen = shot("move-pick")
aside = match(screen, panel_look, PX, PY)
check(aside < opened - 0.3, "MOVE hides the panel for the pick (%.0f%% of it left)" % (aside * 100))
prompt = count(screen, GREEN, WIDTH // 2 - 200, 0, WIDTH // 2 + 200, 32)
check(prompt > 200, "the question is written at the top of the window (%d green pixels)" % prompt)
run("xdotool", "mousemove", str(USA[0]), str(USA[1]))
time.sleep(0.3)
run("xdotool", "click", "1")
time.sleep(0.5)
screen = shot("move-amount")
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
time.sleep(0.3)
screen = shot("moved")
check(match(screen, panel_look, PX, PY) > 0.5, "the panel is open again")
slider_left = match(screen, slider_look, SX, SY, tolerance=8)
check(slider_left < slid - 0.2, "without the slider (%.0f%% of it, %.0f%% while shown)" % (slider_left * 100, slid * 100))

run(xclose, window)
try:
    status = game.wait(timeout=max(5, min(15, time_left())))
except subprocess.TimeoutExpired:
    finish(False, "zuno did not end after its window was closed")
check(status == 0, "closing the window ends zuno with status %d" % status)
finish(True, "the action panel played in a real window in %.1f s" % (time.monotonic() - started))
