// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The thermo library's windows through their own entry points: the phase envelope of a
/// methane, ethane, propane stream (its dialog answered, both curves in the job's warnings
/// file, the plot drawn to a picture), a start above the pseudo-critical temperature, a stream
/// without flow; the Hengstebeck diagram of two trays and of a ternary profile worked by hand.
#include "basekit/DocHelpers.h"
#include "basekit/FileNames.h"
#include "basekit/JobConfig.h"
#include "basekit/NkIntVector.h"
#include "basekit/ProductDirs.h"
#include "basekit/SysSettings.h"
#include "basekit/Warnings.h"
#include "compdb/NkCompArray.h"
#include "compdb/tests/CompdbTestEnv.h"
#include "platform/Files.h"
#include "platform/WindowMessages.h"
#include "plots/gui/ChartBuilder.h"
#include "previous/RODERE/Hengstebeck.h"
#include "previous/RODERE/StreamState.h"
#include "previous/RODERE/gui/PhaseWindows.h"
#include "previous/dialogkit4/gui/BaseDlg.h"
#include "previous/plotviews4/PlotVals.h"
#include "previous/viewframe4/NkXYDoc.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

QApplication& windowsApp()
{
    static int argc = 1;
    static char name[] = "RODERE_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

/// Answers the next modal dialog of the templates with an action on it.
class DialogAnswer
{
public:
    explicit DialogAnswer(std::function<void(vq4::BaseDlg&)> act)
        : m_act(std::move(act))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* d = dynamic_cast<vq4::BaseDlg*>(QApplication::activeModalWidget());
            if (d && !m_done) {
                m_done = true;
                m_act(*d);
            }
        });
        m_timer.start(5);
    }
    bool done() const { return m_done; }

private:
    std::function<void(vq4::BaseDlg&)> m_act;
    bool m_done = false;
    QTimer m_timer;
};

/// The documents launched since the sink was installed.
std::vector<CObject*>& launched()
{
    static std::vector<CObject*> documents;
    return documents;
}

void catchDocuments()
{
    launched().clear();
    tav::setMessageSink([](unsigned, long, long) { launched().push_back(GetNewDocument()); });
}

/// The last XY plot document launched, owned by the caller.
vq4::NkXYDoc* lastPlot()
{
    for (auto it = launched().rbegin(); it != launched().rend(); ++it)
        if (auto* doc = dynamic_cast<vq4::NkXYDoc*>(*it))
            return doc;
    return nullptr;
}

std::string warnings()
{
    std::string text;
    tav::readFile(GetJobPathPrefix() + GetWarningsFileName(), text);
    return text;
}

/// Draws the document's plot into a picture and counts the pixels that differ from the
/// background.
int inkedPixels(const vq4::NkXYDoc& doc, const std::string& png)
{
    tav::plots::gui::ChartView view;
    view.resize(640, 480);
    view.showModel(doc.GetChartModel());
    view.settleLayout();
    if (!view.savePicture(QString::fromStdString(png)))
        return -1;
    QImage image(QString::fromStdString(png));
    const QRgb background = image.pixel(2, 2);
    int inked = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            inked += image.pixel(x, y) != background;
    return inked;
}

} // namespace

class ThermoWindows : public CompdbTest
{
protected:
    /// The job's stream store, the source outside these tests.
    vq4::StreamStateSource m_storeSource = vq4::GetStreamStateSource();

    void SetUp() override
    {
        CompdbTest::SetUp();
        // Folders of this test's home, not of an earlier one.
        tav::resetSettingsCaches();
        FlushSysINIValues();
        windowsApp();
        catchDocuments();
        tav::createDirectory(GetJobPathPrefix()); // where the warnings file is written
        LoadCOMPDB();
        const auto& env = tav::compdb::environmentOverrides();
        int ids[] = {2, 3, 4};
        NkIntVector list(3, ids);
        list.Store(*env.job + "/" + *env.caseCode + GetCompArrayExt());
        LoadJobCompArray();
    }
    void TearDown() override
    {
        vq4::GetStreamStateSource() = m_storeSource;
        tav::setMessageSink(nullptr);
        DeleteJobCompArray();
        CompdbTest::TearDown();
    }
    void useStream(float total)
    {
        vq4::GetStreamStateSource() = [total](unsigned recID,
                                              std::vector<vq4::StreamStateItem>& items) {
            if (recID != 7)
                return false;
            items = {{2, 0.5f * total, 0}, {3, 0.3f * total, 0}, {4, 0.2f * total, 0},
                     {65002, 540.0f, 1},   {65003, 100.0f, 1},   {65006, total, 0}};
            return true;
        };
    }
};

