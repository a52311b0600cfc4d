// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Job data of the activity-coefficient K-value models.
#include "engine/thermo/ActivityData.h"

#include "engine/jobreset.h"

#include <initializer_list>

float* para = nullptr;
float* parb = nullptr;
float* parc = nullptr;
float* pard = nullptr;
float* pare = nullptr;
float* parf = nullptr;
WILS_WK* wils_ptr = nullptr;
float* HRNM_Cx = nullptr;
short UCUNIQ = 0;
short isalt = 0;
short ncor = 0;
float act_coeff[MaxComps] = {};
ACT_USR* act_ptr = nullptr;
UFC* ufc_ptr = nullptr;
short* nvki_ptr = nullptr;
float* ufbip = nullptr;
float* ufbip_b = nullptr;
float* ufbip_c = nullptr;
float polym = 0.0f;
float bx = 0.0f;
float cx = 0.0f;
float* A_gmac = nullptr;
float* R_gmac = nullptr;
float* S_gmac = nullptr;
float* V_gmac = nullptr;

namespace {

void freeArray(float*& p)
{
    delete[] p;
    p = nullptr;
}

float* zeroedMatrix(short n)
{
    const int size = n > 0 ? n * n : 1;
    return new float[static_cast<size_t>(size)]();
}

const bool registered = (tav::registerJobReset(&tav::resetActivityData), true);

} // namespace

namespace tav {

void allocActivityMatrices(short n)
{
    for (float** m :
         {&para, &parb, &parc, &pard, &pare, &parf, &A_gmac, &R_gmac, &S_gmac, &V_gmac}) {
        freeArray(*m);
        *m = zeroedMatrix(n);
    }
}

void resetActivityData()
{
    for (float** m : {&para, &parb, &parc, &pard, &pare, &parf, &A_gmac, &R_gmac, &S_gmac, &V_gmac,
                      &HRNM_Cx, &ufbip, &ufbip_b, &ufbip_c})
        freeArray(*m);
    delete wils_ptr;
    wils_ptr = nullptr;
    delete act_ptr;
    act_ptr = nullptr;
    delete ufc_ptr;
    ufc_ptr = nullptr;
    delete[] nvki_ptr;
    nvki_ptr = nullptr;
    UCUNIQ = 0;
    isalt = 0;
    ncor = 0;
    polym = 0.0f;
    bx = 0.0f;
    cx = 0.0f;
    for (float& g : act_coeff)
        g = 0.0f;
}

} // namespace tav
