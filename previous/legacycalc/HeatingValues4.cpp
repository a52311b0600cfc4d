// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's component and stream heating values.
#include "previous/legacycalc/HeatingValues4.h"

#include "compdb/dbase/ComponentAccess.h"
#include "compmgmt/ComponentLoad.h"
#include "engine/CompData.h"
#include "engine/props/HeatingValue.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/LatentHeat.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"

#include <vector>

namespace vq4 {

namespace {

// Heats of formation of the combustion products [Btu/lbmol] per atom burnt.
constexpr double HvCarbon = -169182.0;  // carbon dioxide
constexpr double HvHydrogen = -51981.5; // half a water vapour
constexpr double HvSulfur = -127618.0;  // sulfur dioxide
/// Half the latent heat of water per hydrogen atom: gross minus net.
constexpr double HvLatentPerH = 9547.897;
/// 60 F, the reference temperature of the values.
constexpr double HvReferenceT = 519.67;
/// The stored value of a component that does not burn: known, but (next to) nothing.
constexpr float HvNone = 0.000001f;

struct HvAtoms
{
    int carbon = 0, hydrogen = 0, sulfur = 0;
};

HvAtoms hvAtomsOf(short i)
{
    HvAtoms a;
    short id = idcom[i];
    short matrix[20] = {};
    Get_Element_Matrix(&id, 1, matrix);
    for (int k = 0; k < 10; ++k) {
        const short element = matrix[2 * k], count = matrix[2 * k + 1];
        if (element <= 0 || count <= 0)
            continue;
        if (element == 6)
            a.carbon += count;
        else if (element == 1)
            a.hydrogen += count;
        else if (element == 16)
            a.sulfur += count;
    }
    return a;
}

} // namespace

void petro_heating_values(
    double api, double water, double sulfur, double inerts, float* gross, float* net)
{
    // The method is the current engine's: its routine is called.
    Hval_Petro(api, water, sulfur, inerts, gross, net);
}

void formula_heating_values(short i, double* gross, double* net)
{
    *gross = *net = 0.0;
    const ::CP_RECORD* c = i >= 0 && i < nc ? cmp[i] : nullptr;
    if (!c)
        return;
    const HvAtoms a = hvAtomsOf(i);
    if ((a.carbon == 0 && a.hydrogen == 0 && a.sulfur == 0) || c->mabp != 0.0f)
        return;
    double h = HvHydrogen * a.hydrogen + HvSulfur * a.sulfur + HvCarbon * a.carbon - c->hf;
    // A component that can be liquid at 60 F burns from the liquid.
    if (c->tc > HvReferenceT)
        h += xlatent(i, HvReferenceT);
    *net = -h;
    *gross = *net + HvLatentPerH * a.hydrogen;
    if (i == posit.p62)
        *gross = HvNone;
    if (i == posit.p49)
        *gross = *net = HvNone;
}

void comp_heating_values()
{
    for (short i = 0; i < nc && i < MaxComps; ++i) {
        ::CP_RECORD* c = cmp[i];
        COMP_MISC* m = chd[i];
        if (!c || !m || m->hvalue1 != 0.0f)
            continue;
        double gross = 0.0, net = 0.0;
        formula_heating_values(i, &gross, &net);
        if (net != 0.0 && c->mw > 0.0f) {
            m->hvalue1 = float(net / c->mw);
            m->hvalue2 = float(gross / c->mw);
        } else if (c->mabp > 0.0f) {
            if (c->sg <= 0.0f)
                c->sg = 0.7f;
            float g = 0.0f, n = 0.0f;
            petro_heating_values(toapi(c->sg), 0.0, 0.0, 0.0, &g, &n);
            m->hvalue1 = n;
            m->hvalue2 = g;
        }
    }
}

void stream_heating_values(float* flows, float* gross, float* net)
{
    // The mass-weighted average is the current engine's: its routine is called.
    heating_value(flows, gross, net);
}

} // namespace vq4
