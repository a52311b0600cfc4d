// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The simulation message box.
#include "basekit/gui/SimulationMsgBox.h"

#include "basekit/MsgBoxes.h"

#include <QApplication>
#include <QLabel>

// Shows one message modally and turns the way it is closed into a number. Show builds the box over
// the active window; OnInitDialog fills in the text, then OnCommand or OnCancel stores the result
// and ends the dialog, and Show returns what was stored. Install registers Show as the simulation
// message box.
SimulationMsgBox::SimulationMsgBox(const std::string& text, QWidget* parent)
    : ResourceDialog(323, parent)
    , m_text(text)
{}

bool SimulationMsgBox::OnInitDialog()
{
    ResourceDialog::OnInitDialog();
    setItemText(1055, m_text);
    if (auto* label = itemAs<QLabel>(1055)) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(128, 0, 0)); // dark red
        label->setPalette(palette);
    }
    return true;
}

void SimulationMsgBox::OnCommand(int id)
{
    // Any other id is ignored and leaves the box open.
    if (id == 990) {
        m_result = 6;
        EndDialog(6);
    } else if (id == 991) {
        m_result = 7;
        EndDialog(7);
    }
}

void SimulationMsgBox::OnCancel()
{
    m_result = -1;
    EndDialog(-1);
}

int SimulationMsgBox::Show(const std::string& text)
{
    SimulationMsgBox box(text, QApplication::activeWindow());
    box.DoModal();
    return box.GetResult();
}

void SimulationMsgBox::Install()
{
    tav::setSimulationMsgBox(&SimulationMsgBox::Show);
}
