// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Total organic carbon and chemical oxygen demand report.
#include "services/phase/TocCod.h"

#include "compdb/dbase/ComponentAccess.h"
#include "compmgmt/chk_therm.h"
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/ReportWriter.h"
#include "engine/SimState.h"
#include "engine/UpCalls.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/formstate.h"
#include "engine/idnames.h"
#include "engine/jobpaths.h"
#include "engine/props/StdLiquidVolume.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/JobComponents.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/DoSSForm.h"
#include "forms/ReportOutput.h"
#include "platform/Files.h"
#include "services/jobfiles/ReportSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr const char* SettingsFile = "$TOCCOD.SET";
constexpr int RecordShorts = 115;
constexpr int PerPage = 4;

constexpr short StreamIdRow = 1358;
constexpr short StreamNameRow = 1359;
constexpr short PickPrompt = 1591;
constexpr short Subtitle = 2153;
constexpr short TocUnits = 2154;
constexpr short TocTotal = 2155;
constexpr short TocTitle = 2156;
constexpr short CodTitle = 2157;
constexpr short CodUnits = 2158;
constexpr short CodTotal = 2159;

using Record = std::vector<std::int16_t>;

/// The settings record of the job, or the defaults (all streams, all components).
Record readSettings()
{
    Record r(RecordShorts, 0);
    std::FILE* f = std::fopen(Get_Job_File(SettingsFile), "rb");
    unsigned char bytes[RecordShorts * 2] = {};
    const std::size_t n = f ? std::fread(bytes, 1, sizeof bytes, f) : 0;
    if (f)
        std::fclose(f);
    if (n < sizeof bytes) {
        r[0] = 1;
        r[53] = 1;
        return r;
    }
    for (int i = 0; i < RecordShorts; ++i)
        r[std::size_t(i)] = std::int16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return r;
}

void writeSettings(const Record& r)
{
    unsigned char bytes[RecordShorts * 2];
    for (int i = 0; i < RecordShorts; ++i) {
        const auto v = std::uint16_t(r[std::size_t(i)]);
        bytes[2 * i] = std::uint8_t(v & 0xff);
        bytes[2 * i + 1] = std::uint8_t(v >> 8);
    }
    std::FILE* f = tav::openFileToReplace(Get_Job_File(SettingsFile), "wb");
    if (!f)
        return; // settings that cannot be kept are asked again next time
    std::fwrite(bytes, 1, sizeof bytes, f);
    tav::closeWrittenFile(f);
}

/// One block of up to four streams: their ids and names, a row per chosen component, the totals.
void printBlock(const std::vector<short>& ids,
                const std::vector<std::string>& labels,
                const std::vector<float>& values, // streams x nc
                const std::vector<short>& comps,
                short title,
                short units,
                short total)
{
    const std::size_t n = ids.size();
    newline();
    print_str(tav::messageText(title).c_str());
    newline();
    newline();
    print_str(tav::messageText(StreamIdRow).c_str());
    for (short id : ids)
        dspmsg("%14d", int(id));
    newline();
    print_str(tav::messageText(StreamNameRow).c_str());
    for (const std::string& l : labels)
        dspmsg(" %12s ", l.c_str());
    newline();
    print_str(tav::messageText(units).c_str());
    newline();
    const std::string format = flowmat;
    std::vector<double> sums(n, 0.0);
    for (short i = 0; i < nc; ++i) {
        if (member(short(i + 1), comps.data(), int(comps.size())) < 0)
            continue;
        char name[40] = {};
        Get_Compi_Name(i, name);
        strunc(name);
        dspmsg("%-20s", name);
        for (std::size_t k = 0; k < n; ++k) {
            const double v = values[k * std::size_t(nc) + std::size_t(i)];
            dspmsg(format.c_str(), v);
            sums[k] += v;
        }
        newline();
    }
    newline();
    print_str(tav::messageText(total).c_str());
    for (double s : sums)
        dspmsg(format.c_str(), s);
    newline();
}

/// One block of the TOC report.
void toc_page(const std::vector<short>& ids,
              const std::vector<std::string>& labels,
              const std::vector<float>& values,
              const std::vector<short>& comps)
{
    printBlock(ids, labels, values, comps, TocTitle, TocUnits, TocTotal);
}

