// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The rate regression's main menu: a modeless dialog of eleven numbered operations on the loaded
/// analysis, and the library's entry that shows it and pumps the host's messages until Exit.
#pragma once

#include "previous/dialogkit4/gui/BaseDlg.h"

#include <string>

namespace vq4 {

class RRMenuDlg : public BaseDlg
{
public:
    RRMenuDlg();
    ~RRMenuDlg() override;

    /// 1 until the user leaves the menu.
    int IsActive() const { return m_active; }
    /// Runs operation op (1 to 11) as its button does, when it is enabled and no operation is
    /// running; the menu's buttons are disabled while it runs.
    void RunOperation(int op);
    /// Enables the operations by the loaded analysis and shows its name.
    void UpdateMenuControls();
    const std::string& LoadedName() const { return m_loadedName; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnCommand(int id) override;
    void OnOK() override;
    void OnCancel() override;
    void OnDestroy() override;

private:
    void leaveMenu();
    void setCommandsEnabled(bool enabled);

    int m_active = 1;
    std::string m_loadedName;
    int m_operation = -1;
    bool m_buildOrLoadRan = false;
    /// An operation is running (its work lets the menu's events through).
    bool m_running = false;
};

} // namespace vq4

/// The library's entry: shows the main menu and returns when the user leaves it; the loaded
/// analysis is deleted then.
extern "C" void DoRateRegression();
