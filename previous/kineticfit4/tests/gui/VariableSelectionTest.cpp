// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The choice of independent and dependent variables, driven through its check lists: several
/// entries for a regression, one entry only for a raw-data plot, nothing kept after Cancel.
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/kineticfit4/gui/RateFitWindows.h"
#include "previous/kineticfit4/gui/SelDDlg.h"

#include <QAbstractButton>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

using namespace vq4;

// Checks rows in the dialog's two lists and reads the selection back as one flag per candidate.
// The callback is registered before DoModal, which returns only after the dialog has closed; the
// selections are then asked from the dialog object, which outlives its window. One test ends with
// OK in both selection modes, the other with Cancel.
class VariableSelection : public PreviousHome
{
protected:
    void SetUp() override
    {
        vq4::test::app();
        vq4::InstallRateFitWindows();
        vq4::InstallRateFitWindows();
    }
    const std::vector<std::string> candidates {"Time", "Temperature", "Component value  A",
                                               "Component value  B"};
};

// Changing the state makes the list emit itemChanged, just as a click on the box does.
void check(QListWidget* list, int row)
{
    list->item(row)->setCheckState(Qt::Checked);
}

TEST_F(VariableSelection, SeveralOrOneOnly)
{
    struct Case
    {
        int oneOnly;
        std::vector<int> expectedIndependent; // flags after checking rows 0 then 1
        int independentCount;
    };
    // With several allowed, rows 0 and 1 both stay checked. With one only, checking row 1 clears
    // row 0, which leaves the flags 0, 1, 0, 0 and a count of 1.
    const Case cases[] = {{0, {1, 1, 0, 0}, 2}, {1, {0, 1, 0, 0}, 1}};
    for (const Case& c : cases) {
        // The same mode is given to both lists.
        SelDDlg dlg(c.oneOnly, c.oneOnly, candidates);
        vq4::test::onDialog<SelDDlg>([](SelDDlg* d) {
            EXPECT_EQ(d->independentList()->count(), 4);
            EXPECT_EQ(d->dependentList()->item(2)->text().toStdString(), "Component value  A");
            check(d->independentList(), 0);
            check(d->independentList(), 1);
            check(d->dependentList(), 2);
            d->itemAs<QAbstractButton>(998)->click();
        });
        EXPECT_EQ(dlg.DoModal(), 1);
        NkBOOLVector independent;
        NkBOOLVector dependent;
        // The mode is added to the message so that a failure tells which case it was.
        EXPECT_EQ(dlg.GetIndependentSelection(independent), c.independentCount) << c.oneOnly;
        EXPECT_EQ(dlg.GetDependentSelection(dependent), 1);
        ASSERT_EQ(independent.GetSize(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(independent[i] != 0, c.expectedIndependent[std::size_t(i)] != 0) << i;
        EXPECT_TRUE(dependent[2]);
    }
}

TEST_F(VariableSelection, CancelKeepsNoSelection)
{
    SelDDlg dlg(0, 0, candidates);
    vq4::test::onDialog<SelDDlg>([](SelDDlg* d) {
        check(d->independentList(), 0);
        d->itemAs<QAbstractButton>(999)->click();
    });
    EXPECT_NE(dlg.DoModal(), 1);
    NkBOOLVector independent;
    // Row 0 was checked when Cancel was clicked, yet the count is 0.
    EXPECT_EQ(dlg.GetIndependentSelection(independent), 0);
}

} // namespace
