// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The exports of the membrane plug-in "Kelnor Membrane Model": its parameter table, the
/// calculation of a residue and a permeate from one gaseous feed by one of four calculation
/// types, the outlet temperature from an enthalpy balance with the previous engine's flashes,
/// and the report.
#include "basekit/MsgBoxes.h"
#include "basekit/NkDataArray.h"
#include "basekit/NkObArray.h"
#include "basekit/StringFuncs.h"
#include "compdb/NkCompArray.h"
#include "platform/DynLib.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/KelnorADD1/MembraneDlgMembers.h"
#include "previous/KelnorADD1/MembraneModel.h"
#include "previous/legacycalc/RellFlash.h"
#include "previous/legacycalc/RellMessages.h"
#include "previous/reportkit4/BuildReportArray.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "resources/sharedres/ResourceChain.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace vq4 {

namespace {

constexpr const char* MembraneModelName = "Kelnor Membrane Model";
constexpr const char* MembraneReportTemplate = "ADD1";
constexpr unsigned MsgMissingReportFile = 43070;
// Keys 0 to 31. A key is also the row's index in MembraneTable, and the code looks rows up as
// MembraneTable[key], so a row cannot move without changing its key.
constexpr int MembraneRows = 32;
// The component fluxes fill keys 7 to 31, component c (from 1) at key 6 + c, so 7 + FluxRows has
// to equal MembraneRows.
constexpr int FluxRows = 25;
/// Component positions of the model's arrays and of the engine's flash vectors.
constexpr std::size_t MaxComponents = 200;

// The label's string id follows from the key: key 5 gives 32772, the string "Residue pressure
// drop". Key 0 has no label and gets 0.
constexpr UnitOpData row(unsigned id, int kind, int unitKind, const char* format)
{
    return UnitOpData {id, id == 0 ? 0u : 32767u + id, kind, unitKind, format};
}

// Kind 1 marks the two integer rows, 1 and 3, and kind 3 the reals; membraneValue picks its way of
// reading by this kind. Rows 7 to 31 are alike and are filled by the loop.
const std::array<UnitOpData, MembraneRows> MembraneTable = [] {
    std::array<UnitOpData, MembraneRows> t {};
    t[0] = row(0, 0, 0, nullptr);
    t[1] = row(1, 1, 0, "%d");
    t[2] = row(2, 3, 11, "%g");
    t[3] = row(3, 1, 0, "%u");
    t[4] = row(4, 3, 0, "%g");
    t[5] = row(5, 3, 20, "%g");
    t[6] = row(6, 3, 20, "%g");
    for (unsigned i = 7; i < MembraneRows; ++i)
        t[i] = row(i, 3, 0, "%g");
    return t;
}();

const tav::res::ResourceModule& membraneResources()
{
    // Built once, on the first call, and kept for the life of the library, so a scope can hold its
    // address.
    static const tav::res::ResourceModule module = [] {
        tav::res::ResourceModule m("KelnorADD1");
        const char* const texts[] = {"Calculation type",         "Membrane area",
                                     "Residue component number", "Residue concentration",
                                     "Residue pressure drop",    "Permeate pressure"};
        // The text order is the key order: texts[0] becomes string 32768, the label id that row()
        // gives key 1.
        for (unsigned i = 1; i <= 6; ++i)
            m.addString(32767 + i, texts[i - 1]);
        // Continues the numbering after the six settings: component 1 gets 32774, the label id of
        // key 7, and component 25 gets 32798, that of key 31.
        for (unsigned c = 1; c <= FluxRows; ++c)
            m.addString(32767 + 6 + c, "Component #" + std::to_string(c) + " flux");
        return m;
    }();
    return module;
}

/// The model, library-wide as the host's run loop calculates one unit at a time.
MembraneModel& model()
{
    static MembraneModel m;
    return m;
}

double real(const UnitOpDataArray& data, unsigned key)
{
    // A key that yields no value reads as 0, which callers take as "not given". The last argument
    // is 0 here, while the dialog and the report pass 1 to get the user's units.
    double v = 0;
    data.UnloadFloatObj(v, MembraneTable[key], 0);
    return v;
}

/// The failures the model reports with a beep and the error line.
int failWith(const char* text)
{
    // Returns 0, the failure result of the calculation, so that a caller can report and leave in
    // one statement.
    NkBeep(64);
    Disp_Error_String(text);
    return 0;
}

/// Flash vectors by position in the job's component list.
struct FlashVectors
{
    std::vector<float> feed = std::vector<float>(MaxComponents, 0.0f);
    // Members are initialised in declaration order, so vap has its full length before liq, k and
    // species copy it.
    std::vector<float> vap = std::vector<float>(MaxComponents), liq = vap, k = vap, species = vap;
};

void fillFeed(const StreamDataArray& s, const NkCompArray& comps, FlashVectors& v)
{
    // Clearing first keeps every position past the job's last component at 0. The entries are
    // component flow rates, not fractions.
    std::fill(v.feed.begin(), v.feed.end(), 0.0f);
    for (int i = 0; i < comps.GetSize() && std::size_t(i) < MaxComponents; ++i)
        v.feed[std::size_t(i)] = float(s.GetCompFlowRate(comps.GetCompID(i)));
}

/// Flashes the outlet at the temperature and its own pressure: its heat rate and vapour fraction
/// become the flash's; the heat rate, or NaN when the flash failed.
double flashAt(StreamDataArray& s, const NkCompArray& comps, double t)
{
    FlashVectors v;
    fillFeed(s, comps, v);
    float vflow = 0, lflow = 0, hv = 0, hl = 0, htot = 0, vf = 0, dh = 0;
    // The trial temperature is written to the stream before the flash, so it stays there whatever
    // the flash returns. The outlets thus end up at the temperature of the last trial.
    s.PutTemperature(t);
    const unsigned status =
        TPFlash(v.feed.data(), 1.0, t, s.GetPressure(), v.vap.data(), v.liq.data(), &vflow, &lflow,
                &hv, &hl, &htot, &vf, v.k.data(), &dh, v.species.data());
    // The NaN passes through the sum in the balance, where the bracket search tests for it.
    if (status != 0)
        return std::nan("");
    s.PutHeatRate(htot);
    s.PutMoleVaporFrac(vf);
    return htot;
}

/// The outlet temperature that closes the enthalpy balance; 0 on failure.
int outletTemperature(const StreamDataArray& feed,
                      StreamDataArray& residue,
                      StreamDataArray& permeate,
                      const NkCompArray& comps)
{
    FlashVectors v;
    fillFeed(feed, comps, v);
    const double hFeed = feed.GetHeatRate();
    float vflow = 0, lflow = 0, t = 0, hv = 0, hl = 0, htot = 0, vf = 0;
    // Flashes the feed at its own pressure and heat rate to get a starting temperature. If that
    // fails, the feed's stored temperature replaces whatever the call left in t.
    if (HSPFlash(v.feed.data(), feed.GetPressure(), hFeed, 0, feed.GetTemperature(), v.vap.data(),
                 v.liq.data(), &vflow, &lflow, &t, &hv, &hl, &htot, v.k.data(), &vf,
                 v.species.data()) != 0)
        t = float(feed.GetTemperature());
    // The relative imbalance, 0 when the outlets carry the feed's heat rate: with a feed of 100
    // and outlets of 60 and 38 it is 0.02. Each call also rewrites the temperature of both outlets
    // and, where the flash succeeds, their heat rate and vapour fraction.
    const auto r = [&](double temp) {
        return 1 - (flashAt(residue, comps, temp) + flashAt(permeate, comps, temp)) / hFeed;
    };
    // The search starts above the expected answer with a window 10 wide: t = 300 gives 325 and
    // 315.
    double t1 = t + 25.0, t2 = t1 - 10.0;
    double r1 = r(t1), r2 = r(t2);
    // Slides the window down by 10 at a time until the imbalance changes sign between its ends,
    // which the bisection below needs.
    while ((r1 < 0) == (r2 < 0)) {
        t1 -= 10;
        t2 -= 10;
        // Two failed flashes also compare as equal signs, since NaN < 0 is false, so NaN is tested
        // here. With the feed and t both at 300, t2 starts at 315 and the search gives up at the
        // twelfth shift, when t2 is 195.
        if (t2 < feed.GetTemperature() - 100 || std::isnan(r1) || std::isnan(r2)) {
            Gprintf(0, "membrane outlet Ts are too low, T calcs aborted\n");
            // Called for its effect on the outlets, which are left as flashed at the lowest
            // temperature reached; the value is not needed.
            r(t2);
            return 0;
        }
        r1 = r(t1);
        r2 = r(t2);
    }
    // Bisection between t1 and t2. The limit of 200 halvings only ends a search whose imbalance
    // does not get within the tolerance.
    for (int it = 0; it < 200; ++it) {
        const double mid = (t1 + t2) / 2;
        const double rm = r(mid);
        // The tolerance is 0.01 % of the feed's heat rate. No final flash is needed, as r(mid) has
        // just left both outlets at this temperature.
        if (std::abs(rm) <= 0.0001)
            return 1;
        if ((rm < 0) == (r1 < 0) && (rm < 0) == (r2 < 0))
            return failWith("Error in T for Membrane");
        // The midpoint replaces the end whose sign it shares, so the sign change stays between t1
        // and t2.
        if ((rm < 0) == (r1 < 0)) {
            t1 = mid;
            r1 = rm;
        } else {
            t2 = mid;
            r2 = rm;
        }
    }
    return failWith("Error in T for Membrane");
}

// Returns 1 on success and 0 on failure. Inlet 0 is the feed, outlet 0 the residue and outlet 1
// the permeate. The feed is only read; results go to the outlets and back into the unit's data.
int membraneCalculate(UnitOpDataArray* data, NkObArray* inlets, NkObArray* outlets)
{
    const tav::res::ResourceScope scope(&membraneResources());
    // A null array and one with too few streams both give a null pointer here, so a single test
    // below covers every missing stream.
    const auto* feed =
        inlets && inlets->GetSize() > 0 ? static_cast<StreamDataArray*>(inlets->GetAt(0)) : nullptr;
    auto* residue = outlets && outlets->GetSize() > 0
                        ? static_cast<StreamDataArray*>(outlets->GetAt(0))
                        : nullptr;
    auto* permeate = outlets && outlets->GetSize() > 1
                         ? static_cast<StreamDataArray*>(outlets->GetAt(1))
                         : nullptr;
    const NkCompArray* comps = GetCompArray();
    if (!data || !feed || !residue || !permeate || !comps || comps->GetSize() == 0)
        return 0;

    // 1. A gaseous feed only.
    if (feed->GetMoleVaporFrac() < 0.99)
        return failWith("The input stream is partially liquid.");

    // 2. Set-up.
    MembraneModel& m = model();
    int type = 0;
    data->UnloadIntObj(type, MembraneTable[1]);
    unsigned keyComp = 0;
    data->UnloadUIntObj(keyComp, MembraneTable[3]);
    // Caps the count at the length of the flash vectors; the model's arrays are sized to it below.
    const std::size_t nc = std::min<std::size_t>(std::size_t(comps->GetSize()), MaxComponents);
    m.type = type;
    // The stored percentage becomes a fraction: 5 gives 0.05.
    m.ct = real(*data, 4) * 0.01;
    // The data counts components from 1 and the model from 0, so component 3 becomes index 2. A
    // missing number gives -1, which falls back to the first component, as does a number past the
    // list.
    m.k = int(keyComp) - 1;
    if (m.k < 0 || std::size_t(m.k) >= nc)
        m.k = 0;
    // Kept in the stream's own flow unit for the fractions and the permeate total; the model works
    // with the converted Ff.
    const double feedTotal = feed->GetTotalFlow();
    m.Ff = feedTotal * MembraneFlowFactor;
    m.Pf = feed->GetPressure() > 0 ? feed->GetPressure() : 100.0;
    const double drop = real(*data, 5);
    // A negative or missing drop counts as none.
    m.Pr = m.Pf - (drop > 0 ? drop : 0.0);
    residue->PutPressure(m.Pr);
    const double permeatePressure = real(*data, 6);
    // Without a stored value the permeate pressure is a quarter of the feed's: 2000 gives 500.
    m.Pp = permeatePressure > 0 ? permeatePressure : m.Pf * 0.25;
    permeate->PutPressure(m.Pp);
    m.Pr = std::min(m.Pr, m.Pf);
    // The model is given a permeate pressure no higher than the residue's: with Pr at 1000 and Pp
    // at 1200, Pp becomes 200.
    if (m.Pp > m.Pr)
        m.Pp = 0.2 * m.Pr;
    m.z.assign(nc, 0.0);
    m.Q.assign(nc, 0.0);
    std::vector<double> pl(FluxRows, 0.0);
    for (std::size_t c = 0; c < std::size_t(FluxRows); ++c) {
        // A negative entry stands for the default of 80, while 0 stays 0. The replaced value is
        // written back to the data after a successful run.
        pl[c] = real(*data, unsigned(7 + c));
        if (pl[c] < 0)
            pl[c] = 80;
    }
    for (std::size_t i = 0; i < nc; ++i) {
        // Mole fractions of the feed, for example 30 of 120 gives 0.25; an empty feed gives zeros
        // instead of a division by 0.
        m.z[i] = feedTotal > 0 ? feed->GetCompFlowRate(comps->GetCompID(int(i))) / feedTotal : 0.0;
        // Components past the table's 25 have no permeance: they stay on the feed side.
        m.Q[i] = i < pl.size() ? pl[i] * MembraneGpuFactor : 0.0;
    }
    m.x = m.z;
    m.y.assign(nc, 0.0);
    m.w.assign(nc, 0.0);
    // The logarithmic mean of the feed and residue pressures: 1000 and 900 give about 949.1. Equal
    // pressures would make it 0 / 0, so Pf is used directly.
    if (type == 0 || type == 1 || type == 3)
        m.Ph = m.Pr != m.Pf ? (m.Pr - m.Pf) / std::log(m.Pr / m.Pf) : m.Pf;

    // Stays 1 for type 2, which needs no temperature balance.
    int result = 1;
    if (type == 0 || type == 3) {
        if (!m.concentrationType())
            return 0;
        // Checked here so that an unconverged run leaves before any outlet flow is written.
        if (m.n >= 2000)
            return failWith("This module did not converge.");
    } else if (type == 1) {
        // Type 1 starts from the entered area, key 2, where types 0 and 3 work towards a
        // concentration.
        m.areaType(real(*data, 2));
    } else if (type == 2) {
        *residue = *feed;
        // Type 2 separates nothing: the residue takes over the feed, at the feed's pressure
        // instead of the one set above, and the permeate is zeroed.
        residue->PutPressure(feed->GetPressure());
        StreamDataArray empty;
        *permeate = empty;
        permeate->PutStreamData(StreamPressureID, 0.0, 1);
        permeate->PutStreamData(StreamTemperatureID, 0.0, 1);
        permeate->PutMoleVaporFrac(0.0);
        permeate->PutStreamData(StreamTotalFlowID, 0.0, 1);
        permeate->PutStreamData(StreamHeatRateID, 0.0, 1);
    }

    if (type == 0 || type == 1 || type == 3) {
        // 8. The outlets at the feed's temperature, then at the one that balances the enthalpy.
        const double t = feed->GetTemperature();
        const double heat = feed->GetHeatRate();
        residue->PutTemperature(t);
        permeate->PutTemperature(t);
        residue->PutMoleVaporFrac(1.0);
        permeate->PutMoleVaporFrac(1.0);
        // A provisional split of the heat rate by flow: heat 1000 with Ff 10 and Fr 7 gives the
        // residue 700. The flashes in the temperature search replace it.
        residue->PutHeatRate(m.Ff > 0 ? heat * m.Fr / m.Ff : 0.0);
        permeate->PutHeatRate(m.Ff > 0 ? heat * m.Fp / m.Ff : 0.0);
        // Converts the model's flow back to the streams' unit.
        const double residueTotal = m.Fr * MembraneFlowBack;
        for (std::size_t i = 0; i < nc; ++i) {
            const unsigned id = comps->GetCompID(int(i));
            // The permeate is what the feed brought less what stayed: the two balance exactly
            // in the stored values.
            residue->PutCompFlowRate(id, residueTotal * m.x[i]);
            permeate->PutCompFlowRate(id, feed->GetCompFlowRate(id) - residue->GetCompFlowRate(id));
        }
        residue->PutTotalFlow(residueTotal);
        permeate->PutTotalFlow(feedTotal - residue->GetTotalFlow());
        // Has to come after the flows and pressures are stored, because flashAt reads both from
        // the outlet streams.
        result = outletTemperature(*feed, *residue, *permeate, *comps);
    }

    // 9. The step counter of this calculation: the types that step along the area set it; the
    // others leave it as another unit's calculation left it, so it says nothing about them.
    if ((type == 0 || type == 1 || type == 3) && m.n >= 2000)
        return failWith("This module did not converge.");
    // A failed balance leaves before the write-back, so the unit's data keeps its former values.
    if (!result)
        return 0;
    // Type 2 computes no area, so the entered one stays.
    if (type == 0 || type == 1 || type == 3)
        data->LoadFloatObj(MembraneTable[2], m.A, 0);
    // Writes back the values as the run used them: key 4 as stored, in percent, and the 25
    // permeances with their defaults filled in, key 9 coming from pl[2].
    for (unsigned key = 4; key < MembraneRows; ++key) {
        const double v = key >= 7 ? pl[key - 7] : real(*data, key);
        // Of the keys below 7 only 4 is written; the pressure keys 5 and 6 stay as entered, so a
        // default used for them is not stored.
        if (key < 7 && key != 4)
            continue;
        data->LoadFloatObj(MembraneTable[key], v, 0);
    }
    return 1;
}

/// The unit whose report is being built (meaningful during UOPDLLBuildReport only).
const UnitOpDataArray*& reportData()
{
    // The keyword functions have a fixed signature without the unit's data, so they reach it
    // through this pointer. It is returned by reference so that UOPDLLBuildReport can set it.
    static const UnitOpDataArray* data = nullptr;
    return data;
}

int membraneIdentity(std::vector<std::string>&,
                     std::string& out,
                     const std::string& format,
                     const std::string&,
                     int,
                     int)
{
    const UnitOpID* id = reportData() ? reportData()->GetUnitOpID() : nullptr;
    if (!id)
        return 1;
    // User id 12 with the label "M-1" prints as "12 - M-1"; without a label only the number is
    // printed.
    std::string identity = std::to_string(id->m_userID);
    if (!id->m_label.empty())
        identity += " - " + id->m_label;
    FormatReportField(out, format, identity);
    return 1;
}

// Declared ahead because the functions below look up their row in the table while the table itself
// holds pointers to them.
extern const std::array<BldRptTable, 58> MembraneReportTable;

/// An integer or real item, printed when it is not 0 (reals in the user's units of their class).
int membraneValue(std::vector<std::string>&,
                  std::string& out,
                  const std::string& format,
                  const std::string&,
                  int rowIndex,
                  int)
{
    if (!reportData())
        return 1;
    // Goes from the report row to its key and then to the key's definition: report row 8,
    // C_FLUX_2, has id 8 and so reads key 8.
    const UnitOpData& key = MembraneTable[MembraneReportTable[std::size_t(rowIndex)].id];
    if (key.m_ValueType == 1) {
        int v = 0;
        if (reportData()->UnloadIntObj(v, key) && v != 0)
            FormatReportField(out, format, double(v));
    } else {
        double v = 0;
        if (reportData()->UnloadFloatObj(v, key, 1) && v != 0)
            FormatReportField(out, format, v);
    }
    return 1;
}

/// A conditional section ends here.
int membraneSectionEnd(
    std::vector<std::string>&, std::string&, const std::string&, const std::string&, int, int)
{
    return 0;
}

/// A component's section is printed when its permeance is at least 0.5 gpu.
int membraneFluxCheck(std::vector<std::string>&,
                      std::string&,
                      const std::string&,
                      const std::string&,
                      int rowIndex,
                      int)
{
    if (!reportData())
        return 0;
    // Report row 33 has id 7, the first component's key. A stored 0.4 leaves the section out and
    // 0.5 prints it.
    return real(*reportData(), MembraneReportTable[std::size_t(rowIndex)].id) >= 0.5 ? 1 : 0;
}

/// The 58 keywords of the report template: the identity, the six settings, the 25 permeances,
/// the end of a conditional section and the 25 checks that open a component's section.
const std::array<BldRptTable, 58> MembraneReportTable = [] {
    // Static because the table keeps only c_str() pointers into these strings. Slots 0 to 24 hold
    // the value keywords and 25 to 49 the check keywords; each is assigned before its pointer is
    // taken and not changed afterwards.
    static std::array<std::string, 50> names;
    std::array<BldRptTable, 58> t {};
    t[0] = {0, "UNIT_ID", membraneIdentity};
    const char* const settings[] = {"CALC_TYPE", "M_AREA", "R_COMP_NO",
                                    "R_CONC",    "R_PRES", "P_PRES"};
    // Up to report row 31, the row index and the key are the same number.
    for (unsigned i = 0; i < 6; ++i)
        t[1 + i] = {1 + i, settings[i], membraneValue};
    for (unsigned c = 0; c < 25; ++c) {
        names[c] = "C_FLUX_" + std::to_string(c + 1);
        t[7 + c] = {7 + c, names[c].c_str(), membraneValue};
    }
    t[32] = {0, "SECTION_END", membraneSectionEnd};
    for (unsigned c = 0; c < 25; ++c) {
        char name[16];
        // The check keywords pad the number to two digits and the value keywords do not: component
        // 3 has CHK_FLUX_03 and C_FLUX_3.
        std::snprintf(name, sizeof name, "CHK_FLUX_%02u", c + 1);
        names[25 + c] = name;
        t[33 + c] = {7 + c, names[25 + c].c_str(), membraneFluxCheck};
    }
    return t;
}();

} // namespace

} // namespace vq4

