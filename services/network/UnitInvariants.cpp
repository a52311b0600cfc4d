// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The judgement of each unit's answer by the physics of its type.
#include "services/network/UnitInvariants.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/MessageFile.h"
#include "engine/UnitType.h"
#include "engine/casefiles.h"
#include "engine/flash/FlashCheck.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/ThreePhaseCheck.h"
#include "engine/flash/hspflash.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/props/PropertyRanges.h"
#include "engine/props/Sublimation.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/runseq.h"
#include "engine/runsummary.h"
#include "engine/thermo/CapeOpenCalls.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/thermo/WaterSolubility.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "services/network/ColumnAccounts.h"
#include "services/network/CompositeCurves.h"
#include "services/network/EndFlash.h"
#include "services/network/OutletCheck.h"
#include "services/network/ReactionBalance.h"
#include "services/network/SecondLaw.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <sstream>

namespace tav {

namespace {

/// A flow [lbmol/h] that stands for none at a step of a dynamic run: an empty holdup gives its
/// outlets a trace of 1e-15 lbmol/h.
constexpr float TraceFlow = 1e-9f;

/// "Error: the unit's answer breaks the physics of its type; not calculated."
constexpr short InvariantBroken = 5433;

/// "Error: unit %d left its outlet stream %d not calculated, naming no cause."
constexpr short OutletLeftNotCalculated = 5898;

bool wholeNumberOf(const std::string& text, int& out)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

/// "6" or "-6": the parameter and the sign of its value as outlets minus inlets.
bool signedParameter(const std::string& text, int& parameter, double& sign)
{
    sign = 1.0;
    std::string digits = text;
    if (!digits.empty() && digits[0] == '-') {
        sign = -1.0;
        digits.erase(0, 1);
    }
    return wholeNumberOf(digits, parameter) && parameter >= 2 && parameter <= 250;
}

/// The value after "NAME:" of a field ("duty:6" gives "6"); empty when the field is not NAME.
std::string fieldValue(const std::string& field, const char* name)
{
    const std::size_t n = std::strlen(name);
    if (field.size() > n + 1 && field.compare(0, n, name) == 0 && field[n] == ':')
        return field.substr(n + 1);
    return {};
}

std::vector<std::string> splitList(const std::string& text, char by)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, by))
        parts.push_back(part);
    return parts;
}

UnitInvariants parseLine(const std::string& line, const std::string& where)
{
    std::istringstream in(line);
    std::string fields[7];
    for (std::string& f : fields)
        if (!(in >> f))
            throw Error(where, "a line is the type's code, its balance, energy, pressure, heat, "
                               "inlet and failing statuses, then a note");
    std::string note;
    std::getline(in, note);
    note.erase(0, note.find_first_not_of(" \t"));
    UnitInvariants u;
    u.code = fields[0];
    u.note = note;
    auto wrong = [&](const std::string& what) { throw Error(where, u.code + ": " + what); };
    if (note.empty())
        wrong("the line has no note saying what it rests on");

    if (fields[1] == "component")
        u.balance = BalanceRule::Component;
    else if (fields[1] == "element")
        u.balance = BalanceRule::Element;
    else if (fields[1] == "signs")
        u.balance = BalanceRule::Signs;
    else if (fields[1] == "column")
        u.balance = BalanceRule::Column;
    else if (fields[1] != "-")
        wrong("the balance is \"component\", \"element\", \"signs\", \"column\" or \"-\"");

    // "RULE/P=V,V": the energy not judged while parameter P holds one of the values V.
    if (const std::size_t slash = fields[2].find('/'); slash != std::string::npos) {
        const std::string unless = fields[2].substr(slash + 1);
        const std::size_t equals = unless.find('=');
        int parameter = 0;
        if (equals == std::string::npos || !wholeNumberOf(unless.substr(0, equals), parameter) ||
            parameter < 2 || parameter > 250)
            wrong("an energy rule's exception is \"/P=V\" or \"/P=V,V\" (parameter P, 2 to "
                  "250, holding a value V)");
        for (const std::string& v : splitList(unless.substr(equals + 1), ',')) {
            int value = 0;
            if (!wholeNumberOf(v, value))
                wrong("\"" + v + "\" is not a whole value of parameter " +
                      std::to_string(parameter));
            u.energyUnlessValues.push_back(value);
        }
        if (u.energyUnlessValues.empty())
            wrong("an energy rule's exception names no value");
        u.energyUnlessParameter = parameter;
        fields[2].erase(slash);
    }
    if (fields[2] == "adiabatic") {
        u.energy = EnergyRule::Adiabatic;
    } else if (fields[2] == "column") {
        u.energy = EnergyRule::Column;
    } else if (const std::string v = fieldValue(fields[2], "duty"); !v.empty()) {
        u.energy = EnergyRule::Duty;
        for (const std::string& term : splitList(v, '+')) {
            int parameter = 0;
            double termSign = 1.0;
            // "wN" ("-wN"): the parameter is work done on the streams, not heat.
            std::string text = term;
            const std::size_t w = text.find('w');
            const bool work = w != std::string::npos && w == (text[0] == '-' ? 1u : 0u);
            if (work)
                text.erase(w, 1);
            if (!signedParameter(text, parameter, termSign))
                wrong("a duty is \"duty:N\", \"duty:-N\" or a sum \"duty:N+M\" of parameters "
                      "(2 to 250), a work's written \"wN\"");
            u.energyParameters.emplace_back(parameter, termSign);
            if (work)
                u.energyWorkParameters.push_back(parameter);
        }
    } else if (const std::string c = fieldValue(fields[2], "crystal"); !c.empty()) {
        // "crystal:D,H,R,E": duty D, heat of crystallisation H, reference temperature R and the
        // crystallisation equation's pairs from E.
        const std::vector<std::string> p = splitList(c, ',');
        int values[4] = {0, 0, 0, 0};
        bool read = p.size() == 4;
        for (std::size_t k = 0; read && k < 4; ++k)
            read = wholeNumberOf(p[k], values[k]) && values[k] >= 2 && values[k] <= 243;
        if (!read)
            wrong("a crystallizer's energy is \"crystal:D,H,R,E\": its duty, heat of "
                  "crystallisation, reference temperature and first equation parameter (2 to "
                  "243)");
        u.energy = EnergyRule::Crystal;
        u.crystalDuty = values[0];
        u.crystalHeat = values[1];
        u.crystalReference = values[2];
        u.crystalEquation = values[3];
    } else if (fields[2] != "-") {
        wrong("the energy is \"adiabatic\", \"duty:N\", \"duty:-N\", \"column\", "
              "\"crystal:D,H,R,E\" or \"-\"");
    }

    double sign = 1.0;
    if (const std::size_t slash = fields[3].find('/'); slash != std::string::npos) {
        for (const std::string& p : splitList(fields[3].substr(slash + 1), ',')) {
            int parameter = 0;
            if (!wholeNumberOf(p, parameter) || parameter < 2 || parameter > 250)
                wrong("\"" + p + "\" is not a parameter (2 to 250)");
            u.pressureUnlessGiven.push_back(parameter);
        }
        fields[3].erase(slash);
    }
    if (fields[3] == "no-rise") {
        u.pressure = PressureRule::NoRise;
    } else if (fields[3] == "column") {
        u.pressure = PressureRule::Column;
    } else if (const std::string v = fieldValue(fields[3], "raise"); !v.empty()) {
        u.pressure = PressureRule::Raise;
        if (!signedParameter(v, u.workParameter, sign) || sign < 0)
            wrong("a machine's rise is \"raise:N\" with N its work parameter");
    } else if (const std::string w = fieldValue(fields[3], "lower"); !w.empty()) {
        u.pressure = PressureRule::Lower;
        if (!signedParameter(w, u.workParameter, sign) || sign < 0)
            wrong("a machine's fall is \"lower:N\" with N its work parameter");
    } else if (fields[3] != "-") {
        wrong("the pressure is \"no-rise\", \"raise:N\", \"lower:N\", \"column\" or \"-\"");
    }

    if ((u.energy == EnergyRule::Column || u.pressure == PressureRule::Column) &&
        u.balance != BalanceRule::Column)
        wrong("a column's energy and pressure are judged with its balance \"column\"");

    if (fields[4] == "exchanger")
        u.heat = HeatRule::Exchanger;
    else if (fields[4] == "unmixes")
        u.unmixes = true;
    else if (fields[4].rfind("losses:", 0) == 0) {
        double losses = 1.0;
        if (u.pressure != PressureRule::Raise ||
            !signedParameter(fields[4].substr(7), u.efficiencyParameter, losses) || losses < 0)
            wrong("a machine's losses are \"losses:N\" with N its efficiency parameter, for a "
                  "machine that raises pressure");
    } else if (fields[4] != "-")
        wrong("the heat is \"exchanger\", \"unmixes\", \"losses:N\" or \"-\"");

    // "joined/P=V,V" (the last of the rules, "/P=V,V" again for each further condition): the
    // feeds do not join while every parameter P holds one of its values V (a plug-flow reactor's
    // coolant mode, whose second inlet keeps its own side).
    // "joined@N": the unit's pressure is parameter N, judged against the feeds in place of its
    // outlets' (a vessel's liquid outlet below it gains its static head, no rise of a feed).
    if (const std::size_t at = fields[5].find("joined@"); at != std::string::npos) {
        const std::size_t end = std::min(fields[5].find_first_of(",/", at), fields[5].size());
        const std::string n = fields[5].substr(at + 7, end - at - 7);
        if (!wholeNumberOf(n, u.joinedPressureParameter) || u.joinedPressureParameter < 2 ||
            u.joinedPressureParameter > 250)
            wrong("a join judged by the unit's pressure is \"joined@N\" (parameter N, 2 to 250)");
        fields[5].erase(at + 6, end - at - 6);
    }
    // "joined:N": parameter N is the outlet pressure the unit is given; not given (not above 0),
    // or N 0 where the unit has none, it takes its lowest flowing feed's less any drop, which its
    // warning says.
    if (const std::size_t at = fields[5].find("joined:"); at != std::string::npos) {
        const std::size_t end = std::min(fields[5].find_first_of(",/", at), fields[5].size());
        const std::string n = fields[5].substr(at + 7, end - at - 7);
        if (!wholeNumberOf(n, u.joinedGivenPressure) || u.joinedGivenPressure < 0 ||
            u.joinedGivenPressure == 1 || u.joinedGivenPressure > 250)
            wrong("a join's given pressure is \"joined:N\" (parameter N, 2 to 250, or 0: none)");
        fields[5].erase(at + 6, end - at - 6);
    }
    if (const std::size_t slash = fields[5].find('/'); slash != std::string::npos) {
        const std::string rules = fields[5].substr(0, slash);
        const bool afterJoined =
            rules == "joined" ||
            (rules.size() > 7 && rules.compare(rules.size() - 7, 7, ",joined") == 0);
        if (!afterJoined)
            wrong("a join's exception follows \"joined\": \"joined/P=V\"");
        std::vector<std::string> conditions = splitList(fields[5].substr(slash + 1), '/');
        // "/last" closing the conditions: while they hold, the last inlet and the last outlet
        // (a jacket's utility) keep their own side, the other inlets still joined.
        if (!conditions.empty() && conditions.back() == "last") {
            conditions.pop_back();
            u.joinedUnlessLastOnly = true;
            if (conditions.empty())
                wrong("a join's last inlet is set aside while \"joined/P=V/last\"");
        }
        for (const std::string& unless : conditions) {
            const std::size_t equals = unless.find('=');
            std::pair<int, std::vector<double>> condition;
            int& parameter = condition.first;
            if (equals == std::string::npos ||
                !wholeNumberOf(unless.substr(0, equals), parameter) || parameter < 2 ||
                parameter > 250)
                wrong("a join's exception is \"joined/P=V\" or \"joined/P=V,V\" (parameter P, 2 "
                      "to 250, holding a value V)");
            for (const std::string& v : splitList(unless.substr(equals + 1), ',')) {
                int value = 0;
                if (!wholeNumberOf(v, value))
                    wrong("\"" + v + "\" is not a whole value of parameter " +
                          std::to_string(parameter));
                condition.second.push_back(value);
            }
            if (condition.second.empty())
                wrong("a join's exception names no value");
            u.joinedUnless.push_back(std::move(condition));
        }
        fields[5].erase(slash);
    }
    // One rule, or several joined by commas ("joined,liquor": a vessel whose feeds join and
    // whose liquid outlet carries its crystals).
    for (const std::string& inlet :
         fields[5] == "-" ? std::vector<std::string> {} : splitList(fields[5], ',')) {
        if (inlet == "liquid")
            u.liquidInlet = true;
        else if (inlet == "vapour")
            u.vapourInlet = true;
        else if (inlet == "joined")
            u.joinedInlets = true;
        else if (inlet == "holdup")
            u.holdup = true;
        else if (inlet == "liquor")
            u.liquor = true;
        else if (const std::string n = fieldValue(inlet, "injected"); !n.empty()) {
            if (!wholeNumberOf(n, u.liquidTakenIn) || u.liquidTakenIn < 1 || u.liquidTakenIn > 10)
                wrong("a liquid taken in is \"injected:N\" with N its inlet (1 to 10)");
        } else
            wrong("the inlet is \"liquid\", \"vapour\", \"joined\", \"holdup\", \"liquor\", "
                  "\"injected:N\" (several joined by commas; \"joined/P=V\" last; \"joined@N\", "
                  "\"joined:N\") "
                  "or "
                  "\"-\"");
    }

    if (fields[6] != "-") {
        const std::vector<std::string> parts = splitList(fields[6], '/');
        if (parts.empty() || parts.size() > 2)
            wrong("the failing statuses are \"S,S\" or \"S,S/P,P\" (unless parameters P given)");
        for (const std::string& s : splitList(parts[0], ',')) {
            int status = 0;
            if (!wholeNumberOf(s, status) || status <= 0 || status > 32767)
                wrong("\"" + s + "\" is not a status");
            u.failingStatuses.push_back(short(status));
        }
        if (parts.size() == 2)
            for (const std::string& p : splitList(parts[1], ',')) {
                int parameter = 0;
                if (!wholeNumberOf(p, parameter) || parameter < 2 || parameter > 250)
                    wrong("\"" + p + "\" is not a parameter (2 to 250)");
                u.unlessGiven.push_back(parameter);
            }
    }
    return u;
}

