#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the program's UNIFAC group files from the tables of this folder; the build copies them
into the program folder beside the interaction-parameter files. Run from this folder; the output
is committed beside the tables.

  $UFQR.DAT   original UNIFAC subgroups:    subgroup  main group  R  Q  group weight
  $UNFV.DAT   original UNIFAC interactions: m  n  a(m,n) a(n,m) b(m,n) b(n,m) c(m,n) c(n,m)
  $UNFL.DAT   UNIFAC LLE interactions (Magnussen, Rasmussen and Fredenslund 1981), same layout
              as $UNFV.DAT (a only), on the main groups of $UFQR.DAT (see below)
  $MUFQR.DAT  modified UNIFAC (Dortmund) subgroups, same layout
  $MUNFV.DAT  modified UNIFAC (Dortmund, 2016) interactions, same layout
  REMAP.DAT   one heading line, then: UNIFAC subgroup  modified-UNIFAC subgroup
  $PSRK.DAT   PSRK interactions that replace the original ones in PSRK jobs, same layout as
              $UNFV.DAT (only pairs with both directions in psrk_interaction.tsv)
  PSRSUB.DAT  PSRK groups of components that have no UNIFAC groups of their own: per component
              "id  number-of-pairs", then "subgroup  count" pairs

The PSRK gas subgroups (psrk_gas_subgroups.tsv) are appended to $UFQR.DAT under ids of their own
(1000 + the PSRK subgroup number), because several PSRK subgroup numbers are taken by other
subgroups in the original UNIFAC table; their main groups (56 to 62) are free there.

UNIFAC LLE jobs take their subgroups and main groups from $UFQR.DAT, as the components' groups
are those of the original UNIFAC table; its subgroups there have the same R and Q. $UNFL.DAT
therefore holds the LLE table's interactions under the original UNIFAC table's main-group numbers
(unifac_lle_subgroups.tsv gives each LLE subgroup's original-UNIFAC subgroup and main group;
every LLE main group falls on one original-UNIFAC main group and no two on the same). The six LLE
groups without an original-UNIFAC counterpart (P1, P2, DEOH, TCE, MFA, TMS) are left out: no
component carries them.

