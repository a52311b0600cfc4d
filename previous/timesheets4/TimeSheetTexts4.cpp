// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The texts of the time sheets that the shared resources lack: the day and month headings.
#include "previous/timesheets4/JobAcct.h"
#include "resources/sharedres/ResourceChain.h"

namespace vq4 {
namespace {

// Builds a module of headings and dialog texts and links it into the resource chain. The module is
// a function-local static, made on the first call and kept until the program ends, so the address
// given to the chain stays valid.
tav::res::ResourceModule& timeSheetTexts()
{
    static tav::res::ResourceModule module = [] {
        tav::res::ResourceModule m("timesheets4");
        const char* const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
        // Numbers follow column order, as the writers look up 43591 plus the column: column 6
        // finds Sun at 43597.
        for (unsigned i = 0; i < 7; ++i)
            m.addString(43591 + i, days[i]);
        const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        // Likewise 43343 plus the column, so column 11 finds Dec at 43354.
        for (unsigned i = 0; i < 12; ++i)
            m.addString(43343 + i, months[i]);
        m.addString(42860, "Specify job accounting information");
        m.addString(43302, "Produce Current Week report");
        m.addString(43303, "Produce Current Month report");
        m.addString(43304, "Produce Year-to-Date report");
        m.addString(43305, "Delete accounting records for jobs which no longer exist");
        return m;
    }();
    return module;
}

} // namespace

void JoinTimeSheetTexts()
{
    tav::res::joinResourceChain(&timeSheetTexts());
}
} // namespace vq4
