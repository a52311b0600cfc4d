// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The engine bridge of the property package server.
#include "capeopen/package/thmprop/vq2co.h"

#include "compmgmt/ActivityParams.h"
#include "compmgmt/CompLoadState.h"
#include "compmgmt/ComponentLoad.h"
#include "compmgmt/precalc.h"
#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/MessageFile.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/balances.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/hspflash.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/props/Distillation.h"
#include "engine/props/HeatCapacity.h"
#include "engine/props/LiquidViscosity.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/TransportOptions.h"
#include "engine/props/TransportProps.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/KValues.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/VapourPressure.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace tav::thmprop {
namespace {

// Both temperature scales start at absolute zero, so a factor without an offset converts them: 300
// K becomes 540 °R, and 101325 Pa becomes about 14.696 psia.
constexpr double RankinePerKelvin = 1.8;
constexpr double PsiaPerPa = 0.000145038;
constexpr double PaPerPsia = tav::PaPerPsia;
constexpr double KelvinPerRankine = 0.5555555555555556;
// The engine's amounts are pound-moles: a Btu per pound-mole is 1055.056 J / 453.59237 mol.
constexpr double JPerMolPerBtuPerLbmol = 1055.056 / 453.59237;
// One kelvin spans 1.8 Rankine degrees, so a quantity per degree grows by 1.8 on top of the energy
// factor, from about 2.326 to about 4.1868.
constexpr double JPerMolKPerBtuPerLbmolR = JPerMolPerBtuPerLbmol * 1.8;
constexpr double CubicMetrePerMolPerCubicFootPerLbmol = 0.0283168 / 453.59237;
constexpr double KgPerCubicMetrePerLbPerCubicFoot = 16.018476664029834;

using Flows = std::array<float, MaxComps>;

// Narrows the host's doubles to the engine's single-precision flow array. The caller must supply
// at least nc values in x; the fractions are used unscaled as pound-mole flows.
Flows flowsOf(const double* x)
{
    // Zero-filled, so entries past the last component read as zero flow.
    Flows f {};
    for (int i = 0; i < nc && i < MaxComps; ++i)
        f[std::size_t(i)] = float(x[i]);
    return f;
}

/// One line of the package file (at most 500 characters, without its line end); false at the end.
bool readLine(std::FILE* f, std::string& line)
{
    char buffer[512];
    if (!std::fgets(buffer, sizeof buffer, f))
        return false;
    line = buffer;
    // Strips CR as well as LF, so files with either line ending parse alike. A blank line still
    // returns true with an empty string and so keeps its place in the file's order.
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return true;
}

/// The tokens of a component line: blanks, tabs, commas and equal signs separate; double quotes
/// enclose a token that holds them.
std::vector<std::string> tokens(const std::string& line)
{
    std::vector<std::string> out;
    std::size_t i = 0;
    auto separator = [](char c) { return c == ' ' || c == '\t' || c == ',' || c == '='; };
    while (i < line.size()) {
        while (i < line.size() && separator(line[i]))
            ++i;
        if (i >= line.size())
            break;
        std::string token;
        if (line[i] == '"') {
            // Without a closing quote, the token takes the rest of the line.
            const std::size_t end = line.find('"', i + 1);
            token = line.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
            i = end == std::string::npos ? line.size() : end + 1;
        } else {
            while (i < line.size() && !separator(line[i]))
                token.push_back(line[i++]);
        }
        out.push_back(token);
    }
    return out;
}

// Reads one integer from the start of the line. When sscanf finds no number it leaves v alone, so
// a blank or non-numeric line returns keep and the setting stays as it was.
short shortOf(const std::string& line, short keep)
{
    short v = keep;
    std::sscanf(line.c_str(), "%hd", &v);
    return v;
}

} // namespace

// Looks up one constant of a component by zero-based position and converts it to SI. A bad
// position, an absent record and an unhandled id all return 0.0, which a caller can't tell from a
// stored zero.
double componentConstant(int position, int id)
{
    if (position < 0 || position >= nc || !cmp[position])
        return 0.0;
    const CP_RECORD& c = *cmp[position];
    switch (id) {
    // Two ids share the molecular weight. It needs no factor, because pounds per pound-mole and
    // grams per mole are the same number.
    case 88:
    case 94:
        return double(c.mw);
    case 95:
        return double(c.tc) * KelvinPerRankine;
    case 96:
        return double(c.pc) * PaPerPsia;
    case 97:
        return double(c.vc) * CubicMetrePerMolPerCubicFootPerLbmol;
    case 100:
        return double(c.omega);
    case 101:
        return double(c.dipole);
    case 111:
        return double(c.tb) * KelvinPerRankine;
    case 112:
        return double(c.hvnbp) * JPerMolPerBtuPerLbmol;
    default:
        return 0.0;
    }
}

