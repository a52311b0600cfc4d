// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A grid of numbers to edit: one row per entry, one column per quantity with its heading, unit,
/// format and range. As many rows and columns as fit on the screen are shown and the values
/// scroll through the cells; a changed cell is written into the caller's block when it is left.
#pragma once

#include "previous/dialogkit4/ColGrid4.h"
#include "previous/dialogkit4/gui/BaseDlg.h"
#include "previous/dialogkit4/gui/Edits4.h"
#include "previous/dialogkit4/gui/GridKeys4.h"

#include <string>
#include <vector>

class NkObArray;
class QLabel;
class QPushButton;
class QCloseEvent;
class QScrollBar;

namespace vq4 {

class NkColDlg;

/// The usable screen, the frame and scroll-bar measures of the platform and the dialog base units
/// that a grid dialog is fitted with.
ColGridMetrics GridScreenMetrics(const QWidget* dialog);

/// A cell: a range edit that hands navigation keys to its grid after saving a changed text.
class ColSheetEdit : public NkFRangeEdit
{
public:
    explicit ColSheetEdit(NkColDlg* grid);
    std::string m_lastText;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void saveIfChanged();
    NkColDlg* m_grid;
};

class NkColDlg : public BaseDlg
{
public:
    /// While a cell is being checked (or the grid cancelled), leaving a cell checks nothing.
    bool IsCheckingCell() const { return m_checkingCell; }
    void SetCheckingCell(bool checking) { m_checkingCell = checking; }

    enum : int
    {
        IDD = 227,
        IdFirstCell = 1142,
        IdVScroll = 1075,
        IdHScroll = 1137,
        HelpCell = 2015,
    };

    /// @param values  rows x columns values, row by row: doubles when doubleValues, else floats
    NkColDlg(const std::string& title,
             std::vector<std::string>* rowTitles,
             NkObArray* colSpecs,
             void* values,
             int doubleValues);
    ~NkColDlg() override;

    int GetVisibleRows() const { return m_fit.visibleRows; }
    int GetVisibleColumns() const { return m_fit.visibleColumns; }
    int GetTopRow() const { return m_topRow; }
    int GetLeftColumn() const { return m_leftColumn; }
    QScrollBar* GetVScrollBar() const { return m_vScroll; }
    QScrollBar* GetHScrollBar() const { return m_hScroll; }
    /// The cell at a visible position, or null.
    ColSheetEdit* GetCtrlObject(int row, int column) const;

    /// Writes a value (internal units) into the block at the element the cell shows.
    void SaveCurrentCell(const ColSheetEdit* cell, const double& value);
    /// Moves between cells, scrolling at the edges: Page Up/Down, Home, End and the arrows.
    void OnKeyDown(int key, int repeat);

    bool AdjustTopRow(int row);
    bool AdjustLeftColumn(int column);

    /// Scroll-bar requests (GridScrollCode): a page is the visible cells less one.
    using enum GridScrollCode;
    void OnVScroll(unsigned code, int position);
    void OnHScroll(unsigned code, int position);
    /// The close box: the focus goes to Cancel first, and the grid closes only when it got
    /// there (a cell that refuses its text keeps it); false when the close is refused.
    bool OnSysCommand(unsigned command);
    static constexpr unsigned SC_CLOSE = 0xF060;

    /// The visible position of a cell; false for a window that is no cell.
    bool GetCtrlCoords(int& row, int& column, const QWidget* cell) const;
    /// The visible position of the cell with the focus.
    bool GetFocusCoords(int& row, int& column) const;

    /// Runs a command: OK, Cancel and the dialog base's keys.
    void OnCommand(int id) override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void InitSpreadSheetObjects();
    void SetSpreadSheetContents(bool rows, bool columns);
    const ColSpecs* spec(int column) const;

    std::string m_title;
    std::vector<std::string>* m_rowTitles;
    NkObArray* m_colSpecs;
    void* m_values;
    int m_doubleValues;
    int m_rows;
    int m_columns;
    ColGridFit m_fit;
    std::vector<QLabel*> m_labels;
    std::vector<ColSheetEdit*> m_cells;
    QScrollBar* m_vScroll = nullptr;
    QScrollBar* m_hScroll = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    int m_leftColumn = 0;
    int m_topRow = 0;
    bool m_checkingCell = false;
};

} // namespace vq4
