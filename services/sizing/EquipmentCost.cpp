// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Equipment costing by the cost scripts and the cost-index table.
#include "services/sizing/EquipmentCost.h"

#include "engine/CostIndex.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/ReportWriter.h"
#include "engine/UnitType.h"
#include "engine/casefiles.h"
#include "engine/idnames.h"
#include "engine/jobpaths.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/runsummary.h"
#include "engine/userexpr.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/DoSSForm.h"
#include "forms/FormEntry.h"
#include "forms/ReportOutput.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "services/internals/ShellThickness.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

using tav::UnitType;

namespace {

/// No cost script can be opened for the unit's type.
constexpr short NoCostScript = 2732;
/// The heading of a unit's cost lines: its id and type code.
constexpr short CostHeading = 2760;
/// The prompt of the costing command's unit pick.
constexpr short PickCostedUnit = 2758;
/// The plain-text report of the job folder ('A').
constexpr int CostReportDest = 65;
/// Room for a file path: a folder of the job paths and a file name.
constexpr int FilePathSize = PathBufferSize + 100;
/// The longest line read from an index file.
constexpr int IndexLineLength = 500;
constexpr int TableEntries = 100;

/// The exchanger kinds of parameter 59 and their scripts.
constexpr const char* ExchangerScripts[] = {"$$$EVAP", "$$$ACLR", "$$$RFRG", "$$$DPIP"};

bool isColumn(short type)
{
    return tav::isColumn(type);
}

/// The job's own file of the job name and the extension.
std::string jobFile(const char* extension)
{
    return Get_Job_File((std::string(Get_Job_Code()) + extension).c_str());
}

COST_INDEX* table()
{
    return reinterpret_cast<COST_INDEX*>(cindex);
}

/// A date line: a word and two numbers.
void readDate(const char* line, std::int16_t* date)
{
    char word[IndexLineLength + 1] = {};
    short a = 0, b = 0;
    if (std::sscanf(line, "%500s %hd %hd", word, &a, &b) == 3) {
        date[0] = a;
        date[1] = b;
    }
}

} // namespace