int packageComponentCount()
{
    return nc;
}

// With nc at zero, componentConstant rejects every position and so doesn't reach a record that was
// released here.
void VQPropShutDown()
{
    free_cpdata(0);
    nc = 0;
}

// Loads a package into the engine's global settings and returns the component lists for the host.
// The file is purely positional: each read below takes the next line, so the order of the reads is
// the format. Where a line is missing, the setting usually keeps its earlier value.
PackageComponents VQPropStartUp(const std::string& folder)
{
    // Clearing first means that if the file can't be opened, the engine is left with no components
    // instead of those of the previous package.
    VQPropShutDown();
    PackageComponents out;
    SetCapeOpenDirName(folder.c_str());
    const std::string path = folder + "/" + GetCapeOpenJobName() + ".CO";
    std::FILE* f = std::fopen(tav::resolveCase(path).c_str(), "r");
    if (!f)
        return out;
    std::string line, paths[7];
    for (std::string& p : paths)
        if (readLine(f, line))
            p = line;
    std::string l;
    short count = 0;
    if (readLine(f, l))
        std::sscanf(l.c_str(), "%hd", &count);
    // Bounds the count before it is used to index the engine's component arrays; a negative count
    // becomes zero.
    count = std::clamp<short>(count, 0, MaxComps);
    short entropyModel = 0;
    // sscanf stops at the first value it can't read, so on a short line the remaining settings
    // keep what they held.
    if (readLine(f, l))
        std::sscanf(l.c_str(), "%hd %hd %hd %hd %hd %hd %hd %hd %hd %hd %hd %hd %hd", &modek,
                    &modeh, &moded, &entropyModel, &ichem, &imms, &ipp, &inrtl, &ncor, &ihtsl,
                    &i3pf, &isalt, &mvass);
    nc = count;
    for (short i = 0; i < count; ++i) {
        if (!readLine(f, l))
            break;
        const std::vector<std::string> t = tokens(l);
        idcom[i] = short(t.empty() ? 0 : std::atoi(t[0].c_str()));
        const std::string name = t.size() > 1 ? t[1] : std::string();
        const std::string cas = t.size() > 2 ? t[2] : std::string();
        std::snprintf(CCasNo[i], sizeof CCasNo[i], "%s", cas.c_str());
        // Every list gets one entry per component line, so one index serves them all. The CAS text
        // fills the id and formula lists too, and boiling points and weights are returned as zero.
        out.compIds.push_back(cas);
        out.formulae.push_back(cas);
        out.casNos.push_back(cas);
        out.names.push_back(name);
        out.boilTemps.push_back(0.0);
        out.molWts.push_back(0.0);
    }
    if (readLine(f, l))
        std::sscanf(l.c_str(), "%e %e %e %e %e", &ttol, &ptol, &vtol, &htol, &ftol);
    if (readLine(f, l))
        std::sscanf(l.c_str(), "%f %f %f %f", &wegl, &wegu, &alpha, &xdamp);
    if (readLine(f, l))
        std::sscanf(l.c_str(), "%f %f %f", &polym, &bx, &cx);
    // The solids count shares its line with the first five ids. Further ids come later, one per
    // line: a count of 7 makes the loop starting at 5 read two more lines.
    if (readLine(f, l))
        std::sscanf(l.c_str(), "%hd %hd %hd %hd %hd %hd", &nsolid, &solid_ID[0], &solid_ID[1],
                    &solid_ID[2], &solid_ID[3], &solid_ID[4]);
    if (readLine(f, l))
        std::sscanf(l.c_str(), "%hd %hd", &nbipset, &ibip_set);
    if (readLine(f, l))
        std::sscanf(l.c_str(), "%hd %hd %hd %hd %hd %hd %hd %hd", &lvis_model, &gvis_model,
                    &lthc_model, &vthc_model, &surf_model, &dean_stiel, &vthc_pcorr, &new_api);
    if (readLine(f, l))
        std::sscanf(l.c_str(), "%e", &flash_tol);
    // n_Henry has to be read before the next loop, which takes that many lines, up to 20.
    // Reordering these pointers would assign values to the wrong settings.
    for (short* v : {&eleh, &f_method, &hmix, &n_Henry})
        if (readLine(f, l))
            *v = shortOf(l, *v);
    for (short i = 0; i < n_Henry && i < 20; ++i)
        if (readLine(f, l))
            id_henry[i] = shortOf(l, id_henry[i]);
    for (short* v : {&Mathias_Alpha, &CP_option})
        if (readLine(f, l))
            *v = shortOf(l, *v);
    for (short i = 5; i < nsolid && i < 20; ++i)
        if (readLine(f, l))
            solid_ID[i] = shortOf(l, solid_ID[i]);
    // Reset first, so a file that ends here yields no species instead of an old count. The clamp
    // keeps the following loop within MaxComps.
    nspecies = 0;
    if (readLine(f, l))
        nspecies = std::clamp<short>(shortOf(l, 0), 0, MaxComps);
    for (short i = 0; i < nspecies; ++i)
        if (readLine(f, l))
            id_species[i] = shortOf(l, id_species[i]);
    for (short* v : {&lvis_pcorr, &LocalUserDataBase, &nLocComps})
        if (readLine(f, l))
            *v = shortOf(l, *v);
    // One line per local component, holding its id and its source; nLocComps from the loop above
    // sets how many lines are consumed.
    for (short i = 0; i < nLocComps && i < MaxComps; ++i)
        if (readLine(f, l))
            std::sscanf(l.c_str(), "%hd %hd", &LocCompID[i], &LocCompSource[i]);
    short viscosityMix = 0;
    for (short* v : {&UCUNIQ, &HwtrP, &Usesteamtables, &viscosityMix})
        if (readLine(f, l))
            *v = shortOf(l, *v);
    if (readLine(f, l))
        std::sscanf(l.c_str(), "%e", &LightEndCutPt);
    if (readLine(f, l))
        StdLElec = shortOf(l, StdLElec);
    std::fclose(f);

    // The program, work and pool folders are the third, fifth and fourth lines of the file, not
    // consecutive ones.
    Set_Prog_Path(paths[2].c_str());
    Set_Work_Path(paths[4].c_str());
    Set_Pool_Path(paths[3].c_str());
    // The job's folder becomes the engine's; the process's current folder belongs to the host.
    const std::string here = tav::currentDirectory();
    // The last two path lines are joined as they stand, so any separator between folder and name
    // must already be in the text.
    talk_infile((paths[5] + paths[6]).c_str());
    if (!here.empty())
        tav::setCurrentDirectory(here);
    // Whatever species count was read above, dbase runs with nspecies at zero.
    nspecies = 0;
    dbase(0, -1);
    if (!here.empty())
        tav::setCurrentDirectory(here);
    return out;
}

