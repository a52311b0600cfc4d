// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The data check driver.
#include "services/checks/data_check.h"

#include "compdb/dbase/BipFiles.h"
#include "compmgmt/ActivityParams.h"
#include "compmgmt/ElectrolyteLoad.h"
#include "compmgmt/UnifacGroups.h"
#include "compmgmt/reflsh.h"
#include "engine/CompData.h"
#include "engine/DynaSchedule.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/QuantityCodes.h"
#include "engine/SimState.h"
#include "engine/StudyState.h"
#include "engine/UnitType.h"
#include "engine/UpCalls.h"
#include "engine/casefiles.h"
#include "engine/flash/FlashCheck.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/LiquidSplit.h"
#include "engine/flash/SolidsRemoval.h"
#include "engine/flash/tpflash.h"
#include "engine/formstate.h"
#include "engine/jobreset.h"
#include "engine/jobstate.h"
#include "engine/layouts/BreaParams.h"
#include "engine/layouts/ColumnParams.h"
#include "engine/layouts/DvslParams.h"
#include "engine/layouts/NodeParams.h"
#include "engine/props/AirWaterSteam.h"
#include "engine/props/CriticalCorrelations.h"
#include "engine/props/ModelRanges.h"
#include "engine/props/PropertyRanges.h"
#include "engine/props/Sublimation.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/runseq.h"
#include "engine/runsummary.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/IdealGas.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/MiscSettingsEx.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/useradd/UserAddedBridge.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/MsgWindow.h"
#include "forms/ReportOutput.h"
#include "platform/FileHandles.h"
#include "platform/Host.h"
#include "services/checks/CheckParams.h"
#include "services/checks/InputDomains.h"
#include "services/checks/NodeNetwork.h"
#include "services/checks/UnitChecks.h"
#include "services/jobfiles/JobSettings.h"
#include "services/jobfiles/MixRuleCheck.h"
#include "services/network/CalcOrder.h"
#include "services/network/OutletCheck.h"
#include "services/thermo/ElectrolyteBanks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iterator>
#include <sstream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

using tav::UnitType;

using tav::checks::whole;

