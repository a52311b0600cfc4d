// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// One owner for every parameter's domain: each value that the code file documents for a unit
/// parameter (the codes that "tavjob --parameters" and docs/jobs.md list), and each 0 that the
/// domain table documents as a parameter's default (its note naming what 0 takes), is written by
/// tavjob and passes the run's data check unless the domain table itself refuses it. A unit type's
/// own check may refuse a value for what it is beside the unit's other values, but it never refuses
/// by name a documented value the table accepts, as happened where a type's check kept a list of
/// codes of its own.
#include "engine/UnitType.h"
#include "engine/records.h"
#include "engine/unitlabels.h"
#include "engine/unitparams.h"
#include "engine/useradd/UserAddedBridge.h"
#include "platform/Files.h"
#include "services/checks/InputDomains.h"
#include "simulation/runcontrol/UnitPass.h"
#include "testing/job/JobRun.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace documented_values_test {

std::string codeOf(short type)
{
    return std::string(neqname[type], strnlen(neqname[type], 4));
}

/// The matches of `pattern`, which opens with the words `opening`, in `line`, as
/// std::sregex_iterator gives them: a match can only start where its opening words stand, so it is
/// sought there alone (match_continuous) instead of from every character of the run's long lines.
std::vector<std::smatch>
matchesOpening(const std::string& line, const std::regex& pattern, const std::string& opening)
{
    std::vector<std::smatch> found;
    std::size_t from = 0;
    for (std::size_t at; (at = line.find(opening, from)) != std::string::npos;) {
        std::smatch m;
        if (std::regex_search(line.begin() + std::ptrdiff_t(at), line.end(), m, pattern,
                              std::regex_constants::match_continuous)) {
            from = at + std::size_t(m.length(0));
            found.push_back(std::move(m));
        } else {
            from = at + 1;
        }
    }
    return found;
}

/// A unit of the walk: its type and the one parameter set (all others 0, the unit's defaults).
struct WalkedUnit
{
    short type = 0;
    int parameter = 0; ///< 0: every parameter left 0
    double value = 0.0;
};

std::vector<tav::checks::ResolvedParameter> resolvedOf(const EBUFFER& record)
{
    auto labels = std::make_unique<SS_LAB>();
    std::memset(labels.get(), 0, sizeof(SS_LAB));
    read_uspec_labels(codeOf(record.type).c_str(), labels.get(), 0);
    return tav::checks::resolvedParameters(record, *labels);
}

/// The values of a parameter whose domain is a few whole numbers (at most 12, the code file's
/// codes aside), other than 0; none for any other domain.
std::vector<double> smallWholeValues(const tav::checks::ResolvedParameter& r)
{
    const std::string& q = r.quantity->name;
    if (r.codes || (q != "whole" && q != "flag" && q != "count"))
        return {};
    std::vector<double> values;
    for (const auto& part : r.domain->parts) {
        if (part.lowRef != 0 || part.highRef != 0 || part.lowOpen || part.highOpen ||
            part.low != std::floor(part.low) || part.high - part.low > 12)
            return {};
        for (double v = part.low; v <= part.high; v += 1.0)
            if (v != 0.0)
                values.push_back(v);
    }
    return values.size() <= 12 ? values : std::vector<double> {};
}

/// The documented values of every parameter of the unit types the build calculates: each whole
/// code of the code file, and a unit of each type with every parameter 0.
std::vector<WalkedUnit> walkedUnits()
{
    std::vector<WalkedUnit> units;
    const auto& codes = tav::checks::parameterCodes();
    for (short type = 1; type <= tav::MaxUnitType; ++type) {
        if (!tav::unitTypeAvailable(type) || userAddedEntry(type) >= 0)
            continue;
        units.push_back({type, 0, 0.0});
        // The whole numbers of a short whole-number domain ("[0,2]") are documented values too.
        EBUFFER record {};
        record.type = type;
        record.params[0] = 1.0f;
        for (const auto& r : resolvedOf(record))
            for (double v : smallWholeValues(r))
                units.push_back({type, r.number, v});
        const auto it = codes.find(codeOf(type));
        if (it == codes.end())
            continue;
        for (const auto& [n, list] : it->second)
            for (const tav::checks::ParameterCode& c : list) {
                // A whole value, or the first of a run ("11-20"); the open rests ("other",
                // "<0") name no value of their own.
                std::istringstream in(c.value);
                int v = 0;
                if (!(in >> v && n >= 2 && n <= 250))
                    continue;
                // A code the tables take only beside another parameter's mode (a decanting
                // condenser kind only on a column with a condenser) is not walked alone.
                EBUFFER alone = record;
                alone.params[n - 1] = float(v);
                bool taken = true;
                for (const auto& r : resolvedOf(alone))
                    if (r.number == n && !r.codes && !r.domain->contains(double(v)))
                        taken = false;
                if (taken)
                    units.push_back({type, n, double(v)});
            }
    }
    return units;
}

