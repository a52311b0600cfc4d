// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Option defaults and starting profiles of the previous engine's inside-out column: the
/// previous solution of the unit (stage profile "P", figures "M", inverse Jacobian "H"), the
/// user's stage estimates "E", the first flows, and linear interpolation over the gaps.
#include "columns/TowerWork.h"
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/flash/tpflash.h"
#include "engine/props/Distillation.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "previous/legacycalc/ExitTavrino.h"
#include "previous/legacycalc/columns/ColumnWork.h"
#include "previous/legacycalc/thermo/FlashWorkers.h"
#include "services/network/PassFlags.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace vq4::towr {

namespace {

constexpr short ProfileRecordUnreadable = 708;
constexpr short JacobianFileShort = 709;

/// The field after the n-th comma of a line (0: the first), blanks around it removed.
std::string profileField(const char* line, int n)
{
    const char* at = line;
    for (int k = 0; k < n && at; ++k) {
        at = std::strchr(at, ',');
        if (at)
            ++at;
    }
    if (!at)
        return {};
    const char* end = std::strchr(at, ',');
    std::string field(at, end ? std::size_t(end - at) : std::strlen(at));
    const auto keep = [](char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; };
    field.erase(field.begin(), std::find_if(field.begin(), field.end(), keep));
    field.erase(std::find_if(field.rbegin(), field.rend(), keep).base(), field.end());
    return field;
}

/// The current tower's view of the record, for the estimates it shares with this one.
tav::tower::TOWR_WK currentTowerView()
{
    tav::tower::TOWR_WK w;
    w.unitId = int(uspec[1]);
    w.nc = std::clamp<int>(nc, 0, MaxComponents);
    w.nstage = nstage;
    w.crude_sim = icrude != 0;
    w.mainStages = twr->sec_last[0];
    w.cond = cond != 0;
    w.totc = totc != 0;
    w.rb = rb != 0;
    w.fdist = fdist;
    w.freflx = freflx;
    w.tfmol = tfmol;
    w.t.assign(t.begin(), t.begin() + std::max<int>(nstage, 1));
    w.p.assign(p.begin(), p.begin() + std::max<int>(nstage, 1));
    w.feed_comp_tot.assign(twr->feed_comp_total, twr->feed_comp_total + w.nc);
    for (int k = 0; k < nfeed; ++k) {
        tav::tower::Feed f;
        f.fd_stage = twr->feed_stage[k];
        f.fd_flow = twr->feed_flow[k];
        f.fd_temp = twr->feed_temp[k];
        f.fd_pres = twr->feed_pres[k];
        f.fd_vf = twr->feed_vfrac[k];
        f.fd_comp.assign(twr->feed_comp[k], twr->feed_comp[k] + w.nc);
        w.feeds.push_back(f);
    }
    for (int k = 0; k < nsidep; ++k) {
        tav::tower::SideDraw d;
        d.sd_stage = twr->sd_stage[k];
        d.sd_phase = twr->sd_phase[k];
        d.sd_rate = twr->sd_flow[k];
        w.draws.push_back(d);
    }
    for (int k = 0; k < nsp; ++k) {
        tav::tower::Target s;
        s.sp_type = twr->spec_kind[k];
        s.sp_loc = twr->spec_loc[k];
        s.sp_mode = twr->spec_mode[k];
        s.sp_i1 = twr->spec_i1[k];
        s.sp_i2 = twr->spec_i2[k];
        s.sp_phase = twr->spec_phase[k];
        s.sp_val1 = twr->spec_val1[k];
        s.sp_val2 = twr->spec_val2[k];
        w.targets.push_back(s);
    }
    return w;
}

/// The column's end estimates where the input gave none, by the tower's default estimates.
void towr_default_estimates()
{
    if (nfeed <= 0 || tfmol <= 0.0f)
        return;
    const tav::tower::DefaultEstimates e = tav::tower::towr_default_estimates(currentTowerView());
    const int M = std::clamp<int>(twr->sec_last[0], 1, std::max<int>(nstage, 1));
    if (!(fdist > 0.0f) || fdist >= tfmol)
        fdist = float(e.D);
    if (cond && !(freflx > 0.0f))
        freflx = float(e.R);
    if (!(t[0] > 0.0f))
        t[0] = float(e.Ttop);
    if (!(t[std::size_t(M - 1)] > 0.0f))
        t[std::size_t(M - 1)] = float(e.Tbot);
    // Draw rates where none is given: a pumparound or side draw with a rate target starts at
    // it; a side stripper with a product-rate target draws that product and its vapour; any
    // other draw a twentieth of the feed.
    for (int k = 0; k < npump; ++k)
        if (!(twr->pa_flow[k] > 0.0f))
            twr->pa_flow[k] = twr->pa_spec_mode[k] == 2 && twr->pa_spec_val[k] > 0.0f
                                  ? twr->pa_spec_val[k]
                                  : 0.05f * tfmol;
    for (int k = 0; k < nsidep; ++k)
        if (!(twr->sd_flow[k] > 0.0f))
            twr->sd_flow[k] = twr->sd_spec_mode[k] == 2 && twr->sd_spec_val1[k] > 0.0f
                                  ? twr->sd_spec_val1[k]
                                  : 0.05f * tfmol;
    for (int k = 0; k < nstrip; ++k)
        if (!(twr->strip_liq_flow[k] > 0.0f))
            twr->strip_liq_flow[k] = twr->strip_spec_mode[k] == 1 && twr->strip_spec_val1[k] > 0.0f
                                         ? twr->strip_spec_val1[k] + twr->strip_vap_flow[k]
                                         : 0.05f * tfmol;
}

/// The previous solution in "P": stage temperatures and flows (pressures too when both ends
/// still agree within 0.01 psi). False when the file is missing or of another size.
bool reloadStageProfile(short unit)
{
    std::FILE* file = ::KVDIRfopen(unit, "P", "rb");
    if (!file)
        return false;
    const short fd = short(fileno(file));
    const int comps = std::clamp<int>(nc, 0, MaxComponents);
    if (check_prof_size(fd, short(comps), nstage) != 0) {
        std::fclose(file);
        return false;
    }
    std::vector<float> v(std::size_t(std::max(comps, 1))), l(v.size());
    float T = 0, P = 0, eff = 0, P1 = 0, PN = 0;
    gettray(fd, short(comps), 1, &T, &P1, &eff, v.data(), l.data());
    gettray(fd, short(comps), nstage, &T, &PN, &eff, v.data(), l.data());
    const bool samePressures =
        std::fabs(P1 - p[0]) < 0.01f && std::fabs(PN - p[std::size_t(nstage - 1)]) < 0.01f;
    for (int s = 1; s <= nstage; ++s) {
        float* fvRow = &fv[std::size_t(s - 1) * std::size_t(std::max(comps, 1))];
        float* flRow = &fl[std::size_t(s - 1) * std::size_t(std::max(comps, 1))];
        if (gettray(fd, short(comps), short(s), &T, &P, &eff, fvRow, flRow) != 0) {
            std::fclose(file);
            DLL_prnmsg(ProfileRecordUnreadable, int(unit));
            errexit();
        }
        t[std::size_t(s - 1)] = T;
        if (samePressures)
            p[std::size_t(s - 1)] = P;
        float sv = 0, sl = 0;
        for (int c = 0; c < comps; ++c) {
            sv += fvRow[c];
            sl += flRow[c];
        }
        tfv[std::size_t(s - 1)] = sv;
        tfl[std::size_t(s - 1)] = sl;
    }
    std::fclose(file);
    const std::size_t row = std::size_t(std::max(comps, 1));
    if (tfv[0] < 1e-10f && !totc && nstage > 1) {
        float sv = 0;
        for (int c = 0; c < comps; ++c) {
            fv[std::size_t(c)] = fv[row + std::size_t(c)] - fl[std::size_t(c)];
            sv += fv[std::size_t(c)];
        }
        tfv[0] = sv;
    }
    if (totc) {
        // The reflux at its bubble point gives the condenser's relative volatilities.
        std::vector<float> z(200, 0.0f), vap(200), liq(200), k(200), species(200);
        std::copy_n(fl.begin(), comps, z.begin());
        float vflow = 0, lflow = 0, tout = 0, hv = 0, hl = 0, htot = 0, dh = 0;
        if (old_MDL_vpflash(z.data(), 0.0, p[0], 0.0, t[0], 0, vap.data(), liq.data(), &vflow,
                            &lflow, &tout, &hv, &hl, &htot, k.data(), &dh, species.data()) == 0)
            std::copy_n(k.begin(), comps, aph.begin());
    }
    return true;
}

/// The figures of the previous solution in "M": the base stripping factor, the top liquid draw
/// and the draw, stripper and pumparound flows.
void reloadFigures(short unit)
{
    std::FILE* file = ::KVDIRfopen(unit, "M", "r");
    if (!file)
        return;
    char line[512] = {};
    fgetline(file, line);
    if (fgetline(file, line) > 0)
        strb = float(std::atof(profileField(line, 1).c_str()));
    if (fgetline(file, line) > 0) {
        xls[0] = float(std::atof(profileField(line, 0).c_str()));
        if (totc && !(xls[0] > 0.0f))
            xls[0] = tfv[0];
    }
    if (nsidep > 0)
        ffread(file, twr->sd_flow, nsidep, 6);
    if (nstrip > 0)
        ffread(file, twr->strip_liq_flow, nstrip, 6);
    if (npump > 0)
        ffread(file, twr->pa_flow, npump, 6);
    std::fclose(file);
}

/// Stage estimates of "E": temperature from reload level 2, vapour flow from 3, liquid flow
/// from 4, pressure at 5.
void readStageEstimates(short unit)
{
    std::FILE* file = ::KVDIRfopen(unit, "E", "r");
    if (!file)
        return;
    char line[512] = {};
    while (fgetline(file, line) > 0) {
        const int s = std::atoi(profileField(line, 0).c_str());
        if (s < 1 || s > nstage)
            continue;
        float v[4] = {};
        const char* rest = std::strchr(line, ',');
        std::string values = rest ? std::string(rest + 1) : std::string();
        std::replace(values.begin(), values.end(), ',', ' ');
        frform(values.data(), v, 4);
        const std::size_t j = std::size_t(s - 1);
        if (v[0] > 0.0f)
            t[j] = v[0];
        if (irelod >= 3 && v[1] > 0.0f)
            tfv[j] = v[1];
        if (irelod >= 4 && v[2] > 0.0f)
            tfl[j] = v[2];
        if (irelod >= 5 && v[3] > 0.0f)
            p[j] = v[3];
    }
    std::fclose(file);
}

} // namespace

