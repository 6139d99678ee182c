#!/usr/bin/python3
"""A kill never costs a game: the real zuno-console, killed with SIGKILL at random moments while it saves.

Builds a large game under way (thousands of armies and missiles in flight), then, round after round,
starts zuno-console on it, loads it, types a run of "save" lines and kills the program at a random moment
while it saves. After every kill "savegame.dat" must be the previous file byte for byte or a whole new
save (header, records, matching checksum), and the next round's program must load it ("INFO: Game
loaded"). A temporary file left by a kill must neither stop the next saves nor outlive them. Last, a
save that runs into a file-size limit (as on a full disk) must answer "ERROR: Save failed", leave the
old file as it was and the program running.

Usage: console_save_kill_test.py <zuno-console binary> [rounds] [seed]
"""
import os
import random
import resource
import select
import shutil
import subprocess
import sys
import tempfile
import time

BINARY = os.path.abspath(sys.argv[1])
ROUNDS = int(sys.argv[2]) if len(sys.argv) > 2 else 200
SEED = int(sys.argv[3]) if len(sys.argv) > 3 else random.randrange(1 << 30)
SAVES_PER_ROUND = 4
# Forces in flight in the large game: each adds a token of about 40 bytes to the world's record.
ARMIES = 2500
MISSILES = 800
HEADER = b"ZUNOV0.0.7/0.10"
CODES = ["AUS", "BRA", "CAF", "CAN", "EUR", "GRN", "IND", "LAM", "NEA", "NMR", "OCE", "RRU", "SAF", "SAS",
         "SNR", "UEA", "USA", "WAF"]

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what, flush=True)
    return ok


def descramble(contents):
    """The records of a save file and whether its checksum matches; None when it is no whole save."""
    lineend = contents.find(b"\n")
    if lineend < 0 or not contents.startswith(HEADER):
        return None
    letter = contents[lineend - 1:lineend]
    body = contents[lineend + 1:]
    if letter == b"N":
        return [line for line in body.decode("ascii").split("\n") if line], True
    if letter != b"C":
        return None
    text = bytearray()
    checksum = 0
    summing = True
    for pos, byte in enumerate(body):
        u = byte ^ (pos % 100 + 1)
        if u == ord("#"):
            summing = False
        if summing:
            checksum = (checksum + u) % 54321
        if pos % 3 != 0 or not summing:
            text.append(u)
    lines = [line for line in text.decode("latin-1").split("!") if line]
    if not lines or not lines[-1].startswith("#") or not lines[-1][1:].isdigit():
        return lines[:-1], False
    return lines[:-1], int(lines[-1][1:]) == checksum


def fields(records):
    """The number of fields of each record: the same for every save of one game while nothing arrives."""
    return [len(record.split(",")) for record in records]


def run(directory, lines, limit=None):
    """Runs the program to its end on the lines; returns its standard output."""
    def limited():
        if limit is not None:
            resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
    result = subprocess.run([BINARY], input=lines.encode(), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            cwd=directory, preexec_fn=limited, timeout=120, env=dict(os.environ, TZ="UTC"))
    return result.returncode, result.stdout.decode("latin-1"), result.stderr.decode("latin-1")


def large_game(directory):
    """Saves a fresh game, adds armies and missiles in flight to it as a plain file and lets the program
    load that and save it scrambled: the large game every round starts from."""
    status, out, err = run(directory, "save\nquit\n")
    assert status == 0 and "INFO: Game saved" in out, out + err
    with open(os.path.join(directory, "savegame.dat"), "rb") as f:
        records, ok = descramble(f.read())
    assert ok and len(records) == 19, records
    world = records[0].split(",")
    lasttime = int(world[0][1:])
    rng = random.Random(SEED)
    tokens = []
    for i in range(ARMIES + MISSILES):
        kind, tag = ("T", "transit/") if i < ARMIES else ("M", "missile/")
        a, b = rng.sample(CODES, 2)
        # Far from arriving: a month of running time away.
        tokens.append("%s%s%s:%s:%d:%s:%d:%d:0" % (tag, kind, a, b, rng.randint(1, 50), rng.choice("ZH"),
                                                     lasttime + 2600000000 + i, lasttime))
    records[0] = ",".join(world[:4] + tokens + world[4:])
    with open(os.path.join(directory, "savegame.dat"), "wb") as f:
        f.write(HEADER + b"N\n" + "".join(r + "\n" for r in records).encode("ascii"))
    status, out, err = run(directory, "load\nsave\nquit\n")
    assert status == 0 and "INFO: Game loaded" in out and "INFO: Game saved" in out, out[-2000:] + err


def read_until(proc, text, deadline):
    """Output of the running program up to and including text (or all it wrote before the deadline)."""
    out = b""
    while text not in out and time.monotonic() < deadline:
        ready, _, _ = select.select([proc.stdout], [], [], max(0, deadline - time.monotonic()))
        if not ready:
            break
        chunk = os.read(proc.stdout.fileno(), 65536)
        if not chunk:
            break
        out += chunk
    return out


