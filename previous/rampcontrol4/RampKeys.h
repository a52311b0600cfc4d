// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The ramp controller plug-in "RAMP CONTROLLER": the keys of its parameters in the unit's
/// container (each key is also the row of the plug-in's parameter table; the schedule's keys are
/// the keywords of its report).
#pragma once

namespace vq4 {

enum RampKey : unsigned
{
    CTRL_MODE = 1,
    RAMP_OBJ_RECID = 2,
    RAMP_VAR_NO = 3,
    RAMP_VAR_UNITS = 4,
    TIME0 = 5,
    VALUE0 = 6,
    TIME1 = 7,
    VALUE1 = 8,
    TIME2 = 9,
    VALUE2 = 10,
    TIME3 = 11,
    VALUE3 = 12,
    TIME4 = 13,
    VALUE4 = 14,
    TIME5 = 15,
    VALUE5 = 16,
    TIME6 = 17,
    VALUE6 = 18,
    TIME7 = 19,
    VALUE7 = 20,
    TIME8 = 21,
    VALUE8 = 22,
    TIME9 = 23,
    VALUE9 = 24,
    TIME10 = 25,
    VALUE10 = 26,
    TIME11 = 27,
    VALUE11 = 28,
    TIME12 = 29,
    VALUE12 = 30,
    TIME13 = 31,
    VALUE13 = 32,
    TIME14 = 33,
    VALUE14 = 34,
    TIME15 = 35,
    VALUE15 = 36,
    TIME16 = 37,
    VALUE16 = 38,
    TIME17 = 39,
    VALUE17 = 40,
    TIME18 = 41,
    VALUE18 = 42,
    TIME19 = 43,
    VALUE19 = 44,
    RAMP_KEY_COUNT = 45,
};

} // namespace vq4
