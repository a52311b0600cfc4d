// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The TOCS dialog: its template, the id list's fields and the entries.
#include "previous/dlggen4/gui/TOCS.h"

#include "previous/dlggen4/gui/GenInstalls.h"

namespace vq4 {
namespace {

// Selects streams through an all-streams check and a list of ids, using the shared id-list helpers
// for both the fields and template 1126.
constexpr unsigned TocsRecordSize = 104;

const std::vector<GenField>& tocsFields()
{
    static const std::vector<GenField> fields = gen::idListFields(11260, 11261, 11262);
    return fields;
}

} // namespace

bool InstallGenTOCS()
{
    // The ids 11260, 11261 and 11262 must match those given to gen::idListFields, since they are
    // what ties the controls to the 104-byte record.
    AddGenTemplate(gen::idListTemplate(1126, " Select Streams ", 129, 202, 11260,
                                       "Calc. ALL streams ?             ", 11261, 11262,
                                       "Enter the stream ID's:"));
    return BindGenDialog("DoTOCSDlg", DoTOCSDlg);
}

TOCSDlg::TOCSDlg(int unitId, unsigned accessMode)
    : GenDlg(1126, accessMode, unitId, tocsFields().data(), tocsFields().size())
{}

TOCSDlg::~TOCSDlg() = default;

} // namespace vq4

int DoTOCSDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::TOCSDlg>(record, unitId, accessMode);
}

int DoTOCSTest()
{
    return vq4::RunGenTest(DoTOCSDlg, vq4::TocsRecordSize);
}
