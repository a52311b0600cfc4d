// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The sub-flowsheet unit's editor with the resource library's dialog.
#include "simulation/gui/MetaDialog.h"

#include "resources/gui/CMetaDlg.h"
#include "simulation/studies/MetaEditor.h"

namespace {

/// Calls `field(id in the editor's rows, stream number of the dialog)` for each field of the two
/// maps: the editor's rows hold their ids in the order of the dialog's fields.
template <class Field>
void eachMetaField(MetaUnitInput& input, CMetaDlg& dialog, Field field)
{
    for (int row = 1; row <= 13; ++row)
        for (const bool outlet : {false, true}) {
            auto& ids = (outlet ? input.outlets : input.inlets)[std::size_t(row - 1)];
            const std::array<int, 2> members = CMetaDlg::RowMembers(outlet, row);
            for (std::size_t k = 0; k < 2; ++k)
                field(ids[k], dialog.m_streams[std::size_t(members[k])]);
        }
}

} // namespace

void tav::gui::installMetaDialog()
{
    tav::studies::metaDialog() = [](MetaUnitInput& input) {
        CMetaDlg dialog;
        dialog.m_jobPath = input.jobPath;
        dialog.m_runGroup = input.runGroup;
        dialog.m_group = input.group;
        eachMetaField(input, dialog, [](const int& id, int& number) { number = id; });
        if (dialog.DoModal() != 1)
            return false;
        input.jobPath = dialog.m_jobPath;
        input.runGroup = dialog.m_runGroup;
        input.group = dialog.m_group;
        eachMetaField(input, dialog, [](int& id, const int& number) { id = number; });
        return true;
    };
}
