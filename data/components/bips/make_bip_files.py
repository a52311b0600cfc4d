#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the program's interaction-parameter files ($NRTL.DAT, $WILS.DAT, $UNIQ.DAT, $PR.DAT,
$SRK.DAT) from the source tables of this folder and the system database ids of
../component_ids.tsv. Run from this folder; the output is committed beside the tables.

Line format of every file: "i j A(i,j) A(j,i) B(i,j) B(j,i) C(i,j) C(j,i)" with the database ids
i < j. The conversions to the engine's parameter conventions are listed in README.md."""
import csv
import os

HERE = os.path.dirname(os.path.abspath(__file__))
R_CAL = 1.987  # cal/(mol K), the gas constant of the engine's activity models


def read_tsv(name):
    with open(os.path.join(HERE, name), newline="") as f:
        return list(csv.DictReader(f, delimiter="\t"))


ids = {r["cas"]: int(r["id"]) for r in read_tsv("../component_ids.tsv")}


def fmt(v):
    return "%.8g" % v


def write(name, pairs, note):
    lines = []
    for (i, j), vals in sorted(pairs.items()):
        lines.append("%d %d %s" % (i, j, " ".join(fmt(v) for v in vals)))
    with open(os.path.join(HERE, name), "w", newline="\n") as f:
        # The reader stops at the first empty line; the data follow without a heading.
        f.write("\n".join(lines) + "\n")
    print("%-12s %4d pairs  (%s)" % (name, len(lines), note))


def asymmetric(rows, value_a, value_b=None):
    """Ordered-pair tables: one row per (i, j) direction."""
    half = {}
    for r in rows:
        i, j = ids.get(r["cas_i"]), ids.get(r["cas_j"])
        if not i or not j or i == j:
            continue
        half[(i, j)] = (value_a(r), value_b(r) if value_b else 0.0)
    pairs = {}
    for (i, j), (a, b) in half.items():
        lo, hi = min(i, j), max(i, j)
        if (lo, hi) in pairs:
            continue
        ij = half.get((lo, hi), (0.0, 0.0))
        ji = half.get((hi, lo), (0.0, 0.0))
        pairs[(lo, hi)] = (ij[0], ji[0], ij[1], ji[1], 0.0, 0.0)
    return pairs


def symmetric(tables):
    pairs = {}
    for rows, keep in tables:
        for r in rows:
            if not keep(r):
                continue
            i, j = ids.get(r["cas_i"]), ids.get(r["cas_j"])
            if not i or not j or i == j:
                continue
            key = (min(i, j), max(i, j))
            if key in pairs:
                continue  # the first table that names a pair wins
            k = float(r["kij"])
            pairs[key] = (k, k, 0.0, 0.0, 0.0, 0.0)
    return pairs


write("$NRTL.DAT",
      asymmetric(read_tsv("chemsep_nrtl.tsv"), lambda r: float(r["b_ij_K"]),
                 lambda r: float(r["alpha_ij"])),
      "A = b_ij [K], B = alpha_ij")
write("$WILS.DAT",
      asymmetric(read_tsv("chemsep_wilson.tsv"), lambda r: -R_CAL * float(r["b_ij_K"])),
      "A = -1.987 b_ij [cal/mol]")
write("$UNIQ.DAT",
      asymmetric(read_tsv("chemsep_uniquac.tsv"), lambda r: -R_CAL * float(r["b_ij_K"])),
      "A = -1.987 b_ij [cal/mol]")
# The water a gas holds over liquid water rests on the gas/water kij in the gas: the published
# gas-phase values of water_gas_pr_kij.tsv come first (thermopack's nitrogen/water -0.3156 gave
# nitrogen at 1000 psia and 95 F about 1.6 times the water it holds, a water dew point 16 F low).
write("$PR.DAT",
      symmetric([(read_tsv("water_gas_pr_kij.tsv"), lambda r: True),
                 (read_tsv("chemsep_pr_kij.tsv"), lambda r: True),
                 (read_tsv("thermopack_pr_kij.tsv"), lambda r: r["ref_set"] == "Default")]),
      "kij")
write("$SRK.DAT",
      symmetric([(read_tsv("thermopack_srk_kij.tsv"), lambda r: r["ref_set"] == "Default")]),
      "kij")
