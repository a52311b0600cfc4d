// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The input check of the equilibrium reactor: its modes and, for reactions of its reaction file,
/// the key component, the two fractions, the component numbers and the mass balance of each
/// reaction.
#include "engine/CompData.h"
#include "engine/thermo/CompRecords.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "services/checks/CheckParams.h"
#include "services/checks/ReactorChecks.h"
#include "services/reports/ReactorPrintouts.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using tav::checks::error;
using tav::checks::ip;
using tav::checks::parameterError;
using tav::checks::unitId;

namespace {

/// A component id the checks of the reactions with heats of reaction pass over.
constexpr short SkippedComponent = 475;
/// Largest mass a balanced reaction may leave over (coefficients times molecular weights).
constexpr double MassTolerance = 0.5;
/// Component slots of one reaction record, from value 8 on.
constexpr int Slots = 20;

} // namespace

void ckerea()
{
    // The modes' codes are the tables'; a code outside them is named in the form's words.
    for (const auto& [number, n] : {std::pair<short, int> {397, 2}, {398, 3}, {399, 7}, {400, 8}})
        if (tav::checks::outsideTablesUnnamed(n))
            parameterError(number, n);

    // A reaction count the domain table refuses is named there; reading that many reactions
    // would only repeat one message per record that does not exist.
    if (tav::checks::outsideDomain(9))
        return;
    const short count = ip(9);
    if (count <= 0)
        return;
    // A missing file leaves every record zero: each reaction's key is then reported.
    std::vector<std::vector<float>> records(std::size_t(count),
                                            std::vector<float>(EquilibriumRecordValues, 0.0f));
    std::vector<float*> rows;
    for (auto& r : records)
        rows.push_back(r.data());
    (void)load_unit_rxn_data(unitId(), rows.data(), count);
    // The built-in reaction sets need no reaction file.
    if (ip(3) == 1 || ip(3) == 2)
        return;

    const short n = short(std::clamp<int>(nc, 0, 200));
    const bool keyNeeded = ip(8) != 1;
    bool missingHeat = false;
    for (short r = 0; r < count; ++r) {
        const float* rec = rows[std::size_t(r)];
        const short reaction = short(r + 1);
        const int key = int(rec[0]);
        const bool keyMissing = key <= 0 || key > n;
        if (rec[3] < 0.0f || rec[3] > 1.0f)
            errmsg2(2785, unitId(), reaction);
        if (rec[6] < 0.0f || rec[6] > 1.0f)
            errmsg2(2786, unitId(), reaction);
        missingHeat = missingHeat || std::fabs(rec[1]) <= 1e-20f;
        double mass = 0.0;
        bool keyReacts = false;
        for (int j = 0; j < Slots; ++j) {
            const int c = int(rec[8 + 3 * j]);
            const float coefficient = rec[9 + 3 * j];
            if (c < 0 || c > n) {
                errmsg2(2787, unitId(), reaction);
                continue;
            }
            if (c == 0)
                continue;
            const CP_RECORD* cp = cmp[c - 1];
            mass += double(coefficient) * (cp ? double(cp->mw) : 0.0);
            if (c == key && coefficient < 0.0f)
                keyReacts = true;
            // Without equilibrium constants the reactor needs the component's ideal-gas heat
            // capacity to find them from the Gibbs energies.
            if (rec[4] == 0.0f && rec[5] == 0.0f && ip(7) != 0 && cp && cp->ighc[0] == 0.0f)
                warmsg2(4016, unitId(), short(c));
        }
        // One message per reaction whose key is missing or does not react.
        if (keyNeeded && (keyMissing || !keyReacts))
            errmsg2(2784, unitId(), reaction);
        if (std::fabs(mass) > MassTolerance)
            warmsg2(2788, unitId(), reaction);
    }
    if (missingHeat)
        checkMissingHeatsOfFormation(SkippedComponent);
}
