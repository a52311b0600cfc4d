// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The sortable list control: text fitting, sorting by column, release of row objects and row
/// selection by a click beside the cells.
#include "compdb/gui/CSortListCtrl.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

QApplication& app()
{
    static int argc = 1;
    static char name[] = "compdb_tests";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept to the end of the process: destroying it among the exit handlers races Qt's own.
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

struct Row
{
    int id;
    std::string name;
};

class TestList : public CSortListCtrl
{
public:
    ~TestList() override { OnDestroy(); }
    int released = 0;

protected:
    int Compare(void* a, void* b, int column) override
    {
        const auto* x = static_cast<Row*>(a);
        const auto* y = static_cast<Row*>(b);
        return column == 0 ? x->id - y->id : x->name.compare(y->name);
    }
    QString GetRowText(void* item, int column) override
    {
        const auto* r = static_cast<Row*>(item);
        return column == 0 ? QString::number(r->id) : QString::fromStdString(r->name);
    }
    void OnDeleteItem(void* item) override
    {
        delete static_cast<Row*>(item);
        ++released;
    }
};

} // namespace

TEST(SortListCtrl, FitTextCutsWithDots)
{
    app();
    const QFontMetrics fm(QApplication::font());
    const QString text = "Methyl DiEthanolAmine";
    const int w = fm.horizontalAdvance(text);
    EXPECT_EQ(CSortListCtrl::FitText(fm, text, w + 5), text);    // fits
    const QString cut = CSortListCtrl::FitText(fm, text, w + 4); // not narrower than width - 4
    EXPECT_TRUE(cut.endsWith("..."));
    EXPECT_LT(cut.size(), text.size() + 3);
    EXPECT_EQ(CSortListCtrl::FitText(fm, "W", 2), QString("W...")); // one character stays
}

TEST(SortListCtrl, SortsByColumnAndReleasesRows)
{
    app();
    auto list = std::make_unique<TestList>();
    list->InsertColumn(0, "Id", 60);
    list->InsertColumn(1, "Name", 120);
    EXPECT_EQ(list->GetColumnCount(), 2);
    list->InsertItem(new Row {62, "Water"});
    list->InsertItem(new Row {2, "Methane"});
    list->InsertItem(new Row {117, "Acetone"});
    list->OnColumnClick(0);
    EXPECT_EQ(static_cast<Row*>(list->GetItemData(0))->id, 2);
    EXPECT_EQ(static_cast<Row*>(list->GetItemData(2))->id, 117);
    list->OnColumnClick(1);
    EXPECT_EQ(static_cast<Row*>(list->GetItemData(0))->name, "Acetone");

    EXPECT_EQ(list->SelectItem(1), 1);
    EXPECT_EQ(list->GetSelectedItem(-1), 1);
    EXPECT_EQ(list->GetSelectedItem(1), -1);

    list->DeleteAllItems();
    EXPECT_EQ(list->released, 3);
    EXPECT_EQ(list->GetItemCount(), 0);

    Row kept {1, "Kept"};
    list->SetAutoDelete(0);
    list->InsertItem(&kept);
    list->DeleteAllItems();
    EXPECT_EQ(list->released, 3); // not released with the flag cleared
}

TEST(SortListCtrl, ClickBesideTheCellsSelectsTheRow)
{
    app();
    TestList list;
    list.InsertColumn(0, "Id", 40);
    list.InsertColumn(1, "Name", 60);
    list.InsertItem(new Row {1, "A"});
    list.InsertItem(new Row {2, "B"});
    list.resize(400, 200);
    list.show();
    const QRect r = list.visualRect(list.model()->index(1, 1));
    const QPointF at(r.right() + 100, r.center().y());
    QMouseEvent press(QEvent::MouseButtonPress, at, list.viewport()->mapToGlobal(at),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list.viewport(), &press);
    EXPECT_EQ(list.GetSelectedItem(-1), 1);
}
