// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream property tables of the report.
#include "compmgmt/StreamPropTable.h"

#include "compmgmt/CompLoadState.h"
#include "compmgmt/chk_therm.h"
#include "engine/CompData.h"
#include "engine/CsvTable.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/ReportWriter.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "engine/jobreset.h"
#include "engine/props/Distillation.h"
#include "engine/props/ElectrolyteProps.h"
#include "engine/props/HeatCapacity.h"
#include "engine/props/HeatingValue.h"
#include "engine/props/LiquidViscosity.h"
#include "engine/props/LiquidVolume.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/PetroleumProps.h"
#include "engine/props/ReidVapourPressure.h"
#include "engine/props/StdLiquidVolume.h"
#include "engine/props/StreamProperty.h"
#include "engine/props/TransportProps.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/DensePhase.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/IdealGas.h"
#include "engine/thermo/SatTemperature.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/unitlabels.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/CellFormat.h"
#include "forms/ReportOutput.h"
#include "platform/Files.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

FILE* prop_msg = nullptr;
short batch_colm = 0;
const unsigned char* stream_report_settings = nullptr;
const unsigned char* job_report_settings = nullptr;

namespace {

[[maybe_unused]] const bool reportSettingsReset = [] {
    tav::registerJobReset([] { job_report_settings = nullptr; });
    return true;
}();

/// The settings the table reads: the report's, else the open job's.
const unsigned char* tableSettings()
{
    return stream_report_settings ? stream_report_settings : job_report_settings;
}

constexpr double Tiny = 1e-15;
/// Said by a table whose settings choose no property.
constexpr short NoPropertyChosen = 3461;
constexpr int SpeciesSlots = 200;

bool flag(int byte)
{
    const unsigned char* settings = tableSettings();
    return settings && settings[byte] != 0;
}

short word(int byte)
{
    const unsigned char* settings = tableSettings();
    if (!settings)
        return 0;
    short w = 0;
    std::memcpy(&w, settings + byte, sizeof w);
    return w;
}

float stdLiquid(float* flows)
{
    float vol = 0.0f;
    bpsd(flows, &vol);
    return vol; // the ideal sum of the component volumes [bbl/d]
}

float molesOf(const float* flows)
{
    return vadd(flows, nc);
}

/// The validity range of a correlation of component i [R]; 0, 0 when it has none.
void rangeOf(short code, short i, float& lo, float& hi)
{
    lo = hi = 0.0f;
    const CHEMC_RECORD* c = chc[i];
    if (!c)
        return;
    switch (code) {
    case 1:
        lo = c->dvv_tmin, hi = c->dvv_tmax;
        break;
    case 2:
        lo = c->dlv_tmin, hi = c->dlv_tmax;
        break;
    case 3:
        lo = c->dvtc_tmin, hi = c->dvtc_tmax;
        break;
    case 4:
        lo = c->dltc_tmin, hi = c->dltc_tmax;
        break;
    case 5:
        lo = c->dst_tmin, hi = c->dst_tmax;
        break;
    case 6:
        lo = c->dvp_tmin, hi = c->dvp_tmax;
        break;
    case 7:
        lo = c->dighc_tmin, hi = c->dighc_tmax;
        break;
    case 8:
        lo = c->dld_tmin, hi = c->dld_tmax;
        break;
    case 9:
        lo = c->dlhc_tmin, hi = c->dlhc_tmax;
        break;
    case 10:
        lo = c->dhv_tmin, hi = c->dhv_tmax;
        break;
    case 11:
        lo = c->dshc_tmin, hi = c->dshc_tmax;
        break;
    case 12:
        lo = c->dsd_tmin, hi = c->dsd_tmax;
        break;
    default:
        break;
    }
}

bool isKeyPosition(short i)
{
    short keys[sizeof(COMP_POSITION) / sizeof(short)];
    std::memcpy(keys, &posit, sizeof keys);
    return std::find(std::begin(keys), std::end(keys), i) != std::end(keys);
}

bool isSolid(short i)
{
    for (short k = 0; k < nsolid && k < 20; ++k)
        if (isolid[k] == i + 1)
            return true;
    return false;
}

bool rangeApplies(short code, short i)
{
    switch (code) {
    case 6:
        return k_act != 0 || modek == 8; // vapour pressures of the activity and Raoult K models
    case 7:
        return !isKeyPosition(i);
    case 8:
        return moded == 3;
    case 9:
    case 10:
        return modeh == 7;
    case 11:
    case 12:
        return isSolid(i);
    default:
        return true;
    }
}

void componentName(short i, char* out)
{
    std::memcpy(out, cmp[i]->name, 16);
    out[16] = '\0';
}

} // namespace

void prop_range_check(short code, short id, float* flows, double T, double)
{
    if (!prop_msg)
        return;
    const float total = molesOf(flows);
    if (total < 1e-10f)
        return;
    char format[80] = {};
    if (!tav::readMessageFormat(short(1984 + code), format))
        return;
    for (short i = 0; i < nc; ++i) {
        if (!(flows[i] / total > ftol) || !rangeApplies(code, i))
            continue;
        float lo = 0.0f, hi = 0.0f;
        rangeOf(code, i, lo, hi);
        if (code == 8 && i == posit.p62)
            hi = 1167.0f;
        if (!((lo > 0.0f && lo > T) || (hi > 0.0f && T > hi)))
            continue;
        char name[17];
        componentName(i, name);
        const std::string text = tav::formatMessageText(
            format, int(id), static_cast<const char*>(name), double(Get_Temperature(lo)),
            double(Get_Temperature(hi)), Get_Temperature_Str());
        std::fputs(text.c_str(), prop_msg);
        std::fputc('\n', prop_msg);
    }
}