TEST_F(ThermoWindows, PhaseEnvelopeListsBothCurvesAndDrawsThem)
{
    useStream(10.0f);
    for (const char* model : {"SRK", "Peng-Robinson"}) {
        SetKModelName(model);
        FlushWarningsFile();
        DialogAnswer ok([](vq4::BaseDlg& d) { d.OnCommand(998); });
        vq4::CalcPhaseEnvelope(7, 12);
        EXPECT_TRUE(ok.done());
        const std::string log = warnings();
        const auto bubbleAt = log.find("Bubble Point List\n"), dewAt = log.find("Dew Point List\n");
        ASSERT_NE(bubbleAt, std::string::npos) << model;
        ASSERT_NE(dewAt, std::string::npos);
        EXPECT_GT(dewAt, bubbleAt);
        EXPECT_NE(log.find("1\t", bubbleAt), std::string::npos);
        EXPECT_NE(log.find("End of calculation of phase envelope\n", dewAt), std::string::npos);
        std::unique_ptr<vq4::NkXYDoc> doc(lastPlot());
        launched().clear();
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->GetTitle(), "Plot Window");
        const vq4::PlotVals* values = doc->GetPlotVals();
        EXPECT_EQ(values->title, "Phase Envelope for Stream 12");
        ASSERT_EQ(values->GetSetCount(), 2);
        EXPECT_EQ(values->GetSet(0)->name, "Bubble Point");
        EXPECT_EQ(values->GetSet(1)->name, "Dew Point");
        EXPECT_GT(values->GetSet(0)->x.GetSize(), 5);
        EXPECT_GT(inkedPixels(*doc, m_home->path() + "/envelope-" + model + ".png"), 500);
    }
}

TEST_F(ThermoWindows, PhaseEnvelopeRefusals)
{
    SetKModelName("SRK");
    // A start above the pseudo-critical temperature: the message and no envelope.
    useStream(10.0f);
    FlushWarningsFile();
    launched().clear();
    DialogAnswer hot([](vq4::BaseDlg& d) {
        d.itemAs<QLineEdit>(1500)->setText("2000");
        d.OnCommand(998);
    });
    vq4::CalcPhaseEnvelope(7, 12);
    EXPECT_TRUE(hot.done());
    EXPECT_NE(warnings().find("The given temperature is too high, please reduce it"),
              std::string::npos);
    EXPECT_EQ(lastPlot(), nullptr);
    EXPECT_EQ(warnings().find("Bubble Point List"), std::string::npos);

    // A stream without flow, and a model that is no cubic: refused before the dialog.
    useStream(0.0f);
    FlushWarningsFile();
    vq4::CalcPhaseEnvelope(7, 12);
    EXPECT_NE(warnings().find("has no flow"), std::string::npos);
    useStream(10.0f);
    SetKModelName("NRTL");
    FlushWarningsFile();
    vq4::CalcPhaseEnvelope(7, 12);
    EXPECT_NE(warnings().find("is not a cubic equation of state"), std::string::npos);
    EXPECT_EQ(lastPlot(), nullptr);
}

