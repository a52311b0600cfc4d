// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The SELS dialog: its template, the id list's fields and the entries.
#include "previous/dlggen4/gui/SELS.h"

#include "previous/dlggen4/gui/GenInstalls.h"

namespace vq4 {
namespace {

constexpr unsigned SelsRecordSize = 104;

const std::vector<GenField>& selsFields()
{
    static const std::vector<GenField> fields = gen::idListFields(10580, 10581, 10582);
    return fields;
}

} // namespace

bool InstallGenSELS()
{
    AddGenTemplate(gen::idListTemplate(1058, " Select Streams ", 127, 199, 10580,
                                       "Print ALL streams ?             ", 10581, 10582,
                                       "Enter the stream ID's:"));
    return BindGenDialog("DoSELSDlg", DoSELSDlg);
}

SELSDlg::SELSDlg(int unitId, unsigned accessMode)
    : GenDlg(1058, accessMode, unitId, selsFields().data(), selsFields().size())
{}

SELSDlg::~SELSDlg() = default;

} // namespace vq4

int DoSELSDlg(void* record, int unitId, unsigned accessMode)
{
    return vq4::RunGenDialog<vq4::SELSDlg>(record, unitId, accessMode);
}

int DoSELSTest()
{
    return vq4::RunGenTest(DoSELSDlg, vq4::SelsRecordSize);
}
