"""What the real-window tests share: an Xvfb display of their own, the real zuno on it, xdotool and
ImageMagick's import to drive and watch it, and the pictures of data/ to compare the screen with."""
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
WINDOW_TITLE = r"^Z\.U\.N\.O\.$"
# A start that a player who does nothing survives for months, whatever the frame pace: with a drawn
# start, an early discovery could end the game (and show the game-over screen) in the middle of a test.
STEADY_SEED = 38


def start_xvfb():
    """A new Xvfb on a free display: (process, display name), or (None, None) when it did not start.

    Xvfb picks the display itself and writes its number to the pipe. Without -noreset it would reset
    whenever its last client leaves and drop a client that connects meanwhile."""
    reader, writer = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(writer), "-screen", "0", "%dx%dx24" % (WIDTH, HEIGHT),
                             "-nolisten", "tcp", "-noreset"], pass_fds=(writer,), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    os.close(writer)
    number = b""
    while not number.endswith(b"\n"):
        ready, _, _ = select.select([reader], [], [], 10)
        chunk = os.read(reader, 16) if ready else b""
        if not chunk:
            os.close(reader)
            return proc, None
        number += chunk
    os.close(reader)
    return proc, ":" + number.decode().strip()


class WindowSession:
    """One test's run of zuno in a real window, within a time budget. `check` prints what held and ends
    the test at the first thing that did not, after stopping zuno and Xvfb and showing zuno's last log lines."""

    def __init__(self, zuno, data, budget_secs, keep=None, args=("--seed", str(STEADY_SEED))):
        self.zuno = os.path.abspath(zuno)
        self.args = list(args)
        self.data = os.path.abspath(data)
        self.keep = os.path.abspath(keep) if keep else None
        self.budget = budget_secs
        self.started = time.monotonic()
        self.processes = []
        self.env = dict(os.environ)
        self.workdir = tempfile.mkdtemp(prefix="zuno-window-test-")
        os.symlink(self.data, os.path.join(self.workdir, "data"))

    def time_left(self):
        return self.budget - (time.monotonic() - self.started)

    def elapsed(self):
        return time.monotonic() - self.started

    def finish(self, ok, message):
        self._stop_all()
        print(("PASS: " if ok else "FAIL: ") + message)
        if not ok:
            for name in ("zuno.err", "zuno.out"):
                path = os.path.join(self.workdir, name)
                if os.path.exists(path):
                    with open(path, errors="replace") as f:
                        lines = f.read().splitlines()
                    print("---- last lines of " + name)
                    print("\n".join(lines[-25:]))
        shutil.rmtree(self.workdir, ignore_errors=True)
        sys.exit(0 if ok else 1)

    def check(self, condition, message):
        if not condition:
            self.finish(False, message)
        print("ok: " + message)

    def _stop_all(self):
        for proc in reversed(self.processes):
            if proc.poll() is None:
                proc.terminate()
                try:
                    proc.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    proc.wait()

    def run(self, *args):
        """A command on the test's display (xdotool, the window closer); its standard output."""
        return subprocess.run(args, env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                              timeout=10).stdout

    def shot(self, name=None):
        """The screen as the player sees it, as an array of RGB ints; kept under the given name when the
        test was given a screenshot directory."""
        path = os.path.join(self.workdir, "shot.png")
        subprocess.run(["import", "-window", "root", path], env=self.env, check=True, timeout=10)
        if self.keep and name:
            os.makedirs(self.keep, exist_ok=True)
            shutil.copy(path, os.path.join(self.keep, name + ".png"))
        return np.asarray(Image.open(path).convert("RGB")).astype(int)

    def log(self):
        with open(os.path.join(self.workdir, "zuno.out"), errors="replace") as f:
            return f.read()

    def wait_for(self, condition, secs, step=0.1):
        """The first screenshot that meets the condition within secs (and the budget), or None."""
        deadline = time.monotonic() + min(secs, max(0, self.time_left()))
        while time.monotonic() < deadline:
            screen = self.shot()
            if condition(screen):
                return screen
            time.sleep(step)
        return None

    def wait_for_command(self, text, after="", secs=5):
        """True once the interpreter has been handed the command (after the given one, if any)."""
        deadline = time.monotonic() + secs
        while True:
            if "Parsing command: " + text + "\n" in self.log().split("Parsing command: " + after + "\n")[-1]:
                return True
            if time.monotonic() >= deadline:
                return False
            time.sleep(0.1)

    def _start_once(self, spare_secs):
        proc, display = start_xvfb()
        self.processes.append(proc)
        if display is None:
            self.finish(False, "Xvfb did not start")
        # X11 only: when it cannot connect, SDL would otherwise fall back to drawing text on stdout.
        self.env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="x11")
        print("Xvfb on display " + display)
        while subprocess.run(["xdotool", "getdisplaygeometry"], env=self.env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL).returncode != 0:
            if self.time_left() < spare_secs:
                self.finish(False, "the display %s does not accept clients" % display)
            time.sleep(0.1)
        with open(os.path.join(self.workdir, "zuno.out"), "w") as out, \
                open(os.path.join(self.workdir, "zuno.err"), "w") as err:
            game = subprocess.Popen([self.zuno] + self.args, cwd=self.workdir, env=self.env, stdout=out, stderr=err)
        self.processes.append(game)
        while self.time_left() > spare_secs - 10:
            if game.poll() is not None:
                # Status 1 is zuno's "cannot start SDL": on a busy machine another X server may have taken
                # the display away; anything else is a failure of zuno itself.
                if game.returncode != 1:
                    self.finish(False, "zuno ended with status %d before its window opened" % game.returncode)
                return game, ""
            found = self.run("xdotool", "search", "--name", WINDOW_TITLE).split()
            if found:
                return game, found[0]
            time.sleep(0.05)
        return game, ""

    def start_game(self, spare_secs=40):
        """A fresh Xvfb and zuno on it, once more on a new display if zuno could not reach the first one.
        Returns (zuno's process, its window id); the test fails when no window opened. At least
        spare_secs of the budget are kept for the test itself."""
        game, window = self._start_once(spare_secs)
        if not window and game.poll() == 1:
            print("zuno could not reach the display; one more try on a new one")
            self._stop_all()
            game, window = self._start_once(spare_secs)
        self.check(bool(window), "the window titled Z.U.N.O. opened")
        return game, window

    def reach_map(self, pictures, name, spare_secs=25):
        """Presses a key the game ignores until its map is up, past any start-up, help or story screen
        (leaving spare_secs of the budget); fails the test when it never comes. Returns that screen."""
        # The game draws its map for a moment between the opening screens too (before the story's veil and
        # before the help picture come over it): on a loaded machine a screenshot can catch that moment, and
        # the test's next click or key would then end the help. The map is up once it stays up.
        up_since = None
        screen = self.shot(name)
        while self.time_left() > spare_secs:
            if not pictures.map_is_up(screen):
                up_since = None
                self.run("xdotool", "key", "x")
            elif up_since is None:
                up_since = time.monotonic()
            elif time.monotonic() - up_since >= 1.0:
                self.check(True, "the map is up (%s)" % name)
                return screen
            time.sleep(0.5)
            screen = self.shot(name)
        self.finish(False, "the map is up (%s)" % name)

    def close_window(self, closer, game, window, what):
        """Closes the window as a window manager's close button would and expects zuno to end with 0."""
        self.run(closer, window)
        try:
            status = game.wait(timeout=max(5, min(15, self.time_left())))
        except subprocess.TimeoutExpired:
            self.finish(False, "zuno did not end after its window was closed")
        self.check(status == 0, "closing the window %s ends zuno with status %d" % (what, status))


