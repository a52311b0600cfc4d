// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Variable maps that name no items.
#include "forms/VariableMap.h"

#include "forms/CMyServer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

// An empty map file, and one of a blank line only, give the record back as it was when the form
// is saved.
TEST(VariableMap, MapOfNoItemsLeavesTheRecordAsItIs)
{
    for (const char* text : {"", "\n"}) {
        SCOPED_TRACE(text);
        std::vector<unsigned char> record(256, 0x41);
        std::FILE* map = std::tmpfile();
        ASSERT_NE(map, nullptr);
        std::fputs(text, map);
        std::rewind(map);
        tav::loadVariableMap(map, "EMPTY.map", record.data(), record.size());
        std::fclose(map);
        Save_SS_Data();
        EXPECT_EQ(record, std::vector<unsigned char>(256, 0x41));
    }
}

} // namespace
