// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The engine's unit accessors in the job profile's units, against conversions worked by hand.
#include "previous/legacycalc/EngUnits4.h"

#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"

#include <gtest/gtest.h>

#include <string>

namespace {

/// The option of a quantity whose label is `label`.
int optionLabelled(const char* (*label)(int), const std::string& text)
{
    for (int option = 0; option < 20; ++option)
        if (text == label(option))
            return option;
    ADD_FAILURE() << "no option " << text;
    return 0;
}

} // namespace

class EngUnits4 : public PreviousHome
{
protected:
    EngUnits4()
    {
        useJob();
        useSystemFolder();
        vq4::LoadJobEUProfile();
    }
    ~EngUnits4() override { vq4::DeleteJobEUProfile(); }
};

TEST_F(EngUnits4, ValuesAndLabelsFollowTheJobProfile)
{
    ASSERT_NE(vq4::GetEUProfile(), nullptr);
    const int celsius = optionLabelled(&vq4::GetTemperatureStr, "C");
    const int fahrenheit = optionLabelled(&vq4::GetTemperatureStr, "F");
    const int bar = optionLabelled(&vq4::GetPressureStr, "bar");
    vq4::SetCurEUOpt(vq4::EUI_TEMPERATURE, celsius);
    vq4::SetCurEUOpt(vq4::EUI_PRESSURE, bar);
    EXPECT_STREQ(vq4::Get_Temperature_Str(), "C");
    EXPECT_STREQ(vq4::Get_Pressure_Str(), "bar");
    // 671.67 R is 212 F, 100 C; 1 bar is 14.503774 psia (NIST SP 811: 1 psi = 6894.757 Pa).
    EXPECT_NEAR(vq4::Get_Temperature(671.67), 100.0, 1e-9);
    EXPECT_NEAR(vq4::Put_Temperature(100.0), 671.67, 1e-9);
    EXPECT_EQ(vq4::Get_Temperature(0.0), 0.0) << "zero stays zero";
    EXPECT_EQ(vq4::Put_Temperature(0.0), 0.0);
    EXPECT_NEAR(vq4::Get_Pressure(14.503774), 1.0, 1e-6);
    EXPECT_NEAR(vq4::Put_Pressure(1.0), 14.503774, 1e-5);
    EXPECT_EQ(vq4::Get_Pressure(0.0), 0.0);
    // An explicit option in place of the profile's.
    EXPECT_NEAR(vq4::tshow(671.67, fahrenheit), 212.0, 1e-9);
    EXPECT_NEAR(vq4::ttor(212.0, fahrenheit), 671.67, 1e-9);
    EXPECT_NEAR(vq4::psia(2.0, bar), 29.007548, 1e-5);

    // The component-flow basis: mole options 0 to 2, mass 3 to 5, then one basis each.
    const struct
    {
        int option, basis;
    } bases[] = {{0, 0}, {2, 0}, {3, 1}, {5, 1}, {6, 2}, {7, 3}};
    for (const auto& b : bases) {
        vq4::SetCurEUOpt(vq4::EUI_REPORT_FLOW, b.option);
        EXPECT_EQ(vq4::Get_Comp_FlowUnits(), b.basis) << b.option;
    }
    vq4::Set_Cur_MW(18.015f);
    EXPECT_NEAR(vq4::Get_Cur_MW(), 18.015, 1e-5);
}
