// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The regression parameters, driven through the dialog's run-time controls: four columns and a
/// scroll bar for five parameters, names enabling the component list by mode, a new name
/// clearing reaction and component but not the values, Cancel not saving, and the refusals
/// without reactions or parameters.
#include "previous/kineticfit4/gui/RegressionParameters.h"

#include "platform/Files.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/kineticfit4/AnalysisKeys.h"
#include "previous/kineticfit4/RateAnalysis.h"
#include "previous/kineticfit4/RateRegression.h"
#include "previous/kineticfit4/gui/RateFitWindows.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

using namespace vq4;

template <class T>
T* control(QWidget* d, int id)
{
    return d->findChild<T*>(QStringLiteral("ctl%1").arg(id));
}

class RegressionParameters : public PreviousHome
{
protected:
    void SetUp() override
    {
        vq4::test::app();
        vq4::InstallRateFitWindows();
        auto* analysis = new RawRateRegObj;
        analysis->m_filePath = m_home.path() + "/params.rrg";
        SetLoadedAnalysis(analysis);
    }
    void TearDown() override { DeleteLoadedAnalysis(); }
    static RawRateRegObj& analysis() { return *GetLoadedAnalysis(); }
    static void set(int key, unsigned v)
    {
        analysis().m_settings.LoadUIntObj(AnalysisKeyRecord(key), std::to_string(v));
    }
};

TEST_F(RegressionParameters, FiveParametersInFourColumnsWithScrolling)
{
    set(KeyReactionCount, 2);
    set(KeyParameterCount, 5);
    analysis().m_settings.LoadIntObj(AnalysisKeyRecord(KeyMode), 0); // isothermal
    std::string firstTitle;
    std::string lastTitleAfterScroll;
    int range = -1;
    int visible = 0;
    bool componentWithK = true;
    bool componentWithExp = false;
    bool valuesReadOnlyAtStart = false;
    vq4::test::onDialog<RxnSpecsDlg>([&](RxnSpecsDlg* d) {
        visible = d->visibleColumns();
        range = d->scrollBar() ? d->scrollBar()->maximum() : -1;
        auto groups = d->findChildren<QGroupBox*>();
        firstTitle = groups.front()->title().toStdString();
        valuesReadOnlyAtStart = control<QLineEdit>(d, 1142)->isReadOnly();
        // Column 0: "K" (name 0) then "Exp" (name 1); names of column 0 are 1531 + j.
        control<QAbstractButton>(d, 1531)->click();
        componentWithK = control<QComboBox>(d, 4801)->isEnabled();
        control<QComboBox>(d, 4800)->setCurrentIndex(1);
        emit control<QComboBox>(d, 4800)->activated(1); // reaction 2
        control<QLineEdit>(d, 1142)->setText("2.5");
        emit control<QLineEdit>(d, 1142)->editingFinished();
        control<QAbstractButton>(d, 1532)->click();
        componentWithExp = control<QComboBox>(d, 4801)->isEnabled();
        d->scrollBar()->setValue(1);
        lastTitleAfterScroll = groups.back()->title().toStdString();
        control<QAbstractButton>(d, 999)->click();
    });
    EditRegressionParameters();
    EXPECT_EQ(visible, 4);
    EXPECT_EQ(range, 1);
    EXPECT_EQ(firstTitle, " Parameter 1 ");
    EXPECT_EQ(lastTitleAfterScroll, " Parameter 5 ");
    EXPECT_TRUE(valuesReadOnlyAtStart);
    EXPECT_FALSE(componentWithK);
    EXPECT_TRUE(componentWithExp);
    // The name change cleared the reaction chosen for "K" but kept the start value.
    ASSERT_EQ(analysis().m_paramNames.GetSize(), 5);
    EXPECT_EQ(analysis().m_paramNames[0], 1);
    EXPECT_EQ(analysis().m_paramReactions[0], -1);
    EXPECT_EQ(analysis().m_paramComponents[0], -1);
    EXPECT_DOUBLE_EQ(analysis().m_initialValues[0], 2.5);
    EXPECT_EQ(analysis().m_paramNames[4], -1);
    // Cancel: in memory, not in the file.
    EXPECT_FALSE(tav::fileExists(analysis().m_filePath));
}

TEST_F(RegressionParameters, RefusedWithoutReactionsOrParameters)
{
    EditRegressionParameters();
    set(KeyReactionCount, 1);
    EditRegressionParameters();
    ASSERT_EQ(host().boxes().size(), 2u);
    EXPECT_NE(host().boxes()[0].text.find("No reactions specified on"), std::string::npos);
    EXPECT_NE(host().boxes()[1].text.find("No parameters specified on"), std::string::npos);
}

} // namespace