namespace {

// Owner: data_check; the messages of the last data check. Reset at job shut-down.
std::string lastReport;
// The error and warning counts of the last data check.
short s_checkErrors = 0;
short s_checkWarnings = 0;

[[maybe_unused]] const bool resetRegistered = [] {
    tav::registerJobReset([] {
        lastReport.clear();
        s_checkErrors = s_checkWarnings = 0;
    });
    return true;
}();

constexpr short Node = tav::unitCode(tav::UnitType::Node);
constexpr short RampType = tav::unitCode(tav::UnitType::RampControl);
/// A unit parameter, or a value of a stream, that is not a finite number.
constexpr short NonFiniteParameter = 5121;
constexpr short NonFiniteStream = 5122;
/// A result of a unit's mode that the unit does not read, outside its domain: cleared to 0.
constexpr short UnreadResultCleared = 5867;
/// A feed whose total flow is negative.
constexpr short NegativeFeedTotal = 5150;
/// A feed whose temperature or pressure lies outside the domain of its quantity.
constexpr short FeedOutsideDomain = 5690;
constexpr short UnifacPairMissing = 5332;

/// The main groups of component i's UNIFAC subgroups.
std::vector<short> mainGroupsOf(int i)
{
    std::vector<short> sub, main;
    const CP_RECORD* c = cmp[i];
    for (int g = 0; c && g < std::clamp(c->ngroups, 0, 8); ++g)
        if (c->groups[g][0] > 0 && c->groups[g][1] > 0)
            sub.push_back(short(c->groups[g][1]));
    main.resize(sub.size(), 0);
    if (!sub.empty())
        UFC_Groups(sub.data(), main.data(), short(sub.size()));
    return main;
}

/// The main-group pairs without UNIFAC parameters of water's main group and a group of a
/// component the free water takes by UNIFAC (freeWaterByUnifac).
std::vector<std::pair<short, short>> freeWaterGroupsWithoutWater()
{
    std::vector<std::pair<short, short>> out;
    const int w = posit.p62;
    if (w < 0 || w >= nc || !ufc_ptr || ufc_ptr->ngroup < 1)
        return out;
    std::vector<short> solutes;
    for (int i = 0; i < nc; ++i)
        if (freeWaterByUnifac(i))
            for (short m : mainGroupsOf(i))
                solutes.push_back(m);
    const std::vector<short> water = mainGroupsOf(w);
    if (solutes.empty() || water.empty())
        return out;
    const auto has = [](const std::vector<short>& v, short m) {
        return std::find(v.begin(), v.end(), m) != v.end();
    };
    for (const auto& [a, b] : tav::unifacMissingMainGroups())
        if ((has(water, a) && has(solutes, b)) || (has(water, b) && has(solutes, a)))
            out.emplace_back(a, b);
    return out;
}
constexpr short WaterMiscibleUnderFreeWater = 5848;
constexpr short SteamTablesUnusedUnderThreePhase = 6262;
constexpr short SteamTablesUnusedUnderLatentHeat = 6279;
constexpr short SolidHeldUndissolved = 6288;
/// `heatofmixing` under an enthalpy model that adds no heat of mixing.
constexpr short HeatOfMixingUnused = 6313;
/// The heat of mixing taken from the K-value model's vapour-liquid pairs.
constexpr short HeatOfMixingFromPairs = 6314;
constexpr short ActivityPairMissing = 5333;
/// A component outside the system a K-value model was built for.
constexpr short OutsideModelSystem = 6291;
/// A component the activity table gives no coefficients.
constexpr short ActivityTableComponentMissing = 6292;
/// A feed printed with a "vapour" that is the lighter of two liquids.
constexpr short FeedLiquidAsVapour = 5929;
/// A pseudo-component of such a feed whose constants lie beyond its correlations' data.
constexpr short PseudoBeyondCorrelation = 5930;
/// A pair of the program's activity parameters, fitted to vapour-liquid data, under the
/// three-phase option.
constexpr short ActivityPairWithoutLiquidLiquidData = 5951;
constexpr short BatchReactor = tav::unitCode(tav::UnitType::BatchReactor);
constexpr short DynamicVessel = tav::unitCode(tav::UnitType::DynamicVessel);

/// The ions a solid of database id `id` dissolves into in water by the electrolyte reaction
/// bank (a reaction whose one reactant is the solid), written out ("Na+ Cl-"); empty where the
/// bank holds no such reaction.
std::string dissolvedIons(short id)
{
    if (id <= 0)
        return {};
    short source = 0;
    for (const std::string& path : tav::elec::bankFiles("ERBANK")) {
        for (const tav::elec::BankRecord& r : tav::elec::readReactionBank(path, source)) {
            int reactants = 0;
            bool solid = false;
            for (const short s : r.ids)
                if (s < 0) {
                    ++reactants;
                    solid = solid || -s == id;
                }
            if (reactants != 1 || !solid)
                continue;
            std::string ions;
            for (std::size_t k = 0; k < r.ids.size() && k < r.names.size(); ++k)
                if (r.ids[k] > 0)
                    ions += (ions.empty() ? "" : " ") + r.names[k];
            if (!ions.empty())
                return ions;
        }
        ++source;
    }
    return {};
}

/// Unit types that may stand without an inlet or an outlet stream: batch column, tank, batch
/// reactor, dynamic vessel, controllers and the polymer reactor.
bool mayStandAlone(short type)
{
    return tav::mayStandAlone(type);
}

/// The connections of the units against the stream records, which a run follows: a stream that
/// is both an inlet and an outlet of its unit (no calculation order can place it), a stream whose
/// record says it enters or leaves another unit (units left over from an earlier flowsheet, or a
/// damaged record), and an inlet that no unit makes and that was never given as a feed (the unit
/// would be calculated on nothing).
void checkConnections()
{
    constexpr short BothSides = 4991, EntersOther = 4992, LeavesOther = 4993, Unfed = 4994;
    for (short id : tav::checks::allUnitIds()) {
        EBUFFER e;
        if (!tav::findUnitRec(id, e) || e.type <= 0 || mayStandAlone(e.type))
            continue;
        std::vector<short> inlets, outlets;
        bool inletsDone = false;
        for (short c : e.streams) {
            if (c == 0)
                break;
            if (c > 0 && !inletsDone) {
                inlets.push_back(c);
            } else {
                inletsDone = true;
                if (c < 0)
                    outlets.push_back(short(-c));
            }
        }
        for (short s : inlets) {
            if (std::find(outlets.begin(), outlets.end(), s) != outlets.end()) {
                errmsg2(BothSides, id, s);
                continue;
            }
            SBUFFER r;
            if (!tav::findStreamRec(s, r))
                continue;
            if (r.to_unit != id)
                errmsg2(EntersOther, s, id);
            else if (r.from_unit <= 0 && r.origin != 1 && r.temp_given == 0 && r.pres_given == 0 &&
                     !(r.total_flow > 0.0f) && !(r.temperature > 0.0f) && !(r.pressure > 0.0f))
                errmsg2(Unfed, id, s);
        }
        for (short s : outlets) {
            SBUFFER r;
            if (std::find(inlets.begin(), inlets.end(), s) == inlets.end() &&
                tav::findStreamRec(s, r) && r.from_unit != id)
                errmsg2(LeavesOther, s, id);
        }
    }
}

std::string shortNumber(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

/// A feed printed with a vapour has one: a split whose "vapour" lies on the equation of state's
/// liquid root is two liquids and no vapour. The feed is printed as the liquid they make (vapour
/// fraction 0: its density, compressibility and entropy on the liquid root, its enthalpy the
/// flash's), never with a gas's properties for a phase that is a liquid; the run says so, naming
/// the feed. True where the feed is such a pair of liquids.
bool warnFeedLiquidAsVapour(short id, const SBUFFER& s)
{
    for (int i = 0; i < std::clamp<int>(nc, 0, 200); ++i)
        if (!cmp[i])
            return false;
    const auto split = tpSplitAt(s.comp_flow, nc, s.temperature, s.pressure);
    if (!split || !(split->vapourTotal > 0.0f) || !(split->liquidTotal > 0.0f))
        return false;
    float y[200] = {};
    double mw = 0.0;
    for (int i = 0; i < std::clamp<int>(nc, 0, 200); ++i) {
        y[i] = split->vapour[std::size_t(i)] / split->vapourTotal;
        mw += double(y[i]) * cmp[i]->mw;
    }
    if (!tav::flash::liquidInTheVapoursPlace(y, s.temperature, s.pressure))
        return false;
    // A pseudo-component of the feed whose constants from the petroleum correlations lie beyond
    // their data (the critical pressure above 1000 F, and the acentric factor taken from it) is
    // named first: an equation of state of such constants may split a fraction that mixes.
    constexpr short FirstPseudoId = 5001;
    for (short i = 0; i < std::clamp<short>(nc, 0, 200); ++i)
        if (idcom[i] >= FirstPseudoId && cmp[i] && s.comp_flow[i] >= 1e-3f * s.total_flow)
            if (const std::string beyond = pseudoCriticalsBeyondCorrelation(
                    double(cmp[i]->tb) - 459.67, cmp[i]->api, cmp[i]->pc, cmp[i]->omega);
                !beyond.empty()) {
                const std::string text = tav::messageText(
                    PseudoBeyondCorrelation, tav::componentName(i).c_str(), beyond.c_str());
                if (std::find(tav::runWarnings().begin(), tav::runWarnings().end(), text) !=
                    tav::runWarnings().end())
                    continue;
                tav::host().printMessage(text);
                tav::noteRunWarning(text);
            }
    const double vf = split->vapourTotal / (split->vapourTotal + split->liquidTotal);
    const std::string text = tav::messageText(
        FeedLiquidAsVapour, int(id), shortNumber(s.temperature / tav::RankinePerKelvin).c_str(),
        shortNumber(s.pressure * 0.006894757293168361).c_str(),
        ("the equation of state splits it into two liquids, one of them (" + shortNumber(vf) +
         " of its moles, molecular weight " + shortNumber(mw) +
         ") on its liquid root where a vapour would be (the three-phase option, or the pair's "
         "interaction parameter, describes them); it is printed as the liquid they make, "
         "vapour fraction 0, its flows and enthalpy kept")
            .c_str());
    tav::host().printMessage(text);
    tav::noteRunWarning(text);
    return true;
}

/// The per-stream check; it also clears the stream's per-run marks and, in electrolyte jobs,
/// reflashes a feed that asked for it.
void stream_check(short id)
{
    if (id <= 0)
        return;
    SBUFFER s;
    Get_Stream_Rec(&s, id);
    // A feed's number that is not finite (a damaged record, a feed too large to flash) would be
    // carried through every unit it reaches: named here, the job is not run. Outlets are
    // calculated afresh (the run fails a unit that leaves such a number).
    const char* notFinite = nullptr;
    for (int i = 0; i < std::clamp<int>(nc, 0, 200) && !notFinite; ++i)
        if (!std::isfinite(s.comp_flow[i]))
            notFinite = "component flow";
    const std::pair<float, const char*> values[] = {{s.total_flow, "total flow"},
                                                    {s.temperature, "temperature"},
                                                    {s.pressure, "pressure"},
                                                    {s.vapor_fraction, "vapour fraction"},
                                                    {s.enthalpy, "enthalpy"}};
    for (const auto& [value, name] : values)
        if (!notFinite && !std::isfinite(value))
            notFinite = name;
    if (notFinite && s.from_unit <= 0) {
        prnmsg(NonFiniteStream, int(id), notFinite);
        countOne(nerr);
    }
    // A feed's temperature and pressure inside the domains of a temperature and a pressure:
    // a feed at 1e30 R is no state any property model holds, and every unit it reaches would
    // calculate on it.
    if (!notFinite && s.from_unit <= 0 && s.to_unit > 0 && s.total_flow > 0.0f)
        if (const std::string fault = tav::checks::streamConditionFault(s.temperature, s.pressure);
            !fault.empty()) {
            prnmsg(FeedOutsideDomain, int(id), fault.c_str());
            countOne(nerr);
        }
    // A feed's total flow is the job's input as much as its component flows: a negative total
    // (a damaged record, a value typed in its place) would make every unit it reaches treat the
    // feed as empty, and the run would end normally with empty outlets.
    if (!notFinite && s.from_unit <= 0 && s.to_unit > 0 && s.total_flow < 0.0f)
        errmsg(NegativeFeedTotal, id);
    // A feed whose liquid would be solid (a pure liquid below its melting point) is a state no
    // property model holds: every unit it reaches would calculate on it.
    if (!notFinite && s.from_unit <= 0 && s.to_unit > 0 && s.flashed != 0 && s.total_flow > 0.0f &&
        !streamNotCalculated(s))
        if (const std::string fault =
                tav::solidPhaseFault(s.comp_flow, s.temperature, s.pressure, s.vapor_fraction);
            !fault.empty()) {
            prnmsg(4476, ("feed stream " + std::to_string(id) + " is " + fault + ".").c_str());
            countOne(nerr);
        }
    // A feed of two such liquids is printed with vapour fraction 0 once found; every run of
    // the job names it again.
    if (!notFinite && s.from_unit <= 0 && s.to_unit > 0 && s.total_flow > 0.0f &&
        (s.vapor_fraction > 0.0f || (s.vapor_fraction == 0.0f && s.flashed != 0)) &&
        s.vapor_fraction < 1.0f && nspecies == 0 && i3pf == 0 && !tav::previousEngineRules() &&
        !streamNotCalculated(s) && warnFeedLiquidAsVapour(id, s))
        s.vapor_fraction = 0.0f;
    for (short message : tav::streamInputErrors(s.total_flow, s.temperature, s.vapor_fraction,
                                                s.comp_flow, nc, false))
        errmsg(message, id);
    s.flow_set_by = 0;
    if (iauto == 0 || (iauto == 2 && s.total_flow < ftol))
        s.reverse_flow = 0;
    bool askedReflash = false;
    if (s.new_flag == 2) {
        s.new_flag = 0;
        askedReflash = true;
    }
    s.controller_mark = 0;
    Put_Stream_Rec(&s, id);
    if (nspecies > 0) {
        Get_Stream_Rec(&s, id);
        if (s.from_unit == 0 && s.to_unit > 0 && s.total_flow > 0.0f &&
            s.vapor_fraction < 0.9999f && askedReflash)
            reflsh(id);
    }
}

template <class T>
T field(const unsigned char* p, int offset)
{
    T v;
    std::memcpy(&v, p + offset, sizeof v);
    return v;
}

/// The dynamic schedule's segments (step 15), and whether a unit wants the screen window off.
void checkSchedule()
{
    if (dyna_sch == nullptr)
        return;
    const auto* p = reinterpret_cast<const unsigned char*>(dyna_sch);
    const short segments = field<short>(p, 0);
    if (segments < 1)
        errmsg(2880, segments);
    auto refuse = [](const std::string& text) {
        prnmsg(4476, text.c_str());
        countOne(nerr);
    };
    if (segments > 20)
        refuse("the dynamic schedule has " + std::to_string(segments) +
               " segments; it holds at most 20.");
    // A segment runs a time the run can reach and in steps it can take: one that never ends
    // (infinite, 1e30 min) would end the run at once with nothing calculated.
    constexpr float LongestSegment = 1e9f; // minutes, some 1,900 years
    auto minutes = [](float v) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", double(v));
        return std::string(text);
    };
    // The run's clock is single precision: a step finer than two of its last digits at the
    // segment's end (some quarter of a millionth of that time) would leave the clock standing or
    // falling back, its count past any counter, and the run would "complete" without reaching
    // the segment's end.
    constexpr double FinestStepShare = 1.0 / 4194304.0;
    double endOfSegment = 0.0;
    for (int i = 0; i < std::min<int>(segments, 20); ++i) {
        const short n = short(i + 1);
        const float length = field<float>(p, 8 + 4 * i), step = field<float>(p, 88 + 4 * i);
        if (length > 0.0f && length <= LongestSegment)
            endOfSegment += double(length);
        if (step > 0.0f && step <= LongestSegment && endOfSegment > 0.0 &&
            double(step) < endOfSegment * FinestStepShare) {
            char finest[32];
            std::snprintf(finest, sizeof finest, "%.3g", endOfSegment * FinestStepShare);
            refuse("schedule segment " + std::to_string(n) + " has a time step of " +
                   minutes(step) +
                   " min, finer than the run's clock counts at the segment's end (" +
                   minutes(float(endOfSegment)) + " min): a step there is at least " + finest +
                   " min.");
        }
        if (!(length > 0.0f))
            errmsg(2881, n);
        else if (!(length <= LongestSegment))
            refuse("schedule segment " + std::to_string(n) + " is " + minutes(length) +
                   " min long: a segment runs above 0 to 1e+09 min.");
        if (!(step > 0.0f))
            errmsg(2882, n);
        else if (!(step <= LongestSegment))
            refuse("schedule segment " + std::to_string(n) + " has a time step of " +
                   minutes(step) + " min: a step is above 0 to 1e+09 min.");
        const short change = field<short>(p, 168 + 2 * i);
        const short target = field<short>(p, 248 + 2 * i);
        if (change > 0) {
            if (target <= 0)
                errmsg(2883, n);
            // The stop test watches a stream or unit of the job: one the job does not have
            // reads 0 at every step, so the segment would stop at once or never, for no reason
            // of the run's.
            const std::vector<short> ids =
                change == 1 ? tav::checks::allStreamIds() : tav::checks::allUnitIds();
            if (target > 0 && (change == 1 || change == 2) &&
                std::find(ids.begin(), ids.end(), target) == ids.end())
                refuse("schedule segment " + std::to_string(n) + ": its stop test watches " +
                       (change == 1 ? "stream " : "unit ") + std::to_string(target) +
                       ", which the job does not have.");
            // A unit's parameter it does not read stays at what the record holds: the test
            // would watch nothing of the run.
            if (EBUFFER watched; change == 2 && target > 0 && tav::findUnitRec(target, watched) &&
                                 watched.type > 0) {
                const short item = field<short>(p, 288 + 2 * i);
                if (item >= 2 && item <= 250 && !tav::checks::readsParameter(watched, item))
                    refuse("schedule segment " + std::to_string(n) + ": its stop test watches " +
                           "parameter " + std::to_string(item) + " of unit " +
                           std::to_string(target) + ", which a unit of its type does not have.");
            }
            if (const float value = field<float>(p, 328 + 4 * i); !std::isfinite(value))
                refuse("schedule segment " + std::to_string(n) +
                       ": the target value of its stop test is not a finite number.");
            // The test of equality compares within the tolerance's size: a negative one was
            // taken as its magnitude, so a typed sign changed the test without a word.
            if (const float tolerance = field<float>(p, 448 + 4 * i);
                field<short>(p, 208 + 2 * i) == 0 && !(tolerance >= 0.0f && tolerance <= 1e9f))
                refuse("schedule segment " + std::to_string(n) + ": the tolerance of its stop " +
                       "test is " + minutes(tolerance) +
                       "; a tolerance is 0 (0.001 taken) or above, to 1e+09.");
            if (field<short>(p, 288 + 2 * i) == 0)
                errmsg(2884, n);
            if (field<short>(p, 208 + 2 * i) < 3 && field<float>(p, 328 + 4 * i) == 0.0f)
                warmsg(2885, n);
        } else if (target > 0) {
            warmsg(2886, n);
        }
    }
    int screenOff = 0;
    for (short id : tav::checks::allUnitIds()) {
        EBUFFER e;
        Get_Unit_Rec(&e, id);
        if (e.type == BatchReactor && whole(e.params[tav::brea::RunTimePlotOff]) == 0)
            ++screenOff;
        if (e.type == UnitType::Scds && whole(e.params[tav::scds::RigorousMode]) == 1)
            ++screenOff;
        if (e.type == UnitType::Scds) {
            constexpr int StartBytes = 1518;
            std::vector<unsigned char> rec(StartBytes, 0);
            short notEmpty = 0;
            const short fd = open_KVDIR_binary(id, "INIT", &notEmpty);
            if (fd >= 0) {
                if (read_rec(fd, 1, StartBytes, rec.data()) != 0)
                    std::fill(rec.begin(), rec.end(), 0);
                tav::fileClose(fd);
            }
            if (field<short>(rec.data(), 10) == 1)
                ++screenOff;
        }
    }
    if (screenOff > 0)
        debug_key = 0;
}

/// The open sensitivity study's record, read by its byte layout (the record belongs to the
/// studies module): the varied variable, the optional parameter and the twelve results.
void checkSensitivityStudy()
{
    if (sain == nullptr)
        return;
    const auto* p = reinterpret_cast<const unsigned char*>(sain);
    auto emptyLabel = [p](int offset) { return p[offset] == 0; };
    if (field<short>(p, 0) == 0)
        errmsg(3123, 0);
    if (field<short>(p, 2) <= 0)
        errmsg(3124, 0);
    if (field<short>(p, 14) <= 0)
        errmsg(3125, 0);
    if (field<float>(p, 16) == 0.0f && field<float>(p, 20) == 0.0f)
        warmsg(3126, 0);
    if (emptyLabel(24))
        warmsg(3131, 0);
    if (field<short>(p, 56) > 0) {
        if (field<short>(p, 54) == 0)
            errmsg(3127, 0);
        if (field<short>(p, 68) <= 0)
            errmsg(3128, 0);
        if (field<float>(p, 70) == 0.0f && field<float>(p, 74) == 0.0f)
            warmsg(3129, 0);
        if (emptyLabel(78))
            warmsg(3132, 0);
    }
    int used = 0;
    for (short j = 1; j <= 12; ++j) {
        const int at = 108 + 44 * (j - 1);
        if (field<short>(p, at + 2) <= 0)
            continue;
        ++used;
        if (field<short>(p, at) == 0)
            errmsg(3130, j);
        if (emptyLabel(at + 14))
            warmsg(3133, j);
    }
    if (used == 0)
        errmsg(3134, 0);
}

/// Unattended runs cannot show the window: its lines go to the message log.
void logUnattended(const std::string& text)
{
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t to = text.find('\n', from);
        if (to == std::string::npos)
            to = text.size();
        std::string line = text.substr(from, to - from);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find_first_not_of(' ') != std::string::npos)
            tav::host().printMessage(line);
        from = to + 1;
    }
}

} // namespace

