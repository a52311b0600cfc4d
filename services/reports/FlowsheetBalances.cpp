// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Topology, connectivity and overall balances of the flowsheet.
#include "services/reports/FlowsheetBalances.h"

#include "engine/CompData.h"
#include "engine/CsvTable.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/ReportWriter.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/casefiles.h"
#include "engine/flash/FlashSettings.h"
#include "engine/formstate.h"
#include "engine/props/MixtureMass.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/unitlabels.h"
#include "engine/unitparams.h"
#include "forms/ReportOutput.h"
#include "services/network/OutletCheck.h"
#include "services/network/ReactionBalance.h"
#include "services/network/UnitInvariants.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr short TopologyTitle = 1067;
constexpr short TopologyHeading = 1068;
constexpr short TopologyHeadingCsv = 3982;
constexpr short ConnectivityTitle = 1069;
constexpr short OneColumnHeading = 1070;
constexpr short OneColumnUnits = 1071;
constexpr short OneColumnUnitsCsv = 3983;
constexpr short ThreeColumnHeading = 1072;
constexpr short ThreeColumnUnits = 1073;
constexpr short ThreeColumnHeadingCsv = 3985;
constexpr short ThreeColumnUnitsCsv = 3984;
constexpr short BalanceTitle = 1203;
constexpr short BalanceHeading = 1204;
constexpr short BalanceLine = 1205;
constexpr short BalanceTotal = 1206;
/// " Not calculated: the outlets of unit(s) %s were not calculated."
constexpr short BalanceNotCalculated = 5816;

int components()
{
    return std::clamp<int>(nc, 0, 200);
}

/// The ids a collector writes into a table of every possible id: the table is made (and zeroed)
/// once, not at each of the report's many calls.
std::vector<short> collected(short (*collect)(short*))
{
    static std::vector<short> table(32000);
    const short n = collect(table.data());
    return {table.begin(), table.begin() + std::max<short>(n, 0)};
}

std::vector<short> unitIds()
{
    return collected(&GetAllUnitIDs);
}

std::vector<short> streamIds()
{
    return collected(&GetAllStreamIDs);
}

bool spreadsheet()
{
    return excel != 0;
}

/// Fields of one report line: each a cell of its own in a spreadsheet destination; the line
/// written whole otherwise (the message window shows every piece on a line of its own).
struct LineFields
{
    std::vector<std::string> fields;
    void add(const char* format, int value)
    {
        char text[64];
        std::snprintf(text, sizeof text, format, value);
        fields.emplace_back(text);
    }
    void add(std::string text) { fields.push_back(std::move(text)); }
    void print() const
    {
        if (spreadsheet()) {
            for (const std::string& f : fields)
                dspmsg("%s", f.c_str());
        } else {
            std::string line;
            for (const std::string& f : fields)
                line += f;
            dspmsg("%s", line.c_str());
        }
    }
};

/// One connectivity cell: the stream, the unit it comes from and the unit it goes to, each a
/// field; `gap` comes before the stream.
void addConnectivityCell(LineFields& line, short id, const char* gap)
{
    if (id <= 0)
        return;
    SBUFFER s;
    Get_Stream_Rec(&s, id);
    char text[32];
    std::snprintf(text, sizeof text, "%s %4d    ", gap, int(id));
    line.add(text);
    if (s.from_unit > 0)
        line.add(" %4d", s.from_unit);
    else
        line.add("     ");
    if (s.to_unit > 0)
        line.add("  %4d", s.to_unit);
    else
        line.add("      ");
}

double massOf(const std::vector<float>& flows)
{
    std::vector<float> copy(flows);
    copy.resize(200, 0.0f);
    return fmass(copy.data());
}

