// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream dialog: the input data of one or more streams side by side, one column per stream
/// and one row per quantity (name, temperature, pressure, vapour fraction, enthalpy, total flow
/// with its units, and one flow per component with the component-flow units), like a small
/// spreadsheet. Flash has the engine reflash the streams at once; OK stores the edited streams
/// and reflashes them.
#pragma once

#include "previous/dialogkit4/ColGrid4.h"
#include "previous/dialogkit4/gui/BaseDlg.h"
#include "previous/dialogkit4/gui/Combos4.h"
#include "previous/dialogkit4/gui/Edits4.h"
#include "previous/dialogkit4/gui/GridKeys4.h"
#include "previous/streamkit4/StreamInput.h"

#include <memory>
#include <string>
#include <vector>

class NkCompArray;
class NkObArray;
class QCloseEvent;
class QLabel;
class QPushButton;
class QScrollBar;

namespace vq4 {

class StreamDataArray;
class StreamDlg;
class StreamID;

/// A numeric cell: a range-limited float edit that remembers the text last stored and whether
/// the shown value is a user value.
class SpreadSheetEdit : public NkFRangeEdit
{
public:
    SpreadSheetEdit(StreamDlg* dialog, double low, double high, int unitKind, unsigned help);
    std::string storedText;
    int userValue = 0;

protected:
    /// WM_GETDLGCODE: Tab reaches the cell's own key handling.
    bool event(QEvent* e) override;
    /// WM_KEYDOWN: the navigation keys store a changed text and move between the cells.
    void keyPressEvent(QKeyEvent* event) override;
    /// WM_SETFOCUS: tells the dialog first.
    void focusInEvent(QFocusEvent* event) override;
    /// WM_KILLFOCUS: validates the text and stores it when it changed.
    void focusOutEvent(QFocusEvent* event) override;

private:
    StreamDlg* m_dialog;
};

/// The stream-name cell: a plain edit that remembers the text last stored.
class SpreadSheetTextEdit : public NkEdit
{
public:
    explicit SpreadSheetTextEdit(StreamDlg* dialog);
    std::string storedText;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    StreamDlg* m_dialog;
};

/// A drop-down list of the total-flow or the component-flow units; remembers the selection last
/// stored.
class FlowUnitsComboBox : public NkComboBox
{
public:
    FlowUnitsComboBox(StreamDlg* dialog, unsigned help);
    int storedSelection = -1;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    StreamDlg* m_dialog;
};

class StreamDlg : public BaseDlg
{
public:
    enum : int
    {
        IDD = 227,
        IdFirstCell = 1142,
        IdVScroll = 1075,
        IdHScroll = 1137,
        IdFlash = 1462,
        FixedRows = 8,
        MaxRows = 16,
        MaxColumns = 5,
    };

    /// @param streams  the streams to show, in column order (not owned; their labels follow
    ///                 edited names)
    /// @param batch    the streams are batch charges: batch amounts, no headers, fixed names
    /// @param reserved no effect
    StreamDlg(const NkObArray& streams, QWidget* parent, int batch, int reserved);
    ~StreamDlg() override;

    /// 3 at once when the job has no components; else the dialog's result (1 OK, 2 Cancel). On
    /// OK the modified visible columns are stored and every stream of the list is reflashed.
    int DoModal();
    /// The caption in place of the default "View or Edit Streams".
    void SetDlgTitle(const std::string& title);

    int GetRows() const { return rows; }
    int GetCount() const { return count; }
    int GetTopRow() const { return topRow; }
    int GetLeftColumn() const { return leftColumn; }
    QScrollBar* GetVScrollBar() const { return vScroll; }
    QScrollBar* GetHScrollBar() const { return hScroll; }
    /// The column's values, in user units.
    StreamDataArray* GetColumn(int column) const;
    /// The control at a visible grid position (a cell, or a units combo in rows 5 and 7), or null.
    QWidget* GetCtrlObject(int row, int column) const;
    /// The visible position of a control; false for one that is no cell.
    bool GetCtrlCoords(int& row, int& column, const QWidget* cell) const;
    bool GetFocusCoords(int& row, int& column) const;
    /// The row label shown at a visible row.
    std::string GetRowLabel(int row) const;
    std::string GetColumnHeader(int column) const;

