// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The report of a study's results file: the report's format file expanded with the keywords of
/// the analysis blocks and their points, shown in a report window.
#include "basekit/DocHelpers.h"
#include "basekit/FileNames.h"
#include "basekit/NkObArray.h"
#include "basekit/NkRptDoc.h"
#include "basekit/NkVector.h"
#include "basekit/StringFuncs.h"
#include "previous/paramstudy4/SAObject.h"
#include "previous/paramstudy4/SensitivityStudy.h"
#include "previous/paramstudy4/StudyTexts.h"
#include "previous/reportkit4/BuildReportArray.h"

#include <algorithm>
#include <array>
#include <memory>

namespace vq4 {

namespace {

/// The report cursor, valid only during one ReportSensitivity: the loaded results, the index of
/// the current block's head and of the current point.
struct SAReportCursor
{
    NkObArray* results = nullptr;
    int analysis = -1;
    int point = -1;
};

SAReportCursor& saCursor()
{
    static SAReportCursor cursor;
    return cursor;
}

SAObject* saReportHead()
{
    const SAReportCursor& c = saCursor();
    if (!c.results || c.analysis < 0 || c.analysis >= c.results->GetSize())
        return nullptr;
    return dynamic_cast<SAObject*>(c.results->GetAt(c.analysis));
}

NkVector* saReportPoint()
{
    const SAReportCursor& c = saCursor();
    if (!c.results || c.point < 0 || c.point >= c.results->GetSize())
        return nullptr;
    return dynamic_cast<NkVector*>(c.results->GetAt(c.point));
}

int saStartAnalysis(
    std::vector<std::string>&, std::string&, const std::string&, const std::string&, int, int)
{
    SAReportCursor& c = saCursor();
    int result = 1;
    if (c.point > c.analysis) {
        result = 0;
        for (int i = c.point + 1; i < c.results->GetSize(); ++i)
            if (dynamic_cast<SAObject*>(c.results->GetAt(i))) {
                c.analysis = i;
                result = 1;
                break;
            }
    }
    c.point = c.analysis + 1;
    return result;
}

int saPlotType(std::vector<std::string>&,
               std::string& text,
               const std::string& field,
               const std::string&,
               int,
               int)
{
    const SAObject* head = saReportHead();
    const bool parameter = head && head->HasParamVar();
    FormatReportField(text, field, saString(parameter ? SaParamPlotText : SaXYPlotText));
    return 1;
}

int saDepSection(int first, int last)
{
    const SAObject* head = saReportHead();
    if (!head)
        return 0;
    for (int k = first; k <= last; ++k)
        if (head->depVar[k - 1].objType != 0)
            return 1;
    return 0;
}

int saSection1to4(
    std::vector<std::string>&, std::string&, const std::string&, const std::string&, int, int)
{
    return saDepSection(1, 4);
}

int saSection5to8(
    std::vector<std::string>&, std::string&, const std::string&, const std::string&, int, int)
{
    return saDepSection(5, 8);
}

int saSection9to10(
    std::vector<std::string>&, std::string&, const std::string&, const std::string&, int, int)
{
    return saDepSection(9, 10);
}

int saEndSection(
    std::vector<std::string>&, std::string&, const std::string&, const std::string&, int, int)
{
    return 0;
}

int saStartLoop(
    std::vector<std::string>&, std::string&, const std::string&, const std::string&, int, int)
{
    if (saReportPoint())
        return 1;
    SAReportCursor& c = saCursor();
    c.point = c.analysis + 1;
    return 0;
}

int saEndLoop(
    std::vector<std::string>&, std::string&, const std::string&, const std::string&, int, int)
{
    ++saCursor().point;
    return 1;
}

/// Rows 8 to 20: the labels of the run number, the independent, the parameter and the dependent
/// variables.
int saVarName(std::vector<std::string>&,
              std::string& text,
              const std::string& field,
              const std::string&,
              int row,
              int)
{
    const SAObject* head = saReportHead();
    std::string name;
    if (head) {
        const int k = row - 8;
        if (k == 0) {
            name = head->seqNoVar.label;
        } else if (k == 1) {
            name = head->indepVar.label;
        } else if (k == 2) {
            if (head->HasParamVar())
                name = head->paramVar.label;
        } else {
            const SAVarInfo& v = head->depVar[k - 3];
            if (v.objType != 0)
                name = v.label.empty() ? saFormat(SaDepVarNumber, unsigned(k - 2)) : v.label;
        }
    }
    FormatReportField(text, field, name);
    return 1;
}

/// Rows 21 to 33: the values of the current point.
int saVarValue(std::vector<std::string>&,
               std::string& text,
               const std::string& field,
               const std::string&,
               int row,
               int)
{
    const SAObject* head = saReportHead();
    const NkVector* point = saReportPoint();
    const int column = row - 21;
    if (!head || !point || column >= point->GetSize())
        return 1;
    if (column == 2 && !head->HasParamVar())
        return 1;
    if (column >= 3 && head->depVar[column - 3].objType == 0)
        return 1;
    FormatReportField(text, field, (*point)[column]);
    return 1;
}

const BldRptTable* saReportTable()
{
    static const std::array<BldRptTable, 34> table = [] {
        std::array<BldRptTable, 34> t {};
        const char* const heads[] = {"START_ANALYSIS",   "PLOT_TYPE",         "START_SECTION1_4",
                                     "START_SECTION5_8", "START_SECTION9_10", "END_SECTION",
                                     "START_LOOP",       "END_LOOP"};
        const BldRptFn fns[] = {saStartAnalysis, saPlotType,   saSection1to4, saSection5to8,
                                saSection9to10,  saEndSection, saStartLoop,   saEndLoop};
        for (unsigned i = 0; i < 8; ++i)
            t[i] = {i, heads[i], fns[i]};
        static const char* const names[] = {
            "SEQNONAME", "INDEPNAME", "PARAMNAME", "DEP1NAME", "DEP2NAME", "DEP3NAME", "DEP4NAME",
            "DEP5NAME",  "DEP6NAME",  "DEP7NAME",  "DEP8NAME", "DEP9NAME", "DEP10NAME"};
        static const char* const values[] = {
            "SEQNOVAR", "INDEPVAR", "PARAMVAR", "DEP1VAR", "DEP2VAR", "DEP3VAR", "DEP4VAR",
            "DEP5VAR",  "DEP6VAR",  "DEP7VAR",  "DEP8VAR", "DEP9VAR", "DEP10VAR"};
        for (unsigned i = 0; i < 13; ++i) {
            t[8 + i] = {8 + i, names[i], saVarName};
            t[21 + i] = {21 + i, values[i], saVarValue};
        }
        return t;
    }();
    return table.data();
}

/// Two header lines: the title of the current study centred, then an empty line.
int saReportPageHeader(std::string& line, int width, int index)
{
    if (index == 0) {
        std::unique_ptr<SAObject> study(LoadCurSAObject());
        const std::string title =
            study ? saFormat(SaReportTitle, study->name.c_str(), study->resultsName.c_str())
                  : std::string();
        const int blanks = std::max(0, (width - int(title.size())) / 2);
        line = std::string(std::size_t(blanks), ' ') + title;
        return int(line.size());
    }
    if (index == 1) {
        line.clear();
        return 0;
    }
    return 2;
}

} // namespace

void ReportSensitivity()
{
    std::unique_ptr<SAObject> study(LoadCurSAObject());
    if (!study)
        return;
    const std::string base = GetSAResultsBaseName(*study);
    auto results = std::make_unique<NkObArray>();
    results->Load(GetSAResultsPath(*study));
    SAReportCursor& c = saCursor();
    c = {results.get(), 0, -1};
    if (results->GetSize() == 0) {
        saMessage(SaResultsEmpty, base.c_str());
    } else if (!dynamic_cast<SAObject*>(results->GetAt(0))) {
        saMessage(SaResultsCorrupt, base.c_str());
    } else {
        std::string path;
        if (!FindTavrinoFile(path, GetSAReportTemplateName())) {
            saMessage(SaFileMissing, GetSAReportTemplateName());
        } else {
            auto* lines = new std::vector<std::string>;
            BuildReportArray(*lines, path, saReportTable(), 34);
            const SAObject* head = saReportHead();
            auto* doc = new NkRptDoc(lines, saReportPageHeader);
            doc->SetTitle(saFormat(SaReportTitle, head ? head->name.c_str() : "",
                                   head ? head->resultsName.c_str() : ""));
            LaunchNewDocument(doc);
        }
    }
    c = {};
}

} // namespace vq4
