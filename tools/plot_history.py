#!/usr/bin/python3
"""Turns one or more history CSV files into one PNG report.

The CSV comes from the console's `history csv FILE` (or any program that
writes the same columns): a header row, then one row per game day. With
several files every graph draws one line per file, labelled by the file's
name, so that games can be compared.

    /usr/bin/python3 tools/plot_history.py OUT.png GAME.csv [MORE.csv ...]
        [--title TEXT]

Needs Debian's Python with matplotlib (`python3-matplotlib`).
"""

import argparse
import csv
import datetime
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


def plot(out, paths, title):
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


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out", help="the PNG file to write")
    parser.add_argument("csv", nargs="+", help="history CSV files")
    parser.add_argument("--title", default="Z.U.N.O.: the story of the game")
    args = parser.parse_args(argv)
    try:
        plot(args.out, args.csv, args.title)
    except (OSError, ValueError, KeyError) as error:
        print(f"plot_history: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
