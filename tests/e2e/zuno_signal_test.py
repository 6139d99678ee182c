#!/usr/bin/python3
"""A kill or a Ctrl-C ends the window game from any screen, with the status of a normal end.

SDL turns SIGINT and SIGTERM into a window-close request, which the splash ignores and the story, help and
end screens take as a key: a script's `timeout` or `kill` used to close one screen and leave the game
running. Each case starts the real zuno on SDL's dummy drivers (no X server), sends the signal at a moment
(during the splash, or once the game has started and shows its story and help) and expects the process to
end by itself with status 0; a second signal ends a game that would not.

Usage: zuno_signal_test.py <zuno binary> <data directory>
"""
import os
import select
import signal
import subprocess
import sys
import tempfile
import time

BINARY = os.path.abspath(sys.argv[1])
DATA = os.path.abspath(sys.argv[2])
# Long enough for a sanitizer build on a busy machine.
TIMEOUT = 30

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what, flush=True)
    return ok


def read_until(game, text, deadline):
    """Standard output until text shows, the process ends or the deadline passes."""
    out = b""
    while text not in out and game.poll() is None:
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([game.stdout], [], [], left)[0]:
            break
        chunk = os.read(game.stdout.fileno(), 65536)
        if not chunk:
            break
        out += chunk
    return out


def one_signal(workdir, name, sig, wait_for):
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    game = subprocess.Popen([BINARY, "--no-record", "--seed", "5"], cwd=workdir, env=env,
                            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + TIMEOUT
        out = read_until(game, wait_for, deadline)
        if not check(wait_for in out, "%s: zuno never printed %r: %r" % (name, wait_for, out[-300:])):
            return
        game.send_signal(sig)
        try:
            status = game.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            check(False, "%s: zuno still running %d s after the signal" % (name, TIMEOUT))
            return
        check(status == 0, "%s: exit status %d, not 0" % (name, status))
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()
        game.stdout.close()


def main():
    with tempfile.TemporaryDirectory() as workdir:
        os.symlink(DATA, os.path.join(workdir, "data"))
        # The world is made while the splash shows; "Starting game" comes after it, with the story and help up.
        for name, sig, wait_for in (("SIGTERM during the splash", signal.SIGTERM, b"Creating World"),
                                    ("SIGINT at the story and help", signal.SIGINT, b"Starting game"),
                                    ("SIGTERM at the story and help", signal.SIGTERM, b"Starting game")):
            one_signal(workdir, name, sig, wait_for)
    if failures:
        print("%d failure(s)" % len(failures))
        return 1
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
