// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Building an analysis from the main menu: "Build new analysis" adds an experiment from a
/// comma-separated rate file whose columns are described on the column sheet (time; water in
/// lbmol), its conditions in the conditions dialog, and saves the analysis under a capitalised
/// file name; the column checks refuse a component column without units (32823) and show the
/// sheet again; a new analysis left without experiments is discarded
/// and the loaded one stays; the experiment modification dialog opens with the stored
/// conditions, a temperature of exactly 0 unchecked; the analysis modification dialog of an
/// empty analysis offers only "Add new experiment".
#include "previous/kineticfit4/gui/AnalysisCommands.h"

#include "basekit/NkFile.h"
#include "platform/Host.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/kineticfit4/RateFileReader.h"
#include "previous/kineticfit4/RateRegression.h"
#include "previous/kineticfit4/gui/ExperimentDialogs.h"
#include "previous/kineticfit4/gui/RateFitWindows.h"
#include "previous/kineticfit4/tests/FitJobFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

namespace {

using namespace vq4;
using namespace vq4::test;

// Steps run one after the other, each once a modal dialog of its kind is up (a later step never
// acts on an earlier step's dialog).
class Script
{
public:
    template <class T>
    void then(vq4::test::DialogStep<T> step)
    {
        m_steps.push_back([step](QWidget* w) {
            auto* d = dynamic_cast<T*>(w);
            if (!d)
                return false;
            step(d);
            return true;
        });
    }
    void start()
    {
        auto* timer = new QTimer;
        timer->setInterval(5);
        auto steps = std::make_shared<std::vector<std::function<bool(QWidget*)>>>(m_steps);
        // The dialog a step acted on, until it is gone (a new dialog may reuse its address).
        auto last = std::make_shared<QPointer<QWidget>>();
        QObject::connect(timer, &QTimer::timeout, [timer, steps, last] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || steps->empty() || w == last->data())
                return;
            if ((*steps)[0](w)) {
                *last = w;
                steps->erase(steps->begin());
                if (steps->empty()) {
                    timer->stop();
                    timer->deleteLater();
                }
            }
        });
        timer->start();
    }

private:
    std::vector<std::function<bool(QWidget*)>> m_steps;
};

class AnalysisCommands : public FitRegression
{
protected:
    AnalysisCommands()
    {
        vq4::test::app();
        vq4::InstallRateFitWindows();
        vq4::InstallRateFitWindows();
    }
    ~AnalysisCommands() override { DeleteLoadedAnalysis(); }

    std::string rateFile()
    {
        const std::string path = m_work + "/decay.csv";
        std::ofstream out(path);
        for (int i = 0; i <= 4; ++i)
            out << 0.5 * i << "," << 10.0 * std::exp(-0.1 * 0.5 * i) << "\n";
        return path;
    }

    static void onFile(Script& script, const std::string& path)
    {
        script.then<QFileDialog>([path](QFileDialog* f) {
            chooseFile(f, path);
            static_cast<QDialog*>(f)->done(QDialog::Accepted);
        });
    }

    /// Describes the sheet's two columns: time in hours, water in lbmol.
    static void onSheet(Script& script, int firstKind, int secondUnits)
    {
        script.then<RRColSht>([firstKind, secondUnits](RRColSht* s) {
            ASSERT_EQ(s->GetPageCount(), 2);
            const int kindRadios[] = {4850, 4851, 1974, 4855, 4856, 4857, 4858, 4859, 4860};
            s->SetActivePage(0);
            ColPage* time = s->page(0);
            time->itemAs<QAbstractButton>(kindRadios[firstKind])->click();
            time->itemAs<QComboBox>(4852)->setCurrentIndex(0);
            s->SetActivePage(1);
            ColPage* water = s->page(1);
            water->itemAs<QAbstractButton>(4857)->click();
            if (secondUnits >= 0)
                water->itemAs<QComboBox>(4852)->setCurrentIndex(secondUnits);
            if (auto* c = water->itemAs<QComboBox>(4853))
                c->setCurrentIndex(0);
            s->OnCommand(998); // OK
        });
    }
};

