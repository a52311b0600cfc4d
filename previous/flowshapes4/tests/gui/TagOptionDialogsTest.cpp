// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The tag option dialogs headless: filled from the settings, edited and read back.
#include "previous/flowshapes4/gui/TagOptionDialogs.h"

#include "previous/SHAPES/DrawingSettings.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

class TagOptions : public PreviousHome
{
protected:
    TagOptions()
    {
        vq4::test::app();
        useProfile();
    }
};

} // namespace

TEST_F(TagOptions, IdSettingsStartWithoutRenumberingAndKeepTheirSteps)
{
    vq4::IDOptsDlg dialog(42893);
    dialog.SetDlgData(vq4::NkIDVals(0, 100, 10, 64), 1);
    EXPECT_EQ(dialog.m_sizeStep, 2); // 64 / 32
    vq4::test::onDialog<vq4::IDOptsDlg>([](vq4::IDOptsDlg* d) {
        EXPECT_EQ(d->windowTitle().toStdString(), "ID Settings for Streams");
        EXPECT_TRUE(d->itemAs<QRadioButton>(1099)->isChecked()); // DON'T resequence
        EXPECT_EQ(d->itemAs<QLineEdit>(1100)->text().toStdString(), "100");
        EXPECT_TRUE(vq4::test::savePicture(d, "flowshapes4-id-options"));
        d->itemAs<QLineEdit>(1094)->setText("5");
        d->itemAs<QRadioButton>(1098)->setChecked(true);
        d->OnCommand(998);
    });
    ASSERT_EQ(dialog.DoModal(), 1);
    vq4::NkIDVals vals;
    int visible = 0, reseq = 0;
    dialog.GetDlgData(vals, visible, reseq);
    EXPECT_EQ(vals.m_size, 160); // step 5
    EXPECT_EQ(reseq, 2);
    EXPECT_EQ(vals.m_startID, 100);
    EXPECT_EQ(vals.m_increment, 10);
    EXPECT_EQ(visible, 1);
}

TEST_F(TagOptions, LabelAndValueSettingsGoBothWays)
{
    vq4::LabelOptsDlg labels(42905);
    labels.SetDlgData(vq4::NkLabelVals(0, TRUE, FALSE, 96), 0);
    vq4::test::onDialog<vq4::LabelOptsDlg>([](vq4::LabelOptsDlg* d) {
        EXPECT_TRUE(d->itemAs<QCheckBox>(1121)->isChecked());
        EXPECT_FALSE(d->itemAs<QCheckBox>(1120)->isChecked());
        EXPECT_EQ(d->itemAs<QLineEdit>(1119)->text().toStdString(), "3");
        d->itemAs<QCheckBox>(1122)->setChecked(true);
        d->OnCommand(998);
    });
    ASSERT_EQ(labels.DoModal(), 1);
    vq4::NkLabelVals l;
    int visible = 1;
    labels.GetDlgData(l, visible);
    EXPECT_EQ(visible, 0);
    EXPECT_TRUE(l.m_frame);
    EXPECT_TRUE(l.m_transparent);
    EXPECT_EQ(l.m_size, 96);

    vq4::ValOptsDlg values(43279);
    values.SetDlgData(NkFSheetVals(0, 1, 0, 64, "%.1f %s"));
    vq4::test::onDialog<vq4::ValOptsDlg>([](vq4::ValOptsDlg* d) {
        EXPECT_EQ(d->itemAs<QLineEdit>(1498)->text().toStdString(), "%.1f %s");
        EXPECT_TRUE(vq4::test::savePicture(d, "flowshapes4-value-options"));
        d->itemAs<QLineEdit>(1498)->setText("%.3g");
        d->OnCommand(998);
    });
    ASSERT_EQ(values.DoModal(), 1);
    NkFSheetVals v;
    values.GetDlgData(v);
    EXPECT_EQ(v.format, "%.3g");
    EXPECT_EQ(v.frame, 0);
    EXPECT_EQ(v.size, 64);
}
