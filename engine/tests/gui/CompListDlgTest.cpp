// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The component-list window: its lines, its commands and a picture of it.
#include "engine/UpCalls.h"
#include "engine/complist.h"
#include "engine/gui/RellCompListDlg.h"
#include "engine/tests/EngineJobFixture.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/JobComponents.h"
#include "engine/utilities.h"
#include "platform/Host.h"
#include "platform/WindowMessages.h"

#include <QApplication>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

QApplication& app()
{
    static int argc = 1;
    static char name[] = "engine_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

std::vector<short> s_plotted;
short plot(short id)
{
    s_plotted.push_back(id);
    return 1;
}

class CompListDlg : public tav::test::EngineJob
{
protected:
    void SetUp() override
    {
        EngineJob::SetUp();
        app();
        const char* names[3] = {"WATER", "SODIUM ION", "CHLORIDE ION"};
        const short ids[3] = {62, 5501, 1024};
        for (int i = 0; i < 3; ++i) {
            cmp[i] = static_cast<CP_RECORD*>(dmalloc(sizeof(CP_RECORD)));
            std::memcpy(cmp[i]->name, names[i], std::strlen(names[i]));
            idcom[i] = ids[i];
        }
        nLocComps = 1;
        LocCompID[0] = 5501;
        LocCompSource[0] = 6003;
        s_plotted.clear();
        pCompPlot = plot;
    }
    void TearDown() override
    {
        pCompPlot = nullptr;
        EngineJob::TearDown();
    }
};

TEST_F(CompListDlg, ListsComponentsAndSpeciesAndRunsTheCommands)
{
    RellCompListDlg dlg;
    ASSERT_EQ(dlg.Create(), 1);
    ASSERT_EQ(dlg.list()->count(), 3);
    EXPECT_EQ(dlg.list()->item(0)->text().toStdString(), "  1 (    62) WATER");
    EXPECT_EQ(dlg.list()->item(1)->text().toStdString(), "  2 ([6003]) SODIUM ION");

    nspecies = 1;
    id_species[0] = 1024;
    ion_prop[0] = static_cast<ION_DATA*>(dmalloc(sizeof(ION_DATA)));
    std::memcpy(ion_prop[0]->name, "CL-", 3);
    dlg.OnInitDialog();
    ASSERT_EQ(dlg.list()->count(), 5);
    EXPECT_EQ(dlg.list()->item(3)->text().toStdString(), "Species List");

    // Print without a selection asks for one; the species heading and a local id do nothing.
    auto& headless = dynamic_cast<tav::HeadlessHost&>(tav::host());
    dlg.button(RellCompListDlg::IdPrint)->click();
    ASSERT_FALSE(headless.boxes().empty());
    EXPECT_EQ(headless.boxes().back().text, "Please select a component from the list.");
    dlg.list()->setCurrentRow(3);
    dlg.button(RellCompListDlg::IdPlot)->click();
    dlg.list()->setCurrentRow(1);
    dlg.button(RellCompListDlg::IdPlot)->click();
    EXPECT_TRUE(s_plotted.empty());
    dlg.list()->setCurrentRow(0);
    dlg.button(RellCompListDlg::IdPlot)->click();
    EXPECT_EQ(s_plotted, std::vector<short>({62}));

    // Escape asks the main window to destroy the window.
    std::vector<long> commands;
    tav::setMessageSink([&](unsigned message, long w, long) {
        if (message == 0x0111)
            commands.push_back(w);
    });
    dlg.reject();
    ShowRellCompListDlg();
    tav::setMessageSink(nullptr);
    EXPECT_EQ(commands, std::vector<long>({1048, 1046}));

    dlg.list()->setCurrentRow(-1);
    dlg.list()->clearSelection();
    dlg.show();
    QApplication::processEvents();
    const QPixmap picture = dlg.grab();
    EXPECT_TRUE(picture.save(QString(TAV_PROGRAM_DIR) + "/../complist-155.png"));
}

TEST_F(CompListDlg, MainWindowCreatesShowsAndDestroysTheOneWindow)
{
    tav::setMessageSink([](unsigned message, long w, long) {
        if (message == 0x0111)
            tav::compListCommand(int(w));
    });
    ShowRellCompListDlg();
    RellCompListDlg* first = tav::compListWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->list()->count(), 3);
    ShowRellCompListDlg(); // shown again: the same window
    EXPECT_EQ(tav::compListWindow(), first);

    first->reject(); // Escape: destroyed through the main window
    EXPECT_EQ(tav::compListWindow(), nullptr);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    RellOpenCompList();
    ASSERT_NE(tav::compListWindow(), nullptr);
    RellCloseCompList();
    EXPECT_EQ(tav::compListWindow(), nullptr);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    tav::setMessageSink(nullptr);
    EXPECT_FALSE(tav::compListCommand(1047));
}

} // namespace
