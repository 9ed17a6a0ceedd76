#!/usr/bin/env python3
"""Compares two folders of tour pictures (as scripts/tours writes them: one folder a tour, one PNG a
step): for each picture in both, the largest difference of any colour channel and the count of
pixels that differ at all; pictures in only one folder are listed. Exits 1 when any picture differs by
more than --tolerance on a channel.

Usage: tools/compare_pictures.py BEFORE AFTER [--tolerance N]
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_artwork import read_png  # noqa: E402


def compare(a, b):
    """(largest channel difference, differing pixels) of two pictures; None when sizes differ."""
    with open(a, "rb") as f, open(b, "rb") as g:
        if f.read() == g.read():
            return 0, 0
    rows_a, rows_b = read_png(a), read_png(b)
    if (len(rows_a), len(rows_a[0])) != (len(rows_b), len(rows_b[0])):
        return None
    largest = count = 0
    for row_a, row_b in zip(rows_a, rows_b):
        if row_a == row_b:
            continue
        for pa, pb in zip(row_a, row_b):
            d = max(abs(x - y) for x, y in zip(pa, pb))
            if d:
                count += 1
                largest = max(largest, d)
    return largest, count


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--tolerance", type=int, default=0, help="largest channel difference allowed")
    args = parser.parse_args()
    worst, compared = 0, 0
    for folder, _, files in sorted(os.walk(args.before)):
        relative = os.path.relpath(folder, args.before)
        for name in sorted(f for f in files if f.endswith(".png")):
            other = os.path.join(args.after, relative, name)
            shown = os.path.join(relative, name)
            if not os.path.exists(other):
                print(f"{shown}: only before")
                worst = max(worst, 256)
                continue
            result = compare(os.path.join(folder, name), other)
            compared += 1
            if result is None:
                print(f"{shown}: sizes differ")
                worst = max(worst, 256)
            elif result[1]:
                print(f"{shown}: largest channel difference {result[0]}, {result[1]} pixels differ")
                worst = max(worst, result[0])
    for folder, _, files in os.walk(args.after):
        relative = os.path.relpath(folder, args.after)
        for name in files:
            if name.endswith(".png") and not os.path.exists(os.path.join(args.before, relative, name)):
                print(f"{os.path.join(relative, name)}: only after")
                worst = max(worst, 256)
    print(f"{compared} pictures compared; largest channel difference {worst}")
    sys.exit(1 if worst > args.tolerance else 0)


if __name__ == "__main__":
    main()
