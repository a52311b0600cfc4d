#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the shipped assays of crudes.sql, the crude-oil assay database's script, from published
crude assays (tab-separated tables of the whole crude, its light ends and its TBP cuts; the tables
and their sources are in testing/reference/assays).

The database holds every assay over nine standard cuts ending at 158, 212, 302, 374, 455, 536,
650, 1049 and 1300 F, the last one ending the curve at 100 %. A published assay is cut at its own
cut points; it is carried over to the standard cuts as follows:
- Within one published cut the volume distils evenly between its cut points. A cut from "C5"
  starts where the cut before it ends (the light ends' 60 F when they are a cut of their own);
  the residue (to "FBP") ends at 1300 F. Above 698 F the vacuum cuts are used.
- A standard cut is made of the parts of the published cuts between its cut points: its volume
  is the sum of the parts' volumes, its specific gravity their volume average (from their API
  gravities), its weight percent and sulfur the weight sum and weight average of the parts. A
  part's weight is its share of the published weight yield, or where the assay gives none its
  volume times its gravity over the whole crude's.
- Light ends (C1LV ... NC4LV) fill the volume that the cuts leave to 100 % (the cut tables'
  basis), shared in proportion to the published light ends' volumes (weight over the liquid
  gravity of GPA 2145: ethane 0.35643, propane 0.50738, isobutane 0.56295, n-butane 0.58408);
  a "methane + ethane" row is taken as ethane. A single "butane and lighter" cut is shared
  between propane and n-butane so that the pair has the cut's own gravity.
- The whole crude's API gravity and sulfur are the published ones.

Run from this folder: python3 crude_assays.py [folder of the tables, by default
../../testing/reference/assays]; it rewrites crudes.sql from the line "-- The shipped assays" on."""
import csv
import os
import sys

STANDARD = [("GASOLINE", 158), ("LNAPHTHA", 212), ("MNAPHTHA", 302), ("HNAPHTHA", 374),
            ("LKEROSEN", 455), ("HKEROSEN", 536), ("AGASOIL", 650), ("VGASOIL", 1049),
            ("VRESIDUE", 1300)]
END_F = 1300.0
GRAVITY = {"ethane": 0.35643, "propane": 0.50738, "isobutane": 0.56295, "n-butane": 0.58408}
LIGHT_COLUMNS = ["C1LV", "C2LV", "C3LV", "IC4LV", "NC4LV"]
LIGHT_NAMES = {"methane + ethane": "C2LV", "propane": "C3LV", "isobutane": "IC4LV",
               "n-butane": "NC4LV"}
GRAVITY_OF = {"C2LV": GRAVITY["ethane"], "C3LV": GRAVITY["propane"],
              "IC4LV": GRAVITY["isobutane"], "NC4LV": GRAVITY["n-butane"]}
# Assay number, file, name, origin and date of the shipped assays.
ASSAYS = [(1, "assay_liza_2020.tsv", "Liza", "Guyana", "2020-06-04"),
          (2, "assay_azeri_light_2021.tsv", "Azeri Light", "Azerbaijan", "2021-12-10"),
          (3, "assay_alaska_north_slope_2015.tsv", "Alaska North Slope", "USA (Alaska)", "2015")]
MARKER = "-- The shipped assays"


def sg_of_api(api):
    return 141.5 / (api + 131.5)


def fahrenheit(text, unit):
    t = float(text)
    return t * 1.8 + 32.0 if unit == "C" else t


def read_assay(path):
    """The whole crude's row, the light ends {column: volume %} before they are scaled, the light
    ends as a cut of their own (volume %, SG; None when given by component) and the cuts
    [(start F or None, end F, volume %, weight %, SG, sulfur wt %)]."""
    with open(path, newline="") as f:
        rows = [r for r in csv.DictReader(f, delimiter="\t")]
    whole = next(r for r in rows if r["kind"] == "whole")
    crude_sg = sg_of_api(float(whole["api_gravity"]))
    light, cuts = {}, []
    lumped = None
    previous_end = None
    vacuum = any(r["kind"] == "vac_cut" for r in rows)
    vacuum_start = min((fahrenheit(r["start"], r["temp_unit"]) for r in rows
                        if r["kind"] == "vac_cut"), default=None)
    for r in rows:
        kind = r["kind"]
        if kind == "light_end" and r["name"] in LIGHT_NAMES:
            col = LIGHT_NAMES[r["name"]]
            light[col] = light.get(col, 0.0) + float(r["yield_wt_pct_on_crude"]) * crude_sg / \
                GRAVITY_OF[col]
            continue
        if kind not in ("atm_cut", "vac_cut", "cut"):
            continue
        unit = r.get("temp_unit", "F")
        start_text = r.get("start", r.get("start_F"))
        end_text = r.get("end", r.get("end_F"))
        api = float(r["api_gravity"])
        sg = sg_of_api(api)
        volume = float(r["yield_vol_pct_on_crude"])
        if start_text == "IBP":
            # The light ends as one cut ("butane and lighter").
            lumped = (volume, sg)
            previous_end = fahrenheit(end_text, "F")
            continue
        start = previous_end if start_text == "C5" else fahrenheit(start_text, unit)
        end = END_F if end_text == "FBP" else fahrenheit(end_text, unit)
        if vacuum and kind == "atm_cut" and start is not None and start >= vacuum_start:
            continue  # the atmospheric residue: its vacuum cuts are used
        weight_text = r.get("yield_wt_pct_on_crude", "")
        weight = float(weight_text) if weight_text else volume * sg / crude_sg
        cuts.append((start, end, volume, weight, sg, float(r["sulfur_wt_pct"])))
        previous_end = end
    return whole, light, lumped, cuts


def standard_cuts(cuts):
    """The nine standard cuts as (LVPCT, WTPCT, SG, sulfur)."""
    out = []
    low = -1e9
    for _, high in STANDARD:
        v = w = vsg = ws = 0.0
        for start, end, volume, weight, sg, sulfur in cuts:
            if start is None:
                # A first cut without a start lies wholly in the first standard cut.
                assert end <= STANDARD[0][1], "a first cut from C5 ends above 158 F"
                share = 1.0 if low < 0 else 0.0
            else:
                a, b = max(low, start), min(high, end)
                share = (b - a) / (end - start) if b > a else 0.0
            if share == 0.0:
                continue
            v += volume * share
            w += weight * share
            vsg += volume * share * sg
            ws += weight * share * sulfur
        out.append((v, w, vsg / v if v > 0 else 0.0, ws / w if w > 0 else 0.0))
        low = high
    return out


def light_ends(light, lumped, cut_volume):
    """Volume percents of C1LV ... NC4LV on the cut tables' basis."""
    rest = 100.0 - cut_volume
    if lumped is not None:
        _, sg = lumped
        c3 = (GRAVITY["n-butane"] - sg) / (GRAVITY["n-butane"] - GRAVITY["propane"])
        c3 = min(max(c3, 0.0), 1.0)
        light = {"C3LV": c3, "NC4LV": 1.0 - c3}
    total = sum(light.values())
    return {c: rest * light.get(c, 0.0) / total for c in LIGHT_COLUMNS}


