// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Line-sizing records of a description's streams.
#include "tools/tavjob/LineRecords.h"

#include "engine/casefiles.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "services/sizing/LineSizing.h"
#include "tools/tavjob/Quantities.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace tav::jobtool {

bool readLineStatement(const std::vector<std::string>& w,
                       std::vector<LineRecordInput>& lines,
                       const std::function<void(const std::string&)>& fail)
{
    if (w.empty() || w[0] != "line")
        return false;
    LineRecordInput in;
    in.fields[6] = 0.00015f;
    in.fields[9] = 1.0f;
    bool values = false;
    for (std::size_t i = 1; i < w.size(); ++i) {
        if (w[i] == "set") {
            values = true;
            continue;
        }
        char* end = nullptr;
        if (!values) {
            const long id = std::strtol(w[i].c_str(), &end, 10);
            if (end == w[i].c_str() || *end != '\0' || id < 1 || id > 32000)
                fail("\"" + w[i] + "\" is not a stream id from 1 to 32000");
            in.streams.push_back(short(id));
            continue;
        }
        const auto eq = w[i].find('=');
        const long k =
            eq == std::string::npos ? 0 : std::strtol(w[i].substr(0, eq).c_str(), &end, 10);
        if (eq == std::string::npos || k < 1 || k > 20)
            fail("\"" + w[i] + "\" is not k=value with a field number k from 1 to 20");
        const std::string v = w[i].substr(eq + 1);
        double x = std::strtod(v.c_str(), &end);
        // The fields of a quantity may carry its unit: 1 the inlet pressure, 4 the diameter,
        // 6 to 8 the length, roughness and elevation change, 11 the allowed drop, 12 and 13 the
        // mass flows, 14 and 15 the densities, 20 the largest velocity.
        static const std::pair<int, short> quantities[] = {
            {1, Pressure}, {4, Diameter},  {6, Length},    {7, Length},         {8, Length},
            {11, 43},      {12, MassRate}, {13, MassRate}, {14, LiquidDensity}, {15, LiquidDensity},
            {20, Velocity}};
        Quantity q;
        if (!v.empty() && *end != '\0' && splitQuantity(v, q) && !q.unit.empty()) {
            short code = 0;
            for (const auto& [field, c] : quantities)
                if (field == k)
                    code = c;
            if (code == 0)
                fail("\"" + v + "\": field " + std::to_string(k) +
                     " takes no unit (a number in its internal unit)");
            std::string why;
            if (!toInternal(q, code, 0.0, x, why))
                fail("field " + std::to_string(k) + "=" + v + ": " + why);
            end = nullptr;
        }
        if (v.empty() || (end && *end != '\0') || !std::isfinite(x))
            fail("\"" + v + "\" is not a number");
        if (end)
            for (const auto& [field, c] : quantities)
                if (field == k)
                    noteUnitless("line field " + std::to_string(k), x, c);
        // What each field may hold: the elevation change may fall; the property source is 0 or
        // 1; the design choice one of its four; the roughness of a commercial pipe well below a
        // foot; the rest no less than 0.
        const bool fits = k == 8    ? std::fabs(x) <= 1e5
                          : k == 2  ? (x == 0.0 || x == 1.0)
                          : k == 10 ? (x == 0.0 || x == 1.0 || x == 2.0 || x == 3.0)
                          : k == 7  ? (x >= 0.0 && x <= 1.0)
                          : k == 1  ? (x >= 0.0 && x <= 150000.0)
                                    : (x >= 0.0 && x <= 1e12);
        if (!fits)
            fail("field " + std::to_string(k) + "=" + v + " is not a value of the field (" +
                 (k == 8    ? std::string("-1e5 to 1e5 ft")
                  : k == 2  ? std::string("0 or 1")
                  : k == 10 ? std::string("0, 1, 2 or 3")
                  : k == 7  ? std::string("0 to 1 ft")
                  : k == 1  ? std::string("0 to 150000 psia")
                            : std::string("0 or more")) +
                 ")");
        in.fields[std::size_t(k - 1)] = float(x);
    }
    if (in.streams.empty())
        fail("\"line\" needs at least one stream id before \"set\"");
    lines.push_back(in);
    return true;
}

void writeLineRecords(const std::vector<LineRecordInput>& lines, const std::string& folder)
{
    static_assert(sizeof(LINE_REC) == sizeof(float) * 20);
    for (const LineRecordInput& in : lines)
        for (short id : in.streams) {
            LINE_REC rec {};
            std::memcpy(&rec, in.fields.data(), sizeof rec);
            std::FILE* f = KVDIRreplace(id, "$LN", "wb");
            bool ok = f != nullptr;
            if (f) {
                ok = std::fwrite(&rec, sizeof rec, 1, f) == 1;
                ok = tav::closeWrittenFile(f) == 0 && ok;
            }
            if (!ok)
                throw Error(folder, "the line record of stream " + std::to_string(id) +
                                        " cannot be written");
        }
}

} // namespace tav::jobtool
