// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Line-sizing records of a description's streams.
#include "tools/tavjob/LineRecords.h"

#include "engine/casefiles.h"
#include "platform/Error.h"
#include "services/sizing/LineSizing.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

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
        const double x = std::strtod(v.c_str(), &end);
        if (v.empty() || *end != '\0')
            fail("\"" + v + "\" is not a number");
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
            std::FILE* f = KVDIRfopen(id, "$LN", "wb");
            bool ok = f != nullptr;
            if (f) {
                ok = std::fwrite(&rec, sizeof rec, 1, f) == 1;
                ok = std::fclose(f) == 0 && ok;
            }
            if (!ok)
                throw Error(folder, "the line record of stream " + std::to_string(id) +
                                        " cannot be written");
        }
}

} // namespace tav::jobtool