/// Whether parameter n of the type names a unit or a stream of the job (the table's "refer"
/// lines): a value of it is an id the job must hold, which tavjob and the data check judge
/// against the job's units and streams, not a value of a range.
bool namesAnObject(short type, int n)
{
    const auto& refers = tav::checks::domainTable().refers;
    const auto it = refers.find(codeOf(type));
    return it != refers.end() &&
           std::any_of(it->second.begin(), it->second.end(),
                       [n](const tav::checks::ReferenceRule& r) { return r.parameter == n; });
}

/// The statement's further values where parameter n at v chooses a mode that a sum rule asks
/// values of (a control valve's user characteristic, 4=2, and its table): its first parameter at
/// 1, so that the mode's statement is one tavjob writes.
std::string valuesTheModeAsks(short type, int n, double v)
{
    const auto& sums = tav::checks::domainTable().sums;
    const auto it = sums.find(codeOf(type));
    std::string more;
    if (it != sums.end())
        for (const tav::checks::SumRule& r : it->second)
            if (r.ifParameter == n && !r.domain.contains(0.0) &&
                std::find(r.ifValues.begin(), r.ifValues.end(), v) != r.ifValues.end())
                more += " " + std::to_string(r.first) + "=1";
    return more;
}

/// Whether v is one of the codes the code file lists for parameter n of the type.
bool isCode(short type, int n, double v)
{
    const auto& codes = tav::checks::parameterCodes();
    const auto it = codes.find(codeOf(type));
    if (it == codes.end() || !it->second.count(n))
        return false;
    for (const tav::checks::ParameterCode& c : it->second.at(n)) {
        std::istringstream in(c.value);
        int code = 0;
        if (in >> code && double(code) == v)
            return true;
    }
    return false;
}

/// Whether the table documents 0 as parameter n's default for the record's modes: its note
/// names what 0 takes ("0: one pass", "0: 0.8").
bool zeroDocumented(const EBUFFER& record, int n)
{
    if (!tav::checks::zeroIsNotGiven(record, n))
        return false;
    for (const tav::checks::ResolvedParameter& r : resolvedOf(record))
        if (r.number == n) {
            return r.note.find("0: ") != std::string::npos;
        }
    return false;
}

class DocumentedValues : public tav::test::JobRun
{
};

