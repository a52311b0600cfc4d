// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// User rate expressions: record, module generation and import, and evaluation.
#include "spreadsheet/UserRates.h"

#include "basekit/FileNames.h"
#include "basekit/MsgBoxes.h"
#include "basekit/StringFuncs.h"
#include "basekit/SysSettings.h"
#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/casefiles.h"
#include "engine/formstate.h"
#include "engine/utilities.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/Strings.h"
#include "spreadsheet/Automation.h"
#include "spreadsheet/ExcelClient.h"
#include "spreadsheet/JobRelativePaths.h"
#include "spreadsheet/MacroRunner.h"
#include "spreadsheet/WorkbookUnit.h"
#include "spreadsheet/XlsResources.h"
#include "spreadsheet/XlsText.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>

namespace tav::xls {
namespace {

constexpr const char* ModuleName = "UserRxnRateModule";
constexpr const char* RatesMacro = "UserRxnRates";
constexpr const char* Blank6 = "      ";
constexpr const char* Arguments =
    "(ByVal Temp As Double, ByVal Pres As Double, ByVal Rpm As Double, ByVal RVol As Double, "
    "ByVal LFrc As Double, ByRef Conc() As Double, ByRef PPri() As Double, ByRef KPar() As Single, "
    "ByVal TavrinoEntry As Object)";

bool startsWith(const std::string& s, const char* prefix)
{
    return s.rfind(prefix, 0) == 0;
}

// The process-wide record cache: one unit's record with its key (unit, case code, job prefix).
struct RecordCache
{
    std::unique_ptr<UREXPSETTING> block;
    short unit = 0;
    std::string caseCode, prefix;

    bool matches(short id) const
    {
        return block && unit == id && unit != 0 && tav::iequals(caseCode, jobCaseCode()) &&
               tav::iequals(prefix, jobPathPrefix());
    }
};

RecordCache& cache()
{
    static RecordCache c;
    return c;
}

// The cached record of a unit, read when the key does not match; null when the unit has none.
const UREXPSETTING* lookUpRecord(short unit)
{
    RecordCache& c = cache();
    if (!c.block)
        c.block = std::make_unique<UREXPSETTING>();
    if (c.matches(unit))
        return c.block.get();
    c.unit = unit;
    c.caseCode = jobCaseCode();
    c.prefix = jobPathPrefix();
    if (!ReadUserRateSetting(unit, *c.block)) {
        c.unit = 0;
        c.caseCode.clear();
        c.prefix.clear();
        return nullptr;
    }
    return c.block.get();
}

std::string workbookOf(const UREXPSETTING& record)
{
    std::string path = settingText(record.workbook, 200);
    if (!path.empty())
        ExpandJobPath(path);
    return path;
}

// Finds the workbook open or opens it; false after the client's messages.
bool openRateWorkbook(NkExcelWorkBook& book)
{
    NkExcel& excel = NkExcel::GetExcel();
    return LocateWorkBook(book) && (excel.FindWorkBook(book) || excel.LoadWorkBook(book));
}

Variant doubleArray(const double* values, int n)
{
    Variant v = Variant::ofArray(VarType::Double, 1, std::size_t(std::max(n, 0)));
    for (int i = 0; i < n; ++i)
        v.array->items[std::size_t(i)].number = values ? values[i] : 0.0;
    return v;
}

} // namespace

bool ReadUserRateSetting(short unit, UREXPSETTING& record)
{
    bool held = false;
    return ReadUnitRecord(unit, "UREXPSETTING", &record, int(sizeof record), 0, &held) && held;
}

bool WriteUserRateSetting(short unit, const UREXPSETTING& record)
{
    const bool written = WriteUnitRecord(unit, "UREXPSETTING", &record, int(sizeof record));
    if (cache().matches(unit))
        *cache().block = record;
    return written;
}

std::string FormatRxnIndex(int number)
{
    if (number < 0 || number >= 1000)
        return {};
    char text[8];
    std::snprintf(text, sizeof text, "%03d", number);
    return text;
}

std::string GetRxnRateName(int k)
{
    return "RxnRate" + FormatRxnIndex(k + 1);
}

RxnVariableList BuildRxnVariableList(const std::string& concentrationUnit,
                                     const std::string& volumeUnit,
                                     int components)
{
    RxnVariableList list;
    const auto add = [&list](std::string name, std::string description, std::string unit) {
        list.names.push_back(std::move(name));
        list.descriptions.push_back(std::move(description));
        list.units.push_back(std::move(unit));
    };
    const std::string blank = "   ";
    const std::string pressure = Get_Pressure_Str();
    add("FF", "Frequency Factor", blank);
    add("ExpERT", "Term Exp(-E/RT)", blank);
    add("Temp", "Temperature", Get_Temperature_Str());
    add("Pres", "Pressure", pressure);
    add("RPM", "Propeller speed", "Rot/min");
    add("RVol", "Total reactor vol.", volumeUnit);
    add("LFrc", "Liq. vol. fraction", blank);
    for (int i = 1; i <= components; ++i)
        add("C" + FormatRxnIndex(i), trimmed(tav::componentName(i - 1)), concentrationUnit);
    for (int i = 1; i <= components; ++i)
        add("P" + FormatRxnIndex(i), trimmed(tav::componentName(i - 1)), pressure);
    return list;
}

std::vector<std::string> BuildRxnVariableNames(int components)
{
    return BuildRxnVariableList("", "", components).names;
}

std::vector<std::string> RxnExpressionLines(const std::string& expression)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = expression.find("\r\n", start)) != std::string::npos;
         start = end + 2)
        if (std::string line = trimmed(expression.substr(start, end - start)); !line.empty())
            lines.push_back(line);
    if (start < expression.size())
        lines.push_back(expression.substr(start));
    return lines;
}

