// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The message box of a running simulation: the message in dark red, "&Go" and
/// "&Abort Simulation".
#pragma once

#include "resources/sharedres/gui/ResourceDialog.h"

#include <string>

class SimulationMsgBox : public tav::res::ResourceDialog
{
public:
    explicit SimulationMsgBox(const std::string& text, QWidget* parent = nullptr);

    /// 6 for Go, 7 for Abort Simulation, -1 when closed otherwise.
    int GetResult() const { return m_result; }

    /// Shows the box modally and returns its result (the program installs it for every message
    /// box raised while a simulation runs).
    static int Show(const std::string& text);
    /// Makes Show the window of the simulation message box.
    static void Install();

protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;
    void OnCancel() override;

private:
    std::string m_text;
    int m_result = -1;
};
