// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The sortable list control of the database dialogs.
#include "compdb/gui/CSortListCtrl.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

/// Rows of object pointers; cell texts come from the control.
class CSortListCtrl::Model : public QAbstractTableModel
{
public:
    explicit Model(CSortListCtrl* owner)
        : QAbstractTableModel(owner)
        , m_owner(owner)
    {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }

    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_headings.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || role != Qt::DisplayRole)
            return {};
        return m_owner->GetRowText(m_rows[static_cast<size_t>(index.row())], index.column());
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
            section < static_cast<int>(m_headings.size()))
            return m_headings[static_cast<size_t>(section)];
        return {};
    }

    void insertColumn(int column, const QString& heading)
    {
        column = std::clamp(column, 0, static_cast<int>(m_headings.size()));
        beginInsertColumns(QModelIndex(), column, column);
        m_headings.insert(m_headings.begin() + column, heading);
        endInsertColumns();
    }

    int insertRow(void* data, int index)
    {
        const int n = static_cast<int>(m_rows.size());
        if (index < 0 || index > n)
            index = n;
        beginInsertRows(QModelIndex(), index, index);
        m_rows.insert(m_rows.begin() + index, data);
        endInsertRows();
        return index;
    }

    void* removeRowAt(int index)
    {
        beginRemoveRows(QModelIndex(), index, index);
        void* data = m_rows[static_cast<size_t>(index)];
        m_rows.erase(m_rows.begin() + index);
        endRemoveRows();
        return data;
    }

    std::vector<void*> takeAll()
    {
        beginResetModel();
        std::vector<void*> rows;
        rows.swap(m_rows);
        endResetModel();
        return rows;
    }

    void sortBy(int column)
    {
        emit layoutAboutToBeChanged();
        std::sort(m_rows.begin(), m_rows.end(),
                  [this, column](void* a, void* b) { return m_owner->Compare(a, b, column) < 0; });
        emit layoutChanged();
    }

    std::vector<void*> m_rows;
    std::vector<QString> m_headings;

private:
    CSortListCtrl* m_owner;
};

/// Draws each cell's text 2 pixels from the left and 1 from the top, cut to fit with "...".
class CSortListCtrl::Delegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter,
               const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const bool selected = opt.state & QStyle::State_Selected;
        painter->save();
        painter->fillRect(opt.rect, selected ? opt.palette.highlight() : opt.palette.base());
        painter->setPen(selected ? opt.palette.color(QPalette::HighlightedText)
                                 : opt.palette.color(QPalette::Text));
        painter->setClipRect(opt.rect);
        const QString text =
            CSortListCtrl::FitText(opt.fontMetrics, opt.text.left(255), opt.rect.width());
        painter->drawText(opt.rect.adjusted(2, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
        painter->restore();
    }
};

CSortListCtrl::CSortListCtrl(QWidget* parent)
    : QTreeView(parent)
    , m_model(new Model(this))
{
    setModel(m_model);
    setItemDelegate(new Delegate(this));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSortingEnabled(false);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    connect(header(), &QHeaderView::sectionClicked, this,
            [this](int column) { OnColumnClick(column); });
}

CSortListCtrl::~CSortListCtrl() = default;

void CSortListCtrl::OnDestroy()
{
    if (m_autoDelete)
        for (void* item : m_model->m_rows)
            OnDeleteItem(item);
    m_model->takeAll();
}

void CSortListCtrl::OnDeleteItem(void*)
{}

int CSortListCtrl::InsertColumn(int column, const QString& heading, int width)
{
    m_model->insertColumn(column, heading);
    if (width > 0)
        setColumnWidth(column, width);
    return column;
}

int CSortListCtrl::InsertItem(void* item, int index)
{
    return m_model->insertRow(item, index);
}

int CSortListCtrl::DeleteItem(int index)
{
    if (index < 0 || index >= GetItemCount())
        return 0;
    void* item = m_model->removeRowAt(index);
    if (m_autoDelete)
        OnDeleteItem(item);
    return 1;
}

int CSortListCtrl::DeleteAllItems()
{
    if (m_autoDelete)
        for (void* item : m_model->m_rows)
            OnDeleteItem(item);
    m_model->takeAll();
    return 1;
}

int CSortListCtrl::GetItemCount() const
{
    return m_model->rowCount();
}

void* CSortListCtrl::GetItemData(int index) const
{
    if (index < 0 || index >= GetItemCount())
        return nullptr;
    return m_model->m_rows[static_cast<size_t>(index)];
}

int CSortListCtrl::GetSelectedItem(int start) const
{
    for (int row = start + 1; row < GetItemCount(); ++row)
        if (selectionModel()->isRowSelected(row, QModelIndex()))
            return row;
    return -1;
}

int CSortListCtrl::SelectItem(int index)
{
    if (index < 0 || index >= GetItemCount())
        return 0;
    const QModelIndex i = m_model->index(index, 0);
    selectionModel()->select(i, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::NoUpdate);
    return 1;
}

int CSortListCtrl::DeselectItem(int index)
{
    if (index < 0 || index >= GetItemCount())
        return 0;
    selectionModel()->select(m_model->index(index, 0),
                             QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    return 1;
}

int CSortListCtrl::SelectAll()
{
    selectAll();
    return 1;
}

void CSortListCtrl::AutoSizeColumn(int column)
{
    resizeColumnToContents(column);
}

int CSortListCtrl::GetColumnCount()
{
    if (m_columnCount < 0)
        m_columnCount = m_model->columnCount();
    return m_columnCount;
}

void CSortListCtrl::OnColumnClick(int column)
{
    m_model->sortBy(column);
    if (GetItemCount() > 0)
        scrollTo(m_model->index(0, 0));
}

QString CSortListCtrl::FitText(const QFontMetrics& metrics, const QString& text, int width)
{
    const int room = width - 4;
    if (metrics.horizontalAdvance(text) < room)
        return text;
    QString cut = text;
    const QString dots = QStringLiteral("...");
    while (cut.size() > 1 && metrics.horizontalAdvance(cut + dots) > room)
        cut.chop(1);
    return cut + dots;
}

void CSortListCtrl::mousePressEvent(QMouseEvent* event)
{
    QTreeView::mousePressEvent(event);
    if (!indexAt(event->position().toPoint()).isValid()) {
        // A click beside the cells of a row (right of the last column) selects that row.
        const QModelIndex row = indexAt(QPoint(2, event->position().toPoint().y()));
        if (row.isValid()) {
            selectionModel()->select(row, QItemSelectionModel::ClearAndSelect |
                                              QItemSelectionModel::Rows);
            selectionModel()->setCurrentIndex(row, QItemSelectionModel::NoUpdate);
        }
    }
}