int typeOfCode(const std::string& code)
{
    if (code.size() != 4)
        return 0;
    for (int type = 1; type <= MaxUnitType; ++type)
        if (std::strncmp(neqname[type], code.c_str(), 4) == 0)
            return type;
    return 0;
}

std::vector<UnitInvariants> readTable()
{
    const std::string path = programDirectory() + "/data/checks/invariants.txt";
    std::string text;
    if (!readFile(path, text))
        throw Error(path, "the table of the unit types' invariants cannot be read");
    const std::vector<UnitInvariants> lines = readUnitInvariants(text, path);
    std::vector<UnitInvariants> table(std::size_t(MaxUnitType) + 1);
    for (const UnitInvariants& u : lines) {
        const int type = typeOfCode(u.code);
        if (type == 0)
            throw Error(path, "\"" + u.code + "\" is not the code of a unit type");
        if (!table[std::size_t(type)].code.empty())
            throw Error(path, u.code + " has two lines");
        table[std::size_t(type)] = u;
    }
    for (int type = 1; type <= MaxUnitType; ++type)
        if (table[std::size_t(type)].code.empty())
            throw Error(path, std::string("the unit type ") + neqname[type] + " has no line");
    return table;
}

/// A stream as the judgement reads it: its state and flows.
struct Side
{
    short id = 0;
    SBUFFER s {};
};

std::vector<Side> readSides(const std::vector<short>& ids)
{
    std::vector<Side> sides;
    for (short id : ids) {
        Side side;
        side.id = id;
        if (Get_Stream_Rec(&side.s, id) == 0)
            sides.push_back(side);
    }
    return sides;
}

void judgeBalance(const UnitInvariants& rule,
                  const std::vector<Side>& in,
                  const std::vector<Side>& out,
                  std::vector<std::string>& broken)
{
    const InvariantTolerances& tol = invariantTolerances();
    const double flowTolerance = std::max(tol.flow, double(ftol));
    const int n = std::clamp<int>(nc, 0, MaxComps);
    double throughput = 0.0;
    for (const Side& s : in)
        throughput += std::max(0.0f, s.s.total_flow);
    double outFlow = 0.0;
    for (const Side& s : out)
        outFlow += std::max(0.0f, s.s.total_flow);
    throughput = std::max(throughput, outFlow);
    const auto sum = [&](const std::vector<Side>& sides, auto weight) {
        double total = 0.0;
        for (const Side& s : sides)
            for (int i = 0; i < n; ++i)
                total += weight(i) * double(s.s.comp_flow[i]);
        return total;
    };
    if (rule.balance == BalanceRule::Component) {
        for (int i = 0; i < n; ++i) {
            const auto only = [i](int k) { return k == i ? 1.0 : 0.0; };
            const double a = sum(in, only), b = sum(out, only);
            // A unit that sends each component its own way by the fractions given splits every
            // component's flow by itself, so each is judged against its own flow: a trace lost
            // beside a large carrier is no round-off of the carrier's.
            const double scale = rule.unmixes ? std::max(a, b) : throughput;
            if (std::fabs(a - b) > flowTolerance * scale + 1e-9) {
                broken.push_back("component balance: component " + std::to_string(i + 1) +
                                 " enters at " + jobUnitText(a, 1, 6) + " and leaves at " +
                                 jobUnitText(b, 1, 6));
                return;
            }
        }
        return;
    }
    // A reactor keeps its atoms and its mass, each element judged against its own atoms (a
    // large inert hides no loss of a reactant's).
    std::vector<double> cIn(std::size_t(n), 0.0), cOut(std::size_t(n), 0.0);
    for (int i = 0; i < n; ++i) {
        const auto only = [i](int k) { return k == i ? 1.0 : 0.0; };
        cIn[std::size_t(i)] = sum(in, only);
        cOut[std::size_t(i)] = sum(out, only);
    }
    // A crystallizer's equation naming a job's own component, which has no formula (a dissolved
    // salt beside the database's crystal), keeps the mass alone, as the unit judges it: its
    // streams are judged by their mass.
    if (rule.energy == EnergyRule::Crystal) {
        bool formulaLess = false;
        for (int i = 0; i < n && !formulaLess; ++i)
            if (cIn[std::size_t(i)] != cOut[std::size_t(i)]) {
                std::vector<double> one(std::size_t(n), 0.0);
                one[std::size_t(i)] = 1.0;
                const std::map<int, double> atoms = elementFlows(one);
                formulaLess = std::none_of(atoms.begin(), atoms.end(),
                                           [](const auto& a) { return a.second > 0.0; });
            }
        if (formulaLess) {
            double massIn = 0.0, massOut = 0.0;
            for (int i = 0; i < n; ++i) {
                const double mw = cmp[i] ? double(cmp[i]->mw) : 0.0;
                massIn += cIn[std::size_t(i)] * mw;
                massOut += cOut[std::size_t(i)] * mw;
            }
            if (std::fabs(massOut - massIn) > flowTolerance * std::max(massIn, massOut) + 1e-9) {
                char text[200];
                std::snprintf(text, sizeof text,
                              "mass balance: %.6g lb/h enters and %.6g lb/h leaves", massIn,
                              massOut);
                broken.push_back(text);
            }
            return;
        }
    }
    if (std::string imbalance = reactionImbalance(cIn, cOut, flowTolerance); !imbalance.empty())
        broken.push_back(std::move(imbalance));
}

/// No outlet carries less than nothing of a component: a unit that balances its components or
/// atoms does so with flows that exist.
void judgeSigns(const std::vector<Side>& in,
                const std::vector<Side>& out,
                std::vector<std::string>& broken)
{
    const int n = std::clamp<int>(nc, 0, MaxComps);
    double throughput = 0.0;
    for (const Side& s : in)
        throughput += std::max(0.0f, s.s.total_flow);
    for (const Side& s : out)
        for (int i = 0; i < n; ++i)
            if (double(s.s.comp_flow[i]) < -(invariantTolerances().flow * throughput + 1e-9)) {
                broken.push_back("flow sign: outlet stream " + std::to_string(s.id) + " carries " +
                                 jobUnitText(s.s.comp_flow[i], 1, 6) + " of component " +
                                 std::to_string(i + 1) + ", below nothing");
                return;
            }
}

/// Each outlet's total flow is the sum of its component flows, and not below nothing: the record
/// store keeps no negative component flow, so a unit that wrote one leaves a total that its
/// components do not make.
void judgeTotals(const std::vector<Side>& in,
                 const std::vector<Side>& out,
                 std::vector<std::string>& broken)
{
    const int n = std::clamp<int>(nc, 0, MaxComps);
    double throughput = 0.0;
    for (const Side& s : in)
        throughput += std::max(0.0f, s.s.total_flow);
    for (const Side& s : out) {
        double sum = 0.0;
        for (int i = 0; i < n; ++i)
            sum += s.s.comp_flow[i];
        if (double(s.s.total_flow) < -(invariantTolerances().flow * throughput + 1e-9) ||
            std::fabs(double(s.s.total_flow) - sum) >
                invariantTolerances().flow * std::max(throughput, sum) + 1e-9) {
            broken.push_back("flow sign: outlet stream " + std::to_string(s.id) +
                             " was given a total of " + jobUnitText(s.s.total_flow, 1, 6) +
                             " where its component flows, none below nothing, make " +
                             jobUnitText(sum, 1, 6));
            return;
        }
    }
}

