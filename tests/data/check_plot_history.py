#!/usr/bin/python3
"""tools/plot_history.py draws one or more history CSV files (as `history csv FILE` writes them), or
batch CSV files (as `zuno-sim batch --csv FILE` writes them), into a PNG, and refuses a file that is
neither, or a mix of both, with a message and status 1."""
import os
import subprocess
import sys
import tempfile
import unittest

from PIL import Image

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT = os.path.join(ROOT, "tools", "plot_history.py")
COLUMNS = ["date", "population", "extinction", "instances", "discovered", "itpower", "weapons", "nukes",
           "hacking", "wars", "armies", "missiles"]


def write_csv(path, days, scale):
    with open(path, "w", newline="") as f:
        f.write(",".join(COLUMNS + ["AUS_population", "AUS_instance", "AUS_discovered"]) + "\r\n")
        for d in range(days):
            values = [7371000000 - d * 1000000 * scale, d // 10, 1 + d // 5, d // 9, d * scale, d, d // 3, 1,
                      d % 3, d % 4, d % 5, 40000000, 1, int(d > 30)]
            f.write("2022-%02d-%02d," % (1 + d // 28, 1 + d % 28) + ",".join(str(v) for v in values) + "\r\n")


BATCH_HEADER = "seed,outcome,end_date,end_time,population,killed_percent,instances,unveiled,wars,updates\n"


def write_batch(path, games, outcomes=("win", "loss", "armageddon")):
    with open(path, "w", newline="") as f:
        f.write(BATCH_HEADER)
        for seed in range(1, games + 1):
            f.write("%d,%s,20%02d-%02d-15,%d,%d,%d,%d,%d,%d,%d\n" % (
                seed, outcomes[seed % len(outcomes)], 22 + seed % 9, 1 + seed % 12, 1640995200 + seed * 86400,
                7371000000 - seed * 1000, seed % 100, seed % 19, seed % 4, seed % 7, 1000 * seed))


class PlotHistory(unittest.TestCase):
    def run_script(self, *args):
        return subprocess.run([sys.executable, SCRIPT, *args], capture_output=True, text=True)

    def test_draws_one_or_more_games(self):
        with tempfile.TemporaryDirectory() as tmp:
            games = [os.path.join(tmp, "quiet.csv"), os.path.join(tmp, "fierce.csv")]
            write_csv(games[0], 90, 1)
            write_csv(games[1], 60, 3)
            for paths in (games[:1], games):
                out = os.path.join(tmp, "report.png")
                done = self.run_script(out, *paths)
                self.assertEqual(done.returncode, 0, done.stderr)
                with Image.open(out) as im:
                    self.assertEqual(im.size, (1300, 1100))
                os.remove(out)

    def test_draws_one_or_more_batches(self):
        with tempfile.TemporaryDirectory() as tmp:
            quiet, aggressive, one = (os.path.join(tmp, n) for n in ("quiet.csv", "aggressive.csv", "one.csv"))
            write_batch(quiet, 200)
            write_batch(aggressive, 150, ("win", "win", "loss"))
            write_batch(one, 1, ("loss",))  # one game, one end date: the histograms still draw
            for paths in ([quiet], [quiet, aggressive], [one]):
                out = os.path.join(tmp, "batch.png")
                done = self.run_script(out, *paths)
                self.assertEqual(done.returncode, 0, done.stderr)
                with Image.open(out) as im:
                    self.assertEqual(im.size, (1300, 900))
                os.remove(out)

    def test_refuses_a_file_that_is_not_a_history(self):
        with tempfile.TemporaryDirectory() as tmp:
            bad = os.path.join(tmp, "bad.csv")
            with open(bad, "w") as f:
                f.write("name,value\r\nx,1\r\n")
            out = os.path.join(tmp, "report.png")
            done = self.run_script(out, bad)
            self.assertEqual(done.returncode, 1)
            self.assertIn("not a history CSV", done.stderr)
            self.assertFalse(os.path.exists(out))
            done = self.run_script(out, os.path.join(tmp, "missing.csv"))
            self.assertEqual(done.returncode, 1)
            history, batch, empty, odd = (os.path.join(tmp, n) for n in ("h.csv", "b.csv", "e.csv", "o.csv"))
            write_csv(history, 30, 1)
            write_batch(batch, 10)
            write_batch(empty, 0)
            write_batch(odd, 3, ("draw",))
            for paths, message in (([history, batch], "cannot share one report"), ([empty], "without games"),
                                   ([odd], "unknown outcome 'draw'")):
                done = self.run_script(out, *paths)
                self.assertEqual(done.returncode, 1, paths)
                self.assertIn(message, done.stderr)
                self.assertFalse(os.path.exists(out))


if __name__ == "__main__":
    unittest.main()
