// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The IEEE infinities and NaNs of float and double, and power-series polynomial evaluation (also
/// in the model-function form of the Levenberg-Marquardt regression).
#pragma once

class NkBOOLVector;
class NkVector;

float FLT_POSINF(); ///< +infinity
float FLT_NEGINF(); ///< -infinity
float FLT_POSNAN(); ///< a NaN with the sign clear (payload not guaranteed)
float FLT_NEGNAN(); ///< a NaN with the sign set (payload not guaranteed)
double DBL_POSINF();
double DBL_NEGINF();
double DBL_POSNAN();
double DBL_NEGNAN();

/// a0 + a1 x + a2 x^2 + a3 x^3 + a4 x^4 + a5 x^5 by Horner's rule.
double CalcPolynomial(double x, double a0, double a1, double a2, double a3, double a4, double a5);

/// The polynomial with the coefficients coef (1 to 6 of them) as a regression model: y is its value
/// at x and dyda[k] = x^k for every k below coef's size, whatever the mask says. With no or more
/// than six coefficients y and dyda are left unchanged.
void CalcPolynomial(const double& x, NkVector& coef, NkBOOLVector& fit, double& y, NkVector& dyda);
