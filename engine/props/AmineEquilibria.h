// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Speciation of the aqueous liquid of the amine and sour-water K-value models at a trial pH, and
/// the pH search for the liquid's charge balance.
#pragma once

/// The shared amine record: 46 floats, molalities [mol/kg]. a[1..11] the totals of the key
/// solutes, a[17..32] the equilibrium constants at T, a[35..43] the free species of the last
/// speciation (see amsour_speciate).
struct AMSWK
{
    float a[46];
};

/// The job's amine record. Owner: the amine and sour-water K-value models, which fill the totals
/// and constants before they search the pH; null outside those models.
extern AMSWK* ams;

/// Distributes the key solutes of the amine record over their ionic and molecular forms at the
/// trial pH (T in R), iterating the ionic strength I (read and written) with the free
/// bicarbonate; writes the free species into the record and, for the amine (12) and sour-water
/// (13) models, the charge-balance residual (anions minus cations) into R.
void amsour_speciate(double T, double pH, float* I, float* R);

/// Searches the pH at which the speciation balances the charges: at most 30 trials between pH 1
/// and 13.5 from pH 7; the speciation of the last trial stays in the record.
void ph_solve(double T);
