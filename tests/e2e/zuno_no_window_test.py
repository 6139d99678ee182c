#!/usr/bin/python3
"""Where no window can open, the real zuno says so in one line and ends; it never plays in the terminal.

With DISPLAY empty or naming a display nobody serves, and SDL_VIDEODRIVER unset, zuno must exit promptly
with status 3 (the window cannot open), with exactly one line on standard error naming the cause and no
terminal control codes on standard output: SDL left to itself would go on to draw the game as text in the
terminal (its aalib and caca drivers, which TERM below would let run) and open the sound card on the way.
A driver named in SDL_VIDEODRIVER is still used as named: with "dummy" the game starts without a display.
Started from a directory without data/, zuno says so in one line, exits with status 2 and writes nothing.

Usage: zuno_no_window_test.py <zuno binary> <data directory>
"""
import os
import select
import subprocess
import sys
import tempfile
import time

BINARY = os.path.abspath(sys.argv[1])
DATA = os.path.abspath(sys.argv[2])
# Long enough for a sanitizer build on a busy machine; the text drivers never end by themselves.
TIMEOUT = 20
HINT = "; set DISPLAY to an X server, or play zuno-console in the terminal"

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what, flush=True)
    return ok


def environment(**extra):
    """The caller's environment without any display or SDL driver choice, and with a terminal type."""
    env = {key: value for key, value in os.environ.items()
           if key not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER")}
    env["TERM"] = "xterm"
    env.update(extra)
    return env


def one_line(workdir, name, env, status, line):
    """Runs zuno to its end; checks its status, its one line on standard error and a clean standard output."""
    try:
        done = subprocess.run([BINARY], cwd=workdir, env=env, stdin=subprocess.DEVNULL, capture_output=True,
                              timeout=TIMEOUT)
    except subprocess.TimeoutExpired as expired:
        out = (expired.stdout or b"")[:300]
        check(False, "%s: zuno still running after %d s; its output began %r" % (name, TIMEOUT, out))
        return
    err = done.stderr.decode("utf-8", "replace")
    out = done.stdout.decode("utf-8", "replace")
    check(done.returncode == status, "%s: exit status %d, not %d" % (name, done.returncode, status))
    check(err == line + "\n",
          "%s: standard error is not the one line expected: %r" % (name, err[:600]))
    controls = [c for c in out if (ord(c) < 32 and c != "\n") or ord(c) == 127]
    check(not controls, "%s: %d control characters on standard output: %r" % (name, len(controls), out[:300]))
    check("Z.U.N.O. Launcher started" in out, "%s: zuno did not start: %r" % (name, out[:300]))


def dummy_driver(workdir):
    """An explicit SDL_VIDEODRIVER is honoured: the game starts with no display at all."""
    env = environment(SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    game = subprocess.Popen([BINARY, "--no-record"], cwd=workdir, env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    out = b""
    deadline = time.monotonic() + TIMEOUT
    try:
        while b"Starting game" not in out and game.poll() is None:
            left = deadline - time.monotonic()
            if left <= 0:
                break
            if select.select([game.stdout], [], [], left)[0]:
                out += os.read(game.stdout.fileno(), 65536)
        check(b"Starting game" in out, "dummy driver: the game did not start: %r" % out[:600])
        check(game.poll() is None, "dummy driver: zuno ended with status %s" % game.returncode)
    finally:
        game.kill()
        game.wait()
        game.stdout.close()


def main():
    with tempfile.TemporaryDirectory() as workdir:
        os.symlink(DATA, os.path.join(workdir, "data"))
        for name, display, why in (("DISPLAY unset", None, "no display (DISPLAY is empty)"),
                                   ("DISPLAY empty", "", "no display (DISPLAY is empty)"),
                                   ("DISPLAY unreachable", ":65001", "the display :65001 cannot be opened")):
            env = environment() if display is None else environment(DISPLAY=display)
            one_line(workdir, name, env, 3, "ERROR: Can't open a window: " + why + HINT)
        dummy_driver(workdir)
    with tempfile.TemporaryDirectory() as elsewhere:
        one_line(elsewhere, "no data folder", environment(SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy"), 2,
                 "ERROR: Can't find the game's pictures and font: no folder data/ in " + os.path.realpath(elsewhere)
                 + " (start zuno from the top of the source tree, as scripts/play.sh does)")
        check(not os.listdir(elsewhere), "no data folder: zuno wrote %s" % os.listdir(elsewhere))
    if failures:
        print("%d failure(s)" % len(failures))
        return 1
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
