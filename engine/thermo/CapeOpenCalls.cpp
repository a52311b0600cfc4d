// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The installed CAPE-OPEN package calls and the history of package calls.
#include "engine/thermo/CapeOpenCalls.h"

#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/ReportWriter.h"
#include "engine/jobreset.h"
#include "engine/thermo/ThermoGlobals.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

short COTPP_inforMsg[500] = {};

namespace {

const bool s_resetRegistered = [] {
    tav::registerJobReset(
        [] { std::fill(std::begin(COTPP_inforMsg), std::end(COTPP_inforMsg), 0); });
    return true;
}();

} // namespace

CapeOpenCalls& capeOpenCalls()
{
    static CapeOpenCalls calls;
    return calls;
}

bool capeOpenPackageReady()
{
    const CapeOpenCalls& c = capeOpenCalls();
    return c.kValues && c.enthalpy && capeTPP && capeTMO;
}

void addInforMsg(short code)
{
    short* const slot = std::find(std::begin(COTPP_inforMsg), std::end(COTPP_inforMsg), 0);
    if (slot != std::end(COTPP_inforMsg))
        *slot = code;
}

namespace {

/// The text of message record n with the package name, or nothing when the record is missing.
std::string historyText(short n, const char* name)
{
    char format[80] = {};
    if (!tav::readMessageFormat(n, format))
        return {};
    const tav::MessageArg arg = tav::messageArg(name);
    bool fits = true;
    return tav::formatMessage(format, &arg, 1, fits);
}

} // namespace

void prnInforMsg(const short* codes, const char* name)
{
    if (!trace_file)
        return;
    bool unnamed = true;
    for (int k = 0; k < 80 && name; ++k)
        unnamed = unnamed && name[k] == 0;
    const char* shown = unnamed ? "unknown package" : name;
    std::fputs("\nHistory of calling routines in CAPE-OPEN thermodynamic package:\n", trace_file);
    std::vector<short> failures;
    for (int k = 0; k < 500; ++k) {
        short c = codes[k];
        if (c < -1) {
            c = short(-c);
            if (std::find(failures.begin(), failures.end(), c) == failures.end())
                failures.push_back(c);
        }
        if (c > 1)
            std::fprintf(trace_file, "%s\n", historyText(c, shown).c_str());
    }
    for (short c : failures) {
        const std::string text = historyText(c, name ? name : "");
        if (spec_file == 0) {
            if (report_on)
                Put_Rpt_String(text.c_str());
            else
                Display_One_Line_Message(text.c_str());
        } else if (reps_file) {
            std::fprintf(reps_file, "%s\n", text.c_str());
        }
    }
}