/// The free water that crude tower `unit` decants into no stream: the decants of its flow restart
/// file (the unit's file "M") whose outlet slot lies beyond the unit's connected outlets [lbmol/h].
/// The file holds the counts of side draws, side strippers, pumparounds, heaters and decants on
/// its first line and, after three head lines, the side-draw rates, the strippers' liquid
/// draws, the pumparounds' rates, duties and return temperatures, the heater duties, then the
/// decant rates, each group of at most 100 values; the outlets are the top and bottom products,
/// the side draws, the strippers' bottoms and the decants, in this order.
double decantWithoutStream(short unit, const EBUFFER& e)
{
    std::FILE* f = KVDIRfopen(unit, "M", "r");
    if (!f)
        return 0.0;
    int draws = 0, strippers = 0, pumps = 0, heaters = 0, decants = 0;
    char line[256];
    bool ok =
        std::fgets(line, sizeof line, f) &&
        std::sscanf(line, "%3d%3d%3d%3d%3d", &draws, &strippers, &pumps, &heaters, &decants) == 5 &&
        std::fgets(line, sizeof line, f) && std::fgets(line, sizeof line, f);
    std::vector<double> values;
    for (double v = 0; ok && std::fscanf(f, "%lf", &v) == 1;)
        values.push_back(v);
    std::fclose(f);
    if (!ok || draws < 0 || strippers < 0 || pumps < 0 || heaters < 0 || decants <= 0)
        return 0.0;
    const auto group = [](int n) { return std::size_t(std::min(n, 100)); };
    const std::size_t first = group(draws) + group(strippers) + group(3 * pumps) + group(heaters);
    const int outlets = count_outlets(&e);
    double water = 0.0;
    for (int k = 0; k < std::min(decants, 100); ++k) {
        const std::size_t at = first + std::size_t(k);
        if (2 + draws + strippers + k >= outlets && at < values.size() &&
            std::isfinite(values[at]) && values[at] > 0.0)
            water += values[at];
    }
    return water;
}

} // namespace

namespace {

/// A message's text as a table's title: its ends trimmed.
std::string titleOf(short message)
{
    return tav::csvColumnName(tav::messageText(message));
}

} // namespace

void pr_topo()
{
    // The spreadsheet's table: a unit a row from its record, its connections in the order the
    // record keeps them (inlets, then outlets negative).
    if (tav::CsvTableBuilder* table = tav::csvValueTable()) {
        const std::string title = titleOf(TopologyTitle);
        for (const char* column : {"Unit", "Type", "Label", "Streams"})
            table->declare(column);
        for (int k = 2; k <= 14; ++k)
            table->declare("Streams " + std::to_string(k));
        for (short id : unitIds()) {
            EBUFFER e;
            if (Get_Unit_Rec(&e, id) != 0 || e.type <= 0)
                continue;
            const short type = e.type <= tav::MaxUnitType ? e.type : 0;
            table->record(title);
            table->set("Unit", std::to_string(id));
            table->set("Type",
                       tav::csvColumnName(std::string(neqname[type], strnlen(neqname[type], 4))));
            table->set("Label",
                       tav::csvColumnName(std::string(e.label, strnlen(e.label, sizeof e.label))));
            for (short c : e.streams)
                if (c != 0)
                    table->set("Streams", std::to_string(c));
        }
        return;
    }
    prnmsg(TopologyTitle);
    newline();
    if (spreadsheet())
        CSVprnmsg(TopologyHeadingCsv);
    else
        prnmsg(TopologyHeading);
    newline();
    newline();
    for (short id : unitIds()) {
        EBUFFER e;
        if (Get_Unit_Rec(&e, id) != 0 || e.type <= 0)
            continue;
        LineFields line;
        line.add("%4d ", id);
        const short type = e.type <= tav::MaxUnitType ? e.type : 0;
        char text[32];
        std::snprintf(text, sizeof text, " %-4.4s", neqname[type]);
        line.add(text);
        std::snprintf(text, sizeof text, " %-12.*s ", int(strnlen(e.label, sizeof e.label)),
                      e.label);
        line.add(text);
        for (short c : e.streams)
            if (c != 0)
                line.add(" %3d", c);
        line.print();
        newline();
    }
}

