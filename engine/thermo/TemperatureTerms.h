// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reuse of the temperature terms of the property routines within a group of evaluations at one
/// temperature: while a `SameTemperatureTerms` lives, the terms that depend on the temperature
/// alone (the cubic equation's square roots of alpha, the components' ideal-gas enthalpies and
/// entropies) are kept from the first evaluation at a temperature and taken again, bit for bit,
/// by the later evaluations at that temperature. A flash holds one over its own evaluations,
/// during which the job's constants do not change; outside one every evaluation forms its terms
/// afresh. Terms that depend on the job's constants alone (the entropy integrals from the
/// reference temperature) are kept across the scopes nested in the outermost one (the flashes of
/// an enthalpy or entropy search).
#pragma once

#include <cstdint>

namespace tav {

namespace termsdetail {
inline int depth = 0;
inline unsigned generation = 0;
inline std::uint64_t outerGeneration = 0;
} // namespace termsdetail

class SameTemperatureTerms
{
public:
    SameTemperatureTerms()
    {
        if (termsdetail::depth++ == 0)
            ++termsdetail::outerGeneration;
        next();
    }
    ~SameTemperatureTerms()
    {
        --termsdetail::depth;
        next();
    }
    SameTemperatureTerms(const SameTemperatureTerms&) = delete;
    SameTemperatureTerms& operator=(const SameTemperatureTerms&) = delete;

    /// Whether terms may be kept: inside a scope.
    static bool active() { return termsdetail::depth > 0; }
    /// A number that changes whenever a scope opens or closes, never 0: terms kept under another
    /// number are not to be taken.
    static unsigned generation() { return termsdetail::generation; }
    /// A number that changes whenever an outermost scope opens, never 0 inside one (64 bits: it
    /// does not wrap): terms of the job's constants alone kept under another number are not to
    /// be taken.
    static std::uint64_t outerGeneration() { return termsdetail::outerGeneration; }

private:
    static void next()
    {
        if (++termsdetail::generation == 0)
            ++termsdetail::generation;
    }
};

} // namespace tav
