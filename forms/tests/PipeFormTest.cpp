// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The pipe's form through its shipped variable map: the allowed drop in the job's units.
#include "engine/EngUnits.h"
#include "forms/CMyServer.h"
#include "forms/VariableMap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

// 2 psi/100 ft = 2 x 6894.757 Pa / 30.48 m = 45.2412 kPa/100 m (NIST SP 811): an SI job sees and
// enters the allowed drop in kPa/100 m, and the record keeps psi/100 ft.
TEST(PipeForm, AllowedDropIsShownAndTakenInTheJobsUnits)
{
    tav::freshEngUnits(Ux);
    Ux.pressure = 5; // kPa
    Ux.length = 2;   // m
    std::vector<float> record(249, 0.0f);
    record[8] = 2.0f; // parameter 10
    std::FILE* map = std::fopen(TAV_SOURCE_DIR "/data/forms/PIPE.map", "r");
    ASSERT_NE(map, nullptr);
    tav::loadVariableMap(map, "PIPE.map", record.data(), record.size() * sizeof(float));
    std::fclose(map);
    EXPECT_FALSE(tav::formMapFaulty());
    EXPECT_NEAR(tav::formDouble(6009), 45.2412, 1e-4);
    tav::setFormDouble(6009, 2.0 * 45.2412);
    Save_SS_Data();
    EXPECT_NEAR(record[8], 4.0f, 4e-5f);
    tav::freshEngUnits(Ux);
}

} // namespace
