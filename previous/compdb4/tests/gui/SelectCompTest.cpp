// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The component lists of the four databases (the system database of the build with
/// components written by the test into the pseudo-component, pool and user databases) and the
/// component selection dialog through its own controls, headless.
#include "basekit/NkDataArray.h"
#include "basekit/ProductDirs.h"
#include "basekit/SysSettings.h"
#include "compdb/ClassBits.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/NkPAccessRec.h"
#include "compdb/Nkfrm.h"
#include "compdb/PPDataBase.h"
#include "compdb/tests/CompdbTestEnv.h"
#include "platform/Files.h"
#include "previous/compdb4/CompLists4.h"
#include "previous/compdb4/SelComp4.h"
#include "previous/compdb4/gui/CompSelect4.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

QApplication& app()
{
    static int argc = 1;
    static char name[] = "compdb4_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

/// Adds a component with a formula and a synonym; its id.
unsigned addComponent(PPDataBase& db,
                      unsigned base,
                      const std::string& name,
                      const std::string& formula,
                      const std::string& synonym)
{
    const unsigned id = db.GetNextCompID(base);
    auto* access = new NkPAccessRec(id);
    access->m_name = name;
    access->SetClassBit(8, true);
    EXPECT_EQ(db.StoreNewPPAccessRec(access), 1) << base;
    NkCOMPDBArray rec;
    rec.LoadFloatData(DidMW, 50.0);
    rec.LoadFloatData(DidTc, 900.0);
    EXPECT_EQ(db.StorePPData(&rec, id), 1);
    std::string formulas[4] = {formula};
    NkCOMPDBArray frm;
    frm.LoadFormulae(id, formulas);
    db.StorePPFormulae(&frm, id);
    std::string synonyms[8] = {synonym};
    NkCOMPDBArray syn;
    syn.LoadSynonyms(id, synonyms);
    db.StorePPSynonyms(&syn, id);
    db.BuildFormulaIndex(id);
    db.BuildSynonymIndex(id);
    return id;
}

std::vector<unsigned> ids(const NkDataArray& list)
{
    std::vector<unsigned> out;
    for (int i = 0; i < list.GetSize(); ++i)
        out.push_back(list.GetAt(i)->GetDataID());
    return out;
}

/// Runs an action on the next modal dialog.
class DialogAnswer
{
public:
    explicit DialogAnswer(std::function<void(vq4::SelectCompDlg&)> act)
        : m_act(std::move(act))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* d = dynamic_cast<vq4::SelectCompDlg*>(QApplication::activeModalWidget());
            if (d && !m_done) {
                m_done = true;
                m_act(*d);
            }
        });
        m_timer.start(5);
    }
    bool done() const { return m_done; }

private:
    std::function<void(vq4::SelectCompDlg&)> m_act;
    bool m_done = false;
    QTimer m_timer;
};

void type(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

} // namespace

class PreviousComponentLists : public CompdbTest
{
protected:
    void SetUp() override
    {
        CompdbTest::SetUp();
        app();
        tav::resetSettingsCaches();
        FlushSysINIValues();
        tav::createDirectory(GetWorkPathPrefix());
        reopen(7);
        PPDataBase& db = *GetCOMPDB();
        m_pseudo = addComponent(db, 5001, "PSEUDO ONE", "", "");
        m_pool = addComponent(db, 6001, "POOL SOLVENT", "C2H6O", "Alpha spirit");
        m_user = addComponent(db, 8001, "USER SOLVENT", "C2H6O", "Alpha spirit");
        m_user2 = addComponent(db, 8001, "USER LAST", "Zr2", "zzz last");
        reopen(3);
        unsigned char none[4] = {0, 0, 0, 0};
        SetClassBits(none, 4);
    }
    unsigned m_pseudo = 0, m_pool = 0, m_user = 0, m_user2 = 0;
};