namespace tav::costing {

bool readIndexFile(const std::string& path, COST_INDEX& t)
{
    std::FILE* f = std::fopen(tav::resolveCase(path).c_str(), "r");
    if (!f)
        return false;
    char line[IndexLineLength + 1];
    int n = 0;
    int lineNo = 0;
    while (std::fgets(line, sizeof line, f)) {
        ++lineNo;
        if (lineNo == 1) {
            readDate(line, t.base_date);
            continue;
        }
        if (lineNo == 2) {
            readDate(line, t.current_date);
            continue;
        }
        if (lineNo == 3 || std::strlen(line) < 2 || n >= TableEntries)
            continue;
        char code[IndexLineLength + 1] = {};
        short id = 0;
        float base = 0.0f, current = 0.0f;
        const int got = std::sscanf(line, " %500s %hd %f %f", code, &id, &base, &current);
        if (got < 2 || id <= 0)
            continue;
        t.key[n] = id;
        t.base[n] = got >= 3 ? base : 0.0f;
        t.current[n] = got >= 4 ? current : 0.0f;
        ++n;
    }
    tav::closeWrittenFile(f);
    return true;
}

bool writeIndexFile(const std::string& path, const COST_INDEX& t)
{
    std::FILE* f = tav::openFileToWrite(tav::resolveCase(path).c_str(), "w");
    if (!f)
        return false;
    std::fprintf(f, "Base     %hd %hd\n", t.base_date[0], t.base_date[1]);
    std::fprintf(f, "Current  %hd %hd\n", t.current_date[0], t.current_date[1]);
    std::fprintf(f, "Type    Type_ID     Base_Index    Current_Index\n");
    for (int i = 0; i < TableEntries; ++i) {
        const short id = t.key[i];
        if (id <= 0)
            continue;
        const char* code = id <= tav::MaxUnitType ? neqname[id] : "????";
        std::fprintf(f, "%s  %3d  %10.3f  %10.3f\n", code, int(id), double(t.base[i]),
                     double(t.current[i]));
    }
    const bool ok = tav::closeWrittenFile(f) == 0;
    return ok;
}

bool readCindxFile(const std::string& path, CostIndexRecord& r)
{
    std::FILE* f = std::fopen(tav::resolveCase(path).c_str(), "r");
    if (!f)
        return false;
    float* indexes = &r.composite;
    char line[IndexLineLength + 1];
    char word[IndexLineLength + 1];
    for (int k = 0; k < 14 && std::fgets(line, sizeof line, f); ++k) {
        if (k < 2) {
            short v = 0;
            if (std::sscanf(line, "%500s %hd", word, &v) == 2)
                r.date[k] = v;
        } else {
            float v = 0.0f;
            if (std::sscanf(line, "%500s %f", word, &v) == 2)
                indexes[k - 2] = v;
        }
    }
    tav::closeWrittenFile(f);
    return true;
}

float subIndexOf(const CostIndexRecord& r, short type)
{
    switch (type) {
    case unitCode(UnitType::HeatExchanger):
    case unitCode(UnitType::Lng):
        return r.exchangersTanks;
    case unitCode(UnitType::Pump):
    case unitCode(UnitType::Compressor):
        return r.pumpsCompressors;
    case unitCode(UnitType::Divider):
    case unitCode(UnitType::Valve):
    case unitCode(UnitType::Pipe):
    case unitCode(UnitType::ControlValve):
        return r.pipeValves;
    case unitCode(UnitType::Controller):
    case unitCode(UnitType::PidController):
        return r.instruments;
    default:
        return r.equipment;
    }
}

void applyCurrentIndexes(const CostIndexRecord& r, COST_INDEX& t)
{
    t.current_date[0] = r.date[0];
    t.current_date[1] = r.date[1];
    for (int i = 0; i < TableEntries; ++i)
        t.current[i] = subIndexOf(r, t.key[i]);
}

std::string costScriptStem(short type, double parameter59)
{
    if (type == UnitType::HeatExchanger) {
        const double kind = std::trunc(parameter59);
        if (kind >= 1.0 && kind <= 4.0)
            return ExchangerScripts[int(kind) - 1];
    }
    if (type < 1 || type > tav::MaxUnitType)
        return {};
    return std::string("$$$") + neqname[type];
}

ColumnShell columnShell(const float* p)
{
    ColumnShell s;
    const double D = p[64];
    const double P = p[59] > 0.0f ? double(p[59]) : 50.0;
    int trays = int(std::trunc(p[2]));
    if (p[72] > 0.0f)
        trays = int(std::trunc(p[72]));
    const double spacing = p[65] > 0.0f ? double(p[65]) : 2.0;
    s.height = p[66] > 0.0f ? double(p[66]) : trays * spacing;
    constexpr double Joint = 0.85, Stress = 13700.0, Corrosion = 0.03125;
    if (D > 0.0) {
        s.thickness = Column_Thickness(D, P, Joint, Stress, Corrosion);
        s.windThickness = Wind_Thickness(D, P, Joint, Stress, Corrosion, s.height, s.thickness);
    }
    if (s.windThickness < s.thickness)
        s.windThickness = s.thickness;
    s.thickness = std::max(s.thickness, 0.0);
    s.windThickness = std::max(s.windThickness, 0.0);
    return s;
}

} // namespace tav::costing

void Load_Cost_Index()
{
    COST_INDEX* t = table();
    if (!t)
        return;
    char path[FilePathSize] = {};
    if (Find_File(path, "$INDEX") == 0)
        (void)tav::costing::readIndexFile(path, *t);
    (void)tav::costing::readIndexFile(jobFile(".idx"), *t);
}

namespace {

std::vector<tav::costing::UnitCostText>& costs()
{
    static std::vector<tav::costing::UnitCostText> priced;
    return priced;
}

} // namespace

/// The parameter of the scripts' copy that holds the unit's design pressure.
constexpr int CostDesignPressure = 249;

