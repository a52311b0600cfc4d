// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous exchanger module's string table.
#include "previous/VQTHERM/ModuleTexts.h"

#include "basekit/MsgBoxes.h"

#include <utility>

namespace vq4::hx {

namespace {

tav::res::ResourceModule& moduleTable()
{
    static tav::res::ResourceModule module = [] {
        tav::res::ResourceModule m("VQTHERM");
        const std::pair<unsigned, const char*> strings[] = {
            {32771, "Overwrite VI-Vuzud case?"},
            {33418, "There is no exchanger unit \non current flowsheet."},
            {33419, "The unit selected is not \na heat exchanger."},
            {33421, "Please select a unit to do \nheat exchanger calculation."},
            {33422, "Pinch error occur, please go back to \nTavrino and re-run heat exchanger."},
            {33439, "Please select a stream entering tube side."},
            {33440, "No flow on tube side."},
            {33441, "No flow on shell side."},
            {33445, "The entered value must be >= 7 and <= 31.    "},
            {33480, "No mass flow on shell side."},
            {33486, "No fluid on tube side."},
            {33500, "There is no pumparound in the selected column. \nPlease select again."},
            {33501, "Please select a pumparound number."},
            {33516, "The tube side and shell side are either both heating or both cooling.\n"
                    "Please reenter the data."},
            {33517, "Save changes?"},
            {33548, "Not a design case."},
            {33549, "VI-Vuzud release No. %d .."},
            {33552, "Close VI-Vuzud?"},
            {33573, "Shell type is changed to \"Kettle\"."},
            {33574, "Rear end head is changed to \"U-Tube bundle\"."},
            {33599, "Process side gains enthalpy. Utility outlet temperature should be higher than "
                    "process inlet temperature."},
            {33600, "Process side loses enthalpy. Utility outlet temperature should be lower than "
                    "process inlet temperature."},
            {33601, "Process side gains enthalpy. Utility inlet temperature shoud be higher than "
                    "process outlet temperature."},
            {33602, "Process side loses enthalpy. Utility inlet temperature should be lower than "
                    "process outlet temperature."},
            {33590, "The exchanger calculation, its reports and plots are not available yet."},
            {33603, "There is an error in the stream data. Reenter utility stream data?"},
            {33554, "This job was created with previous version of VI-Vuzud. It will be converted "
                    "to current version. Do you want continue? if you do, please go over all "
                    "input values and make sure they are correct. Thank you!"},
        };
        for (const auto& [id, text] : strings)
            m.addString(id, text);
        return m;
    }();
    return module;
}

} // namespace

tav::res::ResourceHandle moduleResources()
{
    return &moduleTable();
}

int ShowModuleMessage(unsigned id, unsigned buttons, unsigned icon)
{
    tav::res::ResourceScope scope(moduleResources());
    return BeepMsgBox(id, buttons, icon, 0);
}

} // namespace vq4::hx