// Takes kelvin, pascals and mole fractions and gives J/mol. The other single-phase functions
// follow the same pattern: copy the composition, convert the conditions, call the engine, then
// scale its result.
void sp_enthalpy(const double* T, const double* P, const double* x, const long* phase, double* r)
{
    Flows f = flowsOf(x);
    float h = -10000.0f;
    enthalpy(f.data(), *T * RankinePerKelvin, *P * PsiaPerPa, short(*phase), &h);
    *r = double(h) * JPerMolPerBtuPerLbmol;
}

void sp_entropy(const double* T, const double* P, const double* x, const long* phase, double* r)
{
    Flows f = flowsOf(x);
    float s = 0.0f;
    entropy(f.data(), *T * RankinePerKelvin, *P * PsiaPerPa, short(*phase), &s);
    *r = double(s) * JPerMolKPerBtuPerLbmolR;
}

void sp_heatCapacity(
    const double* T, const double* P, const double* x, const long* phase, double* r)
{
    Flows f = flowsOf(x);
    *r = double(cp(f.data(), *T * RankinePerKelvin, *P * PsiaPerPa, short(*phase))) * 4.18681147896;
}

namespace {
// Phase 0 selects the liquid routine and any other code the vapour one. The result is in pounds
// per cubic foot, and rho starts at zero so that sp_volume can recognise that no density was set.
float densityOf(Flows& f, const double* T, const double* P, long phase)
{
    float rho = 0.0f;
    if (phase == 0)
        ldense(f.data(), *T * RankinePerKelvin, *P * PsiaPerPa, &rho);
    else
        vdense(f.data(), *T * RankinePerKelvin, *P * PsiaPerPa, &rho);
    return rho;
}
} // namespace