TEST_F(DocumentedValues, EveryDocumentedCodeAndDefaultPassesTavjobAndTheDataCheckAlike)
{
    const std::vector<WalkedUnit> units = walkedUnits();
    ASSERT_GT(units.size(), 500u);
    // The job: one feed, and a unit statement a documented value (each unit on its own, with no
    // streams; the data check names what is missing, and the test reads only its refusals of a
    // parameter by name).
    std::string description = "components methane ethane\nmodel SRK SRK\n"
                              "stream 1 T 540 P 300 flows 30 10\n";
    std::map<int, WalkedUnit> byId;
    int id = 1;
    for (const WalkedUnit& u : units) {
        description += "unit " + std::to_string(id) + " " + codeOf(u.type);
        std::ostringstream set;
        // A staged column is given its stages, without which its check stops before it reads
        // the rest.
        if (tav::isStagedOrBatchColumn(u.type) && u.parameter != 2)
            set << " 2=10";
        if (u.parameter > 0)
            set << " " << u.parameter << "=" << u.value
                << valuesTheModeAsks(u.type, u.parameter, u.value);
        if (!set.str().empty())
            description += " set" + set.str();
        description += "\n";
        byId[id++] = u;
    }
    // tavjob writes every statement (runProgram fails the test on a refused line).
    const int status = runProgram(description);
    EXPECT_EQ(status, 4) << log;
    ASSERT_NE(log.find("failed its data check; nothing was run"), std::string::npos) << log;

    // tavjob ran the same check on the job it wrote: it said every error the run's check finds,
    // in the same words (the run's naming the description's line beside the unit, tavjob's
    // before the error), and no other.
    std::string written;
    tav::readFile(home.path() + "/tavjob.log", written);
    const auto errorsIn = [](const std::string& text, const char* prefix) {
        std::multiset<std::string> errors;
        const std::regex line(R"( \([^()]*, line \d+\))");
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) {
            const std::size_t at = l.find("Error: ");
            if (l.rfind(prefix, 0) == 0 && at != std::string::npos)
                errors.insert(std::regex_replace(l.substr(at), line, ""));
        }
        return errors;
    };
    const std::multiset<std::string> run = errorsIn(log, "message:");
    const std::multiset<std::string> said = errorsIn(written, "tavjob: ");
    EXPECT_GT(run.size(), 100u);
    std::vector<std::string> onlyRun, onlyTavjob;
    std::set_difference(run.begin(), run.end(), said.begin(), said.end(),
                        std::back_inserter(onlyRun));
    std::set_difference(said.begin(), said.end(), run.begin(), run.end(),
                        std::back_inserter(onlyTavjob));
    for (const std::string& e : onlyRun)
        ADD_FAILURE() << "the run's check refuses it, tavjob did not say so: " << e;
    for (const std::string& e : onlyTavjob)
        ADD_FAILURE() << "tavjob said it, the run's check does not refuse it: " << e;

    // Every refusal by name of a unit's parameter: the table must refuse that value too.
    const std::regex named(
        R"(Error: unit (\d+) \(([A-Z0-9]+)\) parameter (\d+) "[^"]*" is ([-+0-9.eE]+))");
    std::set<std::string> disagreements;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("message:", 0) != 0)
            continue;
        for (const std::smatch& m : matchesOpening(line, named, "Error: unit ")) {
            const int unitId = std::stoi(m[1]);
            const int n = std::stoi(m[3]);
            const auto it = byId.find(unitId);
            if (it == byId.end())
                continue;
            EBUFFER record = unit(short(unitId));
            ASSERT_EQ(record.type, it->second.type);
            // Documented: a code of the code file, or a 0 the table gives as the parameter's
            // default for the unit's modes.
            const double v = record.params[n - 1];
            bool documented = v != 0.0 ? isCode(record.type, n, v) : zeroDocumented(record, n);
            for (const auto& r : resolvedOf(record))
                if (r.number == n && v != 0.0 && !smallWholeValues(r).empty())
                    documented = true;
            if (documented && !tav::checks::domainRefuses(record, n))
                disagreements.insert(m[2].str() + " parameter " + m[3].str() + " = " + m[4].str() +
                                     ": " + line.substr(line.find("Error:")));
        }
    }
    for (const std::string& d : disagreements)
        ADD_FAILURE() << "the table takes it, the type's check refuses it: " << d;

    // A refusal that names no parameter ("the mode must be 0 or 1") hides from the walk above:
    // an error a documented value brings that its type's unit of all parameters 0 does not get,
    // that names no parameter and speaks of a code or mode not taken, refuses the value without
    // saying which (an error naming what else the mode needs, "needs two inlets in mode 2", is
    // the mode's own). The unit's id in each message is replaced so that two units' compare.
    const std::regex refusesTheValue(
        "not valid|out of range|mode must be|type must be|must be one of|not a known");
    const std::regex ofUnit(R"(Error: (?:unit |[a-z][-a-z ]*? )(\d+)\b)");
    std::map<int, std::set<std::string>> errorsOf;
    std::istringstream again(log);
    for (std::string line; std::getline(again, line);) {
        if (line.rfind("message:", 0) != 0)
            continue;
        std::smatch m;
        if (!std::regex_search(line, m, ofUnit))
            continue;
        const int unitId = std::stoi(m[1]);
        std::string text = line.substr(std::size_t(m.position(0)));
        text = std::regex_replace(text, std::regex("\\b" + m[1].str() + "\\b"), "#");
        errorsOf[unitId].insert(text);
    }
    std::map<short, int> baseline;
    for (const auto& [unitId, u] : byId)
        if (u.parameter == 0)
            baseline[u.type] = unitId;
    std::set<std::string> unnamed;
    for (const auto& [unitId, u] : byId) {
        if (u.parameter == 0 || !baseline.count(u.type))
            continue;
        const std::set<std::string>& base = errorsOf[baseline[u.type]];
        for (const std::string& e : errorsOf[unitId])
            if (!base.count(e) && e.find(" parameter ") == std::string::npos &&
                std::regex_search(e, refusesTheValue))
                unnamed.insert(codeOf(u.type) + " parameter " + std::to_string(u.parameter) +
                               " = " + std::to_string(int(u.value)) + ": " + e);
    }
    for (const std::string& d : unnamed)
        ADD_FAILURE() << "a documented value refused without naming a parameter: " << d;
}

