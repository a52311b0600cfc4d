// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Taking the solid components out of a composition before a fluid-phase calculation and putting
/// them back afterwards.
#pragma once

/// Clears the solids vector (one entry per solid component, nsolid entries), then moves the amount
/// of every solid component into its entry and sets it to 0 in flows. A solid that is an
/// electrolyte species of an active electrolyte job is left where it is.
void rmvsol(float* flows, float* solids);

/// Writes the set-aside solid amounts back into flows.
void backsol(float* flows, float* solids);

/// Entries of the solids vector that rmvsol fills (one per solid of the job, at most 20).
int solidEntries();

/// Component position of the solid of entry j of the solids vector, or -1 where rmvsol leaves
/// that solid in the flows.
int setAsideComponent(int j);

/// Sum over the set-aside solids of the vector of their amount times perMole(c), c the solid's
/// component position: the entries follow the job's list of solids, not the components.
template <class PerMole>
double setAsideSum(const float* solids, PerMole&& perMole)
{
    double sum = 0.0;
    for (int j = 0, n = solidEntries(); j < n; ++j) {
        const int c = setAsideComponent(j);
        if (c >= 0 && solids[j] > 0.0f)
            sum += static_cast<double>(solids[j]) * perMole(c);
    }
    return sum;
}

/// The solids set aside back into the feed and into the liquid L of a flash's products: Lt takes
/// their sum, Hl the liquid's enthalpy at (T, P), Ht = Hv + Hl and dH = Ht - Hin.
void putSolidsBack(float* feed,
                   float* L,
                   float* solids,
                   double T,
                   double P,
                   double Hin,
                   float* Lt,
                   float* Hv,
                   float* Hl,
                   float* Ht,
                   float* dH);