void calc_stream_props(float* flows,
                       double T,
                       double P,
                       double vf,
                       double H,
                       short id,
                       PROP_VECTOR* pv,
                       float* vap,
                       float* liq,
                       float* sol)
{
    float* s = pv->v;
    const auto n = std::size_t(std::max<short>(nc, 1));
    std::vector<float> x(n, 0.0f);
    float F = 0.0f;
    normalize(flows, nc, x.data(), &F);
    if (F < Tiny)
        return;
    std::fill(vap, vap + SpeciesSlots, 0.0f);
    std::fill(liq, liq + SpeciesSlots, 0.0f);
    std::fill(sol, sol + SpeciesSlots, 0.0f);

    // Solids and the pseudo-critical values of the fluid.
    float S = 0.0f;
    std::vector<float> fluid(flows, flows + nc);
    if (nsolid > 0) {
        float solids[20] = {};
        prmvsol(fluid.data(), solids);
        for (short k = 0; k < nsolid && k < 20; ++k)
            S += solids[k];
        if (S < F) {
            float total = 0.0f;
            normalize(fluid.data(), nc, x.data(), &total);
        }
        if (S > 1e-10f) {
            for (short k = 0; k < nsolid && k < 20; ++k)
                if (isolid[k] >= 1 && isolid[k] <= nc)
                    sol[isolid[k] - 1] = solids[k];
            s[64] = mweight(sol);
            s[63] = S * s[64];
            enthalpy(sol, T, P, 0, &s[62]);
            s[66] = cp(sol, T, P, 0);
            prop_range_check(11, id, sol, T, P);
            float v = 0.0f;
            Solid_bpsd(sol, T, &v);
            s[65] = v > 0.0f ? float(s[63] / (v * bpiConv)) : 0.0f;
        }
    }
    critical(x.data(), &s[26], &s[25], &s[27]);

    // Phase split by the stored vapour fraction.
    float Vt = 0.0f, Lt = 0.0f, Hv = 0.0f, Hl = 0.0f;
    // A phase's solids taken out, its moles are summed from its own component flows: the whole
    // stream less its solids would lose a trace of fluid beside a large solid to float rounding.
    auto takeSolids = [&](float* phase) {
        float tmp[20] = {};
        prmvsol(phase, tmp);
        double sum = 0.0;
        for (short i = 0; i < nc; ++i)
            sum += phase[i];
        return float(sum);
    };
    if (vf == 0.0) {
        std::copy(flows, flows + nc, liq);
        if (S > 1e-10f) {
            Lt = takeSolids(liq);
            Hl = float(H - s[62]);
        } else {
            Lt = F;
            Hl = float(H);
        }
        s[69] = 0.0f;
    } else if (vf < 0.0 || vf >= 1.0) {
        std::copy(flows, flows + nc, vap);
        if (S > 1e-10f) {
            Vt = takeSolids(vap);
            Hv = float(H - s[62]);
        } else {
            Vt = F;
            Hv = float(H);
        }
        s[69] = 1.0f;
    } else {
        std::vector<float> K(n), species(SpeciesSlots, 0.0f);
        float Ht = 0.0f, dH = 0.0f, vfound = 0.0f, Tout = float(T);
        if (nspecies > 0)
            MDL_vpflash(flows, vf, P, H, T, 0, vap, liq, &Vt, &Lt, &Tout, &Hv, &Hl, &Ht, K.data(),
                        &dH, species.data());
        else {
            MDL_tpflash(flows, H, T, P, vap, liq, &Vt, &Lt, &Hv, &Hl, &Ht, &vfound, K.data(), &dH,
                        species.data());
            if (std::fabs(vfound - vf) > 0.0003)
                MDL_vpflash(flows, vf, P, H, T, 0, vap, liq, &Vt, &Lt, &Tout, &Hv, &Hl, &Ht,
                            K.data(), &dH, species.data());
        }
        if (S > 1e-10f) {
            Lt = takeSolids(liq);
            Hl -= s[62];
        }
        const float m = fmass(flows);
        s[69] = m > 0.0f ? fmass(vap) / m : 0.0f;
    }

    s[0] = id;
    s[1] = float(T);
    s[2] = float(P);
    s[3] = float(vf);
    s[4] = float(H);
    s[5] = F;
    s[21] = Hv;
    s[22] = Hl;
    s[6] = F * mweight(flows);
    const float V = stdLiquid(flows);
    s[50] = float(V * bpiConv);
    if (V > 0.0f) {
        s[52] = float(s[6] / V * bpSg);
        if (s[52] > 0.0f)
            s[53] = 141.5f / s[52] - 131.5f;
    }
    // The fluid's own moles and mass (beside solids: summed from its phases, see takeSolids).
    if (S > 1e-10f) {
        s[FluidMolesSlot] = Vt + Lt;
        s[FluidMassSlot] = float(double(Vt) * mweight(vap) + double(Lt) * mweight(liq));
    }
    // The standard vapour volume is that of the fluid: a solid is no gas at standard conditions.
    s[59] = Get_StdV(S > 1e-10f ? s[FluidMolesSlot] : std::max(F - S, 0.0f));

    double vapMass = 0.0, liqMass = 0.0;
    if (Vt > Tiny) {
        s[23] = mweight(vap);
        vapMass = double(Vt) * s[23];
        s[15] = cp(vap, T, P, 1);
        const float ratio = cpcv(vap, T, P, 1);
        s[17] = ratio > 0.0f ? s[15] / ratio : 0.0f;
        short err = 0;
        zfactor(vap, T, P, 1, &s[11], &err);
        s[60] = float(stdLiquid(vap) * bpiConv);
        vdense(vap, T, P, &s[9]);
        s[49] = s[9] > 0.0f ? float(vapMass / s[9]) : 0.0f;
        s[10] = Get_StdV(Vt);
        s[13] = gvisco(vap, T, P);
        prop_range_check(1, id, vap, T, P);
        s[19] = vthc(vap, T, P);
        prop_range_check(3, id, vap, T, P);
        entropy(vap, T, P, 1, &s[54]);
        prop_range_check(7, id, vap, T, P);
        if (Lt < Tiny && posit.p62 >= 0)
            s[91] = GetHumidity(vap, T, P);
    }
    if (Lt > Tiny) {
        s[24] = mweight(liq);
        liqMass = double(Lt) * s[24];
        // An electrolyte liquid takes its heat capacity, density and viscosity from the stream's
        // species (the current species record, which the caller loaded with the stream).
        const bool ions = nspecies > 0;
        std::vector<float> ionFlows(SpeciesSlots, 0.0f);
        if (ions && spbuff) // the packed record's flows sit at an odd offset: copied as bytes
            std::memcpy(ionFlows.data(), spbuff->species_flow, sizeof spbuff->species_flow);
        std::vector<double> ionWork(ionFlows.begin(), ionFlows.end());
        s[16] = ions ? E_cp(liq, T, P, 0, ionFlows.data()) : cp(liq, T, P, 0);
        prop_range_check(9, id, liq, T, P);
        short err = 0;
        zfactor(liq, T, P, 0, &s[12], &err);
        const float VL = stdLiquid(liq);
        s[47] = float(VL * bpiConv);
        s[8] = VL > 0.0f ? float(liqMass / VL * bpSg) : 0.0f;
        if (ions)
            s[7] = E_Clarke_Density(liq, ionWork.data(), T, P);
        else
            ldense(liq, T, P, &s[7]);
        prop_range_check(8, id, liq, T, P);
        s[48] = s[7] > 0.0f ? float(liqMass / s[7]) : 0.0f;
        // The liquid's compressibility factor is that of the density printed beside it; the
        // previous engine prints its equation of state's root.
        if (!tav::previousEngineRules())
            s[12] = liquidZOfDensity(s[24], s[7], T, P, s[12]);
        if (ions) {
            std::copy(ionFlows.begin(), ionFlows.end(), ionWork.begin());
            s[14] = ES_Viscosity(liq, ionWork.data(), T, P);
        } else
            s[14] = lvisco(liq, T, P);
        if (flag(274))
            s[71] = Get_Stream_Property(liq, T, P, 0.0, 0.0, 22);
        prop_range_check(2, id, liq, T, P);
        s[40] = surften(liq, T, P);
        prop_range_check(5, id, liq, T, P);
        s[20] = lthc(liq, T, P);
        prop_range_check(4, id, liq, T, P);
        s[38] = Get_StdV(Lt);
        entropy(liq, T, P, 0, &s[55]);
        s[67] = h_vaporization(liq, T);
        prop_range_check(10, id, liq, T, P);
        prop_range_check(6, id, liq, T, P);
    }
    if (vapMass + liqMass > 0.0)
        s[51] = float(vapMass / (vapMass + liqMass));

    const std::vector<float> keepVap(vap, vap + nc), keepLiq(liq, liq + nc);
    heating_value(flows, &s[68], &s[37]);

    if (flag(233)) {
        double B = 0.0;
        for (short i = 0; i < nc; ++i)
            B += x[std::size_t(i)] * vp(i, 560.0);
        if (B > 0.001 && s[26] > 560.0f)
            rvp(flows, 10.0, &s[61]);
    }
    if (flag(238)) {
        double B = 0.0;
        for (short i = 0; i < nc; ++i)
            B += x[std::size_t(i)] * vp(i, T);
        if (B > 1e-5 && B < 1e6 && T < s[26]) {
            if (vf < 1e-5)
                B = P;
            vps(flows, T, B, &s[70]);
        }
    }

    const short w = posit.p62;
    bool petroleum = true;
    if (w >= 0 && w < nc) {
        s[39] = flows[w] / F;
        std::vector<float> D(flows, flows + nc);
        D[std::size_t(w)] = 0.0f;
        if (molesOf(D.data()) > 0.0f) {
            s[32] = mweight(D.data());
            const double dryMass = molesOf(D.data()) * s[32];
            const float VD = stdLiquid(D.data());
            s[41] = float(VD * bpiConv);
            s[42] = s[41] > 0.0f ? float(dryMass / s[41]) : 0.0f;
            s[33] = VD > 0.0f ? float(dryMass / VD * bpSg) : 0.0f;
            vap[w] = 0.0f;
            s[44] = fmass(vap);
            s[46] = float(stdLiquid(vap) * bpiConv);
            s[35] = Get_StdV(molesOf(vap));
            vdense(vap, T, P, &s[36]);
            liq[w] = 0.0f;
            s[43] = fmass(liq);
            s[45] = float(stdLiquid(liq) * bpiConv);
            ldense(liq, T, P, &s[34]);
        } else {
            petroleum = false;
        }
    } else {
        s[32] = mweight(flows);
        s[33] = s[52];
        s[34] = s[7];
        s[35] = s[10];
        s[36] = s[9];
        s[41] = s[50];
        s[42] = s[41] > 0.0f ? s[6] / s[41] : 0.0f;
        s[43] = float(liqMass);
        s[44] = float(vapMass);
        s[45] = s[47];
        s[46] = float(stdLiquid(vap) * bpiConv);
    }
    if (petroleum && s[39] <= 0.995f) {
        flap(flows, &s[57]);
        if (s[57] < 10.0f)
            s[57] = 0.0f;
        if (s[57] > 0.0f) {
            if (flag(287)) {
                pour(flows, &s[56]);
                if (s[56] < 10.0f)
                    s[56] = 0.0f;
            }
            if (flag(254))
                s[58] = CloudPoint(flows);
            if (flag(255))
                s[72] = FreezingPoint(flows);
            if (flag(275))
                s[73] = SmokePoint(flows);
            if (flag(276))
                s[74] = CetaneIndex(flows);
            if (flag(277))
                s[75] = AnilinePoint(flows);
            if (flag(278))
                s[76] = RefractiveIndex(flows);
            if (flag(254)) {
                s[77] = SulfurContent(flows);
                s[85] = NitrogenContent(flows);
                auto status = [&](short st, int slot) {
                    if (st != 0)
                        s[slot] = 0.0f;
                };
                status(AromaticsContent(flows, &s[78]), 78);
                status(NaphthenesContent(flows, &s[79]), 79);
                status(OlefinsContent(flows, &s[80]), 80);
                status(ResearchOctaneNumber(2, flows, 0.0, &s[81]), 81);
                status(MotorOctaneNumber(2, flows, 0.0, &s[83]), 83);
                s[87] = NickelContent(flows);
                s[86] = CarbonContent(flows);
                s[88] = VanadiumContent(flows);
            }
            // The flash point and the point correlations leave the stream's D86 curve in astm13.
            vabpx(astm13, &s[31]);
            mabpx(astm13, s[31], &s[30]);
            double kw = 0.0, m = 0.0;
            for (short i = 0; i < nc; ++i) {
                const double mi = x[std::size_t(i)] * cmp[i]->mw;
                kw += cmp[i]->watsonk * mi;
                m += mi;
            }
            s[29] = m > 0.0 ? float(kw / m) : 0.0f;
            s[31] += 459.67f;
            s[30] += 459.67f;
            if (s[30] > 459.67f && s[29] > 10.0f && s[29] < 14.0f && s[33] > 0.0f)
                s[29] = float(std::pow(double(s[30]), 0.33333) / s[33]);
        }
    }
    std::copy(keepVap.begin(), keepVap.end(), vap);
    std::copy(keepLiq.begin(), keepLiq.end(), liq);
}

