// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Standard liquid volumes (barrels per day of liquid at 60 F) of components and of component
/// flow vectors, and of solid components at the actual temperature; callers that want ft3/h
/// multiply by bpiConv.
#pragma once

/// Barrels per day per lbmol/h of component i (position from 0): MW x 0.068472345 / SG, or the
/// estimate from the liquid volume constant and the critical temperature when the record has no
/// specific gravity; a solid with solid-density coefficients from its density at 60 F. 0 for a
/// component without gravity and critical temperature.
float bpi(short i);

/// Standard liquid volume of the nc component flows: stores the plain sum of bpi(i) x flows(i) in
/// *vol and returns it, or, in an electrolyte job with StdLElec 1, the volume from the liquid's
/// density at 60 F and 100 psia.
float bpsd(float* flows, float* vol);

/// The plain sum of bpi(i) x flows(i).
float BpiSum(float* flows);

/// Barrels per day per lbmol/h of component i at T [R]: from the solid density when it is one of
/// the job's solids with solid-density coefficients, otherwise bpi(i).
float Solid_bpi(short i, double T);

/// *vol = the sum of Solid_bpi(i, T) x flows(i).
void Solid_bpsd(float* flows, double T, float* vol);