extern "C" {

const char* UOPDLLGetName()
{
    return vq4::MembraneModelName;
}

NkDataArray* UOPDLLLoadXRefArray()
{
    // Has to be in place before the loop, which loads each row's label by its string id.
    const tav::res::ResourceScope scope(&vq4::membraneResources());
    auto* list = new NkDataArray;
    for (const vq4::UnitOpData& r : vq4::MembraneTable)
        list->Add(new vq4::UnitOpDataDescriptor(r, tav::res::loadString(r.m_LabelID)));
    return list;
}

int UOPDLLGetUserInput(unsigned,
                       unsigned userID,
                       const std::string& label,
                       vq4::UnitOpDataArray* data,
                       NkObArray*,
                       NkObArray*)
{
    const tav::res::ResourceScope scope(&vq4::membraneResources());
    // The dialog lives in the plug-in's window library, loaded only to run it.
    tav::DynLib window;
    // A library that does not open and a symbol that is not found both give null, and both end in
    // the message below with the unit's data unchanged.
    const auto run =
        window.open(tav::programDirectory() + "/KelnorADD1_gui.DLL")
            ? reinterpret_cast<vq4::MembraneInputDialogFn>(window.symbol("MembraneInputDialog"))
            : nullptr;
    if (!run) {
        tav::host().messageBox("The input dialog of the membrane module cannot be shown here",
                               vq4::MembraneModelName, tav::MbOk | tav::MbIconInformation);
        return 1;
    }
    vq4::MembraneDlgMembers m;
    if (data) {
        data->UnloadIntObj(m.m_CalcType, vq4::MembraneTable[1]);
        data->UnloadUIntObj(m.m_Texts[1], vq4::MembraneTable[3]);
        // Key 2 goes to m_Texts[0] and key 31 to m_Texts[29]. Key 3 is an integer and was read
        // above, so the loop over reals skips it.
        for (unsigned key = 2; key < vq4::MembraneRows; ++key)
            if (key != 3)
                data->UnloadFloatObj(m.m_Texts[key - 2], vq4::MembraneTable[key], 1);
    }
    // OK and Cancel alike return 1; only OK stores the keys.
    if (run(userID, label, &m) == 1 && data) {
        data->LoadIntObj(vq4::MembraneTable[1], m.m_CalcType);
        // Deleted first so that a field the user emptied leaves no old number behind; with key 3
        // absent the calculation takes the first component.
        data->DeleteData(3);
        if (!m.m_Texts[1].empty())
            data->LoadUIntObj(vq4::MembraneTable[3], m.m_Texts[1]);
        for (unsigned key = 2; key < vq4::MembraneRows; ++key) {
            if (key == 3)
                continue;
            // The same for the reals: an emptied permeate pressure removes key 6, and the
            // calculation then uses a quarter of the feed's pressure.
            data->DeleteData(key);
            if (!m.m_Texts[key - 2].empty())
                data->LoadFloatObj(vq4::MembraneTable[key], m.m_Texts[key - 2], 1);
        }
    }
    return 1;
}

int UOPDLLCalculate(unsigned,
                    unsigned,
                    const std::string&,
                    vq4::UnitOpDataArray* data,
                    NkObArray* inlets,
                    NkObArray* outlets,
                    unsigned,
                    double&)
{
    return vq4::membraneCalculate(data, inlets, outlets);
}

std::vector<std::string>*
UOPDLLBuildReport(unsigned, unsigned, const std::string&, vq4::UnitOpDataArray* data)
{
    const tav::res::ResourceScope scope(&vq4::membraneResources());
    std::string path;
    // Without the template there is nothing to fill in: the user gets a message and the host a
    // null pointer instead of a list.
    if (!FindTavrinoFile(path, vq4::MembraneReportTemplate)) {
        PrintfMsgBox(vq4::MsgMissingReportFile, vq4::MembraneReportTemplate);
        return nullptr;
    }
    // Set before the report is built, since the keyword functions called during the build read the
    // unit through it.
    vq4::reportData() = data;
    auto* lines = new std::vector<std::string>;
    vq4::BuildReportArray(*lines, path, vq4::MembraneReportTable.data(),
                          int(vq4::MembraneReportTable.size()));
    return lines;
}
}