// ----- Table layout -----

namespace {

constexpr const char* Blank = "              ";
/// The report's format of flow-like numbers, as the job load builds it from the precision (word
/// at byte 326) and the number kind (word at byte 328: 1 exponent, 2 general, else fixed) of the
/// report settings; four fixed decimals without settings.
std::string flowFormat()
{
    const short kind = word(328);
    const int precision = tableSettings() ? std::clamp<int>(word(326), 0, 20) : 4;
    char text[16];
    std::snprintf(text, sizeof text, " %%#12.%d%s ", precision,
                  kind == 1   ? "E"
                  : kind == 2 ? "G"
                              : "f");
    return text;
}

std::string message(short n)
{
    char text[80] = {};
    Get_Stri(n, text);
    return text;
}

std::string labelText(short n,
                      const char* unit = nullptr,
                      const char* unit2 = nullptr,
                      const char* unit3 = nullptr)
{
    return tav::messageText(n, unit ? unit : "", unit2 ? unit2 : "", unit3 ? unit3 : "");
}

constexpr std::size_t LabelWidth = 20;

/// The label column of a line. A label wider than the column (the standard vapour volume names
/// its standard conditions) stands on a line of its own in a text report, so that the cells below
/// keep to their columns; a spreadsheet takes it whole in its first cell.
/// The spreadsheet table that the lines fill from their values, when the open file takes one:
/// a row per stream, a column per block's label. Null while the lines are printed.
tav::CsvTableBuilder* s_values = nullptr;
/// The streams of the block the lines fill, and the title of the present heading.
const short* s_valueIds = nullptr;
std::string s_valueBlock;
/// The property vectors of the block the lines print.
const PROP_VECTOR* s_block = nullptr;
/// The columns the lines of a section print (null: all): a stream's column left blank in the
/// sections of the phases it does not have (a dense phase's in the vapour's and the liquid's).
const std::function<bool(short)>* s_columnsShown = nullptr;

/// Sets the columns of a section while it prints.
struct ColumnsShown
{
    explicit ColumnsShown(const std::function<bool(short)>& shown) { s_columnsShown = &shown; }
    ~ColumnsShown() { s_columnsShown = nullptr; }
    ColumnsShown(const ColumnsShown&) = delete;
    ColumnsShown& operator=(const ColumnsShown&) = delete;
};

/// "Dense phase only": the title of the section of the streams of one phase above their
/// critical temperature and pressure.
constexpr short DensePhaseOnly = 5977;

/// True for stream k of the block when it was calculated and carries no flow (an empty outlet
/// of a unit that ran): its flows are 0, and a property it has no material for does not exist,
/// a blank cell, where a stream not calculated has no flows either (not a number).
bool emptyStream(short k)
{
    return s_block && s_block[k].v[5] == 0.0f && s_block[k].v[6] == 0.0f;
}

void putLabel(const std::string& label)
{
    if (s_values)
        return;
    if (label.size() > LabelWidth && excel == 0 && lot123 == 0) {
        dspmsg("%s", label.c_str());
        newline();
        dspmsg("%s", std::string(LabelWidth, ' ').c_str());
        return;
    }
    // The label padded to the column's width, at most 199 characters.
    std::string text(label, 0, 199);
    if (text.size() < LabelWidth)
        text.append(LabelWidth - text.size(), ' ');
    dspmsg("%s", text.c_str());
}

/// A number cell; a value the fixed format would print as zeros is printed in exponent form.
void putCell(const char* format, double v)
{
    char text[64];
    tav::reportCell(text, sizeof text, tav::readableFormat(format, v).c_str(), v);
    dspmsg("%s", text);
}

void heading(short n)
{
    if (s_values) {
        s_valueBlock = tav::csvColumnName(message(n));
        return;
    }
    dspmsg("%s", message(n).c_str());
    newline();
}

/// One property line: the label, then one cell per stream; a stream whose value does not exist
/// gets a blank cell.
template <class Value, class Missing>
void line(const std::string& label, short n, const char* format, Value value, Missing given)
{
    const auto missing = [&](short k) {
        return (s_columnsShown && !(*s_columnsShown)(k)) || given(k) ||
               (emptyStream(k) && std::isnan(double(value(k))));
    };
    if (s_values) {
        const std::string name =
            s_valueBlock.empty() ? label : s_valueBlock + ": " + tav::csvColumnName(label);
        for (short k = 0; k < n; ++k) {
            if (missing(k))
                continue;
            char text[64];
            tav::reportCell(text, sizeof text, tav::readableFormat(format, value(k)).c_str(),
                            value(k));
            tav::csvStreamCell(*s_values, message(1357), s_valueIds[k], name, text);
        }
        return;
    }
    putLabel(label);
    for (short k = 0; k < n; ++k) {
        if (missing(k))
            dspmsg("%s", Blank);
        else
            putCell(format, value(k));
    }
    newline();
}

bool anyFlag(int from, int to)
{
    for (int b = from; b <= to; ++b)
        if (flag(b))
            return true;
    return false;
}

} // namespace