namespace {

/// The refusals of a unit's parameters outside their domains; a table that cannot be read is a
/// refusal too, as nothing would be checked.
std::vector<std::string> unitDomainRefusals(const EBUFFER& e)
{
    try {
        return tav::checks::domainRefusals(e);
    } catch (const std::exception& x) {
        return {x.what()};
    }
}

/// The unit's references to units and streams the job lacks.
std::vector<std::string> unitReferenceRefusals(const EBUFFER& e)
{
    try {
        return tav::checks::referenceRefusals(e);
    } catch (const std::exception& x) {
        return {x.what()};
    }
}

/// The data check's warnings are the run's: its last lines, its report and ErrSum.Txt list them,
/// and those of a unit's own check stand under the unit in the run tables. Each counted warning
/// is one, whatever its words; so is each "Warning:" line of the check's report.
void noteDataCheckWarnings()
{
    const auto linesOf = [](const std::string& text) {
        std::vector<std::string> out;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
                line.pop_back();
            line.erase(0, line.find_first_not_of(' '));
            if (!line.empty())
                out.push_back(line);
        }
        return out;
    };
    // Each line that the units' own checks wrote, with the first unit that wrote it: read once,
    // not once for each warning (a job of many units has thousands of both).
    std::unordered_map<std::string, short> unitOfLine;
    for (const auto& [unit, text] : tav::checks::unitCheckMessages())
        for (std::string& line : linesOf(text))
            unitOfLine.emplace(std::move(line), unit);
    const auto unitOf = [&](const std::string& warning) -> short {
        const auto it = unitOfLine.find(warning);
        return it == unitOfLine.end() ? short(0) : it->second;
    };
    for (const std::string& warning : tav::countedWarnings()) {
        const tav::CalculatingUnit checking(unitOf(warning));
        tav::noteRunWarning(warning);
    }
    // A warning is listed once: those above keep their unit.
    for (const std::string& line : linesOf(lastReport))
        if (line.rfind("Warning:", 0) == 0) {
            const tav::CalculatingUnit checking(unitOf(line));
            tav::noteRunWarning(line);
        }
}

} // namespace

