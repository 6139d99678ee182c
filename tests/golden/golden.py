#!/usr/bin/python3
"""Golden games: whole seeded games of zuno-sim held to the results they gave when last regenerated.

    golden.py check BUILD_DIR|ZUNO_SIM       plays every game into a scratch directory and compares
    golden.py regenerate BUILD_DIR|ZUNO_SIM  plays every game and rewrites the expected files here

A game is a function of its seed, its clock steps and its commands, so any change to a rule, a random draw
or the order of draws shows up here as a difference. When a change is meant, regenerate and read the diff.

Each game keeps, in its own directory: result.txt (every run's command line, standard output, standard
error and exit status; the SHA-256 of the full history CSV and of each save's history file), final.sav and
one plain save per date along the way (UNTIL.sav), history.csv (the history thinned to the first day of each
month and the last day, so that a diff stays readable; the digest in result.txt holds the rest) and, for a
strategy file's game, messages.txt (the game's messages of --verbose). The encrypted savegame.dat a strategy
writes is left out: its filler bytes come from an unseeded source.
"""

import concurrent.futures
import difflib
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

# name: (strategy, seed, step, dates of the saves along the way, verbose)
GAMES = {}
for strategy, dates in (("quiet", ["2024-01-01", "2030-01-01"]), ("aggressive", ["2022-09-01", "2023-01-01"])):
    for seed in (1, 2, 3):
        for step in (250, 1000, 20000):
            GAMES["%s-seed%d-step%d" % (strategy, seed, step)] = (strategy, seed, step, dates, False)
GAMES["every-command"] = ("every-command.strategy", 1, 1000, ["2022-08-01", "2022-11-15"], True)

# The tool's own files, never a game's.
OWN_FILES = {"golden.py", "every-command.strategy"}


def sha256(path):
    if not os.path.exists(path):
        return "(no file)"
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def copy(source, target):
    """Copies a file the game should have written; a missing one shows in the comparison."""
    if os.path.exists(source):
        shutil.copyfile(source, target)


def thin_history(source, target):
    """Keeps the header, the first day of each month and the last row."""
    if not os.path.exists(source):
        return
    with open(source, encoding="ascii", newline="") as f:
        lines = f.read().splitlines(keepends=True)
    kept = [line for i, line in enumerate(lines) if i == 0 or i == len(lines) - 1 or line[8:10] == "01"]
    with open(target, "w", encoding="ascii", newline="") as f:
        f.writelines(kept)


class Result(list):
    """The lines of result.txt, and whether a run failed."""

    failed = False


def run(sim, cwd, args, result, verbose=False):
    """Runs zuno-sim in cwd and appends its command, output and status to result; returns its stderr."""
    env = dict(os.environ, TZ="UTC", LC_ALL="C")
    command = [sim] + (["--verbose"] if verbose else []) + args
    done = subprocess.run(command, cwd=cwd, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=600)
    stdout = done.stdout.decode("utf-8", "replace")
    stderr = done.stderr.decode("utf-8", "replace")
    result.append("$ zuno-sim " + " ".join(command[1:]) + "\n")
    # The log of --verbose is long and changes with every log line; the game's end line is its last line.
    result.append(stdout.splitlines(keepends=True)[-1] if verbose and stdout else stdout)
    if stderr and not verbose:
        result.append("stderr:\n" + stderr)
    result.append("exit %d\n" % done.returncode)
    if done.returncode != 0:
        result.failed = True
    return stderr


