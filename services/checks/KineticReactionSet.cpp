// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The reaction pages of the kinetic and the batch reactor.
#include "services/checks/KineticReactionSet.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/QuantityCodes.h"
#include "engine/casefiles.h"
#include "engine/useradd/UserAddedBridge.h"
#include "forms/DoSSForm.h"
#include "platform/Files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

/// One kinetic reaction as its form edits it: five constants, ten component lines (position and
/// five values), the reaction's code, rate source and user function index, whether the unit binds
/// user-added rate functions, and the form's move.
struct KineticReactionForm
{
    float k[5];
    float lines[KineticRxnTable::MaxComponentLines][6];
    short code;
    short rateSource; ///< 2: a rate function of the user-added library
    short function;   ///< 1-based index of that function in the library's list; 0 none
    short userRates;  ///< 1 when the unit binds user-added rate functions
    short action;     ///< 1 go to `target`, 2 leave
    short target;
};
static_assert(sizeof(KineticReactionForm) == 272);

constexpr short UserFunctionSource = 2;

KineticReactionForm toForm(const KineticRxnTable::Reaction& r)
{
    KineticReactionForm f;
    std::memset(&f, 0, sizeof f);
    std::copy(r.k, r.k + 5, f.k);
    for (std::size_t j = 0; j < r.lines.size() && j < std::size(f.lines); ++j) {
        f.lines[j][0] = float(r.lines[j].component);
        std::copy(r.lines[j].c, r.lines[j].c + 5, f.lines[j] + 1);
    }
    f.code = r.flags[0];
    f.rateSource = r.flags[1];
    f.function = r.flags[2];
    return f;
}

/// The form's reaction back into the table: its lines up to the first without a component.
void fromForm(const KineticReactionForm& f, KineticRxnTable::Reaction& r)
{
    std::copy(f.k, f.k + 5, r.k);
    r.lines.clear();
    for (const auto& line : f.lines) {
        if (line[0] == 0.0f)
            continue;
        KineticRxnTable::ComponentLine c;
        c.component = short(std::lround(line[0]));
        std::copy(line + 1, line + 6, c.c);
        r.lines.push_back(c);
    }
    r.flags[0] = f.code;
    r.flags[1] = f.rateSource;
    r.flags[2] = f.function;
}

/// 1-based position of a rate function of the user-added library by its exact name; 0 none.
int libraryFunction(const std::string& name)
{
    const auto& names = Cuam_bridge.m_ppszRxnRateName;
    const auto at = std::find(names.begin(), names.end(), name);
    return at == names.end() ? 0 : int(at - names.begin()) + 1;
}

/// The bindings after the pages: per bound reaction the library function chosen, or the name the
/// old list gave it; written when a reaction was bound to a function. The bound reactions get
/// the user-function marker first among their components.
void saveBindings(short unit, tav::checks::KineticReactionSet& set)
{
    KineticRxnTable& table = set.table;
    const bool library = Cuam_bridge.m_fnIsLoaded();
    std::vector<std::pair<int, std::string>> entries;
    bool chosen = false;
    for (int r = 0; r < table.count(); ++r) {
        const KineticRxnTable::Reaction& x = table.reaction(r);
        if (x.flags[1] != UserFunctionSource || !library)
            continue;
        const int index = x.flags[2];
        const auto& names = Cuam_bridge.m_ppszRxnRateName;
        if (index > 0 && index <= int(names.size())) {
            entries.emplace_back(r + 1, names[std::size_t(index - 1)]);
            chosen = true;
            continue;
        }
        for (int e = 0; e < set.rates.count(); ++e)
            if (set.rates.reaction(e) == r + 1) {
                entries.emplace_back(r + 1, set.rates.function(e));
                break;
            }
    }
    UserRxnRateList bound;
    bound.resize(int(entries.size()));
    for (std::size_t e = 0; e < entries.size(); ++e) {
        bound.set_reaction(int(e), entries[e].first);
        bound.set_function(int(e), entries[e].second.c_str());
    }
    for (int r = 0; r < table.count(); ++r)
        if (table.reaction(r).flags[1] == UserFunctionSource && library &&
            table.reaction(r).flags[2] > 0)
            table.insertUserFunctionMarker(r);
    if (chosen)
        if (std::FILE* f = KVDIRreplace(unit, "USRADDRXN", "wt")) {
            (void)bound.save(f);
            tav::closeWrittenFile(f);
        }
}

} // namespace

