// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The form-local display conversions; their rounded constants are the forms' own.
#include "engine/dispconv.h"

float vrshow(double x, short code)
{
    switch (code) {
    case 1:
        return float(x / 35.316);
    case 2:
        return float(x * 28.316);
    case 3:
        return float(x * 28316.0);
    default:
        return float(x);
    }
}

float toft3(double x, short code)
{
    switch (code) {
    case 1:
        return float(x * 35.316);
    case 2:
        return float(x / 28.316);
    case 3:
        return float(x / 28316.0);
    default:
        return float(x);
    }
}

float show_time(double x, short code)
{
    switch (code) {
    case 1:
        return float(x * 60.0);
    case 2:
        return float(x * 3600.0);
    case 3:
        return float(x / 24.0);
    default:
        return float(x);
    }
}

float tohr(double x, short code)
{
    switch (code) {
    case 1:
        return float(x / 60.0);
    case 2:
        return float(x / 3600.0);
    case 3:
        return float(x * 24.0);
    default:
        return float(x);
    }
}

float mole_show(double x, short code)
{
    switch (code) {
    case 1:
        return float(x * 0.45359237);
    case 2:
        return float(x * 453.59237);
    case 3:
        return float(x * 453.59237 * 1000.0);
    default:
        return float(x);
    }
}

float to_lbmol(double x, short code)
{
    switch (code) {
    case 1:
        return float(x / 0.45359237);
    case 2:
        return float(x / 453.59237);
    case 3:
        return float(x / 453.59237 / 1000.0);
    default:
        return float(x);
    }
}