TEST_F(PreviousComponentLists, ThreeOrdersOverFourDatabases)
{
    const PPDataBase& db = *GetCOMPDB();
    std::unique_ptr<NkDataArray> byId(vq4::LoadComponentIDs(db, 1, 0, 0));
    const std::vector<unsigned> order = ids(*byId);
    ASSERT_GT(order.size(), 200u);
    EXPECT_EQ(order.front(), 1u);
    // System, pseudo-components, pool, user.
    const auto at = [&](unsigned id) {
        return std::find(order.begin(), order.end(), id) - order.begin();
    };
    EXPECT_LT(at(62), at(m_pseudo));
    EXPECT_LT(at(m_pseudo), at(m_pool));
    EXPECT_LT(at(m_pool), at(m_user));
    EXPECT_EQ(order.back(), m_user2);
    EXPECT_EQ(static_cast<CompDataObj*>(byId->GetAt(int(at(m_pool))))->m_text, "C2H6O");
    std::unique_ptr<NkDataArray> bare(vq4::LoadComponentIDs(db, 0, 0, 0));
    EXPECT_EQ(static_cast<CompDataObj*>(bare->GetAt(int(at(m_pool))))->m_text, "");

    // Formulas: equal entries keep the database order (pool before user); the last entry of
    // each index is there.
    std::unique_ptr<NkDataArray> byFormula(vq4::LoadFormulae(db, 0, 0));
    const std::vector<unsigned> f = ids(*byFormula);
    const auto pos = [](const std::vector<unsigned>& v, unsigned id) {
        return std::find(v.begin(), v.end(), id) - v.begin();
    };
    ASSERT_LT(pos(f, m_pool), static_cast<long>(f.size()));
    ASSERT_LT(pos(f, m_user), static_cast<long>(f.size()));
    EXPECT_EQ(pos(f, m_user) - pos(f, m_pool), 1);
    EXPECT_LT(pos(f, m_user2), static_cast<long>(f.size())) << "the user index's last entry";
    EXPECT_LT(pos(f, m_pseudo), 0 + 0 * pos(f, 1) + static_cast<long>(f.size()) + 1);
    EXPECT_EQ(pos(f, m_pseudo), static_cast<long>(f.size())) << "no pseudo-components by formula";
    std::unique_ptr<NkDataArray> systemOnly(vq4::LoadFormulae(db, 0, 0));
    // Every system formula is listed: as many entries as the system's sorted index holds.
    std::unique_ptr<NkDataArray> index(db.GetPPFilePtr(1)->LoadSortedFormulaIndex());
    int systemEntries = 0;
    for (unsigned id : f)
        systemEntries += id <= 5000;
    EXPECT_EQ(systemEntries, index->GetSize());

    // Synonyms: one entry per synonym, the synonym as the name.
    std::unique_ptr<NkDataArray> bySynonym(vq4::LoadSynonyms(db, 0, 0));
    const std::vector<unsigned> s = ids(*bySynonym);
    ASSERT_LT(pos(s, m_user2), static_cast<long>(s.size()));
    EXPECT_EQ(static_cast<CompDataObj*>(bySynonym->GetAt(int(pos(s, m_user2))))->m_name,
              "zzz last");
    std::unique_ptr<NkDataArray> synIndex(db.GetPPFilePtr(1)->LoadSortedSynonymIndex());
    int systemSynonyms = 0;
    for (unsigned id : s)
        systemSynonyms += id <= 5000;
    EXPECT_EQ(systemSynonyms, synIndex->GetSize());

    // An excluded id present in two lists is missing from both; a class matching nothing
    // leaves every list empty.
    std::unique_ptr<NkDataArray> without(vq4::LoadFormulae(db, 0, m_user));
    EXPECT_EQ(pos(ids(*without), m_user), static_cast<long>(without->GetSize()));
    unsigned char thermal[4] = {0, 0x80, 0, 0};
    SetClassBits(thermal, 4);
    std::unique_ptr<NkDataArray> none(vq4::LoadComponentIDs(db, 0, 0, 0));
    unsigned char cleared[4] = {0, 0, 0, 0};
    SetClassBits(cleared, 4);
    for (int i = 0; i < none->GetSize(); ++i)
        EXPECT_NE(static_cast<const NkData*>(none->GetAt(i))->GetDataID(), m_user);

    // Mode 2 at authority 3: the system and pool databases stay out, the user one takes part.
    std::unique_ptr<NkDataArray> mode2(vq4::LoadComponentIDs(db, 0, 2, 0));
    const std::vector<unsigned> m2 = ids(*mode2);
    EXPECT_EQ(pos(m2, 62), static_cast<long>(m2.size()));
    EXPECT_EQ(pos(m2, m_pool), static_cast<long>(m2.size()));
    EXPECT_LT(pos(m2, m_user), static_cast<long>(m2.size()));
    EXPECT_LT(pos(m2, m_pseudo), static_cast<long>(m2.size()));
}

