// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The quick-sheet dialog, its cells and the entries that run it.
#include "previous/legacycalc/gui/QuickSheetDlg.h"

#include "basekit/FileNames.h"
#include "basekit/NkDataArray.h"
#include "basekit/NkObArray.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/basekit4/gui/WindowHelpers4.h"
#include "previous/dialogkit4/ColGrid4.h"
#include "previous/dialogkit4/gui/GridKeys4.h"
#include "previous/dialogkit4/gui/NkColDlg.h"
#include "previous/legacycalc/QuickSheet.h"
#include "previous/legacycalc/RellMessages.h"
#include "previous/unitkit4/EUConvert4.h"
#include "resources/sharedres/ResourceChain.h"
#include "services/thermo/QuickSheet.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace vq4 {

// The sheet is kept as a plain pointer and is the place where SaveCellValue delivers the text.
QSEdit::QSEdit(QuickSheetDlg* sheet)
    : NkFloatEdit(0)
    , m_sheet(sheet)
{
    SetHelpContext(QuickSheetDlg::HelpCell);
}

// Also sets the text that SaveCellValue compares with, so filling a cell is not itself taken for
// an edit.
void QSEdit::SetCellText(const std::string& text)
{
    setText(QString::fromStdString(text));
    m_savedText = text;
}

// Writes the text to the sheet only when it differs from the last saved one; 1 when written, 0
// when unchanged.
int QSEdit::SaveCellValue()
{
    const std::string t = text().toStdString();
    // Leaving a cell unedited must not write: 1.234567 shown as 1.235 would otherwise lose its
    // digits in the array.
    if (t == m_savedText)
        return 0;
    m_sheet->SaveCurrentCell(this, t);
    // Remembering the text makes a second save do nothing, as when an arrow key saves and the loss
    // of focus then saves again.
    m_savedText = t;
    return 1;
}

// Integer fields take digits and the letter m, so neither a sign nor a decimal point can be typed;
// other fields follow the base class.
bool QSEdit::CharIsOK(unsigned ch)
{
    if (m_integerField)
        return (ch >= '0' && ch <= '9') || ch == 'm';
    return NkFloatEdit::CharIsOK(ch);
}

bool QSEdit::event(QEvent* e)
{
    // The cells ask for the Tab key: it moves between cells.
    if (e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // Handled here and reported as done, because QWidget's own event handling would use
            // Tab to move the focus along the window's tab order.
            keyPressEvent(key);
            return true;
        }
    }
    return NkFloatEdit::event(e);
}

// Tab acts as the right arrow and Shift+Tab, which Qt usually reports as Backtab, as the left
// arrow. Keys that do not move between cells go to the base class.
void QSEdit::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    if (key == Qt::Key_Backtab || (key == Qt::Key_Tab && (event->modifiers() & Qt::ShiftModifier)))
        key = Qt::Key_Left;
    else if (key == Qt::Key_Tab)
        key = Qt::Key_Right;
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        (void)SaveCellValue();
        // The move comes after the save: the array position of a cell depends on the top row and
        // left column, and OnKeyDown may scroll both. Saved later, the text would land in another
        // row or column.
        m_sheet->OnKeyDown(key, 1);
        event->accept();
        return;
    default:
        NkFloatEdit::keyPressEvent(event);
    }
}

// Catches the ways out of a cell that use no movement key, such as a mouse click on another cell.
void QSEdit::focusOutEvent(QFocusEvent* event)
{
    NkFloatEdit::focusOutEvent(event);
    (void)SaveCellValue();
}

// The sheet works directly on the caller's values, fields and labels, which must outlive it.
// Negative sizes count as 0.
QuickSheetDlg::QuickSheetDlg(const std::string& title,
                             float* values,
                             int rows,
                             int columns,
                             NkDataArray* fields,
                             std::vector<std::string>* labels,
                             const char* intFormat,
                             const char* floatFormat)
    : BaseDlg(IDD, 2)
    , m_title(title)
    , m_values(values)
    , m_rows(std::max(rows, 0))
    , m_columns(std::max(columns, 0))
    , m_fields(fields)
    , m_labels(labels)
    , m_intFormat(intFormat)
    , m_floatFormat(floatFormat)
{}

// The labels, cells, bars and buttons are the window's children and go with it.
QuickSheetDlg::~QuickSheetDlg() = default;