def main():
    print("seed", SEED, flush=True)
    rng = random.Random(SEED)
    directory = tempfile.mkdtemp(prefix="zuno-kill-")
    save = os.path.join(directory, "savegame.dat")
    temporary = save + ".tmp"
    try:
        large_game(directory)
        size = os.path.getsize(save)
        print("large save: %d bytes" % size, flush=True)
        with open(save, "rb") as f:
            expected = fields(descramble(f.read())[0])

        # How long a round's saves take here, from the moment the kills count from to the program's end,
        # measured the way the rounds run (the median of a few, as other work on the machine varies it).
        spans = []
        for _ in range(5):
            proc = subprocess.Popen([BINARY], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                    stderr=subprocess.DEVNULL, cwd=directory, env=dict(os.environ, TZ="UTC"))
            proc.stdin.write(("load\n" + "save\n" * SAVES_PER_ROUND + "quit\n").encode())
            proc.stdin.flush()
            out = read_until(proc, b"> Parsing command: save", time.monotonic() + 60)
            start = time.monotonic()
            out += proc.stdout.read()
            spans.append(time.monotonic() - start)
            proc.wait()
            proc.stdin.close()
            proc.stdout.close()
            assert out.count(b"INFO: Game saved") == SAVES_PER_ROUND, out[-2000:]
        span = max(0.001, sorted(spans)[len(spans) // 2])
        print("%d saves: %.3f s (median of %s)" % (SAVES_PER_ROUND, span, ", ".join("%.3f" % s for s in spans)),
              flush=True)

        midsave = 0
        leftovers = 0
        round = 0
        # At least ROUNDS rounds, and more while too few kills have landed inside a save: a busy machine
        # makes the measured span a poor guess for some rounds.
        while round < ROUNDS or (midsave < ROUNDS // 4 and round < 4 * ROUNDS):
            with open(save, "rb") as f:
                previous = f.read()
            hadleftover = os.path.exists(temporary)
            proc = subprocess.Popen([BINARY], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                    stderr=subprocess.DEVNULL, cwd=directory, env=dict(os.environ, TZ="UTC"))
            proc.stdin.write(("load\n" + "save\n" * SAVES_PER_ROUND + "quit\n").encode())
            proc.stdin.flush()
            # The answer to "load" is printed when the program reads the next line.
            out = read_until(proc, b"> Parsing command: save", time.monotonic() + 60)
            time.sleep(rng.uniform(0, span))
            proc.kill()
            out += proc.stdout.read()
            proc.wait()
            proc.stdin.close()
            proc.stdout.close()
            text = out.decode("latin-1")
            if not check("INFO: Game loaded" in text, "round %d: the file did not load:\n%s" % (round, text[-1500:])):
                break
            check("ERROR" not in text, "round %d: an error:\n%s" % (round, text[-1500:]))
            if hadleftover:
                leftovers += 1
            if os.path.exists(temporary):
                midsave += 1
            with open(save, "rb") as f:
                now = f.read()
            if now != previous:
                whole = descramble(now)
                check(whole is not None and whole[1] and len(whole[0]) == 19 and fields(whole[0]) == expected,
                      "round %d: savegame.dat is neither the previous game nor a whole new one" % round)
            round += 1
        print("%d rounds, %d kills inside a save, %d rounds started beside a left-over temporary file"
              % (round, midsave, leftovers), flush=True)
        check(midsave >= ROUNDS // 4, "too few kills landed inside a save: %d" % midsave)

        # The last file loads, and a save after a kill removes the temporary file it left.
        status, out, err = run(directory, "load\nsave\nquit\n")
        check(status == 0 and "INFO: Game loaded" in out and "INFO: Game saved" in out, "load and save at the end")
        left = [name for name in os.listdir(directory) if name.endswith(".tmp")]
        check(not left, "temporary files outlived the next save: %s" % left)

        # A full disk: the file-size limit stops the save half-way.
        with open(save, "rb") as f:
            previous = f.read()
        status, out, err = run(directory, "load\nsave\nquit\n", limit=size // 2)
        check(status == 0 and "INFO: Game loaded" in out and "ERROR: Save failed" in out and "Quitting" in out,
              "a save beyond the file-size limit: status %d\n%s\n%s" % (status, out[-1500:], err))
        with open(save, "rb") as f:
            check(f.read() == previous, "the save beyond the file-size limit changed savegame.dat")
        check(not os.path.exists(temporary), "the save beyond the file-size limit left its temporary file")
    finally:
        shutil.rmtree(directory, ignore_errors=True)
    if failures:
        print("%d failures (seed %d)" % (len(failures), SEED))
        return 1
    print("OK")
    return 0


if __name__ == "__main__":
    sys.exit(main())
