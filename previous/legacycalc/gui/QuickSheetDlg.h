// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The quick sheet: a small spreadsheet dialog over a caller's array of single-precision values,
/// one column per field and one row per label, laid out from its definition file; every changed
/// cell goes back into the array in internal units as soon as it is left. Also the one-column
/// sheet of the dialog base library.
#pragma once

#include "previous/dialogkit4/gui/BaseDlg.h"
#include "previous/dialogkit4/gui/Edits4.h"

#include <string>
#include <vector>

class NkDataArray;
class QLabel;
class QPushButton;
class QScrollBar;

namespace vq4 {

class QSFieldData;
class QuickSheetDlg;

/// One cell of a quick sheet.
class QSEdit : public NkFloatEdit
{
public:
    explicit QSEdit(QuickSheetDlg* sheet);

    void SetIntegerField(bool integer) { m_integerField = integer; }
    bool IsIntegerField() const { return m_integerField; }
    /// Shows the text and remembers it as the cell's saved text.
    void SetCellText(const std::string& text);
    /// Stores the text into the sheet's array when it differs from the text last shown or
    /// saved: 1 when it was stored.
    int SaveCellValue();

protected:
    /// An integer cell takes the digits and 'm' only.
    bool CharIsOK(unsigned ch) override;
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QuickSheetDlg* m_sheet;
    std::string m_savedText;
    bool m_integerField = false;
};

class QuickSheetDlg : public BaseDlg
{
public:
    enum : int
    {
        IDD = 227,
        IdFirstCell = 1142,
        IdVScroll = 1075,
        IdHScroll = 1137,
        HelpCell = 2016,
    };

    /// @param values  rows x columns values, row after row, in internal units; changed in place
    /// @param fields  the columns (QSFieldData), owned by the caller; missing ones are added
    QuickSheetDlg(const std::string& title,
                  float* values,
                  int rows,
                  int columns,
                  NkDataArray* fields,
                  std::vector<std::string>* labels,
                  const char* intFormat,
                  const char* floatFormat);
    ~QuickSheetDlg() override;

    /// Stores the cell's text, converted from the user's unit of its field, into the array.
    void SaveCurrentCell(const QSEdit* cell, const std::string& text);
    /// Moves the focus by a key (Qt key code): Page Up/Down by the visible rows less one, the
    /// arrows by the repeat count, scrolling at the edges.
    void OnKeyDown(int key, int repeat);
    /// Scroll to a first visible row or column (clamped); 1 when the view moved.
    int AdjustTopRow(int row);
    int AdjustLeftColumn(int column);
    /// Refreshes the headers and unit labels (columns changed), the row labels (rows changed)
    /// and always the cell texts.
    void SetQuickSheetContents(bool rowsChanged, bool columnsChanged);

    void OnVScroll(unsigned code, int position);
    void OnHScroll(unsigned code, int position);
    void OnCommand(int id) override;

    int GetVisibleRows() const { return m_visibleRows; }
    int GetVisibleColumns() const { return m_visibleColumns; }
    int GetTopRow() const { return m_topRow; }
    int GetLeftColumn() const { return m_leftColumn; }
    QScrollBar* GetVScrollBar() const { return m_vScroll; }
    QScrollBar* GetHScrollBar() const { return m_hScroll; }
    int GetCellWidth() const { return m_cellWidth; }
    int GetLabelWidth() const { return m_labelWidth; }
    /// The cell at a visible position, or null.
    QSEdit* GetCell(int row, int column) const;
    /// The texts of a column header, its unit label (empty without one) and a row label.
    std::string GetHeaderText(int column) const;
    std::string GetUnitText(int column) const;
    std::string GetRowLabelText(int row) const;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;

private:
    const QSFieldData& field(int column) const;
    bool cellPosition(const QWidget* cell, int& row, int& column) const;

    std::string m_title;
    float* m_values;
    int m_rows;
    int m_columns;
    NkDataArray* m_fields;
    std::vector<std::string>* m_labels;
    const char* m_intFormat;
    const char* m_floatFormat;
    bool m_hasUnits = false;
    int m_cellWidth = 0;
    int m_pitch = 0;
    int m_labelWidth = 0;
    int m_gridLeft = 0;
    int m_headerHeight = 30;
    int m_visibleRows = 0;
    int m_visibleColumns = 0;
    std::vector<QLabel*> m_statics;
    std::vector<QLabel*> m_units;
    std::vector<QSEdit*> m_cells;
    QScrollBar* m_hScroll = nullptr;
    QScrollBar* m_vScroll = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    int m_leftColumn = 0;
    int m_topRow = 0;
};

/// Reads the definition file of the sheet (system folder, the name, ".SF") and runs the sheet
/// over the values (rows or columns 0: the file's array size); a set number other than 0 is
/// shown after the title. 1 when the user closed it with OK.
int DoQuickSheet(const std::string& name, float* values, int rows, int columns, int setNumber);
/// The engine's entry: forgets a flash failure shown and runs the sheet of the plain-text name.
int quick_sheet(const char* name, float* values, int rows, int columns, int setNumber);
/// Makes this sheet the one the engines' quick sheets open in (the previous program's window):
/// each is run by quick_sheet over its table, its changes kept when the user leaves with OK.
void InstallQuickSheetWindow();
/// One column of count named rows over the values (floats), with the header, the format "%.5g"
/// and the range 0 to 100; the dialog's result.
int doColSheet(const char* title, int count, const char* header, const char** names, void* values);

} // namespace vq4
