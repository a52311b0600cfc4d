// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A user-added model library for the bridge's tests: unit operation 1 heats outlet 1 by 10 R
/// over inlet 1 through the slot functions; K values 0.5, 1.0, 1.5 ...; one reaction rate and one
/// liquid density and viscosity mixing rule each.
#include "engine/idnames.h"
#include "engine/useradd/UserInterface.h"

extern "C" {

__attribute__((visibility("default"))) void add1()
{
    float flows[200] = {};
    float T = 0, P = 0, vf = 0, H = 0;
    (void)Get_Input_Stream(1, flows, &T, &P, &vf, &H);
    (void)Put_Output_Stream(1, flows, T + 10.0, P, vf, H);
}

__attribute__((visibility("default"))) short EditAdd1(short)
{
    return 0;
}

__attribute__((visibility("default"))) void addk(float*, float*, double, double, float* K)
{
    for (short i = 0; i < No_Of_Components(); ++i)
        K[i] = 0.5f * static_cast<float>(i + 1);
}

__attribute__((visibility("default"))) int rxnrate_MyRate(int,
                                                          int,
                                                          int,
                                                          double,
                                                          double,
                                                          double,
                                                          double,
                                                          double,
                                                          double,
                                                          const double*,
                                                          const double*,
                                                          const double*,
                                                          const double*,
                                                          const double*,
                                                          const double*,
                                                          const double*,
                                                          double* r)
{
    *r = 2.0;
    return 0;
}

__attribute__((visibility("default"))) double
ldensmix_MyDens(int, const int*, double, double, const double*, const double*, const void*)
{
    return 1.25;
}

__attribute__((visibility("default"))) double
lviscmix_MyVisc(int, const int*, double, double, const double*, const double*, const void*)
{
    return 0.75;
}
}
