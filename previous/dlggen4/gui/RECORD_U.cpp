// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The RECORD_U dialog: its template, the id list's fields and the entries.
#include "previous/dlggen4/gui/RECORD_U.h"

#include "previous/dlggen4/gui/GenInstalls.h"

namespace vq4 {
namespace {

// This is the unit operation twin of the stream list in RECORD_S, built by the same helpers with
// the same record size, but with its own template number, 951, and its own control ids.
constexpr unsigned RecordURecordSize = 104;

const std::vector<GenField>& recordUFields()
{
    static const std::vector<GenField> fields = gen::idListFields(0, 9510, 9511);
    return fields;
}

} // namespace

bool InstallGenRECORD_U()
{
    // The ids 9510 and 9511 have to match those in recordUFields. A dialog copied from this one
    // needs a new template number in both the installer and the constructor, and new ids in both
    // helper calls.
    AddGenTemplate(gen::idListTemplate(951, " Select Unit Ops ", 131, 201, 0, nullptr, 9510, 9511,
                                       "Enter the unit op. ID's:"));
    return BindGenDialog("DoRECORD_UDlg", DoRECORD_UDlg);
}

RECORD_UDlg::RECORD_UDlg(int unitId, unsigned accessMode)
    : GenDlg(951, accessMode, unitId, recordUFields().data(), recordUFields().size())
{}

RECORD_UDlg::~RECORD_UDlg() = default;

} // namespace vq4

int DoRECORD_UDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::RECORD_UDlg>(record, unitId, accessMode);
}

int DoRECORD_UTest()
{
    return vq4::RunGenTest(DoRECORD_UDlg, vq4::RecordURecordSize);
}
