// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The editor's data dialog base on the shared selection-list template: its caption names the
/// component, and a read-only form offers no OK.
#include "previous/compdbeditor4/gui/PPDataDlg.h"

#include "previous/dialogkit4/tests/gui/DialogTestKit.h"

#include <gtest/gtest.h>

TEST(PPDataDlgWindow, CaptionNamesTheComponent)
{
    vq4::test::app();
    vq4::PPDataDlg dlg(8001, "MY COMPONENT", 247, 2);
    ASSERT_TRUE(dlg.Create());
    const std::string caption = dlg.windowTitle().toStdString();
    EXPECT_NE(caption.find("   8001 - MY COMPONENT"), std::string::npos) << caption;
    EXPECT_EQ(caption.size() - caption.find("   8001 - MY COMPONENT"),
              std::string("   8001 - MY COMPONENT").size());
}
