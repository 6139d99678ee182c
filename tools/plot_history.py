#!/usr/bin/python3
"""Turns one or more history or batch CSV files into one PNG report.

A history CSV comes from the console's `history csv FILE` or from
`zuno-sim run --history FILE.csv`: a header row, then one row per game day.
With several files every graph draws one line per file, labelled by the
file's name, so that games can be compared.

A batch CSV comes from `zuno-sim batch --csv FILE`: one row per game. Its
report shows the distributions over the games: the outcomes with their 95%
intervals, when games end, how much of mankind died, and how far ZUNO
spread. Several batch files (say, one per strategy) are drawn side by side.

    /usr/bin/python3 tools/plot_history.py OUT.png GAME.csv [MORE.csv ...]
        [--title TEXT]

Needs Debian's Python with matplotlib (`python3-matplotlib`).
"""

import argparse
import csv
import datetime
import math
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.dates as mdates  # noqa: E402
import matplotlib.pyplot as plt  # noqa: E402

# The graphs of the report: title, value-axis label, then (column, legend) pairs.
GRAPHS = [
    ("World population", "people (millions)", [("population", "population")]),
    ("ZUNO's instances", "instances", [("instances", "total"), ("found_instances", "discovered")]),
    ("ZUNO's IT power", "IT power", [("itpower", "IT power")]),
    ("ZUNO's forces", "levels", [("weapons", "weapons"), ("nukes", "nukes")]),
    ("Wars and forces in flight", "count", [("wars", "wars"), ("armies", "armies"), ("missiles", "missiles")]),
    ("Extinction", "percent of mankind", [("extinction", "extinction")]),
]

SCALE = {"population": 1e-6}


OUTCOMES = [("win", "ZUNO won", "tab:green"), ("loss", "ZUNO lost", "tab:red"),
            ("armageddon", "Armageddon", "tab:gray")]


def csv_kind(path):
    """"history" or "batch", from the CSV's header."""
    with open(path, newline="", encoding="ascii") as f:
        header = next(csv.reader(f), [])
    if "date" in header:
        return "history"
    if "outcome" in header:
        return "batch"
    raise ValueError(f"{path}: not a history CSV (no 'date' column) nor a batch CSV (no 'outcome' column)")


def read_history(path):
    """The rows of one CSV as a list of dates and a dict of column -> list of numbers."""
    with open(path, newline="", encoding="ascii") as f:
        reader = csv.DictReader(f)
        if reader.fieldnames is None or "date" not in reader.fieldnames:
            raise ValueError(f"{path}: not a history CSV (no 'date' column)")
        dates, columns = [], {name: [] for name in reader.fieldnames if name != "date"}
        for row in reader:
            dates.append(datetime.datetime.strptime(row["date"], "%Y-%m-%d"))
            for name in columns:
                columns[name].append(float(row[name]))
    # Instances the humans know of now: where ZUNO lives and the country has found it.
    codes = [name[:-len("_instance")] for name in columns if name.endswith("_instance")]
    if codes:
        columns["found_instances"] = [
            sum(columns[c + "_instance"][i] * columns[c + "_discovered"][i] for c in codes)
            for i in range(len(dates))]
    return dates, columns


def read_batch(path):
    """The games of one batch CSV: a list of dicts with outcome, end (a datetime), killed and instances."""
    games = []
    with open(path, newline="", encoding="ascii") as f:
        for row in csv.DictReader(f):
            if row["outcome"] not in {name for name, _, _ in OUTCOMES}:
                raise ValueError(f"{path}: unknown outcome '{row['outcome']}' for seed {row.get('seed')}")
            games.append({"outcome": row["outcome"],
                          "end": datetime.datetime.strptime(row["end_date"], "%Y-%m-%d"),
                          "killed": float(row["killed_percent"]),
                          "instances": int(row["instances"])})
    if not games:
        raise ValueError(f"{path}: a batch CSV without games")
    return games


def wilson(hits, n, z=1.96):
    """Wilson's 95% interval of a share, as (low, high): the one the simulator's summary prints."""
    share = hits / n
    centre = (share + z * z / (2 * n)) / (1 + z * z / n)
    half = z * math.sqrt(share * (1 - share) / n + z * z / (4 * n * n)) / (1 + z * z / n)
    return max(0.0, centre - half), min(1.0, centre + half)


