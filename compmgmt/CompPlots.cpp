// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Component property plots and database property plots.
#include "compmgmt/CompPlots.h"

#include "compdb/ppx/ppxfiles.h"
#include "compmgmt/CompDataForms.h"
#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/QuantityCodes.h"
#include "engine/balances.h"
#include "engine/thermo/JobComponents.h"
#include "forms/CompPickers.h"
#include "forms/DoSSForm.h"
#include "forms/FormContext.h"
#include "plots/PlotCalls.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int Points = 30;
/// Millimetres of mercury to psia, and pascal to psia.
constexpr double MmHgToPsia = 0.019337;

/// The text of a message of the engine's message file.
std::string messageString(short n)
{
    char text[300] = {};
    Get_Stri(n, text);
    return text;
}

void putText(char (&field)[81], const std::string& text)
{
    std::snprintf(field, sizeof field, "%s", text.c_str());
}

/// The curves of "CPLOTO", in the order plotted.
enum class Kind
{
    Dippr,
    Antoine,
    Polynomial,
    Viscosity
};
struct Curve
{
    Kind kind;
    int dataId; ///< the correlation plotted, or whose range is used
    int unitCode;
    short label;
};
constexpr std::array<Curve, 15> Curves = {{{Kind::Dippr, 66, 13, 3136},
                                           {Kind::Dippr, 65, 13, 3137},
                                           {Kind::Dippr, 67, 4, 3138},
                                           {Kind::Dippr, 68, 35, 3139},
                                           {Kind::Dippr, 71, 38, 3140},
                                           {Kind::Dippr, 70, 38, 3141},
                                           {Kind::Dippr, 69, 38, 3142},
                                           {Kind::Dippr, 74, 14, 3143},
                                           {Kind::Dippr, 73, 14, 3144},
                                           {Kind::Dippr, 76, 28, 3145},
                                           {Kind::Dippr, 75, 28, 3146},
                                           {Kind::Dippr, 77, 15, 3147},
                                           {Kind::Antoine, 67, 4, 3148},
                                           {Kind::Polynomial, 71, 38, 3149},
                                           {Kind::Viscosity, 73, 14, 3150}}};

/// The ticks of "CPLOTO", kept for the program's run.
std::array<std::int16_t, 15>& plotTicks()
{
    static std::array<std::int16_t, 15> ticks {};
    return ticks;
}

