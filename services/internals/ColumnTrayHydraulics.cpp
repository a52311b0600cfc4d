// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Column tray hydraulics, the tray size data of a dynamic run and the inverse tray hydraulics.
#include "services/internals/ColumnTrayHydraulics.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/UnitType.h"
#include "engine/casefiles.h"
#include "engine/layouts/ColumnParams.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "platform/Files.h"
#include "services/internals/BubbleCapHydraulics.h"
#include "services/internals/SieveTrayHydraulics.h"
#include "services/internals/TrayProfile.h"
#include "services/internals/TraySections.h"
#include "services/internals/TrayTables.h"
#include "services/internals/ValveTrayHydraulics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

using tav::UnitType;

// Works out the liquid holdup, pressure drop and flooding of valve, sieve and bubble cap trays
// from their section size records. Two paths meet in evaluateTray: HDP_Column takes a stored
// column profile and fills whole arrays, while IHDP_Tray and IHDP_Tray_Flow answer for one stage
// of a dynamic run. The dynamic path needs Load_Tray_Size_Data first, which sets the tray type,
// the section count and the loaded records that later calls read; Free_Tray_Size_Data ends it.
// ColumnPressuresFromDrops then turns stage drops into stage pressures, side strippers included.
short Dtray_Type = 0;
short nsecx = 0;

namespace tav {

// The dynamic calls read the stage state through these pointers; while one of t, p, fl or fv is
// null, or dtime is not positive, they answer 0 for a stage.
DynamicTrayStages dynamicTrayStages;

namespace {

constexpr short MaxSections = 20;
constexpr short StageVapourTooDense = 577;

// The values are those stored in the sizing file and also index the loaded sets and the
// NotConverged texts, so renumbering them would break both.
enum TrayType : short
{
    Valve = 0,
    Sieve = 1,
    BubbleCap = 2
};

std::size_t recordLength(short type)
{
    return type == Valve   ? sizeof(ValveTrayRecord)
           : type == Sieve ? sizeof(SieveTrayRecord)
                           : sizeof(BubbleCapTrayRecord);
}

const char* recordKey(short type)
{
    return traySectionKey(type);
}

/// The tables of one tray type: the flooding chart and, for bubble caps, the gradient
/// correction. The entrainment charts are not needed by the hydraulics.
struct TrayTables
{
    TrayTable flood, cvcap;

