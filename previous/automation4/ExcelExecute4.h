// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// One complete exchange with a workbook through the spreadsheet link: open or create it, enter
/// input cells and number formats into named worksheets, recalculate, read output cells back and
/// close it again unless it was open before or is meant to be seen.
#pragma once

#include "spreadsheet/ExcelClient.h"

#include <memory>
#include <string>
#include <vector>

namespace vq4 {

/// A worksheet of an exchange: its cells to enter (in order), its cells to read back and its
/// number formats.
class NkExcelWorkSheet : public ::NkExcelWorkSheet
{
public:
    explicit NkExcelWorkSheet(std::string name)
        : ::NkExcelWorkSheet(std::move(name))
    {}

    std::vector<std::unique_ptr<NkCell>> m_inCells;
    std::vector<std::unique_ptr<NkCell>> m_outCells;
    std::vector<std::unique_ptr<NkRangeFormat>> m_formats;
};

/// A workbook of an exchange: its worksheets (m_sheets holds NkExcelWorkSheet objects of this
/// namespace), the calculation mode and the worksheets to recalculate (none: all).
class NkExcelWorkBook : public ::NkExcelWorkBook
{
public:
    explicit NkExcelWorkBook(std::string path = std::string())
        : ::NkExcelWorkBook(std::move(path))
    {}

    /// Adds a worksheet (owned by the workbook) and returns it.
    NkExcelWorkSheet& AddWorkSheet(const std::string& name);

    int m_calcMode = -4135; ///< manual; -4105 automatic
    std::vector<std::string> m_recalc;
};

/// The exchange; 1 when all of it succeeded.
int ExcelExecute(NkExcelWorkBook& book);

/// Enters a cell as typed text: a leading apostrophe keeps the rest as text, hours and minutes
/// ("12:05") become a time, a leading equals sign a formula, anything else as typed.
void EnterTypedCell(NkRange& range, const std::string& text);

} // namespace vq4
