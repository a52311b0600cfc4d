// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The window of the stream editor grid: one column per stream, one row per quantity, values in
/// the user's units. Given values are drawn in blue, the total flow follows the component flows,
/// and OK keeps the window open, naming the stream and the row, while a value is wrong.
#pragma once

#include <QDialog>

class QTableWidget;
class QTableWidgetItem;

namespace tav {
class StreamGrid;
}

namespace tav::gui {

class StreamEditorDlg : public QDialog
{
public:
    StreamEditorDlg(StreamGrid& grid, QWidget* parent = nullptr);

    QTableWidget* table() const { return m_table; }

    void accept() override;

private:
    void cellEdited(QTableWidgetItem* item);
    /// Shows the grid's texts and colours in every cell.
    void showGrid();

    StreamGrid& m_grid;
    QTableWidget* m_table = nullptr;
    bool m_showing = false;
};

/// Installs the window as the program's stream editor grid.
void installStreamGrid();

} // namespace tav::gui
