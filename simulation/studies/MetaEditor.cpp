// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reading and writing the sub-flowsheet unit's META file around its dialog.
#include "simulation/studies/MetaEditor.h"

#include "engine/casefiles.h"
#include "platform/Files.h"
#include "simulation/runcontrol/EditUop.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

/// One line of at most 500 characters without its line end; false at the end of the file or
/// an empty line.
bool metaLine(std::FILE* f, std::string& line)
{
    char buf[502];
    if (!std::fgets(buf, sizeof buf, f))
        return false;
    buf[std::strcspn(buf, "\r\n")] = 0;
    line = buf;
    return true;
}

void readMap(std::FILE* f, std::array<std::array<int, 2>, 13>& rows, bool& more)
{
    std::string line;
    short count = 0;
    if (!more || !metaLine(f, line) || std::sscanf(line.c_str(), "%hd", &count) != 1) {
        more = false;
        return;
    }
    for (int k = 0; k < count; ++k) {
        short a = 0, b = 0;
        if (!metaLine(f, line) || line.empty() ||
            std::sscanf(line.c_str(), "%hd %hd", &a, &b) != 2) {
            more = false;
            return;
        }
        if (k < 13)
            rows[std::size_t(k)] = {a, b};
    }
}

void writeMap(std::FILE* f, const std::array<std::array<int, 2>, 13>& rows)
{
    int count = 0;
    for (const auto& r : rows)
        count += (r[0] != 0 || r[1] != 0) ? 1 : 0;
    std::fprintf(f, "%d\n", count);
    for (const auto& r : rows)
        if (r[0] != 0 || r[1] != 0)
            std::fprintf(f, "%d %d\n", r[0], r[1]);
}

[[maybe_unused]] const bool editorRegistered = [] {
    tav::sim::unitEditorHooks().subFlowsheet = [](short id) { EditMetaUnit(id); };
    return true;
}();

} // namespace

std::function<bool(MetaUnitInput&)>& tav::studies::metaDialog()
{
    static std::function<bool(MetaUnitInput&)> dialog;
    return dialog;
}

void EditMetaUnit(short unit)
{
    MetaUnitInput input;
    if (std::FILE* f = KVDIRfopen(unit, "META", "r")) {
        std::string line;
        bool more = metaLine(f, line) && !line.empty();
        if (more)
            input.jobPath = line;
        short flag = 0;
        more = more && metaLine(f, line) && std::sscanf(line.c_str(), "%hd", &flag) == 1;
        input.runGroup = flag == 1 ? 1 : 0;
        more = more && metaLine(f, line);
        if (more && strcasecmp(line.c_str(), "Reserved 2") != 0)
            input.group = line;
        more = more && metaLine(f, line); // "Reserved 3"
        readMap(f, input.inlets, more);
        readMap(f, input.outlets, more);
        tav::closeWrittenFile(f);
    }
    auto& dialog = tav::studies::metaDialog();
    if (!dialog || !dialog(input))
        return;
    std::FILE* f = KVDIRreplace(unit, "META", "w");
    if (!f)
        return;
    std::fprintf(f, "%s\n", input.jobPath.c_str());
    std::fprintf(f, "%d\n", input.runGroup == 1 ? 1 : 0);
    std::fprintf(f, "%s\n", input.group.c_str());
    std::fputs("Reserved 3\n", f);
    writeMap(f, input.inlets);
    writeMap(f, input.outlets);
    tav::closeWrittenFile(f);
}
