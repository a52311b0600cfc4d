// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The relief device command: the relief record of a relieving stream (its "DIERS" sizing file,
/// or the "$RVALV.INP" template for a new stream), the record's input check and the sizing of a
/// relief valve or rupture disk for vapour, steam or liquid relief at a given relief rate.
/// Internal units: ft, ft2, psia, R, lb, lb/h, Btu/h, cP.
#pragma once

#include <cstddef>

/// The relief record of a relieving stream: 780 bytes, every number a 32-bit float.
struct ReliefRecord
{
    float stream, mode, D, L, horizontal, head, headRatio, level, vapourFraction, regime, C0;
    float area, Kd, model, Pset, overpressure, Pback, scenario, liquidRate, heat, latentMethod;
    float reportFlag, flashBasis, dynamicUnit, elevation, F, drainage, runaway[3];
    float Kb, Kp, Kw, Kv, liquidFactor, inletF, inletD, inletL, outletD, outletL, builtUp;
    float device, noOrifice, topHead, topRatio, inletRoughness, outletRoughness, outletF;
    float reserved, ventStream, bellows, idealCv, noTopHead, override, muLiquid, k, latent;
    float mixtureStream, noBottomHead, unused236;
    char labels[4][30];
    char values[4][30];
    char note1[70];
    char note2[70];
    float charge, s7value2, s7value3, s7value4, s7value5, s7temperature, s7flag;
    char spare[132];
};
static_assert(sizeof(ReliefRecord) == 780);
static_assert(offsetof(ReliefRecord, Pset) == 56 && offsetof(ReliefRecord, device) == 164);
static_assert(offsetof(ReliefRecord, labels) == 240 && offsetof(ReliefRecord, charge) == 620);

/// Stores the defaults of a new relief record into a zero-filled record.
void reliefDefaults(ReliefRecord& r);
/// Reads a stream's relief record: its "DIERS" file, else the "$RVALV.INP" template. A file of
/// exactly 620 or 780 bytes is a record (the older 620 bytes leave the rest 0); any other
/// length, or no file, gives the defaults. False when neither file can be opened.
bool readReliefRecord(short stream, ReliefRecord& r);
/// Checks the record against the relieving stream; prints each error and returns their number.
int Check_Relief_Input(ReliefRecord& r);
/// What a sizing found: the vent inlet quality, the device's flow for all-vapour flow [lb/h],
/// the throat pressure [psia], the relief rate [lb/h] and the device area [ft2].
struct ReliefOutcome
{
    double x = 0, vapourFlow = 0, throat = 0, W = 0, area = 0;
};
/// Sizes (or rates) the relief device of a checked record and prints the report. With
/// previousRules the previous engine's rules hold: C0 1.2 when not given, no dynamic check, its
/// disengagement rules, no two-phase notes on conventional valves, result streams numbered from
/// the largest stream id plus one. The outcome, when asked for, is what was sized.
void Relief_Sizing(const ReliefRecord& r,
                   bool previousRules = false,
                   ReliefOutcome* outcome = nullptr);
/// The printout header of the record: project, tag and scenario lines and the two remarks.
void Print_Relief_Header(const ReliefRecord& r);
/// Steps of the command after the stream is picked: edit, store, check, size.
void reliefValveForStream(short stream);
/// The relief device command of the flowsheet window's Sizing menu.
void Relief_Valve();
