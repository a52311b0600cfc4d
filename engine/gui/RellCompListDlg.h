// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The modeless window that lists the job's components and true species, with commands to view
/// or edit, plot and print the selected component.
#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

class RellCompListDlg : public QDialog
{
public:
    /// The window's dialog resource and its control ids.
    enum : int
    {
        DialogId = 155,
        IdList = 1024,
        IdViewEdit = 1000,
        IdPlot = 1002,
        IdPrint = 1003,
    };

    explicit RellCompListDlg(QWidget* parent = nullptr);
    ~RellCompListDlg() override;

    /// Builds the window from its dialog resource and fills the list; 1 when done, 0 when the
    /// resource is missing.
    int Create();

    /// Fills the list: "%3d (%6s) %s" per component, then "Species List" and the species.
    bool OnInitDialog();
    void OnDblclkList1();
    void OnViewcomp();
    void OnPlotcomp();
    void OnPrintcomp();
    /// Asks the main window to destroy the window.
    void OnCancel();

    QListWidget* list() const { return m_list; }
    QPushButton* button(int id) const;

    /// Escape and the window's close: OnCancel.
    void reject() override;

private:
    /// The shown id of the selected line, or 0; a message when nothing is selected.
    int selectedId() const;

    QListWidget* m_list = nullptr;
    QPushButton* m_view = nullptr;
    QPushButton* m_plot = nullptr;
    QPushButton* m_print = nullptr;
};

namespace tav {

/// The main window's part of the component-list window, which the program's command handler
/// calls: command 1046 creates the one window when it does not exist yet and shows it, command
/// 1048 destroys it. Returns true for these two commands.
bool compListCommand(int command, QWidget* mainWindow = nullptr);

/// The component-list window while it exists, else null.
RellCompListDlg* compListWindow();

} // namespace tav