void Equip_Cost(short unit)
{
    if (unit < 1)
        return;
    EBUFFER e {};
    if (Get_Unit_Rec(&e, unit) != 0 || e.type < 1)
        return;
    std::copy_n(e.params, NumUnitParams, uspec + 1);
    if (isColumn(e.type) && uspec[67] <= 0.0f && uspec[68] <= 0.0f && uspec[64] > 0.0f) {
        // The scripts price a column's shell by its wall; the unit keeps its own parameters.
        const tav::costing::ColumnShell s = tav::costing::columnShell(uspec);
        uspec[67] = float(s.thickness);
        uspec[68] = float(s.windThickness);
    }
    // The scripts' pressure factors take the design pressure from parameter 249 of their copy
    // (the last one a script's parameter array receives): the highest pressure [psia] of the
    // unit's streams (0 when none has one). No unit type keeps a value of its own there.
    double design = 0.0;
    for (const auto& ids : {unitInlets(e), unitOutlets(e)})
        for (short id : ids) {
            SBUFFER st {};
            if (id > 0 && Get_Stream_Rec(&st, id) == 0 && std::isfinite(st.pressure))
                design = std::max(design, double(st.pressure));
        }
    uspec[CostDesignPressure] = float(design);
    const std::string stem = tav::costing::costScriptStem(e.type, uspec[59]);
    // The scripts print their lines without the unit's name: the heading tells the units apart.
    // Heading, scripts and message go where the engine's messages go (the report when one is
    // open, the run's trace file, else the status line).
    const std::string code = e.type <= tav::MaxUnitType ? neqname[e.type] : "";
    DLL_prnmsg(CostHeading, int(unit), code.c_str());
    char path[FilePathSize] = {};
    if (!stem.empty() && Find_File(path, stem.c_str()) == 0) {
        tav::costing::UnitCostText priced;
        priced.unit = unit;
        priced.code = code;
        // The script's lines, as its results file keeps them, for the run's report: a line of
        // a warning (a size outside the correlation's range) is one of the run's warnings.
        const std::string job = infile;
        const std::string out = job + ".TM1", res = job + ".TM2", dbg = job + ".TMP";
        (void)tav::runUserExpressionParser(path, out.c_str(), res.c_str(), dbg.c_str());
        std::string text;
        (void)tav::readFile(res, text);
        for (const std::string& f : {out, res, dbg})
            tav::deleteFile(f);
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            line.erase(0, line.find_first_not_of(" \t"));
            line.erase(line.find_last_not_of(" \t\r") + 1);
            if (line.empty())
                continue;
            if (line.rfind("Warning:", 0) == 0)
                tav::noteRunWarning("Warning: equipment cost of unit " + std::to_string(unit) +
                                    " (" + code + "): " + line.substr(8 + 1));
            priced.lines.push_back(line);
        }
        costs().push_back(std::move(priced));
        return;
    }
    DLL_prnmsg(NoCostScript);
    prn_newline();
    // The costing option was asked for: the report's costs and the run's warnings say that this
    // unit's cost is not estimated, so a missing cost is never read as a zero one.
    const std::string line =
        "Warning: no cost script for this unit type: its cost is not estimated.";
    tav::costing::UnitCostText unpriced;
    unpriced.unit = unit;
    unpriced.code = code;
    unpriced.lines.push_back(line);
    costs().push_back(std::move(unpriced));
    tav::noteRunWarning("Warning: equipment cost of unit " + std::to_string(unit) + " (" + code +
                        "): " + line.substr(8 + 1));
}

namespace tav::costing {

const std::vector<UnitCostText>& runCosts()
{
    return costs();
}

void clearRunCosts()
{
    costs().clear();
}

} // namespace tav::costing

/// Edits the current cost indexes and writes them into the table and the job's index file.
void Edit_Cost_Indices()
{
    CostIndexRecord rec {};
    char path[FilePathSize] = {};
    if (Find_File(path, "$CINDX") == 0)
        (void)tav::costing::readCindxFile(path, rec);
    short notEmpty = 0;
    const short fd = open_binary(jobFile(".cdx").c_str(), &notEmpty);
    if (fd >= 0 && notEmpty != 0) {
        const std::int64_t got = tav::fileReadAt(fd, &rec, sizeof rec, 0);
        (void)got; // a shorter file overwrites only its own length
    }
    (void)Do_SS_Form("CEINDEX", &rec, 0, 0, sizeof rec);
    if (fd >= 0) {
        if (tav::fileWriteAt(fd, &rec, sizeof rec, 0) != std::int64_t(sizeof rec))
            Disp_Error_String("The job's cost-index file could not be written.");
        tav::fileClose(fd);
    }
    if (COST_INDEX* t = table()) {
        tav::costing::applyCurrentIndexes(rec, *t);
        (void)tav::costing::writeIndexFile(jobFile(".idx"), *t);
    }
}

/// Costs one picked unit into a report of its own.
void Unit_Cost_Report(short promptId)
{
    char prompt[100] = {};
    Get_Stri(promptId, prompt);
    short ids[1] = {0};
    if (Sel_Unit_Ids(ids, 1, 0, nullptr, prompt) <= 0 || ids[0] <= 0)
        return;
    const int savedDest = Get_Rpt_Dest();
    Set_Rpt_Dest(CostReportDest);
    Open_Report(reinterpret_cast<RptHeaderFn>(&newpage_header), nullptr);
    Equip_Cost(ids[0]);
    Close_Report();
    Set_Rpt_Dest(savedDest);
}

void Sel_Equip_Cost(void (*costUnit)())
{
    Load_Cost_Index();
    int choice = 0;
    for (;;) {
        Repaint_Wndo();
        choice = doQuickMenu("RELL.MSG", "@CS01", "@CS00", 10, 32, 1, choice);
        if (choice == 1)
            Edit_Cost_Indices();
        else if (choice == 2)
            costUnit != nullptr ? costUnit() : Unit_Cost_Report(PickCostedUnit);
        else if (choice == 0 || choice == -1)
            return;
    }
}
