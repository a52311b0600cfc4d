// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A job's component list through the popup and its editor, headless: another job's older
/// ".CL" list imported (over the job's empty ".CA") and stored as ".CA" with the ionic
/// components last, message 1520 to the window named, a missing file refused with 43043; the
/// editor's insert, append and delete.
#include "basekit/FileNames.h"
#include "basekit/NkIntVector.h"
#include "basekit/ProductDirs.h"
#include "basekit/SysSettings.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/NkCompArray.h"
#include "compdb/NkPAccessRec.h"
#include "compdb/PPDataBase.h"
#include "compdb/tests/CompdbTestEnv.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/complist4/JobLists4.h"
#include "previous/complist4/gui/CompListDlgs4.h"
#include "previous/dialogkit4/gui/PostedMessage4.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QListWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>

namespace {

QApplication& app()
{
    static int argc = 1;
    static char name[] = "complist4_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

/// Answers modal windows as they open: file dialogs with the next path, the list editor with
/// an action.
class Answers
{
public:
    Answers(std::vector<std::string> files, std::function<void(vq4::EditCompListDlg&)> edit)
        : m_files(std::move(files))
        , m_edit(std::move(edit))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (auto* f = qobject_cast<QFileDialog*>(w)) {
                const std::string path = m_next < m_files.size() ? m_files[m_next] : "";
                ++m_next;
                if (path.empty())
                    f->reject();
                else {
                    vq4::test::chooseFile(f, path);
                    static_cast<QDialog*>(f)->done(QDialog::Accepted);
                }
            } else if (auto* d = dynamic_cast<vq4::EditCompListDlg*>(w); d && !m_edited) {
                m_edited = true;
                m_edit(*d);
            }
        });
        m_timer.start(5);
    }
    bool edited() const { return m_edited; }

private:
    std::vector<std::string> m_files;
    std::size_t m_next = 0;
    std::function<void(vq4::EditCompListDlg&)> m_edit;
    bool m_edited = false;
    QTimer m_timer;
};

class Receiver : public QObject
{
public:
    bool event(QEvent* e) override
    {
        if (e->type() == vq4::PostedMessage::eventType())
            messages.push_back(static_cast<vq4::PostedMessage*>(e)->m_message);
        return QObject::event(e);
    }
    std::vector<unsigned> messages;
};

unsigned addComponent(PPDataBase& db, const std::string& name, int classBit)
{
    const unsigned id = db.GetNextCompID(8001);
    auto* access = new NkPAccessRec(id);
    access->m_name = name;
    access->SetClassBit(classBit, true);
    EXPECT_EQ(db.StoreNewPPAccessRec(access), 1);
    NkCOMPDBArray rec;
    rec.LoadFloatData(DidMW, 40.0);
    EXPECT_EQ(db.StorePPData(&rec, id), 1);
    return id;
}

std::vector<unsigned> storedIds(const std::string& path)
{
    NkIntVector v;
    std::vector<unsigned> out;
    if (v.Load(path))
        for (int i = 0; i < v.GetSize(); ++i)
            out.push_back(static_cast<unsigned>(v[i]));
    return out;
}

} // namespace

class PreviousCompLists : public CompdbTest
{
protected:
    void SetUp() override
    {
        CompdbTest::SetUp();
        app();
        tav::resetSettingsCaches();
        FlushSysINIValues();
        reopen(3);
        PPDataBase& db = *GetCOMPDB();
        m_e1 = addComponent(db, "SODIUM ION", 13);
        m_t1 = addComponent(db, "TRUE CHLORIDE", 14);
        const auto& env = tav::compdb::environmentOverrides();
        m_job = *env.job + "/" + *env.caseCode;
        tav::headlessHost().clear();
    }
    void TearDown() override
    {
        DeleteJobCompArray();
        CompdbTest::TearDown();
    }
    unsigned m_e1 = 0, m_t1 = 0;
    std::string m_job;
};