void pr_conn()
{
    // The spreadsheet's table: a stream a row, the units it leaves and enters (empty for a feed
    // or a product).
    if (tav::CsvTableBuilder* table = tav::csvValueTable()) {
        const std::string title = titleOf(ConnectivityTitle);
        for (const char* column : {"Stream", "From", "To"})
            table->declare(column);
        for (short id : streamIds()) {
            SBUFFER st;
            if (id <= 0 || Get_Stream_Rec(&st, id) != 0)
                continue;
            table->record(title);
            table->set("Stream", std::to_string(id));
            if (st.from_unit > 0)
                table->set("From", std::to_string(st.from_unit));
            if (st.to_unit > 0)
                table->set("To", std::to_string(st.to_unit));
        }
        return;
    }
    newline();
    prnmsg(ConnectivityTitle);
    newline();
    const std::vector<short> ids = streamIds();
    const int n = int(ids.size());
    const int columns = n > 5 ? 3 : 1;
    const int rows = columns == 3 ? (n + 2) / 3 : n;
    if (columns == 1) {
        prnmsg(OneColumnHeading);
        if (spreadsheet())
            CSVprnmsg(OneColumnUnitsCsv);
        else
            prnmsg(OneColumnUnits);
    } else if (spreadsheet()) {
        CSVprnmsg(ThreeColumnHeadingCsv);
        CSVprnmsg(ThreeColumnUnitsCsv);
    } else {
        prnmsg(ThreeColumnHeading);
        prnmsg(ThreeColumnUnits);
    }
    newline();
    for (int r = 0; r < rows; ++r) {
        LineFields line;
        for (int c = 0; c < columns; ++c) {
            const int at = r + rows * c;
            if (at < n)
                addConnectivityCell(line, ids[std::size_t(at)], c > 0 ? "      " : "");
        }
        line.print();
        newline();
    }
}

double massBalanceTolerance()
{
    return std::max(double(ftol), 0.01);
}

bool massBalanceClosed(double open)
{
    return !(std::fabs(open) > massBalanceTolerance());
}

