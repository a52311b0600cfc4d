// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic vessel plug-in loaded as the unit-operation host loads it: its model name and the
/// parameter descriptors it gives the host.
#include "basekit/NkDataArray.h"
#include "platform/DynLib.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

TEST(DynVesselPlugin, NameAndParameterDescriptors)
{
    tav::DynLib lib;
    ASSERT_TRUE(lib.open(TAV_PROGRAM_DIR "/DYNAMIC VESSEL.DLL")) << lib.error();
    auto name = reinterpret_cast<UOPDLLGetNameFn>(lib.symbol("UOPDLLGetName"));
    auto xref = reinterpret_cast<UOPDLLLoadXRefArrayFn>(lib.symbol("UOPDLLLoadXRefArray"));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(xref, nullptr);
    EXPECT_STREQ(name(), "DYNAMIC VESSEL");

    std::unique_ptr<NkDataArray> list(xref());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetSize(), 91);
    for (int i = 0; i < 91; ++i)
        EXPECT_EQ(list->GetAt(i)->GetDataID(), static_cast<unsigned>(i));
    auto row = [&](int i) { return static_cast<const vq4::UnitOpDataDescriptor*>(list->GetAt(i)); };
    // The placeholder, a length, a flag, an object and the last row, as the host lists them.
    EXPECT_EQ(row(0)->GetValueType(), 0);
    EXPECT_TRUE(row(0)->GetLabel().empty());
    EXPECT_EQ(row(1)->GetLabel(), "Vessel diameter");
    EXPECT_EQ(row(1)->GetUnitKind(), 8);
    EXPECT_EQ(row(1)->GetFormat(), "%12.4g");
    EXPECT_EQ(row(13)->GetLabel(), "Recorder switch");
    EXPECT_EQ(row(13)->GetValueType(), 0);
    EXPECT_EQ(row(67)->GetValueType(), 7);
    EXPECT_EQ(row(78)->GetLabel(), "DIERS set pressure");
    EXPECT_EQ(row(78)->GetUnitKind(), 20);
    EXPECT_TRUE(row(80)->GetFormat().empty());
    EXPECT_EQ(row(90)->GetLabel(), "flag in Rell's volume flash routine");
}

} // namespace
