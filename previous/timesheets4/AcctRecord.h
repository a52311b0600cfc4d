// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// One record of the accounting file: 82 bytes of text, fields left-aligned and padded with
/// blanks, ending in carriage return and line feed.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

namespace vq4 {

struct AcctRecord
{
    enum Field : int
    {
        AccountAt = 0,
        AccountWidth = 12,
        JobAt = 13,
        CaseAt = 22,
        CodeWidth = 8,
        StartDateAt = 49,
        StartTimeAt = 58,
        StopDateAt = 64,
        StopTimeAt = 73,
        StatusAt = 79,
    };
    enum Status : char
    {
        Open = '1',
        Closed = '2',
        Abandoned = '3',
    };

    /// 80 blanks, then carriage return and line feed.
    AcctRecord()
    {
        std::memset(bytes, ' ', sizeof bytes);
        bytes[80] = '\r';
        bytes[81] = '\n';
    }

    /// Blanks the field, then the text cut to its width.
    void put(int at, int width, const std::string& text)
    {
        std::memset(bytes + at, ' ', static_cast<std::size_t>(width));
        std::memcpy(bytes + at, text.data(),
                    std::min(text.size(), static_cast<std::size_t>(width)));
    }
    std::string field(int at, int width) const
    {
        return std::string(bytes + at, static_cast<std::size_t>(width));
    }
    /// The field without its trailing blanks.
    std::string trimmed(int at, int width) const
    {
        std::string text = field(at, width);
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }
    char status() const { return bytes[StatusAt]; }
    void setStatus(char s) { bytes[StatusAt] = s; }

    char bytes[82];
};

} // namespace vq4