void print_prop_table(short* ids, short n, PROP_VECTOR* pv)
{
    if (n < 1)
        return;
    const bool amounts = batch_colm != 0;
    const std::string flowCells = flowFormat();
    const char* F = flowCells.c_str();
    const char* G4 = " %#12.4G ";
    const char* G5 = " %#12.5G ";
    const char* g4 = " %#12.4g ";
    const char* f3 = " %12.3f ";
    const char* f4 = " %12.4f ";
    auto S = [&](short k, int slot) { return double(pv[k].v[slot]); };
    auto never = [](short) { return false; };
    auto nonPositive = [&](int slot) { return [&, slot](short k) { return S(k, slot) <= 0.0; }; };
    auto zeroAt = [&](int slot) { return [&, slot](short k) { return S(k, slot) == 0.0; }; };
    // A value of a stream whose property is not known (not a number) stays unknown through
    // the ratios and sums below: its cell says "not calculated", never a 0 of its own.
    const double unknown = std::nan("");
    auto known = [](double a, double b) { return !std::isnan(a) && !std::isnan(b); };
    // A stream of no flow has no molar mass.
    auto mw = [&](short k) {
        return !known(S(k, 5), S(k, 6)) || !(S(k, 5) > 0.0) ? unknown : S(k, 6) / S(k, 5);
    };
    auto Ns = [&](short k) {
        return !known(S(k, 63), S(k, 64)) ? unknown : S(k, 64) > 0.0 ? S(k, 63) / S(k, 64) : 0.0;
    };
    // Beside solids the fluid's own moles and mass, which the vector carries.
    auto Nf = [&](short k) {
        if (S(k, 63) > 0.0 && known(S(k, 63), S(k, FluidMolesSlot)))
            return S(k, FluidMolesSlot);
        return !known(S(k, 5), Ns(k)) ? unknown : std::max(0.0, S(k, 5) - Ns(k));
    };
    auto Mf = [&](short k) {
        if (S(k, 63) > 0.0 && known(S(k, 63), S(k, FluidMassSlot)))
            return S(k, FluidMassSlot);
        return !known(S(k, 6), S(k, 63)) ? unknown : std::max(0.0, S(k, 6) - S(k, 63));
    };
    auto Vs = [&](short k) {
        return !known(S(k, 63), S(k, 65)) ? unknown : S(k, 65) > 0.0 ? S(k, 63) / S(k, 65) : 0.0;
    };
    auto Vt = [&](short k) { return S(k, 49) + S(k, 48) + Vs(k); };
    const double kS = double(Get_Heat_Rate(1.0)) / Get_Delta_T(1.0);
    auto moles = [&](double v) { return amounts ? Get_Mass(v) : Get_Mole_Rate(v); };
    auto mass = [&](double v) { return amounts ? Get_Mass(v) : Get_Mass_Rate(v); };
    auto heat = [&](double v) { return amounts ? Get_Heat(v) : Get_Heat_Rate(v); };
    auto vapVol = [&](double v) { return amounts ? Get_Liq_Vol(v) : Get_Vap_Vol_Rate(v); };
    auto liqVol = [&](double v) { return amounts ? Get_Liq_Vol(v) : Get_Liq_Vol_Rate(v); };
    const char* molesStr = amounts ? Get_Mole_Str() : Get_Mole_Rate_Str();
    const char* massStr = amounts ? Get_Mass_Str() : Get_Mass_Rate_Str();
    const char* heatStr = amounts ? Get_Heat_Str() : Get_Heat_Rate_Str();
    const char* actVapStr = amounts ? Get_Liq_Vol_Str() : Get_Act_Vap_Vol_Rate_Str();
    const char* actLiqStr = amounts ? Get_Liq_Vol_Str() : Get_Act_Liq_Vol_Rate_Str();
    const char* stdLiqStr = amounts ? Get_Liq_Vol_Str() : Get_Std_Liq_Vol_Rate_Str();
    const char* stdVapStr = amounts ? Get_Liq_Vol_Str() : Get_Std_Vap_Vol_Rate_Str();
    char stdVapLabel[120] = {};
    Get_StdVStr(stdVapLabel);
    const std::string stdVap = std::string(stdVapLabel) + " " + stdVapStr;
    const std::string entropyLabel =
        labelText(1367, Get_Heat_Str(), Get_Temperature_Str(), Get_Time_Str());

    // In a spreadsheet file that takes its table from values, each stream's values fill its
    // row and nothing is printed.
    struct ValueTable
    {
        ValueTable(const short* ids)
        {
            s_values = tav::csvValueTable();
            s_valueIds = ids;
            s_valueBlock.clear();
        }
        ~ValueTable() { s_values = nullptr; }
    } valueTable(ids);
    struct Block
    {
        Block(const PROP_VECTOR* pv) { s_block = pv; }
        ~Block() { s_block = nullptr; }
    } block(pv);
    if (s_values) {
        for (short k = 0; k < n; ++k) {
            char name[13] = {};
            if (getstm(ids[k]) == 0 && sbuff)
                std::memcpy(name, sbuff->label, 12);
            tav::csvStreamCell(*s_values, message(1357), ids[k], message(1359), name);
        }
    }
    // The streams' verdicts (streamVerdict): in the table each stream's column "Status"; in
    // print a row of them where one of the streams is the last pass of a recycle loop that did
    // not converge (a stream that no unit calculated says so in each of its cells).
    std::vector<std::string> verdicts;
    bool unconverged = false;
    for (short k = 0; k < n; ++k) {
        verdicts.push_back(getstm(ids[k]) == 0 && sbuff ? tav::streamVerdict(*sbuff) : "");
        unconverged =
            unconverged || (!verdicts.back().empty() && verdicts.back() != tav::NotCalculatedText);
        if (s_values && !verdicts.back().empty())
            tav::csvStreamCell(*s_values, message(1357), ids[k], message(5670), verdicts.back());
    }

    // Head lines.
    if (!s_values) {
        if (batch_colm != 1) {
            putLabel(message(1358));
            for (short k = 0; k < n; ++k) {
                char text[32];
                std::snprintf(text, sizeof text, "%13d ", int(ids[k]));
                dspmsg("%s", text);
            }
            newline();
        }
        putLabel(message(1359));
        for (short k = 0; k < n; ++k) {
            char name[13] = {};
            if (getstm(ids[k]) == 0 && sbuff)
                std::memcpy(name, sbuff->label, 12);
            char text[32];
            std::snprintf(text, sizeof text, " %12s ", name);
            dspmsg("%s", text);
        }
        newline();
        if (unconverged) {
            putLabel(message(5670));
            // Right-aligned as the ids above; "not calculated" fills its cell whole.
            for (const std::string& verdict : verdicts)
                dspmsg(verdict.size() > 13 ? "%14s" : "%13s ", verdict.c_str());
            newline();
        }
    }
    // Settings that choose no property leave the streams' names alone: the table says why.
    if (!anyFlag(214, 302)) {
        if (!s_values)
            prnmsg(NoPropertyChosen);
        return;
    }

    // Overall.
    if (anyFlag(214, 238) || flag(257)) {
        heading(1360);
        if (flag(214))
            line(
                labelText(1361, molesStr), n, F, [&](short k) { return moles(S(k, 5)); }, never);
        if (flag(215))
            line(
                labelText(1362, massStr), n, F, [&](short k) { return mass(S(k, 6)); }, never);
        if (flag(216))
            line(
                labelText(1363, Get_Temperature_Str()), n, F,
                [&](short k) { return Get_Temperature(S(k, 1)); }, never);
        if (flag(217))
            line(
                labelText(1364, Get_Pressure_Str()), n, F,
                [&](short k) { return Get_Pressure(S(k, 2)); }, never);
        if (flag(218))
            line(
                labelText(1365), n, G4, [&](short k) { return S(k, 3); }, never);
        if (flag(219))
            line(
                labelText(1872), n, G4, [&](short k) { return S(k, 69); }, never);
        if (flag(220))
            line(
                labelText(1366, heatStr), n, G5, [&](short k) { return heat(S(k, 4)); }, never);
        if (flag(221))
            line(
                entropyLabel, n, G4, [&](short k) { return (S(k, 54) + S(k, 55)) * kS; }, never);
        if (flag(257))
            line(
                labelText(4191, heatStr), n, G5,
                [&](short k) { return heat(S(k, 4) - (S(k, 54) + S(k, 55)) * S(k, 1)); }, never);
        if (flag(222))
            line(
                labelText(1368, Get_Temperature_Str()), n, F,
                [&](short k) { return Get_Temperature(S(k, 26)); }, never);
        if (flag(223))
            line(
                labelText(1369, Get_Pressure_Str()), n, F,
                [&](short k) { return Get_Pressure(S(k, 25)); }, never);
        if (flag(224) && nspecies <= 0)
            line(
                labelText(1370), n, f3, [&](short k) { return S(k, 52); }, never);
        if (flag(225))
            line(
                labelText(1371), n, f3, [&](short k) { return mw(k) / 28.9625; }, never);
        if (flag(226))
            line(
                labelText(1372), n, F, [&](short k) { return S(k, 53); }, never);
        if (flag(232)) {
            heading(1765);
            line(
                labelText(1766, Get_Mass_Heat_Str()), n, G4,
                [&](short k) { return Get_Mass_Heat(S(k, 68) * mw(k), mw(k)); }, zeroAt(68));
            line(
                labelText(1767, Get_Mass_Heat_Str()), n, G4,
                [&](short k) { return Get_Mass_Heat(S(k, 37) * mw(k), mw(k)); }, zeroAt(37));
        }
        if (flag(227))
            line(labelText(1373), n, F, mw, never);
        if (flag(228))
            line(
                labelText(1374, Get_Vap_Den_Str()), n, F,
                [&](short k) {
                    return !known(S(k, 6), Vt(k))
                               ? unknown
                               : Get_Vap_Den(Vt(k) > 0.0 ? S(k, 6) / Vt(k) : 0.0);
                },
                never);
        if (flag(229))
            line(
                labelText(1375, actVapStr), n, F, [&](short k) { return vapVol(Vt(k)); }, never);
        if (flag(230) && nspecies <= 0)
            line(
                labelText(1376, stdLiqStr), n, F, [&](short k) { return liqVol(S(k, 50)); }, never);
        if (flag(231))
            line(
                stdVap, n, F, [&](short k) { return vapVol(S(k, 59)); }, never);
        if (flag(233))
            line(
                labelText(1378, Get_Pressure_Str()), n, f3,
                [&](short k) { return Get_Pressure(S(k, 61)); }, nonPositive(61));
        if (flag(238))
            line(
                labelText(2087, Get_Pressure_Str()), n, f3,
                [&](short k) { return Get_Pressure(S(k, 70)); }, nonPositive(70));
    }

    // The phases of the streams that carry material choose the sections: an empty stream has
    // none. A stream of one phase of a liquid's density above its critical temperature and
    // pressure is no liquid: its values print in a section of the dense phase, and its column is
    // blank in the liquid's.
    std::vector<bool> dense(std::size_t(std::max<short>(n, 0)), false);
    for (short k = 0; k < n; ++k)
        dense[std::size_t(k)] =
            !emptyStream(k) && tav::densePhase(S(k, 3), S(k, 1), S(k, 2), S(k, 26), S(k, 25));
    double vfSum = 0.0;
    int carrying = 0;
    bool anyDense = false;
    for (short k = 0; k < n; ++k)
        if (!emptyStream(k)) {
            if (dense[std::size_t(k)]) {
                anyDense = true;
                continue;
            }
            vfSum += S(k, 3);
            ++carrying;
        }
    // The vapour's values (its slots) of the columns `shown` takes.
    const auto vapourBlock = [&](short title, const std::function<bool(short)>& shown) {
        const ColumnsShown columns(shown);
        heading(title);
        const auto noVapour = nonPositive(3);
        if (flag(239))
            line(
                labelText(1361, molesStr), n, F, [&](short k) { return moles(S(k, 3) * Nf(k)); },
                noVapour);
        if (flag(240))
            line(
                labelText(1362, massStr), n, F, [&](short k) { return mass(S(k, 51) * Mf(k)); },
                noVapour);
        if (flag(241))
            line(
                labelText(1366, heatStr), n, G5, [&](short k) { return heat(S(k, 21)); },
                zeroAt(21));
        if (flag(242))
            line(
                entropyLabel, n, G4, [&](short k) { return S(k, 54) * kS; }, zeroAt(54));
        if (flag(243))
            line(
                labelText(1373), n, F, [&](short k) { return S(k, 23); }, nonPositive(23));
        if (flag(244))
            line(
                labelText(1374, Get_Vap_Den_Str()), n, F,
                [&](short k) { return Get_Vap_Den(S(k, 9)); }, nonPositive(9));
        if (flag(245))
            line(
                labelText(1375, actVapStr), n, F, [&](short k) { return vapVol(S(k, 49)); },
                nonPositive(49));
        if (flag(246))
            line(
                labelText(1376, stdLiqStr), n, F, [&](short k) { return liqVol(S(k, 60)); },
                nonPositive(60));
        if (flag(247))
            line(
                stdVap, n, F, [&](short k) { return vapVol(S(k, 10)); }, nonPositive(10));
        if (flag(248))
            line(
                labelText(1380, Get_Mass_Cp_Str()), n, F,
                [&](short k) { return Get_Mass_Cp(S(k, 15), S(k, 23)); }, nonPositive(15));
        if (flag(249))
            line(
                labelText(1381), n, F, [&](short k) { return S(k, 15) / S(k, 17); },
                nonPositive(17));
        if (flag(250))
            line(
                labelText(1382), n, F, [&](short k) { return S(k, 15) / (S(k, 15) - 1.987); },
                nonPositive(17));
        if (flag(251))
            line(
                labelText(1383), n, f4, [&](short k) { return S(k, 11); }, nonPositive(11));
        if (flag(252))
            line(
                labelText(1384, Get_Visc_Str()), n, g4, [&](short k) { return Get_Visc(S(k, 13)); },
                nonPositive(13));
        if (flag(253))
            line(
                labelText(1385, Get_TC_Str()), n, f4, [&](short k) { return Get_TC(S(k, 19)); },
                nonPositive(19));
        if (flag(256))
            line(
                labelText(3998), n, f4, [&](short k) { return S(k, 91); }, nonPositive(91));
    };
    // The liquid's values of the columns `shown` takes.
    const auto liquidBlock = [&](short title, const std::function<bool(short)>& shown) {
        const ColumnsShown columns(shown);
        heading(title);
        if (flag(259))
            line(
                labelText(1361, molesStr), n, F,
                [&](short k) { return moles((1.0 - S(k, 3)) * Nf(k)); },
                [&](short k) { return S(k, 3) >= 1.0 || Nf(k) <= 0.0; });
        if (flag(260))
            line(
                labelText(1362, massStr), n, F,
                [&](short k) { return mass((1.0 - S(k, 51)) * Mf(k)); },
                [&](short k) { return S(k, 3) >= 1.0 || Mf(k) <= 0.0; });
        if (flag(261))
            line(
                labelText(1366, heatStr), n, G5, [&](short k) { return heat(S(k, 22)); },
                zeroAt(22));
        if (flag(262))
            line(
                entropyLabel, n, G4, [&](short k) { return S(k, 55) * kS; }, zeroAt(55));
        if (flag(263))
            line(
                labelText(1373), n, F, [&](short k) { return S(k, 24); }, nonPositive(24));
        if (flag(264))
            line(
                labelText(1374, Get_Liq_Den_Str()), n, F,
                [&](short k) { return Get_Liq_Den(S(k, 7)); }, nonPositive(7));
        if (flag(265))
            line(
                labelText(1375, actLiqStr), n, F, [&](short k) { return liqVol(S(k, 48)); },
                nonPositive(48));
        if (flag(266) && nspecies <= 0)
            line(
                labelText(1376, stdLiqStr), n, F, [&](short k) { return liqVol(S(k, 47)); },
                nonPositive(47));
        if (flag(267))
            line(
                stdVap, n, F, [&](short k) { return vapVol(S(k, 38)); }, nonPositive(38));
        if (flag(268))
            line(
                labelText(1380, Get_Mass_Cp_Str()), n, F,
                [&](short k) { return Get_Mass_Cp(S(k, 16), S(k, 24)); }, nonPositive(16));
        if (flag(273))
            line(
                labelText(1761, Get_Mass_Heat_Str()), n, G4,
                [&](short k) { return Get_Mass_Heat(S(k, 67), S(k, 24)); }, zeroAt(67));
        if (flag(269))
            line(
                labelText(1383), n, f4, [&](short k) { return S(k, 12); }, nonPositive(12));
        if (flag(270))
            line(
                labelText(1384, Get_Visc_Str()), n, g4, [&](short k) { return Get_Visc(S(k, 14)); },
                nonPositive(14));
        if (flag(271))
            line(
                labelText(1385, Get_TC_Str()), n, f4, [&](short k) { return Get_TC(S(k, 20)); },
                nonPositive(20));
        if (flag(272))
            line(
                labelText(1387, Get_SurfTen_Str()), n, g4,
                [&](short k) { return Get_SurfTen(S(k, 40)); }, nonPositive(40));
        if (flag(274))
            line(
                labelText(3069), n, F, [&](short k) { return S(k, 71); }, zeroAt(71));
    };
    const auto notDense = [&](short k) { return !dense[std::size_t(k)]; };
    if (anyFlag(239, 258) && vfSum != 0.0)
        vapourBlock(1379, notDense);
    if (anyFlag(259, 278) && vfSum != double(carrying))
        liquidBlock(1386, notDense);
    // A dense phase takes the liquid's slots, under its own title.
    if (anyFlag(259, 278) && anyDense)
        liquidBlock(DensePhaseOnly, [&](short k) { return dense[std::size_t(k)]; });

    double solidMass = 0.0;
    for (short k = 0; k < n; ++k)
        if (!emptyStream(k))
            solidMass += S(k, 63);
    if (anyFlag(294, 302) && nsolid > 0 && solidMass != 0.0) {
        heading(1388);
        if (flag(294))
            line(
                labelText(1361, molesStr), n, F, [&](short k) { return moles(Ns(k)); }, never);
        if (flag(295))
            line(
                labelText(1362, massStr), n, F, [&](short k) { return mass(S(k, 63)); }, never);
        if (flag(296))
            line(
                labelText(1366, heatStr), n, G5, [&](short k) { return heat(S(k, 62)); }, never);
        if (flag(297))
            line(
                labelText(1373), n, F, [&](short k) { return S(k, 64); }, nonPositive(64));
        if (flag(298))
            line(
                labelText(1374, Get_Liq_Den_Str()), n, F,
                [&](short k) { return Get_Liq_Den(S(k, 65)); }, nonPositive(65));
        if (flag(299))
            line(
                labelText(1375, actLiqStr), n, F, [&](short k) { return liqVol(Vs(k)); },
                [&](short k) { return Vs(k) <= 0.0; });
        if (flag(300)) {
            auto v = [&](short k) { return S(k, 50) - S(k, 60) - S(k, 47); };
            line(
                labelText(1376, stdLiqStr), n, F, [&](short k) { return liqVol(v(k)); },
                [&](short k) { return v(k) <= 0.0; });
        }
        if (flag(301)) {
            auto v = [&](short k) { return S(k, 59) - S(k, 10) - S(k, 38); };
            line(
                stdVap, n, F, [&](short k) { return vapVol(v(k)); },
                [&](short k) { return v(k) <= 0.0; });
        }
        if (flag(302))
            line(
                labelText(1380, Get_Mass_Cp_Str()), n, F,
                [&](short k) { return Get_Mass_Cp(S(k, 66), S(k, 64)); }, nonPositive(66));
    }

    if (!anyFlag(279, 292))
        return;
    heading(1389);
    if (anyFlag(279, 287)) {
        heading(1360);
        if (flag(280))
            line(
                labelText(1370), n, F, [&](short k) { return S(k, 33); }, never);
        if (flag(281))
            line(
                labelText(1372), n, F, [&](short k) { return 141.5 / S(k, 33) - 131.5; },
                nonPositive(33));
        if (flag(279))
            line(
                labelText(1390), n, F, [&](short k) { return S(k, 29); }, never);
        const char* tStr = Get_Temperature_Str();
        const std::pair<int, std::pair<short, int>> temps[] = {
            {284, {1391, 31}}, {285, {1392, 30}}, {286, {1393, 57}}, {287, {1394, 56}},
            {254, {3378, 58}}, {255, {3379, 72}}, {277, {3382, 75}}};
        for (const auto& t : temps) {
            if (t.first == 277 && flag(275))
                line(
                    labelText(3380), n, F, [&](short k) { return S(k, 73); }, nonPositive(73));
            if (t.first == 277 && flag(276))
                line(
                    labelText(3381), n, F, [&](short k) { return S(k, 74); }, zeroAt(74));
            if (flag(t.first)) {
                const int slot = t.second.second;
                line(
                    labelText(t.second.first, tStr), n, F,
                    [&](short k) { return Get_Temperature(S(k, slot)); }, nonPositive(slot));
            }
        }
        if (flag(278))
            line(
                labelText(3383), n, F, [&](short k) { return S(k, 76); }, zeroAt(76));
        if (flag(254)) {
            const int slots[10] = {77, 78, 79, 80, 81, 83, 85, 87, 86, 88};
            for (int j = 0; j < 10; ++j) {
                double sum = 0.0;
                for (short k = 0; k < n; ++k)
                    sum += S(k, slots[j]);
                if (sum > 0.0)
                    line(
                        labelText(short(3438 + j)), n, F, [&](short k) { return S(k, slots[j]); },
                        zeroAt(slots[j]));
            }
        }
        if (flag(282))
            line(
                labelText(1362, massStr), n, F,
                [&](short k) { return mass(S(k, 44) + S(k, 43) + S(k, 63)); }, never);
        if (flag(283))
            line(
                labelText(1376, stdLiqStr), n, F, [&](short k) { return liqVol(S(k, 41)); }, never);
    }
    if (anyFlag(288, 290)) {
        heading(1379);
        if (flag(288))
            line(
                labelText(1362, massStr), n, F, [&](short k) { return mass(S(k, 44)); }, never);
        if (flag(289))
            line(
                labelText(1376, stdLiqStr), n, F, [&](short k) { return liqVol(S(k, 46)); }, never);
        if (flag(290))
            line(
                stdVap, n, F, [&](short k) { return vapVol(S(k, 35)); }, never);
    }
    if (flag(291) || flag(292)) {
        heading(1386);
        if (flag(291))
            line(
                labelText(1362, massStr), n, F, [&](short k) { return mass(S(k, 43)); }, never);
        if (flag(292))
            line(
                labelText(1376, stdLiqStr), n, F, [&](short k) { return liqVol(S(k, 45)); }, never);
    }
}