void towr_check_defaults()
{
    icrude = (npump > 0 || nstrip > 0) ? 1 : 0;
    if (!(epsth > 0.0f))
        epsth = 0.01f;
    if (!(epstk > 0.0f))
        epstk = 0.001f;
    if (itemax <= 0)
        itemax = 50;
    if (!(damp > 0.0001f))
        damp = (modek == 12 || modek == 13 || iquench || ichem) ? 0.5f : 1.0f;
    towr_default_estimates();
}

void towr_initial_profiles()
{
    const short unit = short(uspec[1]);
    bool readFiles = true;
    if (irelod == 1 && !batch_colm) {
        std::FILE* probe = ::KVDIRfopen(unit, "P", "rb");
        if (!probe) {
            irelod = 0;
        } else {
            std::fclose(probe);
            if (!reloadStageProfile(unit)) {
                // A profile of another column shape: nothing of the previous solution is used.
                irelod = 0;
                readFiles = false;
            }
        }
        if (readFiles)
            reloadFigures(unit);
    }
    if (readFiles && irsb && !batch_colm) {
        std::FILE* file = ::KVDIRfopen(unit, "H", "rb");
        if (!file) {
            irsb = 0;
        } else {
            const std::size_t n = std::size_t(std::max<int>(neqns, 0));
            hbrdn.assign(n * n, 0.0f);
            if (std::fread(hbrdn.data(), sizeof(float), n * n, file) < n * n) {
                DLL_prnmsg(JacobianFileShort, int(unit));
                irsb = 0;
            }
            std::fclose(file);
        }
    }
    if (readFiles && irelod > 1)
        readStageEstimates(unit);
    if (irelod != 1)
        towr_initial_flows();

    const int M = std::clamp<int>(twr->sec_last[0], 1, std::max<int>(nstage, 1));
    if (t[1] == 0.0f && cond) {
        const float r = fdist > 0.0f ? freflx / fdist : 0.0f;
        const float h = 0.3f * (t[std::size_t(M - 1)] - t[0]);
        if (h > 0.0f && r > 0.5f)
            t[1] = t[0] + h;
    }
    linx(t.data(), short(M));
    linx(p.data(), short(M));
    for (int k = 0; k < nstrip; ++k) {
        const int first = twr->sec_first[k + 1], last = twr->sec_last[k + 1],
                  draw = twr->strip_draw_stage[k];
        if (first < 1 || last > nstage || draw < 1 || draw > nstage)
            continue;
        if (!(t[std::size_t(first - 1)] > 0.0f))
            t[std::size_t(first - 1)] = t[std::size_t(last - 1)] = t[std::size_t(draw - 1)];
        if (!(p[std::size_t(first - 1)] > 0.0f)) {
            p[std::size_t(first - 1)] = p[std::size_t(draw - 1)];
            p[std::size_t(last - 1)] += p[std::size_t(first - 1)];
        }
    }
    linx(t.data(), nstage);
    linx(p.data(), nstage);
    linx(tfv.data(), nstage);
    linx(tfl.data(), nstage);
    for (int k = 0; k < ndec; ++k)
        twr->dec_water[k] = fwtdec / float(ndec);
}

} // namespace vq4::towr
