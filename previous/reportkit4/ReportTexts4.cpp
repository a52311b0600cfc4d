// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The texts of the previous generation's report library that the shared resources lack: the
/// report view's commands and the headings and line formats of the component listings.
#include "previous/reportkit4/ReportTexts4.h"

#include "resources/sharedres/ResourceChain.h"

namespace vq4 {
namespace {

tav::res::ResourceModule& reportTexts()
{
    static tav::res::ResourceModule module = [] {
        tav::res::ResourceModule m("reportkit4");
        const std::pair<unsigned, const char*> strings[] = {
            {42984, "Please Wait...\r\n\r\nBuilding report"},
            {43165, "Display first page\nFirst Page"},
            {43166, "Display last page\nLast Page"},
            {43167, "Display next page\nNext Page"},
            {43168, "Display previous page\nPrevious Page"},
            {43498, "Save the report to a file\nSave As"},
            {43507, "Specify Report File"},
            {43560, "%10.2f"},
            {43561, "%11.3f"},
            {43562, "%12.4f"},
            {43563, "Report Sorted by Component ID"},
            {43564, "   ID          MW Formula              Synonym"},
            {43565, " %s %s %-20s %s"},
            {43566, "Report Sorted by Formula"},
            {43567, " Formula                    ID          MW Name"},
            {43568, " %-24s %4u %11.3f %s"},
            {43569, "Report Sorted by Synonym"},
            {43570, " Synonym                            ID          MW Formula"},
            {43571, " %-32s %4u %11.3f %s"},
            {43572, " %12s %12s   %4u   %-16s   %s"},
            {43573, "Report Sorted by Boiling Point"},
            {43574, "       BP - %-2s          MW     ID   Name               Formula"},
            {43575, "Report Sorted by Molecular Weight"},
            {43576, "           MW       BP - %-2s    ID   Name               Formula"},
            {43577, "Report Sorted by Specific Gravity"},
            {43578, "    SG at 60F           MW     ID   Name               Formula"},
            {43623, "Report Sorted by Dipole Moment"},
            {43624, "     DM - %-6s        MW     ID   Name               Formula"},
            {43625, "Report Sorted by Solubility Parameter"},
            {43626, "SolPar - %-13s  MW     ID   Name               Formula"},
            {43880, "%12.4e"},
            {43881, "Report Sorted by CAS Number"},
            {43882, "   CAS Number   ID          MW Name             Formula"},
            {43883, " %s %4u %s %-16s %s"},
        };
        for (const auto& [id, text] : strings)
            m.addString(id, text);
        return m;
    }();
    return module;
}

} // namespace

void InstallReportTexts()
{
    tav::res::joinResourceChain(&reportTexts());
}
} // namespace vq4
