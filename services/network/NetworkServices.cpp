// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The working set of a unit filled from and written back to the record store.
#include "services/network/NetworkServices.h"

#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/SimState.h"
#include "engine/jobstate.h"
#include "engine/psdrecs.h"
#include "engine/recstore.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/workset.h"

#include <cstring>

namespace {

/// Rows of the distribution buffer on each side (inlets, outlets).
constexpr int PsdRowsPerSide = 260;

/// The unit types whose outlets the run control's automatic mode calculates in sequence (1), and
/// those that the network treats as a whole (0).
int autocheck(int type)
{
    switch (type) {
    case 5:
    case 9:
    case 12:
    case 14:
    case 20:
    case 21:
    case 25:
    case 27:
    case 28:
        return 0;
    default:
        return type >= 29 ? 0 : 1;
    }
}

bool reverseFlowSwitch(const EBUFFER& e, int inlets, int outlets)
{
    if (inlets != outlets)
        return false;
    switch (e.type) {
    case 6:
    case 7:
    case 8:
    case 11:
    case 13:
    case 15:
    case 17:
    case 19:
    case 54:
    case 57:
    case 59:
    case 61:
        return inlets == 1;
    case 58:
        return true;
    case 26:
        return int(e.params[166]) == 2;
    default:
        return false;
    }
}

int components()
{
    return nc < 0 ? 0 : nc > 200 ? 200 : nc;
}

int speciesCount()
{
    return nspecies < 0 ? 0 : nspecies > 200 ? 200 : nspecies;
}

void fillSlot(SINPUTS& slots, EINPUTS& species, int k, const SBUFFER& s, const ELEB& sp)
{
    slots.id[k] = s.id;
    slots.flow[k] = s.total_flow;
    slots.temp[k] = s.temperature;
    slots.pres[k] = s.pressure;
    slots.vfrac[k] = s.vapor_fraction;
    slots.enth[k] = s.enthalpy;
    slots.flow_spec[k] = s.origin;
    slots.temp_spec[k] = s.temp_given;
    slots.pres_spec[k] = s.pres_given;
    slots.vfrac_spec[k] = s.vf_given;
    slots.enth_spec[k] = s.enth_given;
    slots.defined[k] = s.flashed;
    std::memcpy(slots.comp[k], s.comp_flow, sizeof(float) * std::size_t(components()));
    if (nspecies > 0)
        std::memcpy(species.flow[k], sp.species_flow, sizeof(float) * std::size_t(speciesCount()));
}

void drainSlot(const SINPUTS& slots, const EINPUTS& species, int k, SBUFFER& s, ELEB& sp)
{
    s.total_flow = slots.flow[k];
    s.temperature = slots.temp[k];
    s.pressure = slots.pres[k];
    s.vapor_fraction = slots.vfrac[k];
    s.enthalpy = slots.enth[k];
    s.origin = slots.flow_spec[k];
    s.temp_given = slots.temp_spec[k];
    s.pres_given = slots.pres_spec[k];
    s.vf_given = slots.vfrac_spec[k];
    s.enth_given = slots.enth_spec[k];
    s.flashed = slots.defined[k];
    std::memcpy(s.comp_flow, slots.comp[k], sizeof(float) * std::size_t(components()));
    if (nspecies > 0)
        std::memcpy(sp.species_flow, species.flow[k], sizeof(float) * std::size_t(speciesCount()));
}

/// Copies the stream's distributions into the rows of its slot; false (with message 1327) when
/// the slot's rows would run past its side of the buffer.
bool loadDistributions(short id, int k, int firstRow)
{
    const int ns = nsolid < 0 ? 0 : nsolid > MaxPsdSolids ? MaxPsdSolids : nsolid;
    if (ns * (k + 1) > PsdRowsPerSide) {
        DLL_prnmsg(1327);
        errexit();
        return false;
    }
    getpsd(id);
    for (int j = 0; j < ns; ++j)
        std::memcpy(spsd->row[firstRow + k * ns + j], psdi[j],
                    sizeof(float) * std::size_t(npcut > MaxPsdCuts ? MaxPsdCuts : npcut));
    return true;
}

void storeDistributions(short id, int k, int firstRow)
{
    const int ns = nsolid < 0 ? 0 : nsolid > MaxPsdSolids ? MaxPsdSolids : nsolid;
    if (ns * (k + 1) > PsdRowsPerSide)
        return;
    for (int j = 0; j < ns; ++j)
        std::memcpy(psdi[j], spsd->row[firstRow + k * ns + j],
                    sizeof(float) * std::size_t(npcut > MaxPsdCuts ? MaxPsdCuts : npcut));
    putpsd(id);
}

} // namespace