/// One curve of a component: refused with its message when its data fail the curve's
/// conditions (1), else plotted (0).
int plotCurve(const Curve& curve,
              short id,
              CP_RECORD* cp,
              CHEMC_RECORD* chem,
              COMP_MISC* misc,
              const char* name,
              float tcK)
{
    const tav::DipprRef ref = tav::dipprRef(curve.dataId, cp, chem, misc);
    double tmin = *ref.tmin / 1.8, tmax = *ref.tmax / 1.8;
    char refusal[200] = {};
    switch (curve.kind) {
    case Kind::Dippr:
        if (!(tmin > 0 && tmax > 0 && ref.c[0] != 0.0f && *ref.eq != 0))
            std::snprintf(refusal, sizeof refusal,
                          "DIPPR TLow = %g, THigh = %g, DataA = %g, EqnNo = %d", tmin, tmax,
                          double(ref.c[0]), int(*ref.eq));
        break;
    case Kind::Antoine:
        if (!(tmin > 0 && tmax > 0 && cp->avp[0] != 0.0f))
            std::snprintf(refusal, sizeof refusal, "Antoine TLow = %g, THigh = %g, DataA = %g",
                          tmin, tmax, double(cp->avp[0]));
        break;
    case Kind::Polynomial:
        if (tmin <= 0)
            tmin = 100.0;
        if (tmax <= 0)
            tmax = 1000.0;
        if (cp->ighc[0] == 0.0f)
            std::snprintf(refusal, sizeof refusal, "IGPoly TLow = %g, THigh = %g, DataA = %g", tmin,
                          tmax, double(cp->ighc[0]));
        break;
    case Kind::Viscosity:
        if (!(tmin > 0 && tmax > 0 && cp->lvisc[0] != 0.0f))
            std::snprintf(refusal, sizeof refusal, "Lvis2 TLow = %g, THigh = %g, DataA = %g", tmin,
                          tmax, double(cp->lvisc[0]));
        break;
    }
    if (refusal[0] != '\0') {
        Disp_Error_String(refusal);
        return 1;
    }
    if (!(tmin < tmax))
        tmax = tmin + 0.001;

    auto plot = std::make_unique<PLOT_WK>();
    std::vector<float> xy(2 * Points);
    const std::string label = messageString(curve.label);
    putText(plot->title, label + ": " + name + " (" + ShowCompIDStr(id) + ")");
    putText(plot->x_label, Get_Temperature_Str());
    putText(plot->y_label,
            curve.kind == Kind::Antoine ? Get_Pressure_Str() : Get_Eng_Str(curve.unitCode));
    putText(plot->legend[0], label);
    plot->n_curves = 1;
    plot->n_points[0] = Points;
    const double step = (tmax - tmin) / (Points - 1);
    const double factor = tav::dipprToInternal(curve.unitCode, cp->mw);
    for (int j = 0; j < Points; ++j) {
        const double t = tmin + j * step;
        double y = 0.0;
        switch (curve.kind) {
        case Kind::Dippr:
            y = Get_Eng_Field(tav::dipprValue(ref, t, tcK) * factor, curve.unitCode);
            break;
        case Kind::Antoine:
            y = Get_Pressure(std::exp(cp->avp[0] - cp->avp[1] / (t + cp->avp[2])) * MmHgToPsia);
            break;
        case Kind::Polynomial: {
            const float* c = cp->ighc;
            y = Get_Eng_Field(c[0] + t * (c[1] + t * (c[2] + t * (c[3] + t * (c[4] + t * c[5])))),
                              38);
            break;
        }
        case Kind::Viscosity:
            y = Get_Eng_Field(std::pow(10.0, cp->lvisc[0] * (1.0 / t - 1.0 / cp->lvisc[1])), 14);
            break;
        }
        xy[std::size_t(2 * j)] = Get_Temperature(t * 1.8);
        xy[std::size_t(2 * j + 1)] = float(y);
    }
    plotxy(plot.get(), xy.data());
    return 0;
}

/// The points of a database curve over its range, or the common range when one is given.
std::vector<double> curveTemperatures(double low, double high, const tav::DbPlotRange& range)
{
    if (range.high > 0.0) {
        low = range.low;
        high = range.high;
    }
    const int n = std::max(range.points, 2);
    std::vector<double> t(static_cast<std::size_t>(n));
    const double step = (high - low) / (n - 1);
    for (int i = 0; i < n; ++i)
        t[std::size_t(i)] = low + i * step;
    return t;
}

/// Writes the x values of the points and y = 0: a zero curve.
short zeroCurve(const std::vector<double>& t, float* xy)
{
    for (std::size_t i = 0; i < t.size(); ++i) {
        xy[2 * i] = Get_Temperature(t[i] * 1.8);
        xy[2 * i + 1] = 0.0f;
    }
    return 1;
}

struct DbChoice
{
    short title;
    int unitCode;
    int dataId; ///< DIPPR correlation; 0 polynomial, -1 Antoine
};
constexpr std::array<DbChoice, 14> DbChoices = {{{3140, 38, 71},
                                                 {3149, 38, 0},
                                                 {3143, 14, 74},
                                                 {3145, 28, 76},
                                                 {3138, 4, 67},
                                                 {3148, 4, -1},
                                                 {3136, 13, 66},
                                                 {3141, 38, 70},
                                                 {3139, 35, 68},
                                                 {3144, 14, 73},
                                                 {3146, 28, 75},
                                                 {3147, 15, 77},
                                                 {3137, 13, 65},
                                                 {3142, 38, 69}}};

tav::DbPlotRange s_range;

} // namespace