    /// Reads what the type needs; false when a file is missing.
    bool load(short type)
    {
        if (!read_tray_table(flood, "FLOOD.DAT", true))
            return false;
        return type != BubbleCap || read_tray_table(cvcap, "cvcap.dat", false);
    }
};

/// The loaded tray size data of a dynamic run: one set per tray type.
struct TraySizeSet
{
    TrayTables tables;
    std::vector<unsigned char> slots; ///< 20 records; empty when not allocated
};

// Indexed by tray type. Loading one type leaves the sets of the others as they are.
std::array<TraySizeSet, 3> loaded;

/// One tray's hydraulics.
struct TrayAnswer
{
    double volume = 0.0, dP = 0.0, flood = 0.0, D = 0.0;
};

/// The correlation of the type for the section record at `record` with the stage's loads.
TrayAnswer evaluateTray(short type,
                        const unsigned char* record,
                        const TrayConditions& c,
                        double Wl,
                        const TrayTables& tables)
{
    // The liquid load comes as its own argument, not from c.Wl, so that IHDP_Tray_Flow can try
    // many loads against one stage state. The records are copied out of the byte buffer because it
    // promises no alignment for them.
    TrayAnswer a;
    if (type == Sieve) {
        SieveTrayRecord r;
        std::memcpy(&r, record, sizeof r);
        SieveTrayInput in = sieveTrayInput(r, c.Wv, Wl, c.rhoV, c.rhoL, c.sigma, c.muL);
        in.flood = &tables.flood;
        const SieveTrayResult x = evaluateSieveTray(in);
        a = {x.volume, x.dP, x.percentFlood, x.D};
    } else if (type == Valve) {
        ValveTrayRecord r;
        std::memcpy(&r, record, sizeof r);
        ValveTrayInput in = valveTrayInput(r, c.Wv, Wl, c.rhoV, c.rhoL, c.sigma);
        in.flood = &tables.flood;
        const ValveTrayResult x = evaluateValveTray(in);
        a = {x.volume, x.dP, x.percentFlood, x.D};
    } else {
        BubbleCapTrayRecord r;
        std::memcpy(&r, record, sizeof r);
        BubbleCapInput in = bubbleCapInput(r, c.Wv, Wl, c.rhoV, c.rhoL, c.sigma);
        in.flood = &tables.flood;
        in.cvcap = &tables.cvcap;
        // Shared state, set before the call so that it describes the tray being evaluated.
        currentCapGeometry = in.cap;
        const BubbleCapResult x = evaluateBubbleCapTray(in);
        a = {x.volume, x.dP, x.percentFlood, x.D};
    }
    return a;
}

/// Stage range of a record (its first two shorts).
void stageRange(const unsigned char* record, short& first, short& last)
{
    std::memcpy(&first, record, 2);
    std::memcpy(&last, record + 2, 2);
}

/// Valve records: a system factor of 0 or less is taken as 1.
void settleRecord(short type, unsigned char* record)
{
    if (type != Valve)
        return;
    ValveTrayRecord r;
    std::memcpy(&r, record, sizeof r);
    if (r.systemFactor <= 0.0f) {
        r.systemFactor = 1.0f;
        // Only the caller's buffer changes; the stored record keeps its own factor.
        std::memcpy(record, &r, sizeof r);
    }
}

/// The column worker of a tray type.
void hdpColumn(short type, short unit, short sections, float* holdup, float* dP, float* flood)
{
    if (unit < 1 || (type != BubbleCap && sections < 1))
        return;
    TrayProfile profile;
    // The hydraulics of a batch column take the profile of its first operation step.
    if (!profile.open(unit, 1))
        return;
    TrayTables tables;
    if (!tables.load(type))
        return;
    const std::size_t length = recordLength(type);
    std::vector<unsigned char> record(length, 0);
    const int N = profile.stages;
    // Where two sections claim the same stage, the later one overwrites the earlier; sectionOf, on
    // the dynamic path, takes the first instead.
    for (short k = 1; k <= sections; ++k) {
        std::fill(record.begin(), record.end(), 0);
        if (!readTraySection(unit, recordKey(type), k, record.data(), length))
            continue; // a missing or short record: the section is skipped
        settleRecord(type, record.data());
        short first = 0, last = 0;
        stageRange(record.data(), first, last);
        for (int j = first; j <= last; ++j) {
            if (type != Valve && (j < 1 || j > N))
                continue;
            TrayConditions c;
            // A stage without conditions ends a valve section at that stage, while the other types
            // pass over it and go on. Either way the next section is still worked, and stages not
            // reached keep what the caller's arrays held.
            if (!profile.conditions(j, c)) {
                if (type == Valve)
                    break;
                continue;
            }
            // Vapour denser than the valve limit is reported and ends the section; IHDP_Tray caps
            // the density at the limit instead.
            if (type == Valve && c.rhoV > tav::internals::ValveTrayDensestVapour) {
                prnmsg(StageVapourTooDense, j,
                       tav::jobUnitText(tav::internals::ValveTrayDensestVapour, 22, 6).c_str());
                break;
            }
            const TrayAnswer a = evaluateTray(type, record.data(), c, c.Wl, tables);
            // Volume times density over molecular weight gives moles: a volume of 10 at density 50
            // and weight 100 is 5. Stage j, counted from 1, goes to element j - 1.
            holdup[j - 1] = float(a.volume * c.rhoL / c.mwL);
            dP[j - 1] = float(a.dP);
            flood[j - 1] = float(a.flood);
        }
    }
}

/// The loaded section that holds stage s, or null.
const unsigned char* sectionOf(short s)
{
    if (Dtray_Type < Valve || Dtray_Type > BubbleCap)
        return nullptr;
    const TraySizeSet& set = loaded[std::size_t(Dtray_Type)];
    if (set.slots.empty())
        return nullptr;
    const std::size_t length = recordLength(Dtray_Type);
    // Stages count from 1, so a slot left all zero, with range 0 to 0, holds none of them.
    for (short k = 0; k < std::min(nsecx, MaxSections); ++k) {
        const unsigned char* r = set.slots.data() + std::size_t(k) * length;
        short first = 0, last = 0;
        stageRange(r, first, last);
        if (s >= first && s <= last)
            return r;
    }
    return nullptr;
}

/// The stage state of stage index i from the dynamic run's arrays.
bool dynamicConditions(short i, TrayConditions& c)
{
    const DynamicTrayStages& d = dynamicTrayStages;
    if (!d.t || !d.p || !d.fl || !d.fv || i < 0 || i >= d.nstage || !(d.dtime > 0.0))
        return false;
    const int n = std::clamp<int>(nc, 0, 200);
    const short s = short(i + 1);
    // The vapour crossing a tray is the one rising from the stage below, so its flow, temperature
    // and pressure come from index i + 1. A bottom stage has none below and uses its own: with 10
    // stages, index 3 reads 4 and index 9 reads 9.
    const int v = RunTimeBottomStage(s, d.nstage) != 0 || i + 1 >= d.nstage ? i : i + 1;
    for (int k = 0; k < n; ++k) {
        // The arrays hold amounts per time step, nc values to a stage, and dividing by dtime makes
        // them rates. With 5 components, component 1 of stage index 2 is element 11.
        c.x[std::size_t(k)] = float(d.fl[std::size_t(i) * n + k] / d.dtime);
        c.y[std::size_t(k)] = float(d.fv[std::size_t(v) * n + k] / d.dtime);
    }
    c.T = d.t[i];
    c.P = d.p[i];
    c.Tv = d.t[v];
    c.Pv = d.p[v];
    // Must come last, as it works from the flows, temperatures and pressures set above.
    trayProperties(c);
    return true;
}

/// The loaded section of stage index i and its stage state: null when the tray type is none of
/// the three (outputs untouched) or the stage lies in no section (outputs 0).
const unsigned char* stageSection(short i, float* H, float* dP, TrayConditions& c)
{
    if (Dtray_Type < Valve || Dtray_Type > BubbleCap)
        return nullptr;
    *H = 0.0f;
    *dP = 0.0f;
    const unsigned char* record = sectionOf(short(i + 1));
    // A stage whose state cannot be formed also gives null, with both outputs already 0.
    return record && dynamicConditions(i, c) ? record : nullptr;
}

const char* const NotConverged[3] = {"HIDP_Valve_Flow did not converge\n",
                                     "HIDP_Sieve_Flow did not converge\n",
                                     "HIDP_Bcap_Flow did not converge\n"};

} // namespace

TraySizingFile readTraySizingFile(short unit)
{
    TraySizingFile f;
    std::FILE* in = unit > 0 ? KVDIRfopen(unit, "$TRSZ", "r") : nullptr;
    if (!in)
        return f;
    short a = 0, b = 0, c = 0;
    const int n = std::fscanf(in, " %hd %hd %hd", &a, &b, &c);
    tav::closeWrittenFile(in);
    // Type and section count are both required; with fewer numbers the defaults are returned. A
    // file holding "1 3" gives type 1, 3 sections and table 0.
    if (n >= 2) {
        f.type = a;
        f.sections = b;
        f.table = n >= 3 ? c : short(0);
    }
    return f;
}

bool writeTraySizingFile(short unit, const TraySizingFile& f)
{
    (void)removeFileKVDIR(CDIR_FILETYPE(7), unit, "$TRSZ");
    std::FILE* out = KVDIRreplace(unit, "$TRSZ", "w");
    if (!out)
        return false;
    const bool ok = std::fprintf(out, " %hd %hd %hd\n", f.type, f.sections, f.table) > 0;
    // The close stands first in the test so that it runs even when the print failed.
    return tav::closeWrittenFile(out) == 0 && ok;
}

} // namespace tav

