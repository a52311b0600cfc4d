// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reading and writing the batch reactor's operating profile table.
#include "simulation/runcontrol/BatchProfileTable.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

constexpr int LineLength = 2048;

/// A fault of the file: its text, caught by the reader.
struct ProfileFault
{
    const char* text;
};

/// The next line of the file; a missing line is a parsing fault.
void nextLine(std::FILE* f, char* line)
{
    if (!std::fgets(line, LineLength + 1, f))
        throw ProfileFault {"file parsing error"};
}

/// The count on a line of its own.
int countLine(std::FILE* f, char* line)
{
    nextLine(f, line);
    int n = 0;
    if (std::sscanf(line, "%i", &n) != 1)
        throw ProfileFault {"file parsing error"};
    return n;
}

} // namespace

void BR_TQ_Profile::Clear()
{
    steps.clear();
    subLines.clear();
    stepCount = headerValue = fullStep = pairCount = 0;
    pairX.fill(0.0f);
    pairY.fill(0.0f);
    m_marker = 0;
}

bool BR_TQ_Profile::Read(std::FILE* f)
{
    Clear();
    m_error = "";
    char line[LineLength + 2];
    try {
        if (!f)
            throw ProfileFault {"file parsing error"};
        nextLine(f, line);
        int n = 0, header = 0;
        if (std::sscanf(line, "%i %i", &n, &header) < 2)
            throw ProfileFault {"file parsing error"};
        headerValue = header;
        if (n > 0) {
            try {
                steps.assign(std::size_t(n), BR_TQ_Step {});
                subLines.assign(std::size_t(n), 0);
            } catch (const std::bad_alloc&) {
                throw ProfileFault {"memory allocation error"};
            }
            for (int k = 0; k < n; ++k) {
                BR_TQ_Step& s = steps[std::size_t(k)];
                nextLine(f, line);
                const int got = std::sscanf(line, "%e %e %e %e %e %hd %hd %hd", &s.values[0],
                                            &s.values[1], &s.values[2], &s.values[3], &s.values[4],
                                            &s.codes[0], &s.codes[1], &s.codes[2]);
                if (got < 5)
                    throw ProfileFault {"invalid file"};
                fullStep = got == 8 ? 1 : 0;
                const int m = countLine(f, line);
                if (m > MaxSubLines)
                    throw ProfileFault {"array boundary error"};
                subLines[std::size_t(k)] = std::max(m, 0);
                for (int j = 0; j < m; ++j) {
                    nextLine(f, line);
                    const auto J = std::size_t(j);
                    if (std::sscanf(line, "%hd %e %e %e %e %e", &s.subCodes[J], &s.subValues[0][J],
                                    &s.subValues[1][J], &s.subValues[2][J], &s.subValues[3][J],
                                    &s.subValues[4][J]) < 6)
                        throw ProfileFault {"invalid file"};
                }
            }
            stepCount = n;
            nextLine(f, line);
            int pairs = 0;
            if (std::sscanf(line, "%i", &pairs) == 1 && pairs > 0) {
                if (pairs > MaxPairs)
                    throw ProfileFault {"invalid file"};
                for (int p = 0; p < pairs; ++p) {
                    nextLine(f, line);
                    if (std::sscanf(line, "%e %e", &pairX[std::size_t(p)], &pairY[std::size_t(p)]) <
                        2)
                        throw ProfileFault {"invalid file"};
                }
                pairCount = pairs;
            }
        }
    } catch (const ProfileFault& e) {
        Clear();
        m_error = e.text;
        return false;
    }
    return true;
}

bool BR_TQ_Profile::Write(std::FILE* f)
{
    if (!f) {
        m_error = "file error";
        return false;
    }
    bool ok = std::fprintf(f, "%i %i\n", stepCount, headerValue) > 0;
    for (int k = 0; k < stepCount && k < int(steps.size()); ++k) {
        const BR_TQ_Step& s = steps[std::size_t(k)];
        ok = ok && std::fprintf(f, "%e %e %e %e %e %hd %hd %hd\n", double(s.values[0]),
                                double(s.values[1]), double(s.values[2]), double(s.values[3]),
                                double(s.values[4]), s.codes[0], s.codes[1], s.codes[2]) > 0;
        const int m =
            k < int(subLines.size()) ? std::min(subLines[std::size_t(k)], MaxSubLines) : 0;
        ok = ok && std::fprintf(f, "%i\n", m) > 0;
        for (int j = 0; j < m; ++j) {
            const auto J = std::size_t(j);
            ok = ok &&
                 std::fprintf(f, "%hd %e %e %e %e %e\n", s.subCodes[J], double(s.subValues[0][J]),
                              double(s.subValues[1][J]), double(s.subValues[2][J]),
                              double(s.subValues[3][J]), double(s.subValues[4][J])) > 0;
        }
    }
    // Only the pairs that hold a value are written.
    int count = 0;
    int last = 0;
    for (int p = 0; p < MaxPairs; ++p)
        if (std::fabs(pairY[std::size_t(p)]) > 1e-20f) {
            ++count;
            last = p;
        }
    pairCount = last;
    ok = ok && std::fprintf(f, "%i\n", count) > 0;
    if (count > 0)
        for (int p = 0; p <= last; ++p)
            if (std::fabs(pairY[std::size_t(p)]) > 1e-20f)
                ok = ok && std::fprintf(f, "%e %e\n", double(pairX[std::size_t(p)]),
                                        double(pairY[std::size_t(p)])) > 0;
    if (!ok)
        m_error = "file error";
    return ok;
}