class Pictures:
    """The pictures of data/ as the screen shows them: the map centred on black, others laid over it."""

    def __init__(self, data):
        self.data = data
        self.game_map = self.picture("map_black.png")
        self.mapx = (WIDTH - self.game_map.width) // 2
        self.mapy = (HEIGHT - self.game_map.height) // 2
        self.backdrop = Image.new("RGBA", (WIDTH, HEIGHT), (0, 0, 0, 255))
        self.backdrop.paste(self.game_map, (self.mapx, self.mapy))
        self.screen_of_map = np.asarray(self.backdrop.convert("RGB")).astype(int)
        self.mask = np.asarray(Image.open(os.path.join(data, "map-mask.png")).convert("RGB")).astype(int)
        # The story is typed on a veil through which the dark map still shows, so the map counts as up only
        # where its bright coastlines show at full brightness.
        coast_y, coast_x = np.nonzero(self.screen_of_map.max(axis=2) > 100)
        self.coast = (coast_y[::7], coast_x[::7])

    def map_is_up(self, screen):
        """Whether the game's map shows, past the splash, story and help screens."""
        seen = screen[self.coast]
        return float(np.mean(np.max(np.abs(seen - self.screen_of_map[self.coast]), axis=1) <= 24)) > 0.8

    def picture(self, name):
        return Image.open(os.path.join(self.data, name)).convert("RGBA")

    def composed(self, name, x, y):
        """A picture with alpha as it looks when drawn at (x, y) over the map."""
        pic = self.picture(name)
        under = self.backdrop.crop((x, y, x + pic.width, y + pic.height))
        return np.asarray(Image.alpha_composite(under, pic).convert("RGB")).astype(int)

    def sea_point(self, y=400):
        """A point of the sea at the left of the map, for the pointer to rest on without highlighting a country."""
        return next((x + self.mapx, y) for x in range(40, 200) if self.mask[y - self.mapy, x].sum() < 30)


def match(screen, expected, x, y, tolerance=24):
    """Share of pixels of the region at (x, y) within the tolerance of the expected picture."""
    h, w = expected.shape[:2]
    region = screen[y:y + h, x:x + w]
    return float(np.mean(np.max(np.abs(region - expected), axis=2) <= tolerance))
