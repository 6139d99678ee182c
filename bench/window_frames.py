#!/usr/bin/python3
"""Measures the real zuno's frame rate in a real X window (Xvfb), in a quiet world and in the costliest map.

For each world: starts Xvfb and zuno with a saved game in its working directory, gets past the start-up
screens, loads the save (L), pauses (P) so that every frame draws the same, rests the pointer on EUR so that
its highlight is drawn too, and then counts the frames shown over the measuring time (SDL_Flip, counted by
the preloaded frame counter) and the CPU time zuno used meanwhile. Ends zuno with SIGTERM, which SDL turns
into a window-close request, so that zuno prints its profiler table, and prints that too. A screenshot of
each world is kept in the output directory.

The frame rate is given for the whole time and for the two kinds of half-second: those in which the war
overlays blink on, and the others. First the bare frame (zuno_bare_frame: the game's rest, clear, one map blit
and a flip) is measured the same way in the same run, and each world's CPU time per frame is also given as a
ratio to it, which stays comparable when the shared machine's speed moves between runs.

Usage: window_frames.py <zuno> <zuno_map_saves> <libzuno_frame_counter.so> <data directory>
                        [--bare zuno_bare_frame] [--seconds N] [--out DIR]
"""
import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# The real-window tests' display helper.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from window_session import start_xvfb  # noqa: E402

EUR = (630, 160)

parser = argparse.ArgumentParser()
parser.add_argument("zuno")
parser.add_argument("saves")
parser.add_argument("counter")
parser.add_argument("data")
parser.add_argument("--bare", default=None, help="the bare frame program (default: beside zuno_map_saves)")
parser.add_argument("--seconds", type=float, default=10.0)
parser.add_argument("--out", default=None)
args = parser.parse_args()
zuno, saves, counter, data = (os.path.abspath(a) for a in (args.zuno, args.saves, args.counter, args.data))
bare = os.path.abspath(args.bare) if args.bare else os.path.join(os.path.dirname(saves), "zuno_bare_frame")
workroot = tempfile.mkdtemp(prefix="zuno-window-frames-")
outdir = os.path.abspath(args.out) if args.out else workroot
os.makedirs(outdir, exist_ok=True)
subprocess.run([saves, workroot], check=True)
TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def frames_so_far(path):
    """The last line of the frame counter's log: (milliseconds, frames, frames in odd half-seconds), or None."""
    if not os.path.exists(path):
        return None
    with open(path) as f:
        lines = f.read().splitlines()
    return tuple(int(v) for v in lines[-1].split()) if lines else None


