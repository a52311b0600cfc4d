// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's component-list dialog, headless: the components chosen in the editor,
/// cut to the caller's maximum, with the database's class filter as it was before.
#include "previous/legacycalc/gui/CompListDialogs.h"

#include "compdb/ClassBits.h"
#include "compdb/PPDataBase.h"
#include "compdb/tests/CompdbTestEnv.h"
#include "previous/complist4/gui/CompListDlgs4.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

QApplication& app()
{
    static int argc = 1;
    static char name[] = "legacycalc_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

/// Acts on the list editor once it opens.
class EditorAnswer
{
public:
    explicit EditorAnswer(std::function<void(vq4::EditCompListDlg&)> act)
        : m_act(std::move(act))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* d = dynamic_cast<vq4::EditCompListDlg*>(QApplication::activeModalWidget());
                d && !m_done) {
                m_done = true;
                m_act(*d);
            }
        });
        m_timer.start(5);
    }

private:
    std::function<void(vq4::EditCompListDlg&)> m_act;
    bool m_done = false;
    QTimer m_timer;
};

void type(vq4::EditCompListDlg& d, const char* text)
{
    d.edit().clear();
    for (const char* c = text; *c; ++c) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(*c)));
        QApplication::sendEvent(&d.edit(), &key);
    }
    QApplication::processEvents();
}

} // namespace

class PreviousCompListDialog : public CompdbTest
{
protected:
    void SetUp() override
    {
        CompdbTest::SetUp();
        app();
        reopen(3);
    }
};

TEST_F(PreviousCompListDialog, TheChosenComponentsUpToTheMaximum)
{
    const unsigned char filter[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    SetClassBits(filter, 4);
    short ids[200] = {};
    short count = -1;
    {
        EditorAnswer answer([](vq4::EditCompListDlg& d) {
            for (const char* id : {"2", "3", "4"}) {
                type(d, id);
                d.AddComponent();
            }
            EXPECT_EQ(d.currentList()->count(), 3);
            d.OnCommand(1); // OK
        });
        EXPECT_EQ(vq4::Edit_Component_List(ids, &count, 2), 1);
    }
    EXPECT_EQ(count, 2);
    EXPECT_EQ(ids[0], 2);
    EXPECT_EQ(ids[1], 3);
    unsigned char after[4] = {};
    GetClassBits(after, 4);
    EXPECT_EQ(std::memcmp(after, filter, 4), 0);
    // Cancelled: nothing chosen.
    {
        EditorAnswer answer([](vq4::EditCompListDlg& d) {
            type(d, "46");
            d.AddComponent();
            d.OnCommand(2); // Cancel
        });
        EXPECT_EQ(vq4::Edit_Component_List(ids, &count, 5), 0);
    }
    EXPECT_EQ(count, 0);
    EXPECT_EQ(ids[0], 0);
}
