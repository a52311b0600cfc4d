// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The PARSER dialog: its template, the name field and the entries.
#include "previous/dlggen4/gui/PARSER.h"

#include "previous/dlggen4/gui/GenInstalls.h"

namespace vq4 {
namespace {

// Edits a single file name held in a fixed block of 30 characters. The row table feeds the field
// transfer, while the template is put together by hand, so control id 8590 and the 124-character
// limit stand in both places and must agree.
constexpr unsigned ParserRecordSize = 30;

const std::vector<gen::Row>& parserRows()
{
    // The lambda lets the two limits be set on the field by name before the row is copied into the
    // constant table; it runs once, on the first call.
    static const std::vector<gen::Row> rows = [] {
        // The edit takes 124 characters; the record keeps the first 30.
        GenField name {0, GenStore::Chars, GenTransfer::String, 8590};
        name.high = 124;
        name.chars = 30;
        return std::vector<gen::Row> {{name, "Parser file name", true}};
    }();
    return rows;
}

const std::vector<GenField>& parserFields()
{
    static const std::vector<GenField> fields = gen::fieldsOf(parserRows());
    return fields;
}

} // namespace

bool InstallGenPARSER()
{
    auto t = gen::dialog(859, " Parser File ", 199, 45);
    t.controls.push_back(gen::label(8, 26, 64, "Parser file name", true));
    t.controls.push_back(gen::edit(8590, 74, 24, 124));
    // Replaces the width of 199 given above. It comes before fitButtons, which therefore works on
    // the final width and on both added controls.
    t.cx = 206;
    gen::fitButtons(t);
    gen::buttonsLast(t);
    AddGenTemplate(t);
    return BindGenDialog("DoPARSERDlg", DoPARSERDlg);
}

PARSERDlg::PARSERDlg(int unitId, unsigned accessMode)
    : GenDlg(859, accessMode, unitId, parserFields().data(), parserFields().size())
{}

PARSERDlg::~PARSERDlg() = default;

} // namespace vq4

int DoPARSERDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::PARSERDlg>(record, unitId, accessMode);
}

int DoPARSERTest()
{
    return vq4::RunGenTest(DoPARSERDlg, vq4::ParserRecordSize);
}