namespace tav {

double dipprToInternal(int unitCode, double mw)
{
    switch (unitCode) {
    case 4:
        return (1.0 / tav::PaPerPsia);
    case 13:
        return mw * 0.06242796;
    case 14:
    case 15:
        return 1000.0;
    case 28:
        return 0.5777875;
    case 35:
        return 0.0004299209;
    case 38:
        return 0.000238845;
    default:
        return 1.0;
    }
}

} // namespace tav

int Plot_Comp_Data(short id, CP_RECORD* cp, CHEMC_RECORD* chem, COMP_MISC* misc, ION_DATA*, short*)
{
    auto& ticks = plotTicks();
    if (Do_SS_Form("CPLOTO", ticks.data(), id, 0, sizeof ticks) == 0)
        return 0;
    const float tcK = float(cp->tc / 1.8);
    char name[17] = {};
    std::memcpy(name, cp->name, 16);
    int result = 0;
    for (std::size_t k = 0; k < Curves.size(); ++k)
        if (ticks[k] != 0)
            result = plotCurve(Curves[k], id, cp, chem, misc, name, tcK);
    return result;
}

short Plot_Comp_ID(short id)
{
    // A component that cannot be read keeps its zeroed records: every curve is then refused.
    return tav::runOnComponent(id, &Plot_Comp_Data);
}

short plot_dippr_curve(const CP_RECORD* cp,
                       CHEMC_RECORD* chem,
                       COMP_MISC* misc,
                       int dataId,
                       int unitCode,
                       const tav::DbPlotRange& range,
                       float* xy)
{
    const tav::DipprRef ref = tav::dipprRef(dataId, const_cast<CP_RECORD*>(cp), chem, misc);
    const double low = *ref.tmin / 1.8, high = *ref.tmax / 1.8;
    const std::vector<double> t = curveTemperatures(low, high, range);
    if (!(low > 0.0 && high > 0.0) || ref.c[0] == 0.0f || *ref.eq == 0)
        return zeroCurve(t, xy);
    const double tcK = cp->tc / 1.8;
    const double factor = tav::dipprToInternal(unitCode, cp->mw);
    for (std::size_t i = 0; i < t.size(); ++i) {
        xy[2 * i] = Get_Temperature(t[i] * 1.8);
        xy[2 * i + 1] = float(Get_Eng_Field(tav::dipprValue(ref, t[i], tcK) * factor, unitCode));
    }
    return 0;
}

short plot_polynomial_curve(const CP_RECORD* cp,
                            const CHEMC_RECORD* chem,
                            const tav::DbPlotRange& range,
                            float* xy)
{
    double low = chem->dighc_tmin / 1.8, high = chem->dighc_tmax / 1.8;
    if (low <= 0.0)
        low = 100.0;
    if (high <= 0.0)
        high = 1000.0;
    const std::vector<double> t = curveTemperatures(low, high, range);
    if (cp->ighc[0] == 0.0f)
        return zeroCurve(t, xy);
    const float* c = cp->ighc;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double T = t[i];
        xy[2 * i] = Get_Temperature(T * 1.8);
        xy[2 * i + 1] = float(
            Get_Eng_Field(c[0] + T * (c[1] + T * (c[2] + T * (c[3] + T * (c[4] + T * c[5])))), 38));
    }
    return 0;
}

short plot_antoine_curve(const CP_RECORD* cp,
                         const CHEMC_RECORD* chem,
                         const tav::DbPlotRange& range,
                         float* xy)
{
    const double tcK = cp->tc / 1.8;
    double low = chem->dvp_tmin / 1.8, high = chem->dvp_tmax / 1.8;
    if (low <= 0.0)
        low = 0.2 * tcK;
    if (high <= 0.0)
        high = 0.95 * tcK;
    const std::vector<double> t = curveTemperatures(low, high, range);
    if (cp->avp[0] == 0.0f || !(low > 0.0 && high > 0.0))
        return zeroCurve(t, xy);
    const float* c = cp->avp;
    for (std::size_t i = 0; i < t.size(); ++i) {
        xy[2 * i] = Get_Temperature(t[i] * 1.8);
        xy[2 * i + 1] = Get_Pressure(std::exp(c[0] - c[1] / (c[2] + t[i])) * MmHgToPsia);
    }
    return 0;
}