/// The enthalpy [Btu/h] of a stream in one phase at its printed state by the job's models, in
/// double, and its heat capacity [Btu/(h R)]; empty for a stream of two phases, or where the
/// models give none.
struct StateEnthalpy
{
    double H = 0.0, C = 0.0;
};

std::optional<StateEnthalpy> stateEnthalpy(const SBUFFER& s)
{
    constexpr double OnePhase = 1.0e-6;
    const double vf = s.vapor_fraction;
    if (!(vf <= OnePhase || vf >= 1.0 - OnePhase))
        return std::nullopt;
    const short phase = vf >= 1.0 - OnePhase ? 1 : 0;
    std::vector<float> flows(std::begin(s.comp_flow), std::end(s.comp_flow));
    const float status = uspec[0];
    float h = 0.0f;
    // The heat capacity over a hundredth of a degree towards the middle of the models' range
    // (the steam tables end at 491.67 R and 1931.67 R): no state beyond the stream's own range.
    const double T = s.temperature;
    const double step = T > 1000.0 ? -0.01 : 0.01; // R
    const double H = enthalpy(flows.data(), T, s.pressure, phase, &h);
    const double beside = enthalpy(flows.data(), T + step, s.pressure, phase, &h);
    uspec[0] = status;
    if (!std::isfinite(H) || !std::isfinite(beside))
        return std::nullopt;
    return StateEnthalpy {H, std::fabs(beside - H) / std::fabs(step)};
}

/// What a stream's enthalpy by its state carries of its composition's single-precision rounding:
/// the models take the flows' mole fractions in single precision, so a stream's enthalpy is its
/// flows' only to half a step of their last digit, on its whole enthalpy and on the heats of
/// formation within it (which may cancel in the sum). A divider's small outlet beside a large
/// one splits the inlet's composition in two such roundings.
double compositionRoundOff(const SBUFFER& s, double H)
{
    const int n = std::clamp<int>(nc, 0, MaxComps);
    double formation = 0.0;
    for (int i = 0; i < n; ++i)
        if (cmp[i] && std::isfinite(cmp[i]->hf))
            formation += std::max(0.0f, s.comp_flow[i]) * std::fabs(double(cmp[i]->hf));
    return 0.5 * double(std::numeric_limits<float>::epsilon()) * (std::fabs(H) + formation);
}

/// Where the streams' single-precision enthalpies round by more than the unit moves (a large
/// solid or inert beside a small gas, a heavy liquid given a small duty), a heat missed by less
/// than their round-off is not seen in their stored values. Each stream of one phase whose stored
/// enthalpy is its state's rounded to single precision is then taken at its state's enthalpy in
/// double, known to its heat capacity over half the last digit of its single-precision
/// temperature; the others by their stored values and round-off. An outlet at an inlet's
/// temperature and pressure is at that state; any other, whose temperature a flash on its
/// enthalpy may have found, within the temperature tolerance of it (where the inlets' round-off
/// may go); the flows' own rounding within the heat it carries; a duty found from the stored
/// values within their last digits. Empty when it closes; else what it misses.
std::optional<std::string>
energyByStates(const std::vector<Side>& in, const std::vector<Side>& out, double q, double moved)
{
    const InvariantTolerances& tol = invariantTolerances();
    double missed = -q;
    double tolerance = tol.energy * moved + tol.energyAbs, storedFlow = 0.0;
    bool anyState = false;
    // An outlet at an inlet's own temperature and pressure is no search's answer: its state, not
    // a flash converged on its enthalpy, holds what it carries.
    const auto atAnInletsState = [&](const SBUFFER& o) {
        return std::any_of(in.begin(), in.end(), [&](const Side& i) {
            return i.s.temperature == o.temperature && i.s.pressure == o.pressure;
        });
    };
    const auto take = [&](const Side& s, bool outlet) {
        if (!(s.s.total_flow > 0.0f))
            return;
        const double sign = outlet ? 1.0 : -1.0;
        const double stored = s.s.enthalpy, roundOff = enthalpyRoundOff(s.id, stored);
        const std::optional<StateEnthalpy> state = stateEnthalpy(s.s);
        // The stored value is its state's, rounded to single precision (two of its last steps).
        const float f = s.s.enthalpy;
        const double step = std::fabs(double(std::nextafter(f, 2.0f * f + 1.0f)) - double(f));
        if (state && std::fabs(stored - state->H) <= 2.0 * step) {
            // Half a step of the temperature's last digit: the rounding of the unit's own.
            const double resolution =
                0.5 *
                double(std::nextafter(s.s.temperature, 2.0f * s.s.temperature) - s.s.temperature);
            missed += sign * state->H;
            tolerance += state->C * resolution + compositionRoundOff(s.s, state->H);
            if (outlet && !atAnInletsState(s.s))
                tolerance += state->C * tol.temperature;
            anyState = true;
            return;
        }
        missed += sign * stored;
        tolerance += roundOff;
        if (!outlet)
            storedFlow += s.s.total_flow;
    };
    for (const Side& s : in)
        take(s, false);
    for (const Side& s : out)
        take(s, true);
    tolerance += tol.energyAbs * storedFlow;
    // The flows' own single-precision rounding carries the heats of formation with it: what each
    // component's balance misses by, at its own heat of formation beside the streams' largest
    // molar enthalpy. (A stream's average is no bound on one component's: carbon dioxide's
    // -169,000 Btu/lbmol beside a hydrocarbon's -60,000 carries three times the mixture's, and
    // heats of formation of both signs may average to nothing.)
    const int n = std::clamp<int>(nc, 0, MaxComps);
    double molarH = 0.0, flowMissedHeat = 0.0;
    for (const std::vector<Side>* sides : {&in, &out})
        for (const Side& s : *sides)
            if (s.s.total_flow > 0.0f)
                molarH = std::max(molarH, std::fabs(double(s.s.enthalpy)) / s.s.total_flow);
    for (int i = 0; i < n; ++i) {
        double made = 0.0;
        for (const Side& s : out)
            made += s.s.comp_flow[i];
        for (const Side& s : in)
            made -= s.s.comp_flow[i];
        const double formation = cmp[i] ? std::fabs(double(cmp[i]->hf)) : 0.0;
        flowMissedHeat += std::fabs(made) * (molarH + (std::isfinite(formation) ? formation : 0.0));
    }
    tolerance += flowMissedHeat;
    // A duty the unit found from the stored enthalpies it read carries their last digits (a step
    // of each, their single-precision sum), never more than the duty itself: a unit given no heat
    // carries none.
    double lastDigits = 0.0;
    for (const std::vector<Side>* sides : {&in, &out})
        for (const Side& s : *sides) {
            const float f = s.s.enthalpy;
            lastDigits += std::fabs(double(std::nextafter(f, 2.0f * f + 1.0f)) - double(f));
        }
    tolerance += std::min(std::fabs(q), lastDigits);
    if (!anyState || !std::isfinite(missed) || std::fabs(missed) <= tolerance)
        return std::nullopt;
    return "energy balance: by their states' enthalpies in double precision (their stored "
           "values round by more than the unit moves) the outlets' enthalpy minus the inlets' is " +
           jobUnitText(missed + q, 6, 6) + " where the heat the unit moves is " +
           jobUnitText(q, 6, 6) + " (judged to " + jobUnitText(tolerance, 6, 6) + ")";
}

/// The heat a crystallizer's crystal brings beside its duty, by its streams: the crystal (the
/// last component of its equation) formed, the heat its components' enthalpies give the change
/// of composition from the inlets to the outlets at the reference temperature (all liquid, at the
/// outlets' pressure), and that less the crystal formed times the heat of crystallisation given
/// (its sign the unit's: the duty takes the crystal times the heat given in the place of the
/// components' heat, which the streams keep).
struct CrystalHeat
{
    int crystal = -1;
    double formed = 0.0, components = 0.0, given = 0.0, beyondDuty = 0.0;
};

CrystalHeat crystalHeat(const UnitInvariants& rule,
                        const EBUFFER& e,
                        const std::vector<Side>& in,
                        const std::vector<Side>& out)
{
    CrystalHeat c;
    const int n = std::clamp<int>(nc, 0, MaxComps);
    for (int t = 0; t < 4; ++t) {
        const int p = rule.crystalEquation + 2 * t;
        const int component = int(e.params[p]);
        if (e.params[p - 1] != 0.0f && component >= 1 && component <= n)
            c.crystal = component - 1;
    }
    std::vector<float> fin(200, 0.0f), fout(200, 0.0f);
    double T = 0.0, P = 0.0, largest = -1.0;
    for (const Side& s : in)
        for (int i = 0; i < n; ++i)
            fin[std::size_t(i)] += s.s.comp_flow[i];
    for (const Side& s : out) {
        for (int i = 0; i < n; ++i)
            fout[std::size_t(i)] += s.s.comp_flow[i];
        if (s.s.total_flow > largest) {
            largest = s.s.total_flow;
            T = s.s.temperature;
            P = s.s.pressure;
        }
    }
    if (c.crystal >= 0)
        c.formed = double(fout[std::size_t(c.crystal)]) - fin[std::size_t(c.crystal)];
    const double reference = e.params[rule.crystalReference - 1];
    const double Tref = reference > 0.0 ? reference : T;
    const float status = uspec[0];
    float h = 0.0f;
    if (Tref > 0.0 && P > 0.0)
        c.components = enthalpy(fout.data(), Tref, P, 0, &h) - enthalpy(fin.data(), Tref, P, 0, &h);
    uspec[0] = status;
    c.given = e.params[rule.crystalHeat - 1];
    c.beyondDuty = c.components - c.formed * c.given;
    return c;
}

std::string perMole(double heat)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", heat);
    return text;
}