def play(sim, name, outdir):
    """Plays one game and writes its expected files into outdir/name."""
    strategy, seed, step, dates, verbose = GAMES[name]
    target = os.path.join(outdir, name)
    os.makedirs(target)
    common = ["run", "--seed", str(seed), "--strategy", strategy, "--step", str(step)]
    result = Result()
    # Every file is named relative to the game's own scratch directory, so that result.txt holds no
    # path of this machine; a strategy's save and load use savegame.dat there too.
    with tempfile.TemporaryDirectory(prefix="zuno-golden-") as scratch:
        if strategy.endswith(".strategy"):
            shutil.copyfile(os.path.join(HERE, strategy), os.path.join(scratch, strategy))
        for date in dates:
            save = date + ".sav"
            run(sim, scratch, common + ["--until", date, "--save", save], result)
            copy(os.path.join(scratch, save), os.path.join(target, save))
            result.append("%s.history sha256 %s\n" % (save, sha256(os.path.join(scratch, save + ".history"))))
        messages = run(sim, scratch, common + ["--save", "final.sav", "--history", "history.csv"], result, verbose)
        copy(os.path.join(scratch, "final.sav"), os.path.join(target, "final.sav"))
        result.append("final.sav.history sha256 %s\n" % sha256(os.path.join(scratch, "final.sav.history")))
        result.append("history.csv sha256 %s\n" % sha256(os.path.join(scratch, "history.csv")))
        thin_history(os.path.join(scratch, "history.csv"), os.path.join(target, "history.csv"))
        if verbose:
            with open(os.path.join(target, "messages.txt"), "w", encoding="utf-8") as f:
                f.write(messages)
    with open(os.path.join(target, "result.txt"), "w", encoding="utf-8") as f:
        f.writelines(result)
    return not result.failed


def play_all(sim, outdir):
    """Plays every game, two at a time; returns the names of the games whose zuno-sim failed."""
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        futures = {name: pool.submit(play, sim, name, outdir) for name in GAMES}
        return [name for name, future in futures.items() if not future.result()]


def files_under(root):
    found = set()
    for directory, _, names in os.walk(root):
        for name in names:
            path = os.path.relpath(os.path.join(directory, name), root)
            if path not in OWN_FILES:
                found.add(path)
    return found


def read_lines(path):
    with open(path, encoding="utf-8", errors="replace", newline="") as f:
        return f.read().splitlines(keepends=True)


def compare(expected_root, actual_root):
    """Prints what differs, then the games and files that differ; returns the number of files."""
    expected = files_under(expected_root)
    actual = files_under(actual_root)
    differing = []
    for path in sorted(expected | actual):
        if path not in actual:
            print("missing from the games played: " + path)
        elif path not in expected:
            print("not in the golden files: " + path)
        else:
            old = os.path.join(expected_root, path)
            new = os.path.join(actual_root, path)
            with open(old, "rb") as a, open(new, "rb") as b:
                if a.read() == b.read():
                    continue
            diff = list(difflib.unified_diff(read_lines(old), read_lines(new), "golden/" + path, "played/" + path))
            print("".join(diff[:40]), end="")
            if len(diff) > 40:
                print("... %d more diff lines" % (len(diff) - 40))
        differing.append(path)
    games = {}
    for path in differing:
        game, _, name = path.partition(os.sep)
        games.setdefault(game, []).append(name)
    if games:
        print("Games that differ:")
        for game, names in sorted(games.items()):
            print("  %s: %s" % (game, " ".join(names)))
    return len(differing)


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("check", "regenerate"):
        print("usage: golden.py check|regenerate BUILD_DIR|ZUNO_SIM", file=sys.stderr)
        return 2
    sim = sys.argv[2]
    if os.path.isdir(sim):
        sim = os.path.join(sim, "zuno-sim")
    sim = os.path.abspath(sim)
    if not os.access(sim, os.X_OK):
        print("golden.py: no zuno-sim program at " + sim, file=sys.stderr)
        return 2
    with tempfile.TemporaryDirectory(prefix="zuno-golden-") as played:
        failed = play_all(sim, played)
        if sys.argv[1] == "regenerate":
            if failed:
                print("golden.py: zuno-sim failed in %s; nothing written" % " ".join(failed), file=sys.stderr)
                return 1
            for name in os.listdir(HERE):
                if os.path.isdir(os.path.join(HERE, name)):
                    shutil.rmtree(os.path.join(HERE, name))
            for name in GAMES:
                shutil.copytree(os.path.join(played, name), os.path.join(HERE, name))
            print("golden.py: %d games written to %s" % (len(GAMES), HERE))
            return 0
        differing = compare(HERE, played)
    if differing:
        print("golden.py: %d files differ from the golden games. If the change is meant, regenerate:" % differing)
        print("  python3 tests/golden/golden.py regenerate BUILD_DIR   (and review the diff)")
        return 1
    print("golden.py: %d games as expected" % len(GAMES))
    return 0


if __name__ == "__main__":
    sys.exit(main())