    /// Moves from the focused cell by a navigation key (Qt key code), scrolling at the edges.
    void OnKeyDown(int key, int repeat);
    /// Stores a text cell's changed text into its column.
    void SaveCurrentCell(QWidget* cell, const std::string& text);
    /// Stores a units combo's changed selection into its column.
    void SaveCurrentCell(FlowUnitsComboBox* combo, int selection);
    /// A numeric cell got the focus: an enthalpy cell converts with its stream's molecular weight.
    void SetSpreadSheetEdit(SpreadSheetEdit* cell);
    void SetFlowUnitsComboBox(FlowUnitsComboBox* combo);
    /// A numeric cell is left: validates its text (the cell reports a value out of range) and
    /// stores it when it changed; false when the text is refused (the focus goes back to it).
    bool LeaveCell(SpreadSheetEdit* cell);
    /// While a cell is being checked (or the dialog cancelled), leaving a cell checks nothing.
    bool IsChecking() const { return checking; }
    /// WM_CTLCOLOR: draws a numeric cell in the user-value colours or the dialog's.
    void OnCtlColor(SpreadSheetEdit* cell);

    bool AdjustTopRow(int row);
    bool AdjustLeftColumn(int column);

    /// Scroll-bar requests (GridScrollCode): a page of rows is the component rows less one.
    using enum GridScrollCode;
    /// WM_VSCROLL of the component rows' bar and WM_HSCROLL of the columns' bar.
    void OnVScroll(unsigned code, int position);
    void OnHScroll(unsigned code, int position);
    /// WM_SYSCOMMAND: the close box: the focus goes to Cancel first; false when a cell keeps it.
    bool OnSysCommand(unsigned command);
    static constexpr unsigned SC_CLOSE = 0xF060;

    void OnClickedOK();
    void OnClickedCancel();
    void OnClickedFlashStreams();
    void OnSelchangeComboBox();
    void OnPrevField();
    void OnNextField();
    void OnCommand(int id) override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void closeEvent(QCloseEvent* event) override;

    void InitSpreadSheetObjects();
    void LoadSpreadSheetData();
    void StoreSpreadSheetData();
    void SetSpreadSheetContents(int rowsChanged, int columnsChanged);
    void SetTotalFlowRate(int column);
    void SetCompFlowRates(int column);
    void ChangeTotalFlowRate(const double& delta, int column);
    void FlashStreams();

private:
    StreamID* streamAt(int index) const;
    SpreadSheetEdit* numericCell(int row, int column) const;
    FlowUnitsComboBox* unitsCombo(int row, int column) const;
    void setCell(SpreadSheetEdit* cell, const std::string& text, int user);
    /// The column's flow units: total-flow and component-flow options.
    void flowUnits(int column, int& total, int& comp) const;
    /// The total-flow combo and cell of a column follow its component-flow option.
    void applyFlowUnitStates(int column);

    std::string title;
    const NkObArray& streams;
    int streamCount;
    int batch;
    int savedEUOpt;
    StreamInput streamInput;
    NkCompArray* compArray = nullptr;
    int compCount = 0;
    std::string headerFormat;
    std::vector<QLabel*> labels;
    std::vector<NkEdit*> editCells;
    std::vector<FlowUnitsComboBox*> unitCombos;
    std::vector<std::unique_ptr<StreamDataArray>> columns;
    std::vector<int> modified;
    double savedMW;
    int rows = 0;
    int count = 0;
    QScrollBar* hScroll = nullptr;
    QScrollBar* vScroll = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* flashButton = nullptr;
    int leftColumn = 0;
    int topRow = 0;
    FlowUnitsComboBox* focusedUnitsCombo = nullptr;
    QWidget* lastEditedCell = nullptr;
    ColGridFit m_fit;
    bool checking = false;
};

} // namespace vq4
