// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Storing the coefficients that the pure-component property regression fitted into the
/// component's records in the database.
#pragma once

/// Asks the user, then stores n coefficients of the correlation named by kind (1 Antoine, 2 vapour
/// pressure, 3 heat of vaporization, 4 liquid density, 5 liquid heat capacity, 6 liquid viscosity,
/// 7 liquid thermal conductivity, 8 surface tension, 9 ideal-gas polynomial, 10 vapour viscosity,
/// 11 vapour thermal conductivity, 13 ideal-gas heat capacity) with its equation number and the
/// range tmin to tmax [R]. Components of the system database (id up to 5000) are not changed.
void Save_Regression_Data(
    short id, short kind, short n, float* coefficients, double tmin, double tmax);

/// Stores the coefficients as Save_Regression_Data does, without asking.
void Store_Regression_Data(
    short id, short kind, short n, const float* coefficients, double tmin, double tmax);
