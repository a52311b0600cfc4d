// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Data maps in a job description.
#include "tools/tavjob/DataMapStatements.h"

#include "engine/CompData.h"
#include "engine/UnitType.h"
#include "engine/jobpaths.h"
#include "platform/Error.h"
#include "spreadsheet/DataMap.h"
#include "spreadsheet/UserRates.h"
#include "spreadsheet/WorkbookUnit.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace tav::jobtool {

namespace {

/// The type number of the workbook unit.
constexpr short WorkbookUnitType = tav::unitCode(tav::UnitType::Excel);

int ruleOf(const std::string& text,
           bool nothingAllowed,
           const std::function<void(const std::string&)>& fail)
{
    if (text.size() != 1 || text[0] < (nothingAllowed ? '0' : '1') || text[0] > '3')
        fail("data-map rule \"" + text + "\" is not " + (nothingAllowed ? "0" : "1") + " to 3");
    return text[0] - '0';
}

short unitId(const std::string& text, const std::function<void(const std::string&)>& fail)
{
    const long id = std::atol(text.c_str());
    if (id < 1 || id > 32767 || std::to_string(id) != text)
        fail("unit \"" + text + "\" is not an id from 1 to 32767");
    return short(id);
}

} // namespace

bool readDataMapStatement(const std::vector<std::string>& w,
                          JobDescription& job,
                          const std::function<void(const std::string&)>& fail)
{
    if (w.empty() || (w[0] != "datamap" && w[0] != "map" && w[0] != "workbook" && w[0] != "rates" &&
                      w[0] != "rate"))
        return false;
    if (w[0] == "rates") {
        UserRateInput rates;
        if (w.size() != 6 || w[2] != "workbook" || w[4] != "module")
            fail("\"rates\" takes a unit id, its workbook and its module file: rates 3 workbook "
                 "krate.ods module krate.bas");
        rates.unit = unitId(w[1], fail);
        rates.workbook = w[3];
        rates.module = w[5];
        job.userRates.push_back(rates);
        return true;
    }
    if (w[0] == "rate") {
        if (w.size() < 4)
            fail("\"rate\" takes a unit id, the reaction number and the expression: rate 3 1 "
                 "RxnRate001 = FF * ExpERT * C001");
        const short unit = unitId(w[1], fail);
        const auto rates = std::find_if(job.userRates.begin(), job.userRates.end(),
                                        [unit](const UserRateInput& r) { return r.unit == unit; });
        if (rates == job.userRates.end())
            fail("\"rate\" for unit " + w[1] + " follows its \"rates\" statement");
        const long reaction = std::atol(w[2].c_str());
        if (reaction < 1 || reaction > 300)
            fail("reaction \"" + w[2] + "\" is not 1 to 300");
        std::string expression = w[3];
        for (std::size_t i = 4; i < w.size(); ++i)
            expression += " " + w[i];
        if (expression.size() > 999)
            fail("a rate expression has at most 999 characters");
        if (rates->expressions.size() < std::size_t(reaction))
            rates->expressions.resize(std::size_t(reaction));
        std::string& text = rates->expressions[std::size_t(reaction - 1)];
        text += (text.empty() ? "" : "\r\n") + expression;
        return true;
    }
    if (w[0] == "workbook") {
        WorkbookUnitInput unit;
        if (w.size() < 3)
            fail("\"workbook\" takes a unit id, the workbook and its macros: workbook 3 calc.ods "
                 "macro ExcelUop");
        unit.unit = unitId(w[1], fail);
        unit.workbook = w[2];
        for (std::size_t i = 3; i < w.size(); i += 2) {
            if (w[i] != "macro" || i + 1 >= w.size())
                fail("\"" + w[i] + "\" is not \"macro NAME\"");
            if (w[i + 1].size() > 39)
                fail("macro name \"" + w[i + 1] + "\" is longer than 39 characters");
            unit.macros.push_back(w[i + 1]);
        }
        if (unit.macros.size() > 20)
            fail("a workbook unit runs at most 20 macros");
        for (const WorkbookUnitInput& other : job.workbookUnits)
            if (other.unit == unit.unit)
                fail("unit " + w[1] + " has its workbook already");
        job.workbookUnits.push_back(unit);
        return true;
    }
    if (w[0] == "map") {
        if (job.dataMaps.empty())
            fail("\"map\" follows a \"datamap\" statement");
        if (w.size() != 8)
            fail("\"map\" takes rule, object type, ids, variable, column, row and weight: "
                 "map 1 1 4 1 B 5 1");
        ruleOf(w[1], false, fail);
        ruleOf(w[2], false, fail);
        std::string line = w[1];
        for (std::size_t i = 2; i < w.size(); ++i)
            line += " " + w[i];
        job.dataMaps.back().lines.push_back(line);
        return true;
    }
    DataMapInput map;
    if (w.size() < 2 || w[1].find_first_of("/\\") != std::string::npos)
        fail("\"datamap\" needs a name without a folder: datamap FEED workbook plant.ods sheet "
             "Data");
    map.name = w[1];
    for (std::size_t i = 2; i < w.size(); i += 2) {
        if (i + 1 >= w.size())
            fail("\"" + w[i] + "\" needs a value");
        if (w[i] == "workbook")
            map.workbook = w[i + 1];
        else if (w[i] == "sheet")
            map.sheet = w[i + 1];
        else if (w[i] == "before")
            map.before = ruleOf(w[i + 1], true, fail);
        else if (w[i] == "after")
            map.after = ruleOf(w[i + 1], true, fail);
        else if (w[i] == "unit")
            map.unit = unitId(w[i + 1], fail);
        else
            fail("\"" + w[i] + "\" is not workbook, sheet, before, after or unit");
    }
    if (map.workbook.empty() || map.sheet.empty())
        fail("\"datamap\" needs a workbook and a sheet");
    for (const DataMapInput& other : job.dataMaps)
        if (other.name == map.name)
            fail("data map " + map.name + " is given twice");
    job.dataMaps.push_back(map);
    return true;
}