namespace tav::checks {

void walkReactions(int count, int start, const std::function<int(int, int&)>& edit)
{
    int current = start >= 1 && start <= count ? start : 0;
    for (int i = 1; i <= count; ++i) {
        if (current != 0 && current != i)
            continue;
        current = 0;
        int target = 0;
        const int action = edit(i, target);
        if (action == 2)
            return;
        if (action == 1 && target >= 1 && target <= count) {
            current = target;
            i = 0; // the pass starts again and runs on to the chosen reaction
        }
    }
}

void loadKineticReactionSet(short unit, int count, KineticReactionSet& set)
{
    if (std::FILE* f = KVDIRfopen(unit, "USRADDRXN", "rb")) {
        (void)set.rates.load(f);
        tav::closeWrittenFile(f);
    }
    KineticRxnTable& table = set.table;
    std::FILE* in = KVDIRfopen(unit, "U", "r");
    if (in) {
        (void)table.read(in);
        tav::closeWrittenFile(in);
    }
    const bool older = in && table.olderForm();
    table.resize(std::min(count, MaxKineticReactions));
    table.removeUserFunctionMarkers();
    // Each reaction bound to a user-added rate function finds that function in the library by
    // the name the rate file gives it.
    const bool library = Cuam_bridge.m_fnIsLoaded();
    for (int r = 0; r < table.count(); ++r) {
        KineticRxnTable::Reaction& x = table.reaction(r);
        if (older)
            x.flags[1] = 0;
        x.flags[2] = 0;
        if (x.flags[1] != UserFunctionSource || !library)
            continue;
        for (int e = 0; e < set.rates.count(); ++e)
            if (set.rates.reaction(e) == r + 1)
                if (const int at = libraryFunction(set.rates.function(e)); at > 0)
                    x.flags[2] = short(at);
    }
}

void editKineticReactionSet(short unit, KineticReactionSet& set, int start, bool userFunctions)
{
    KineticRxnTable& table = set.table;
    walkReactions(table.count(), start, [&](int i, int& target) {
        KineticRxnTable::Reaction& x = table.reaction(i - 1);
        KineticReactionForm form = toForm(x);
        form.userRates = userFunctions ? 1 : 0;
        Do_SS_Form("krxn", &form, i, SS_Prot(), sizeof form);
        fromForm(form, x);
        table.keepComponentsOfJob(nc);
        target = form.target;
        return int(form.action);
    });
    if (userFunctions)
        saveBindings(unit, set);
}

bool writeKineticReactionSet(short unit, const KineticRxnTable& table)
{
    // The file is in place only once it is written whole: a failed write leaves it as it was.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(KVDIRreplace(unit, "U", "w"),
                                                        tav::closeWrittenFile);
    if (out && table.write(out.get()) && tav::closeWrittenFile(out.release()) == 0)
        return true;
    Disp_Error_String(
        ("Reactor " + std::to_string(unit) + ": its reaction file \"U\" cannot be written.")
            .c_str());
    return false;
}

namespace {

UserRateEditor& userRateEditorSlot()
{
    static UserRateEditor editor;
    return editor;
}

/// A kinetic unit code's text: codes 0 to 3, anything else as code 0.
const char* kineticUnitText(const char* const (&texts)[4], int code)
{
    return texts[code >= 0 && code <= 3 ? code : 0];
}

} // namespace

void setUserRateEditor(UserRateEditor editor)
{
    userRateEditorSlot() = std::move(editor);
}

const UserRateEditor& userRateEditor()
{
    return userRateEditorSlot();
}

std::string kineticVolumeText(int volumeCode)
{
    static const char* const volumes[4] = {"ft3", "m3", "liter", "cc"};
    return kineticUnitText(volumes, volumeCode);
}

} // namespace tav::checks

void Rate_Unit_Text(
    int kind, int amountCode, int volumeCode, float basis, float massUnit, std::string& text)
{
    static const char* const moles[4] = {"lbmol", "kgmol", "gmol", "mmol"};
    static const char* const masses[4] = {"lb", "kg", "g", "mg"};
    const int b = int(basis);
    if (kind == 1 && b == 1) {
        text = Get_Pressure_Str();
        return;
    }
    const bool byMass = kind == 1 ? b == 2 : b == 1;
    const char* amount = byMass ? tav::checks::kineticUnitText(masses, int(massUnit))
                                : tav::checks::kineticUnitText(moles, amountCode);
    text = std::string(amount) + "/" + tav::checks::kineticVolumeText(volumeCode);
}