void Load_Tray_Size_Data(short unit)
{
    using namespace tav;
    nsecx = 0;
    const TraySizingFile f = readTraySizingFile(unit);
    // The slots hold 20 records, so a file naming 25 sections loads the first 20.
    const short count = std::min(f.sections, MaxSections);
    Dtray_Type = f.type;
    nsecx = std::max<short>(count, 0);
    if (count <= 0 || f.type < Valve || f.type > BubbleCap)
        return;
    if (f.type != Sieve && unit <= 0)
        return;
    TraySizeSet& set = loaded[std::size_t(f.type)];
    if (!set.tables.load(f.type))
        return;
    const std::size_t length = recordLength(f.type);
    // All 20 slots are allocated and zeroed whatever the count, which keeps every index sectionOf
    // can form inside the buffer.
    set.slots.assign(length * MaxSections, 0);
    for (short k = 1; k <= count; ++k) {
        unsigned char* slot = set.slots.data() + std::size_t(k - 1) * length;
        // A failed read may have filled part of the slot. Clearing it keeps the later sections in
        // their places and leaves this one matching no stage.
        if (!readTraySection(unit, recordKey(f.type), k, slot, length))
            std::fill(slot, slot + length, 0);
        else
            settleRecord(f.type, slot);
    }
}

void Free_Tray_Size_Data(short unit)
{
    using namespace tav;
    // The set to release is chosen by the type in the file now, not by Dtray_Type, so the file
    // must keep its type between load and free. Dtray_Type and nsecx stay set; the empty slots
    // make later lookups return null.
    const TraySizingFile f = readTraySizingFile(unit);
    if (std::min(f.sections, MaxSections) <= 0 || f.type < Valve || f.type > BubbleCap)
        return;
    TraySizeSet& set = loaded[std::size_t(f.type)];
    set.tables = TrayTables {};
    set.slots.clear();
    set.slots.shrink_to_fit();
}

