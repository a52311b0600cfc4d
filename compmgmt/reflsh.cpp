// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Stream reflash: the flash kind chosen from the record's given-value marks.
#include "compmgmt/reflsh.h"

#include "compmgmt/chk_therm.h"
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/RunSettings.h"
#include "engine/flash/hspflash.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/JobComponents.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

constexpr double NoFlow = 1e-15;
constexpr double TemperatureGuess = 560.0; // R
constexpr double PressureGuess = 100.0;    // psia
/// Reference enthalpy of the flashes; the heat duty against it is not kept.
constexpr double ReferenceEnthalpy = 10.0;
/// Enthalpy code of an enthalpy set by a calculation.
constexpr short EnthalpyByCalculation = 10000;
/// A reflash that did not converge (takes the stream id).
constexpr short ReflashFailed = 2004;

enum class Entry
{
    Store,  ///< reflsh: the stored record; enthalpy code 99 is the user's enthalpy
    Record, ///< reflsh_SRec: the caller's record; enthalpy code 10
    Batch   ///< reflsh_BatchSRec: a batch charge; no user enthalpy rule
};

int components()
{
    return std::clamp<int>(nc, 0, 200);
}

int speciesCount()
{
    return std::clamp<int>(nspecies, 0, 200);
}

/// The bracketed flash shared by the three entries: the unit's settings in force, the flash of
/// the marks, the true-species total, the job's settings back.
short flashRecord(SBUFFER& s, short unit, float* species, Entry entry)
{
    short k = 0, h = 0, im = 0, b = 0, t3 = 0, changed = 0;
    chk_therm(unit, &k, &h, &im, &b, &t3, &changed);
    if (entry != Entry::Batch)
        ireflash = 1;
    const short status = entry == Entry::Batch
                             ? tav::flashByMarks(s, species, tav::EnthalpyRules::Calculated)
                             : tav::flashByMarks(s, species, tav::EnthalpyRules::UserAndCalculated,
                                                 entry == Entry::Store ? short(99) : short(10));
    if (nspecies > 0 && true_species != 0) {
        double total = 0.0;
        for (int i = 0; i < components(); ++i)
            total += s.comp_flow[i];
        s.total_flow = float(total);
    }
    if (entry != Entry::Batch)
        ireflash = 0;
    restore_therm(changed, k, h, im, b, t3);
    return status;
}

void reportFailure(short id)
{
    char format[80] = {};
    if (!tav::readMessageFormat(ReflashFailed, format))
        return;
    const tav::MessageArg arg = tav::messageArg(int(id));
    bool fits = true;
    Disp_Error_String(tav::formatMessage(format, &arg, 1, fits).c_str());
}

} // namespace

short tav::flashByMarks(SBUFFER& s, float* species, EnthalpyRules rules, short userEnthalpyCode)
{
    const double T0 = s.temperature > 0.0f ? double(s.temperature) : TemperatureGuess;
    const double P0 = s.pressure > 0.0f ? double(s.pressure) : PressureGuess;
    std::fill(species, species + 200, 0.0f);
    std::array<float, 200> flows {}, V {}, L {}, K {};
    const int n = components();
    for (int i = 0; i < n; ++i)
        flows[std::size_t(i)] = s.comp_flow[i];
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0, T = 0, P = 0;

    const short tMark = s.temp_given, pMark = s.pres_given, vMark = s.vf_given;
    const short hCode = s.enth_given;
    short status = 0;
    auto tp = [&] {
        status = MDL_tpflash(flows.data(), ReferenceEnthalpy, s.temperature, s.pressure, V.data(),
                             L.data(), &Vt, &Lt, &Hv, &Hl, &Ht, &vf, K.data(), &dH, species);
        s.enthalpy = Ht;
        s.vapor_fraction = vf;
    };
    auto hp = [&] {
        status = MDL_hspflash(flows.data(), s.pressure, s.enthalpy, 0, T0, V.data(), L.data(), &Vt,
                              &Lt, &T, &Hv, &Hl, &Ht, K.data(), &vf, species);
        s.temperature = T;
        s.vapor_fraction = vf;
    };
    bool flashed = true;
    if (tMark >= 1 && pMark != 0) {
        tp();
    } else if (pMark != 0 && vMark >= 1) {
        status =
            MDL_vpflash(flows.data(), s.vapor_fraction, s.pressure, ReferenceEnthalpy, T0, 0,
                        V.data(), L.data(), &Vt, &Lt, &T, &Hv, &Hl, &Ht, K.data(), &dH, species);
        s.temperature = T;
        s.enthalpy = Ht;
    } else if (vMark >= 1 && tMark >= 1) {
        status = vtflash(flows.data(), s.vapor_fraction, s.temperature, ReferenceEnthalpy, P0, 0,
                         V.data(), L.data(), &Vt, &Lt, &P, &Hv, &Hl, &Ht, K.data(), &dH, species);
        s.pressure = P;
        s.enthalpy = Ht;
    } else if (rules == EnthalpyRules::UserAndCalculated && pMark == 1 &&
               hCode == userEnthalpyCode) {
        hp();
    } else if (s.temperature > 0.0f && s.pressure > 0.0f) {
        tp();
    } else if (rules != EnthalpyRules::None && pMark == 1 && hCode == EnthalpyByCalculation) {
        hp();
    } else {
        flashed = false;
        if (s.total_flow > 0.0f)
            s.enthalpy = 0.0f;
    }
    if (flashed) {
        for (int i = 0; i < n; ++i)
            s.comp_flow[i] = flows[std::size_t(i)];
        s.flashed = 1;
    }
    return status;
}

short reflsh(short id)
{
    SBUFFER s;
    ELEB e;
    Get_StrSpecies_Rec(&s, &e, id);
    s.flashed = 0;
    if (s.total_flow < NoFlow) {
        if (nspecies > 0)
            std::fill(e.species_flow, e.species_flow + 200, 0.0f);
        s.origin = 0;
        Put_StrSpecies_Rec(&s, &e, id);
        return 0;
    }
    std::array<float, 200> species {};
    const short status = flashRecord(s, s.from_unit, species.data(), Entry::Store);
    for (int i = 0; i < speciesCount(); ++i)
        e.species_flow[i] = species[std::size_t(i)];
    Put_StrSpecies_Rec(&s, &e, id);
    if (status == 1)
        reportFailure(id);
    return s.flashed;
}

short reflshRecordStatus(SBUFFER* record, float* species)
{
    return flashRecord(*record, record->from_unit, species, Entry::Store);
}

short reflsh_SRec(short id, SBUFFER* record)
{
    SBUFFER& s = *record;
    s.flashed = 0;
    if (s.total_flow < NoFlow)
        return 0;
    // The flash works in a copy of the stored species record, which is never stored.
    std::array<float, 200> species {};
    if (nspecies > 0) {
        ELEB e {};
        Get_Species_Rec(&e, id);
        for (int i = 0; i < speciesCount(); ++i)
            species[std::size_t(i)] = e.species_flow[i];
    }
    const short status = flashRecord(s, s.from_unit, species.data(), Entry::Record);
    if (status == 1)
        reportFailure(id);
    return s.flashed;
}

short reflsh_BatchSRec(short unit, SBUFFER* record)
{
    SBUFFER& s = *record;
    s.flashed = 0;
    if (s.total_flow < NoFlow)
        return 0;
    std::array<float, 200> species {};
    flashRecord(s, unit, species.data(), Entry::Batch);
    return s.flashed;
}