// ----- Per-stream report -----

void print_stream_props(PROP_VECTOR* pv)
{
    const float* s = pv->v;
    if (!(s[5] > 0.0f))
        return;
    auto S = [&](int slot) { return double(s[slot]); };
    const double mw = S(6) / S(5);
    const double Ns = S(64) > 0.0 ? S(63) / S(64) : 0.0;
    const double Nf = S(63) > 0.0 ? S(FluidMolesSlot) : std::max(0.0, S(5) - Ns),
                 Mf = S(63) > 0.0 ? S(FluidMassSlot) : std::max(0.0, S(6) - S(63));
    const double Vs = S(65) > 0.0 ? S(63) / S(65) : 0.0;
    const double Vt = S(49) + S(48) + Vs;
    const double k = double(Get_Heat_Rate(1.0)) / Get_Delta_T(1.0);
    const double Ls = nsolid > 0 ? std::max(0.0, S(50) - S(60) - S(47)) : 0.0;
    const double Gs = nsolid > 0 ? std::max(0.0, S(59) - S(10) - S(38)) : 0.0;
    const char* tStr = Get_Temperature_Str();
    const char* pStr = Get_Pressure_Str();
    char name[13] = {};
    if (getstm(short(s[0])) == 0 && sbuff)
        std::memcpy(name, sbuff->label, 12);
    DLL_prnmsg(766, int(s[0]), name);
    // The values of a loop's last pass that did not converge are printed, marked so.
    if (getstm(short(s[0])) == 0 && sbuff)
        if (const std::string verdict = tav::streamVerdict(*sbuff); !verdict.empty())
            DLL_prnmsg(5672, verdict.c_str());
    DLL_prnmsg(767);
    auto T = [](double v) { return double(Get_Temperature(v)); };
    auto Pr = [](double v) { return double(Get_Pressure(v)); };
    if (flag(216))
        DLL_prnmsg(768, tStr, T(S(1)));
    if (flag(217))
        DLL_prnmsg(769, pStr, Pr(S(2)));
    if (flag(218))
        DLL_prnmsg(770, S(3));
    if (flag(219))
        DLL_prnmsg(3678, S(69));
    if (flag(222))
        DLL_prnmsg(771, tStr, T(S(26)));
    if (flag(223))
        DLL_prnmsg(772, pStr, Pr(S(25)));
    if (flag(224) && nspecies <= 0)
        DLL_prnmsg(773, S(52));
    if (flag(225))
        DLL_prnmsg(860, mw / 28.9625);
    if (flag(226))
        DLL_prnmsg(792, S(53));
    if (flag(232) && S(68) != 0.0) {
        DLL_prnmsg(2013);
        DLL_prnmsg(2014, Get_Mass_Heat_Str(), double(Get_Mass_Heat(S(68) * mw, mw)));
        DLL_prnmsg(2015, Get_Mass_Heat_Str(), double(Get_Mass_Heat(S(37) * mw, mw)));
    }
    if (S(61) > 0.0)
        DLL_prnmsg(1263, pStr, Pr(S(61)));
    if (S(70) > 0.0)
        DLL_prnmsg(2088, pStr, Pr(S(70)));
    auto H = [](double v) { return double(Get_Heat_Rate(v)); };
    if (flag(220))
        DLL_prnmsg(774, Get_Heat_Rate_Str(), H(S(4)), H(S(21)), H(S(22)), H(S(62)));
    if (flag(221))
        DLL_prnmsg(775, Get_Heat_Str(), tStr, Get_Time_Str(), (S(54) + S(55)) * k, S(54) * k,
                   S(55) * k);
    if (flag(257))
        DLL_prnmsg(4192, Get_Heat_Rate_Str(), H(S(4) - (S(54) + S(55)) * S(1)),
                   H(S(21) - S(54) * S(1)), H(S(22) - S(55) * S(1)));
    auto M = [](double v) { return double(Get_Mole_Rate(v)); };
    auto W = [](double v) { return double(Get_Mass_Rate(v)); };
    if (flag(214))
        DLL_prnmsg(776, Get_Mole_Rate_Str(), M(S(5)), M(Nf * S(3)), M(Nf * (1.0 - S(3))), M(Ns));
    if (flag(215))
        DLL_prnmsg(777, Get_Mass_Rate_Str(), W(S(6)), W(Mf * S(51)), W(Mf * (1.0 - S(51))),
                   W(S(63)));
    if (flag(227))
        DLL_prnmsg(778, mw, S(23), S(24), S(64));
    auto D = [](double v) { return double(Get_Vap_Den(v)); };
    if (flag(228))
        DLL_prnmsg(779, Get_Vap_Den_Str(), D(Vt > 0.0 ? S(6) / Vt : 0.0), D(S(9)), D(S(7)),
                   D(S(65)));
    auto VV = [](double v) { return double(Get_Vap_Vol_Rate(v)); };
    auto LV = [](double v) { return double(Get_Liq_Vol_Rate(v)); };
    if (flag(229))
        DLL_prnmsg(780, Get_Act_Vap_Vol_Rate_Str(), VV(Vt), VV(S(49)), VV(S(48)), VV(Vs));
    if (flag(230))
        DLL_prnmsg(781, Get_Std_Liq_Vol_Rate_Str(), LV(S(50)), LV(S(60)), LV(S(47)), LV(Ls));
    if (flag(231))
        DLL_prnmsg(782, Get_Std_Vap_Vol_Rate_Str(), VV(S(59)), VV(S(10)), VV(S(38)), VV(Gs));
    if (flag(248))
        DLL_prnmsg(784, Get_Mass_Cp_Str(), double(Get_Mass_Cp(S(15), S(23))),
                   double(Get_Mass_Cp(S(16), S(24))), double(Get_Mass_Cp(S(66), S(64))));
    if (flag(249) && S(17) > 0.0)
        DLL_prnmsg(861, S(15) / S(17));
    if (flag(250) && S(17) > 0.0)
        DLL_prnmsg(2016, S(15) / (S(15) - 1.987));
    if (flag(251))
        DLL_prnmsg(785, S(11), S(12));
    if (flag(252))
        DLL_prnmsg(786, Get_Visc_Str(), double(Get_Visc(S(13))), double(Get_Visc(S(14))));
    if (flag(272))
        DLL_prnmsg(787, Get_SurfTen_Str(), double(Get_SurfTen(S(40))));
    if (flag(273) && S(67) != 0.0)
        DLL_prnmsg(2017, Get_Mass_Heat_Str(), double(Get_Mass_Heat(S(67), S(24))));
    if (flag(253))
        DLL_prnmsg(788, Get_TC_Str(), double(Get_TC(S(19))), double(Get_TC(S(20))));
    if (anyFlag(279, 292)) {
        prn_newline();
        DLL_prnmsg(789);
        if (flag(280))
            DLL_prnmsg(791, S(33));
        if (flag(281))
            DLL_prnmsg(792, S(33) > 0.0 ? 141.5 / S(33) - 131.5 : 0.0);
        if (flag(279))
            DLL_prnmsg(790, S(29));
        const std::pair<int, std::pair<short, int>> temps[] = {
            {284, {796, 31}}, {285, {797, 30}},  {286, {798, 57}},
            {287, {799, 56}}, {254, {3384, 58}}, {255, {3385, 72}}};
        for (const auto& t : temps)
            if (flag(t.first))
                DLL_prnmsg(t.second.first, tStr, T(S(t.second.second)));
        if (flag(275))
            DLL_prnmsg(3386, S(73));
        if (flag(276))
            DLL_prnmsg(3387, S(74));
        if (flag(277))
            DLL_prnmsg(3388, tStr, T(S(75)));
        if (flag(278))
            DLL_prnmsg(3389, S(76));
        if (flag(282))
            DLL_prnmsg(793, Get_Mass_Rate_Str(), W(S(44) + S(43) + S(63)), W(S(44)), W(S(43)),
                       W(S(63)));
        if (flag(283))
            DLL_prnmsg(794, Get_Std_Liq_Vol_Rate_Str(), LV(S(41)), LV(S(46)), LV(S(45)));
        if (flag(290))
            DLL_prnmsg(795, Get_Std_Vap_Vol_Rate_Str(), VV(S(35)));
    }
    prn_newline();
}