TEST_F(AnalysisCommands, BuildNewAnalysisFromTheMenu)
{
    const std::string data = rateFile();
    Script script;
    script.then<ModADlg>([](ModADlg* d) {
        // An empty analysis: only "Add new experiment", already chosen.
        EXPECT_FALSE(d->item(4862)->isEnabled());
        EXPECT_FALSE(d->item(4864)->isEnabled());
        EXPECT_TRUE(d->itemAs<QRadioButton>(4863)->isChecked());
        d->setItemText(4861, "Decay");
        d->itemAs<QAbstractButton>(4863)->click();
    });
    onFile(script, data);
    onSheet(script, 1, 0);
    script.then<RRExpDlg>([](RRExpDlg* d) {
        d->setItemText(4838, "Run 600");
        d->itemAs<QAbstractButton>(4839)->click();
        d->setItemText(4840, "600");
        d->itemAs<QComboBox>(4841)->setCurrentIndex(0); // R
        d->itemAs<QAbstractButton>(998)->click();
    });
    // Back in the analysis dialog: return to the menu, then name the file to save.
    script.then<ModADlg>([](ModADlg* d) { d->itemAs<QAbstractButton>(999)->click(); });
    onFile(script, m_work + "/decay.rra");
    script.start();
    GetRateMenuHandler(1)();
    RawRateRegObj* analysis = GetLoadedAnalysis();
    ASSERT_TRUE(analysis);
    EXPECT_EQ(analysis->m_name, "Decay");
    ASSERT_EQ(analysis->GetExperimentCount(), 1);
    const RawExperimentObj& e = *analysis->GetExperiment(0);
    EXPECT_EQ(e.m_name, "Run 600");
    EXPECT_DOUBLE_EQ(e.m_temperature, 600.0);
    ASSERT_EQ(e.m_columns.GetCount(), 2);
    const auto* water =
        static_cast<const RawColumnObj*>(e.m_columns.GetAt(e.m_columns.FindIndex(1)));
    EXPECT_EQ(water->m_kind, RateColComponent);
    EXPECT_EQ(water->m_unitCategory, 55);
    EXPECT_EQ(water->m_units, 0);
    EXPECT_EQ(water->m_component, int(Water));
    // Saved under its name in capitals, the folder as it is.
    EXPECT_EQ(analysis->m_filePath, m_work + "/DECAY.RRA");
    EXPECT_TRUE(NkFile::Exists(m_work + "/DECAY.RRA"));

    // The experiment dialog opens with what is stored.
    ModEDlg edit(analysis->GetExperiment(0), 33090);
    onDialog<ModEDlg>([](ModEDlg* d) {
        EXPECT_TRUE(d->itemAs<QAbstractButton>(4839)->isChecked());
        EXPECT_TRUE(d->item(4840)->isEnabled());
        EXPECT_FALSE(d->item(4843)->isEnabled()); // no constant pressure
        d->itemAs<QAbstractButton>(999)->click();
    });
    EXPECT_NE(edit.DoModal(), 1);
    EXPECT_EQ(edit.m_temperature, "600");
}