double pr_mbal(short print, double* residues, std::vector<double>* componentIn)
{
    if (Dynamics == 1)
        return 0.0;
    const int n = components();
    std::vector<float> in(std::size_t(n), 0.0f), out(std::size_t(n), 0.0f);
    if (residues)
        std::fill_n(residues, n, 0.0);
    // A stream leaving the flowsheet that no unit calculated holds no flow to balance: the
    // printed balance is not calculated, naming the units it leaves, never an imbalance of 0 out.
    std::set<short> notCalculatedUnits;
    for (short id : streamIds()) {
        SBUFFER s;
        if (Get_Stream_Rec(&s, id) == 0 && (s.from_unit > 0) != (s.to_unit > 0) &&
            tav::streamVerdict(s) == tav::NotCalculatedText)
            notCalculatedUnits.insert(s.from_unit > 0 ? s.from_unit : s.to_unit);
    }
    std::string uncalculated;
    for (short unit : notCalculatedUnits) {
        EBUFFER e;
        uncalculated += (uncalculated.empty() ? "" : ", ") + std::to_string(unit);
        if (Get_Unit_Rec(&e, unit) == 0 && strnlen(e.label, sizeof e.label) > 0)
            uncalculated += " (" + std::string(e.label, strnlen(e.label, sizeof e.label)) + ")";
    }
    // (The run's own judgement, unprinted, still weighs what its records hold: products left at
    // no flow by units that did not fail leave the balance open.)
    if (!uncalculated.empty() && print) {
        if (tav::CsvTableBuilder* table = tav::csvValueTable()) {
            std::string title =
                tav::messageText(BalanceTitle, Get_Mole_Rate_Str(), Get_Mass_Rate_Str());
            title.erase(std::remove(title.begin(), title.end(), '"'), title.end());
            table->record(tav::csvColumnName(title));
            table->set("Message", tav::csvColumnName(tav::messageText(BalanceNotCalculated,
                                                                      uncalculated.c_str())));
        } else {
            newpage();
            CSVprnmsg(BalanceTitle, Get_Mole_Rate_Str(), Get_Mass_Rate_Str());
            prnmsg(BalanceNotCalculated, uncalculated.c_str());
            newline();
        }
        return 0.0;
    }
    if (print && !tav::csvValueTable()) {
        newpage();
        CSVprnmsg(BalanceTitle, Get_Mole_Rate_Str(), Get_Mass_Rate_Str());
        CSVprnmsg(BalanceHeading);
    }
    for (short id : streamIds()) {
        SBUFFER s;
        if (Get_Stream_Rec(&s, id) != 0)
            continue;
        const bool source = s.from_unit > 0, target = s.to_unit > 0;
        if (source == target)
            continue;
        // A stream with only a target enters the flowsheet, one with only a source leaves it;
        // a stream flowing against its drawn direction counts on the other side.
        const bool entering = target == (s.reverse_flow != 1);
        auto& side = entering ? in : out;
        for (int i = 0; i < n; ++i)
            side[std::size_t(i)] += s.comp_flow[i];
    }
    // A crude tower's stripping steam enters without a stream; its water leaves in the tower's
    // products and decant, so it counts among what goes in. The free water that a crude tower
    // decants into no outlet stream leaves the flowsheet all the same; a distillation tower
    // decants only into a stream of its own.
    constexpr short CrudeTower = tav::unitCode(tav::UnitType::TowerPlus),
                    DistillationTower = tav::unitCode(tav::UnitType::Tower);
    if (posit.p62 >= 0 && posit.p62 < n)
        for (short id : unitIds()) {
            EBUFFER e;
            if (Get_Unit_Rec(&e, id) != 0 || (e.type != CrudeTower && e.type != DistillationTower))
                continue;
            CRUDE_IN rec;
            if (e.type == CrudeTower && get_towr(id, &rec) == 0)
                for (const tav::CrudeSteam& steam : tav::crudeSteamFeeds(rec))
                    in[std::size_t(posit.p62)] += float(steam.rate);
            if (e.type == CrudeTower)
                out[std::size_t(posit.p62)] += float(decantWithoutStream(id, e));
        }
    double totalIn = 0.0, totalOut = 0.0;
    for (int i = 0; i < n; ++i) {
        totalIn += in[std::size_t(i)];
        totalOut += out[std::size_t(i)];
    }
    const double massIn = massOf(in), massOut = massOf(out);
    // The spreadsheet's table: a component a row, and the totals.
    tav::CsvTableBuilder* table = print ? tav::csvValueTable() : nullptr;
    if (table) {
        // The title as the printout shows it, without the quotes that keep its cells together.
        std::string title =
            tav::messageText(BalanceTitle, Get_Mole_Rate_Str(), Get_Mass_Rate_Str());
        title.erase(std::remove(title.begin(), title.end(), '"'), title.end());
        title = tav::csvColumnName(title);
        const auto row = [&](const std::string& name, double molesIn, double molesOut,
                             double massesIn, double massesOut) {
            table->record(title);
            table->set("Component", name);
            table->set("Molar in", tav::csvNumber(Get_Mole_Rate(molesIn)));
            table->set("Molar out", tav::csvNumber(Get_Mole_Rate(molesOut)));
            table->set("Mass in", tav::csvNumber(Get_Mass_Rate(massesIn)));
            table->set("Mass out", tav::csvNumber(Get_Mass_Rate(massesOut)));
        };
        for (int i = 0; i < n; ++i) {
            char name[80] = {};
            Get_Compi_Name(short(i), name);
            const double mw = cmp[i] ? cmp[i]->mw : 0.0;
            row(tav::csvColumnName(name), in[std::size_t(i)], out[std::size_t(i)],
                in[std::size_t(i)] * mw, out[std::size_t(i)] * mw);
        }
        row("Total", totalIn, totalOut, massIn, massOut);
    } else if (print) {
        for (int i = 0; i < n; ++i) {
            char name[80] = {};
            Get_Compi_Name(short(i), name);
            const double mw = cmp[i] ? cmp[i]->mw : 0.0;
            CSVprnmsg(BalanceLine, name, double(Get_Mole_Rate(in[std::size_t(i)])),
                      double(Get_Mole_Rate(out[std::size_t(i)])),
                      double(Get_Mass_Rate(in[std::size_t(i)] * mw)),
                      double(Get_Mass_Rate(out[std::size_t(i)] * mw)));
        }
        newline();
        CSVprnmsg(BalanceTotal, double(Get_Mole_Rate(totalIn)), double(Get_Mole_Rate(totalOut)),
                  double(Get_Mass_Rate(massIn)), double(Get_Mass_Rate(massOut)));
        newline();
    }
    if (componentIn)
        componentIn->assign(in.begin(), in.end());
    if (!(massIn > 0.0))
        return 0.0;
    if (residues)
        for (int i = 0; i < n; ++i)
            residues[i] = (double(out[std::size_t(i)]) - in[std::size_t(i)]) / totalIn;
    return (massIn - massOut) / massIn;
}