// Divides the mass of the flow by its density, so the result is per mole only if x sums to one.
// For 18.015 lb at 62.4 lb/ft³ that is 0.2887 ft³/lbmol, or about 1.80e-5 m³/mol.
void sp_volume(const double* T, const double* P, const double* x, const long* phase, double* r)
{
    Flows f = flowsOf(x);
    const float rho = densityOf(f, T, P, *phase);
    // Guards the division. With no positive density, r isn't written and keeps the caller's value.
    if (rho > 0.0f)
        *r = double(fmass(f.data())) / double(rho) * CubicMetrePerMolPerCubicFootPerLbmol;
}

void sp_density(const double* T, const double* P, const double* x, const long* phase, double* r)
{
    Flows f = flowsOf(x);
    *r = double(densityOf(f, T, P, *phase)) * KgPerCubicMetrePerLbPerCubicFoot;
}

void sp_viscosity(const double* T, const double* P, const double* x, const long* phase, double* r)
{
    Flows f = flowsOf(x);
    const double t = *T * RankinePerKelvin, p = *P * PsiaPerPa;
    *r = double(*phase == 0 ? lvisco(f.data(), t, p) : gvisco(f.data(), t, p)) * 0.001;
}

void sp_thermalConductivity(
    const double* T, const double* P, const double* x, const long* phase, double* r)
{
    Flows f = flowsOf(x);
    const double t = *T * RankinePerKelvin, p = *P * PsiaPerPa;
    *r = double(*phase == 0 ? lthc(f.data(), t, p) : vthc(f.data(), t, p)) * 1.73073;
}

// Rebuilds the phase flows of one mole of feed from the fractions. With vf 0.25, y 0.8 and x 0.4,
// the component has 0.2 in the vapour and 0.3 in the liquid. K-values are ratios and need no
// conversion back.
void tp_kvalues(
    const double* T, const double* P, const double* vf, const double* y, const double* x, double* r)
{
    Flows v {}, l {}, K {};
    // The index is bounded by nc alone, so nc must not exceed MaxComps.
    for (int i = 0; i < nc; ++i) {
        v[std::size_t(i)] = float(y[i] * *vf);
        l[std::size_t(i)] = float((1.0 - *vf) * x[i]);
    }
    MDL_KVLX(v.data(), l.data(), *T * RankinePerKelvin, *P * PsiaPerPa, K.data());
    for (int i = 0; i < nc; ++i)
        r[i] = double(K[std::size_t(i)]);
}

// Only the liquid composition enters the calculation; the vapour fraction and vapour composition
// are accepted so that the signature matches tp_kvalues.
void tp_surfaceTension(
    const double* T, const double* P, const double*, const double*, const double* x, double* r)
{
    Flows f = flowsOf(x);
    *r = double(surften(f.data(), *T * RankinePerKelvin, *P * PsiaPerPa)) * 0.001;
}

