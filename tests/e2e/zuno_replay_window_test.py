#!/usr/bin/python3
"""A short zuno game in a real X window on its own Xvfb display replays headless to the same state.

Plays a few seconds: clicks EUR on the map, HACK on the panel, Escape, speed keys, the help (H) and the
history (G) over the running game, then pauses and saves (S) and closes the window in the same frame.
zuno-sim then replays the game's recording and saves at its end; the plain body of that save must equal
the body of the live game's save, unscrambled. Each full-screen moment pauses the game, updates the world
once and resumes it: the replay must run that update where the live game did.

Then zuno --replay shows the same recording in a window at x1000 and goes on live at its end, where a
save must hold the live game's state but for the time booked as paused.

The save and the close reach zuno in one frame because zuno is stopped (SIGSTOP) while both are sent: a
frame between them would move the paused game's clock on, and the recording would end later than the save.

Usage: zuno_replay_window_test.py <zuno> <window closer> <data directory> <zuno-sim>
"""
import os
import signal
import subprocess
import sys
import time

from window_session import HEIGHT, WIDTH, Pictures, WindowSession

EUR = (630, 160)

zuno, xclose, data, sim = (os.path.abspath(a) for a in sys.argv[1:5])
session = WindowSession(zuno, data, budget_secs=100)
check, run, time_left = session.check, session.run, session.time_left
wait_for_command = session.wait_for_command
pics = Pictures(data)


def unscrambled(body):
    """The records of a scrambled save body: each byte xored with its position's key, every third byte
    filler until the checksum's '#', '!' for a line end."""
    text = []
    checksum_seen = False
    for pos, b in enumerate(body):
        u = b ^ (pos % 100 + 1)
        if u == ord("#"):
            checksum_seen = True
        if pos % 3 != 0 or checksum_seen:
            text.append("\n" if u == ord("!") else chr(u))
    return [line for line in "".join(text).replace("\r", "").split("\n") if line]


def records(path):
    with open(path, "rb") as f:
        contents = f.read()
    header, _, body = contents.partition(b"\n")
    check(header != b"" and body != b"", "%s has a header and a body" % os.path.basename(path))
    if header.rstrip(b"\r").endswith((b"N", b"d")):
        return [line for line in body.decode("latin-1").replace("\r", "").split("\n") if line]
    return [line for line in unscrambled(body) if not line.startswith("#")]


sea = pics.sea_point()
game, window = session.start_game(spare_secs=40)
run("xdotool", "mousemove", str(sea[0]), str(sea[1]))
session.reach_map(pics, "start")

run("xdotool", "key", "2")
check(wait_for_command("speed 8000"), "key 2 sets the speed")
run("xdotool", "mousemove", str(EUR[0]), str(EUR[1]), "click", "1")
time.sleep(0.5)
pw, ph = pics.picture("countrypanel.png").size
PX, PY = WIDTH // 2 - pw // 2, HEIGHT // 2 - ph // 2
run("xdotool", "mousemove", str(PX + 52), str(PY + 69), "click", "1")
check(wait_for_command("hack EUR"), "HACK on the panel hacks EUR")
run("xdotool", "key", "Escape")
time.sleep(1.0)
# The help and the history over the running game: each pauses it, updates the world once and resumes it.
for key, what in (("h", "the help"), ("g", "the history")):
    run("xdotool", "key", key)
    check(wait_for_command("pause", "hack EUR" if key == "h" else "resume"), "%s pauses the game" % what)
    time.sleep(0.5)
    run("xdotool", "key", "x")
    check(wait_for_command("resume", "pause"), "a key ends %s and resumes the game" % what)
    time.sleep(0.7)
run("xdotool", "key", "p")
check(wait_for_command("pause", "resume"), "P pauses the game")
time.sleep(0.3)
# Stopped, zuno reads both the S key and the close request in its next frame's events.
game.send_signal(signal.SIGSTOP)
run("xdotool", "key", "s")
run(xclose, window)
time.sleep(0.3)
game.send_signal(signal.SIGCONT)
try:
    status = game.wait(timeout=max(5, min(15, time_left())))
except subprocess.TimeoutExpired:
    session.finish(False, "zuno did not end after its window was closed")
check(status == 0, "closing the window after the save ends zuno with status %d" % status)
commands = [part.split("\n")[0] for part in session.log().split("Parsing command: ")[1:]]
check(commands[-2:] == ["save", "quit"], "the game saved and quit (last commands: %s)" % commands[-4:])

workdir = session.workdir
out = os.path.join(workdir, "replayed.dat")
replayed = subprocess.run([sim, "replay", os.path.join(workdir, "lastgame.zrec"), "--save", out], cwd=workdir,
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=30)
print(replayed.stdout.strip())
check(replayed.returncode == 0, "zuno-sim replays the recording (status %d)" % replayed.returncode)
live, again = records(os.path.join(workdir, "savegame.dat")), records(out)
check(len(live) > 10, "the live save holds the game (%d records)" % len(live))
first_difference = next((i for i, (a, b) in enumerate(zip(live, again)) if a != b), None)
check(live == again, "the replay's save has the live save's plain body (first difference: record %s: %r / %r)"
      % (first_difference, live[first_difference or 0][:80], again[first_difference or 0][:80]))

# The same recording in the window: zuno --replay, at x1000 (Shift+1) to its end, where it goes on live
# (--until a date past the end) and is saved. That save comes later than the recorded one in a paused
# game, so only the time booked as paused differs: the running time, the calendar, the forces in flight
# and every country are the live game's. The window's own story and help leave the replayed world alone.
recording = os.path.join(workdir, "lastgame.zrec")
os.rename(os.path.join(workdir, "savegame.dat"), os.path.join(workdir, "live.dat"))
session.args = ["--replay", recording, "--until", "2030-01-01"]
game, window = session.start_game(spare_secs=30)
session.reach_map(pics, "replay-start", spare_secs=20)
check("Replay over" not in session.log(), "the replay still runs at the recorded pace")
run("xdotool", "key", "shift+1")
# Ten seconds on a quiet machine; a busy one may take longer to run the whole recording.
deadline = time.monotonic() + max(10, time_left() - 20)
while "Replay over" not in session.log() and time.monotonic() < deadline:
    time.sleep(0.2)
check("Replay over: the recorded game quit" in session.log(), "the replay at x1000 reaches the recorded quit")
run("xdotool", "key", "s")
check(wait_for_command("save"), "S saves the game, live again after the replay")
time.sleep(0.5)
session.close_window(xclose, game, window, "after the replay's save")
shown = records(os.path.join(workdir, "savegame.dat"))


def running(world):
    """The world record without the clock's readings: running time (last update less paused time), then
    calendar, discoveries and forces in flight."""
    fields = world[1:].split(",")
    return [int(fields[0]) - int(fields[2])] + fields[1:2] + fields[3:-2]


check(running(shown[0]) == running(live[0]), "the window's replay has the live running time, calendar and "
      "forces in flight (%s / %s)" % (shown[0][:60], live[0][:60]))
check(shown[1:] == live[1:], "the window's replay has the live game's countries")
session.finish(True, "a window game replayed to the same state, headless and in the window, in %.1f s"
               % session.elapsed())