TEST_F(PreviousCompLists, ImportedOlderListIsStoredWithIonicComponentsLast)
{
    // The job has an empty list file; the other job's older list holds A, E1, B, T1 as 26-byte
    // records (methane 2, the electrolyte, water 62, the true species).
    NkIntVector none(0, 0);
    none.Store(m_job + GetCompArrayExt());
    LoadJobCompArray();
    ASSERT_EQ(GetCompArray()->GetSize(), 0);
    const std::string other = m_home->makeDir("OTHER") + "/B.CL";
    {
        std::ofstream out(other, std::ios::binary);
        for (unsigned id : {2u, m_e1, 62u, m_t1}) {
            char record[26] = {};
            std::snprintf(record, sizeof record, "%u", id);
            out.write(record, 26);
        }
    }
    Receiver window;
    tav::headlessHost().queueAnswer(tav::IdYes); // copy a list from another job
    Answers answers({m_home->path() + "/OTHER/MISSING.CA", other}, [](vq4::EditCompListDlg& d) {
        // The imported list is shown in the editor: four lines.
        EXPECT_EQ(d.currentList()->count(), 4);
        d.OnCommand(999); // cancelled: the import is stored all the same
    });
    vq4::PopupCompList(&window);
    EXPECT_TRUE(answers.edited());
    bool missing = false;
    for (const auto& box : tav::headlessHost().boxes())
        missing = missing ||
                  box.text.find("MISSING.CA\r\ndoes not exist ... TRY AGAIN!") != std::string::npos;
    EXPECT_TRUE(missing);
    const std::vector<unsigned> expected {2u, 62u, m_e1, m_t1};
    EXPECT_EQ(storedIds(m_job + GetCompArrayExt()), expected);
    EXPECT_TRUE(tav::fileExists(m_job + ".CL"));
    QApplication::processEvents();
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.messages[0], 1520u);
}

TEST_F(PreviousCompLists, EditorInsertsAppendsAndDeletes)
{
    int ids[] = {2, 3, 4, 46, 62};
    NkIntVector five(5, ids);
    five.Store(m_job + GetCompArrayExt());
    LoadJobCompArray();
    ASSERT_EQ(GetCompArray()->GetSize(), 5);
    Receiver window;
    Answers answers({}, [](vq4::EditCompListDlg& d) {
        QListWidget* box = d.currentList();
        // Insert mode before entry 2 (propane): two additions go before it, in order.
        box->setCurrentRow(2);
        for (const char* id : {"1", "47"}) {
            d.edit().clear();
            for (const char* c = id; *c; ++c) {
                QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(*c)));
                QApplication::sendEvent(&d.edit(), &key);
            }
            QApplication::processEvents();
            d.AddComponent();
        }
        EXPECT_EQ(box->count(), 7);
        EXPECT_EQ(box->currentRow(), 4);
        // "A" in the list: append mode; an addition goes to the end.
        QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        QApplication::sendEvent(box, &a);
        d.edit().clear();
        QKeyEvent two(QEvent::KeyPress, 0, Qt::NoModifier, "2");
        QApplication::sendEvent(&d.edit(), &two);
        QApplication::processEvents();
        d.AddComponent(); // methane again: refused with 43097
        // Delete the last entry: the new last one is selected.
        box->setCurrentRow(6);
        d.OnCommand(1133);
        EXPECT_EQ(box->count(), 6);
        EXPECT_EQ(box->currentRow(), 5);
        d.OnCommand(998);
    });
    vq4::PopupCompList(&window);
    EXPECT_TRUE(answers.edited());
    bool refused = false;
    for (const auto& box : tav::headlessHost().boxes())
        refused =
            refused || box.text.find("Component 2 is already in your list") != std::string::npos;
    EXPECT_TRUE(refused);
    const std::vector<unsigned> expected {2u, 3u, 1u, 47u, 4u, 46u};
    EXPECT_EQ(storedIds(m_job + GetCompArrayExt()), expected);
    QApplication::processEvents();
    EXPECT_EQ(window.messages.size(), 1u);
}

TEST_F(PreviousCompLists, IonicComponentsMoveLastInTheirOrder)
{
    NkCompArray list;
    for (unsigned id : {2u, m_e1, 62u, m_t1})
        list.Append(*GetCOMPDB()->GetPPAccessRec(id));
    vq4::MoveIonicComponentsLast(list);
    std::vector<unsigned> order;
    for (int i = 0; i < list.GetSize(); ++i)
        order.push_back(list.GetAt(i)->GetDataID());
    EXPECT_EQ(order, (std::vector<unsigned> {2u, 62u, m_e1, m_t1}));
}
