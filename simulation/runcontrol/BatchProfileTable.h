// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A batch reactor's operating profile table: a list of operating steps, each with five values,
/// three codes and up to ten sub-lines of one code and five values, followed by up to twenty
/// value pairs, read from and written to an open text file as a whole. The callers open and
/// close the file; what the values and codes mean is the business of the table's users.
#pragma once

#include <array>
#include <cstdio>
#include <vector>

/// One operating step of the table.
struct BR_TQ_Step
{
    std::array<float, 5> values {};
    std::array<short, 10> subCodes {};
    /// Column c (0 to 4) of sub-line j (0 to 9).
    std::array<std::array<float, 10>, 5> subValues {};
    std::array<short, 3> codes {};
};

class BR_TQ_Profile
{
public:
    static constexpr int MaxSubLines = 10;
    static constexpr int MaxPairs = 20;

    BR_TQ_Profile() { Clear(); }
    ~BR_TQ_Profile() { Clear(); }

    /// Empties the table: no steps, header value 0, no pairs, the marker cleared.
    void Clear();
    /// Reads the whole table from the open file; on any fault the table is left empty and the
    /// result is false (the reason is in lastError()).
    bool Read(std::FILE* f);
    /// Writes the whole table; the pairs whose y is 0 are left out. False without a file or
    /// when writing fails.
    bool Write(std::FILE* f);

    int stepCount = 0;
    int headerValue = 0;       ///< the second number of the first line, kept as read
    std::vector<int> subLines; ///< sub-line count of each step (0 to 10)
    int fullStep = 0;          ///< 1 when the last step line read held all eight values
    std::vector<BR_TQ_Step> steps;
    /// After reading the number of pairs; after writing the position of the last pair written.
    int pairCount = 0;
    std::array<float, MaxPairs> pairX {}, pairY {};

    unsigned char marker() const { return m_marker; }
    void setMarker(unsigned char m) { m_marker = m; }
    const char* lastError() const { return m_error; }

private:
    unsigned char m_marker = 0;
    const char* m_error = "";
};