/// One block of the COD report.
void cod_page(const std::vector<short>& ids,
              const std::vector<std::string>& labels,
              const std::vector<float>& values,
              const std::vector<short>& comps)
{
    printBlock(ids, labels, values, comps, CodTitle, CodUnits, CodTotal);
}

/// The TOC (or COD) report of the streams, four to a page.
void report(const std::vector<short>& ids, const std::vector<short>& comps, bool cod)
{
    if (!cod)
        SetExcelWorkSheetName("TOC");
    std::snprintf(subtitle, sizeof subtitle, "%s", tav::messageText(Subtitle).c_str());
    newpage();
    std::vector<short> carbon(std::size_t(std::max<short>(nc, 1))), hydrogen(carbon.size()),
        oxygen(carbon.size());
    tav::phase::toc_cod_elements(carbon.data(), hydrogen.data(), oxygen.data());
    std::vector<short> pageIds;
    std::vector<std::string> labels;
    std::vector<float> values;
    for (std::size_t s = 0; s < ids.size(); ++s) {
        getstm(ids[s]);
        short k = 0, h = 0, imm = 0, bip = 0, three = 0, changed = 0;
        chk_therm(sbuff->from_unit, &k, &h, &imm, &bip, &three, &changed);
        if (spbuff)
            std::copy(spbuff->species_flow, spbuff->species_flow + 200, fs_ions);
        std::vector<float> toc(200, 0.0f), codv(200, 0.0f);
        tav::phase::toc_cod_stream(sbuff->comp_flow, sbuff->temperature, sbuff->pressure,
                                   sbuff->vapor_fraction, sbuff->enthalpy, carbon.data(),
                                   hydrogen.data(), oxygen.data(), toc.data(), codv.data());
        restore_therm(changed, k, h, imm, bip, three);
        pageIds.push_back(ids[s]);
        char label[13] = {};
        std::memcpy(label, sbuff->label, 12);
        labels.emplace_back(label);
        const std::vector<float>& v = cod ? codv : toc;
        values.insert(values.end(), v.begin(), v.begin() + nc);
        const bool last = s + 1 == ids.size();
        if (pageIds.size() == PerPage || last) {
            (cod ? cod_page : toc_page)(pageIds, labels, values, comps);
            pageIds.clear();
            labels.clear();
            values.clear();
            if (!last)
                newpage();
        }
    }
}

/// The TOC report of the streams.
void toc_report(const std::vector<short>& ids, const std::vector<short>& comps)
{
    report(ids, comps, false);
}

/// The COD report of the streams.
void cod_report(const std::vector<short>& ids, const std::vector<short>& comps)
{
    report(ids, comps, true);
}

} // namespace