void judgeEnergy(const UnitInvariants& rule,
                 const EBUFFER& e,
                 const std::vector<Side>& in,
                 const std::vector<Side>& out,
                 std::vector<std::string>& broken)
{
    // The balance closes to what the unit moves (its duty or work, its streams' change of
    // enthalpy) and its streams' round-off, never to a share of their own enthalpies, whose
    // zero is arbitrary: a thousandth of a drum's millions of Btu/h hid outlets that missed
    // the duty they were given.
    double hIn = 0.0, hOut = 0.0, roundOff = 0.0;
    for (const Side& s : in) {
        hIn += s.s.enthalpy;
        roundOff += enthalpyRoundOff(s.id, s.s.enthalpy);
    }
    for (const Side& s : out) {
        hOut += s.s.enthalpy;
        roundOff += enthalpyRoundOff(s.id, s.s.enthalpy);
    }
    double q = 0.0, flow = 0.0;
    std::string names;
    for (const auto& [parameter, sign] : rule.energyParameters) {
        q += sign * double(e.params[parameter - 1]);
        const char* join = names.empty() ? (sign < 0 ? "-" : "") : (sign < 0 ? " - " : " + ");
        names += join + std::to_string(parameter);
    }
    // A crystallizer's streams carry, beside its duty, the heat its components' enthalpies give
    // the crystal it forms, less the heat of crystallisation its duty took for it.
    CrystalHeat crystal;
    if (rule.energy == EnergyRule::Crystal) {
        crystal = crystalHeat(rule, e, in, out);
        q = double(e.params[rule.crystalDuty - 1]) + crystal.beyondDuty;
    }
    for (const Side& s : in)
        flow += std::max(0.0f, s.s.total_flow);
    double moved = std::max(std::fabs(q), std::fabs(hOut - hIn));
    if (rule.energy == EnergyRule::Crystal)
        moved = std::max({moved, std::fabs(double(e.params[rule.crystalDuty - 1])),
                          std::fabs(crystal.formed * crystal.given)});
    double tolerance = energyTolerance(moved, roundOff, flow);
    // A reactor's heat of reaction (its components' heats of formation made less those used) is
    // judged against its own size: beside a large inert the throughput's share is more than the
    // whole heat, and an outlet left at its feed's temperature would lose it unseen. Its
    // allowance per lbmol/h through the unit is a hundredth, unless a tenth of the heat of
    // reaction is more; the streams' round-off stays whole.
    // (A crystallizer keeps atoms too, but its heat is the crystal's, judged by its own term.)
    double reactionHeat = 0.0;
    const bool reactor = rule.balance == BalanceRule::Element && rule.energy != EnergyRule::Crystal;
    if (reactor) {
        const int n = std::clamp<int>(nc, 0, MaxComps);
        for (int i = 0; i < n; ++i) {
            if (!cmp[i])
                continue;
            double made = 0.0;
            for (const Side& s : out)
                made += s.s.comp_flow[i];
            for (const Side& s : in)
                made -= s.s.comp_flow[i];
            reactionHeat += made * double(cmp[i]->hf);
        }
        const InvariantTolerances& tol = invariantTolerances();
        const double perFlow = tol.energyAbs * (1.0 + std::max(0.0, flow));
        const double own = std::max(0.1 * std::fabs(reactionHeat), 0.01 * perFlow);
        if (std::isfinite(reactionHeat) && own < perFlow)
            tolerance -= perFlow - own;
    }
    if (!std::isfinite(q) || std::fabs(hOut - hIn - q) > tolerance) {
        std::string what =
            rule.energy == EnergyRule::Crystal
                ? "its duty (parameter " + std::to_string(rule.crystalDuty) + ") is " +
                      jobUnitText(e.params[rule.crystalDuty - 1], 6, 6) + " and its " +
                      jobUnitText(crystal.formed, 1, 6) + " of crystal formed bring " +
                      jobUnitText(crystal.beyondDuty, 6, 6) +
                      " beyond it (its components' enthalpies give " +
                      jobUnitText(crystal.components, 6, 6) + ", the heat of crystallisation " +
                      "given, parameter " + std::to_string(rule.crystalHeat) + ", " +
                      perMole(crystal.given) + " Btu/lbmol of it), " + jobUnitText(q, 6, 6) +
                      " in all"
            : rule.energy == EnergyRule::Duty
                ? (rule.energyParameters.size() == 1 ? "the duty or work of parameter "
                                                     : "the duty or work of parameters ") +
                      names + " is " + jobUnitText(q, 6, 6)
                : "no heat or work enters";
        if (reactor && std::isfinite(reactionHeat))
            what += ", the heat of formation its reactions make being " +
                    jobUnitText(reactionHeat, 6, 6);
        broken.push_back("energy balance: the outlets' enthalpy minus the inlets' is " +
                         jobUnitText(hOut - hIn, 6, 6) + " where " + what);
        return;
    }
    // The streams' round-off dominating what the unit moves, the job's own models judge the
    // balance by the streams' states (not a unit's own models, an outside package, the
    // electrolytes' true species or the three-phase flash, whose enthalpies the stored values
    // hold and one phase's do not).
    // A stream of a recycle loop converges to the loop's tolerance, not to its last digits: a
    // unit that reads or writes one is judged by its stored values alone.
    const auto ofALoop = [&](const Side& s) {
        return enthalpyRoundOff(s.id, 1.0) > invariantTolerances().enthalpyPrecision;
    };
    const double storedRoundOff = roundOff;
    if (rule.balance == BalanceRule::Component && std::none_of(in.begin(), in.end(), ofALoop) &&
        std::none_of(out.begin(), out.end(), ofALoop) &&
        storedRoundOff > invariantTolerances().energy * moved && nspecies == 0 &&
        e.local_k_model <= 0 && e.local_h_model <= 0 && !capeOpenPackageReady() && i3pf == 0 &&
        !previousEngineRules())
        if (std::optional<std::string> missed = energyByStates(in, out, q, moved))
            broken.push_back(std::move(*missed));
}

/// How far below an outlet's temperature [R] its liquid is flashed in judging its phase, and the
/// share of its flow the flash may boil there (a state on its own bubble point stays within it).
constexpr double LiquorPhaseEdge = 0.5;
constexpr double LiquorPhaseTrace = 1.0e-3;

/// What is wrong with an outlet printed all liquid beside its solids (a crystallizer's liquor
/// and crystal): its liquid, the solids set apart, lies above its bubble point where the job's
/// flash boils more than a thousandth of it half a degree colder; where that flash does not
/// converge (a brine far above its bubble point), the trial vapour over the liquid by the job's
/// equation of state judges it, its fractions summing beyond 1 (sum K x) forming a vapour, and
/// without that equation the bubble pressure of an ideal solution. Empty when it is a liquid.
std::string liquorAboveBubblePoint(const SBUFFER& s)
{
    if (!(s.total_flow > 0.0f) || double(s.vapor_fraction) > invariantTolerances().vapour)
        return {};
    std::vector<float> liquid(std::begin(s.comp_flow), std::end(s.comp_flow));
    for (int k = 0; k < std::clamp<int>(nsolid, 0, 20); ++k)
        if (const int i = isolid[k] - 1; i >= 0 && i < int(liquid.size()))
            liquid[std::size_t(i)] = 0.0f;
    double total = 0.0;
    for (int i = 0; i < std::clamp<int>(nc, 0, MaxComps); ++i)
        total += liquid[std::size_t(i)];
    if (!(total > 0.0))
        return {};
    const double colder = double(s.temperature) - LiquorPhaseEdge;
    const float status = uspec[0];
    std::vector<float> feed = liquid, V(200), L(200), K(200), species(200);
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0;
    const short st = MDL_tpflash(feed.data(), 0.0, colder, s.pressure, V.data(), L.data(), &Vt, &Lt,
                                 &Hv, &Hl, &Ht, &vf, K.data(), &dH, species.data());
    uspec[0] = status;
    char number[32];
    std::string why;
    if (st == 0 && double(Vt) + double(Lt) > 0.0 && std::isfinite(Vt) && std::isfinite(Lt)) {
        const double boiled = double(Vt) / (double(Vt) + double(Lt));
        if (!(boiled > LiquorPhaseTrace))
            return {};
        std::snprintf(number, sizeof number, "%.4g", boiled);
        why = "the job's flash boils " + std::string(number) + " of it";
    } else {
        std::vector<float> x(200, 0.0f);
        for (int i = 0; i < std::clamp<int>(nc, 0, MaxComps); ++i)
            x[std::size_t(i)] = float(liquid[std::size_t(i)] / total);
        std::vector<float> trial(200, 0.0f);
        double W =
            flash::vapourTrialOverLiquids(x.data(), nullptr, colder, s.pressure, trial.data());
        const bool trialMade = W >= 0.0;
        // Without the job's cubic equation (the free-water option sets it aside): the bubble
        // pressure of an ideal solution, each component's vapour pressure by its mole fraction.
        if (!trialMade) {
            W = 0.0;
            for (int i = 0; i < std::clamp<int>(nc, 0, MaxComps); ++i)
                if (x[std::size_t(i)] > 0.0f)
                    W += x[std::size_t(i)] * double(vp(short(i), colder)) / double(s.pressure);
        }
        uspec[0] = status;
        if (!(W > 1.0 + flash::VapourTrialMargin))
            return {};
        std::snprintf(number, sizeof number, "%.4g", W);
        why = trialMade ? "the fractions of the vapour the job's equation of state forms over it "
                          "sum to " +
                              std::string(number) + " (above 1: it boils)"
                        : "its components' vapour pressures by their mole fractions (Raoult's "
                          "law) sum to " +
                              std::string(number) +
                              " times its pressure (the job's flash finds no split there)";
    }
    return "printed all liquid beside its solids at " + jobUnitText(s.temperature, 2, 6) + " and " +
           jobUnitText(s.pressure, 4, 6) + ", where, " + jobUnitText(LiquorPhaseEdge, 3, 3) +
           " colder, " + why + ": its liquid lies above its bubble point, a liquid it cannot be";
}

