// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The input check of the distillation tower: stages, feeds and side draws, the top, bottom and
/// stage targets with their values and components, and the balance between the targets given
/// and the targets the tower needs.
#include "engine/CompData.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/formstate.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "services/checks/CheckParams.h"
#include "services/checks/UnitChecks.h"
#include "services/internals/ColumnTrayHydraulics.h"
#include "services/internals/TraySections.h"
#include "services/jobfiles/ReportSettings.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using tav::checks::error;
using tav::checks::ip;
using tav::checks::p;
using tav::checks::parameterError;
using tav::checks::parameterWarning;
using tav::checks::warning;

namespace {

/// " Error: tower %d decants free water but has no outlet stream for it."
constexpr short DecantWithoutOutlet = 5879;
/// " Error: tower %d: a side draw of kind 0 needs a rate estimate above 0."
constexpr short HeldDrawWithoutEstimate = 5906;
/// " Warning: tower %d: a kind 0 side draw has no target: its value is unused."
constexpr short HeldDrawValueUnused = 5910;

bool isComponent(short i)
{
    return i >= 1 && i <= nc;
}

} // namespace

bool tav::checks::ratingFileOpens(const char* kind)
{
    char name[100] = {};
    if (Check_Exsisting_File_List(tav::checks::unitId(), 0, kind, name) == 0)
        return false;
    std::FILE* f = KVDIRfopen(tav::checks::unitId(), kind, "rb");
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

std::vector<std::string> tav::checks::traySizingFaults(short id, short stages)
{
    const tav::TraySizingFile sizing = tav::readTraySizingFile(id);
    const short trays = sizing.type; // 0 valve, 1 sieve, 2 bubble cap
    const std::string unit = "unit " + std::to_string(id) + ": ";
    auto fileName = [id](const char* key) {
        char name[100] = {};
        return Check_Exsisting_File_List(id, 0, key, name) != 0 && name[0] ? std::string(name)
                                                                           : std::string(key);
    };
    std::vector<std::string> faults;
    if (trays < 0 || trays > 2 || sizing.sections < 0 || sizing.sections > 20) {
        faults.push_back(unit + fileName("$TRSZ") + ": tray type " + std::to_string(sizing.type) +
                         " and " + std::to_string(sizing.sections) +
                         " sections are no tray type 0 to 2 with 0 to 20 sections");
        return faults;
    }
    const char* key = tav::traySectionKey(sizing.type);
    const std::size_t length = tav::traySectionLength(sizing.type);
    for (short k = 1; k <= sizing.sections; ++k) {
        std::string record(length, '\0');
        const std::string where = unit + fileName(key) + ", record " + std::to_string(k) +
                                  " (tray section " + std::to_string(k) + "): ";
        if (!tav::readTraySection(id, key, k, record.data(), length)) {
            faults.push_back(where + "the file holds no whole record of it");
            continue;
        }
        for (const std::string& fault : tav::traySectionFaults(sizing.type, record, stages))
            faults.push_back(where + fault);
    }
    return faults;
}

std::vector<std::string> tav::checks::jobTraySizingFaults()
{
    // Every column with a tray sizing file: the rating of the run, of the report and of the
    // Sizing menu reads its sections whatever the column's rating option.
    std::vector<std::string> faults;
    for (short id : allUnitIds()) {
        EBUFFER e {};
        char name[100] = {};
        if (Get_Unit_Rec(&e, id) != 0 || Check_Exsisting_File_List(id, 0, "$TRSZ", name) == 0)
            continue;
        std::FILE* f = KVDIRfopen(id, "$TRSZ", "rb");
        if (!f)
            continue;
        std::fclose(f);
        for (std::string& fault : traySizingFaults(id, tav::checks::whole(e.params[1])))
            faults.push_back(std::move(fault));
    }
    return faults;
}

void tav::checks::ratingFileWarnings(int option, short stages, const char* kind)
{
    if (Dynamics != 0)
        return;
    // The report's tray rating rates a column with tray sizing set (parameter 60 not above 0.01)
    // from its sizing file whatever its rating option: its sections are held as that rating's.
    const bool reportRates = rep != nullptr && rep->bytes[tav::report::TrayRating] != 0 &&
                             p(60) <= 0.01f && ratingFileOpens("$TRSZ");
    if (option <= 1 && !reportRates)
        return;
    // Pressure-profile options 2 and 3 recompute the stage pressures from the column's tray
    // sections or packing sections: without that file the option cannot be done, and the
    // column would solve on the plain profile as if it had not been chosen.
    // (A column whose option has no parameter of the job's own, the crude tower's, is warned.)
    const bool trays = ratingFileOpens("$TRSZ");
    if (option == 2 && !trays && kind == nullptr)
        warning(4118);
    else if (option == 2 && !trays)
        optionFileError({kind, "pressure-profile", 2, 194, "tray sections",
                         "the unit's tray-sizing file", false,
                         "the top pressure and the pressure drops with option 0"});
    else if (option == 2 || reportRates)
        // The sections the rating would not take as they stand (an edit of the job's files may
        // leave them so), each refused by its file and record.
        for (const std::string& fault : traySizingFaults(tav::checks::unitId(), stages)) {
            prnmsg(4476, fault.c_str());
            countOne(nerr);
        }
    if (option > 2 && !ratingFileOpens("$PKSEC") && kind == nullptr)
        warning(4119);
    // (An option above 3 is none of the list, which the domain table refuses by itself.)
    else if (option == 3 && !ratingFileOpens("$PKSEC"))
        optionFileError({kind, "pressure-profile", option, 194, "packing sections",
                         "the unit's packing-section file", false,
                         "the top pressure and the pressure drops with option 0"});
}

void tav::checks::optionFileError(const OptionFile& o)
{
    if (o.opens)
        return;
    const std::string text = std::string(o.unit) + " " + std::to_string(unitId()) + ": " +
                             o.option + " option " + std::to_string(o.value) + " (parameter " +
                             std::to_string(o.parameter) + ") takes its " + o.takes + " from " +
                             o.file + ", which the job does not give; give the file, or " +
                             o.instead + ".";
    prnmsg(4476, text.c_str());
    countOne(nerr);
}

void tav::checks::efficiencyFileError(int option, int parameter, const char* kind)
{
    const char* file = option == 1 ? "OEFF" : option == 2 ? "EFF" : nullptr;
    if (file == nullptr)
        return;
    optionFileError({kind, "efficiency", option, parameter, "efficiencies",
                     std::string("the unit's file ") + file, ratingFileOpens(file),
                     "the top and bottom efficiencies with option 0"});
}

void tav::checks::profileFileErrors(const char* kind, int reloadParameter)
{
    // Profile options 2 to 5 start from the stage estimates of the unit's file E; 1 (the stored
    // profile of the last run) falls back to the estimates when there is none yet.
    const int reload = ip(reloadParameter);
    if (reload >= 2 && reload <= 5)
        optionFileError({kind, reloadParameter == 41 ? "initial profile" : "profile reload", reload,
                         reloadParameter, "stage estimates", "the unit's file E",
                         ratingFileOpens("E"), "the estimates of its parameters with option 0"});
    // Pressure-profile option 1 corrects the stage pressures from the unit's file PP before
    // the solution; options 2 and 3 write that file from their own rating as they go.
    if (Dynamics == 0 && ip(194) == 1)
        optionFileError({kind, "pressure-profile", 1, 194, "stage pressures", "the unit's file PP",
                         ratingFileOpens("PP"),
                         "the top pressure and the pressure drops with option 0"});
}

namespace {

/// The top (or bottom) target code, value and components (parameters n and n + 1) against their
/// table. A component the parameter tables refuse is named by them alone.
void checkProductTarget(short code, float value, int n, bool top)
{
    using tav::checks::refusedByTables;
    const bool noFirst = !isComponent(ip(n)) && !refusedByTables(n);
    const bool noSecond = !isComponent(ip(n + 1)) && !refusedByTables(n + 1);
    const bool rate = (code >= 4 && code <= 12) || code == 17;
    const bool needsComponent =
        code == 5 || code == 6 || code == 7 || code == 9 || code == 12 || code == 17;
    const bool fraction = code == 6 || code == 7 || code == 8 || code == 12 || code == 17;
    // A value the domain table refuses in its mode is named there, by parameter, once: its
    // value is judged no further here.
    const bool valueRefused = refusedByTables(n - 1);
    if (top) {
        if (code == 0 && value != 0.0f)
            warning(70);
        if (!valueRefused && (code == 1 || code == 18 || code == 19) && value <= 0.0f)
            error(61);
        if (code == 2 && value >= 0.0f)
            warning(62);
        if (!valueRefused && code == 3 && value <= 5.0f)
            error(63);
        if (!valueRefused && rate && value <= 0.0f)
            error(64);
        if (needsComponent && noFirst)
            error(65);
        if (!valueRefused && fraction && value >= 1.0f)
            error(66);
        if (code == 9 && noSecond)
            error(67);
        if (!valueRefused && code == 15 && value <= 0.0f)
            error(94);
        if (code == 16 && value == 0.0f)
            error(93);
        return;
    }
    if (!valueRefused && code == 1 && value <= 0.0f)
        error(72);
    if (code == 2 && value <= 0.0f)
        warning(73);
    if (!valueRefused && code == 3 && value <= 5.0f)
        error(74);
    if (!valueRefused && rate && value <= 0.0f)
        error(75);
    if (needsComponent && noFirst)
        error(76);
    if (!valueRefused && fraction && value >= 1.0f)
        error(77);
    if (code == 9 && noSecond)
        error(78);
    if (!valueRefused && code == 15 && value <= 0.0f)
        error(96);
    if (code == 16 && value == 0.0f)
        error(95);
}

} // namespace

void cktowr()
{
    const short N = ip(2);
    const short reload = ip(27);
    const bool estimates = reload != 1 && reload != 6;
    int feeds = 0;
    for (int k = 3; k <= 7; ++k) {
        const short f = ip(k);
        if (f > 0) {
            if (f > N)
                warning(49);
            ++feeds;
        }
        if (f < 0)
            error(49);
    }
    // The feeds' order from the top down is the domain table's (each feed stage below the one
    // before), refused there by name.
    if (nsin < feeds)
        error(50);
    const short c = ip(16), g = ip(21);
    if (tav::checks::outsideTablesUnnamed(16))
        error(57);
    if (c <= 0 && c != -1 && ip(3) != 1)
        warning(3257);
    if (tav::checks::outsideTablesUnnamed(15))
        error(56);
    if (estimates) {
        if (p(42) <= 0.0f)
            warning(58);
        if (p(43) <= 0.0f && (c > 0 || c == -1))
            warning(59);
        if (p(48) <= 0.0f)
            warning(60);
    }
    if (reload == 1 && int(uspec[0]) < 0)
        warning(4426);
    checkProductTarget(c, p(17), 18, true);
    if (tav::checks::outsideTablesUnnamed(21))
        error(68);
    if (g == 0) {
        bool bottomFeed = false;
        for (int k = 3; k <= 7; ++k)
            bottomFeed = bottomFeed || ip(k) == N;
        if (!bottomFeed)
            warning(3258);
    }
    if (p(49) <= 10.0f && estimates)
        warning(69);
    checkProductTarget(g, p(22), 23, false);
    if (c == 4 && g == 4)
        warning(91);

    int draws = 0;
    for (int s = 8; s <= 11; ++s) {
        const short d = ip(s);
        // A column of too few stages is refused by itself, not once more for each draw it
        // cannot hold.
        if (d < 0 || (d > 0 && d > N))
            error(79);
        if (d <= 0)
            continue;
        ++draws;
        const short o = ip(s + 20);
        const float R = p(s + 24);
        // The kinds are the code table's (0 a vapour draw held at its rate estimate, without a
        // target); a kind outside it is named here only where the tables' refusal does not.
        if (tav::checks::outsideTablesUnnamed(s + 20))
            error(81);
        const float estimate = s == 8 ? p(44) : p(s + 47);
        if (o == 0) {
            // The draw leaves at its estimate, whatever profile the run starts from: without
            // one it would draw nothing. A target value given beside it is not used.
            if (estimate <= 0.0f)
                error(HeldDrawWithoutEstimate);
            if (R != 0.0f)
                warning(HeldDrawValueUnused);
            continue;
        }
        if (estimates && estimate <= 0.0f)
            warning(82);
        // The draw's target value is the domain table's in its kind's quantity (above 0, a
        // fraction below the whole), named there by parameter.
        const bool targetRefused = tav::checks::refusedByTables(s + 24);
        if (!targetRefused && R <= 0.0f)
            error(83);
        // The sign of the kind is the draw's phase: a liquid draw's component flow, fraction or
        // recovery is held as a vapour draw's.
        const short kind = short(std::abs(o));
        if (kind == 3 || kind == 4 || kind == 7) {
            if (!targetRefused && kind > 3 && R >= 1.0f)
                error(84);
            if (!isComponent(ip(s + 28)) && !tav::checks::refusedByTables(s + 28))
                error(85);
        }
    }
    // A condenser that decants (types 2 and 3) sends its free water to the outlet after the
    // side draws: without one the water would leave the tower into no stream, outside every
    // printed balance.
    const bool decants = ip(15) == 2 || ip(15) == 3;
    if (nsout < draws + 2)
        error(86);
    else if (decants && nsout < draws + 3)
        error(DecantWithoutOutlet);

    const short stage = ip(50);
    if (stage > 0) {
        if (stage > N)
            error(99);
        const short t = ip(51);
        const float V = p(52);
        if (t <= 0 || t > 28 || t == 11 || t == 12)
            error(100);
        if (V == 0.0f)
            error(101);
        if (V < 0.0f && t != 14)
            error(104);
        if (t == 4 || t == 7 || t == 10) {
            if (V >= 1.0f)
                error(102);
            if (!isComponent(ip(53)))
                parameterError(103, 53);
        }
    }
    const int given = (c > 0) + (g > 0) + draws + (stage > 0);
    const int needed = (c > 0 || c == -1) + (g > 0 || g == -1) + draws;
    if (needed < given)
        error(97);
    if (given < needed)
        error(98);
    if (nspecies > 0)
        warning(105);
    tav::checks::efficiencyFileError(ip(108), 108, "tower");
    tav::checks::profileFileErrors("tower", 27);
    tav::checks::ratingFileWarnings(ip(194), ip(2), "tower");
}
