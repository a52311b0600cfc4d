// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Conversion of whole stream records and batch charges between internal units and the user's
/// form (units, flow bases, fractions), and of loose stream arrays on the stream views' basis.
#pragma once

struct SBUFFER;

/// User form to internal units, in place, on the flow bases recorded in the stream.
void load_stream(SBUFFER* s);
/// Internal units to the user form, in place.
void unload_stream(SBUFFER* s);
/// The same for a batch charge, whose flows are amounts (lbmol, Btu) instead of rates.
void load_charge(SBUFFER* s);
void unload_charge(SBUFFER* s);

/// User values on the View_Flow_Unit basis to internal values. basis is the total-flow basis of
/// the fraction views: 0 or less mole flow, 1 mass flow, 2 standard liquid volume, 3 standard
/// vapour volume. Negative entries of comp are set to 0.
void ConvertStreamToInternalUnit(short basis,
                                 float* comp,
                                 float total,
                                 float T,
                                 float P,
                                 float H,
                                 float* comp_out,
                                 float* total_out,
                                 float* T_out,
                                 float* P_out,
                                 float* H_out);
/// Internal values to the View_Flow_Unit basis, with the total in four bases.
void ConvertStreamToUserUnit(float* flows,
                             float T,
                             float P,
                             float H,
                             float* comp_out,
                             float* mole_total,
                             float* mass_total,
                             float* liq_vol_total,
                             float* vap_vol_total,
                             float* T_out,
                             float* P_out,
                             float* H_out);
/// Mass concentrations (mass per actual volume) for View_Flow_Unit 16, with the four totals.
void ConvertStreamToUserConCentration(float* flows,
                                      float T,
                                      float P,
                                      float H,
                                      float vapour_fraction,
                                      float* comp_out,
                                      float* mole_total,
                                      float* mass_total,
                                      float* liq_vol_total,
                                      float* vap_vol_total,
                                      float* T_out,
                                      float* P_out,
                                      float* H_out);