def plot_batches(out, paths, title):
    batches = [(os.path.splitext(os.path.basename(p))[0], read_batch(p)) for p in paths]
    fig, axes = plt.subplots(2, 2, figsize=(13, 9), dpi=100)
    fig.suptitle(title, fontsize=15)
    width = 0.8 / len(batches)

    ax = axes[0][0]
    ax.set_title("Outcomes (with 95% intervals)")
    ax.set_ylabel("percent of games")
    for b, (name, games) in enumerate(batches):
        n = len(games)
        for o, (outcome, legend, colour) in enumerate(OUTCOMES):
            hits = sum(g["outcome"] == outcome for g in games)
            low, high = wilson(hits, n)
            share = 100 * hits / n
            x = o + (b - (len(batches) - 1) / 2) * width
            ax.bar(x, share, width * 0.9, color=colour, alpha=1 - 0.45 * b / max(1, len(batches) - 1),
                   yerr=[[share - 100 * low], [100 * high - share]], capsize=4, edgecolor="black", linewidth=0.5)
            ax.annotate(f"{share:.1f}", (x, 100 * high), ha="center", va="bottom", fontsize=8)
    ax.set_xticks(range(len(OUTCOMES)), [legend for _, legend, _ in OUTCOMES])
    ax.set_ylim(0, 110)
    if len(batches) > 1:
        ax.set_xlabel(", ".join(f"{name} ({len(games)} games)" for name, games in batches) + ": left to right")
    else:
        ax.set_xlabel(f"{len(batches[0][1])} games")

    # One histogram per outcome (one batch) or per batch (several): stacked outcomes hide a strategy's shape.
    def histograms(ax, key, bins, xlabel):
        if len(batches) == 1:
            games = batches[0][1]
            series = [([key(g) for g in games if g["outcome"] == outcome], legend, colour)
                      for outcome, legend, colour in OUTCOMES]
            series = [s for s in series if s[0]]
            ax.hist([s[0] for s in series], bins=bins, stacked=True, label=[s[1] for s in series],
                    color=[s[2] for s in series])
        else:
            for name, games in batches:
                ax.hist([key(g) for g in games], bins=bins, histtype="step", linewidth=1.6, label=name)
        ax.set_xlabel(xlabel)
        ax.set_ylabel("games")
        ax.grid(True, alpha=0.3)
        ax.legend(fontsize=8, loc="best")

    ends = [mdates.date2num(g["end"]) for _, games in batches for g in games]
    ax = axes[0][1]
    ax.set_title("When games end")
    histograms(ax, lambda g: mdates.date2num(g["end"]), 40 if max(ends) > min(ends) else 1, "game date")
    ax.xaxis.set_major_locator(mdates.AutoDateLocator())
    ax.xaxis.set_major_formatter(mdates.ConciseDateFormatter(ax.xaxis.get_major_locator()))

    ax = axes[1][0]
    ax.set_title("Mankind killed at the end")
    histograms(ax, lambda g: g["killed"], [5 * i for i in range(21)], "percent of mankind")

    ax = axes[1][1]
    ax.set_title("ZUNO's instances at the end")
    top = max(g["instances"] for _, games in batches for g in games)
    histograms(ax, lambda g: g["instances"], [i - 0.5 for i in range(top + 2)], "instances")

    fig.tight_layout(rect=(0, 0, 1, 0.96))
    fig.savefig(out)
    plt.close(fig)


def plot(out, paths, title):
    kinds = {csv_kind(p) for p in paths}
    if len(kinds) > 1:
        raise ValueError("history and batch CSV files cannot share one report")
    if kinds == {"batch"}:
        plot_batches(out, paths, title)
        return
    games = [(os.path.splitext(os.path.basename(p))[0], *read_history(p)) for p in paths]
    fig, axes = plt.subplots(3, 2, figsize=(13, 11), dpi=100, sharex=True)
    fig.suptitle(title, fontsize=15)
    for ax, (name, unit, series) in zip(axes.flat, GRAPHS):
        ax.set_title(name)
        ax.set_ylabel(unit)
        ax.grid(True, alpha=0.3)
        for game, dates, columns in games:
            for column, legend in series:
                if column not in columns:
                    continue
                values = [v * SCALE.get(column, 1) for v in columns[column]]
                label = legend if len(games) == 1 else f"{game}: {legend}"
                ax.plot(dates, values, label=label, linewidth=1.4)
        if len(games) > 1 or len(series) > 1:
            ax.legend(fontsize=8, loc="best")
        ax.xaxis.set_major_locator(mdates.AutoDateLocator())
        ax.xaxis.set_major_formatter(mdates.ConciseDateFormatter(ax.xaxis.get_major_locator()))
        # Series that stay at 0 still get an axis that reads as one.
        ax.set_ylim(bottom=0, top=max(1, ax.get_ylim()[1]))
    for ax in axes[-1]:
        ax.set_xlabel("game date")
    fig.tight_layout(rect=(0, 0, 1, 0.97))
    fig.savefig(out)
    plt.close(fig)


def default_title(paths):
    try:
        batch = all(csv_kind(p) == "batch" for p in paths)
    except (OSError, ValueError):
        batch = False
    return "Z.U.N.O.: how the games ended" if batch else "Z.U.N.O.: the story of the game"


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out", help="the PNG file to write")
    parser.add_argument("csv", nargs="+", help="history CSV files, or batch CSV files")
    parser.add_argument("--title", help="the report's title")
    args = parser.parse_args(argv)
    try:
        plot(args.out, args.csv, args.title or default_title(args.csv))
    except (OSError, ValueError, KeyError) as error:
        print(f"plot_history: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
