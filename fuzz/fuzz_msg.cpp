// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Texts of the engine message file (DOROV.MSG) used with the values of a message: the input is a
/// record's text (at most 79 characters, as a record is read).
#include "engine/EngineMessages.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size < 79 ? size : 79);
    const tav::MessageArg values[] = {tav::messageArg(12), tav::messageArg(2.5),
                                      tav::messageArg("text"), tav::messageArg(-7L),
                                      tav::messageArg(static_cast<const void*>(&size))};
    bool fits = false;
    for (int count = 0; count <= 5; ++count)
        (void)tav::formatMessage(text.c_str(), values, count, fits);
    return 0;
}