def wait_for(predicate, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if predicate():
            return True
        time.sleep(0.1)
    return False


def measure(world):
    workdir = os.path.join(workroot, world)
    os.makedirs(workdir)
    os.symlink(data, os.path.join(workdir, "data"))
    shutil.copy(os.path.join(workroot, world + ".dat"), os.path.join(workdir, "savegame.dat"))
    xvfb, display = start_xvfb()
    if display is None:
        sys.exit("Xvfb did not start")
    framelog = os.path.join(workdir, "frames.log")
    env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy",
               LD_PRELOAD=counter, ZUNO_FRAME_LOG=framelog)
    outpath = os.path.join(workdir, "zuno.out")
    xenv = dict(os.environ, DISPLAY=display)

    def xdotool(*a):
        subprocess.run(["xdotool"] + list(a), env=xenv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=10)

    def log():
        with open(outpath, errors="replace") as f:
            return f.read()

    with open(outpath, "w") as out:
        game = subprocess.Popen([zuno], cwd=workdir, env=env, stdout=out, stderr=subprocess.STDOUT)
    try:
        if not wait_for(lambda: frames_so_far(framelog) is not None, 30):
            sys.exit("zuno showed no frames in its window")
        # Through the splash (which ignores keys), the story and the help (which a key closes, and which
        # pause the game while they show) with a key the game ignores.
        xdotool("mousemove", "10", "400")
        if not wait_for(lambda: xdotool("key", "x") or time.sleep(1) or "Parsing command: resume" in log(), 60):
            sys.exit("the start-up screens did not end")
        # A help page may still be up: its key closes it, the next one reaches the game.
        if not wait_for(lambda: xdotool("key", "l") or time.sleep(1.5) or "Parsing command: load" in log(), 20):
            sys.exit("the L key did not load the saved game")
        time.sleep(0.5)
        if "ERROR" in log().split("Parsing command: load", 1)[1]:
            sys.exit("the saved game did not load:\n" + log().split("Parsing command: load", 1)[1])
        xdotool("key", "p")
        if not wait_for(lambda: "Parsing command: pause" in log().split("Parsing command: load", 1)[1], 10):
            sys.exit("the P key did not pause the game")
        xdotool("mousemove", str(EUR[0]), str(EUR[1]))
        time.sleep(2)
        before, cpu0 = frames_so_far(framelog), cpu_seconds(game.pid)
        time.sleep(args.seconds)
        after, cpu1 = frames_so_far(framelog), cpu_seconds(game.pid)
        subprocess.run(["import", "-window", "root", os.path.join(outdir, world + ".png")], env=xenv, timeout=20)
        game.send_signal(signal.SIGTERM)
        game.wait(timeout=20)
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()
        xvfb.terminate()
        xvfb.wait()
    frames = after[1] - before[1]
    odd = after[2] - before[2]
    seconds = (after[0] - before[0]) / 1000.0
    table = [line for line in log().splitlines() if line.startswith("==")]
    return {"fps": frames / seconds, "odd": odd / (seconds / 2), "even": (frames - odd) / (seconds / 2),
            "cpums": 1000.0 * (cpu1 - cpu0) / max(frames, 1), "busy": 100.0 * (cpu1 - cpu0) / seconds,
            "table": table}


def measure_bare():
    """The bare frame's rate and CPU time per frame, in a window of its own on a fresh Xvfb."""
    workdir = os.path.join(workroot, "bare")
    os.makedirs(workdir)
    os.symlink(data, os.path.join(workdir, "data"))
    xvfb, display = start_xvfb()
    if display is None:
        sys.exit("Xvfb did not start")
    framelog = os.path.join(workdir, "frames.log")
    env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", LD_PRELOAD=counter, ZUNO_FRAME_LOG=framelog)
    program = subprocess.Popen([bare], cwd=workdir, env=env)
    try:
        if not wait_for(lambda: frames_so_far(framelog) is not None, 30):
            sys.exit("the bare frame program showed no frames")
        time.sleep(2)
        before, cpu0 = frames_so_far(framelog), cpu_seconds(program.pid)
        time.sleep(args.seconds)
        after, cpu1 = frames_so_far(framelog), cpu_seconds(program.pid)
    finally:
        program.terminate()
        try:
            program.wait(timeout=20)
        except subprocess.TimeoutExpired:
            program.kill()
            program.wait()
        xvfb.terminate()
        xvfb.wait()
    frames = after[1] - before[1]
    seconds = (after[0] - before[0]) / 1000.0
    return {"fps": frames / seconds, "cpums": 1000.0 * (cpu1 - cpu0) / max(frames, 1)}


floor = measure_bare()
print("bare frame: %.1f frames per second, %.2f ms of CPU time per frame" % (floor["fps"], floor["cpums"]))
print()
for world in ("quiet", "worst"):
    m = measure(world)
    print("%s world: %.1f frames per second (%.1f in the half-seconds that show the war overlays, %.1f in the "
          "others), %.2f ms of zuno's CPU time per frame (%.2fx the bare frame), zuno busy %.0f%% of a core"
          % (world, m["fps"], m["odd"], m["even"], m["cpums"], m["cpums"] / max(floor["cpums"], 1e-9), m["busy"]))
    table = m["table"]
    print("\n".join(table))
    print()
print("screenshots in " + outdir)
if not args.out:
    print("(remove %s when done)" % workroot)
