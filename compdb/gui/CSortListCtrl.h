// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The report-style list of the database dialogs: the caller's objects attached to the rows, the
/// texts asked for when a row is drawn, sorting by a click on a column header, selection by a
/// click anywhere on a row, long texts cut with "...", and release of the objects with the rows.
#pragma once

#include <QTreeView>

#include <vector>

class QFontMetrics;
class QString;

/// A list control whose derived class supplies the comparison, the texts and the release of the
/// objects attached to its rows.
class CSortListCtrl : public QTreeView
{
public:
    explicit CSortListCtrl(QWidget* parent = nullptr);
    ~CSortListCtrl() override;

    /// Releases the objects of the remaining rows when the auto-delete flag is set and empties
    /// the list. A derived class calls it from its destructor, while its OnDeleteItem still
    /// exists (a base destructor can no longer reach it).
    void OnDestroy();

    /// Adds a column with its heading and width in pixels; its index.
    int InsertColumn(int column, const QString& heading, int width);
    /// Inserts a row for the object at the index (-1: after the last row); the row's index.
    int InsertItem(void* item, int index = -1);
    /// Deletes a row (releasing its object when the auto-delete flag is set); nonzero on success.
    int DeleteItem(int index);
    /// Deletes every row (releasing their objects when the auto-delete flag is set).
    int DeleteAllItems();

    int GetItemCount() const;
    void* GetItemData(int index) const;
    /// The next selected row after @p start, or -1.
    int GetSelectedItem(int start) const;
    int SelectItem(int index);
    int DeselectItem(int index);
    int SelectAll();
    /// Sizes the column to its contents.
    void AutoSizeColumn(int column);
    /// Number of columns, counted on the first call and kept.
    int GetColumnCount();

    /// 1 after construction: rows that go release their objects through OnDeleteItem.
    void SetAutoDelete(int on) { m_autoDelete = on; }
    int GetAutoDelete() const { return m_autoDelete; }

    /// Sorts the rows by a column, as a click on its header does.
    void OnColumnClick(int column);

    /// The text drawn in a cell @p width pixels wide: unchanged when it is narrower than the width
    /// less 4 pixels, else cut from its end until it fits with "..." (at least one character).
    static QString FitText(const QFontMetrics& metrics, const QString& text, int width);

protected:
    /// Negative, 0 or positive as the first object sorts before, with or after the second.
    virtual int Compare(void* data1, void* data2, int column) = 0;
    /// The text of a cell.
    virtual QString GetRowText(void* item, int column) = 0;
    /// Releases the object of a row; the base class does nothing.
    virtual void OnDeleteItem(void* item);

    void mousePressEvent(QMouseEvent* event) override;

private:
    class Model;
    class Delegate;
    friend class Model;

    Model* m_model;
    int m_autoDelete = 1;
    int m_columnCount = -1;
};