// The column is counted over the whole sheet, so callers add m_leftColumn to a visible position.
// OnInitDialog fills the list up to m_columns, which keeps these lookups within it.
const QSFieldData& QuickSheetDlg::field(int column) const
{
    return *static_cast<const QSFieldData*>(m_fields->GetAt(column));
}

// Works in order: complete the fields, measure in dialog units, shrink the grid to the screen,
// create the child widgets, then fill them. The later steps rely on the visible row and column
// counts no longer changing.
bool QuickSheetDlg::OnInitDialog()
{
    // Columns beyond the fields read get the default field.
    const int read = m_fields->GetSize();
    for (int c = read; c < m_columns; ++c) {
        auto* f = new QSFieldData(unsigned(c));
        f->m_format = m_floatFormat ? m_floatFormat : "%12g";
        f->m_type = 1;
        f->m_width = 12;
        m_fields->AddData(f);
    }
    int widest = 12;
    // Only the fields read are measured; the default ones have width 12, which is already the
    // starting value.
    for (int c = 0; c < std::min(read, m_fields->GetSize()); ++c) {
        const QSFieldData& f = field(c);
        m_hasUnits = m_hasUnits || f.m_unitKind != 0;
        widest = std::max({widest, int(f.m_caption.size()), f.m_width});
    }
    // Four dialog units make one average character, with four more as margin: 12 characters give a
    // cell of 52 and a pitch of 53.
    m_cellWidth = widest * 4 + 4;
    m_pitch = m_cellWidth + 1;
    int longest = 4;
    for (const std::string& l : *m_labels)
        longest = std::max(longest, int(l.size()));
    // The minimum of 30 also leaves room for the OK and Cancel buttons, which stand in the corner
    // above the row labels.
    m_labelWidth = std::max(longest * 4 + 4, 30);
    m_gridLeft = m_labelWidth + 4;
    m_headerHeight = 30;

    m_visibleRows = std::min(m_rows, 14);
    m_visibleColumns = std::min(m_columns, 5);
    bool vNeeded = m_visibleRows < m_rows;
    bool hNeeded = m_visibleColumns < m_columns;

    // Fit the work area, one direction after the other, until nothing changes.
    const QRect screen = GetScreenRect();
    const ColGridMetrics m = GridScreenMetrics(this);
    int rowPx = 13, pitchPx = m_pitch;
    MapDlgY(rowPx);
    MapDlgX(pitchPx);
    int width = 0, height = 0;
    // Dropping columns brings in a horizontal bar whose height counts only in the next pass, hence
    // the repetition. It ends because the counts only fall and stop at 1.
    for (bool changed = true; changed;) {
        changed = false;
        int gridH = m_visibleRows * 13 + m_headerHeight + 2;
        MapDlgY(gridH);
        height = 2 * m.frameHeight + m.captionHeight + gridH + 4 + (hNeeded ? m.hScrollHeight : 0);
        if (height >= screen.height() && m_visibleRows > 1) {
            // Takes off as many rows as the excess holds, but at least one so that the loop
            // advances: 100 pixels too many at 20 per row turn 14 rows into 9.
            m_visibleRows -= std::max(1, (height - screen.height()) / std::max(rowPx, 1));
            m_visibleRows = std::max(m_visibleRows, 1);
            vNeeded = true;
            changed = true;
        }
        int gridW = m_pitch * m_visibleColumns + m_gridLeft + 2;
        MapDlgX(gridW);
        width = 2 * m.frameWidth + gridW + 4 + (vNeeded ? m.vScrollWidth : 0);
        if (width >= screen.width() && m_visibleColumns > 1) {
            m_visibleColumns -= std::max(1, (width - screen.width()) / std::max(pitchPx, 1));
            m_visibleColumns = std::max(m_visibleColumns, 1);
            hNeeded = true;
            changed = true;
        }
    }
    // setFixedSize takes the size without frame and caption, while the centring below uses the
    // outer size.
    const int clientW = width - 2 * m.frameWidth;
    const int clientH = height - 2 * m.frameHeight - m.captionHeight;
    setFixedSize(clientW, clientH);
    move(screen.x() + (screen.width() - width) / 2, screen.y() + (screen.height() - height) / 2);
    setWindowTitle(QString::fromStdString(m_title));

    // Rectangles are given in dialog units and mapped to pixels here.
    auto place = [this](QWidget* w, QRect r) {
        MapDlgRect(r);
        w->setGeometry(r);
    };
    // Column headers, then row labels.
    for (int i = 0; i < m_visibleColumns; ++i) {
        auto* l = new QLabel(this);
        l->setAlignment(Qt::AlignCenter);
        // With units in the sheet the caption moves up, leaving the line at 16 to the unit label.
        place(l, QRect(m_gridLeft + i * m_pitch, m_hasUnits ? 8 : 16, m_cellWidth, 8));
        m_statics.push_back(l);
    }
    for (int j = 0; j < m_visibleRows; ++j) {
        auto* l = new QLabel(this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        place(l, QRect(2, 34 + j * 13, m_labelWidth, 8));
        // Row labels follow the headers in m_statics, so label j is at m_visibleColumns + j; the
        // filling and the text getters count on this.
        m_statics.push_back(l);
    }
    // One slot per visible column; null stands for a column without a unit label.
    m_units.assign(std::size_t(m_visibleColumns), nullptr);
    for (int j = 0; j < m_visibleRows; ++j)
        for (int i = 0; i < m_visibleColumns; ++i) {
            auto* cell = new QSEdit(this);
            // The constructor argument only names the sheet to save to; this makes the cell a
            // child of the window, which then owns it.
            cell->setParent(this);
            // Numbers the cells row by row: with 5 visible columns, row 2 and column 3 give 13,
            // which cellPosition splits again into 13 / 5 = 2 and 13 % 5 = 3.
            cell->setProperty("cellIndex", j * m_visibleColumns + i);
            cell->setObjectName(QString::number(IdFirstCell + j * m_visibleColumns + i));
            place(cell, QRect(m_gridLeft + i * m_pitch, 30 + j * 13, m_cellWidth, 12));
            m_cells.push_back(cell);
        }
    QRect grid(0, 0, m_pitch * m_visibleColumns + m_gridLeft + 2,
               m_visibleRows * 13 + m_headerHeight + 2);
    MapDlgRect(grid);
    if (vNeeded) {
        m_vScroll = new QScrollBar(Qt::Vertical, this);
        m_vScroll->setObjectName(QString::number(IdVScroll));
        m_vScroll->setGeometry(grid.right(), 0, m.vScrollWidth, grid.height());
        // The position is the top row, so 20 rows with 14 visible give the range 0 to 6.
        m_vScroll->setRange(0, m_rows - m_visibleRows);
        // A page is one row short of the view, so one row stays in sight as a reference.
        m_vScroll->setPageStep(std::max(1, m_visibleRows - 1));
        connect(m_vScroll, &QScrollBar::valueChanged, this,
                [this](int v) { OnVScroll(SB_THUMBPOSITION, v); });
    }
    if (hNeeded) {
        m_hScroll = new QScrollBar(Qt::Horizontal, this);
        m_hScroll->setObjectName(QString::number(IdHScroll));
        // The bar starts at the first cell column, since the row labels do not scroll sideways.
        QRect left(m_gridLeft, 0, 0, 0);
        MapDlgRect(left);
        m_hScroll->setGeometry(left.x(), grid.bottom(), grid.right() - left.x(), m.hScrollHeight);
        m_hScroll->setRange(0, m_columns - m_visibleColumns);
        m_hScroll->setPageStep(std::max(1, m_visibleColumns - 1));
        connect(m_hScroll, &QScrollBar::valueChanged, this,
                [this](int v) { OnHScroll(SB_THUMBPOSITION, v); });
    }
    auto button = [this, &place](int id, QRect r, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        place(b, r);
        connect(b, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
        return b;
    };
    m_ok = button(IdOK4, QRect(2, 2, 30, 12), "&OK");
    m_cancel = button(IdCancel4, QRect(2, 16, 30, 12), "&Cancel");
    BaseDlg::OnInitDialog();
    m_topRow = 0;
    m_leftColumn = 0;
    // Needs the child widgets and both scroll positions set above.
    SetQuickSheetContents(true, true);
    if (!m_cells.empty())
        m_cells.front()->setFocus();
    return true;
}

// The flags limit the work on headers, units and row labels; the cell texts are refilled on every
// call, since either kind of scrolling changes them.
void QuickSheetDlg::SetQuickSheetContents(bool rowsChanged, bool columnsChanged)
{
    const int vc = m_visibleColumns;
    if (columnsChanged) {
        for (int i = 0; i < vc; ++i)
            m_statics[std::size_t(i)]->setText(
                QString::fromStdString(field(m_leftColumn + i).m_caption));
        if (m_hasUnits)
            for (int i = 0; i < vc; ++i) {
                // Unit labels are made anew because the column scrolled into this place may have
                // another unit or none.
                delete m_units[std::size_t(i)];
                m_units[std::size_t(i)] = nullptr;
                const int kind = field(m_leftColumn + i).m_unitKind;
                if (kind == 0)
                    continue;
                auto* l = new QLabel(QString::fromUtf8(GetEUString(kind, -1)), this);
                l->setAlignment(Qt::AlignCenter);
                QRect r(m_gridLeft + i * m_pitch, 16, m_cellWidth, 8);
                MapDlgRect(r);
                l->setGeometry(r);
                // Qt does not show a child added to a window that is already visible until it is
                // told to.
                l->show();
                m_units[std::size_t(i)] = l;
            }
        for (int j = 0; j < m_visibleRows; ++j)
            for (int i = 0; i < vc; ++i) {
                // A cell serves whichever column is scrolled under it, so its type, length and
                // unit are switched before the new text is set below.
                QSEdit* cell = m_cells[std::size_t(j * vc + i)];
                const QSFieldData& f = field(m_leftColumn + i);
                cell->SetIntegerField(f.m_type == 0);
                cell->setMaxLength(std::max(f.m_width, 1));
                cell->SetUnitkit(f.m_unitKind);
            }
    }
    if (rowsChanged)
        for (int j = 0; j < m_visibleRows; ++j) {
            const std::size_t row = std::size_t(m_topRow + j);
            std::string text;
            // Rows beyond the label list show their 1-based number: with two labels the third row
            // reads 3.
            if (row < m_labels->size()) {
                text = (*m_labels)[row];
            } else {
                char number[16];
                std::snprintf(number, sizeof number, "%u", unsigned(row + 1));
                text = number;
            }
            m_statics[std::size_t(vc + j)]->setText(QString::fromStdString(text));
        }
    for (int j = 0; j < m_visibleRows; ++j)
        for (int i = 0; i < vc; ++i) {
            const QSFieldData& f = field(m_leftColumn + i);
            // The array is stored by rows over all columns, not only the visible ones: with 8
            // columns, top row 3, j 1, left column 2 and i 0 the index is 4 * 8 + 2 = 34.
            const float v = m_values[std::size_t(m_topRow + j) * std::size_t(m_columns) +
                                     std::size_t(m_leftColumn + i)];
            std::string text;
            if (v == 0.0f) {
                // An exact zero shows as an empty cell.
            } else if (f.m_type == 0) {
                char buf[64];
                // The conversion cuts the fraction, so 2.9 is shown as 2.
                std::snprintf(buf, sizeof buf, f.m_format.c_str(), int(v));
                text = buf;
            } else {
                BuildUserString(text, double(v), f.m_unitKind, f.m_format.c_str());
            }
            m_cells[std::size_t(j * vc + i)]->SetCellText(text);
        }
}

// Gives the position within the visible grid. Null, or a widget without a cell index such as a
// button, gives false and leaves row and column as they were; the check for zero columns guards
// the division.
bool QuickSheetDlg::cellPosition(const QWidget* cell, int& row, int& column) const
{
    if (!cell || !cell->property("cellIndex").isValid() || m_visibleColumns == 0)
        return false;
    const int index = cell->property("cellIndex").toInt();
    row = index / m_visibleColumns;
    column = index % m_visibleColumns;
    return true;
}

// Takes visible positions, not sheet positions, and returns null outside the grid.
QSEdit* QuickSheetDlg::GetCell(int row, int column) const
{
    if (row < 0 || column < 0 || row >= m_visibleRows || column >= m_visibleColumns)
        return nullptr;
    return m_cells[std::size_t(row * m_visibleColumns + column)];
}

std::string QuickSheetDlg::GetHeaderText(int column) const
{
    return column >= 0 && column < m_visibleColumns
               ? m_statics[std::size_t(column)]->text().toStdString()
               : std::string();
}

// Empty both for a position outside the grid and for a column without a unit.
std::string QuickSheetDlg::GetUnitText(int column) const
{
    if (column < 0 || std::size_t(column) >= m_units.size() || !m_units[std::size_t(column)])
        return {};
    return m_units[std::size_t(column)]->text().toStdString();
}

std::string QuickSheetDlg::GetRowLabelText(int row) const
{
    return row >= 0 && row < m_visibleRows
               ? m_statics[std::size_t(m_visibleColumns + row)]->text().toStdString()
               : std::string();
}

// Converts the text with the column's unit kind and writes it straight into the caller's array. No
// earlier value is kept, so closing with Cancel does not bring one back.
void QuickSheetDlg::SaveCurrentCell(const QSEdit* cell, const std::string& text)
{
    int row = 0, column = 0;
    if (!cellPosition(cell, row, column))
        return;
    const QSFieldData& f = field(m_leftColumn + column);
    const std::size_t at =
        std::size_t(m_topRow + row) * std::size_t(m_columns) + std::size_t(m_leftColumn + column);
    m_values[at] = float(GetBaseValue(text, f.m_unitKind));
}

// Moves the focus by cells and scrolls by whatever goes past the edge. With 14 visible rows, Page
// Down from row 0 only reaches row 13; from there it asks for 26, scrolls by 13 and stays on row
// 13.
void QuickSheetDlg::OnKeyDown(int key, int repeat)
{
    int row = 0, column = 0;
    // Without a focused cell the movement starts from the top left one.
    if (!cellPosition(focusWidget(), row, column))
        row = column = 0;
    switch (key) {
    case Qt::Key_PageUp:
        row -= m_visibleRows - 1;
        break;
    case Qt::Key_PageDown:
        row += m_visibleRows - 1;
        break;
    case Qt::Key_Up:
        row -= repeat;
        break;
    case Qt::Key_Down:
        row += repeat;
        break;
    case Qt::Key_Left:
        column -= repeat;
        break;
    case Qt::Key_Right:
        column += repeat;
        break;
    default:
        return;
    }
    // One key changes either the row or the column, so at most one of these branches is needed.
    // There is no wrapping: at the end of the sheet the focus stays on the edge cell.
    if (row < 0) {
        (void)AdjustTopRow(m_topRow + row);
        row = 0;
    } else if (row > m_visibleRows - 1) {
        (void)AdjustTopRow(m_topRow + row - (m_visibleRows - 1));
        row = m_visibleRows - 1;
    } else if (column < 0) {
        (void)AdjustLeftColumn(m_leftColumn + column);
        column = 0;
    } else if (column > m_visibleColumns - 1) {
        (void)AdjustLeftColumn(m_leftColumn + column - (m_visibleColumns - 1));
        column = m_visibleColumns - 1;
    }
    if (QSEdit* cell = GetCell(row, column))
        cell->setFocus();
}

// Limits the row so that the view stays within the sheet: of 20 rows with 14 visible, a request
// for 9 becomes 6. Returns 1 when the view moved, 0 when it was already there.
int QuickSheetDlg::AdjustTopRow(int row)
{
    row = std::clamp(row, 0, std::max(0, m_rows - m_visibleRows));
    if (row == m_topRow)
        return 0;
    m_topRow = row;
    if (m_vScroll) {
        // Keeps setValue from coming back through valueChanged and OnVScroll while the view is
        // being moved.
        const QSignalBlocker quiet(m_vScroll);
        m_vScroll->setValue(row);
    }
    SetQuickSheetContents(true, false);
    return 1;
}

// The counterpart for columns; it refreshes headers, units and cell settings but leaves the row
// labels alone.
int QuickSheetDlg::AdjustLeftColumn(int column)
{
    column = std::clamp(column, 0, std::max(0, m_columns - m_visibleColumns));
    if (column == m_leftColumn)
        return 0;
    m_leftColumn = column;
    if (m_hScroll) {
        const QSignalBlocker quiet(m_hScroll);
        m_hScroll->setValue(column);
    }
    SetQuickSheetContents(false, true);
    return 1;
}

// GridScrollTarget turns the scroll code into a top row, with the same page length as the Page
// keys; when it returns false the view stays.
void QuickSheetDlg::OnVScroll(unsigned code, int position)
{
    int target = 0;
    if (GridScrollTarget(code, position, m_topRow, m_visibleRows - 1, target))
        (void)AdjustTopRow(target);
}

void QuickSheetDlg::OnHScroll(unsigned code, int position)
{
    int target = 0;
    if (GridScrollTarget(code, position, m_leftColumn, m_visibleColumns - 1, target))
        (void)AdjustLeftColumn(target);
}

void QuickSheetDlg::OnCommand(int id)
{
    // When all columns fit, the field commands are left to BaseDlg.
    if ((id == CmdPrevField || id == CmdNextField) && m_columns > m_visibleColumns) {
        // More columns than shown: the field keys move between the cells.
        QWidget* focus = focusWidget();
        int row = 0, column = 0;
        if (auto* cell = dynamic_cast<QSEdit*>(focus); cell && cellPosition(cell, row, column)) {
            (void)cell->SaveCellValue();
            OnKeyDown(id == CmdPrevField ? Qt::Key_Left : Qt::Key_Right, 1);
            return;
        }
        // With no focus at all the move starts from the first cell; with a button focused, the
        // command goes on to BaseDlg.
        if (focus == nullptr) {
            OnKeyDown(id == CmdPrevField ? Qt::Key_Left : Qt::Key_Right, 1);
            return;
        }
    }
    if (id == IdOK4 || id == IdCancel4) {
        // The cell being left keeps its text in the array on either button.
        if (auto* cell = dynamic_cast<QSEdit*>(focusWidget()))
            (void)cell->SaveCellValue();
    }
    BaseDlg::OnCommand(id);
}

// Nothing to exchange: each cell writes its own value through SaveCurrentCell.
void QuickSheetDlg::DoDataExchange(tav::res::DataExchange&)
{}

// The size and the row stride come from the file record as readQuickSheetFile leaves it, so values
// must hold file.rows times file.columns numbers.
int DoQuickSheet(const std::string& name, float* values, int rows, int columns, int setNumber)
{
    QuickSheetFile file;
    const std::string path = GetSystemPathPrefix() + name + GetSystemExt();
    (void)readQuickSheetFile(path, rows, columns, file);
    std::string title = file.title;
    // Set number 0 leaves the title without a suffix.
    if (setNumber != 0) {
        char set[64];
        std::snprintf(set, sizeof set, tav::res::loadString(43149).c_str(), unsigned(setNumber));
        title += set;
    }
    NkDataArray fields;
    // The dialog gets its own copies of the fields, to which OnInitDialog may append default ones.
    for (const QSFieldData& f : file.fields)
        fields.AddData(new QSFieldData(f));
    std::vector<std::string> labels = file.labels;
    QuickSheetDlg dlg(title, values, file.rows, file.columns, &fields, &labels,
                      file.intFormat.c_str(), file.floatFormat.c_str());
    return dlg.DoModal() == 1 ? 1 : 0;
}

// Clears the flash failure state before each sheet and takes a null name as an empty one.
int quick_sheet(const char* name, float* values, int rows, int columns, int setNumber)
{
    ResetFlashFailureShown();
    return DoQuickSheet(name ? name : "", values, rows, columns, setNumber);
}

// Registers the dialog as the editor behind tav::setQuickSheetEditor; the editor reports true only
// when the sheet was closed with the answer 1.
void InstallQuickSheetWindow()
{
    tav::setQuickSheetEditor([](tav::QuickSheet& sheet) {
        return quick_sheet(sheet.name.c_str(), sheet.table, sheet.rows, sheet.cols, sheet.set) == 1;
    });
}

// Shows a single column of values with count labelled rows and returns the dialog's answer
// unchanged. A null names list, or a null name in it, gives an empty label.
int doColSheet(const char* title, int count, const char* header, const char** names, void* values)
{
    NkObArray columns;
    columns.Add(new ColSpecs(header ? header : "", "%.5g", 0, 0, 0.0, 100.0));
    std::vector<std::string> rows;
    for (int i = 0; i < count; ++i)
        rows.emplace_back(names && names[i] ? names[i] : "");
    NkColDlg dlg(title ? title : "", &rows, &columns, values, 0);
    return dlg.DoModal();
}

} // namespace vq4