Every pair of main groups is written once (m < n) with both directions; a direction that the
table lacks is 0. The readers stop at the first empty line, so none is written. The group weight
is the molar mass of the group's atoms (IUPAC standard atomic weights of ../atoms.tsv), read from
the subgroup's formula-like name; groups whose names are abbreviations are listed below, and
groups whose make-up the name does not tell get 0."""
import csv
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))


def read_tsv(name):
    with open(os.path.join(HERE, name), newline="") as f:
        return list(csv.DictReader(f, delimiter="\t"))


weights = {r["symbol"].upper(): float(r["weight"]) for r in read_tsv("../atoms.tsv")}

# Groups named by an abbreviation: their atoms.
ABBREVIATIONS = {
    "THF": "CH2O",  # the ether group of tetrahydrofuran
    "FURFURAL": "C5H4O2",
    "DOH": "C2H6O2",  # 1,2-ethanediol
    "DMSO": "C2H6OS",
    "ACRY": "C3H3N",  # acrylonitrile
    "DMF": "C3H7NO",
    "NMP": "C5H9NO",
    "NEP": "C6H11NO",
    "NIPP": "C7H13NO",
    "NTBP": "C8H15NO",
    "MORPH": "C4H9NO",
    "TRIOXAN": "CH2O",
    "IMIDAZOL": "C3H4N2",
}
TOKEN = re.compile(r"(CL|BR|SI|C|H|O|N|S|F|I)(\d*)")


def atoms_of(text):
    """Atom counts of a name like CH2CL2, ACH, CH=-C or HCON(CH2)2; None when not a formula."""
    text = text.upper()
    if text.startswith("CY-"):
        text = text[3:]
    text = text.replace("=-", "").replace("=", "").replace("-", "")
    if text.startswith("AC") and not text.startswith("ACRY"):
        text = "C" + text[2:]  # aromatic carbon
    counts = {}
    pos = 0
    while pos < len(text):
        if text[pos] == "(":
            close = text.find(")", pos)
            if close < 0:
                return None
            inner = atoms_of(text[pos + 1:close])
            m = re.match(r"\d*", text[close + 1:])
            times = int(m.group(0)) if m.group(0) else 1
            if inner is None:
                return None
            for k, v in inner.items():
                counts[k] = counts.get(k, 0) + v * times
            pos = close + 1 + len(m.group(0))
            continue
        m = TOKEN.match(text, pos)
        if not m:
            return None
        counts[m.group(1)] = counts.get(m.group(1), 0) + (int(m.group(2)) if m.group(2) else 1)
        pos = m.end()
    return counts


def group_weight(name):
    key = name.upper()
    formula = ABBREVIATIONS.get(key)
    counts = atoms_of(formula if formula else key)
    if not counts:
        return 0.0
    return sum(weights[k] * v for k, v in counts.items())


def fmt(v):
    return "%.8g" % v


def write(name, lines, note):
    with open(os.path.join(HERE, name), "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    print("%-11s %5d lines  (%s)" % (name, len(lines), note))


def subgroup_lines(rows):
    lines = []
    for r in sorted(rows, key=lambda r: int(r["subgroup_id"])):
        lines.append("%s %s %s %s %s" % (r["subgroup_id"], r["main_group_id"], r["R"], r["Q"],
                                         fmt(group_weight(r["subgroup"]))))
    return lines


def interaction_lines(rows):
    table = {}
    for r in rows:
        m, n = int(r["main_i"]), int(r["main_j"])
        a = float(r["a_ij_K"])
        b = float(r.get("b_ij") or 0.0)
        c = float(r.get("c_ij_per_K") or 0.0)
        table[(m, n)] = (a, b, c)
    lines = []
    for m, n in sorted({(min(k), max(k)) for k in table if k[0] != k[1]}):
        mn = table.get((m, n), (0.0, 0.0, 0.0))
        nm = table.get((n, m), (0.0, 0.0, 0.0))
        lines.append("%d %d %s" % (m, n, " ".join(fmt(v) for v in
                                                  (mn[0], nm[0], mn[1], nm[1], mn[2], nm[2]))))
    return lines


def psrk_lines(rows):
    table = {}
    for r in rows:
        table[(int(r["main_i"]), int(r["main_j"]))] = (float(r["a_ij_K"]), float(r["b_ij"]),
                                                       float(r["c_ij_per_K"]))
    lines = []
    for m, n in sorted({(min(k), max(k)) for k in table if k[0] != k[1]}):
        if (m, n) not in table or (n, m) not in table:
            continue
        mn, nm = table[(m, n)], table[(n, m)]
        lines.append("%d %d %s" % (m, n, " ".join(fmt(v) for v in
                                                  (mn[0], nm[0], mn[1], nm[1], mn[2], nm[2]))))
    return lines


original = read_tsv("original_unifac_subgroups.tsv")
gases = read_tsv("psrk_gas_subgroups.tsv")
taken = {int(r["subgroup_id"]) for r in original}
assert not taken & {int(r["subgroup_id"]) for r in gases}, "a PSRK gas subgroup id is taken"
dortmund = read_tsv("dortmund_unifac_subgroups.tsv")
write("$UFQR.DAT", subgroup_lines(original) + subgroup_lines(gases),
      "original UNIFAC subgroups and the PSRK gas subgroups")
write("$PSRK.DAT", psrk_lines(read_tsv("psrk_interaction.tsv")), "PSRK a, b, c")
write("PSRSUB.DAT", ["%s 1 %s %s" % (r["component_id"], r["subgroup_id"], r["count"])
                     for r in read_tsv("psrk_components.tsv")], "PSRK groups of the gases")
write("$UNFV.DAT", interaction_lines(read_tsv("original_unifac_interaction.tsv")),
      "original UNIFAC a(m,n)")
write("$MUFQR.DAT", subgroup_lines(dortmund), "modified UNIFAC subgroups")


def lle_lines():
    """The LLE interactions under the original UNIFAC table's main-group numbers."""
    by_id = {int(r["subgroup_id"]): r for r in original}
    main_of = {}
    for r in read_tsv("unifac_lle_subgroups.tsv"):
        vle = int(r["vle_subgroup_id"])
        if vle == 0:
            continue
        o = by_id[vle]
        assert int(o["main_group_id"]) == int(r["vle_main_group_id"]), r
        assert abs(float(o["R"]) - float(r["R_k(-)"])) < 1e-9, r
        assert abs(float(o["Q"]) - float(r["Q_k(-)"])) < 1e-9, r
        lle = int(r["main_group_id"])
        assert main_of.get(lle, int(o["main_group_id"])) == int(o["main_group_id"]), r
        main_of[lle] = int(o["main_group_id"])
    assert len(set(main_of.values())) == len(main_of), "two LLE main groups on one main group"
    rows = [{"main_i": main_of[int(r["main_group_m"])], "main_j": main_of[int(r["main_group_n"])],
             "a_ij_K": r["a_mn(K)"]}
            for r in read_tsv("unifac_lle_interaction.tsv")
            if int(r["main_group_m"]) in main_of and int(r["main_group_n"]) in main_of]
    return interaction_lines(rows)


write("$UNFL.DAT", lle_lines(), "UNIFAC LLE a(m,n) on the original UNIFAC main groups")
write("$MUNFV.DAT", interaction_lines(read_tsv("dortmund_unifac_interaction_2016.tsv")),
      "modified UNIFAC a, b, c (2016)")

# UNIFAC subgroups to modified-UNIFAC subgroups of the same name; the alcohol group OH becomes
# the primary alcohol group OH(P).
by_name = {r["subgroup"].upper(): int(r["subgroup_id"]) for r in dortmund}
by_name["OH"] = by_name["OH(P)"]
remap = ["UNIFAC modified-UNIFAC"]
for r in sorted(original, key=lambda r: int(r["subgroup_id"])):
    target = by_name.get(r["subgroup"].upper())
    if target:
        remap.append("%s %d" % (r["subgroup_id"], target))
write("REMAP.DAT", remap, "subgroup translation")

# The lists the UNIFAC group editor and the main-group picker offer: "%4d  name" a line.
def list_lines(rows, id_key, name_key):
    return ["%4d  %s" % (int(r[id_key]), r[name_key])
            for r in sorted(rows, key=lambda r: int(r[id_key]))]


write("LUFSG.LST", list_lines(original + gases, "subgroup_id", "subgroup"),
      "UNIFAC subgroup list")
write("LUFMG.LST", list_lines(read_tsv("original_unifac_maingroups.tsv"), "main_group_id",
                              "main_group"), "UNIFAC main-group list")
write("LMUFSG.LST", list_lines(dortmund, "subgroup_id", "subgroup"),
      "modified UNIFAC subgroup list")
write("LMUFMG.LST", list_lines(read_tsv("dortmund_unifac_maingroups.tsv"), "main_group_id",
                               "main_group"), "modified UNIFAC main-group list")