void print_comp_flows(
    float* flows, float* vap, float* liq, float* sol, short basis, const SBUFFER* stream)
{
    if (basis == 0 || molesOf(flows) < Tiny)
        return;
    const double scale = basis >= 9 && basis <= 12 ? 100.0 : basis >= 13 && basis <= 16 ? 1e6 : 1.0;
    float* cols[4] = {flows, vap, liq, sol};
    double moles[4], mass[4], R[4], V[4];
    for (int c = 0; c < 4; ++c) {
        moles[c] = molesOf(cols[c]);
        mass[c] = fmass(cols[c]);
        float vol = 0.0f;
        R[c] = bpsd(cols[c], &vol);
        V[c] = vol;
    }
    const short title = basis <= 10                  ? short(1410 + basis)
                        : basis >= 13 && basis <= 16 ? short(3210 + basis)
                        : basis == 17                ? short(4174)
                                                     : short(2007 + basis);
    const bool amounts = batch_colm != 0;
    const char* unit = nullptr;
    switch (basis) {
    case 1:
        unit = amounts ? Get_Mole_Str() : Get_Mole_Rate_Str();
        break;
    case 2:
        unit = amounts ? Get_Mass_Str() : Get_Mass_Rate_Str();
        break;
    case 3:
        unit = amounts ? Get_Liq_Vol_Str() : Get_Std_Liq_Vol_Rate_Str();
        break;
    case 4:
        unit = Get_Std_Vap_Vol_Rate_Str();
        break;
    case 17:
        unit = Get_Liq_Den_Str();
        break;
    default:
        break;
    }
    prn_newline();
    DLL_prnmsg(title, unit ? unit : "");
    prn_newline();
    if (basis > 17)
        return;
    const short row = short(2010 + (basis <= 4 ? word(328) : word(332)));
    for (short i = 0; i < nc; ++i) {
        char name[17];
        componentName(i, name);
        if (basis == 17) {
            const double rho =
                Get_Stream_Property(flows, stream->temperature, stream->pressure,
                                    stream->vapor_fraction, stream->enthalpy, short(-(i + 1201)));
            DLL_prnmsg(4175, name, double(Get_Liq_Den(rho)));
            continue;
        }
        double v[4];
        for (int c = 0; c < 4; ++c) {
            const double f = cols[c][i];
            switch (basis) {
            case 1:
                v[c] = amounts ? Get_Mass(f) : Get_Mole_Rate(f);
                break;
            case 2: {
                const double m = f * cmp[i]->mw;
                v[c] = amounts ? Get_Mass(m) : Get_Mass_Rate(m);
                break;
            }
            case 3: {
                const double l = bpi(i) * f * bpiConv / (V[c] + 1e-20) * R[c];
                v[c] = amounts ? Get_Liq_Vol(l) : Get_Liq_Vol_Rate(l);
                break;
            }
            case 4:
                v[c] = Get_Vap_Vol_Rate(Get_StdV(f));
                break;
            case 5:
            case 8:
            case 9:
            case 12:
            case 13:
            case 16:
                v[c] = moles[c] > 0.0 ? f / moles[c] * scale : 0.0;
                break;
            case 6:
            case 10:
            case 14:
                v[c] = moles[c] > 0.0 && mass[c] > 0.0 ? f * cmp[i]->mw / mass[c] * scale : 0.0;
                break;
            default: // 7, 11, 15
                v[c] = moles[c] > 0.0 && V[c] > 0.0 ? bpi(i) * f / V[c] * scale : 0.0;
                break;
            }
        }
        DLL_prnmsg(row, name, v[0], v[1], v[2], v[3]);
    }
    prn_newline();
}

