// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Definitions of the job's electrolyte tables and their release.
#include "engine/thermo/ElectrolyteTables.h"

#include "engine/jobreset.h"
#include "engine/props/ElectrolyteProps.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"

#include <algorithm>
#include <iterator>

ESTOI* esto[MaxReactions] = {};
EQ_CONST* eqt[MaxReactions] = {};
GHCP* dghcp[MaxReactions] = {};
E_HENRY* ehc[MaxComps] = {};
short no_precip = 0;
short solid_species[MaxPrecipitates] = {};
short species_map[MaxComps] = {};
short pos_h2o = -1;
short n_atom = 0;
short id_atom[MaxAtomColumns] = {};
short skip_atom[MaxAtomColumns] = {};
ATOMCOUNT* atom_comp[MaxComps] = {};
ATOMCOUNT* atom_species[MaxComps] = {};
std::vector<short> skip_comp_atom;
std::vector<double> fs_frac, gam_frac;
std::vector<double> kopp_store;
std::vector<double> S_Ln_ActM, S_Ln_ActC, S_Ln_ActA;
std::vector<float> S_Ln_Gam, E_L0, E_L1;
std::vector<float> b0, b1, b2, c0, b0a, b0b, b0c, p_tip;
std::vector<short> eq_form;
short has_tbip = 0;
short i22 = 0;
short n_hf_table = 0;
std::vector<short> id_hf_table;
HF_DATA* hf_table[MaxHfTables] = {};
short nsolv = 0, ncation = 0, nanion = 0, nsc = 0, nanc = 0, nans = 0, is_water = -1;
std::vector<short> ID_nsc;
std::vector<double> zc, za, rc, ra, Am, Bm, Cm;
std::vector<double> TmmA, TmmB, Alphamm;
std::vector<double> TcamA, TcamB, TcamC, Alphacam, TmcaA, TmcaB, TmcaC;
std::vector<double> TacacA, TacacB, TacacC, TcacaA, TcacaB, TcacaC;
std::vector<double> Tau_im, Gim, Tau_icac, Gicac, Tau_iaca, Giaca, Alphacm, Alphaam;
short Isearch = 0;
short regress_elec = 0;

namespace {

template <class T>
void release(T*& p)
{
    dfree(p);
    p = nullptr;
}

template <class... V>
void clearAll(V&... v)
{
    ((v.clear(), v.shrink_to_fit()), ...);
}

void resetElectrolyte()
{
    tav::releaseElectrolyteTables();
    no_precip = 0;
    pos_h2o = -1;
    n_atom = 0;
    std::fill(std::begin(id_atom), std::end(id_atom), short {0});
    std::fill(std::begin(skip_atom), std::end(skip_atom), short {0});
    std::fill(std::begin(species_map), std::end(species_map), short {-1});
    has_tbip = i22 = n_hf_table = 0;
    nsolv = ncation = nanion = nsc = nanc = nans = 0;
    is_water = -1;
    Isearch = regress_elec = 0;
}

const bool registered = (tav::registerJobReset(&resetElectrolyte), true);
const bool mapCleared =
    (std::fill(std::begin(species_map), std::end(species_map), short {-1}), true);

} // namespace

namespace tav {

void releaseElectrolyteTables()
{
    clearAll(fs_frac, gam_frac, b0, b1, b2, c0, p_tip, b0a, b0b, b0c, eq_form, zc, za, rc, ra, Am,
             Bm, Cm, TmmA, TmmB, Alphamm, TcamA, TcamB, TcamC, TmcaA, TmcaB, TmcaC, Alphacam,
             TacacA, TacacB, TacacC, TcacaA, TcacaB, TcacaC, Tau_im, Gim, Tau_icac, Gicac, Tau_iaca,
             Giaca, ID_nsc, Alphacm, Alphaam);
    for (int r = 0; r < MaxReactions; ++r) {
        release(esto[r]);
        release(eqt[r]);
        release(dghcp[r]);
    }
    for (int i = 0; i < MaxComps; ++i) {
        release(atom_species[i]);
        release(atom_comp[i]);
        release(ehc[i]);
    }
    for (HF_DATA*& h : hf_table)
        release(h);
    clearAll(id_hf_table, skip_comp_atom, S_Ln_ActM, S_Ln_ActC, S_Ln_ActA, S_Ln_Gam, E_L0, E_L1);
    clearAll(kopp_store);
    cp_kopp = nullptr;
    std::fill(std::begin(V_ca), std::end(V_ca), 0.0f);
    std::fill(std::begin(A_ca), std::end(A_ca), 0.0f);
    std::fill(std::begin(E_VisB), std::end(E_VisB), 0.0f);
    std::fill(std::begin(E_VisD), std::end(E_VisD), 0.0f);
}

} // namespace tav
