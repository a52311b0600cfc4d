// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The user correlation equations (numbers above 1000) of the user expression language.
#pragma once

/// Value of user equation eq at t with coefficients a..e and critical temperature tc. This build
/// has no user equations: the call is reported and the value is 0.
double
User_Equations(short eq, double t, double a, double b, double c, double d, double e, double tc);