TEST_F(ThermoWindows, HengstebeckDiagramOfTwoTraysAndOfATernaryProfile)
{
    // Two trays of methane (position 0) and ethane (position 1), propane absent.
    std::unique_ptr<vq4::TrayInfo[]> two(new vq4::TrayInfo[2]);
    auto set = [](vq4::TrayInfo& t, std::vector<double> y, std::vector<double> x) {
        t.y = NkVector(static_cast<int>(y.size()), y.data());
        t.x = NkVector(static_cast<int>(x.size()), x.data());
    };
    set(two[0], {0.9, 0.1, 0.0}, {0.8, 0.2, 0.0});
    set(two[1], {0.6, 0.4, 0.0}, {0.3, 0.7, 0.0});
    DialogAnswer keys([](vq4::BaseDlg& d) {
        // The proposal: methane top share 0.8 / (0.8 + 0.6) = 0.571 light, ethane 0.2 / 0.6 heavy.
        EXPECT_EQ(d.itemAs<QComboBox>(1789)->currentIndex(), 1);
        EXPECT_EQ(d.itemAs<QComboBox>(1790)->currentIndex(), 2);
        d.OnCommand(998);
    });
    vq4::HengstebeckPlot(5, 2, two.get());
    ASSERT_TRUE(keys.done());
    std::unique_ptr<vq4::NkXYDoc> doc(lastPlot());
    launched().clear();
    ASSERT_NE(doc, nullptr);
    const vq4::PlotVals* v = doc->GetPlotVals();
    EXPECT_EQ(v->title, "Hengstebeck Diagram For Column 5");
    EXPECT_EQ(v->subtitle, "Light Key: " + GetCompArray()->GetCompName(0) +
                               "  Heavy Key: " + GetCompArray()->GetCompName(1));
    // Tray 1's shares: x' = 0.3, y' = 0.6.
    const vq4::PlotSet* op = v->GetSet(0);
    const vq4::PlotSet* vap = v->GetSet(1);
    ASSERT_EQ(vap->x.GetSize(), 3);
    EXPECT_EQ(vap->x[0], 1.0);
    EXPECT_NEAR(vap->x[1], 0.3, 1e-12);
    EXPECT_NEAR(vap->y[1], 0.6, 1e-12);
    EXPECT_EQ(vap->x[2], 0.0);
    ASSERT_EQ(op->x.GetSize(), 5);
    const double expected[5][2] = {{0.6, 0.6}, {0.3, 0.6}, {0.3, 0.3}, {0.3, 0.3}, {0.3, 0.3}};
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(op->x[k], expected[k][0], 1e-12) << k;
        EXPECT_NEAR(op->y[k], expected[k][1], 1e-12) << k;
    }
    EXPECT_EQ(v->GetSet(2)->name, "Infinite Reflux");
    EXPECT_GT(inkedPixels(*doc, m_home->path() + "/hengstebeck.png"), 300);

    // A ternary profile of four trays with propane as heavy key (ethane between): shares of
    // methane over methane + propane worked by hand.
    vq4::TrayInfo four[4];
    set(four[0], {0.80, 0.15, 0.05}, {0.60, 0.25, 0.15});
    set(four[1], {0.60, 0.25, 0.15}, {0.40, 0.30, 0.30});
    set(four[2], {0.40, 0.30, 0.30}, {0.20, 0.30, 0.50});
    set(four[3], {0.20, 0.30, 0.50}, {0.05, 0.25, 0.70});
    NkObArray curves;
    vq4::BuildHengstebeckCurves(4, four, 0, 2, curves);
    const auto* vapour = static_cast<vq4::PlotSet*>(curves.GetAt(1));
    const double xs[3] = {0.40 / 0.70, 0.20 / 0.70, 0.05 / 0.75};
    const double ys[3] = {0.60 / 0.75, 0.40 / 0.70, 0.20 / 0.70};
    for (int w = 1; w <= 3; ++w) {
        EXPECT_NEAR(vapour->x[w], xs[w - 1], 1e-12) << w;
        EXPECT_NEAR(vapour->y[w], ys[w - 1], 1e-12) << w;
    }
    const auto* steps = static_cast<vq4::PlotSet*>(curves.GetAt(0));
    EXPECT_NEAR(steps->y[2], ys[1], 1e-12); // the drop to the next tray's vapour share
    EXPECT_NEAR(steps->x[8], xs[2], 1e-12);
    EXPECT_NEAR(steps->y[8], xs[2], 1e-12);
    curves.Empty();

    // Cancelling the key dialog opens nothing.
    DialogAnswer cancel([](vq4::BaseDlg& d) { d.OnCommand(999); });
    vq4::HengstebeckPlot(5, 4, four);
    EXPECT_TRUE(cancel.done());
    EXPECT_EQ(lastPlot(), nullptr);
}
