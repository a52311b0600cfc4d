// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The equilibrium reaction editor and the reaction walk of the reaction editors.
#include "services/gui/ReactionEditors.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/QuantityCodes.h"
#include "engine/casefiles.h"
#include "engine/thermo/KineticRxnTable.h"
#include "engine/useradd/UserAddedBridge.h"
#include "forms/DoSSForm.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "services/checks/KineticReactionSet.h"
#include "services/reports/ReactorPrintouts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

/// One equilibrium reaction as its form edits it: the key component, the heat of reaction, six
/// further values, 20 component slots (number, coefficient, exponent) and the form's move.
struct EquilibriumReaction
{
    float v[EquilibriumRecordValues];
    short action; ///< 1 go to `target`, 2 leave
    short target;
};
static_assert(sizeof(EquilibriumReaction) == 276);

constexpr int Slots = 20;
constexpr int FirstSlot = 8;

/// Writes the reactions in the layout of the unit's file "R": per reaction its used slots'
/// count, the key and values 1 to 7, then one line per used slot.
bool writeEquilibriumReactions(short id, const std::vector<EquilibriumReaction>& reactions)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(KVDIRreplace(id, "R", "w"),
                                                      tav::closeWrittenFile);
    if (!f)
        return false;
    for (const EquilibriumReaction& r : reactions) {
        int used = 0;
        for (int j = 0; j < Slots; ++j)
            used += r.v[FirstSlot + 3 * j] > 0.0f ? 1 : 0;
        std::fprintf(f.get(), "%d %d %e %e %e %e %e %e %e\n", used, int(r.v[0]), double(r.v[1]),
                     double(r.v[2]), double(r.v[3]), double(r.v[4]), double(r.v[5]), double(r.v[6]),
                     double(r.v[7]));
        for (int j = 0; j < Slots; ++j) {
            const float* slot = r.v + FirstSlot + 3 * j;
            if (slot[0] > 0.0f)
                std::fprintf(f.get(), "%d %e %e\n", int(slot[0]), double(slot[1]), double(slot[2]));
        }
    }
    return std::fflush(f.get()) == 0;
}

} // namespace

void edit_erea(EBUFFER* unit)
{
    if (!unit || unit->id <= 0)
        return;
    const float* p = unit->params - 1; // p[k] is parameter k
    const int source = int(p[3]);
    const int count = int(p[9]);
    if (source == 1 || source == 2 || count <= 0)
        return;
    std::vector<EquilibriumReaction> reactions(static_cast<std::size_t>(count));
    std::memset(reactions.data(), 0, reactions.size() * sizeof(EquilibriumReaction));
    std::vector<float*> rows;
    for (EquilibriumReaction& r : reactions)
        rows.push_back(r.v);
    // A missing file leaves every reaction empty.
    (void)load_unit_rxn_data(unit->id, rows.data(), short(count));

    tav::checks::walkReactions(count, int(p[29]), [&](int i, int& target) {
        EquilibriumReaction& r = reactions[std::size_t(i - 1)];
        r.action = r.target = 0;
        Do_SS_Form("ERXN", &r, i, SS_Prot(), sizeof r);
        target = r.target;
        return int(r.action);
    });
    if (!writeEquilibriumReactions(unit->id, reactions))
        Disp_Error_String(
            ("Reactor " + std::to_string(unit->id) + ": its reaction file \"R\" cannot be written.")
                .c_str());
}

void edit_krea(EBUFFER* unit)
{
    if (!unit || unit->id <= 0)
        return;
    float* p = unit->params - 1; // p[k] is parameter k
    const int start = int(p[34]);
    if (start == -1)
        return;
    if (p[29] < 0.9999f || p[29] > 2.0001f)
        p[29] = 0.0f;
    const bool userFunctions = std::fabs(p[29] - 2.0f) < 0.0001f;
    tav::checks::KineticReactionSet set;
    tav::checks::loadKineticReactionSet(unit->id, int(p[20]), set);
    KineticRxnTable& table = set.table;
    table.setRateForm(int(p[4]));
    tav::checks::editKineticReactionSet(unit->id, set, start, userFunctions);

    // Rates from user expressions in a workbook.
    if (int(p[29]) == 1) {
        if (const auto& editor = tav::gui::userRateEditor()) {
            const std::string label(unit->label, strnlen(unit->label, sizeof unit->label));
            editor(unsigned(unit->id), label.c_str(), unsigned(table.count()),
                   tav::gui::kineticRateUnits(*unit).c_str(),
                   tav::gui::kineticVolumeUnit(*unit).c_str());
        } else {
            (void)tav::host().messageBox(
                "Reactor " + std::to_string(unit->id) +
                    ": the editor of user rate expressions is not available in this build.",
                "Tavrino", tav::MbOk | tav::MbIconInformation);
        }
    }

    // Rate form 4: the temperature profile along the tube, twenty locations then twenty
    // temperatures; a cancelled form keeps the profile as it was.
    if (int(p[4]) == 4) {
        float profile[2 * KineticRxnTable::MaxPairs] = {};
        auto& points = table.profile();
        for (std::size_t k = 0; k < points.size() && k < std::size_t(KineticRxnTable::MaxPairs);
             ++k) {
            profile[k] = points[k].first;
            profile[KineticRxnTable::MaxPairs + k] = points[k].second;
        }
        if (Do_SS_Form("KRTP", profile, unit->id, SS_Prot(), sizeof profile) > 0) {
            points.clear();
            for (int k = 0; k < KineticRxnTable::MaxPairs; ++k)
                points.emplace_back(profile[k], profile[KineticRxnTable::MaxPairs + k]);
        }
    }

    (void)tav::checks::writeKineticReactionSet(unit->id, table);
}

namespace tav::gui {

std::string kineticVolumeUnit(const EBUFFER& unit)
{
    return tav::checks::kineticVolumeText(int(unit.params[23 - 1]));
}

std::string kineticRateUnits(const EBUFFER& unit)
{
    std::string text;
    Rate_Unit_Text(1, int(unit.params[21 - 1]), int(unit.params[23 - 1]), unit.params[13 - 1],
                   unit.params[38 - 1], text);
    return text;
}

} // namespace tav::gui