void judgePressure(const UnitInvariants& rule,
                   const EBUFFER& e,
                   const std::vector<Side>& in,
                   const std::vector<Side>& out,
                   std::vector<std::string>& broken)
{
    const InvariantTolerances& tol = invariantTolerances();
    double highest = 0.0, lowest = 0.0;
    bool any = false;
    for (const Side& s : in) {
        // An inlet without flow brings no pressure of its own; one of a trace (a shut check
        // valve's 1e-10 lb/h under back pressure) neither: a unit without flow is a closed one,
        // whose outlet may stand at the pressure behind it.
        if (!(s.s.total_flow > TraceFlow))
            continue;
        highest = any ? std::max(highest, double(s.s.pressure)) : s.s.pressure;
        lowest = any ? std::min(lowest, double(s.s.pressure)) : s.s.pressure;
        any = true;
    }
    if (!any)
        return;
    const double work = rule.workParameter > 0 ? double(e.params[rule.workParameter - 1]) : 0.0;
    // The work's sign is judged beyond the round-off the energy balance allows.
    double flow = 0.0;
    for (const Side& s : in)
        flow += std::max(0.0f, s.s.total_flow);
    const double workTolerance = tol.energyAbs * (1.0 + flow);
    bool raised = false, lowered = false;
    // An exchanger's inlet k leaves by outlet k: each side is judged against its own inlet, not
    // the other side's higher pressure.
    const bool paired = rule.heat == HeatRule::Exchanger && in.size() == out.size();
    for (std::size_t k = 0; k < out.size(); ++k) {
        const Side& s = out[k];
        raised = raised || s.s.pressure > lowest * (1.0 + tol.pressure) + 1e-4;
        lowered = lowered || s.s.pressure < highest * (1.0 - tol.pressure) - 1e-4;
        const double p = s.s.pressure;
        const double ceiling =
            paired && in[k].s.total_flow > TraceFlow ? double(in[k].s.pressure) : highest;
        if (rule.pressure != PressureRule::Raise && p > ceiling * (1.0 + tol.pressure) + 1e-4) {
            broken.push_back(
                "pressure direction: outlet stream " + std::to_string(s.id) + " leaves at " +
                jobUnitText(p, 4, 6) + " above its inlet's " + jobUnitText(ceiling, 4, 6) +
                (rule.pressure == PressureRule::NoRise ? ", and the unit has no machine to raise it"
                                                       : ""));
            return;
        }
        if (rule.pressure == PressureRule::Raise && p < lowest * (1.0 - tol.pressure) - 1e-4) {
            broken.push_back("pressure direction: outlet stream " + std::to_string(s.id) +
                             " leaves the machine at " + jobUnitText(p, 4, 6) +
                             " below its inlet's " + jobUnitText(lowest, 4, 6));
            return;
        }
    }
    if (rule.pressure == PressureRule::Raise && work < -workTolerance)
        broken.push_back("work direction: the machine's work (parameter " +
                         std::to_string(rule.workParameter) + ") is " + jobUnitText(work, 6, 6) +
                         ", where a machine that raises pressure takes work (above 0)");
    // No pressure is raised for nothing: a model whose state does not feel the pressure (a
    // liquid's enthalpy without a pressure term) gives a machine no work to take, nor to give.
    else if (rule.pressure == PressureRule::Raise && raised && !(work > 0.0))
        broken.push_back("work direction: the machine raises its outlet above its inlet's " +
                         jobUnitText(lowest, 4, 6) + " with a work (parameter " +
                         std::to_string(rule.workParameter) + ") of " + jobUnitText(work, 6, 6) +
                         ", where raising a pressure takes work (above 0)");
    if (rule.pressure == PressureRule::Lower && work > workTolerance)
        broken.push_back("work direction: the machine's work (parameter " +
                         std::to_string(rule.workParameter) + ") is " + jobUnitText(work, 6, 6) +
                         ", where a machine that lowers pressure gives work (0 or below)");
    // Nor does a pressure fall through a machine that gives no work for it.
    else if (rule.pressure == PressureRule::Lower && lowered && !(work < 0.0))
        broken.push_back("work direction: the machine lets its outlet fall below its inlet's " +
                         jobUnitText(highest, 4, 6) + " with a work (parameter " +
                         std::to_string(rule.workParameter) + ") of " + jobUnitText(work, 6, 6) +
                         ", where a machine that lowers pressure gives work (below 0)");
}

/// The temperature [R] of a side's flows at pressure P [psia] and total enthalpy H [Btu/h];
/// 0 when the flash finds none.
double sideTemperature(const SBUFFER& side, double P, double H, double tGuess)
{
    std::vector<float> feed(std::begin(side.comp_flow), std::end(side.comp_flow));
    std::vector<float> V(200, 0.0f), L(200, 0.0f), K(200, 0.0f), species(200, 0.0f);
    float Vt = 0, Lt = 0, T = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0;
    // The flash notes a failure in the status of the unit being calculated: none is.
    const float status = uspec[0];
    const short found = MDL_hspflash(feed.data(), P, H, 0, tGuess, V.data(), L.data(), &Vt, &Lt, &T,
                                     &Hv, &Hl, &Ht, K.data(), &vf, species.data());
    uspec[0] = status;
    return found == 0 && std::isfinite(T) ? double(T) : 0.0;
}

/// Whether the first phase y of the flash's split of stream s, on the equation's liquid root, is
/// a dense gas all the same: where the split is the equation's own (no free water set apart: the
/// water miscible or none in the stream), a phase above its pseudo-critical temperature and below
/// the vapour-pressure line carried past it is a gas however dense, as a drum prints it (methane,
/// n-butane and n-decane 70/20/10 at 100 F and 3000 psia: a gas of pseudo-critical temperature
/// near 30 F over the liquid).
bool denseGasBesideItsLiquid(const SBUFFER& s, const float* y)
{
    const int water = posit.p62;
    if (imms != 0 && water >= 0 && water < std::clamp<int>(nc, 0, 200) && s.comp_flow[water] > 0.0f)
        return false;
    const float status = uspec[0];
    const bool liquid = tav::flash::liquidInTheVapoursPlace(y, s.temperature, s.pressure);
    uspec[0] = status;
    return !liquid;
}

/// How far above a stream's temperature [R] its flash is made again to tell a stream at a
/// binary's heteroazeotrope (printed at the temperature the drums converge to, within a few
/// thousandths of a degree) from two liquids printed as vapour and liquid.
constexpr double HeteroazeotropeStep = 0.01;

/// The fault of a stream printed as vapour and liquid at (T, P) whose "vapour" the equation of
/// state puts on its liquid root: the lighter of two liquids the vapour-liquid flash split the
/// flows into (a cubic without the pair's interaction parameter splits methanol or ethanol from
/// water so), printed with a vapour's density and compressibility it does not have; or of a
/// stream printed all vapour that is that lighter liquid alone (liquidInVapoursPlace). Empty
/// where the stream is a liquid, the flash finds no split, or its vapour is one.
std::string liquidPrintedAsVapour(const SBUFFER& s)
{
    const double vf = s.vapor_fraction;
    // An outlet printed all vapour that is such a liquid: the lighter liquid alone, which the
    // unit's top outlet carries.
    if (vf >= 1.0 && s.total_flow > 0.0f) {
        std::vector<float> flows(std::begin(s.comp_flow), std::end(s.comp_flow));
        if (!liquidInVapoursPlace(flows.data(), s.temperature, s.pressure, s.enthalpy))
            return {};
        return "a liquid printed as vapour: its enthalpy is that of the equation of state's "
               "liquid root, a liquid as a single phase of its flows is, where the job's flash "
               "finds no vapour (the lighter of two liquids the vapour-liquid flash split its "
               "feed into)";
    }
    if (!(vf > 0.0 && vf < 1.0) || previousEngineRules() || !(s.total_flow > 0.0f) || nspecies > 0)
        return {};
    const float status = uspec[0];
    const std::optional<TpSplit> split =
        tpSplitAt(s.comp_flow, short(std::clamp<int>(nc, 0, 200)), s.temperature, s.pressure);
    uspec[0] = status;
    if (!split || !(split->vapourTotal > 0.0f) || !(split->liquidTotal > 0.0f))
        return {};
    std::vector<float> y(split->vapour), x(split->liquid);
    for (float& f : y)
        f /= split->vapourTotal;
    for (float& f : x)
        f /= split->liquidTotal;
    // A vapour over free water is the vapour it is printed as.
    if (!flashTopOnLiquidRoot(y.data(), x.data(), s.temperature, s.pressure) ||
        denseGasBesideItsLiquid(s, y.data()))
        return {};
    // Two liquids of a binary with water stand beside their vapour at one temperature, their
    // heteroazeotrope, where a vapour of any share lies over both: the flash at that very
    // temperature may take the side of the two liquids. A stream there is the vapour and
    // liquids it is printed as where the flash a hair warmer splits off a true vapour.
    if (liquidsMaySplit(s.comp_flow)) {
        const float held = uspec[0];
        const std::optional<TpSplit> warmer =
            tpSplitAt(s.comp_flow, short(std::clamp<int>(nc, 0, 200)),
                      double(s.temperature) + HeteroazeotropeStep, s.pressure);
        uspec[0] = held;
        if (warmer && warmer->vapourTotal > 0.0f && warmer->liquidTotal > 0.0f) {
            std::vector<float> wy(warmer->vapour), wx(warmer->liquid);
            for (float& f : wy)
                f /= warmer->vapourTotal;
            for (float& f : wx)
                f /= warmer->liquidTotal;
            if (!flashTopOnLiquidRoot(wy.data(), wx.data(),
                                      double(s.temperature) + HeteroazeotropeStep, s.pressure))
                return {};
        }
    }
    return "a liquid printed as vapour by a fraction of " + judgedValue(vf) +
           ": the equation of state splits its flows into two liquids, the lighter on its liquid "
           "root, which a vapour-liquid stream cannot print (the three-phase flash, or the pair's "
           "interaction parameter, describes them)";
}

/// Along the heat curves of one stream giving heat to another, in counter-current (the
/// arrangement that allows the most: a curve that crosses there crosses in every arrangement):
/// at each tenth of the duty the giving stream is no colder than the taking stream beside it,
/// nor where the two come closest: a pinch between two tenths (a stream that starts to condense
/// or boil there) is sought by a golden-section search between the tenths beside the closest.
void judgeHeatCurve(const Side& hotIn,
                    const Side& hotOut,
                    const Side& coldIn,
                    const Side& coldOut,
                    std::vector<std::string>& broken)
{
    const InvariantTolerances& tol = invariantTolerances();
    const double Q = double(hotIn.s.enthalpy) - double(hotOut.s.enthalpy);
    struct Point
    {
        double f = 0.0, Th = 0.0, Tc = 0.0;
        bool found() const { return Th > 0.0 && Tc > 0.0; }
        double gap() const { return Th - Tc; }
    };
    // The two streams beside each other where the giving one has given the fraction f of the duty.
    const auto at = [&](double f) {
        const double q = Q * f;
        const double Ph = hotIn.s.pressure + (hotOut.s.pressure - hotIn.s.pressure) * f;
        const double Pc = coldOut.s.pressure + (coldIn.s.pressure - coldOut.s.pressure) * f;
        Point p;
        p.f = f;
        p.Th =
            sideTemperature(hotIn.s, Ph, double(hotIn.s.enthalpy) - q,
                            hotIn.s.temperature + (hotOut.s.temperature - hotIn.s.temperature) * f);
        p.Tc = sideTemperature(coldIn.s, Pc, double(coldOut.s.enthalpy) - q,
                               coldOut.s.temperature +
                                   (coldIn.s.temperature - coldOut.s.temperature) * f);
        return p;
    };
    const auto crossed = [&](const Point& p) {
        if (!p.found() || !(p.Th < p.Tc - tol.curveTemperature))
            return false;
        broken.push_back("heat direction: along the curves, where stream " +
                         std::to_string(hotIn.id) + " has given " + jobUnitText(Q * p.f, 6, 6) +
                         " it is at " + jobUnitText(p.Th, 2, 6) + ", colder than stream " +
                         std::to_string(coldIn.id) + " beside it in counter-current (" +
                         jobUnitText(p.Tc, 2, 6) + ")");
        return true;
    };
    constexpr int Points = 10;
    Point closest;
    for (int j = 1; j < Points; ++j) {
        const Point p = at(double(j) / Points);
        if (crossed(p))
            return;
        if (p.found() && (!closest.found() || p.gap() < closest.gap()))
            closest = p;
    }
    if (!closest.found())
        return;
    constexpr double Golden = 0.6180339887498949;
    double a = closest.f - 1.0 / Points, b = closest.f + 1.0 / Points;
    Point c = at(b - Golden * (b - a)), d = at(a + Golden * (b - a));
    for (int k = 0; k < 24 && c.found() && d.found(); ++k) {
        if (crossed(c) || crossed(d))
            return;
        if (c.gap() < d.gap()) {
            b = d.f;
            d = c;
            c = at(b - Golden * (b - a));
        } else {
            a = c.f;
            c = d;
            d = at(a + Golden * (b - a));
        }
    }
    if (!crossed(c))
        (void)crossed(d);
}