namespace tav {

ComponentClosure componentClosure(const std::vector<double>& in, const std::vector<double>& out)
{
    const std::size_t n = std::max(in.size(), out.size());
    const auto at = [](const std::vector<double>& f, std::size_t i) {
        return i < f.size() ? f[i] : 0.0;
    };
    double total = 0.0;
    for (std::size_t i = 0; i < n; ++i)
        total += std::max(at(in, i), 0.0);
    ComponentClosure worst;
    for (std::size_t i = 0; i < n; ++i) {
        const double a = at(in, i), b = at(out, i);
        const double own = std::max({std::fabs(a), std::fabs(b), ComponentShareOfTotal * total});
        if (!(own > 0.0))
            continue;
        const double share = std::fabs(b - a) / own;
        if (worst.component < 0 || share > worst.share)
            worst = {int(i), a, b, share};
    }
    return worst;
}

ComponentClosure elementClosure(const std::vector<double>& in, const std::vector<double>& out)
{
    const std::map<int, double> atomsIn = elementFlows(in), atomsOut = elementFlows(out);
    std::vector<int> elements;
    for (const auto& entry : atomsIn)
        elements.push_back(entry.first);
    for (const auto& entry : atomsOut)
        if (!atomsIn.count(entry.first))
            elements.push_back(entry.first);
    std::vector<double> a, b;
    for (int z : elements) {
        a.push_back(atomsIn.count(z) ? atomsIn.at(z) : 0.0);
        b.push_back(atomsOut.count(z) ? atomsOut.at(z) : 0.0);
    }
    ComponentClosure worst = componentClosure(a, b);
    if (worst.component >= 0)
        worst.component = elements[std::size_t(worst.component)];
    worst.element = true;
    return worst;
}

std::string closureName(const ComponentClosure& closure)
{
    if (closure.element)
        return "the atoms of " + elementSymbol(closure.component);
    char name[80] = {};
    Get_Compi_Name(short(closure.component), name);
    std::string trimmed(name);
    trimmed.erase(trimmed.find_last_not_of(' ') + 1);
    return trimmed;
}

double componentTolerance()
{
    const double flow = ftol > 0.0f ? double(ftol) : 0.001;
    const double flash = flash_tol > 0.0f ? double(flash_tol) : 1e-5;
    return std::max(flow, flash);
}

bool everyUnitKeepsComponents(const std::vector<short>& units)
{
    std::vector<short> others;
    for (short id : units) {
        EBUFFER e;
        if (Get_Unit_Rec(&e, id) != 0 || e.type != short(tav::UnitType::Controller))
            others.push_back(id);
    }
    return others.empty() || everyUnitPassesOn(others);
}

bool everyUnitKeepsElements(const std::vector<short>& units)
{
    try {
        const std::vector<UnitInvariants>& table = unitInvariantTable();
        return std::all_of(units.begin(), units.end(), [&](short id) {
            EBUFFER e;
            if (Get_Unit_Rec(&e, id) != 0)
                return false;
            if (everyUnitKeepsComponents({id}))
                return true;
            if (e.type <= 0 || std::size_t(e.type) >= table.size())
                return false;
            const BalanceRule rule = table[std::size_t(e.type)].balance;
            return rule == BalanceRule::Component || rule == BalanceRule::Element;
        });
    } catch (const std::exception&) {
        // Without the table no unit is known to keep its atoms: the mass alone is judged.
        return false;
    }
}

} // namespace tav

double pr_ebal(short, double*, double*, double*, double*, double*, double*)
{
    return 0.0;
}
