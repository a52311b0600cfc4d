// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The settings of a controller unit as one record, loaded from the unit's container in either
/// of its two layouts (the current items 123 to 170, or the legacy reals 1 to 98 the previous
/// engine's controller record holds) and saved in both.
#pragma once

#include <string>

class NkDataArray;

namespace vq4 {

class UnitOpDataArray;

/// One variable of the settings: -1 none, 0 a stream, 1 a unit operation (2 a constant target).
/// A stream variable above 10000 is a stream value id, one of 10000 or below a component's id; a
/// unit variable is a data id of the unit's own container.
struct ControllerObject
{
    int kind = -1;
    unsigned recID = 0;
    unsigned variable = 0;
    int units = 0;
    double scale = 1.0;
};

/// A point of the feedback search: the adjusted value and the error at it.
struct SearchPoint
{
    double x = 0.0;
    double y = 0.0;
};

constexpr int ControllerLoopSlots = 40;

struct ControllerData
{
    unsigned unitNumber = 0;
    unsigned userID = 0;
    std::string label;
    int mode = 0; ///< 0 off, 1 feed-forward, 2 feedback

    ControllerObject set, first, second;     ///< feed-forward: set = first (op) second
    int op = 0;                              ///< 0 none, 1 add, 2 subtract, 3 multiply, 4 divide
    ControllerObject adjust, until1, until2; ///< feedback: adjust until (until1 op until2) = target
    int untilOp = 0;
    ControllerObject target;
    double fixedValue = 0.0; ///< the constant target, in the user units of its class

    int model = 0;                       ///< 0 Newton-Raphson, 1 secant
    double minimum = 0.0, maximum = 0.0; ///< user units of the adjust class; 0 none
    double relStep = 0.01;
    double maxChange = 100.0; ///< percent of the adjusted value
    int signFlag = 0;
    unsigned startLoop = 0;
    double tolerance = 0.001;
    unsigned iterations = 20;
    unsigned brackets = 4;
    unsigned loopRec[ControllerLoopSlots] = {};
    unsigned loopUser[ControllerLoopSlots] = {};

    int stateInt[5] = {};                ///< items 110 to 114
    double stateReal[5] = {};            ///< items 105 to 109
    SearchPoint a, b, previous, current; ///< items 115 to 122

    int& lastRun() { return stateInt[1]; }
    int& searchState() { return stateInt[4]; }
    double& lowerBound() { return stateReal[1]; }
    double& upperBound() { return stateReal[2]; }
    double& relError() { return stateReal[3]; }
    double& relChange() { return stateReal[4]; }
};

void LoadControllerData(ControllerData& record, const UnitOpDataArray& data);
/// Writes both layouts (mode 0 only the mode); objects whose stream or unit is gone become
/// unselected and the loop user ids are refreshed.
void SaveControllerData(ControllerData& record, NkDataArray& data);

/// A legacy stream variable code to a variable id and unit class (0 and 0 when unknown).
void LegacyStreamVarToID(int code, unsigned& variable, int& units);
/// The inverse: 0 when the variable has no code.
int StreamIDToLegacyVar(unsigned variable, int units);
/// The unit class of a legacy unit-table index (0 outside 0 to 21), and the index of a class.
int LegacyUnitsClass(int index);
int LegacyUnitsIndex(int unitClass);

} // namespace vq4