void writeDataMaps(const JobDescription& job, const std::string& folder)
{
    std::vector<DataMapListEntry> list;
    for (const DataMapInput& m : job.dataMaps) {
        if (!WriteTextDataMap(Get_Job_File((m.name + ".DMT").c_str()), m.workbook, m.sheet,
                              m.lines))
            throw Error(folder, "the data map " + m.name + ".DMT cannot be written");
        if (m.unit == 0)
            list.push_back({m.name + ".DMF", m.before, m.after});
    }
    if (!list.empty() && !WriteTextDataMapList(Get_Job_File((job.name + ".xdm").c_str()), list))
        throw Error(folder, "the data-map list " + job.name + ".xdm cannot be written");

    for (const WorkbookUnitInput& w : job.workbookUnits) {
        const auto u = std::find_if(job.units.begin(), job.units.end(),
                                    [&](const UnitOperation& x) { return x.id == w.unit; });
        if (u == job.units.end() || u->type != WorkbookUnitType)
            throw Error(folder, "unit " + std::to_string(w.unit) +
                                    " of a \"workbook\" line is no EXCL unit of the job");
        EXCELSETTING record {};
        tav::xls::setSettingText(record.workbook, sizeof record.workbook, w.workbook);
        for (std::size_t k = 0; k < w.macros.size(); ++k)
            tav::xls::setSettingText(record.macros[k], sizeof record.macros[k], w.macros[k]);
        int slot = 0;
        for (const DataMapInput& m : job.dataMaps) {
            if (m.unit != w.unit || slot >= 10)
                continue;
            tav::xls::setSettingText(record.dataMaps[slot], sizeof record.dataMaps[slot],
                                     m.name + ".DMF");
            record.beforeRule[slot] = std::uint16_t(m.before);
            record.afterRule[slot] = std::uint16_t(m.after);
            ++slot;
        }
        if (!tav::xls::WriteExcelSetting(w.unit, record))
            throw Error(folder, "the settings of workbook unit " + std::to_string(w.unit) +
                                    " cannot be written");
    }

    for (const UserRateInput& r : job.userRates) {
        auto record = std::make_unique<UREXPSETTING>();
        std::memset(record.get(), 0, sizeof *record);
        tav::xls::setSettingText(record->workbook, 200, r.workbook);
        tav::xls::setSettingText(record->moduleFile, sizeof record->moduleFile, r.module);
        for (std::size_t k = 0; k < r.expressions.size(); ++k)
            tav::xls::setSettingText(record->expressions[k], sizeof record->expressions[k],
                                     r.expressions[k]);
        if (!tav::xls::WriteUserRateSetting(r.unit, *record) ||
            !tav::xls::WriteUserRxnModule(*record, int(r.expressions.size()),
                                          tav::xls::BuildRxnVariableNames(nc)))
            throw Error(folder, "the rate expressions of unit " + std::to_string(r.unit) +
                                    " cannot be written");
    }
}

} // namespace tav::jobtool
