#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the column-internals tables of the program folder from the published tables of
testing/reference/internals (their sources are in the README there and in data/README.md):

  ESIEVE.DAT  Fair's fractional entrainment of sieve trays, in the layout of the tray tables:
              "rows columns", the percent of flood of each row, the flow parameter of each
              column, then one line of entrainments per row (fair_sieve_entrainment.tsv).

Run from this folder: python3 make_tables.py [folder of the tables, by default
../../testing/reference/internals]; it rewrites the file. A test of the services library
checks that the shipped file holds the table's numbers."""
import csv
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "testing",
                                                            "reference", "internals")


def read_rows(name):
    with open(os.path.join(SOURCE, name), newline="") as f:
        return list(csv.reader(f, delimiter="\t"))


def write(name, lines):
    with open(os.path.join(HERE, name), "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    print("%-10s %4d lines" % (name, len(lines)))


def esieve_lines():
    rows = read_rows("fair_sieve_entrainment.tsv")
    columns = rows[0][1:]
    body = rows[1:]
    lines = ["%d %d" % (len(body), len(columns)), " ".join(r[0] for r in body), " ".join(columns)]
    for r in body:
        assert len(r) == len(columns) + 1 and all(float(v) > 0.0 for v in r[1:]), r
        lines.append(" ".join(r[1:]))
    return lines


write("ESIEVE.DAT", esieve_lines())