std::string BuildRxnRateFunction(int k,
                                 const std::string& name,
                                 const std::vector<std::string>& expression,
                                 const std::vector<std::string>& variables,
                                 std::vector<std::string>& lines)
{
    const std::string function = GetRxnRateName(k);
    lines.push_back("Function " + function + Arguments + " As Double");
    lines.push_back("    On Error Resume Next ");
    lines.push_back(Blank6);
    lines.push_back("    ' Reaction Name: ");
    lines.push_back("    '      " + name + " ");
    lines.push_back(Blank6);

    std::vector<std::string> stack, names, sources;
    bool ff = false, expErt = false;
    const auto kpar = [k](int offset) { return "KPar(" + std::to_string(10 * k + offset) + ")"; };
    for (const std::string& line : expression) {
        std::string copy = line;
        copy.erase(0, copy.find_first_not_of(" \t") == std::string::npos
                          ? copy.size()
                          : copy.find_first_not_of(" \t"));
        if (!stack.empty()) {
            if (startsWith(copy, stack.back().c_str()))
                stack.pop_back();
            continue;
        }
        if (startsWith(copy, "Dim") || startsWith(copy, "Call") || startsWith(copy, "Set") ||
            startsWith(copy, "Rem") || startsWith(copy, "'"))
            continue;
        if (startsWith(copy, "Do")) {
            stack.push_back("Loop");
            continue;
        }
        if (startsWith(copy, "For")) {
            stack.push_back("Next");
            continue;
        }
        if (startsWith(copy, "If")) {
            stack.push_back("End If");
            continue;
        }
        if (startsWith(copy, "Select")) {
            stack.push_back("End Select");
            continue;
        }
        const std::size_t eq = copy.find('=');
        const std::string rhs = trimmed(eq == std::string::npos ? copy : copy.substr(eq + 1));
        for (const std::string& variable : variables) {
            if (rhs.find(variable) == std::string::npos)
                continue;
            if (tav::iequals(variable, "Temp") || tav::iequals(variable, "Pres") ||
                tav::iequals(variable, "RPM") || tav::iequals(variable, "RVol") ||
                tav::iequals(variable, "LFrc"))
                continue;
            if (variable == "FF") {
                if (!ff) {
                    names.insert(names.begin(), "FF");
                    sources.insert(sources.begin(), kpar(1));
                    ff = true;
                }
            } else if (variable == "ExpERT") {
                if (!expErt) {
                    const std::size_t at = ff && !names.empty() && names[0] == "FF" ? 1 : 0;
                    names.insert(names.begin() + long(at), "ExpERT");
                    sources.insert(sources.begin() + long(at), kpar(2));
                    expErt = true;
                }
            } else if (variable.size() == 4 && (variable[0] == 'C' || variable[0] == 'P')) {
                names.push_back(variable);
                sources.push_back(std::string(variable[0] == 'C' ? "Conc" : "PPri") + "(" +
                                  std::to_string(std::atoi(variable.c_str() + 1)) + ")");
            }
        }
    }
    std::vector<std::string> uniqueNames, uniqueSources;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (std::find(uniqueNames.begin(), uniqueNames.end(), names[i]) == uniqueNames.end()) {
            uniqueNames.push_back(names[i]);
            uniqueSources.push_back(sources[i]);
        }
    for (const std::string& n : uniqueNames)
        lines.push_back("    Dim " + n + " As Double ");
    for (std::size_t i = 0; i < uniqueNames.size(); ++i)
        lines.push_back("    " + uniqueNames[i] + " = " + uniqueSources[i] + " ");
    lines.push_back(Blank6);
    for (const std::string& line : expression)
        lines.push_back("    " + line + " ");
    lines.push_back("End Function ");
    return function;
}

