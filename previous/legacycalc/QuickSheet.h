// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Quick sheets: the column descriptions of a small spreadsheet over a caller's array of
/// single-precision values, and its definition file (title, orientation, default formats, array
/// size, fields and row labels) read from the system folder.
#pragma once

#include "basekit/NkData.h"

#include <string>
#include <vector>

namespace vq4 {

/// One column of a quick sheet; the data id is the field's position in the fields block.
class QSFieldData : public NkData
{
public:
    explicit QSFieldData(unsigned id = 0);
    QSFieldData(const QSFieldData& other);
    QSFieldData& operator=(const QSFieldData& other);
    ~QSFieldData() override;

    std::string m_caption; ///< the column header
    std::string m_format;  ///< the printf format of the values
    int m_type = 1;        ///< 0 integer field (INT), 1 real field (FLOAT)
    int m_width = 12;      ///< the most characters of a cell of this column
    int m_unitKind = 0;    ///< the unit kind of the values, 0 for a plain number
    unsigned m_extra = 0;  ///< the second integer of the field line; not used by the sheet
};

/// What a quick-sheet definition file gives for one call.
struct QuickSheetFile
{
    std::string title;
    bool horizontal = false;
    std::string intFormat = "%5d";
    std::string floatFormat = "%12g";
    int arrayRows = 0; ///< the ARRAYSIZE line
    int arrayColumns = 0;
    int rows = 0; ///< the caller's rows and columns, or the ARRAYSIZE ones for 0
    int columns = 0;
    std::vector<QSFieldData> fields;
    std::vector<std::string> labels;
};

/// Reads a definition file for a sheet of rows x columns (0: the file's array size). Fields and
/// labels are counted by the orientation: a horizontal sheet has min(columns, C) fields and
/// min(rows, R) labels, a vertical one the other way round. False when the file cannot be read.
bool readQuickSheetFile(const std::string& path, int rows, int columns, QuickSheetFile& sheet);

} // namespace vq4
