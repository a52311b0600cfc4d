// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dialog base of the plug-ins' input dialogs: it knows the unit's id and label, and its
/// push buttons 998 ("&OK") and 999 ("&Cancel") end it with 1 and 2.
#pragma once

#include "previous/dialogkit4/gui/BaseDlg.h"

#include <string>

namespace vq4 {

class UnitOpDlg : public BaseDlg
{
public:
    /// @param templates  the plug-in's own resources, where its template is looked up first
    UnitOpDlg(unsigned userID,
              const std::string& label,
              unsigned templateId,
              tav::res::ResourceHandle templates = nullptr);
    ~UnitOpDlg() override;

    unsigned GetUserID() const { return m_userID; }
    const std::string& GetLabel() const { return m_label; }

    static constexpr int OkButton = 998;
    static constexpr int CancelButton = 999;

protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

private:
    unsigned m_userID;
    std::string m_label;
};

/// Asks for a plug-in library until one serves a model (it exports its name and calculation),
/// then registers it in the job's table of unit-operation plug-ins.
void NewUnitOpDLL();
/// Offers the table's editable entries and removes the chosen one after confirmation.
void RemoveUnitOpDLL();

} // namespace vq4
