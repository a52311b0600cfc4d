// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The column grid dialog.
#include "previous/dialogkit4/gui/NkColDlg.h"

#include "basekit/NkObArray.h"
#include "basekit/SysSettings.h"
#include "previous/basekit4/gui/WindowHelpers4.h"
#include "previous/dialogkit4/gui/GridKeys4.h"
#include "previous/unitkit4/EUConvert4.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cstdio>

namespace vq4 {

// Edits a table of numbers through a fixed set of cells that act as a window onto the caller's
// block. The top row and left column say which element a cell stands for; scrolling changes them
// and refills the same cells instead of moving any. A cell passes navigation keys to the grid and
// writes its value back when its text has changed, so the write must happen before the window
// scrolls. Leaving a cell by focus also validates it, and OK and the close box rely on this by
// moving the focus first.
ColSheetEdit::ColSheetEdit(NkColDlg* grid)
    : NkFRangeEdit(0.0, 0.0, 0)
    , m_grid(grid)
{
    SetHelpContext(NkColDlg::HelpCell);
}

bool ColSheetEdit::event(QEvent* e)
{
    // Tab moves between cells, not out of the grid.
    if (e->type() == QEvent::KeyPress) {
        // Qt uses Tab for its own focus change inside event(), before keyPressEvent would see it,
        // so both Tab keys are taken out here.
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return NkFRangeEdit::event(e);
}

void ColSheetEdit::saveIfChanged()
{
    // Comparing texts rather than values keeps the precision of cells that were merely visited:
    // 1.23456 shown as 1.23 is not overwritten by 1.23.
    const std::string t = text().toStdString();
    if (t != m_lastText) {
        m_grid->SaveCurrentCell(this, GetBaseValue());
        m_lastText = t;
    }
}

void ColSheetEdit::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    if (key == Qt::Key_Backtab || (key == Qt::Key_Tab && (event->modifiers() & Qt::ShiftModifier)))
        key = Qt::Key_Left;
    else if (key == Qt::Key_Tab)
        key = Qt::Key_Right;
    if (IsGridNavigationKey(key)) {
        // Saving comes first because OnKeyDown may scroll, after which this cell stands for
        // another element of the block.
        saveIfChanged();
        m_grid->OnKeyDown(key, 1);
        event->accept();
        return;
    }
    NkFRangeEdit::keyPressEvent(event);
}

void ColSheetEdit::focusOutEvent(QFocusEvent* event)
{
    NkFRangeEdit::focusOutEvent(event);
    // Only one cell is checked at a time, and none while the grid is cancelled. A flag does it:
    // disabling the window would move the focus out of the grid on every step between cells.
    if (m_grid->IsCheckingCell())
        return;
    m_grid->SetCheckingCell(true);
    const bool valid = Validate();
    m_grid->SetCheckingCell(false);
    if (valid)
        saveIfChanged();
    else
        setFocus();
}

NkColDlg::NkColDlg(const std::string& title,
                   std::vector<std::string>* rowTitles,
                   NkObArray* colSpecs,
                   void* values,
                   int doubleValues)
    : BaseDlg(IDD, 2)
    , m_title(title)
    , m_rowTitles(rowTitles)
    , m_colSpecs(colSpecs)
    , m_values(values)
    , m_doubleValues(doubleValues)
    , m_rows(rowTitles ? int(rowTitles->size()) : 0)
    , m_columns(colSpecs ? colSpecs->GetSize() : 0)
{}

NkColDlg::~NkColDlg() = default; // the labels, cells and bars are the window's children

// Takes a column of the whole table, not a visible one; callers add m_leftColumn. The cast is
// unchecked, so the array must hold ColSpecs.
const ColSpecs* NkColDlg::spec(int column) const
{
    return static_cast<const ColSpecs*>(m_colSpecs->GetAt(column));
}

ColGridMetrics GridScreenMetrics(const QWidget* dialog)
{
    const QRect usable = GetScreenRect();
    const QStyle* st = dialog->style();
    ColGridMetrics m;
    m.usableWidth = usable.width();
    m.usableHeight = usable.height();
    m.captionHeight = st->pixelMetric(QStyle::PM_TitleBarHeight);
    m.frameWidth = st->pixelMetric(QStyle::PM_DefaultFrameWidth);
    m.frameHeight = m.frameWidth;
    m.vScrollWidth = st->pixelMetric(QStyle::PM_ScrollBarExtent);
    m.hScrollHeight = m.vScrollWidth;
    const unsigned units = BaseDlg::GetDialogkitUnits();
    // The base units come packed in one number, horizontal in the low 16 bits and vertical above:
    // 0x00100008 gives 8 and 16.
    m.baseUnitX = int(units & 0xFFFF);
    m.baseUnitY = int(units >> 16);
    return m;
}

bool NkColDlg::OnInitDialog()
{
    const QRect usable = GetScreenRect();
    const ColGridMetrics m = GridScreenMetrics(this);
    // The fit decides how many cells and labels exist, so it has to be known before
    // InitSpreadSheetObjects and before any scroll bar is made.
    m_fit = FitColumnGrid(m_rows, m_columns, m);

    setFixedSize(m_fit.width, m_fit.height);
    move(usable.x() + (usable.width() - m_fit.width) / 2,
         usable.y() + (usable.height() - m_fit.height) / 2);
    setWindowTitle(QString::fromStdString(m_title));
    InitSpreadSheetObjects();

    // In dialog units until MapDlgRect converts it: 4 columns and 10 rows take 73 + 212 = 285 by
    // 32 + 130 = 162.
    QRect grid(0, 0, 73 + 53 * m_fit.visibleColumns, 32 + 13 * m_fit.visibleRows);
    MapDlgRect(grid);
    const int bar = m.vScrollWidth;
    if (m_fit.vScroll) {
        m_vScroll = new QScrollBar(Qt::Vertical, this);
        QRect top(0, 28, 0, 0);
        MapDlgRect(top);
        m_vScroll->setGeometry(grid.right(), top.y(), bar, grid.bottom() - top.y());
        // The bar's value is the top row itself, so the range ends where the last row is at the
        // bottom: 40 rows with 12 visible give 0 to 28.
        m_vScroll->setRange(0, m_rows - m_fit.visibleRows);
        m_vScroll->setPageStep(std::max(1, m_fit.visibleRows - 1));
        // Qt has already worked out the new value for a click, a step or a drag, so each change is
        // passed on as a plain position.
        connect(m_vScroll, &QScrollBar::valueChanged, this,
                [this](int v) { OnVScroll(SB_THUMBPOSITION, v); });
    }
    if (m_fit.hScroll) {
        m_hScroll = new QScrollBar(Qt::Horizontal, this);
        QRect left(71, 0, 0, 0);
        MapDlgRect(left);
        m_hScroll->setGeometry(left.x(), grid.bottom(), grid.right() - left.x(), bar);
        m_hScroll->setRange(0, m_columns - m_fit.visibleColumns);
        m_hScroll->setPageStep(std::max(1, m_fit.visibleColumns - 1));
        connect(m_hScroll, &QScrollBar::valueChanged, this,
                [this](int v) { OnHScroll(SB_THUMBPOSITION, v); });
    }
    auto button = [this](int id, QRect r, unsigned textId) {
        auto* b = new QPushButton(QString::fromStdString(tav::res::loadString(textId)), this);
        MapDlgRect(r);
        b->setGeometry(r);
        connect(b, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
        return b;
    };
    m_ok = button(IdOK4, QRect(2, 4, 25, 12), 57320);
    m_cancel = button(IdCancel4, QRect(29, 4, 40, 12), 57321);
    BaseDlg::OnInitDialog();
    m_leftColumn = 0;
    m_topRow = 0;
    SetSpreadSheetContents(true, true);
    return true;
}

// The order of creation matters, since SetSpreadSheetContents finds labels by index: column names,
// then units, then row titles. With 4 visible columns these start at 0, 4 and 8.
void NkColDlg::InitSpreadSheetObjects()
{
    auto label = [this](QRect r, Qt::Alignment align) {
        auto* l = new QLabel(this);
        MapDlgRect(r);
        l->setGeometry(r);
        l->setAlignment(align);
        m_labels.push_back(l);
        return l;
    };
    // The colour is packed with red in the lowest byte, then green, then blue.
    const QColor unitColor(int(GetEULabelColor() & 0xFF), int((GetEULabelColor() >> 8) & 0xFF),
                           int((GetEULabelColor() >> 16) & 0xFF));
    for (int c = 0; c < m_fit.visibleColumns; ++c)
        label(QRect(71 + 53 * c, 4, 53, 8), Qt::AlignCenter);
    for (int c = 0; c < m_fit.visibleColumns; ++c) {
        QLabel* l = label(QRect(71 + 53 * c, 16, 53, 8), Qt::AlignCenter);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, unitColor);
        l->setPalette(pal);
    }
    for (int r = 0; r < m_fit.visibleRows; ++r)
        label(QRect(2, 32 + 13 * r, 67, 8), Qt::AlignRight | Qt::AlignVCenter);
    for (int r = 0; r < m_fit.visibleRows; ++r)
        for (int c = 0; c < m_fit.visibleColumns; ++c) {
            auto* cell = new ColSheetEdit(this);
            cell->setParent(this);
            QRect g(71 + 53 * c, 28 + 13 * r, 52, 12);
            MapDlgRect(g);
            cell->setGeometry(g);
            // GetCtrlCoords divides this index back into row and column: with 4 visible columns,
            // row 2 and column 1 give 9.
            cell->setProperty("cellIndex", r * m_fit.visibleColumns + c);
            m_cells.push_back(cell);
        }
}

// The flags select which headings are rewritten; the cells are refilled in either case, because
// scrolling in one direction changes the element behind every cell.
void NkColDlg::SetSpreadSheetContents(bool rows, bool columns)
{
    const int vc = m_fit.visibleColumns;
    if (columns)
        for (int c = 0; c < vc; ++c) {
            const ColSpecs* s = spec(m_leftColumn + c);
            m_labels[size_t(c)]->setText(QString::fromStdString(s->m_name));
            m_labels[size_t(vc + c)]->setText(QString::fromUtf8(GetEUString(s->m_unitType, -1)));
        }
    if (rows)
        for (int r = 0; r < m_fit.visibleRows; ++r)
            m_labels[size_t(2 * vc + r)]->setText(
                QString::fromStdString((*m_rowTitles)[size_t(m_topRow + r)]));
    for (int r = 0; r < m_fit.visibleRows; ++r)
        for (int c = 0; c < vc; ++c) {
            ColSheetEdit* cell = m_cells[size_t(r * vc + c)];
            const ColSpecs* s = spec(m_leftColumn + c);
            // A cell changes its quantity when the grid scrolls sideways, so unit and limits are
            // set anew along with the text.
            cell->SetUnitkit(s->m_unitType);
            cell->SetLimits(s->m_low, s->m_high);
            // The block is stored row by row over all columns, not just the visible ones. With 6
            // columns, top row 10 and left column 2, the cell at row 1, column 3 reads element 11
            // * 6 + 5 = 71.
            const size_t at = size_t(m_topRow + r) * size_t(m_columns) + size_t(m_leftColumn + c);
            const double v = m_doubleValues ? static_cast<const double*>(m_values)[at]
                                            : double(static_cast<const float*>(m_values)[at]);
            std::string t;
            // A zero stays blank unless the column asks for it; other values are converted from
            // internal to user units before formatting.
            if (v != 0.0 || s->m_showZero) {
                char buf[64];
                std::snprintf(buf, sizeof buf, s->m_format.c_str(),
                              GetUserValue(v, s->m_unitType, -1));
                t = buf;
                // Removes the padding that a format with a field width puts in front; a text of
                // blanks alone becomes empty.
                t.erase(0, t.find_first_not_of(' ') == std::string::npos
                               ? t.size()
                               : t.find_first_not_of(' '));
            }
            // Keeping m_lastText equal to the text put in stops saveIfChanged from taking a
            // scrolled-in value for an edit.
            if (t != cell->m_lastText) {
                cell->setText(QString::fromStdString(t));
                cell->m_lastText = t;
            }
        }
}

bool NkColDlg::GetFocusCoords(int& row, int& column) const
{
    return GetCtrlCoords(row, column, focusWidget());
}

bool NkColDlg::GetCtrlCoords(int& row, int& column, const QWidget* cell) const
{
    // The property marks a widget as a cell; a button or scroll bar lacks it, and row and column
    // are then left as they were.
    if (!cell || !cell->property("cellIndex").isValid())
        return false;
    const int index = cell->property("cellIndex").toInt();
    row = index / m_fit.visibleColumns;
    column = index % m_fit.visibleColumns;
    return true;
}

ColSheetEdit* NkColDlg::GetCtrlObject(int row, int column) const
{
    if (row < 0 || column < 0 || row >= m_fit.visibleRows || column >= m_fit.visibleColumns)
        return nullptr;
    return m_cells[size_t(row * m_fit.visibleColumns + column)];
}

void NkColDlg::SaveCurrentCell(const ColSheetEdit* cell, const double& value)
{
    int r = 0, c = 0;
    if (!GetCtrlCoords(r, c, cell))
        return;
    // Must match the index in SetSpreadSheetContents. It uses the current top row and left column,
    // so a value saved after scrolling would land in another element.
    const size_t at = size_t(m_topRow + r) * size_t(m_columns) + size_t(m_leftColumn + c);
    if (m_doubleValues)
        static_cast<double*>(m_values)[at] = value;
    else
        static_cast<float*>(m_values)[at] = float(value);
}

bool NkColDlg::AdjustTopRow(int row)
{
    // The inner max keeps the upper bound from falling below zero, which std::clamp does not
    // allow, when all rows fit.
    row = std::clamp(row, 0, std::max(0, m_rows - m_fit.visibleRows));
    if (row == m_topRow)
        return false;
    // Stored before the bar is moved: setValue emits valueChanged, which leads back here, and the
    // nested call must find the row unchanged and return.
    m_topRow = row;
    if (m_vScroll)
        m_vScroll->setValue(row);
    SetSpreadSheetContents(true, false);
    return true;
}

bool NkColDlg::AdjustLeftColumn(int column)
{
    column = std::clamp(column, 0, std::max(0, m_columns - m_fit.visibleColumns));
    if (column == m_leftColumn)
        return false;
    // As with the top row, the new column is stored first so that the bar's signal ends in the
    // early return.
    m_leftColumn = column;
    if (m_hScroll)
        m_hScroll->setValue(column);
    SetSpreadSheetContents(false, true);
    return true;
}

void NkColDlg::OnVScroll(unsigned code, int position)
{
    int target = 0;
    if (GridScrollTarget(code, position, m_topRow, m_fit.visibleRows - 1, target))
        AdjustTopRow(target);
}

void NkColDlg::OnHScroll(unsigned code, int position)
{
    int target = 0;
    if (GridScrollTarget(code, position, m_leftColumn, m_fit.visibleColumns - 1, target))
        AdjustLeftColumn(target);
}

bool NkColDlg::OnSysCommand(unsigned command)
{
    if (command != SC_CLOSE)
        return true;
    // Moving the focus makes the cell being left validate itself; a refused text takes the focus
    // back, and the test below then sees that Cancel does not have it.
    if (m_cancel)
        m_cancel->setFocus();
    return !m_cancel || focusWidget() == m_cancel;
}

void NkColDlg::closeEvent(QCloseEvent* event)
{
    if (!OnSysCommand(SC_CLOSE)) {
        event->ignore();
        return;
    }
    BaseDlg::closeEvent(event);
}

void NkColDlg::OnKeyDown(int key, int repeat)
{
    int row = 0, column = 0;
    // When no cell has the focus, movement starts from the first visible cell.
    if (!GetFocusCoords(row, column))
        row = column = 0;
    const int vc = m_fit.visibleColumns;
    row = GridTargetRow(key, repeat, row, m_fit.visibleRows, m_rows, m_topRow);
    // End and Home move in both directions, to the last or first cell of the table. With 10
    // columns, left column 2 and 4 visible, End gives 7; the left column becomes 6 and the focus
    // goes to visible column 3, which is column 9.
    if (key == Qt::Key_End)
        column = m_columns - m_leftColumn - 1;
    else if (key == Qt::Key_Home)
        column = -m_leftColumn;
    else if (key == Qt::Key_Left)
        column -= repeat;
    else if (key == Qt::Key_Right)
        column += repeat;
    // A target past the edge of the table needs no test here, since AdjustLeftColumn clamps it:
    // Left in the first column stays there.
    if (column < 0) {
        AdjustLeftColumn(m_leftColumn + column);
        column = 0;
    } else if (column > vc - 1) {
        AdjustLeftColumn(m_leftColumn + column - (vc - 1));
        column = vc - 1;
    }
    const int top = GridScrollTo(row, m_fit.visibleRows, m_topRow);
    if (top != m_topRow)
        AdjustTopRow(top);
    // The focus moves after scrolling, when row and column again lie within the visible cells.
    if (ColSheetEdit* cell = GetCtrlObject(row, column))
        cell->setFocus();
}

void NkColDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    // Loading needs nothing here because SetSpreadSheetContents fills the cells; on saving, the
    // first cell that fails is selected and stops the exchange.
    if (!dx.saving())
        return;
    for (ColSheetEdit* cell : m_cells)
        if (!cell->Validate()) {
            cell->setFocus();
            cell->selectAll();
            dx.fail(0);
            return;
        }
}

void NkColDlg::OnCommand(int id)
{
    if (id == IdOK4) {
        // Taking the focus makes the edited cell validate and save itself. If it refuses, the
        // focus returns to it and OK is dropped; in an inactive window OK runs wherever the focus
        // is.
        m_ok->setFocus();
        if (focusWidget() == m_ok || !isActiveWindow())
            BaseDlg::OnCommand(id);
        return;
    }
    if (id == IdCancel4) {
        SetCheckingCell(true); // the cell being left is neither checked nor saved
        BaseDlg::OnCommand(id);
        SetCheckingCell(false);
        return;
    }
    BaseDlg::OnCommand(id);
}

} // namespace vq4