def number(x):
    return "%.7g" % x


def statements():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "../../testing/reference/assays")
    lines = [MARKER + " (written by crude_assays.py from the published assays; do not edit)."]
    for counter, name, crude, origin, date in ASSAYS:
        whole, light, lumped, cuts = read_assay(os.path.join(folder, name))
        cut = standard_cuts(cuts)
        volume = sum(c[0] for c in cut)
        lv = light_ends(light, lumped, volume)
        lines.append("INSERT INTO CRUDE (CRUDE, ORIGIN, DATE, API, SULFUR, C1LV, C2LV, C3LV, IC4LV, "
                     "NC4LV, Counter) VALUES ('%s', '%s', '%s', '%s', '%s', %s, %d);"
                     % (crude, origin, date, number(float(whole["api_gravity"])),
                        number(float(whole["sulfur_wt_pct"])),
                        ", ".join("'%s'" % number(lv[c]) for c in LIGHT_COLUMNS), counter))
        for (table, _), (v, w, sg, s) in zip(STANDARD, cut):
            lines.append("INSERT INTO %s (LVPCT, WTPCT, API, SPGRAVITY, SULFUR, Counter) VALUES "
                         "(%s, '%s', '%s', '%s', '%s', %d);"
                         % (table, number(v), number(w), number(141.5 / sg - 131.5), number(sg),
                            number(s), counter))
    return lines


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    script = os.path.join(here, "crudes.sql")
    with open(script) as f:
        text = f.read()
    head = text.split(MARKER)[0].rstrip("\n") + "\n"
    with open(script, "w") as f:
        f.write(head + "\n".join(statements()) + "\n")


if __name__ == "__main__":
    main()