// Returns 1 when the unit has no sections. A 0 does not promise that every element was written:
// stages outside the sections, an unknown type or an unreadable profile leave the arrays
// untouched, so callers should fill them beforehand.
short HDP_Column(short unit, float* holdup, float* dP, float* flood)
{
    using namespace tav;
    const TraySizingFile f = readTraySizingFile(unit);
    if (f.sections <= 0)
        return 1;
    if (f.type >= Valve && f.type <= BubbleCap)
        hdpColumn(f.type, unit, f.sections, holdup, dP, flood);
    return 0;
}

bool ColumnPressuresFromDrops(
    short unit, const EBUFFER& e, std::vector<float>& drops, float* pressure, bool needTop)
{
    const int n = int(drops.size());
    std::vector<float> V(200, 0.0f), L(200, 0.0f);
    float T = 0.0f, P1 = 0.0f;
    if (GetColumnProfile(unit, 1, V.data(), L.data(), &T, &P1) != 0)
        P1 = 0.0f;
    // Tested before any pressure is written, so a false return leaves the caller's array as it
    // was.
    if (needTop && !(P1 > 0.0f))
        return false;
    if (n < 1)
        return true;
    pressure[0] = P1;
    // A top stage without a tray drop takes the difference of the first two stored pressures. This
    // changes the caller's drops too.
    if (!(drops[0] > 0.0f) && n > 1) {
        float P2 = 0.0f;
        if (GetColumnProfile(unit, 2, V.data(), L.data(), &T, &P2) == 0)
            drops[0] = P2 - P1;
    }
    CRUDE_IN crude {};
    const bool tower = e.type == UnitType::TowerPlus && get_towr(unit, &crude) == 0;
    // The fields are read by byte offset and copied, since an offset such as 10 is not aligned for
    // a float.
    const auto floatAt = [&](std::size_t at) {
        float v = 0.0f;
        std::memcpy(&v, reinterpret_cast<const unsigned char*>(&crude) + at, 4);
        return v;
    };
    const int mainStages = tower ? std::min(int(floatAt(10)), n) : n;
    // Each pressure is the one above plus the drop of the stage above: 100 with drops 0.1 and 0.2
    // gives 100, 100.1, 100.3.
    for (int i = 1; i < mainStages; ++i)
        pressure[i] = pressure[i - 1] + drops[std::size_t(i - 1)];
    if (!tower)
        return true;
    short strippers = 0;
    std::memcpy(&strippers, &crude, 2);
    // Stripper stages follow the main column in the same array: after 30 main stages, a stripper
    // of 4 fills elements 30 to 33. Its top takes its own pressure if positive, else that of its
    // draw stage, else 0, and the stages below add their drops.
    int at = mainStages;
    for (int s = 0; s < strippers; ++s) {
        const int ns = int(floatAt(330 + 100 * std::size_t(s)));
        const int draw = int(floatAt(334 + 100 * std::size_t(s)));
        const float top = floatAt(342 + 100 * std::size_t(s));
        for (int k = 0; k < ns && at < n; ++k, ++at)
            pressure[at] =
                k == 0 ? (top > 0.0f ? top : (draw >= 1 && draw <= n ? pressure[draw - 1] : 0.0f))
                       : pressure[at - 1] + drops[std::size_t(at - 1)];
    }
    return true;
}

short TrayColumnHydraulics(short unit, float* holdup, float* pressure, float* flood)
{
    EBUFFER e;
    if (unit <= 0 || Get_Unit_Rec(&e, unit) != 0 || !tav::isTrayColumn(e.type))
        return 1;
    const int n = int(e.params[tav::ColumnNumberOfStages]);
    if (n < 1)
        return 1;
    // Starts at 0 so that stages in no section add no drop to the pressures.
    std::vector<float> drops(std::size_t(n), 0.0f);
    const short status = HDP_Column(unit, holdup, drops.data(), flood);
    // The result is ignored: without a top pressure the pressures stay unwritten, yet holdup and
    // flooding are still returned with status 0.
    if (status == 0)
        (void)ColumnPressuresFromDrops(unit, e, drops, pressure, true);
    return status;
}

