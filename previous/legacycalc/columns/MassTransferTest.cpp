// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's mass-transfer test: the rate-based stage model run over the stored
/// profile of a column unit calculated as an equilibrium column, with the component
/// efficiencies of every stage written to a report of its own.
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/UnitType.h"
#include "engine/idnames.h"
#include "engine/records.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "platform/FileHandles.h"
#include "previous/legacycalc/CaseDirectory.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/RellReportLines.h"
#include "previous/legacycalc/ReportObject.h"
#include "previous/legacycalc/ResultViews.h"
#include "previous/legacycalc/columns/RateStage.h"
#include "previous/legacycalc/columns/RateStageCommon.h"
#include "previous/legacycalc/columns/ScState.h"

#include <vector>

namespace vq4::scd {

namespace {

constexpr short MtColumnType = tav::unitCode(tav::UnitType::Scds);
constexpr short MtWrongType = 811, MtNoProfile = 812, MtPickPrompt = 1595;
constexpr int MtReportDest = 83;

/// The vapour under the bottom stage: the unit's last inlet, the connection just before its first
/// outlet.
void mtInletVapour(const EBUFFER& e, std::vector<float>& V)
{
    for (int k = 1; k < 14; ++k)
        if (e.streams[k] < 0 && e.streams[k - 1] > 0) {
            SBUFFER s {};
            if (vq4::Get_Stream_Rec(&s, e.streams[k - 1]) == 0)
                for (int i = 0; i < nc; ++i)
                    V[std::size_t(i)] = s.comp_flow[i];
            return;
        }
}

} // namespace

void std_page_header(int)
{
    newpage_header();
}

void MT_TestColumn(short unit)
{
    if (unit < 1)
        return;
    EBUFFER e {};
    if (vq4::Get_Unit_Rec(&e, unit) != 0 || e.type != MtColumnType) {
        DLL_prnmsg(MtWrongType, int(e.type));
        return;
    }
    // par[k]: parameter k of the unit.
    std::vector<float> par(251, 0.0f);
    for (int k = 1; k <= 250; ++k)
        par[std::size_t(k)] = e.params[k - 1];
    const int N = int(par[2]);
    const int fd = KVDIRopen(unit, "P", tav::OpenReadOnly, 0);
    if (fd < 0) {
        DLL_prnmsg(MtNoProfile, int(unit));
        return;
    }
    if (check_prof_size(short(fd), nc, short(N)) != 0) {
        tav::fileClose(fd);
        return;
    }
    // The chart is read when it is there; only trays rated on it need it.
    (void)engineLines(&load_flood_table);
    const int f = par[38] < 0.0f ? 1 : 0, l = par[39] > 0.0f ? N - 2 : N - 1;
    mt_trace = 1;
    mt_thermo_factor = short(par[176]);
    const RsSections c = rs_sections(par.data(), f, l, N);
    const double spacing = par[65] > 0.0f ? par[65] * 12.0 : 24.0;
    const double factor = par[175] > 0.0f ? double(par[175]) : 1.0;
    std::vector<float> V(200, 0.0f), Y(200, 0.0f), L(200, 0.0f), discard(200, 0.0f);
    std::vector<double> Emv(std::size_t(nc), 0.0), Yout(std::size_t(nc), 0.0);
    for (int s = f; s <= l; ++s) {
        rs_print("Stage = %d\n", s);
        // The vapour from the stage below, the stage's own state; a failed read leaves zeros.
        std::fill(V.begin(), V.end(), 0.0f);
        std::fill(Y.begin(), Y.end(), 0.0f);
        std::fill(L.begin(), L.end(), 0.0f);
        float T = 0.0f, P = 0.0f, third = 0.0f;
        (void)gettray(short(fd), nc, short(s + 2), &T, &P, &third, V.data(), discard.data());
        (void)gettray(short(fd), nc, short(s + 1), &T, &P, &third, Y.data(), L.data());
        if (s == N - 1 && !(par[39] > 0.0f))
            mtInletVapour(e, V);
        const int k = c.of(s);
        const double D = c.D[k] * 0.3048;
        if (int(par[56]) == 1) {
            const double pack[10] = {D,        c.H[k] * 0.3048, c.h[k] * 0.3048, par[154] * 0.001,
                                     par[155], par[156],        par[157],        par[158],
                                     par[159], par[160]};
            MT_PackSegment(pack, V.data(), L.data(), T, P, short(par[153]), Emv.data(),
                           Yout.data());
        } else if (int(par[56]) == 2) {
            double uf = 0.0, Ab = 0.0, W = 0.0, Z = 0.0;
            const short kept = istg_mt;
            istg_mt = -1;
            MT_Hydraulics(short(par[61]), V.data(), L.data(), T, P, spacing, c.option[k], factor,
                          c.D[k], c.trayData[k], &uf, &Ab, &W, &Z);
            istg_mt = kept;
            MT_TrayModel(D, Ab / 10.7639, c.weir[k] / 39.3701, W / 39.3701, uf / 3.28084,
                         Z / 39.3701, par[177], par[178] / 39.3701, short(par[162]),
                         short(par[179]), V.data(), L.data(), T, P, Emv.data(), Yout.data());
        }
        float total = 0.0f;
        std::vector<float> y(200, 0.0f);
        normalize(Y.data(), nc, y.data(), &total);
        for (int i = 0; i < nc; ++i)
            rs_print("Emv[%2d] = %12.4e Yout = %12.4e Y = %12.4e\n", i, Emv[std::size_t(i)],
                     Yout[std::size_t(i)], double(y[std::size_t(i)]));
    }
    tav::fileClose(fd);
    free_flood_table();
    mt_thermo_factor = 0;
    mt_trace = 0;
}

void MT_test()
{
    tav::PreviousEngineRules rules;
    // The picker and the test read the units and streams from the engine's records.
    loadEngineRecords();
    const int saved = Get_Rpt_Dest();
    Set_Rpt_Dest(MtReportDest);
    Open_Report(&std_page_header, 0);
    char prompt[100] = {};
    Get_Stri(MtPickPrompt, prompt);
    short types[1] = {MtColumnType};
    short ids[1] = {0};
    if (Sel_Unit_Ids(ids, 1, 1, types, prompt) > 0)
        MT_TestColumn(ids[0]);
    prn_newline();
    Close_Report(0);
    Set_Rpt_Dest(saved);
}

} // namespace vq4::scd