namespace tav::phase {

void toc_cod_elements(short* carbon, short* hydrogen, short* oxygen)
{
    std::vector<short> matrix(std::size_t(std::max<short>(nc, 1)) * 20, 0);
    Get_Element_Matrix(idcom, nc, matrix.data());
    for (short i = 0; i < nc; ++i) {
        carbon[i] = hydrogen[i] = oxygen[i] = 0;
        for (int p = 0; p < 10; ++p) {
            const short element = matrix[std::size_t(i) * 20 + std::size_t(2 * p)];
            const short count = matrix[std::size_t(i) * 20 + std::size_t(2 * p + 1)];
            if (element < 1 || count <= 0)
                continue;
            if (element == 6)
                carbon[i] = count;
            else if (element == 1)
                hydrogen[i] = count;
            else if (element == 8)
                oxygen[i] = count;
        }
    }
}

void toc_cod_stream(float* flows,
                    double T,
                    double P,
                    double vf,
                    double H,
                    const short* carbon,
                    const short* hydrogen,
                    const short* oxygen,
                    float* toc,
                    float* cod)
{
    std::fill(toc, toc + nc, 0.0f);
    std::fill(cod, cod + nc, 0.0f);
    double total = 0.0;
    for (short i = 0; i < nc; ++i)
        total += flows[i];
    if (total < 1e-15 || vf > 0.99999 || vf < 0.0)
        return;
    std::vector<float> liquid(flows, flows + 200);
    if (vf > 0.0) {
        std::vector<float> V(200, 0.0f), L(200, 0.0f), K(200, 0.0f), sp(fs_ions, fs_ions + 200);
        float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, X = 0, dH = 0;
        bool again = nspecies > 0;
        short status = 0;
        if (!again) {
            status = MDL_tpflash(flows, H, T, P, V.data(), L.data(), &Vt, &Lt, &Hv, &Hl, &Ht, &X,
                                 K.data(), &dH, sp.data());
            again = status != 0 || std::abs(double(X) - vf) > 0.001;
        }
        if (again) {
            sp.assign(fs_ions, fs_ions + 200);
            status = MDL_vpflash(flows, vf, P, 0.0, T, 0, V.data(), L.data(), &Vt, &Lt, &X, &Hv,
                                 &Hl, &Ht, K.data(), &dH, sp.data());
        }
        // The liquid of an unconverged flash is not the stream's: its figures are not
        // calculated (not a number, which the report prints as such) rather than made of it.
        if (status != 0) {
            std::fill(toc, toc + nc, std::numeric_limits<float>::quiet_NaN());
            std::fill(cod, cod + nc, std::numeric_limits<float>::quiet_NaN());
            return;
        }
        liquid = L;
    }
    double liquidTotal = 0.0;
    for (short i = 0; i < nc; ++i)
        liquidTotal += liquid[std::size_t(i)];
    if (liquidTotal <= 1e-15)
        return;
    float barrels = 0.0f;
    bpsd(liquid.data(), &barrels);
    // Barrels a day to litres an hour: 5.61497 ft3 a barrel, 28.316 l a cubic foot.
    const double litres = double(barrels) / 24.0 * 5.61497 * 28.316;
    if (!(litres > 0.0))
        return;
    for (short i = 0; i < nc; ++i) {
        const double M = cmp[i] ? double(cmp[i]->mw) : 0.0;
        if (!(M > 0.0))
            continue;
        // mg/l of the component: lbmol/h x lb/lbmol x 453.6 g/lb x 1000 mg/g over l/h.
        const double c = double(liquid[std::size_t(i)]) * M * 453.6 * 1000.0 / litres;
        toc[i] = float(c * 12.011 * carbon[i] / M);
        cod[i] = float(c * (2.0 * carbon[i] + 0.5 * hydrogen[i] - oxygen[i]) * 16.0 / M);
    }
}

} // namespace tav::phase

void TOC_COD()
{
    Record r = readSettings();
    r[51] = 0;
    if (Do_SS_Form("TOCS", r.data(), 0, 0, r.size() * 2) <= 0)
        return;
    if (r[51] != 0 && r[0] == 0) {
        Repaint_Wndo();
        std::fill(r.begin() + 1, r.begin() + 51, std::int16_t(0));
        char prompt[120] = {};
        Get_Stri(PickPrompt, prompt);
        r[52] = std::int16_t(std::max(0, Sel_Stream_Ids(&r[1], 50, prompt)));
    }
    std::vector<short> ids;
    if (r[0] != 0) {
        short* all = nullptr;
        short n = 0;
        Get_All_Stream_Ids(&all, &n);
        if (all)
            ids.assign(all, all + n);
        dfree(all);
    } else {
        for (int i = 1; i <= 50; ++i)
            if (r[std::size_t(i)] > 0)
                ids.push_back(r[std::size_t(i)]);
    }
    if (Do_SS_Form("TOCC", &r[53], 0, 0, (r.size() - 53) * 2) <= 0)
        return;
    std::vector<short> comps;
    if (r[53] != 0)
        for (short i = 1; i <= nc; ++i)
            comps.push_back(i);
    else
        for (int k = 54; k <= 103; ++k)
            if (r[std::size_t(k)] >= 1 && r[std::size_t(k)] <= nc)
                comps.push_back(r[std::size_t(k)]);
    writeSettings(r);
    const int saved = Get_Rpt_Dest();
    Set_Rpt_Dest('S');
    Open_Report(reinterpret_cast<RptHeaderFn>(&newpage_header), nullptr);
    toc_report(ids, comps);
    cod_report(ids, comps);
    Close_Report();
    Set_Rpt_Dest(saved);
}
