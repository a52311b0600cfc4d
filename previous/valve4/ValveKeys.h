// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The control valve plug-in "CONTROL VALVE": the keys of its parameters in the unit's container
/// (each key is also the row of the plug-in's parameter table and, for most, the keyword of its
/// report).
#pragma once

namespace vq4 {

enum ValveKey : unsigned
{
    V_COEF = 1,
    V_RANGE = 2,
    V_TYPE = 3,
    CRIT_FF = 4,
    P_UPSTR = 5,
    P_DOWNSTR = 6,
    CTRL_ID = 7,
    V_POSITN = 8,
    TIME_CONST = 9,
    AV = 10,
    BV = 11,
    MASS_RATE = 12,
    CTRL_OUT = 13,
    SS_POSITN = 14,
    SS_CTRL_OUT = 15,
    DEST_ID = 16,
    CV_VAR_NO = 17,
    PHASE_OPT = 18,
    STATIC_HEAD = 19,
    V_OPTION = 20,
    CV_TIME_INTERVAL = 21,
    END_TIME = 22,
    CV_CTRL_USRID = 23,
    CV_DEST_USRID = 24,
    MAX_FLOWRATE = 25,
    PRES_DROP = 26,
    CV_PLOT_MASS_RATE = 27,
    CV_PLOT_V_POSITN = 28,
    CV_PLOT_P_DOWNSTR = 29,
    CV_PLOT_PRES_DROP = 30,
    CV_PLOT_P_UPSTR = 31,
    CV_PLOT_TIME = 32,
    CV_PLOT_FREQ = 33,
    CV_PLOT_Y_MIN = 34,
    CV_PLOT_Y_MAX = 35,
    CV_DYN_PLOT_ON = 36,
    CV_SAVE_HISTORY = 37,
    CV_SAVE_MASS_RATE = 38,
    CV_SAVE_V_POSITN = 39,
    CV_SAVE_P_DOWNSTR = 40,
    CV_SAVE_PRES_DROP = 41,
    CV_SAVE_P_UPSTR = 42,
    CV_HIST_PLOT_SETTINGS = 43,
    CV_MANUAL_POSITN = 44,
    CV_KEY_COUNT = 45,
};

} // namespace vq4