void prop_flow(short* ids, short n)
{
    if (n <= 0)
        return;
    const short basis = word(236);
    if (!tav::openPropertyWarnings())
        return;
    PROP_VECTOR pv {};
    std::strncpy(subtitle, message(1357).c_str(), sizeof subtitle - 1);
    char progressFormat[80] = {};
    tav::readMessageFormat(1395, progressFormat);
    std::vector<float> vap(SpeciesSlots), liq(SpeciesSlots), sol(SpeciesSlots);
    for (short j = 0; j < n; ++j) {
        getstm(ids[j]);
        if (!sbuff)
            break;
        SBUFFER s = *sbuff;
        // The record's flows sit at an odd offset of the packed record: work on an aligned copy.
        float flows[sizeof s.comp_flow / sizeof(float)];
        std::memcpy(flows, s.comp_flow, sizeof flows);
        if (!(molesOf(flows) >= Tiny) || s.temperature == 0.0f || s.pressure == 0.0f)
            continue;
        tav::streamPropertyColumn(ids[j], progressFormat, &pv, nullptr, vap.data(), liq.data(),
                                  sol.data());
        newpage();
        print_stream_props(&pv);
        print_comp_flows(flows, vap.data(), liq.data(), sol.data(), basis, &s);
    }
    tav::closePropertyWarnings(true);
}