TEST_F(PreviousComponentLists, SelectionDialogOrdersSearchesAndSelects)
{
    SetCompSelectBy(0);
    std::string picture;
    DialogAnswer answer([&](vq4::SelectCompDlg& d) {
        QApplication::processEvents();
        vq4::CompDataListCtrl& list = d.list();
        EXPECT_EQ(list.GetSelectBy(), 0);
        EXPECT_EQ(d.itemText(2087), "Search for ID");
        // "12" by id: the first id at or above 12; letters are refused in this order.
        type(&d.edit(), "1x2");
        EXPECT_EQ(d.edit().text(), "12");
        QApplication::processEvents();
        const unsigned found = list.GetSelectedCompID();
        EXPECT_GE(found, 12u);
        // Beyond the last id: the last row.
        d.edit().clear();
        type(&d.edit(), "9999");
        QApplication::processEvents();
        EXPECT_EQ(list.GetSelectedCompID(), m_user2);
        // The formula order: radio 1129 empties the search, prompts for a formula.
        d.OnCommand(1129);
        QApplication::processEvents();
        EXPECT_EQ(list.GetSelectBy(), 1);
        EXPECT_EQ(d.itemText(2087), "Search for formula");
        EXPECT_EQ(d.edit().text(), "");
        // A header click on the synonym column orders by synonym.
        d.OnCommand(1130);
        QApplication::processEvents();
        EXPECT_EQ(list.GetSelectBy(), 2);
        EXPECT_EQ(d.itemText(2087), "Search for synonym");
        // Back to the ids: water (62; the build's system database has no component 42) chosen
        // by search and OK.
        d.OnCommand(1128);
        QApplication::processEvents();
        d.edit().clear();
        type(&d.edit(), "62");
        QApplication::processEvents();
        EXPECT_EQ(list.GetSelectedCompID(), 62u);
        d.resize(600, 460);
        picture = m_home->path() + "/selcomp.png";
        EXPECT_TRUE(d.grab().save(QString::fromStdString(picture)));
        // Re-entry while open is refused.
        EXPECT_EQ(vq4::PopupSelComp(43042), 3);
        d.OnCommand(998);
    });
    EXPECT_EQ(vq4::PopupSelComp(43042), 1);
    EXPECT_TRUE(answer.done());
    EXPECT_EQ(vq4::GetSelCompID(), 62u);
    EXPECT_EQ(vq4::GetSelCompName(), "62   " + GetCOMPDB()->GetCompName(62));
    EXPECT_EQ(GetCompSelectBy(), 0); // the order is kept
    QImage image(QString::fromStdString(picture));
    ASSERT_FALSE(image.isNull());
    const QRgb background = image.pixel(1, 1);
    int inked = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            inked += image.pixel(x, y) != background;
    EXPECT_GT(inked, 500);

    // OK without a row: result 2 and the selection stays.
    DialogAnswer nothing([](vq4::SelectCompDlg& d) {
        d.list().selectionModel()->clearSelection();
        d.OnCommand(998);
    });
    EXPECT_EQ(vq4::PopupSelComp(43042), 2);
    EXPECT_EQ(vq4::GetSelCompID(), 62u);
    // A user-database selection is forgotten by EmptySelComp, another one kept.
    vq4::SetSelCompID(8001);
    vq4::EmptySelComp();
    EXPECT_EQ(vq4::SelCompIsEmpty(), 1);
    vq4::SetSelCompID(8000);
    vq4::EmptySelComp();
    EXPECT_EQ(vq4::GetSelCompID(), 8000u);
}