/// Values inside a parameter's range that the table accepts: each closed end of each range part
/// whose ends are numbers (an end that is another parameter's value or the number of components
/// depends on the unit's other values), and a value between the ends. 0 is left out: whether 0 is
/// "not given" or a value is the first test's.
std::vector<double> rangeValues(const tav::checks::ResolvedParameter& r)
{
    std::vector<double> values;
    // An id names a unit or a stream the job must hold ("a unit of the job"); tavjob refuses one
    // it does not.
    if (r.codes || r.quantity->name == "id" || r.note.find("of the job") != std::string::npos)
        return values;
    for (const auto& part : r.domain->parts) {
        if (part.lowRef != 0 || part.highRef != 0 || !(part.low < part.high))
            continue;
        if (!part.lowOpen)
            values.push_back(part.low);
        if (!part.highOpen)
            values.push_back(part.high);
        // Between the ends: the geometric middle of a positive range (a pressure of 1e-6 to
        // 150000 psia is tried at 12 psia, not at 75000), else the arithmetic one.
        double middle =
            part.low > 0.0 ? std::sqrt(part.low * part.high) : 0.5 * (part.low + part.high);
        // A count or a whole number is whole: tavjob refuses a fraction of one.
        const std::string& q = r.quantity->name;
        if (q == "count" || q == "whole" || q == "id")
            middle = std::round(middle);
        values.push_back(middle);
    }
    std::vector<double> kept;
    for (double v : values)
        if (v != 0.0 && std::isfinite(v) && std::fabs(v) <= 1e30)
            kept.push_back(v);
    return kept;
}

TEST_F(DocumentedValues, NoTypesCheckRefusesByNameAValueInsideTheTablesRange)
{
    // A unit of each type a value of one parameter (all others 0, the unit's defaults), inside
    // the range the table gives it: the data check may refuse the unit for what is missing, or
    // for the value beside the others (a stage beyond the stages), but where the type's own
    // check refuses the value itself by name, the type keeps a range of its own beside the
    // table's, and the two have drifted apart.
    std::vector<WalkedUnit> units;
    for (short type = 1; type <= tav::MaxUnitType; ++type) {
        if (!tav::unitTypeAvailable(type) || userAddedEntry(type) >= 0)
            continue;
        EBUFFER record {};
        record.type = type;
        record.params[0] = 1.0f;
        const auto& sums = tav::checks::domainTable().sums;
        const auto rules = sums.find(codeOf(type));
        // A result of the unit's mode is the run's to judge; the table leaves it to the type.
        auto labels = std::make_unique<SS_LAB>();
        std::memset(labels.get(), 0, sizeof(SS_LAB));
        read_uspec_labels(codeOf(type).c_str(), labels.get(), 0);
        const std::vector<bool> results = tav::resultParameters(*labels, record);
        for (const auto& r : resolvedOf(record)) {
            if (std::size_t(r.number) < results.size() && results[std::size_t(r.number)])
                continue;
            // A parameter a sum rule holds is judged beside the others it adds up with.
            if (rules != sums.end() &&
                std::any_of(rules->second.begin(), rules->second.end(), [&](const auto& rule) {
                    return r.number >= rule.first && r.number <= rule.last;
                }))
                continue;
            if (namesAnObject(type, r.number))
                continue;
            for (double v : rangeValues(r))
                units.push_back({type, r.number, v});
        }
    }
    ASSERT_GT(units.size(), 1000u);
    std::string description = "components methane ethane\nmodel SRK SRK\n"
                              "stream 1 T 540 P 300 flows 30 10\n";
    std::map<int, WalkedUnit> byId;
    int id = 1;
    for (const WalkedUnit& u : units) {
        std::ostringstream line;
        line << "unit " << id << " " << codeOf(u.type) << " set";
        if (tav::isStagedOrBatchColumn(u.type) && u.parameter != 2)
            line << " 2=10";
        line << " " << u.parameter << "=" << std::setprecision(9) << u.value << "\n";
        description += line.str();
        byId[id++] = u;
    }
    const int status = runProgram(description);
    EXPECT_EQ(status, 4) << log;

    const std::regex named(
        R"(Error: unit (\d+) \(([A-Z0-9]+)\) parameter (\d+) "[^"]*" is ([-+0-9.eE]+))");
    std::set<std::string> disagreements;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("message:", 0) != 0)
            continue;
        for (const std::smatch& m : matchesOpening(line, named, "Error: unit ")) {
            const int unitId = std::stoi(m[1]);
            const int n = std::stoi(m[3]);
            const auto it = byId.find(unitId);
            if (it == byId.end() || it->second.parameter != n)
                continue;
            // Rules that relate a value to another, which a range of one parameter cannot hold:
            // a pipe's rise or fall against its length (100 ft when not given).
            if (m[2].str() == "PIPE" && n == 7 &&
                line.find("more than the pipe's length") != std::string::npos)
                continue;
            // A controller's controlled unit against that unit's type.
            if (m[2].str() == "PIDC" && n == 9 &&
                line.find("the controlled unit is not a") != std::string::npos)
                continue;
            EBUFFER record = unit(short(unitId));
            ASSERT_EQ(record.type, it->second.type);
            if (!tav::checks::domainRefuses(record, n))
                disagreements.insert(m[2].str() + " parameter " + m[3].str() + " = " + m[4].str() +
                                     ": " + line.substr(line.find("Error:")));
        }
    }
    for (const std::string& d : disagreements)
        ADD_FAILURE() << "the table's range takes it, the type's check refuses it: " << d;
}