// ----- Table command -----

bool tav::openPropertyWarnings()
{
    // Kept in memory: the warnings belong to this run alone, so no file of any folder is made,
    // emptied or removed for them (a user's file of any name stays as it is).
    prop_msg = tav::openMemoryStream();
    return prop_msg != nullptr;
}

namespace {
/// True when the report settings ask for the property warnings (word at byte 234) and the output
/// is neither a side file nor a spreadsheet: the warnings are then shown below the table.
bool warningsShown()
{
    return spec_file == 0 && word(234) != 0 && lot123 == 0 && excel == 0;
}
} // namespace

void tav::closePropertyWarnings(bool show)
{
    if (!prop_msg)
        return;
    std::string warnings;
    (void)tav::closeMemoryStream(prop_msg, warnings);
    prop_msg = nullptr;
    if (show && warningsShown())
        (void)Show_Text(warnings);
}

namespace {
/// The streams whose progress line the current report has shown.
std::set<short> s_progressShown;

/// A stream's property vector as the current report's table calculated it, with the record it
/// was calculated from: the report and its CSV form show the same streams, and the second need
/// not calculate them again.
struct TableColumn
{
    SBUFFER record;
    PROP_VECTOR pv;
};
std::map<short, TableColumn> s_tableColumns;
bool s_reuseColumns = false;
} // namespace

void tav::reuseStreamProperties(bool fresh)
{
    if (fresh)
        s_tableColumns.clear();
    s_reuseColumns = true;
}

void tav::stopReusingStreamProperties(bool forget)
{
    if (forget)
        s_tableColumns.clear();
    s_reuseColumns = false;
}

void tav::resetStreamPropertyProgress()
{
    s_progressShown.clear();
    s_tableColumns.clear();
}

bool tav::streamPropertyColumn(short id,
                               const char* progressFormat,
                               PROP_VECTOR* pv,
                               SBUFFER* copy,
                               float* vap,
                               float* liq,
                               float* sol)
{
    std::memset(pv, 0, sizeof *pv);
    if (id <= 0)
        return false;
    getstm(id);
    if (!sbuff)
        return false;
    SBUFFER s = *sbuff;
    if (copy)
        *copy = s;
    if (progressFormat && progressFormat[0] != '\0' && s_progressShown.insert(id).second) {
        const std::string progress = tav::formatMessageText(progressFormat, int(id));
        Display_One_Line_Message(progress.c_str());
    }
    // The stream's properties under the thermodynamic settings of the unit it leaves.
    short k = 0, h = 0, im = 0, bip = 0, three = 0, changed = 0;
    chk_therm(s.from_unit, &k, &h, &im, &bip, &three, &changed);
    getstm(id); // the stream's records in the buffers again for the calculation
    // The record's flows sit at an odd offset of the packed record: work on an aligned copy.
    float flows[sizeof s.comp_flow / sizeof(float)];
    std::memcpy(flows, s.comp_flow, sizeof flows);
    std::vector<float> phases(3 * SpeciesSlots, 0.0f);
    calc_stream_props(flows, s.temperature, s.pressure, s.vapor_fraction, s.enthalpy, id, pv,
                      vap ? vap : phases.data(), liq ? liq : phases.data() + SpeciesSlots,
                      sol ? sol : phases.data() + 2 * SpeciesSlots);
    restore_therm(changed, k, h, im, bip, three);
    // A stream of no flow has its flows and its enthalpy, 0, and the state its record holds; no
    // property of a material it does not carry: the table leaves those cells blank instead of
    // showing zeros (a temperature of 0 beside the others' would be a figure of its own).
    double total = 0.0;
    for (short i = 0; i < nc; ++i)
        total += flows[i];
    if (!(total >= Tiny)) {
        std::fill(std::begin(pv->v), std::end(pv->v), std::nanf(""));
        pv->v[0] = float(id);
        pv->v[4] = 0.0f;
        pv->v[5] = 0.0f;
        pv->v[6] = 0.0f;
        if (s.temperature > 0.0f && s.pressure > 0.0f) {
            pv->v[1] = s.temperature;
            pv->v[2] = s.pressure;
        }
    }
    return true;
}

namespace {

/// The property vector of stream id for the report's table: the one the current report has
/// already calculated when the stream's record is unchanged since, else calculated afresh (and
/// kept), while a report keeps them. A table that shows its property warnings calculates afresh,
/// so that they are written.
bool tableColumn(short id, const char* progressFormat, PROP_VECTOR* pv)
{
    if (!s_reuseColumns)
        return tav::streamPropertyColumn(id, progressFormat, pv, nullptr);
    if (id > 0 && !warningsShown()) {
        getstm(id);
        const auto kept = s_tableColumns.find(id);
        if (sbuff && kept != s_tableColumns.end() &&
            std::memcmp(&kept->second.record, sbuff, sizeof(SBUFFER)) == 0) {
            std::memcpy(pv, &kept->second.pv, sizeof *pv);
            return true;
        }
    }
    TableColumn column;
    if (!tav::streamPropertyColumn(id, progressFormat, pv, &column.record))
        return false;
    std::memcpy(&column.pv, pv, sizeof *pv);
    s_tableColumns.insert_or_assign(id, column);
    return true;
}

} // namespace

void proptab_group(short* ids, short n, short columns)
{
    if (n <= 0)
        return;
    if (word(236) >= 1 && lot123 == 0 && excel == 0) {
        prop_flow(ids, n);
        return;
    }
    int width = columns;
    if (width < 1)
        width = std::max(1, (Get_Rpt_Cols() - 20) / 15);
    width = std::min({width, 32000, int(n)});

    if (!tav::openPropertyWarnings())
        return;
    std::vector<PROP_VECTOR> block(static_cast<std::size_t>(width));
    std::vector<short> blockIds;
    std::strncpy(subtitle, message(1357).c_str(), sizeof subtitle - 1);
    newpage();
    if (excel && !tav::csvValueTable()) {
        newline();
        dspmsg("%s", subtitle);
        newline();
        newline();
    }
    char progressFormat[80] = {};
    tav::readMessageFormat(1395, progressFormat);
    for (short j = 0; j < n; ++j) {
        // A stream that no unit calculated has no properties: every cell of its column says so.
        if (getstm(ids[j]) == 0 && sbuff && tav::streamVerdict(*sbuff) == tav::NotCalculatedText)
            std::fill(std::begin(block[blockIds.size()].v), std::end(block[blockIds.size()].v),
                      std::nanf(""));
        else if (!tableColumn(ids[j], progressFormat, &block[blockIds.size()]))
            continue;
        blockIds.push_back(ids[j]);
        if (int(blockIds.size()) == width || j == n - 1) {
            print_prop_table(blockIds.data(), short(blockIds.size()), block.data());
            if (j != n - 1)
                newpage();
            blockIds.clear();
        }
    }
    if (!blockIds.empty())
        print_prop_table(blockIds.data(), short(blockIds.size()), block.data());
    tav::closePropertyWarnings(true);
}

void proptab(short* ids, short n, short columns)
{
    if (excel) {
        SetExcelWorkSheetName("PROP");
        const short perSheet = word(486);
        columns = perSheet > 0 ? perSheet : 250;
    }
    std::vector<short> batch, rate;
    for (short j = 0; j < n; ++j) {
        getstm(ids[j]);
        (sbuff && sbuff->batch_stream == 1 ? batch : rate).push_back(ids[j]);
    }
    if (!batch.empty()) {
        const short saved = batch_colm;
        batch_colm = 2;
        proptab_group(batch.data(), short(batch.size()), columns);
        batch_colm = saved;
    }
    proptab_group(rate.data(), short(rate.size()), columns);
}
