#!/usr/bin/env python3
"""Counts heap allocations per call site from the stacks zuno_bench writes with ZUNO_ALLOCATION_TRACE set.

    ZUNO_ALLOCATION_TRACE=1 ./build/bench/zuno_bench --benchmark_filter=WholeGame/0 2>trace.txt
    bench/allocation_sites.py trace.txt [--depth 4] [--top 30]

A site is the first --depth frames of the stack that lie in the benchmark program itself (the standard
library's own frames are skipped), each as function and file:line. Needs addr2line (binutils).
"""
import argparse
import collections
import subprocess
import sys


def read_stacks(path):
    stacks, stack = [], []
    with open(path, errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            if line == "--":
                stacks.append(tuple(stack))
                stack = []
                continue
            parts = line.rsplit(" ", 1)
            if len(parts) == 2 and parts[1].startswith("0x"):
                stack.append((parts[0], parts[1]))
    return stacks


LIBRARY = ("std::", "void std::", "__gnu", "operator new")


def symbolize(program, offsets):
    """Maps each offset to its frames, innermost first (inlined ones too) as 'function (file:line)',
    leaving out the standard library's."""
    offsets = sorted(offsets)
    out = subprocess.run(["addr2line", "-e", program, "-f", "-C", "-i", "-a"] + offsets,
                         capture_output=True, text=True, check=True).stdout.splitlines()
    names, current, frames, i = {}, None, [], 0
    while i < len(out):
        line = out[i]
        if line.startswith("0x") and (i + 1 < len(out)):
            if current is not None:
                names[current] = frames
            current = hex(int(line, 16))
            frames = []
            i += 1
            continue
        function = line
        location = out[i + 1] if i + 1 < len(out) else "??"
        location = location.split(" (discriminator")[0].rsplit("/", 1)[-1]
        if not function.startswith(LIBRARY):
            frames.append("%s (%s)" % (function.split("(")[0], location))
        i += 2
    if current is not None:
        names[current] = frames
    return names


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("trace")
    parser.add_argument("--depth", type=int, default=3, help="program frames per site")
    parser.add_argument("--top", type=int, default=30, help="sites shown")
    args = parser.parse_args()

    stacks = read_stacks(args.trace)
    if not stacks:
        sys.exit("no stacks in %s (was ZUNO_ALLOCATION_TRACE set?)" % args.trace)
    programs = collections.Counter(f for s in stacks for f, _ in s if "libstdc++" not in f and "libc." not in f
                                   and "libbenchmark" not in f)
    program = programs.most_common(1)[0][0]
    offsets = {hex(int(o, 16)) for s in stacks for f, o in s if f == program}
    names = symbolize(program, offsets)

    sites = collections.Counter()
    for s in stacks:
        frames = [n for f, o in s if f == program for n in names.get(hex(int(o, 16)), [o])][: args.depth]
        sites["\n    ".join(frames)] += 1
    print("%d allocations, %d sites" % (len(stacks), len(sites)))
    for site, count in sites.most_common(args.top):
        print("%8d  %s" % (count, site))


if __name__ == "__main__":
    main()
