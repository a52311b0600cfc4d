// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The unit data-sheet and economics add-ins and the rate-module check.
#include "spreadsheet/AddInMacros.h"

#include "basekit/FileNames.h"
#include "basekit/MsgBoxes.h"
#include "basekit/StringFuncs.h"
#include "engine/jobpaths.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/Strings.h"
#include "spreadsheet/Automation.h"
#include "spreadsheet/ExcelClient.h"
#include "spreadsheet/JobRelativePaths.h"
#include "spreadsheet/MacroRunner.h"
#include "spreadsheet/UserRates.h"
#include "spreadsheet/XlsResources.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using tav::xls::Variant;

// The program folder with its trailing separator.
std::string programFolderPrefix()
{
    std::string folder = Get_Prog_File("");
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

int runAddInMacro(const char* addIn, const char* macro, std::vector<Variant> leading)
{
    const std::string path = programFolderPrefix() + addIn;
    if (!tav::fileExists(path)) {
        BeepMsgBox("Calc Workbook for spec sheet can not be found!", tav::MbOk, tav::MbIconWarning,
                   0);
        return 0;
    }
    NkExcelWorkBook book(path);
    int result = 0;
    NkExcel& excel = NkExcel::GetExcel();
    const bool linked = AttachExcel() || excel.InitOLELink();
    const bool loaded =
        linked && LocateWorkBook(book) && (excel.FindWorkBook(book) || excel.LoadWorkBook(book));
    if (!loaded)
        // Nothing ran: the user is told why, instead of a command that does nothing.
        BeepMsgBox(linked ? "The workbook " + path +
                                " cannot be opened in the office program; its macro " + macro +
                                " did not run and nothing was written."
                          : std::string("The office program could not be started: the macro ") +
                                macro + " of " + path + " did not run and nothing was written.",
                   tav::MbOk, tav::MbIconWarning, 0);
    if (loaded) {
        auto entry = std::make_shared<tav::xls::CTavrinoEntry>();
        leading.push_back(Variant::ofObject(entry));
        leading.push_back(Variant::ofText(tav::xls::jobCaseCode()));
        leading.push_back(Variant::ofText(tav::xls::jobPathPrefix()));
        leading.push_back(Variant::ofText(programFolderPrefix()));
        tav::xls::Args args(std::move(leading));
        std::string reference = book.m_path;
        tav::xls::ShortenJobPath(reference);
        reference = "'" + reference + "'!" + macro;
        result = 1;
        bool ran = false;
        try {
            book.m_book.RunMacro(macro, args);
            ran = true;
        } catch (const tav::xls::AutomationError& error) {
            const std::string source = tav::xls::xlsString(7);
            const std::string description = error.what();
            if (description.empty()) {
                BeepMsgBox(source + ": Macro " + reference + " has been reset!", tav::MbOk,
                           tav::MbIconWarning, 0);
                result = 0;
            } else {
                BeepMsgBox(source + ": " + description, tav::MbOk, tav::MbIconWarning, 0);
            }
        }
        entry.reset();
        if (result && NkExcel::ShowsWindows()) {
            book.m_book.ShowWindows();
        } else if (ran) {
            // An office without windows shows nothing: what the macro wrote is saved beside the
            // job, and the user is told where, instead of a command that seems to do nothing.
            const std::string stem = std::string(addIn).substr(0, std::strlen(addIn) - 4);
            const std::string saved =
                tav::xls::jobPathPrefix() + tav::xls::jobCaseCode() + "_" + stem + ".ods";
            try {
                book.m_book.SaveAs(saved);
                book.m_book.Close();
                BeepMsgBox("The office program runs without a window: the sheets of the macro " +
                               std::string(macro) + " were saved in " + saved +
                               "; open that file to see them.",
                           tav::MbOk, tav::MbIconInformation, 0);
            } catch (const tav::xls::AutomationError& error) {
                BeepMsgBox("The sheets of the macro " + std::string(macro) +
                               " could not be saved in " + saved + ": " + error.what(),
                           tav::MbOk, tav::MbIconWarning, 0);
                result = 0;
            }
        }
    }
    book.m_book.ReleaseDispatch();
    DetachExcel();
    return result;
}

} // namespace

int RunSpecSheetMacro(short* units, int count)
{
    Variant ids = Variant::ofArray(tav::xls::VarType::Short, 1, std::size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        ids.array->items[std::size_t(i)] = Variant::ofShort(units[i]);
    return runAddInMacro("UnitSheets.ods", "DoSpecSheet", {ids, Variant::ofShort(count)});
}

int RunEconomicsMacro()
{
    return runAddInMacro("Economics.ods", "DoEconomics", {});
}

short HasExcelRoutine(NkExcelWorkBook& book, const std::string& /*routine*/)
{
    NkExcel& excel = NkExcel::GetExcel();
    if (!excel.HasOLELink() && !excel.InitOLELink())
        return 6;
    if (book.m_path.empty())
        return 7;
    std::string name = book.m_path;
    if (FindExtension(name) < 0)
        name += GetXLSExt();
    std::string found;
    if (!FindTavrinoFile(found, name))
        return 7;
    book.m_path = found;
    if (!excel.FindWorkBook(book) && !excel.LoadWorkBook(book))
        return 8;
    short code = 10;
    for (const std::string& module : book.m_book.GetBasicModuleNames())
        if (tav::iequals(module, "UserRxnRateModule")) {
            code = 0;
            break;
        }
    book.m_book.ReleaseDispatch();
    return code;
}

short CheckGetUserRxnRates(short unit)
{
    auto record = std::make_unique<UREXPSETTING>();
    if (!tav::xls::ReadUserRateSetting(unit, *record))
        return 2;
    std::string path(record->workbook, strnlen(record->workbook, 200));
    if (path.empty())
        return 2;
    tav::xls::ExpandJobPath(path);
    NkExcelWorkBook book(path);
    return HasExcelRoutine(book, "UserRxnRates");
}
