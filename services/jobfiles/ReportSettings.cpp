// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job's report settings record and its file.
#include "services/jobfiles/ReportSettings.h"

#include "engine/casefiles.h"
#include "engine/jobreset.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"

#include <cstdio>
#include <cstring>

REPORT_SET* rep = nullptr;
char flowmat[16] = " %#12.4f ";
char fracmat[16] = " %#12.6f ";

namespace tav::report {

short get(const REPORT_SET& r, int offset)
{
    return short(std::uint16_t(r.bytes[offset] | (r.bytes[offset + 1] << 8)));
}

void set(REPORT_SET& r, int offset, short value)
{
    r.bytes[offset] = static_cast<unsigned char>(std::uint16_t(value) & 0xFF);
    r.bytes[offset + 1] = static_cast<unsigned char>(std::uint16_t(value) >> 8);
}

} // namespace tav::report

void set_report_defaults(REPORT_SET* r)
{
    using namespace tav::report;
    if (!r)
        return;
    // Every setting not named here is off (zero) in a new record; the caller's record may hold
    // anything, so the defaults never depend on what it held before.
    std::memset(r, 0, sizeof *r);
    set(*r, AllStreams, 1);
    set(*r, AllUnits, 1);
    set(*r, PropertyTable, 1);
    // The default selection of the stream property table.
    static constexpr int onBytes[] = {214, 215, 216, 217, 218, 220, 222, 223, 224, 225,
                                      226, 227, 228, 229, 230, 231, 239, 240, 243, 244,
                                      245, 246, 247, 248, 251, 252, 253, 259, 260, 263,
                                      264, 265, 266, 267, 268, 269, 270, 271, 272};
    for (int b : onBytes)
        r->bytes[b] = 1;
    r->bytes[CompositionBlocks] = 1;
    r->bytes[ColumnProfile] = 1;
    set(*r, FlowDecimals, 4);
    set(*r, FractionDecimals, 6);
}

namespace tav {

bool loadReportSettings(const char* jobCode, REPORT_SET* r)
{
    const std::string name = std::string(jobCode ? jobCode : "") + ".OUT";
    std::memset(r, 0, sizeof *r);
    short notEmpty = 0;
    const short fd = open_binary(name.c_str(), &notEmpty);
    bool full = false;
    if (fd >= 0) {
        if (notEmpty)
            full = tav::fileRead(fd, r->bytes, sizeof r->bytes) == std::int64_t(sizeof r->bytes);
        tav::fileClose(fd);
    }
    if (!full) {
        std::memset(r, 0, sizeof *r);
        set_report_defaults(r);
    }
    if (report::get(*r, report::SheetColumns) < 1)
        report::set(*r, report::SheetColumns, 100);
    return full;
}

std::string reportSettingsFault(const char* jobCode)
{
    const std::string path = resolveCase(std::string(jobCode ? jobCode : "") + ".OUT");
    if (!fileExists(path))
        return "";
    std::string bytes;
    if (!readFile(path, bytes))
        return "the file cannot be read";
    if (bytes.empty())
        return "";
    REPORT_SET r;
    if (bytes.size() != sizeof r.bytes)
        return "it holds " + std::to_string(bytes.size()) + " bytes, not the " +
               std::to_string(sizeof r.bytes) + " of the report settings";
    std::memcpy(r.bytes, bytes.data(), sizeof r.bytes);
    using namespace report;
    struct Range
    {
        int offset, low, high;
        const char* what;
    };
    static constexpr Range ranges[] = {
        {AllStreams, 0, 1, "the all-streams choice"},
        {104, 0, 50, "the count of the listed streams"},
        {AllUnits, 0, 1, "the all-units choice"},
        {210, 0, 50, "the count of the listed units"},
        {PropertyTable, 0, 1, "the property-table choice"},
        {FlowDecimals, 0, 15, "the decimals of the flows"},
        {FlowNotation, 0, 2, "the notation of the flows"},
        {FractionDecimals, 0, 15, "the decimals of the fractions"},
        {FractionNotation, 0, 2, "the notation of the fractions"},
        {Destination, 0, 3, "the destination"},
        {SheetColumns, 0, 250, "the count of the sheet's columns"},
    };
    for (const Range& range : ranges) {
        const short value = get(r, range.offset);
        if (value < range.low || value > range.high)
            return std::string(range.what) + " is " + std::to_string(value) + ", not " +
                   std::to_string(range.low) + " to " + std::to_string(range.high);
    }
    for (int k = 0; k < 12; ++k)
        if (r.bytes[CompositionBlocks + k] > 1)
            return "the choice of composition block " + std::to_string(k + 1) + " is " +
                   std::to_string(int(r.bytes[CompositionBlocks + k])) + ", not 0 or 1";
    return "";
}

bool saveReportSettings(const char* jobCode, const REPORT_SET& r)
{
    return writeFileAtomic(
        std::string(jobCode ? jobCode : "") + ".OUT",
        std::string_view(reinterpret_cast<const char*>(r.bytes), sizeof r.bytes));
}

std::string numberFormat(int precision, int notation)
{
    const char* letter = notation == 1 ? "E" : notation == 2 ? "G" : "f";
    char out[32];
    std::snprintf(out, sizeof out, " %%#12.%d%s ", precision, letter);
    return out;
}

void buildNumberFormats(const REPORT_SET& r)
{
    const std::string flows =
        numberFormat(report::get(r, report::FlowDecimals), report::get(r, report::FlowNotation));
    const std::string fractions = numberFormat(report::get(r, report::FractionDecimals),
                                               report::get(r, report::FractionNotation));
    std::snprintf(flowmat, sizeof flowmat, "%s", flows.c_str());
    std::snprintf(fracmat, sizeof fracmat, "%s", fractions.c_str());
}

namespace {
void resetReportSettings()
{
    rep = nullptr;
    std::snprintf(flowmat, sizeof flowmat, " %%#12.4f ");
    std::snprintf(fracmat, sizeof fracmat, " %%#12.6f ");
}
[[maybe_unused]] const bool registered = (registerJobReset(&resetReportSettings), true);
} // namespace

} // namespace tav

REPORT_SET& tav::jobReportRecord()
{
    static REPORT_SET record {};
    return record;
}
