// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The regression report: the keyword table of its format file and the formatters that write the
/// rate-equation units, the kinetics, the controls, the experiments' conditions, the regressed
/// parameters, the fit's error measures and the measured and regressed data.
#include "previous/kineticfit4/FitReport.h"

#include "basekit/MsgBoxes.h"
#include "basekit/Nka.h"
#include "basekit/Nkf.h"
#include "basekit/Nkv.h"
#include "basekit/ProductDirs.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPDataBase.h"
#include "platform/Host.h"
#include "previous/kineticfit4/AnalysisKeys.h"
#include "previous/kineticfit4/RateAnalysis.h"
#include "previous/kineticfit4/RateFitTexts.h"
#include "previous/kineticfit4/RateRegr.h"
#include "previous/kineticfit4/ReactionKinetics.h"
#include "previous/unitkit4/EUConvert4.h"
#include "resources/sharedres/ResourceChain.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

namespace vq4 {

namespace {

/// The analysis the report is being built for (set for one build only).
RawRateRegObj* reportAnalysis = nullptr;

// Dereferences the shared analysis pointer without a check, so it and the formatters built on it
// may run only inside BuildRateRegressionReport, which sets the pointer.
UnitOpDataArray& reportSettings()
{
    return reportAnalysis->m_settings;
}

// The result starts at 0, so it is defined even when the unload stores nothing into it.
int reportInt(int key)
{
    int v = 0;
    reportSettings().UnloadIntObj(v, AnalysisKeyRecord(key));
    return v;
}

// The format attribute makes GCC and Clang check the arguments against the format string, as they
// do for printf; argument 1 is the format and the variable ones start at 2.
std::string printed(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string printed(const char* format, ...)
{
    // vsnprintf cuts longer text to 1199 characters plus the terminator, so a long experiment or
    // component name shortens the line instead of overrunning the buffer.
    char buffer[1200];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

// Adds one line laid out by spec. When FormatReportField refuses the spec, the unformatted text
// goes in instead, so the line is never dropped.
void appendFormatted(std::vector<std::string>& lines,
                     const std::string& spec,
                     const std::string& text)
{
    std::string field;
    if (!FormatReportField(field, spec, text))
        field = text;
    lines.push_back(field);
}

int rptTitle(std::vector<std::string>&,
             std::string& text,
             const std::string& spec,
             const std::string&,
             int,
             int)
{
    const std::time_t now = std::time(nullptr);
    // Both patterns give eight characters plus the terminator, so 16 bytes are enough.
    char time[16];
    char date[16];
    std::strftime(time, sizeof time, "%H:%M:%S", std::localtime(&now));
    std::strftime(date, sizeof date, "%m/%d/%y", std::localtime(&now));
    FormatReportField(text, spec, printed("%s   %s   %s", GetJobCode().c_str(), time, date));
    return 1;
}

int rptWhole(std::vector<std::string>&,
             std::string& text,
             const std::string& spec,
             const std::string&,
             int row,
             int)
{
    // row indexes RateReportTable, and the id found there doubles as the settings key: row 1 holds
    // id 1, so the value under key 1 is printed.
    FormatReportField(text, spec, unsigned(reportInt(int(RateReportTable[row].id))));
    return 1;
}

int rptUnitName(std::vector<std::string>&,
                std::string& text,
                const std::string& spec,
                const std::string&,
                int row,
                int)
{
    const int key = int(RateReportTable[row].id);
    const int option = reportInt(key);
    // Keys 2, 3 and 4 choose the time, volume and heat names; any other row bound to this
    // formatter, here only id 5, takes the mole name.
    const char* name = key == 2   ? GetDynTimeIntervalStr(option)
                       : key == 3 ? GetLiqVolStr(option)
                       : key == 4 ? GetHeatStr(option)
                                  : GetMoleStr(option);
    // A null name becomes empty text, because building a std::string from a null pointer is
    // undefined.
    FormatReportField(text, spec, std::string(name ? name : ""));
    return 1;
}

int rptReal(std::vector<std::string>&,
            std::string& text,
            const std::string& spec,
            const std::string&,
            int row,
            int)
{
    const int key = int(RateReportTable[row].id);
    double v = 0.0;
    reportSettings().UnloadFloatObj(v, AnalysisKeyRecord(key), 1);
    // Zero counts as "not given": text stays as the caller passed it, yet the return value is
    // still 1.
    if (v != 0.0)
        FormatReportField(text, spec, v);
    return 1;
}

int rptChoice(std::vector<std::string>&,
              std::string& text,
              const std::string& spec,
              const std::string&,
              int row,
              int)
{
    const int key = int(RateReportTable[row].id);
    const int v = reportInt(key);
    // Each option has two wordings, 0 for the first and anything else for the second. Key 14 falls
    // into the last branch.
    const char* shown = key == 12 ? (v == 0 ? "Linear regression" : "Non linear regression")
                        : key == 13
                            ? (v == 0 ? "Least median square (LMS)" : "Levenberg-Marquardt (LVM)")
                            : (v == 0 ? "Isothermal reactor" : "Non isothermal reactor");
    FormatReportField(text, spec, std::string(shown));
    return 1;
}

// Serves five table rows, one reaction per call. iteration counts from 0 while reactions are
// stored from 1: with two reactions, iterations 0 and 1 print reactions 1 and 2, and iteration 2
// returns 0. The rows with ids 8 to 11 fill text; id 32 appends its own lines instead.
int rptKinetics(std::vector<std::string>& lines,
                std::string& text,
                const std::string& spec,
                const std::string&,
                int row,
                int iteration)
{
    if (iteration == reportInt(KeyReactionCount))
        return 0;
    const int reaction = iteration + 1;
    const int key = int(RateReportTable[row].id);
    ReactionKineticsRecord record;
    // A reaction that cannot be loaded prints nothing. The component row then returns 0, as it
    // does after a successful load, and the single-value rows return 1, also as they do otherwise.
    if (!LoadReactionKinetics(reportSettings(), reaction, record))
        return key == 32 ? 0 : 1;
    switch (key) {
    case 8:
        // The number and its caption are joined first, so spec is applied to one finished string
        // rather than to a number.
        FormatReportField(text, spec,
                          printed("%12.4g %-s %-5u ", record.frequencyFactor, " for reaction ",
                                  unsigned(reaction)));
        return 1;
    case 9:
    case 10:
    case 11: {
        const double v = key == 9    ? record.activationEnergy
                         : key == 10 ? record.beta
                                     : record.heatOfReaction;
        if (v != 0.0)
            FormatReportField(text, spec, v);
        return 1;
    }
    // Reached by id 32, the only other row bound to this formatter. It writes one line per
    // component straight into lines and leaves text alone.
    default:
        for (const ReactionComponentTerms& c : record.components) {
            const NkCompArray* comps = GetCompArray();
            // A component that is no longer in the component array, or that has no database to
            // name it, is left out; the others still print.
            if (!comps || comps->GetArrayPos(c.component) < 0 || !GetCOMPDB())
                continue;
            appendFormatted(lines, spec,
                            printed("   %-15s %11.4g %11.4g %11.4g %11.4g %11.4g",
                                    GetCOMPDB()->GetCompName(c.component).c_str(), c.stoich,
                                    c.expFactor, c.adsorbFactor, c.adsorbEnergy, c.adsorbExponent));
        }
        return 0;
    }
}

int rptConditions(std::vector<std::string>& lines,
                  std::string&,
                  const std::string& spec,
                  const std::string&,
                  int,
                  int)
{
    // Counts skipped experiments too, so the printed number is the position in the list: if the
    // second of three is not in use, the report shows Expr1 and Expr3.
    int number = 0;
    for (POSITION pos = reportAnalysis->m_experiments.GetHeadPosition(); pos;) {
        // The static_cast checks nothing at run time; it relies on the list holding
        // RawExperimentObj items only.
        const auto* e =
            static_cast<const RawExperimentObj*>(reportAnalysis->m_experiments.GetNext(pos));
        ++number;
        if (!e->m_inUse)
            continue;
        appendFormatted(lines, spec, printed("     %s%d - %s", "Expr", number, e->m_name.c_str()));
        const char* tUnit = GetTemperatureStr(e->m_temperatureUnits);
        const char* pUnit = GetPressureStr(e->m_pressureUnits);
        const double p = GetPressure(e->m_pressure, e->m_pressureUnits);
        // A temperature of exactly 0 means none was entered, so the value is left blank while its
        // unit still prints. These detail lines bypass spec; only the experiment's heading uses
        // it.
        if (e->m_temperature != 0.0)
            lines.push_back(printed("     %s  %12.4g %s    %s %12.4g %s", "Reaction temperature",
                                    GetTemperature(e->m_temperature, e->m_temperatureUnits), tUnit,
                                    "Reaction pressure", p, pUnit));
        else
            lines.push_back(printed("     %s  %s %s    %s %12.4g %s", "Reaction temperature", "",
                                    tUnit, "Reaction pressure", p, pUnit));
        // The agitator speed prints as 0 unless the experiment is flagged as running at constant
        // speed.
        lines.push_back(printed("     %s  %12.4g %s    %s %12.4g", "Reaction volume",
                                GetLiqVol(e->m_volume, e->m_volumeUnits),
                                GetLiqVolStr(e->m_volumeUnits), "Agitator speed rpm",
                                e->m_constantAgitatorSpeed ? e->m_agitatorSpeed : 0.0));
    }
    return 0;
}

int rptParameters(std::vector<std::string>& lines,
                  std::string&,
                  const std::string& spec,
                  const std::string&,
                  int,
                  int)
{
    // dynamic_cast gives null when the entry is absent or of another type; the section then ends
    // before its heading is written.
    const auto* list =
        dynamic_cast<const Nka*>(reportSettings().GetData(KeyRegressedParameters, 1));
    if (!list || !list->GetArray())
        return 0;
    appendFormatted(lines, spec,
                    printed("     %-s    %-s", "Name of parameter         Regressed parameters",
                            " for reaction "));
    // The parameter names form two groups, the second starting at 6. Kind 2 reads name 2 when the
    // mode is 0 and name 8 otherwise.
    const int base = reportInt(KeyMode) == 0 ? 0 : 6;
    const RawRateRegObj& a = *reportAnalysis;
    for (int i = 0; i < list->GetArray()->GetSize(); ++i) {
        const auto* value = dynamic_cast<const Nkf*>(list->GetArray()->GetAt(i));
        // The kind, component and reaction arrays run parallel to the value list. Where one is
        // shorter, its default applies: kind 0, no component, reaction 1.
        const int kind = i < a.m_paramNames.GetSize() ? a.m_paramNames[i] : 0;
        std::string name = RateParameterName(base + kind);
        const int component = i < a.m_paramComponents.GetSize() ? a.m_paramComponents[i] : 0;
        if (component > 0 && GetCOMPDB())
            name = GetCOMPDB()->GetCompName(unsigned(component)) + " " + name;
        // Reactions are stored from 0 here and printed from 1, so a stored 1 prints as 2.
        const int reaction = i < a.m_paramReactions.GetSize() ? a.m_paramReactions[i] + 1 : 1;
        // An entry that is not an Nkf still gets its line, with 0 as the value, so later
        // parameters keep their place.
        appendFormatted(lines, spec,
                        printed("     %25s    %12.4g  %15d", name.c_str(),
                                value ? double(value->GetValue()) : 0.0, reaction));
    }
    return 0;
}

std::string labelOf(const ColumnObj& c)
{
    return GetColumnLabel(c.m_unitCategory, c.m_units, c.m_component);
}

// Writes the measured table and then the regressed one, both per experiment. The checks come
// before the first heading, so declining or lacking a regression leaves no partial section in
// lines.
int rptData(std::vector<std::string>& lines,
            std::string&,
            const std::string& spec,
            const std::string&,
            int,
            int)
{
    // The second button, No, is the default, and any answer but Yes leaves the section out.
    if (BeepMsgBox("Include the regressed dependent variable in your report?",
                   tav::MbYesNo | tav::MbDefButton2, tav::MbIconQuestion, 0) != tav::IdYes)
        return 0;
    // A local object built from the raw analysis supplies the experiments and columns below. The
    // references into it are valid only until this function returns.
    RateRegObj prepared(*reportAnalysis);
    if (prepared.m_experiments.GetSize() == 0)
        return 0;
    const ExperimentObj& first = *prepared.GetExperiment(0);
    // Positions of the dependent columns, taken from the first experiment and reused for the
    // others. Their number is capped by m_depKinds: with columns 2 and 3 dependent and one kind,
    // only column 2 is kept.
    std::vector<int> dependent;
    for (int c = 0; c < first.m_columns.GetSize(); ++c)
        if (first.GetColumn(c)->m_dependent &&
            int(dependent.size()) < reportAnalysis->m_depKinds.GetSize())
            dependent.push_back(c);
    const auto* axis = dynamic_cast<const Nkv*>(reportSettings().GetData(KeyXAxis, 1));
    if (!axis || axis->GetLength() < 4) {
        BeepMsgBox("Please do regression first, then plot", tav::MbOk, tav::MbIconWarning, 0);
        return 0;
    }
    // The x column's position is stored as the first four bytes of the buffer; memcpy reads it
    // without relying on the buffer's alignment.
    std::int32_t xPos = 0;
    std::memcpy(&xPos, axis->GetBuffer(), 4);
    const auto* descriptions =
        dynamic_cast<const Nka*>(reportSettings().GetData(KeyCurveDescriptions, 1));
    const auto* curves = dynamic_cast<const Nka*>(reportSettings().GetData(KeyRegressedCurves, 1));
    if (!curves || !curves->GetArray() || curves->GetArray()->GetSize() == 0) {
        BeepMsgBox("No regression data", tav::MbOk, tav::MbIconWarning, 0);
        return 0;
    }
    appendFormatted(lines, spec, "Experimental Data");
    for (int e = 0; e < prepared.m_experiments.GetSize(); ++e) {
        const ExperimentObj& ex = *prepared.GetExperiment(e);
        appendFormatted(lines, spec, printed("%s%d - %s", "Expr", e + 1, ex.m_name.c_str()));
        // The position comes from stored data, so it is checked against each experiment; if it
        // does not fit, only the experiment's name line appears.
        if (xPos < 0 || xPos >= ex.m_columns.GetSize())
            continue;
        const ColumnObj& xc = *ex.GetColumn(xPos);
        std::string header = labelOf(xc) + "      ";
        for (int d : dependent)
            if (d < ex.m_columns.GetSize())
                header += labelOf(*ex.GetColumn(d)) + "      ";
        lines.push_back(header);
        // The x column sets the number of rows. A dependent column that is shorter or absent
        // prints 0, which keeps the later values in their places.
        for (int i = 0; i < xc.m_values.GetSize(); ++i) {
            std::string line = printed("%12.4g     ", xc.m_values[i]);
            for (int d : dependent) {
                const ColumnObj* dc = d < ex.m_columns.GetSize() ? ex.GetColumn(d) : nullptr;
                line += printed("%12.4g     ",
                                dc && i < dc->m_values.GetSize() ? dc->m_values[i] : 0.0);
            }
            lines.push_back(line);
        }
    }
    appendFormatted(lines, spec, "Regressed Data");
    // Reads which experiment and column curve k belongs to, as two 32-bit integers. Without a
    // usable description both stay -1, which matches no experiment, so the curve is not printed.
    auto record = [&](int k, std::int32_t& experiment, std::int32_t& column) {
        experiment = -1;
        column = -1;
        const NkObArray* list = descriptions ? descriptions->GetArray() : nullptr;
        const auto* v =
            list && k < list->GetSize() ? dynamic_cast<const Nkv*>(list->GetAt(k)) : nullptr;
        if (v && v->GetLength() >= 8) {
            std::memcpy(&experiment, v->GetBuffer(), 4);
            std::memcpy(&column, v->GetBuffer() + 4, 4);
        }
    };
    // A point is 16 bytes, x then y as doubles. On false, x and y are left untouched, so callers
    // must test the result before using them.
    auto pointAt = [](const Nka* curve, int i, double& x, double& y) {
        const NkObArray* pts = curve ? curve->GetArray() : nullptr;
        const auto* p =
            pts && i < pts->GetSize() ? dynamic_cast<const Nkv*>(pts->GetAt(i)) : nullptr;
        if (!p || p->GetLength() < 16)
            return false;
        std::memcpy(&x, p->GetBuffer(), 8);
        std::memcpy(&y, p->GetBuffer() + 8, 8);
        return true;
    };
    for (int e = 0; e < prepared.m_experiments.GetSize(); ++e) {
        const ExperimentObj& ex = *prepared.GetExperiment(e);
        appendFormatted(
            lines, spec,
            printed("%s %s%d - %s", "Regressed Data", "Expr", e + 1, ex.m_name.c_str()));
        std::vector<const Nka*> mine;
        std::string header;
        // Curves and descriptions share the index k. Descriptions count experiments from 0, hence
        // the comparison with e rather than with the printed e + 1.
        for (int k = 0; k < curves->GetArray()->GetSize(); ++k) {
            std::int32_t experiment = 0;
            std::int32_t column = 0;
            record(k, experiment, column);
            if (experiment != e)
                continue;
            // The x label goes in once, ahead of the first matching curve.
            if (mine.empty() && xPos >= 0 && xPos < ex.m_columns.GetSize())
                header += labelOf(*ex.GetColumn(xPos));
            if (column >= 0 && column < ex.m_columns.GetSize())
                header += "     " + labelOf(*ex.GetColumn(column));
            // A curve of the wrong type is kept as null so that the others hold their column; the
            // row count and pointAt both accept null.
            mine.push_back(dynamic_cast<const Nka*>(curves->GetArray()->GetAt(k)));
        }
        lines.push_back(header);
        int rows = 0;
        for (const Nka* c : mine)
            rows = std::max(rows, c && c->GetArray() ? c->GetArray()->GetSize() : 0);
        // Limits the y columns to the number of dependent kinds: three curves with two kinds print
        // two.
        const int columns = std::min(int(mine.size()), reportAnalysis->m_depKinds.GetSize());
        for (int i = 0; i < rows; ++i) {
            double x = 0.0;
            double y = 0.0;
            // x is taken from the first curve only. The 17 blanks equal the width of the printed
            // field, 12 for the number plus 5 spaces, so a missing point does not shift the
            // columns.
            std::string line = !mine.empty() && pointAt(mine[0], i, x, y)
                                   ? printed("%12.4g     ", x)
                                   : std::string(17, ' ');
            for (int c = 0; c < columns; ++c)
                line += pointAt(mine[std::size_t(c)], i, x, y) ? printed("%12.4g     ", y)
                                                               : std::string(17, ' ');
            lines.push_back(line);
        }
    }
    return 0;
}

} // namespace

// Binds each format keyword to its formatter. Formatters receive the row's index, not its id, and
// the two differ: ids have gaps, and 32 stands between 11 and 12. Since the ids are also settings
// keys, changing one changes which value is read.
const BldRptTable RateReportTable[26] = {
    {0, "RATE_TITLE", rptTitle},
    {1, "REACTIONS", rptWhole},
    {2, "RATEQN_TIME_UNITS", rptUnitName},
    {3, "RATEQN_VOL_UNITS", rptUnitName},
    {4, "ACTIVATION_UNITS", rptUnitName},
    {5, "FLOW_UNITS", rptUnitName},
    {6, "RATE_REF_T", rptReal},
    {8, "FREQ_FACTOR", rptKinetics},
    {9, "ACTIV_ENERGY", rptKinetics},
    {10, "BETA", rptKinetics},
    {11, "HEAT_OF_REACTION", rptKinetics},
    {32, "RATE_EQ_PARA", rptKinetics},
    {12, "REGRESSION_TYPE", rptChoice},
    {13, "SOLVER", rptChoice},
    {14, "RXN_MODE", rptChoice},
    {16, "PARAMETERS", rptWhole},
    {17, "SAMPLINGS", rptWhole},
    {18, "VARS_TOLERANCE", rptReal},
    {19, "FNVALS_TOLERANCE", rptReal},
    {20, "FACTORFNS_TOLERANCE", rptReal},
    {21, "RXN_CONDITIONS", rptConditions},
    {24, "DELT_TIME", rptReal},
    {26, "STD_DEV", rptReal},
    {27, "CALC_NORM", rptReal},
    {28, "REGR_PARA", rptParameters},
    {39, "REGR_ARR_OBJ", rptData},
};

// Builds "name units" for a column. A component number of 1 or more uses the component's name if
// the database is there; otherwise the name comes from the column kind with the same unit
// category.
std::string GetColumnLabel(int unitCategory, int unitsCode, int component)
{
    JoinRateFitTexts();
    std::string name;
    if (component >= 1 && GetCOMPDB()) {
        name = GetCOMPDB()->GetCompName(unsigned(component));
    } else {
        // The loop does not stop at a match, so when several kinds share the category the last one
        // gives the name.
        for (int kind = RateColIgnore; kind <= RateColY; ++kind)
            if (RateColumnUnitCategory(kind) == unitCategory)
                name = tav::res::loadString(RateColumnKindNameId(kind));
    }
    std::string units;
    // Only these categories show a unit; for the rest the label ends in the separating space.
    switch (unitCategory) {
    case 54:
    case 55:
    case 16:
    case 32:
    case 18:
    case 22:
        if (const char* s = GetEUString(unitCategory, unitsCode))
            units = s;
        break;
    default:
        break;
    }
    return name + " " + units;
}

// Runs the table's formatters with the analysis published through the file-level pointer, then
// clears it. Because that pointer is shared, builds must not overlap or nest. The result is
// whatever BuildReportArray returns.
int BuildRateRegressionReport(RawRateRegObj& analysis,
                              const std::string& path,
                              std::vector<std::string>& lines)
{
    JoinRateFitTexts();
    reportAnalysis = &analysis;
    // The count must equal the size of RateReportTable, so adding or removing a row means changing
    // both.
    const int n = BuildReportArray(lines, path, RateReportTable, 26);
    reportAnalysis = nullptr;
    return n;
}

} // namespace vq4