/// A unit of the cell walk: one mode parameter set to a value of the table's "if" (0: none) and
/// one parameter set to a value tavjob takes for it there.
struct CellCase
{
    short type = 0;
    int modeParameter = 0;
    double modeValue = 0.0;
    int parameter = 0;
    double value = 0.0;
};

TEST_F(DocumentedValues, WhatTavjobTakesInEveryModeTheDataCheckTakesByTheParameter)
{
    // Every cell of the domain table: each parameter of each unit type, with each mode its lines
    // are bound to ("if 9=0,4,5") set, takes the closed ends and a middle of its domain there and
    // a written 0 where the domain holds one. tavjob writes each such statement (a refused line
    // fails the test); the run's data check may then refuse a unit for what is missing or for
    // a value beside another, but never by the set parameter's own name: where it does, the type
    // keeps a domain the table does not (a rated pipe's diameter of 0, a tower of 1 stage).
    std::vector<CellCase> cases;
    const auto& table = tav::checks::domainTable();
    for (short type = 1; type <= tav::MaxUnitType; ++type) {
        if (!tav::unitTypeAvailable(type) || userAddedEntry(type) >= 0)
            continue;
        const std::string code = codeOf(type);
        // The modes the table binds lines to, and the base of all parameters 0.
        std::set<std::pair<int, double>> modes {{0, 0.0}};
        if (const auto it = table.parameters.find(code); it != table.parameters.end())
            for (const auto& line : it->second)
                for (double v : line.ifValues)
                    if (line.ifParameter > 0)
                        modes.insert({line.ifParameter, v});
        const auto rules = table.sums.find(code);
        auto labels = std::make_unique<SS_LAB>();
        std::memset(labels.get(), 0, sizeof(SS_LAB));
        read_uspec_labels(code.c_str(), labels.get(), 0);
        for (const auto& [modeParameter, modeValue] : modes) {
            EBUFFER record {};
            record.type = type;
            record.params[0] = 1.0f;
            if (modeParameter > 0)
                record.params[modeParameter - 1] = float(modeValue);
            const std::vector<bool> results = tav::resultParameters(*labels, record);
            // In a mode, the parameters of the lines bound to it; in the base, each written 0
            // (the values inside the ranges there are the walk above's).
            std::set<int> bound;
            if (const auto it = table.parameters.find(code);
                modeParameter > 0 && it != table.parameters.end())
                for (const auto& line : it->second)
                    if (line.ifParameter == modeParameter &&
                        std::find(line.ifValues.begin(), line.ifValues.end(), modeValue) !=
                            line.ifValues.end())
                        for (int n = line.first; n <= line.last; ++n)
                            bound.insert(n);
            for (const auto& r : resolvedOf(record)) {
                if ((modeParameter > 0 && !bound.count(r.number)) || r.number == modeParameter ||
                    (std::size_t(r.number) < results.size() && results[std::size_t(r.number)]))
                    continue;
                if (rules != table.sums.end() &&
                    std::any_of(rules->second.begin(), rules->second.end(), [&](const auto& rule) {
                        return r.number >= rule.first && r.number <= rule.last;
                    }))
                    continue;
                std::vector<double> values;
                if (modeParameter > 0 && !namesAnObject(type, r.number))
                    values = rangeValues(r);
                EBUFFER zero = record;
                zero.params[r.number - 1] = 0.0f;
                if (!r.codes && !tav::checks::domainRefuses(zero, r.number, true) &&
                    r.note.rfind("0: not given", 0) != 0)
                    values.push_back(0.0);
                for (double v : values)
                    cases.push_back({type, modeParameter, modeValue, r.number, v});
            }
        }
    }
    ASSERT_GT(cases.size(), 1000u);
    // Jobs of at most 1500 units, which the data check reads through in seconds.
    std::set<std::string> disagreements;
    for (std::size_t first = 0; first < cases.size(); first += 1500) {
        std::string description = "components methane ethane\nmodel SRK SRK\n"
                                  "stream 1 T 540 P 300 flows 30 10\n";
        std::map<int, CellCase> byId;
        int id = 1;
        for (std::size_t k = first; k < cases.size() && k < first + 1500; ++k) {
            const CellCase& c = cases[k];
            std::ostringstream line;
            line << "unit " << id << " " << codeOf(c.type) << " set";
            if (tav::isStagedOrBatchColumn(c.type) && c.parameter != 2 && c.modeParameter != 2)
                line << " 2=10";
            if (c.modeParameter > 0)
                line << " " << c.modeParameter << "=" << std::setprecision(9) << c.modeValue;
            line << " " << c.parameter << "=" << std::setprecision(9) << c.value << "\n";
            description += line.str();
            byId[id++] = c;
        }
        const int status = runProgram(description);
        EXPECT_EQ(status, 4) << log;

        const std::regex named(
            R"(Error: unit (\d+) \(([A-Z0-9]+)\) parameter (\d+) "[^"]*" is ([-+0-9.eE]+))");
        std::istringstream lines(log);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("message:", 0) != 0)
                continue;
            for (const std::smatch& m : matchesOpening(line, named, "Error: unit ")) {
                const auto it = byId.find(std::stoi(m[1]));
                if (it == byId.end() || it->second.parameter != std::stoi(m[3]))
                    continue;
                const CellCase& c = it->second;
                // A pipe's rise or fall against its length (100 ft when not given) relates two
                // values.
                if (m[2].str() == "PIPE" && c.parameter == 7 &&
                    line.find("more than the pipe's length") != std::string::npos)
                    continue;
                // A flow-scaling compressor's work of 0 against the mass flow it is set to (28)
                // relates two values.
                if (m[2].str() == "COMP" && c.parameter == 6 &&
                    line.find("a work above 0 or a mass flow (28)") != std::string::npos)
                    continue;
                std::ostringstream what;
                what << m[2].str() << " parameter " << c.parameter << " = " << c.value;
                if (c.modeParameter > 0)
                    what << " with parameter " << c.modeParameter << " = " << c.modeValue;
                disagreements.insert(what.str() + ": " + line.substr(line.find("Error:")));
            }
        }
    }
    for (const std::string& d : disagreements)
        ADD_FAILURE() << "tavjob takes it, the run's check refuses it by name: " << d;
}