void IHDP_Tray(short i, float* H, float* dP)
{
    using namespace tav;
    TrayConditions c;
    const unsigned char* record = stageSection(i, H, dP, c);
    if (!record)
        return;
    if (Dtray_Type == Sieve) {
        if (c.Wv < 1e-10) {
            DLL_dspmsg("istg %d v_load = %g\n", i + 1, c.Wv);
            DLL_dspmsg("dv = %g \n", c.rhoV);
            c.Wv = 1e-10;
        }
        if (c.Wl < 1e-10) {
            DLL_dspmsg("istg %d l_load = %g\n", i + 1, c.Wl);
            DLL_dspmsg("dl = %g visl = %g surf = %g\n", c.rhoL, c.muL, c.sigma);
            c.Wl = 1e-10;
        }
    } else if (Dtray_Type == Valve) {
        c.rhoV = std::min(c.rhoV, internals::ValveTrayDensestVapour);
    }
    const TrayAnswer a =
        evaluateTray(Dtray_Type, record, c, c.Wl, loaded[std::size_t(Dtray_Type)].tables);
    *H = float(a.volume * c.rhoL / c.mwL);
    *dP = float(a.dP);
}

// Splits the M moles on a tray between holdup and the liquid leaving in one time step, by solving
// (M - holdup(L)) / dt = L / MW for the liquid load L. With M 10, dt 0.1 and MW 100, a holdup of 8
// goes with a load of 2000.
void IHDP_Tray_Flow(short i, double M, float* H, float* dP)
{
    using namespace tav;
    TrayConditions c;
    const unsigned char* record = stageSection(i, H, dP, c);
    if (!record)
        return;
    if (c.Wv < 1e-10 && c.Wl < 1e-10)
        return;
    c.Wv = std::max(c.Wv, 1e-10);
    const TrayTables& tables = loaded[std::size_t(Dtray_Type)].tables;
    const double dt = dynamicTrayStages.dtime, MW = c.mwL;
    double hold = 0.0, drop = 0.0;
    // Each call also leaves its holdup and drop in hold and drop, so the last load evaluated
    // decides what is returned.
    const auto holdupAt = [&](double L) {
        const TrayAnswer a = evaluateTray(Dtray_Type, record, c, L, tables);
        hold = a.volume * c.rhoL / MW;
        drop = a.dP;
        return hold;
    };
    const auto residual = [&](double L) { return (M - holdupAt(L)) / dt - L / MW; };
    double L = 1e-8;
    // Even a vanishing flow needs all the moles present, so no outflow is solved for and that
    // holdup is the answer.
    if (holdupAt(L) >= M) {
        *H = float(hold);
        *dP = float(drop);
        return;
    }
    // Equals residual(L), using the holdup the test above just left and saving an evaluation.
    double f = (M - hold) / dt - L / MW;
    const double delta = 0.001 * (c.Wv + 1e-8);
    int k = 0;
    for (;; ++k) {
        if (k >= 50) {
            DLL_dspmsg("%s", NotConverged[Dtray_Type]);
            break;
        }
        // The imbalance as a mass flow, relative to the load; at a load of 2000 it must fall below
        // about 0.02. The added 0.0001 keeps the division sound near zero load.
        if (std::fabs(f * MW / (L + 0.0001)) < 0.00001)
            break;
        // Newton step with a forward-difference slope.
        const double g = (residual(L + delta) - f) / delta;
        const double d = -f / g;
        double trialL = L, trialF = f;
        // Shortens the step until the imbalance shrinks; if none of the four does, the eighth step
        // is taken anyway. From L 100 with d -200, the full and half steps both land on the 1e-8
        // floor and the quarter step on 50.
        for (double lambda : {1.0, 0.5, 0.25, 0.125}) {
            trialL = std::max(L + lambda * d, 1e-8);
            trialF = residual(trialL);
            if (std::fabs(trialF) < std::fabs(f))
                break;
        }
        // trialL was the last load evaluated, so hold and drop belong to L when the loop ends,
        // also when it gives up after 50 steps.
        L = trialL;
        f = trialF;
    }
    if (Dtray_Type == BubbleCap)
        DLL_dspmsg("Ret Iter = %d holdm = %g  L_load = %g\n", k, hold, L);
    *H = float(hold);
    *dP = float(drop);
}