bool WriteUserRxnModule(const UREXPSETTING& record,
                        int reactions,
                        const std::vector<std::string>& variables)
{
    std::string path = trimmed(settingText(record.moduleFile, sizeof record.moduleFile));
    if (path.empty())
        return false;
    ExpandJobPath(path);
    std::vector<std::string> lines = {std::string("Attribute VB_Name = \"") + ModuleName + "\" ",
                                      Blank6, "Option Explicit ", Blank6};
    std::vector<std::string> functions;
    for (int k = 0; k < reactions && k < 300; ++k) {
        const std::string name =
            settingText(record.reactionNames[k], sizeof record.reactionNames[k]);
        const std::string expression =
            settingText(record.expressions[k], sizeof record.expressions[k]);
        functions.push_back(
            BuildRxnRateFunction(k, name, RxnExpressionLines(expression), variables, lines));
        lines.push_back(Blank6);
    }
    lines.push_back(
        std::string("Sub ") + RatesMacro +
        "(ByRef Rate() As Double, ByVal Temp As Double, ByVal Pres As Double, ByVal Rpm As Double, "
        "ByVal RVol As Double, ByVal LFrc As Double, ByRef Conc() As Double, ByRef PPri() As "
        "Double, "
        "ByRef KPar() As Single, ByVal TavrinoEntry As Object)");
    lines.push_back("    On Error Resume Next ");
    lines.push_back(Blank6);
    for (std::size_t k = 0; k < functions.size(); ++k)
        lines.push_back("    Rate(" + std::to_string(k + 1) + ") = " + functions[k] +
                        "(Temp, Pres, Rpm, RVol, LFrc, Conc, PPri, KPar, TavrinoEntry)  ");
    lines.push_back("End Sub ");
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(tav::openFileToReplace(path.c_str(), "wb"),
                                                         &tav::closeWrittenFile);
    if (!file) {
        BeepMsgBox("VB file " + path + " can not be opened for update!", tav::MbOk,
                   tav::MbIconWarning, 0);
        return false;
    }
    for (const std::string& line : lines)
        std::fprintf(file.get(), "%s\r\n", line.c_str());
    return std::fflush(file.get()) == 0;
}

void ImportUserRxnModule(NkExcelWorkBook& book, const std::string& moduleFile)
{
    NkExcel& excel = NkExcel::GetExcel();
    if (!LocateWorkBook(book))
        return;
    const bool wasOpen = excel.FindWorkBook(book) != 0;
    if (!wasOpen && !excel.LoadWorkBook(book))
        return;
    std::string text;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(moduleFile.c_str(), "rb"),
                                                         &std::fclose);
    if (file) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;)
            text.append(buffer, n);
    }
    // The module's name line is an attribute of the file format; the office's Basic takes the
    // code with the compatibility option instead.
    if (startsWith(text, "Attribute VB_Name"))
        text.erase(0, text.find('\n') == std::string::npos ? text.size() : text.find('\n') + 1);
    text = "Option VBASupport 1\r\n" + text;
    try {
        bool import = true;
        if (!book.m_book.GetBasicModule(ModuleName).empty()) {
            const std::string question = std::string("Do you want to update ") + ModuleName +
                                         " in Excel workbook \n" + book.m_path + "?";
            import = BeepMsgBox(question, tav::MbYesNo, tav::MbIconQuestion, 0) == tav::IdYes;
        }
        if (import && file) {
            book.m_book.SetBasicModule(ModuleName, text);
            book.m_book.Save();
        }
    } catch (const AutomationError& error) {
        BeepMsgBox(xlsString(7) + ": " + error.what(), tav::MbOk, tav::MbIconWarning, 0);
    }
    if (!wasOpen && GetShowExcelFlag() == 0)
        excel.CloseWorkBook(book);
    book.m_book.ReleaseDispatch();
}

} // namespace tav::xls

