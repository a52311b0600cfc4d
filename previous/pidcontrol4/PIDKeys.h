// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The PID controller plug-in "PID CONTROLLER": the keys of its parameters in the unit's
/// container (each key is also the row of the plug-in's parameter table and, for most, the
/// keyword of its report).
#pragma once

namespace vq4 {

enum PIDKey : unsigned
{
    CTR_SWITCH = 1,
    CTR_MODE = 2,
    CASC_OPT = 3,
    OTHER_ID = 4,
    TRAY_NO = 5,
    VAL_USRID = 6,
    PROP_BAND = 7,
    INTG_TIME = 8,
    DERV_TIME = 9,
    PID_SS_OUTPUT = 10,
    SET_POINT = 11,
    ERR_FLAG = 12,
    PID_DELT_TIME = 13,
    OBJ_FLAG = 14,
    OBJ_USRID = 15,
    PID_VAR_NO = 16,
    VAR_UNIT = 17,
    SUM_ERR_DT = 18,
    CURR_ERR = 19,
    PID_OUT = 20,
    CTRL_SENS = 21,
    X_MINI = 22,
    X_MAX = 23,
    CTR_IN_MIN = 24,
    CTR_IN_MAX = 25,
    CTR_LMT_OPT = 26,
    LOW_LIMIT = 27,
    UPP_LIMIT = 28,
    TOT_TIME = 29,
    COMP_ID = 30,
    SENS_A = 31,
    SENS_B = 32,
    SENS_C = 33,
    PID_TIMESTAMP = 34,
    IN_VAR_VAL = 35,
    CTRL_INPUT = 36,
    PID_SAVE_SUM_ERR = 37,
    PID_SAVE_CURR_ERR = 38,
    PID_SAVE_OUT = 39,
    PID_SAVE_VAR_VAL = 40,
    PID_SAVE_CTRL_INPUT = 41,
    PID_PLOT_SUM_ERR = 42,
    PID_PLOT_CURR_ERR = 43,
    PID_PLOT_OUT = 44,
    PID_PLOT_VAR_VAL = 45,
    PID_PLOT_CTRL_INPUT = 46,
    PID_PLOT_FREQ = 47,
    PID_PLOT_Y_MIN = 48,
    PID_PLOT_Y_MAX = 49,
    PID_DYN_PLOT_ON = 50,
    PID_HIST_PLOT_SUM_ERR = 51,
    PID_HIST_PLOT_CURR_ERR = 52,
    PID_HIST_PLOT_OUT = 53,
    PID_HIST_PLOT_VAR_VAL = 54,
    PID_HIST_PLOT_CTRL_INPUT = 55,
    PID_JACKET_FLAG = 56,
    PID_HIST_PLOT_SETTINGS = 57,
    PID_KEY_COUNT = 58,
};

} // namespace vq4