/// Runs tavjob on the description (a "job" line added) in a folder of its own; its exit status
/// and what it said.
int tavjobOn(const tav::test::TempHome& home, const std::string& description, std::string& said)
{
    const std::string file = home.path() + "/coded.txt";
    std::ofstream(file) << "job CODED\n" << description;
    const std::string out = home.path() + "/coded.log";
    const std::string folder = home.path() + "/jobs/CODED";
    std::filesystem::remove_all(folder);
    const int raw = tav::test::runWaited({TAV_PROGRAM_DIR "/tavjob", file, folder}, out);
    said.clear();
    tav::readFile(out, said);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST_F(DocumentedValues, ACodeOutsideTheCodeFileIsRefusedOnTheUnitsLineAsTheRunRefusesIt)
{
    // Every parameter whose domain is the code file's list, in a mode where the unit reads it
    // (all parameters 0, or a mode the table binds lines to), is written one past its highest
    // code (and one below a negative lowest): the run's check refuses it by the parameter's
    // name, and so does tavjob on the unit's line (it took a flow unit code of 15 or a pipe method
    // of 8, which the run then refused).
    const auto& table = tav::checks::domainTable();
    struct Coded
    {
        short type;
        int modeParameter;
        double modeValue;
        int parameter;
        double value;
    };
    std::vector<Coded> cases;
    for (short type = 1; type <= tav::MaxUnitType; ++type) {
        if (!tav::unitTypeAvailable(type) || userAddedEntry(type) >= 0)
            continue;
        const std::string code = codeOf(type);
        const auto listed = tav::checks::parameterCodes().find(code);
        if (listed == tav::checks::parameterCodes().end())
            continue;
        std::vector<std::pair<int, double>> modes {{0, 0.0}};
        if (const auto it = table.parameters.find(code); it != table.parameters.end())
            for (const auto& line : it->second)
                for (double v : line.ifValues)
                    if (line.ifParameter > 0)
                        modes.push_back({line.ifParameter, v});
        for (const auto& [n, list] : listed->second) {
            for (const auto& [modeParameter, modeValue] : modes) {
                if (modeParameter == n)
                    continue;
                EBUFFER record {};
                record.type = type;
                record.params[0] = 1.0f;
                if (modeParameter > 0)
                    record.params[modeParameter - 1] = float(modeValue);
                if (tav::isStagedOrBatchColumn(type))
                    record.params[1] = 10.0f;
                std::optional<tav::checks::ResolvedParameter> coded;
                for (const auto& r : resolvedOf(record))
                    if (r.number == n && r.codes)
                        coded = r;
                if (!coded)
                    continue;
                double low = 1e30, high = -1e30;
                for (const auto& part : coded->domain->parts) {
                    low = std::min(low, part.low);
                    high = std::max(high, part.high);
                }
                // Below the lowest code where that is a negative one (a signed code, -9 to 9);
                // below a lowest 0, -1 is refused by the same rule as the value past the top.
                for (double v : {high + 1.0, low - 1.0}) {
                    if (v < -32768.0 || v > 32767.0 || (v < high && low >= 0.0))
                        continue;
                    EBUFFER written = record;
                    written.params[n - 1] = float(v);
                    // The run's check refuses the value by the parameter.
                    EXPECT_TRUE(tav::checks::domainRefuses(written, n, true))
                        << code << " parameter " << n << " = " << v;
                    cases.push_back({type, modeParameter, modeValue, n, v});
                }
                break;
            }
        }
    }
    ASSERT_GT(cases.size(), 120u);
    std::set<std::string> taken;
    for (const Coded& c : cases) {
        std::ostringstream line;
        line << "components methane ethane\nmodel SRK SRK\nunit 1 " << codeOf(c.type) << " set";
        if (tav::isStagedOrBatchColumn(c.type) && c.parameter != 2 && c.modeParameter != 2)
            line << " 2=10";
        if (c.modeParameter > 0)
            line << " " << c.modeParameter << "=" << c.modeValue;
        line << " " << c.parameter << "=" << c.value << "\n";
        std::string said;
        const int status = tavjobOn(home, line.str(), said);
        const std::string named = "parameter " + std::to_string(c.parameter) + " \"";
        if (status != 1 ||
            said.find("line 4: unit 1 (" + codeOf(c.type) + ") " + named) == std::string::npos)
            taken.insert(codeOf(c.type) + " " + std::to_string(c.parameter) + "=" +
                         std::to_string(int(c.value)) + ": " + said);
    }
    for (const std::string& t : taken)
        ADD_FAILURE() << "tavjob does not refuse on the unit's line a code the run refuses: " << t;
}

} // namespace documented_values_test
