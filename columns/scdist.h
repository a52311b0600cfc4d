// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The simultaneous-correction column (unit type 21, "SCDS"): every stage's component balances,
/// equilibrium relations and enthalpy balance (or the condenser's and reboiler's targets) solved
/// together by Newton's method.
#pragma once

/// The calculation function of the column (0) or the extractor (1). Works on the unit's working
/// set; status in `uspec[0]`. A column that fails with its silent retry option set (parameter
/// 198) is solved again under relaxed product targets (`spec_retry_solve`).
void scdist(short extractor);
/// One solve of the column or the extractor, without the retry.
void scds_driver(short extractor);