void judgeHeat(const std::vector<Side>& in,
               const std::vector<Side>& out,
               bool curve,
               std::vector<std::string>& broken)
{
    const InvariantTolerances& tol = invariantTolerances();
    const std::size_t n = std::min(in.size(), out.size());
    // The streams that give heat (their enthalpy falls) and those that take it.
    std::vector<std::size_t> giving, taking;
    for (std::size_t k = 0; k < n; ++k) {
        if (!(in[k].s.total_flow > 0.0f))
            continue;
        const double dH = double(out[k].s.enthalpy) - double(in[k].s.enthalpy);
        const double scale = std::max(std::fabs(double(in[k].s.enthalpy)), 1.0);
        if (std::fabs(dH) <= 1e-6 * scale)
            continue;
        (dH < 0.0 ? giving : taking).push_back(k);
    }
    // What the streams give, the others take: an exchanger has no heat of its own.
    if (!giving.empty() && !taking.empty()) {
        double given = 0.0, taken = 0.0, flow = 0.0, scale = 0.0;
        for (std::size_t k = 0; k < n; ++k) {
            const double dH = double(out[k].s.enthalpy) - double(in[k].s.enthalpy);
            (dH < 0.0 ? given : taken) += std::fabs(dH);
            flow += std::max(0.0f, in[k].s.total_flow);
            scale = std::max(
                {scale, std::fabs(double(in[k].s.enthalpy)), std::fabs(double(out[k].s.enthalpy))});
        }
        if (std::fabs(given - taken) > tol.energy * scale + tol.energyAbs * (1.0 + flow)) {
            broken.push_back("energy balance: its streams give " + jobUnitText(given, 6, 6) +
                             " and take " + jobUnitText(taken, 6, 6));
            return;
        }
    }
    // A stream that leaves beyond the inlet of the stream it exchanges with.
    const auto beyond = [&](std::size_t k, const char* does, const char* than, std::size_t other,
                            const char* otherDoes) {
        broken.push_back("heat direction: stream " + std::to_string(in[k].id) + " " + does +
                         " heat and leaves at " + jobUnitText(out[k].s.temperature, 2, 6) + ", " +
                         than + " than stream " + std::to_string(in[other].id) + " that " +
                         otherDoes + " it enters (" + jobUnitText(in[other].s.temperature, 2, 6) +
                         ")");
    };
    // Two streams: each leaves short of the other's inlet. With more, heat moves along the
    // composite curves, so a taking stream may leave hotter than one giving stream enters
    // (another, hotter one heats it): each outlet is judged against the other side's extreme
    // inlet (the hottest giving, the coldest taking) here, and the composite curves the rest.
    const auto extreme = [&](const std::vector<std::size_t>& which, bool hot) {
        std::vector<std::size_t> one;
        for (std::size_t k : which)
            if (one.empty() || (hot ? in[k].s.temperature > in[one[0]].s.temperature
                                    : in[k].s.temperature < in[one[0]].s.temperature))
                one.assign(1, k);
        return one;
    };
    for (std::size_t t : extreme(taking, false))
        for (std::size_t g : giving)
            if (double(out[g].s.temperature) < in[t].s.temperature - tol.temperature) {
                beyond(g, "gives", "colder", t, "takes");
                return;
            }
    for (std::size_t g : extreme(giving, true))
        for (std::size_t t : taking)
            if (double(out[t].s.temperature) > in[g].s.temperature + tol.temperature) {
                beyond(t, "takes", "hotter", g, "gives");
                return;
            }
    if (curve && giving.size() == 1 && taking.size() == 1)
        judgeHeatCurve(in[giving[0]], out[giving[0]], in[taking[0]], out[taking[0]], broken);
    else if (curve && !giving.empty() && !taking.empty()) {
        const auto streams = [&](const std::vector<std::size_t>& which) {
            std::vector<ExchangerStream> s;
            for (std::size_t k : which)
                s.push_back({in[k].id, in[k].s, out[k].s});
            return s;
        };
        judgeCompositeCurves(streams(giving), streams(taking), broken);
    }
}

} // namespace

const InvariantTolerances& invariantTolerances()
{
    static const InvariantTolerances tolerances;
    return tolerances;
}

namespace {

/// The streams of the flowsheet's recycle loops (each runs from a unit that its own target
/// reaches), while a unit that reads or writes a cut stream is judged; empty otherwise.
std::vector<short>& loopStreams()
{
    static std::vector<short> streams;
    return streams;
}

std::vector<short> findLoopStreams()
{
    struct Edge
    {
        short id, from, to;
    };
    std::vector<Edge> edges;
    std::map<short, std::vector<short>> feeds;
    for (short id : allStreamIds()) {
        SBUFFER s;
        if (Get_Stream_Rec(&s, id) != 0 || s.from_unit <= 0 || s.to_unit <= 0)
            continue;
        edges.push_back({id, s.from_unit, s.to_unit});
        feeds[s.from_unit].push_back(s.to_unit);
    }
    std::vector<short> found;
    for (const Edge& edge : edges) {
        std::vector<short> reached {edge.to}, open {edge.to};
        bool loop = edge.to == edge.from;
        while (!open.empty() && !loop) {
            const short unit = open.back();
            open.pop_back();
            for (short next : feeds[unit]) {
                loop = loop || next == edge.from;
                if (std::find(reached.begin(), reached.end(), next) == reached.end()) {
                    reached.push_back(next);
                    open.push_back(next);
                }
            }
        }
        if (loop)
            found.push_back(edge.id);
    }
    return found;
}

/// The streams a pass of a recycle loop reads before it writes them: from a unit of the loop to
/// one calculated before it (or to itself) in the loop's order, with the job's cut streams.
/// Their readers took them from the pass before, their writers wrote a value the loop may then
/// move (an accelerated one). Empty where the run holds no loop order.
std::vector<short> tornStreams()
{
    std::vector<short> torn;
    const int n = std::clamp<int>(cuts.count, 0, 100);
    torn.assign(cuts.ids, cuts.ids + n);
    const int loopCount = std::clamp<int>(rseq.nloops, 0, 50);
    for (int i = 0; i < loopCount; ++i) {
        std::map<short, int> position;
        for (int k = rseq.loop_start[i]; k <= rseq.loop_end[i] && k >= 0 && k < 31999; ++k)
            if (const short u = short(std::abs(rseq.seq[k])); u > 0 && !position.count(u))
                position[u] = k;
        for (short id : allStreamIds()) {
            SBUFFER s;
            if (Get_Stream_Rec(&s, id) != 0)
                continue;
            const auto from = position.find(s.from_unit), to = position.find(s.to_unit);
            if (from != position.end() && to != position.end() && to->second <= from->second)
                torn.push_back(id);
        }
    }
    return torn;
}

} // namespace

double enthalpyRoundOff(short stream, double enthalpy)
{
    double share = invariantTolerances().enthalpyPrecision;
    const std::vector<short>& loops = loopStreams();
    const int n = std::clamp<int>(cuts.count, 0, 100);
    if (stream > 0 && (std::find(cuts.ids, cuts.ids + n, stream) != cuts.ids + n ||
                       std::find(loops.begin(), loops.end(), stream) != loops.end()))
        share = std::max(share, double(ftol));
    return std::isfinite(enthalpy) ? share * std::fabs(enthalpy) : 0.0;
}

double energyTolerance(double moved, double roundOff, double flow)
{
    const InvariantTolerances& tol = invariantTolerances();
    return tol.energy * std::fabs(moved) + roundOff + tol.energyAbs * (1.0 + std::max(0.0, flow));
}

std::vector<UnitInvariants> readUnitInvariants(const std::string& text, const std::string& where)
{
    std::vector<UnitInvariants> lines;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#')
            continue;
        lines.push_back(parseLine(line, where + ", line " + std::to_string(number)));
    }
    return lines;
}

const std::vector<UnitInvariants>& unitInvariantTable()
{
    static const std::vector<UnitInvariants> table = readTable();
    return table;
}

/// A column whose condenser decants (a tower's condenser type or a simultaneous-correction
/// column's condenser kind 2 or 3) sends its free water apart: no liquid product of it that is
/// mostly hydrocarbon may hold more water than the hydrocarbon dissolves at the product's own
/// temperature, by the free-water flash's solubility rule. Water beyond that is a second liquid
/// left in a product printed as one.
void judgeDecantedProducts(const EBUFFER& e,
                           const std::vector<Side>& out,
                           std::vector<std::string>& broken)
{
    const int water = posit.p62;
    if (water < 0 || water >= nc || nspecies != 0)
        return;
    const bool decants =
        (e.type == unitCode(UnitType::Tower) && (e.params[14] == 2.0f || e.params[14] == 3.0f)) ||
        (e.type == unitCode(UnitType::Scds) && (e.params[7] == 2.0f || e.params[7] == 3.0f));
    if (!decants)
        return;
    // The free water is judged to a thousandth of the product's own flow beyond its dissolved
    // water and a tenth of that dissolved water (the solubility's own scatter).
    // The rule is a hydrocarbon's: a liquid holding a polar solvent (an ester, an alcohol: a
    // dipole moment of half a debye or more) dissolves water by its own activities, and is left
    // to the column's own equilibrium. The bottom product (the second outlet) is the reboiler's
    // liquid, no decanter's.
    constexpr double FlowShare = 1.0e-3, SolubilityShare = 0.1, PolarShare = 1.0e-3,
                     PolarDipole = 0.5;
    for (std::size_t k = 0; k < out.size(); ++k) {
        const Side& side = out[k];
        const SBUFFER& s = side.s;
        const double flow = s.total_flow;
        const double w = s.comp_flow[water];
        if (k == 1 || !(flow > 0.0) || !(w > 0.0) || w >= 0.5 * flow ||
            double(s.vapor_fraction) > invariantTolerances().vapour)
            continue;
        bool polar = false;
        for (int i = 0; i < nc && !polar; ++i)
            polar = i != water && s.comp_flow[i] > PolarShare * flow && cmp[i] &&
                    std::fabs(double(cmp[i]->dipole)) >= PolarDipole;
        if (polar)
            continue;
        std::vector<float> x(std::begin(s.comp_flow), std::end(s.comp_flow));
        x.resize(200, 0.0f);
        float share = 0.0f;
        solwtr(x.data(), s.temperature, &share);
        const double hydrocarbon = flow - w;
        const double dissolved =
            share > 0.0f && share < 0.999f ? double(share) * hydrocarbon / (1.0 - share) : 0.0;
        const double free = w - dissolved;
        if (free <= FlowShare * flow + SolubilityShare * dissolved)
            continue;
        broken.push_back("decanted product: outlet stream " + std::to_string(side.id) + " holds " +
                         jobUnitText(w, 1, 6) + " of water in its " +
                         jobUnitText(hydrocarbon, 1, 6) + " of hydrocarbon liquid at " +
                         jobUnitText(s.temperature, 2, 6) + ", where that liquid dissolves " +
                         jobUnitText(dissolved, 1, 6) + ": " + jobUnitText(free, 1, 6) +
                         " of free water the decanter sends apart leaves in a product printed "
                         "as one liquid");
        return;
    }
}

