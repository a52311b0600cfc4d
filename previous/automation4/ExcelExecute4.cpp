// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The workbook exchange of the previous generation over the spreadsheet link.
#include "previous/automation4/ExcelExecute4.h"

#include "basekit/FileNames.h"
#include "basekit/MsgBoxes.h"
#include "basekit/ProductDirs.h"
#include "basekit/StringFuncs.h"
#include "previous/basekit4/JobAcct4.h"

#include <cctype>

namespace vq4 {

namespace {

constexpr unsigned MsgMissingWorkBook = 43434;
constexpr unsigned MsgCellProblem = 43437;

/// "h:mm" with at least one digit of hours: the time as a fraction of a day.
bool timeValue(const std::string& text, double& days)
{
    const std::size_t colon = text.find(':');
    if (colon == 0 || colon == std::string::npos || text.size() != colon + 3)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != colon && !std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    const double hours = std::stod(text.substr(0, colon));
    const double minutes = std::stod(text.substr(colon + 1));
    if (minutes >= 60)
        return false;
    days = (hours * 60 + minutes) / 1440.0;
    return true;
}

bool rangeOf(NkExcelWorkSheet& sheet, const std::string& name, NkRange& range)
{
    try {
        range.AttachDispatch(sheet.m_sheet.GetCell(name));
    } catch (const tav::xls::AutomationError&) {
        range.ReleaseDispatch();
    }
    return range.HasOLELink() != 0;
}

/// The range of a cell (or of "first:last"); a missing one is reported with the cell's name.
bool cellRange(const NkExcelWorkBook& book,
               NkExcelWorkSheet& sheet,
               const std::string& name,
               const std::string& shownName,
               NkRange& range)
{
    if (rangeOf(sheet, name, range))
        return true;
    PrintfMsgBox(MsgCellProblem, shownName.c_str(), sheet.m_name.c_str(), book.m_path.c_str());
    return false;
}

/// Finds the sheet (or makes it, when allowed), selects it and runs the step on it; the sheet's
/// connection is released on every way out.
template <class Step>
bool onSheet(NkExcelWorkBook& book, NkExcelWorkSheet& sheet, bool create, Step step)
{
    if (!book.FindWorkSheet(sheet) && !(create && book.CreateWorkSheet(sheet)))
        return false;
    bool done = false;
    try {
        done = sheet.SetFocus() && step();
    } catch (const tav::xls::AutomationError&) {
        done = false;
    }
    sheet.m_sheet.ReleaseDispatch();
    return done;
}

bool writeSheet(NkExcelWorkBook& book, NkExcelWorkSheet& sheet)
{
    return onSheet(book, sheet, true, [&] {
        for (const auto& format : sheet.m_formats) {
            NkRange range;
            if (!cellRange(book, sheet, format->m_first + ":" + format->m_last, format->m_first,
                           range))
                return false;
            range.SetNumberFormat(format->m_format);
        }
        for (const auto& cell : sheet.m_inCells) {
            NkRange range;
            if (!cellRange(book, sheet, cell->GetName(), cell->GetName(), range))
                return false;
            const tav::xls::Variant& value = cell->GetValue();
            if (value.type == tav::xls::VarType::Text)
                EnterTypedCell(range, value.text);
            else
                range.SetValue(value);
        }
        return true;
    });
}

bool readSheet(NkExcelWorkBook& book, NkExcelWorkSheet& sheet)
{
    return onSheet(book, sheet, false, [&] {
        for (const auto& cell : sheet.m_outCells) {
            NkRange range;
            if (!cellRange(book, sheet, cell->GetName(), cell->GetName(), range))
                return false;
            cell->SetValue(range.GetValue());
        }
        return true;
    });
}

/// The exchange's steps after the application is connected; 1 on success.
int exchange(NkExcel& excel, NkExcelWorkBook& book, bool exists)
{
    bool wasOpen = false;
    if (exists) {
        if (excel.FindWorkBook(book))
            wasOpen = true;
        else if (!excel.LoadWorkBook(book))
            return 0;
    }
    if (!book.m_book.HasOLELink()) {
        if (!excel.CreateWorkBook(book))
            return 0;
        // The office has no default file folder of its own: a new workbook is saved where its
        // user chooses.
    }
    if (!book.SetFocus())
        return 0;
    for (const auto& base : book.m_sheets) {
        auto* sheet = dynamic_cast<NkExcelWorkSheet*>(base.get());
        if (sheet && !sheet->m_inCells.empty() && !writeSheet(book, *sheet))
            return 0;
    }
    try {
        if (book.m_recalc.empty()) {
            excel.Calculate();
        } else {
            for (const std::string& name : book.m_recalc) {
                NkExcelWorkSheet sheet(name);
                if (!onSheet(book, sheet, false, [] { return true; }))
                    return 0;
            }
            // The office recalculates a whole document at once.
            excel.Calculate();
        }
    } catch (const tav::xls::AutomationError&) {
        return 0;
    }
    for (const auto& base : book.m_sheets) {
        auto* sheet = dynamic_cast<NkExcelWorkSheet*>(base.get());
        if (sheet && !sheet->m_outCells.empty() && !readSheet(book, *sheet))
            return 0;
    }
    if (!wasOpen && !GetShowExcelFlag() && !excel.CloseWorkBook(book))
        return 0;
    return 1;
}

} // namespace

NkExcelWorkSheet& NkExcelWorkBook::AddWorkSheet(const std::string& name)
{
    m_sheets.push_back(std::make_unique<NkExcelWorkSheet>(name));
    return static_cast<NkExcelWorkSheet&>(*m_sheets.back());
}

void EnterTypedCell(NkRange& range, const std::string& text)
{
    double days = 0;
    if (!text.empty() && text[0] == '\'')
        range.SetValue(tav::xls::Variant::ofText(text.substr(1)));
    else if (timeValue(text, days))
        range.SetValue(tav::xls::Variant::ofDouble(days));
    else
        range.SetEntry(text);
}

namespace {

/// The workbook's file: its full path when found where data files are looked for; a missing
/// file is reported (43434) unless the workbook may be created.
bool locate(NkExcelWorkBook& book, bool& exists)
{
    exists = false;
    if (book.m_path.empty())
        return true;
    std::string path = book.m_path;
    if (FindExtension(path) == -1)
        path += GetXLSExt();
    std::string found;
    exists = FindTavrinoFile(found, path) != 0;
    if (!exists && book.m_create == 0) {
        PrintfMsgBox(MsgMissingWorkBook, book.m_path.c_str());
        return false;
    }
    book.m_path = exists ? found : path;
    return true;
}

} // namespace

int ExcelExecute(NkExcelWorkBook& book)
{
    // The file is looked for first: a workbook that is missing needs no office started.
    bool exists = false;
    if (!locate(book, exists))
        return 0;
    NkExcel& excel = NkExcel::GetExcel();
    if (!excel.InitOLELink())
        return 0;
    const int result = exchange(excel, book, exists);
    book.m_book.ReleaseDispatch();
    return result;
}

} // namespace vq4