using namespace tav::xls;

int UserFun(int unit,
            unsigned reactions,
            const double* concentrations,
            const double* partialPressures,
            double temperature,
            double pressure,
            double rpm,
            const float* frequencyFactors,
            const float* arrhenius,
            const float* volume,
            const float* coefficients,
            const float* heats,
            double* result)
{
    const UREXPSETTING* record = lookUpRecord(short(unit));
    if (!record)
        return 0;
    const int n = int(reactions);
    Variant constants = Variant::ofArray(VarType::Float, 1, std::size_t(10 * n));
    for (int j = 0; j < n; ++j) {
        constants.array->items[std::size_t(10 * j)].number = frequencyFactors[j];
        constants.array->items[std::size_t(10 * j + 1)].number = arrhenius[j];
    }
    NkExcelWorkBook book(workbookOf(*record));
    if (!openRateWorkbook(book))
        return 0;
    Args args({Variant::ofArray(VarType::Double, 1, std::size_t(n)), Variant::ofDouble(temperature),
               Variant::ofDouble(pressure), Variant::ofDouble(rpm),
               Variant::ofDouble(volume ? volume[0] : 0.0),
               Variant::ofDouble(volume ? volume[1] : 0.0), doubleArray(concentrations, nc),
               doubleArray(partialPressures, nc), constants,
               Variant::ofObject(std::make_shared<CTavrinoEntry>())});
    try {
        book.m_book.RunMacro(RatesMacro, args);
    } catch (const AutomationError& error) {
        // The rates stay as the macro left them (none: 0).
        BeepMsgBox(xlsString(7) + ": " + error.what(), tav::MbOk, tav::MbIconWarning, 0);
    }
    std::vector<double> rates(std::size_t(n), 0.0);
    if (const VariantArray* back = args[0].type == VarType::Array ? args[0].array.get() : nullptr)
        for (int j = 0; j < n; ++j)
            if (const Variant* v = back->at(j + 1))
                rates[std::size_t(j)] = v->isNumber() ? v->number : 0.0;
    book.m_book.ReleaseDispatch();

    result[nc] = 0.0;
    for (int i = 0; i < nc; ++i) {
        result[i] = 0.0;
        for (int j = 0; j < n; ++j)
            result[i] += double(coefficients[j * nc + i]) * rates[std::size_t(j)];
    }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < nc; ++i)
            if (coefficients[j * nc + i] > 0.0f) {
                result[nc] += double(heats[j]) * rates[std::size_t(j)];
                break;
            }
    return 1;
}

void UserFunClose(int unit)
{
    const UREXPSETTING* record = lookUpRecord(short(unit));
    if (!record)
        return;
    NkExcelWorkBook book(workbookOf(*record));
    NkExcel& excel = NkExcel::GetExcel();
    if (!LocateWorkBook(book))
        return;
    if (excel.FindWorkBook(book) && GetShowExcelFlag() == 0)
        excel.CloseWorkBook(book);
}

int GetUserRxnRates(unsigned unit, unsigned)
{
    UREXPSETTING record;
    const bool held = ReadUserRateSetting(short(unit), record);
    const std::string path = held ? workbookOf(record) : std::string();
    if (path.empty()) {
        BeepMsgBox("Excel WorkBook is not specified.", tav::MbOk, tav::MbIconInformation, 0);
        return 0;
    }
    NkExcelWorkBook book(path);
    int saved = 0;
    RunExcelMacros(book, {RatesMacro}, saved);
    return 1;
}