namespace {

/// outletLeftNotCalculated of a unit whose inlets and outlets are `in` and `out` (swapped where
/// the unit passes its flow against the drawn direction).
short outletLeftNotCalculatedOf(const EBUFFER& e,
                                const std::vector<Side>& in,
                                const std::vector<Side>& out)
{
    if (e.type < 1 || e.type > MaxUnitType || endedWithError(e) || in.empty() || out.empty())
        return 0;
    const auto notCalculated = [](const Side& s) { return streamNotCalculated(s.s); };
    const bool fed = std::any_of(in.begin(), in.end(),
                                 [](const Side& s) { return std::fabs(s.s.total_flow) > 0.0f; });
    if (!fed || std::any_of(in.begin(), in.end(), notCalculated))
        return 0;
    const auto first = std::find_if(out.begin(), out.end(), notCalculated);
    if (first == out.end())
        return 0;
    if (unitInvariantTable()[std::size_t(e.type)].balance == BalanceRule::Column) {
        // A column of the previous engine's rules, or one whose holdup file sets it up for a
        // dynamic run, may keep an outlet its steady solution leaves alone.
        char name[100] = {};
        if (previousEngineRules() || Check_Exsisting_File_List(e.id, 0, "$BFG", name) != 0)
            return 0;
        return first->id;
    }
    if (e.type == UnitType::BatchReactor || e.type == UnitType::Calculator ||
        !std::all_of(out.begin(), out.end(), notCalculated))
        return 0;
    return first->id;
}

} // namespace

short outletLeftNotCalculated(short unit)
{
    EBUFFER e;
    if (Get_Unit_Rec(&e, unit) != 0)
        return 0;
    return outletLeftNotCalculatedOf(e, readSides(unitInlets(e)), readSides(unitOutlets(e)));
}

std::string outletLeftNotCalculatedText(short unit, short outlet)
{
    char line[200];
    std::snprintf(line, sizeof line, messageText(OutletLeftNotCalculated).c_str(), int(unit),
                  int(outlet));
    std::string text = line;
    text.erase(0, text.find_first_not_of(' '));
    if (text.rfind("Error: ", 0) == 0)
        text.erase(0, 7);
    return text;
}

bool keepsUtilitySide(const UnitInvariants& rule, const EBUFFER& e)
{
    return rule.joinedInlets && rule.joinedUnlessLastOnly && !rule.joinedUnless.empty() &&
           std::all_of(rule.joinedUnless.begin(), rule.joinedUnless.end(), [&](const auto& c) {
               return std::find(c.second.begin(), c.second.end(), double(e.params[c.first - 1])) !=
                      c.second.end();
           });
}

