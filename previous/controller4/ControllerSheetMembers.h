// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The members of the controller's five-page input sheet, which the plug-in fills from the
/// settings record (reals as texts in their table formats) and takes back after OK; the sheet
/// lives in the controller's window library.
#pragma once

#include <string>

namespace vq4 {

/// One object of the settings: -1 none, 0 a stream, 1 a unit operation (2 the constant target).
struct ControllerSheetObject
{
    int kind = -1;
    unsigned recID = 0;
    unsigned variable = 0;
    int units = 0;
    std::string scale;
};

struct ControllerSheetMembers
{
    unsigned controllerRec = 0;
    unsigned controllerUser = 0;
    int mode = 0;
    ControllerSheetObject set, first, second; ///< feed-forward
    int op = 0;
    ControllerSheetObject adjust, until1, until2, target; ///< feedback
    int untilOp = 0;
    std::string fixedValue;
    int model = 0;
    int signFlag = 0;
    std::string minimum, maximum, relStep, brackets, maxChange, tolerance, iterations, startLoop;
    std::string loop[40]; ///< the loop units' user ids, as typed
};

/// Runs the sheet modally: 1 after OK (the members as entered), 2 after Cancel.
using ControllerInputSheetFn = int (*)(unsigned userID,
                                       const std::string& label,
                                       ControllerSheetMembers* members);

} // namespace vq4
