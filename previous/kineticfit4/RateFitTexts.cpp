// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The rate regression's own string table, joined to the resource chain when the library loads.
#include "previous/kineticfit4/RateFitTexts.h"

#include "resources/sharedres/ResourceChain.h"

namespace vq4 {
namespace {

tav::res::ResourceModule& rateFitTexts()
{
    static tav::res::ResourceModule module = [] {
        tav::res::ResourceModule m("kineticfit4");
        const char* const kinds[] = {"Ignore",        "Time",         "Temperature",
                                     "Reaction heat", "Total volume", "Component value",
                                     "Reaction rate", "X value",      "Y value"};
        for (unsigned i = 0; i < 9; ++i)
            m.addString(32796 + i, kinds[i]);
        m.addString(32792, "PATIENCE !\n\nReading import file");
        m.addString(32874, "Unable to create the\nspecified rate file:\n-->%s");
        m.addString(32875, "Unable to locate the\nspecified rate file:\n-->%s");
        m.addString(32876, "The rate file you specified\n-->%s\nhas an invalid signature");
        m.addString(32877, "The rate file you specified\n-->%s\nhas an invalid version number");
        m.addString(32878, "The contents of your rate file\n-->%s\nhave been corrupted");
        m.addString(33076,
                    "Unable to determine the delimeter\r\nbeing used to separate the values\r\n"
                    "on each line of the import rateFile\r\n--> %s");
        m.addString(33077,
                    "The values on each line of the import\r\nrateFile --> %s\r\nappear to be "
                    "formatted in fixed-width\r\ncolumns, but these column widths are not\r\n"
                    "consistent for every line in the file\r\ni.e. one or more columns are "
                    "overlapped");
        m.addString(33078,
                    "It appears that the values on\r\neach line of the import rateFile\r\n"
                    "--> %s\r\nare separated by a  %s\r\nbut all lines contain non-numeric\r\n"
                    "data as well as numeric data");
        m.addString(33080, " Experiment %u ");
        return m;
    }();
    return module;
}

} // namespace

void JoinRateFitTexts()
{
    tav::res::joinResourceChain(&rateFitTexts());
}

namespace {
const bool s_rateFitTextsJoined = [] {
    JoinRateFitTexts();
    return true;
}();
} // namespace
} // namespace vq4
