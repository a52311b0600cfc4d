// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The name of a fluid's single phase above its critical point: neither vapour nor liquid.
#pragma once

namespace tav {

/// True when a fluid of vapour fraction `vf` at `T` [R] and `P` [psia] is one phase of a
/// liquid's density above both its critical temperature `Tc` [R] and pressure `Pc` [psia] (a
/// mixture's pseudo-critical values): a dense phase, which the reports name so instead of a
/// liquid, there being no liquid above the critical point. A fluid there that its flash finds of
/// a gas's density (its vapour root, vapour fraction 1) is the gas it is printed as; a state of
/// two phases, or a critical value not known (0), is none.
bool densePhase(double vf, double T, double P, double Tc, double Pc);

/// The same of a fluid of component mole flows `flows` (the job's components), its
/// pseudo-critical values those of the job's component data.
bool densePhase(const float* flows, double vf, double T, double P);

} // namespace tav