short data_check(short* ids)
{
    if (UseSingleMode && pUpdateTopologyFromFlowsheet)
        pUpdateTopologyFromFlowsheet();
    msg_wndo = 1;
    initMSGWIN("Data Check", 1);
    prnmsg(13);
    nerr = nwar = 0;
    tav::clearIdealGasRangeWarnings();
    tav::clearPropertyRanges();
    tav::clearModelRangeWarnings();
    // A steady run's range warnings name the outlets whose states lie beyond a row (its
    // judgement of the outlets writes them), a dynamic run's the streams and holdups of each
    // step's end; a case-study run's are written as met.
    tav::deferRangeWarnings(run_sens == 0);
    clearSteamRangeWarnings();
    // A run of picked units calculates those alone: every other unit keeps its last run's
    // verdict, and with it what that run said of it (the rule a failed unit broke), which the
    // forms and the new summary repeat.
    std::vector<std::pair<short, std::string>> keptWarnings;
    if (ids != nullptr && ids[0] > 0)
        for (short id : tav::allUnitIds()) {
            bool picked = false;
            for (const short* p = ids; *p != 0 && !picked; ++p)
                picked = std::abs(int(*p)) == id;
            EBUFFER e {};
            if (picked || Get_Unit_Rec(&e, id) != 0)
                continue;
            std::vector<std::string> own = tav::unitRunWarnings(id);
            const std::string named = "Error: unit " + tav::unitName(e) + " ";
            for (const std::string& w : tav::runWarnings())
                if (w.rfind(named, 0) == 0 && std::find(own.begin(), own.end(), w) == own.end())
                    own.push_back(w);
            for (const std::string& w : own)
                keptWarnings.emplace_back(id, w);
        }
    tav::clearRunWarnings();
    tav::clearCountedWarnings();
    for (const auto& [id, text] : keptWarnings)
        tav::noteUnitRunWarning(id, text);
    // A group model run on main groups its table holds no parameters for takes 0 for them:
    // the run says so.
    // An activity model on pair matrices likewise for component pairs without parameters.
    std::vector<std::string> noParameters;
    if (tav::unifacModelInUse())
        for (const auto& [a, b] : tav::unifacMissingMainGroups())
            noParameters.push_back(tav::messageText(UnifacPairMissing, int(a), int(b)));
    else
        // The free water of the three-phase option takes a component that is neither a gas of
        // known Henry's constants nor a hydrocarbon at UNIFAC's activity coefficient at infinite
        // dilution in water: a main group of it without parameters against water's is taken as
        // 0 there too (trichloroethylene's chlorinated olefin: 400 times its solubility).
        for (const auto& [a, b] : freeWaterGroupsWithoutWater())
            noParameters.push_back(tav::messageText(UnifacPairMissing, int(a), int(b)));
    for (const auto& [i, j] : tav::activityPairsWithoutParameters())
        noParameters.push_back(tav::messageText(ActivityPairMissing, km[modek],
                                                tav::componentName(i).c_str(),
                                                tav::componentName(j).c_str()));
    for (short i : tav::actxComponentsWithoutCoefficients())
        noParameters.push_back(tav::messageText(ActivityTableComponentMissing, km[modek],
                                                tav::componentName(i).c_str()));
    // A model built for a given system takes a component it holds no data for as it takes its
    // own system's (a hydrocarbon's K-value, Raoult's law): the run names each such component.
    for (const tav::OutsideModelSystem& o : tav::componentsOutsideModelSystem()) {
        char dipole[32];
        std::snprintf(dipole, sizeof dipole, "%.3g", double(cmp[o.position]->dipole));
        const std::string what =
            tav::componentName(o.position) + " (dipole moment " + dipole + " debye)";
        const std::string why =
            "it describes " + o.system + " and " + o.taken + "; the values are kept";
        noParameters.push_back(
            tav::messageText(OutsideModelSystem, what.c_str(), o.model.c_str(), why.c_str()));
    }
    // The three-phase flash splits a liquid as the model's pairs do: the program's pairs are
    // fitted to vapour-liquid data and hold no liquid-liquid split (methanol and n-hexane, two
    // liquids below some 316 K, stay one liquid under them). A pair of the user's own files may
    // have been fitted to one, and is not named.
    if (i3pf == 1)
        for (const auto& [i, j] : tav::activityPairsOfTheProgram())
            noParameters.push_back(tav::messageText(ActivityPairWithoutLiquidLiquidData, km[modek],
                                                    tav::componentName(i).c_str(),
                                                    tav::componentName(j).c_str()));
    for (const std::string& text : noParameters) {
        tav::host().printMessage(text);
        tav::noteRunWarning(text);
    }
    No_BREA_plot = 0;
    in_dcheck = 1;

    if (nocheck == 0) {
        const UsrAddMixRuleCheck rules(&misc_settings, &Cuam_bridge);
        for (const std::string& text : rules.m_messages) {
            prnmsg(4476, text.c_str());
            countOne(nerr);
        }
        if (nunit < 1)
            ReCalc_nstream_nunit();
        if (nunit < 1)
            errmsg(1, 0);
        if (nc < 1)
            errmsg(2, 0);
        // A job whose electrolyte species its load had to leave out would be calculated as
        // water without them: it is refused, saying why.
        if (const std::string& fault = electrolyteLoadFault(); !fault.empty()) {
            prnmsg(4476, (fault + ": the job's electrolyte species cannot be calculated").c_str());
            countOne(nerr);
        }
        // The free-water model sets the water apart as pure water, right where the water's
        // liquid holds little else. Components that mix with water in all proportions or
        // dissolve in it in large proportions (goesLargelyWithWater: ammonia, the alcohols,
        // glycols and amines ...) go largely with the water instead, which the model leaves
        // pure: the job is warned, each such component named, with the option that keeps the
        // water in the model's liquid; with that option such a job is not told to set the water
        // apart.
        // Under `threephase freewater` the free water holds a component that UNIFAC describes by
        // its activity coefficient at infinite dilution in water: one that water dissolves only
        // in part (methyl ethyl ketone, some 24 % by mass) is held so, within a factor of 2 of
        // its published solubility, and is not named; one that mixes with it in all proportions
        // is, as is one of no UNIFAC groups (ammonia), which the free water holds none of.
        std::vector<int> mixing;
        for (int i = 0; i < nc; ++i)
            if (tav::goesLargelyWithWater(idcom[i]) &&
                (tav::mixesWithWaterInAllProportions(idcom[i]) || !freeWaterByUnifac(i) ||
                 mainGroupsOf(i).empty()))
                mixing.push_back(i);
        const bool waterInEquationOfState =
            (modek == 3 || modek == 22 || modek == 9 || modek == 2 || modek == 39) &&
            posit.p62 >= 0 && nspecies == 0;
        if (waterInEquationOfState && imms == 0 && mixing.empty())
            warmsg(1948, 0);
        // The three-phase flash with water in the model's two liquids takes water's vapour
        // pressure and enthalpies from the model's own equations: the steam tables asked for are
        // not used there, and the job is told so.
        if (Usesteamtables != 0 && i3pf == 1 && imms == 0 && posit.p62 >= 0)
            warmsg(SteamTablesUnusedUnderThreePhase, 0);
        // The latent-heat enthalpy model builds water's enthalpy and entropy from its own liquid
        // heat capacity and latent heat (under the mixed model, where water is one of its listed
        // components): the steam tables give water's vapour pressure there, not its enthalpies,
        // and the job is told so.
        if (Usesteamtables != 0 && posit.p62 >= 0 && posit.p62 < nc &&
            (modeh == 7 ||
             (modeh == 12 && std::find(std::begin(latecomp), std::end(latecomp),
                                       static_cast<short>(posit.p62 + 1)) != std::end(latecomp))))
            warmsg(SteamTablesUnusedUnderLatentHeat, 0);
        // The liquid's heat of mixing is added by the latent-heat model alone (LATE, and the
        // latent-heat group of the mixed model MIXH), as the excess enthalpy
        // -R T^2 sum x_i d ln gamma_i/dT of the K-value model's activity coefficients. Every
        // other enthalpy model takes its liquid from its own equations: the option is not used
        // there, and the job is told so. Where it is used, the job is told what it rests on:
        // pairs fitted to vapour-liquid equilibria, which hold the activity coefficients but
        // not their change with temperature (ethanol - water at x 0.5 and 25 C gives off some
        // 0.4 kJ/mol mixing; the program's NRTL and Wilson pairs take heat in). The pairs of
        // the user's own files may have been fitted to heats of mixing, and are not named.
        if (hmix != 0) {
            const bool mixedLate =
                modeh == 12 && std::any_of(std::begin(latecomp), std::end(latecomp),
                                           [](short k) { return k >= 1 && k <= nc; });
            const auto modelName = [](const char* code) {
                std::string name = code ? code : "";
                while (!name.empty() && name.back() == ' ')
                    name.pop_back();
                return name;
            };
            const std::size_t mark = GetMsgCString().size();
            // (Under the three-phase flash the option has every model take each of two
            // liquids' enthalpies on its own, its results' mixed-liquid enthalpy: used there.)
            if (modeh != 7 && !mixedLate) {
                if (i3pf != 1) {
                    const char* code = modeh >= 0 && modeh < 17 ? hm[modeh] : nullptr;
                    const std::string why =
                        modelName(code) + (modeh == 12 ? " (it lists no LATE components)"
                                                       : " (LATE and MIXH use it)");
                    prnmsg(HeatOfMixingUnused, why.c_str());
                    countOne(nwar);
                    tav::keepCountedWarning(mark);
                }
            } else {
                // The pairs the heat of mixing is taken from: under MIXH those of its
                // latent-heat components; a pair of the user's own files is not named.
                const auto listed = [&](short i) {
                    return modeh == 7 || std::find(std::begin(latecomp), std::end(latecomp),
                                                   static_cast<short>(i + 1)) != std::end(latecomp);
                };
                std::string pairs;
                for (const auto& [i, j] : tav::activityPairsOfTheProgram())
                    if (listed(i) && listed(j))
                        pairs += (pairs.empty() ? "" : ", ") + tav::componentName(i) + " - " +
                                 tav::componentName(j);
                if (!pairs.empty()) {
                    const char* code = modek >= 0 && modek < 42 ? km[modek] : nullptr;
                    prnmsg(HeatOfMixingFromPairs, modelName(code).c_str(), pairs.c_str());
                    countOne(nwar);
                    tav::keepCountedWarning(mark);
                }
            }
        }
        // Every model the program computes K-values by sets the free water apart so, not only
        // the equations that keep water in their liquid otherwise: the ideal K-values, API SRK,
        // the glycol SRK, PSRK, BWRS, the user-rule SRK, ESD, ESSO's charts, the regular solution
        // and Flory-Huggins (methanol and water 50/50 at 1 atm bubble at some 59 C beside free
        // water under the ideal K-values, at 73.1 C measured).
        const bool freeWaterApart =
            waterInEquationOfState ||
            ((modek == 4 || modek == 8 || modek == 11 || modek == 16 || modek == 20 ||
              modek == 24 || modek == 29 || modek == 33 || modek == 35 || modek == 36) &&
             posit.p62 >= 0 && nspecies == 0);
        if (freeWaterApart && imms == 1 && no_breaks == 0)
            for (const int i : mixing) {
                const std::size_t mark = GetMsgCString().size();
                prnmsg(WaterMiscibleUnderFreeWater, tav::componentName(i).c_str());
                countOne(nwar);
                tav::keepCountedWarning(mark);
            }
        // A solid listed among the job's solids is set aside beside the liquid, undissolved: in
        // a job with water, one that dissolves in water (a salt of the electrolyte reaction
        // bank: NaCl(s) into Na+ and Cl-) leaves its brine's boiling-point elevation and heat of
        // solution out (a saturated NaCl brine boils near 227.7 F at 1 atm, pure water at
        // 212 F). The job is told so once for each such solid, with the option that models it.
        if (posit.p62 >= 0)
            for (int j = 0, n = solidEntries(); j < n; ++j) {
                const int c = setAsideComponent(j);
                if (c < 0 || c == posit.p62)
                    continue;
                const std::string ions = dissolvedIons(idcom[c]);
                if (ions.empty())
                    continue;
                const std::string detail =
                    "its solution's boiling-point elevation and heat of solution are not "
                    "modelled; the electrolyte option models them (`species " +
                    ions + "` with an `ele` file of its dissolution)";
                const std::size_t mark = GetMsgCString().size();
                prnmsg(SolidHeldUndissolved, tav::componentName(c).c_str(), detail.c_str());
                countOne(nwar);
                tav::keepCountedWarning(mark);
            }
        if (Dynamics == 1) {
            if (OTSTimeScale < 0.0f)
                OTSTimeScale = 0.0f;
            else if (OTSTimeScale > 12.0f)
                warmsg(3661, 0);
        }

        // Unit pass.
        int nodes = 0, freePressures = 0;
        for (short id : tav::checks::allUnitIds()) {
            geteqp(id);
            const EBUFFER& e = *ebuff;
            const short type = e.type;
            if (type == Node)
                ++nodes;
            if (type == Node && whole(e.params[tav::node::PressureOption]) == 0)
                ++freePressures;
            if (Dynamics != 0) {
                if (type == DynamicVessel &&
                    whole(e.params[tav::dvsl::PressureHeldVapourVented]) == 0 &&
                    whole(e.params[tav::dvsl::ThermalMode]) != 0)
                    ++freePressures;
                if (type == BatchReactor && !(e.params[tav::brea::FixedReactorPressure] > 0.0f))
                    ++freePressures;
                if ((tav::isColumn(type)) && whole(e.params[tav::ColumnPressureVaries]) != 0)
                    ++freePressures;
            }
            // A result the unit writes and does not read (a run's or an edit's value outside its
            // domain) is cleared, said by name, before its values are judged.
            std::vector<std::string> cleared;
            try {
                cleared = tav::checks::clearUnreadResults(*ebuff);
            } catch (const std::exception&) {
                // A table that cannot be read is refused below.
            }
            if (!cleared.empty())
                Put_Unit_Rec(ebuff, id);
            for (const std::string& text : cleared) {
                const std::size_t mark = GetMsgCString().size();
                prnmsg(UnreadResultCleared, text.c_str());
                countOne(nwar);
                tav::keepCountedWarning(mark);
            }
            for (int k = 1; k < int(std::size(e.params)); ++k)
                if (!std::isfinite(e.params[k])) {
                    errmsg2(NonFiniteParameter, id, short(k + 1));
                    break;
                }
            // Every parameter the unit's calculation reads within its domain, before any of
            // them is used.
            for (const std::string& text : unitDomainRefusals(e)) {
                prnmsg(4476, text.c_str());
                countOne(nerr);
            }
            // What the unit names among the job's units and streams is one of them; a ramp's
            // own check judges its target, which it writes only in some runs.
            if (type != RampType)
                for (const std::string& text : unitReferenceRefusals(e)) {
                    prnmsg(4476, text.c_str());
                    countOne(nerr);
                }
            if (type > 0 && !mayStandAlone(type)) {
                if (nins(id) <= 0)
                    errmsg(3, id);
                if (nouts(id) <= 0)
                    errmsg(4, id);
            }
        }
        if (freePressures > 1 && iauto != 2)
            warmsg(4121, 0);
        checkConnections();

        for (short id : tav::allStreamIds())
            stream_check(id);

        // Cut streams, and the streams the recycle acceleration works on.
        short* cutIds = nullptr;
        short count = 0;
        Get_Cut_Stream_IDs(&cutIds, &count);
        cuts.count = short(std::clamp<int>(count, 0, 100));
        for (int i = 0; i < cuts.count; ++i)
            cuts.ids[i] = cutIds[i];
        dfree(cutIds);
        for (int i = 0; i < cuts.count; ++i) {
            const short id = cuts.ids[i];
            if (id < 1 || id > nstream)
                continue;
            SBUFFER s;
            Get_Stream_Rec(&s, id);
            if (Dynamics == 0 && iauto == 2) {
                if (!(s.total_flow > 0.0f))
                    errmsg(3582, id);
                if (!(s.pressure > 0.0f) || s.enthalpy == 0.0f)
                    errmsg(3583, id);
            } else if (!(s.total_flow > 0.0f) && local_run == 0 && Dynamics == 0) {
                warmsg(5, id);
            }
        }
        naccs = short(std::min<int>(cuts.count, 10));
        for (int i = 0; i < naccs; ++i)
            iaccstrm[i] = cuts.ids[i];

        for (float* tol : {&ftol, &ttol, &ptol, &vtol, &htol})
            rangeck(tol, 1e-15, 0.1);
        if (!(xdamp > 0.0f))
            xdamp = 1.0f;
        rangeck(&xdamp, 0.03, 1.001);

        if (nspecies > 0 && true_species != 0) {
            ispd = 0;
            if (Dynamics == 0 && iauto == 2)
                errmsg(3584, 0);
        }
        if (Dynamics == 1)
            checkSchedule();

        tav::clearNetworkFlags(nodes > 0);
        if (nodes > 0)
            tav::setStartingNodePressures();
        check_unit_list(ids);
        if (nodes > 0 && local_run == 0) {
            ResetNodeUops();
            tav::checkNetworkBalance();
        }
        if (run_sens != 0)
            checkSensitivityStudy();
    }

    // The counts of this check are kept apart: the engine's error count goes on counting the
    // messages of the run that follows.
    s_checkErrors = nerr;
    s_checkWarnings = nwar;
    const short result = prerr(nerr, nwar);
    msg_wndo = 0;
    in_dcheck = 0;
    // Every run, with a window or without, lists the check's warnings with its own.
    noteDataCheckWarnings();
    return result;
}