void download(short unit, short* notready)
{
    *notready = 0;
    if (!sinp || !sout || !einp || !eout || !sdir || !spsd)
        return;
    std::memset(sinp, 0, sizeof(SINPUTS));
    std::memset(sout, 0, sizeof(SOUTPUTS));
    std::memset(uspec, 0, sizeof uspec);
    nsin = nsout = 0;

    EBUFFER e;
    if (Get_Unit_Rec(&e, unit) != 0)
        return;
    const int kind = autocheck(e.type);
    int inlets = 0, outlets = 0;
    for (short c : e.streams) {
        if (c == 0)
            break;
        (c > 0 ? inlets : outlets)++;
    }
    const bool reverse = reverseFlowSwitch(e, inlets, outlets);

    for (short c : e.streams) {
        if (c == 0)
            break;
        const short id = short(c > 0 ? c : -c);
        SBUFFER s;
        ELEB sp {};
        Get_StrSpecies_Rec(&s, &sp, id);
        const bool inlet = (c > 0) != (reverse && s.reverse_flow == 1);
        if (inlet) {
            const int k = nsin;
            if (k >= NumSlots)
                continue;
            if (iauto == 1 && kind == 0 && s.total_flow > 0.0f && s.flashed == 0)
                *notready = 1;
            if (s.total_flow > 1e-15f && modeh != 9 && iauto != 1 &&
                (s.enthalpy == 0.0f || !(s.temperature > 0.0f) || !(s.pressure > 0.0f))) {
                DLL_dspmsg(" Stream %d not defined.\n", int(id));
                *notready = 1;
            }
            fillSlot(*sinp, *einp, k, s, sp);
            sdir->dir_in[k] = s.reverse_flow;
            sdir->fix_in[k] = s.flow_set_by;
            if (npcut > 0 && !loadDistributions(id, k, 0))
                *notready = 1;
            ++nsin;
        } else {
            const int k = nsout;
            if (k >= NumSlots)
                continue;
            fillSlot(*sout, *eout, k, s, sp);
            sdir->dir_out[k] = s.reverse_flow;
            sdir->fix_out[k] = s.flow_set_by;
            if (npcut > 0 && !loadDistributions(id, k, PsdRowsPerSide))
                *notready = 1;
            ++nsout;
        }
    }
    for (int k = 1; k <= NumUnitParams; ++k)
        uspec[k] = e.params[k - 1];
}

void upload(short unit)
{
    if (!sinp || !sout || !einp || !eout || !sdir || !spsd)
        return;
    EBUFFER e;
    if (Get_Unit_Rec(&e, unit) != 0)
        return;
    const int kind = autocheck(e.type);
    for (int k = 0; k < nsin && k < NumSlots; ++k) {
        SBUFFER s;
        ELEB sp {};
        Get_StrSpecies_Rec(&s, &sp, sinp->id[k]);
        drainSlot(*sinp, *einp, k, s, sp);
        s.reverse_flow = sdir->dir_in[k];
        s.flow_set_by = sdir->fix_in[k];
        Put_StrSpecies_Rec(&s, &sp, sinp->id[k]);
        if (npcut > 0)
            storeDistributions(sinp->id[k], k, 0);
    }
    for (int k = 0; k < nsout && k < NumSlots; ++k) {
        SBUFFER s;
        ELEB sp {};
        Get_StrSpecies_Rec(&s, &sp, sout->id[k]);
        drainSlot(*sout, *eout, k, s, sp);
        s.reverse_flow = sdir->dir_out[k];
        s.flow_set_by = sdir->fix_out[k];
        if (kind == 0) {
            s.origin = short(-sinp->id[0]);
            if (s.total_flow > 0.0f && s.temperature > 0.0f && s.pressure > 0.0f &&
                s.enthalpy != 0.0f)
                s.flashed = 1;
        }
        if (iauto == 1 && e.type == 13)
            s.new_flag = 1;
        Put_StrSpecies_Rec(&s, &sp, sout->id[k]);
        if (npcut > 0)
            storeDistributions(sout->id[k], k, PsdRowsPerSide);
    }
    for (int k = 1; k <= NumUnitParams; ++k)
        e.params[k - 1] = uspec[k];
    if (Dynamics == 0 || (DynaNoRecord == 0 && e.run_error <= 0))
        e.run_error = short(uspec[0]);
    if (iauto != 1)
        e.new_flag = 0;
    Put_Unit_Rec(&e, unit);
}