std::vector<std::string> brokenInvariants(short unit, bool atOneTime)
{
    std::vector<std::string> broken;
    EBUFFER e;
    if (Get_Unit_Rec(&e, unit) != 0 || e.type < 1 || e.type > MaxUnitType)
        return broken;
    // A unit that failed by its own error is judged by its own message.
    if (endedWithError(e))
        return broken;
    const UnitInvariants& rule = unitInvariantTable()[std::size_t(e.type)];
    std::vector<Side> in = readSides(unitInlets(e)), out = readSides(unitOutlets(e));
    // A unit that holds material is judged at one time by the phases it prints alone: its
    // balances close over its holdup, not over its streams. Every outlet it prints is the phase
    // it is printed in (a liquid-only holdup's outlet split by the flash into two liquids, the
    // lighter printed as vapour, does not exist).
    if (atOneTime && rule.holdup) {
        for (const Side& s : out)
            if (!streamNotCalculated(s.s) && s.s.reverse_flow == 0)
                if (const std::string fault = liquidPrintedAsVapour(s.s); !fault.empty()) {
                    broken.push_back("printed phase: outlet stream " + std::to_string(s.id) +
                                     " is " + fault);
                    break;
                }
        return broken;
    }
    const auto notCalculated = [](const Side& s) { return streamNotCalculated(s.s); };
    // In a pressure-flow network a unit may pass its flow against the drawn direction: its
    // drawn outlets are then its inlets. A unit whose streams flow both ways is not judged.
    const auto reversed = [](const Side& s) { return s.s.reverse_flow != 0; };
    const bool anyReversed = std::any_of(in.begin(), in.end(), reversed) ||
                             std::any_of(out.begin(), out.end(), reversed);
    if (anyReversed) {
        if (!std::all_of(in.begin(), in.end(), reversed) ||
            !std::all_of(out.begin(), out.end(), reversed))
            return broken;
        std::swap(in, out);
    }
    // No unit may write an outlet that carries flow (of either sign) at or below 0 R or 0 psia
    // (a pressure drop of the whole inlet pressure or more, equations from outside), which
    // would read as never calculated while the unit reported success. The previous engine's
    // workbook unit gives a cell that holds a text as a value not known (0), an outlet its
    // users read as not calculated by design.
    // An empty holdup (a dynamic column with nothing in it) gives its outlets a trace of flow
    // that carries nothing, at no state.
    const float nothing = atOneTime ? TraceFlow : 0.0f;
    if (!(rule.balance == BalanceRule::Signs && previousEngineRules()))
        for (const Side& s : out)
            if (std::fabs(s.s.total_flow) > nothing && notCalculated(s)) {
                broken.push_back(
                    "outlet state: outlet stream " + std::to_string(s.id) + " carries " +
                    jobUnitText(s.s.total_flow, 1, 6) + " at " +
                    jobUnitText(s.s.temperature, 2, 6) + " and " + jobUnitText(s.s.pressure, 4, 6) +
                    ", where a stream's absolute temperature and pressure are above 0");
                return broken;
            }
    // A column that reports success over feeds that carry flow has calculated every outlet it
    // is given (outletLeftNotCalculated): one left not calculated fails by name. The outlets it
    // did calculate are judged for a second liquid printed as one all the same, whatever their
    // number. (The run's verdict judges the other units by the same rule at its end.)
    if (!atOneTime && rule.balance == BalanceRule::Column)
        if (const short outlet = outletLeftNotCalculatedOf(e, in, out); outlet != 0) {
            broken.push_back("outlet state: " + outletLeftNotCalculatedText(unit, outlet));
            judgeDecantedProducts(e, out, broken);
            return broken;
        }
    if (in.empty() || out.empty() || std::any_of(in.begin(), in.end(), notCalculated) ||
        std::any_of(out.begin(), out.end(), notCalculated))
        return broken;
    const short status = short(std::abs(e.run_error));
    if (status != 0 &&
        std::find(rule.failingStatuses.begin(), rule.failingStatuses.end(), status) !=
            rule.failingStatuses.end() &&
        !(!rule.unlessGiven.empty() && std::all_of(rule.unlessGiven.begin(), rule.unlessGiven.end(),
                                                   [&](int p) { return e.params[p - 1] > 0.0f; })))
        broken.push_back("answer asked: the unit ended with its message " + std::to_string(status) +
                         ", so what it printed is not what was asked");
    if (rule.liquidInlet)
        for (const Side& s : in)
            if (s.s.total_flow > 0.0f &&
                double(s.s.vapor_fraction) > invariantTolerances().vapour) {
                broken.push_back("inlet phase: inlet stream " + std::to_string(s.id) +
                                 " is vapour by a fraction of " + judgedValue(s.s.vapor_fraction) +
                                 ", where the unit moves liquid only (above " +
                                 judgedValue(invariantTolerances().vapour) + " refused)");
                break;
            }
    if (rule.vapourInlet)
        for (const Side& s : in)
            if (s.s.total_flow > 0.0f &&
                double(s.s.vapor_fraction) < invariantTolerances().vapour) {
                broken.push_back("inlet phase: inlet stream " + std::to_string(s.id) +
                                 " is all liquid (vapour fraction " +
                                 judgedValue(s.s.vapor_fraction) +
                                 "), where the unit compresses gas only");
                break;
            }
    // An electrolyte job's streams carry their dissolved salts as true species, in records of
    // their own: their components alone do not balance.
    const auto states = [](const std::vector<Side>& sides) {
        std::vector<SBUFFER> s;
        for (const Side& side : sides)
            s.push_back(side.s);
        return s;
    };
    // Every outlet's enthalpy is that of its printed state, whatever the unit's type; a type
    // with no balance judged (a batch unit's outlets gather what it drew over its batch, a
    // user's statements or another job write them) holds no state of one time to judge.
    if (rule.balance != BalanceRule::None && !atOneTime)
        judgeOutletEnthalpies(e, states(out), broken);
    // No outlet prints a liquid that would be solid at its temperature (a component below the
    // temperature at which a liquid of its share holds it), nor a vapour that would deposit a
    // solid (a component's fugacity above its solid's), whichever engine calculated it and
    // by whichever models: such a phase does not exist. A dynamic run judges it at each step.
    if (!atOneTime)
        for (const Side& s : out)
            if (s.s.total_flow > 0.0f)
                if (const std::string fault = solidPhaseFault(s.s.comp_flow, s.s.temperature,
                                                              s.s.pressure, s.s.vapor_fraction);
                    !fault.empty()) {
                    broken.push_back("printed phase: outlet stream " + std::to_string(s.id) +
                                     " is " + fault);
                    break;
                }
    // A liquid printed beside its solids is below its bubble point, whatever the unit: the
    // general phase rule sets such streams aside, so their fluid is judged here on its own. A
    // dryer's product holds its set moisture in its solids, not as a free liquid, so it is not
    // judged as one.
    const auto holdsSolids = [](const SBUFFER& s) {
        for (int k = 0; k < std::clamp<int>(nsolid, 0, 20); ++k)
            if (const int i = isolid[k] - 1; i >= 0 && i < MaxComps && s.comp_flow[i] > 0.0f)
                return true;
        return false;
    };
    if (!atOneTime)
        for (const Side& s : out) {
            if (!(rule.liquor || (holdsSolids(s.s) && e.type != unitCode(UnitType::Dryer))))
                continue;
            if (const std::string fault = liquorAboveBubblePoint(s.s); !fault.empty()) {
                broken.push_back("printed phase: outlet stream " + std::to_string(s.id) + " is " +
                                 fault);
                break;
            }
        }
    // Nor a vapour that is a liquid, in an outlet that carries both its phases or in one printed
    // all vapour (a drum's outlets part the two liquids, the lighter at the top printed as the
    // liquid it is): at each step of a dynamic run as in a steady one.
    for (const Side& s : out)
        if (const std::string fault = liquidPrintedAsVapour(s.s); !fault.empty()) {
            broken.push_back("printed phase: outlet stream " + std::to_string(s.id) + " is " +
                             fault);
            break;
        }
    const bool pressureJudged =
        rule.pressure != PressureRule::None &&
        !std::any_of(rule.pressureUnlessGiven.begin(), rule.pressureUnlessGiven.end(),
                     [&](int p) { return e.params[p - 1] > 0.0f; });
    // At one time of a dynamic run: directions, phases and the balance of each component of a
    // unit that holds nothing (what it takes in at the step's end it gives out then), not the
    // energy over the step.
    if (atOneTime) {
        // A line given its dynamic hold-up (parameter 241) holds what fills it over a step.
        const bool holdsLine = e.type == unitCode(UnitType::Pipe) && e.params[240] != 0.0f;
        if (rule.balance == BalanceRule::Component && nspecies == 0 && !holdsLine) {
            judgeSigns(in, out, broken);
            judgeBalance(rule, in, out, broken);
        }
        if (pressureJudged && rule.pressure != PressureRule::Column)
            judgePressure(rule, e, in, out, broken);
        if (rule.heat == HeatRule::Exchanger)
            judgeHeat(in, out, false, broken);
        if (broken.empty())
            judgeSecondLaw(rule, e, states(in), states(out), broken, true);
        return broken;
    }
    if (rule.balance == BalanceRule::Column) {
        // A column closes over its streams and its own accounts (steam, draws into no stream,
        // its duties and its stage pressures).
        judgeSigns(in, out, broken);
        if (nspecies == 0) {
            std::vector<std::pair<short, SBUFFER>> ins, outs;
            for (const Side& s : in)
                ins.emplace_back(s.id, s.s);
            for (const Side& s : out)
                outs.emplace_back(s.id, s.s);
            judgeColumn(e, ins, outs, rule.energy == EnergyRule::Column,
                        pressureJudged && rule.pressure == PressureRule::Column, broken);
        }
        if (broken.empty())
            judgeDecantedProducts(e, out, broken);
        // Every product is the phase it is printed in (a condenser set above its product's
        // bubble point prints no liquid that exists). The crude tower's hydrocarbon products
        // hold their water by its own solubility rule, not by the job's flash, which would boil
        // that water off: they are judged without it; the water it decants is judged as it is.
        // A simultaneous-correction column's own three-phase stages (49) split their liquid into
        // two, which the job's flash of two phases does not; under the vanishing-phase option
        // (121) a stage's lost phase is a trace off its boundary: neither is the job's flash's
        // state to judge by.
        const bool ownPhases =
            e.type == unitCode(UnitType::Scds) && (e.params[48] >= 0.5f || e.params[120] >= 0.5f);
        if (broken.empty() && !ownPhases) {
            std::vector<SBUFFER> judged = states(out);
            const int water = posit.p62;
            if (e.type == unitCode(UnitType::TowerPlus) && water >= 0 && water < nc)
                for (SBUFFER& s : judged) {
                    const float w = s.comp_flow[water];
                    if (w > 0.0f && w < 0.5f * s.total_flow) {
                        s.comp_flow[water] = 0.0f;
                        s.total_flow -= w;
                    }
                }
            judgeOutletPhases(e, judged, broken);
        }
        return broken;
    }
    // A utility that keeps its own side (a jacket's: the last inlet and outlet) balances by
    // itself, its components and its heat apart from the unit's other streams: the heat its
    // enthalpy gives up is the duty the others take.
    const bool utilitySide = keepsUtilitySide(rule, e) && in.size() > 1 && out.size() > 1;
    const std::vector<Side> utilityIn =
        utilitySide ? std::vector<Side> {in.back()} : std::vector<Side>();
    const std::vector<Side> utilityOut =
        utilitySide ? std::vector<Side> {out.back()} : std::vector<Side>();
    std::vector<Side> processIn = in, processOut = out;
    if (utilitySide) {
        processIn.pop_back();
        processOut.pop_back();
    }
    // What the utility's side breaks is named as its own.
    const auto utilityNamed = [&](std::size_t before) {
        for (std::size_t k = before; k < broken.size(); ++k)
            broken[k] = "the utility's side (inlet stream " + std::to_string(in.back().id) +
                        ", outlet stream " + std::to_string(out.back().id) + "): " + broken[k];
    };
    if (rule.balance != BalanceRule::None && nspecies == 0) {
        // Whatever the balance, no outlet prints a total below nothing or one its components do
        // not make: a unit that scales its feed by a work of the wrong sign would otherwise
        // balance a negative flow against itself.
        judgeSigns(in, out, broken);
        judgeTotals(in, out, broken);
        if (rule.balance != BalanceRule::Signs) {
            judgeBalance(rule, processIn, processOut, broken);
            if (utilitySide && broken.empty()) {
                judgeBalance(rule, utilityIn, utilityOut, broken);
                utilityNamed(0);
            }
        }
    }
    const bool energyExcepted =
        rule.energyUnlessParameter > 0 &&
        std::find(rule.energyUnlessValues.begin(), rule.energyUnlessValues.end(),
                  double(e.params[rule.energyUnlessParameter - 1])) !=
            rule.energyUnlessValues.end();
    // The previous engine's reactors write no heat of reaction beyond their components' (the
    // second term of their duty) and keep a duty they did not add: their energy is not
    // judged by this engine's terms.
    const bool previousReactor = previousEngineRules() && rule.energyParameters.size() > 1;
    if (rule.energy != EnergyRule::None && !energyExcepted && !previousReactor) {
        judgeEnergy(rule, e, processIn, processOut, broken);
        if (utilitySide && broken.empty()) {
            UnitInvariants given = rule;
            for (auto& term : given.energyParameters)
                term.second = -term.second;
            judgeEnergy(given, e, utilityIn, utilityOut, broken);
            utilityNamed(0);
        }
    }
    if (pressureJudged)
        judgePressure(rule, e, in, out, broken);
    // The curves are the job's own models' (not a unit's own, nor the electrolytes').
    if (rule.heat == HeatRule::Exchanger)
        judgeHeat(in, out,
                  broken.empty() && e.local_k_model <= 0 && e.local_h_model <= 0 && nspecies == 0,
                  broken);
    // An answer that already breaks a balance or a direction is judged by that alone.
    if (broken.empty())
        judgeSecondLaw(rule, e, states(in), states(out), broken);
    if (broken.empty())
        judgeReversibleWork(rule, e, states(in), states(out), broken);
    return broken;
}

std::vector<std::string> judgeUnitInvariants(const std::vector<short>& units, bool atOneTime)
{
    const std::vector<short> all = allUnitIds();
    const std::vector<short>& judged = units.empty() ? all : units;
    std::vector<std::pair<short, std::string>> failures;
    try {
        (void)unitInvariantTable();
    } catch (const Error& error) {
        // Without its table no answer can be judged: none is reported as calculated.
        for (short id : judged) {
            EBUFFER e;
            if (Get_Unit_Rec(&e, id) == 0 && e.type > 0)
                failures.emplace_back(id, "Error: unit " + unitName(e) + " cannot be judged: " +
                                              error.what() + "; its outlets are not calculated.");
        }
        failUnitsNotCalculated(failures, InvariantBroken, true);
        std::vector<std::string> messages;
        for (const auto& f : failures)
            messages.push_back(f.second);
        return messages;
    }
    // The units that read or write a stream a recycle loop's pass reads before it writes it
    // took it at the start of the last pass, or wrote a value the loop then moved: their
    // streams converge to the flash tolerance of their own values. Every other unit of a loop
    // reads and writes its streams within one pass, so they agree as closely as anywhere else;
    // a share of their enthalpies (whose zero is arbitrary) would hide a real fall of entropy
    // in a loop's drum. Without the run's loop order, and under the previous engine (whose
    // sequencer takes its loops in an order of its own), every unit of a loop is taken as such.
    const std::vector<short> loops = findLoopStreams();
    const std::vector<short> torn = tornStreams();
    const auto readsOrWritesTorn = [&](short id) {
        if (torn.empty() || previousEngineRules())
            return true;
        EBUFFER e;
        if (Get_Unit_Rec(&e, id) != 0)
            return true;
        std::vector<short> streams = unitInlets(e);
        const std::vector<short> outlets = unitOutlets(e);
        streams.insert(streams.end(), outlets.begin(), outlets.end());
        return std::any_of(streams.begin(), streams.end(), [&](short s) {
            return std::find(torn.begin(), torn.end(), s) != torn.end();
        });
    };
    for (short id : judged) {
        loopStreams() = readsOrWritesTorn(id) ? loops : std::vector<short>();
        // The warnings the judgement notes (a pressure the unit is given above its feeds) are
        // the unit's own: they go with its verdict.
        std::vector<std::string> broken;
        {
            const CalculatingUnit judging(id);
            broken = brokenInvariants(id, atOneTime);
        }
        if (broken.empty())
            continue;
        EBUFFER e;
        Get_Unit_Rec(&e, id);
        std::string text = "Error: unit " + unitName(e) + " (" + std::string(neqname[e.type], 4) +
                           ") breaks the " + (broken.size() == 1 ? "invariant" : "invariants") +
                           " of its type: " + broken.front();
        for (std::size_t k = 1; k < broken.size(); ++k)
            text += "; " + broken[k];
        // The unit's own warning gives way to the error: the message keeps what it said.
        if (e.run_error != 0) {
            std::string own = GetUopMessage(id, nullptr);
            own.erase(0, own.find_first_not_of(" *"));
            own.erase(own.find_last_not_of(" \n") + 1);
            if (!own.empty())
                text += " (its own message " + std::to_string(std::abs(e.run_error)) + ": \"" +
                        own + "\")";
        }
        text += "; its outlets are not calculated.";
        failures.emplace_back(id, text);
    }
    loopStreams().clear();
    keepFailuresAboveOthers(failures);
    failUnitsNotCalculated(failures, InvariantBroken, true);
    std::vector<std::string> messages;
    for (const auto& f : failures)
        messages.push_back(f.second);
    return messages;
}

} // namespace tav