void plot_db_property(short choice,
                      short count,
                      short ids[],
                      CP_RECORD* cp[],
                      CHEMC_RECORD* chemc[],
                      COMP_MISC* misc[])
{
    (void)ids;
    const DbChoice& c = DbChoices[std::size_t(choice)];
    const int n = std::max(s_range.points, 2);
    auto plot = std::make_unique<PLOT_WK>();
    putText(plot->title, messageString(c.title));
    putText(plot->x_label, Get_Temperature_Str());
    putText(plot->y_label, Get_Eng_Str(c.unitCode));
    const int curves = std::min<int>(count, tav::plots::MaxCurves);
    plot->n_curves = short(curves);
    std::vector<float> xy(std::size_t(2 * n * curves));
    for (int k = 0; k < curves; ++k) {
        char name[17] = {};
        std::memcpy(name, cp[k]->name, 16);
        putText(plot->legend[k], name);
        plot->n_points[k] = n;
        plot->curve_style[k] = 0;
        Set_Form_MW(cp[k]->mw);
        LoadUsrEqnCrit(cp[k]->tc, cp[k]->pc, 14.696);
        float* out = xy.data() + std::size_t(2 * n * k);
        if (c.dataId > 0)
            plot_dippr_curve(cp[k], chemc[k], misc[k], c.dataId, c.unitCode, s_range, out);
        else if (c.dataId == 0)
            plot_polynomial_curve(cp[k], chemc[k], s_range, out);
        else
            plot_antoine_curve(cp[k], chemc[k], s_range, out);
        Set_Form_MW(0.0f);
    }
    ppxy(plot.get(), xy.data());
}

void Plot_DB(short all)
{
    std::vector<short> ids;
    if (all == 1) {
        ids.assign(idcom, idcom + std::max<short>(nc, 0));
    } else {
        std::vector<short> picked(200, 0);
        const short n = Select_Bip_Comps(picked.data(), 200, 1);
        ids.assign(picked.begin(), picked.begin() + std::max<short>(n, 0));
    }
    if (ids.empty())
        return;
    s_range = tav::DbPlotRange {};
    s_range.points = 0;
    const std::size_t count = ids.size();
    std::vector<std::unique_ptr<CP_RECORD>> cps(count);
    std::vector<std::unique_ptr<CHEMC_RECORD>> chems(count);
    std::vector<COMP_MISC> miscs(count);
    std::vector<CP_RECORD*> cpPtr(count);
    std::vector<CHEMC_RECORD*> chemPtr(count);
    std::vector<COMP_MISC*> miscPtr(count);
    Prepare_COMPDB();
    for (std::size_t k = 0; k < count; ++k) {
        cps[k] = std::make_unique<CP_RECORD>();
        chems[k] = std::make_unique<CHEMC_RECORD>();
        miscs[k] = COMP_MISC {};
        ION_DATA ion {};
        short work[100] = {};
        Read_PPX_Data(ids[k], cps[k].get(), chems[k].get(), &miscs[k], &ion, work);
        cpPtr[k] = cps[k].get();
        chemPtr[k] = chems[k].get();
        miscPtr[k] = &miscs[k];
    }
    CloseOut_COMPDB();
    std::array<float, 4> form = {0.0f, 0.0f, 0.0f, 30.0f};
    if (Do_SS_Form("PLDB", form.data(), 0, 0, sizeof form) <= 0)
        return;
    const short choice = short(form[0]);
    double low = form[1] > 0.0f ? form[1] : Put_Temperature(0.00001);
    double high = form[2] > 0.0f ? form[2] : Put_Temperature(0.00001);
    s_range.points = std::max(int(form[3]), 2);
    if (!(low < high))
        low = high = 0.0;
    s_range.low = low / 1.8;
    s_range.high = high / 1.8;
    if (choice >= 0 && choice <= 13)
        plot_db_property(choice, short(count), ids.data(), cpPtr.data(), chemPtr.data(),
                         miscPtr.data());
}
