// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The platform's broken-down calendar time record, filled by the date and time values of the
/// suite.
#pragma once

#include <cstdint>

/// A calendar date and time of day with 16-bit fields.
struct SYSTEMTIME
{
    std::uint16_t wYear = 0;
    std::uint16_t wMonth = 0;
    std::uint16_t wDayOfWeek = 0;
    std::uint16_t wDay = 0;
    std::uint16_t wHour = 0;
    std::uint16_t wMinute = 0;
    std::uint16_t wSecond = 0;
    std::uint16_t wMilliseconds = 0;
};
