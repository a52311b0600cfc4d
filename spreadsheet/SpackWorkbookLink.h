// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The vendor workbook writer over the spreadsheet link, for the slot `pWriteSpackWorkbook`.
/// The column internals do not link the spreadsheet link (it links them), so the writer is
/// compiled where the link is: a library or program that links both includes this header once
/// and calls `installSpackWorkbookWriter()` when it is loaded.
///
/// Cells of section k (from 0), in "Sheet1": in its first column ('C' + 2k) rows 4 to 10 the
/// diameter [m], the packing type's designation, the material's code, the stages, the HETP [ft],
/// the packed height [m] and the section factor; rows 15 to 21 the top's vapour and liquid mass
/// flows [kg/h], vapour and liquid densities [kg/m3], surface tension [dyne/cm], liquid and
/// vapour viscosities [cP], and the same of the bottom in its second column. Every other cell
/// keeps what the template holds.
#pragma once

#include "basekit/StringFuncs.h"
#include "platform/Host.h"
#include "services/internals/StructuredPacking.h"
#include "spreadsheet/ExcelClient.h"

#include <string>

namespace tav::spack {

/// Puts a number or a text into a cell of the sheet; a cell without a range is left alone.
inline void set_sheet_cell(NkExcelWorkSheet& sheet,
                           const std::string& column,
                           unsigned row,
                           const tav::xls::Variant& value)
{
    NkRange range;
    range.AttachDispatch(sheet.m_sheet.GetCell(column + std::to_string(row)));
    if (range.HasOLELink())
        range.SetValue(value);
}

/// Writes the blocks into the workbook, saves and closes it; 1 when closed after saving.
inline int fill_spack_sheet(NkExcelWorkBook& book, const tav::SPACK_EXPORT* blocks, short count)
{
    NkExcel& excel = NkExcel::GetExcel();
    if (!excel.HasOLELink() && !excel.InitOLELink())
        return 0;
    std::string found;
    if (book.m_path.empty() || !FindTavrinoFile(found, book.m_path)) {
        (void)tav::host().messageBox("File " + book.m_path + " not found", "TAVRINO", tav::MbOk);
        book.m_book.ReleaseDispatch();
        return 0;
    }
    book.m_path = found;
    if (!excel.FindWorkBook(book) && !excel.LoadWorkBook(book)) {
        book.m_book.ReleaseDispatch();
        return 0;
    }
    if (!book.SetFocus()) {
        book.m_book.ReleaseDispatch();
        return 0;
    }
    NkExcelWorkSheet sheet("Sheet1");
    if (!book.FindWorkSheet(sheet) && !book.CreateWorkSheet(sheet)) {
        book.m_book.ReleaseDispatch();
        return 0;
    }
    using tav::xls::Variant;
    // Twelve column pairs fit from C to Z.
    for (int k = 0; k < count && k < 12; ++k) {
        const tav::SPACK_EXPORT& b = blocks[k];
        const std::string first = tav::spackColumn(k, 0), second = tav::spackColumn(k, 1);
        set_sheet_cell(sheet, first, 4, Variant::ofDouble(b.diameter));
        set_sheet_cell(sheet, first, 5, Variant::ofText(tav::spackPackingType(b.packingType)));
        set_sheet_cell(sheet, first, 6, Variant::ofText(tav::spackMaterial(b.material)));
        set_sheet_cell(sheet, first, 7, Variant::ofDouble(b.stages));
        set_sheet_cell(sheet, first, 8, Variant::ofDouble(b.hetp));
        set_sheet_cell(sheet, first, 9, Variant::ofDouble(b.packedHeight));
        set_sheet_cell(sheet, first, 10, Variant::ofDouble(b.sectionFactor));
        for (int end = 0; end < 2; ++end) {
            const tav::SPACK_EXPORT::End& e = b.end[end];
            const std::string& column = end == 0 ? first : second;
            const double values[7] = {e.vapourMass,     e.liquidMass,     e.vapourDensity,
                                      e.liquidDensity,  e.surfaceTension, e.liquidViscosity,
                                      e.vapourViscosity};
            for (unsigned row = 15; row <= 21; ++row)
                set_sheet_cell(sheet, column, row, Variant::ofDouble(values[row - 15]));
        }
    }
    book.m_book.Save();
    sheet.m_sheet.ReleaseDispatch();
    const int closed = excel.CloseWorkBook(book);
    book.m_book.ReleaseDispatch();
    return closed != 0 ? 1 : 0;
}

/// The slot's writer: the workbook at `path`, the link dropped afterwards.
inline int
writeSpackWorkbookThroughLink(const tav::SPACK_EXPORT* blocks, short count, const char* path)
{
    if (!AttachExcel())
        return 0;
    NkExcelWorkBook book(path ? path : "");
    const int written = fill_spack_sheet(book, blocks, count);
    DetachExcel();
    return written;
}

inline void installSpackWorkbookWriter()
{
    pWriteSpackWorkbook = &writeSpackWorkbookThroughLink;
}

} // namespace tav::spack
