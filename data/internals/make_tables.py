#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the column-internals tables of the program folder from the published tables of
testing/reference/internals (their sources are in the README there and in data/README.md):

  ESIEVE.DAT  Fair's fractional entrainment of sieve trays, in the layout of the tray tables:
              "rows columns", the percent of flood of each row, the flow parameter of each
              column, then one line of entrainments per row (fair_sieve_entrainment.tsv).
  BPFAC.SF    the Billet and Schultes constants of the random packings: line 0 a heading, then
              one packing a line with nominal size [m], a [m2/m3], void fraction, C_S, C_Fl,
              C_h, C_P, F_p [1/ft], C_L, C_V, and the packing's name, material and size
              two blanks apart (billet_schultes_packings.tsv; a comma of the size dropped, as
              the rating reads commas as blanks). A packing is listed when the table gives the four
              values the rating cannot go without (a, void fraction, C_S, C_Fl); a blank C_h,
              C_P, C_L or C_V is written 0 (the rating then warns and leaves out what needs it).
              The structured packings of the table are not listed: the random-packing method
              rates packings by their nominal size, which they do not have.

Run from this folder: python3 make_tables.py [folder of the tables, by default
../../testing/reference/internals]; it rewrites both files. A test of the services library
checks that the shipped files hold the tables' numbers."""
import csv
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "testing",
                                                            "reference", "internals")
BPFAC_HEADING = ("Billet and Schultes random packings, Trans IChemE 77A (1999) 498: size(m)"
                 " a(m2/m3) void C_S C_Fl C_h C_P F_p(1/ft) C_L C_V name, material, size")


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


def bpfac_lines():
    rows = read_rows("billet_schultes_packings.tsv")
    head = rows[0]
    at = {name: i for i, name in enumerate(head)}
    lines = [BPFAC_HEADING]
    for r in rows[1:]:
        value = lambda name: r[at[name]]
        if value("kind") != "random":
            continue
        needed = ("a(m2/m3)", "void_fraction(-)", "C_S(-)", "C_Fl(-)", "nominal_size(m)")
        if any(not value(n) for n in needed):
            continue
        numbers = [value(n) or "0" for n in
                   ("nominal_size(m)", "a(m2/m3)", "void_fraction(-)", "C_S(-)", "C_Fl(-)",
                    "C_h(-)", "C_p(-)", "F_p(1/ft)", "C_L(-)", "C_V(-)")]
        for n in numbers:
            float(n)
        # The rating prints the name as the line holds it, with commas, tabs and "=" as blanks.
        lines.append("%s %s  %s  %s" % (" ".join(numbers), value("packing"), value("material"),
                                        value("size").replace(", ", " ")))
    return lines


write("ESIEVE.DAT", esieve_lines())
write("BPFAC.SF", bpfac_lines())
