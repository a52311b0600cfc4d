// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The feedback controller's search steps from hand-set points and states.
#include "previous/controller4/ControllerData.h"
#include "previous/controller4/ControllerSearch.h"

#include <gtest/gtest.h>

namespace {

TEST(ControllerSearch, placeholder)
{
    vq4::ControllerData r;
    r.current.x = 0.5;
    EXPECT_EQ(vq4::TakeSearchStep(r), vq4::SearchNewValue);
    EXPECT_DOUBLE_EQ(r.current.x, 0.51);
}

} // namespace
