// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Driving temperature differences of a two-stream exchanger or one zone of it: the logarithmic
/// mean for counter-current and co-current flow and the correction factor of shells with several
/// tube passes in series. Either side may be the hot one. End differences of opposite signs (a
/// temperature cross) have no mean difference: both means are then 0, as they are in the limit of
/// one end difference 0; callers test for a mean that is not positive.
#pragma once

/// Counter-current logarithmic mean temperature difference of sides A and B.
double ideaLMTD(double aIn, double aOut, double bIn, double bOut);
/// Co-current logarithmic mean temperature difference.
double coCurrentLMTD(double aIn, double aOut, double bIn, double bOut);
/// Correction factor F of M shells in series with N tube passes each, at temperature
/// effectiveness P and heat-capacity-rate ratio R; 0 where no factor exists.
double EShellN_M(double P, double R, int N, int M);
