// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The ESD K-value add-on: the plug-in exports the previous thermo library binds by name. The
/// model is the engine's ESD kernel over the job's ESD parameters (temperature R, pressure psia
/// at the exports; K and bar inside).
#pragma once

class NkVector;

extern "C" {
/// "ESDK", the same static text on every call.
const char* ADDKDLLGetName();
/// K values y/x of the vapour y and liquid x (any scale, normalised here) at T [R] and P
/// [psia]; below 100 K a message and K left unchanged. Returns 1.
int ADDKDLLCalculate(const NkVector* y, const NkVector* x, double T, double P, NkVector* K);
}
