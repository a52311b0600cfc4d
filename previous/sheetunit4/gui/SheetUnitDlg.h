// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The workbook unit's input dialog: the workbook's path (or one chosen with Browse), the names
/// of its inlet, outlet, simulation-data and calculation sheets, and the engineering-units
/// profile in whose units the values are exchanged.
#pragma once

#include "previous/dialogkit4/gui/BaseDlg.h"
#include "previous/sheetunit4/SheetUnitDlgMembers.h"

#include <string>

namespace vq4 {

class SheetUnitDlg : public BaseDlg
{
public:
    SheetUnitDlg(unsigned userID, const std::string& label);

    SheetUnitDlgMembers m_members;

    /// Browse (1822): a workbook chosen in a file dialog until one that exists is chosen (message
    /// 43043 for one that does not) or the user cancels; false after Cancel.
    bool OnBrowse();
    void OnCommand(int id) override;

    static constexpr unsigned TemplateId = 129;
    enum : int
    {
        IdWorkBook = 12440,
        IdBrowse = 1822,
        IdInletSheet = 12441,
        IdOutletSheet = 12442,
        IdSimDataSheet = 12443,
        IdCalcSheet = 12444,
        IdProfile = 12445,
    };

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
};

} // namespace vq4

extern "C" int
SheetUnitInputDialog(unsigned userID, const std::string& label, vq4::SheetUnitDlgMembers* members);
