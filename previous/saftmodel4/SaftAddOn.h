// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The SAFT K-value add-on: the plug-in exports the previous thermo library binds by name. The
/// model is the engine's SAFT kernel over the job's SAFT parameters (temperature R, pressure psia
/// at the exports; K and bar inside).
#pragma once

class NkVector;

extern "C" {
/// "SAFTK", the same static text on every call.
const char* ADDKDLLGetName();
/// K values y/x of the vapour y and liquid x (any scale, normalised here) at T [R] and P
/// [psia]; K of 1 where the model fails. Returns 1.
int ADDKDLLCalculate(const NkVector* y, const NkVector* x, double T, double P, NkVector* K);
}
