// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The RECORD_S dialog: its template, the id list's fields and the entries.
#include "previous/dlggen4/gui/RECORD_S.h"

#include "previous/dlggen4/gui/GenInstalls.h"

namespace vq4 {
namespace {

// Both the fields and the template come from the shared id list helpers, so only the numbers and
// texts are particular to this dialog.
constexpr unsigned RecordSRecordSize = 104;

const std::vector<GenField>& recordSFields()
{
    // The offset 0 and the ids 9450 and 9451 are given again to idListTemplate in the installer.
    // They have to stay equal in both calls, or the fields would refer to controls that the
    // template does not have.
    static const std::vector<GenField> fields = gen::idListFields(0, 9450, 9451);
    return fields;
}

} // namespace

bool InstallGenRECORD_S()
{
    AddGenTemplate(gen::idListTemplate(945, " Select Streams ", 131, 201, 0, nullptr, 9450, 9451,
                                       "Enter the stream ID's:"));
    return BindGenDialog("DoRECORD_SDlg", DoRECORD_SDlg);
}

RECORD_SDlg::RECORD_SDlg(int unitId, unsigned accessMode)
    : GenDlg(945, accessMode, unitId, recordSFields().data(), recordSFields().size())
{}

RECORD_SDlg::~RECORD_SDlg() = default;

} // namespace vq4

int DoRECORD_SDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::RECORD_SDlg>(record, unitId, accessMode);
}

int DoRECORD_STest()
{
    return vq4::RunGenTest(DoRECORD_SDlg, vq4::RecordSRecordSize);
}