short prerr(short errors, short warnings)
{
    prnmsg(12, int(errors), int(warnings));
    lastReport = GetMsgCString();
    if (no_breaks != 0)
        logUnattended(lastReport);
    short result = 1;
    char question[128] = {};
    if (errors > 0) {
        Get_Stri(9, question);
        setAnswersMSGWIN(question, " ");
        show_dcheck_MSGWIN(errors, warnings);
        result = 0;
    } else if (warnings > 0) {
        prnmsg(10);
        lastReport = GetMsgCString();
        Get_Stri(11, question);
        setAnswersMSGWIN(question, " ");
        beep();
        const int answer = show_dcheck_MSGWIN(errors, warnings);
        result = answer == 'Y' || answer == 'y' || answer == -1 ? 1 : 0;
    }
    msg_wndo = 0;
    Rset_dcheck_MSGWIN();
    return result;
}

void GetNerrNwar(short* errors, short* warnings)
{
    *errors = s_checkErrors;
    *warnings = s_checkWarnings;
}

const std::string& tav::lastDataCheckReport()
{
    return lastReport;
}

void tav::logDataCheckReport()
{
    logUnattended(lastReport);
}

std::string tav::storedStreamFault(const SBUFFER& s)
{
    const std::string name = "stream " + std::to_string(s.id) + ": ";
    const bool feed = s.from_unit <= 0;
    const int count = std::clamp<int>(nc, 0, 200);
    if (feed) {
        for (int i = 0; i < count; ++i)
            if (!std::isfinite(s.comp_flow[i]))
                return name + "the flow of component " + std::to_string(i + 1) +
                       " is not a finite number";
        const std::pair<float, const char*> values[] = {{s.total_flow, "total flow"},
                                                        {s.temperature, "temperature"},
                                                        {s.pressure, "pressure"},
                                                        {s.vapor_fraction, "vapour fraction"},
                                                        {s.enthalpy, "enthalpy"}};
        for (const auto& [value, what] : values)
            if (!std::isfinite(value))
                return name + "its " + what + " is not a finite number";
    }
    const bool fed = feed && s.to_unit > 0;
    if (fed && s.total_flow > 0.0f)
        if (const std::string fault = tav::checks::streamConditionFault(s.temperature, s.pressure);
            !fault.empty())
            return name + fault;
    if (fed && s.total_flow < 0.0f)
        return name + "its total flow is negative";
    for (short error : tav::streamInputErrors(s.total_flow, s.temperature, s.vapor_fraction,
                                              s.comp_flow, count, false)) {
        if (error == 6)
            return name + "its vapour fraction is not from 0 to 1";
        if (error == 7)
            return name + "its temperature is below absolute zero";
        return name + "a component flow is negative";
    }
    if (fed && s.flashed != 0 && s.total_flow > 0.0f && !streamNotCalculated(s))
        if (const std::string fault =
                tav::solidPhaseFault(s.comp_flow, s.temperature, s.pressure, s.vapor_fraction);
            !fault.empty())
            return name + "it is " + fault;
    return "";
}

std::vector<short> tav::streamInputErrors(float totalFlow,
                                          float temperature,
                                          float vapourFraction,
                                          const float* componentFlows,
                                          int count,
                                          bool componentsOnlyWhenFlowing)
{
    std::vector<short> errors;
    const bool flowing = totalFlow > 0.0f;
    if (flowing) {
        if (vapourFraction > 1.0001f || vapourFraction < -0.00001f)
            errors.push_back(6);
        if (temperature < 0.0f)
            errors.push_back(7);
    }
    if (componentFlows != nullptr && (flowing || !componentsOnlyWhenFlowing))
        for (int i = 0; i < std::clamp(count, 0, 200); ++i)
            if (componentFlows[i] < -1e-10f)
                errors.push_back(8);
    return errors;
}