// Runs one flash. In modes 1, 3 and 5 spec1 is the pressure, otherwise the temperature. spec2 is
// the pressure in mode 0, the vapour fraction in 1 and 2, the enthalpy in 3 and 4 and the entropy
// in 5 and 6. hOut1 and hOut2 receive the vapour and liquid enthalpies in J/mol, and status the
// engine's return code.
void vq_flash(int mode,
              const double* spec1,
              const double* spec2,
              const double* z,
              double* T,
              double* P,
              double* vaporFraction,
              double* y,
              double* x,
              double* hOut1,
              double* hOut2,
              long* status,
              const double* guess)
{
    // For an unknown mode only status is written; the other outputs keep the caller's values.
    if (mode < 0 || mode > 6) {
        *status = -1;
        return;
    }
    Flows feed = flowsOf(z), V {}, L {}, K {}, species {};
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0, out = 0;
    // Records whether this call opens the message file, so that a handle already open is used but
    // not closed at the end.
    const bool opened = fh_msg == -1;
    if (opened)
        fh_msg = short(
            tav::fileOpen(tav::resolveCase(Get_Prog_File("DOROV.MSG")).c_str(), tav::OpenReadOnly));
    // The engine's feed is one pound-mole: its enthalpy in Btu from J/mol.
    const double energy =
        mode == 3 || mode == 4 ? *spec2 / JPerMolPerBtuPerLbmol : *spec2 / JPerMolKPerBtuPerLbmolR;
    // The search of the unknown starts from the caller's value where it gives one.
    const bool guessed = guess && *guess > 0.0;
    // The guess is always for the unknown, so its unit follows the mode: kelvin when temperature
    // is sought, pascals when pressure is. Both conversions are made, and each case uses the one
    // that fits. A null, zero or negative guess selects the fixed starting values below.
    const double Tstart = guessed ? *guess * RankinePerKelvin : 0.0;
    const double Pstart = guessed ? *guess * PsiaPerPa : 0.0;
    short s = 0;
    switch (mode) {
    case 0:
        s = tpflash(feed.data(), -119628.6015625, *spec1 * RankinePerKelvin, *spec2 * PsiaPerPa,
                    V.data(), L.data(), &Vt, &Lt, &Hv, &Hl, &Ht, &vf, K.data(), &dH,
                    species.data());
        *T = *spec1;
        *P = *spec2;
        break;
    case 1:
        // vpflash isn't handed vf, so it is set here; the division into mole fractions at the end
        // depends on it. The same holds for vtflash in mode 2.
        vf = float(*spec2);
        // Temperatures go in and come back in Rankine; the default start of 560 is about 311 K.
        s = vpflash(feed.data(), *spec2, *spec1 * PsiaPerPa, -118696.0, guessed ? Tstart : 560.0, 0,
                    V.data(), L.data(), &Vt, &Lt, &out, &Hv, &Hl, &Ht, K.data(), &dH,
                    species.data());
        *P = *spec1;
        *T = double(out) * KelvinPerRankine;
        break;
    case 2:
        vf = float(*spec2);
        s = vtflash(feed.data(), *spec2, *spec1 * RankinePerKelvin, -100000.0,
                    guessed ? Pstart : 100.0, 0, V.data(), L.data(), &Vt, &Lt, &out, &Hv, &Hl, &Ht,
                    K.data(), &dH, species.data());
        *T = *spec1;
        *P = double(out) * PaPerPsia;
        break;
    case 3:
    // One engine routine serves both modes: the flag is 1 for entropy and 0 for enthalpy, and
    // energy was scaled to match. An enthalpy of 2326 J/mol goes in as about 1000 Btu.
    case 5:
        s = hspflash(feed.data(), *spec1 * PsiaPerPa, energy, short(mode == 5),
                     guessed ? Tstart : 748.7999877929688, V.data(), L.data(), &Vt, &Lt, &out, &Hv,
                     &Hl, &Ht, K.data(), &vf, species.data());
        *P = *spec1;
        *T = double(out) * KelvinPerRankine;
        break;
    // Only modes 4 and 6 get here, because the range check has already returned for anything else.
    // Temperature is fixed and the pressure is found.
    default:
        s = hstflash(feed.data(), *spec1 * RankinePerKelvin, energy, short(mode == 6),
                     guessed ? Pstart : 6100.0, V.data(), L.data(), &Vt, &Lt, &out, &Hv, &Hl, &Ht,
                     K.data(), &vf, species.data());
        *T = *spec1;
        *P = double(out) * PaPerPsia;
        break;
    }
    *status = s;
    *hOut1 = double(Hv) * JPerMolPerBtuPerLbmol;
    *hOut2 = double(Hl) * JPerMolPerBtuPerLbmol;
    *vaporFraction = double(vf);
    // V and L are flows per mole of feed, so dividing by the phase's share gives its mole
    // fractions: 0.2 over a vapour fraction of 0.25 is 0.8. A phase that isn't present gets zeros,
    // which avoids dividing by zero.
    for (int i = 0; i < nc; ++i) {
        y[i] = vf > 0.0f ? double(V[std::size_t(i)]) / double(vf) : 0.0;
        x[i] = 1.0f - vf > 0.0f ? double(L[std::size_t(i)]) / (1.0 - double(vf)) : 0.0;
    }
    // Closes only what this call opened, and skips the close if the open failed. Resetting to -1
    // lets the next call open the file again.
    if (opened) {
        if (fh_msg >= 0)
            tav::fileClose(fh_msg);
        fh_msg = -1;
    }
}

} // namespace tav::thmprop
