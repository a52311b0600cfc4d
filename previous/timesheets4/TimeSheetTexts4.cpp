// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The texts of the time sheets that the shared resources lack: the day and month headings.
#include "resources/sharedres/ResourceChain.h"

namespace vq4 {
namespace {

using namespace tav::res;

/// Template 276, the job accounting dialog.
void addAcctInfoTemplate(ResourceModule& m)
{
    DialogTemplate d;
    d.id = 276;
    d.caption = " Job Accounting Information ";
    d.cx = 250;
    d.cy = 214;
    d.style = DsCaption | DsSysMenu | DsModalFrame | DsContextHelp;
    const unsigned edit = CsBorder | CsTabStop | CsAutoHScroll;
    d.controls = {
        {65535, Ctl::GroupBox, 5, 4, 240, 44, CsNone, " Current Job Information "},
        {1505, Ctl::CheckBox, 12, 15, 120, 10, CsTabStop, "Track time for this job"},
        {65535, Ctl::Static, 12, 31, 60, 8, CsNone, "Account code"},
        {1506, Ctl::Edit, 76, 29, 80, 12, edit, ""},
        {65535, Ctl::GroupBox, 5, 50, 240, 40, CsNone, " Timesheet Output "},
        {1507, Ctl::CheckBox, 12, 61, 60, 10, CsTabStop, "ASCII File"},
        {1509, Ctl::Edit, 76, 59, 160, 12, edit, ""},
        {1508, Ctl::CheckBox, 12, 75, 80, 10, CsTabStop, "Excel WorkBook"},
        {65535, Ctl::GroupBox, 5, 94, 240, 44, CsNone, " New Job Defaults "},
        {1510, Ctl::CheckBox, 12, 105, 140, 10, CsTabStop, "Track time for all new jobs"},
        {65535, Ctl::Static, 12, 121, 62, 8, CsNone, "Default account code"},
        {1511, Ctl::Edit, 76, 119, 80, 12, edit, ""},
        {65535, Ctl::GroupBox, 5, 140, 240, 40, CsNone, " Default Timesheet Output "},
        {1512, Ctl::CheckBox, 12, 151, 60, 10, CsTabStop, "ASCII File"},
        {1514, Ctl::Edit, 76, 149, 160, 12, edit, ""},
        {1513, Ctl::CheckBox, 12, 165, 80, 10, CsTabStop, "Excel WorkBook"},
        {1818, Ctl::CheckBox, 12, 182, 230, 10, CsTabStop,
         "Display this dialogBox every time you start Tavrino ?"},
        {998, Ctl::DefButton, 60, 196, 50, 14, CsTabStop, "&OK"},
        {999, Ctl::Button, 140, 196, 50, 14, CsTabStop, "&Cancel"},
    };
    m.addDialog(d);
}

tav::res::ResourceModule& timeSheetTexts()
{
    static tav::res::ResourceModule module = [] {
        tav::res::ResourceModule m("timesheets4");
        const char* const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
        for (unsigned i = 0; i < 7; ++i)
            m.addString(43591 + i, days[i]);
        const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        for (unsigned i = 0; i < 12; ++i)
            m.addString(43343 + i, months[i]);
        m.addString(42860, "Specify job accounting information");
        m.addString(43302, "Produce Current Week report");
        m.addString(43303, "Produce Current Month report");
        m.addString(43304, "Produce Year-to-Date report");
        m.addString(43305, "Delete accounting records for jobs which no longer exist");
        addAcctInfoTemplate(m);
        return m;
    }();
    return module;
}

const bool s_joined = [] {
    tav::res::joinResourceChain(&timeSheetTexts());
    return true;
}();

} // namespace
} // namespace vq4