TEST_F(AnalysisCommands, TwoTimeColumnsAreRefusedBeforeAnyUnitCheck)
{
    const std::string path = m_work + "/three.csv";
    {
        std::ofstream out(path);
        for (int i = 0; i <= 3; ++i)
            out << i << "," << i << "," << 600 + i << "\n";
    }
    NkObList columns;
    ASSERT_EQ(ReadRateFile(columns, path), 1);
    // Time, time and temperature, none with units: 32819 first, then the sheet is cancelled.
    Script script;
    script.then<RRColSht>([](RRColSht* s) {
        ASSERT_EQ(s->GetPageCount(), 3);
        const int radios[] = {4851, 4851, 1974};
        for (int i = 0; i < 3; ++i) {
            s->SetActivePage(i);
            s->page(i)->itemAs<QAbstractButton>(radios[i])->click();
        }
        s->OnCommand(998);
    });
    script.then<RRColSht>([](RRColSht* s) { s->OnCommand(999); });
    script.start();
    tav::headlessHost().clear();
    EXPECT_EQ(DescribeColumns(columns, "three.csv"), 0);
    ASSERT_FALSE(tav::headlessHost().boxes().empty());
    EXPECT_EQ(tav::headlessHost().boxes()[0].text, "You selected more than 1 TIME column");
    while (!columns.IsEmpty())
        delete columns.RemoveHead();
}

TEST_F(AnalysisCommands, ColumnChecksAndADiscardedNewAnalysis)
{
    const std::string data = rateFile();
    NkObList columns;
    ASSERT_EQ(ReadRateFile(columns, data), 1);
    // The water column without units: 32823 and the sheet again, which is then cancelled.
    Script script;
    onSheet(script, 1, -1); // second column: a component value without units
    int boxes = 0;
    script.then<RRColSht>([](RRColSht* s) { s->OnCommand(999); });
    script.start();
    tav::headlessHost().clear();
    EXPECT_EQ(DescribeColumns(columns, "decay.csv"), 0);
    for (const auto& b : tav::headlessHost().boxes())
        boxes +=
            b.text.find("You forgot to select\nengineering units for\nthe value in column 2") == 0;
    EXPECT_EQ(boxes, 1);
    while (!columns.IsEmpty())
        delete columns.RemoveHead();

    // A new analysis whose loop ends without an experiment is discarded; the loaded one stays.
    auto* kept = new RawRateRegObj;
    kept->m_name = "Kept";
    SetLoadedAnalysis(kept);
    Script empty;
    empty.then<ModADlg>([](ModADlg* d) { d->itemAs<QAbstractButton>(999)->click(); });
    empty.start();
    GetRateMenuHandler(1)();
    EXPECT_EQ(GetLoadedAnalysis(), kept);
}

} // namespace

#include "basekit/Nkv.h"
#include "previous/dialogkit4/gui/NkColDlg.h"
#include "previous/kineticfit4/AnalysisKeys.h"
#include "previous/kineticfit4/gui/RegCDlg.h"
#include "previous/streamkit4/gui/StreamDlg.h"

#include <cstring>

namespace {

TEST_F(AnalysisCommands, RC1ChargeAndDoseComponent)
{
    auto* analysis = new RawRateRegObj;
    SetLoadedAnalysis(analysis);
    // The charge in the batch stream dialog, then 1 for water in the dose grid.
    Script script;
    script.then<StreamDlg>([](StreamDlg* d) { d->OnCommand(998); });
    script.then<NkColDlg>([](NkColDlg* d) {
        EXPECT_EQ(d->windowTitle().toStdString(), "Which one is the dose component?");
        if (auto* cell = d->GetCtrlObject(0, 0))
            d->SaveCurrentCell(cell, 1.0);
        d->OnCommand(998);
    });
    script.start();
    EditRC1ChargeAndDose();
    ASSERT_TRUE(analysis->m_settings.GetData(KeyRC1Charge, 1));
    const auto* dose = dynamic_cast<const Nkv*>(analysis->m_settings.GetData(KeyRC1Dose, 1));
    ASSERT_TRUE(dose);
    ASSERT_EQ(dose->GetLength(), 16); // one marked component
    std::uint16_t id = 0;
    double flag = 0.0;
    std::memcpy(&id, dose->GetBuffer(), 2);
    std::memcpy(&flag, dose->GetBuffer() + 8, 8);
    EXPECT_EQ(id, Water);
    EXPECT_EQ(flag, 1.0);
}

} // namespace
