// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The tray rating drivers and their report.
#include "services/internals/TrayRating.h"

#include "engine/CompData.h"
#include "engine/CsvTable.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/ReportWriter.h"
#include "engine/UnitType.h"
#include "engine/formstate.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/runsummary.h"
#include "engine/thermo/KValues.h"
#include "engine/utilities.h"
#include "forms/ReportOutput.h"
#include "platform/FileHandles.h"
#include "services/internals/BubbleCapHydraulics.h"
#include "services/internals/DowncomerLayout.h"
#include "services/internals/ShellThickness.h"
#include "services/internals/SieveTrayHydraulics.h"
#include "services/internals/TrayEfficiency.h"
#include "services/internals/TrayProfile.h"
#include "services/internals/TraySections.h"
#include "services/internals/TrayTables.h"
#include "services/internals/ValveTrayHydraulics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

using tav::UnitType;

namespace tav {

double trayColumnPressureDrop = 0.0;

namespace {

/// What the rating of one tray found, as the spreadsheet's table and the run's warnings take
/// it (internal units: ft, in of liquid, psi).
struct TrayFigures
{
    double D = 0.0, percentFlood = 0.0, dP = 0.0, Hdc = 0.0, Flv = 0.0;
    double entrainment = -1.0; ///< below 0: not looked up
    bool outsideChart = false;
    double weepVapour = -1.0; ///< vapour rate at the weep point, lb/h (below 0: none worked)
};

/// The figures of the tray being rated; the design functions fill them when set.
TrayFigures* s_figures = nullptr;

/// Whether the rating's rows go to the spreadsheet's table from their values: the design
/// functions then print nothing.
bool ratingToTable()
{
    return tav::csvValueTable() != nullptr;
}

enum : short
{
    StageVapourTooDense = 577,
    /// " Tray %d has no vapour or no liquid in the profile: it is not rated."
    NoTrayLoad = 2192,
    TrayHeading = 1456,
    DiameterLine = 1457,
    LayoutHeader = 1458,
    SideLine = 1459,
    PassesLine = 1463,
    FloodLine = 1464,
    SpacingLine = 1465,
    TowerAreaLine = 1466,
    ActiveAreaLine = 1467,
    EntrainmentLine = 1468,
    AerationLine = 1469,
    TotalHeadLine = 1470,
    WeepLine = 1471,
    /// " Warning: the vapour load lies below the weep point: the tray weeps."
    WeepNote = 5805,
    BackupLine = 1472,
    BackupTimeLine = 1473,
    EfficiencyLine = 1474,
    EfficiencyLvLine = 1475,
    TrayDropLine = 1476,
    WeirLengthLine = 1477,
    FlowPathLine = 1478,
    CapsLine = 1479,
    CapSubtitle = 1480,
    SieveSubtitle = 1481,
    ValveSubtitle = 1482,
    SystemFactorLine = 1483,
    WeirHeightLine = 1484,
    ClearanceLine = 1485,
    OpenAreaLine = 1486,
    ValvesLine = 1487,
    FlowWidthLine = 1488,
    /// The hole area the sieve tray is rated with (given, or its pitch layout's).
    HoleAreaLine = 5818,
    UnderDowncomerLine = 1490,
    DryHeadLine = 1491,
    MaterialBase = 1498,
    ValveGaugeLine = 1512,
    DeckGaugeLine = 1513,
    LoadsHeader = 1514,
    LoadsLine = 1515,
    DensityLine = 1516,
    RatingTitle = 2175,
    RatingNote = 2176,
    DesignPressureLine = 2801,
    JointLine = 2802,
    StressLine = 2803,
    CorrosionLine = 2804,
    ShellLine = 2805,
    WindLine = 2807,
    ColumnDropLine = 2817,
    HoldupLine = 3068,
    SummaryTitle = 3654,
    ValveSummary = 3655,
    SummaryUnits = 3656,
    SieveSummary = 3657,
    CapSummary = 3658,
    SummaryUnitsCsv = 3991,
    HighFloodLine = 4154,
    HighFloodNote = 4155,
    BackupHighLine = 4156,
    BackupHighNote = 4157,
    ShortTimeLine = 4158,
    ShortTimeNote = 4159,
    VelocityLine = 4160,
    FastLine = 4161,
    FastNote = 4162,
    TimeLine = 4163,
    BallastMethod = 4167,
    ChartMethod = 4168,
    EquationMethod = 4169,
    ValveDiameterLine = 4170,
    ValveLiftLine = 4171,
    SectionLine = 4172,
    NoEntrainmentTable = 4173,
    NoBubbleCapTable = 4195,
    EntrainmentOutsideChart = 4196,
};

/// Report of the tray's vapour and liquid loads and densities.
void sieve_tray_inputs(double Wv, double Wl, double rhoV, double rhoL)
{
    CSVprnmsg(LoadsHeader);
    CSVprnmsg(LoadsLine, double(Get_Mass_Rate(Wv)), Get_Mass_Rate_Str(), double(Get_Mass_Rate(Wl)),
              Get_Mass_Rate_Str());
    CSVprnmsg(LoadsLine, double(Get_Vap_Vol_Rate(Wv / rhoV)), Get_Act_Vap_Vol_Rate_Str(),
              double(Get_Liq_Vol_Rate(Wl / rhoL)), Get_Act_Liq_Vol_Rate_Str());
    prnmsg(DensityLine, double(Get_Vap_Den(rhoV)), Get_Vap_Den_Str(), double(Get_Liq_Den(rhoL)),
           Get_Liq_Den_Str());
}

/// Report of the layout of a tray of diameter D [ft].
void reportLayout(const TrayLayout& t, double D, double spacing, short passes, double weirHeight)
{
    prnmsg(DiameterLine, double(Get_Length(D)), Get_Length_Str());
    prnmsg(SpacingLine, double(Get_Diameter(spacing)), Get_Diameter_Str());
    CSVprnmsg(PassesLine, int(passes));
    CSVprnmsg(LayoutHeader, Get_Diameter_Str(), Get_Diameter_Str(), Get_Area_Str());
    for (int k = 0; k < 4; ++k)
        if (t.widths[k] > 0.0f)
            prnmsg(short(SideLine + k), double(Get_Diameter(t.widths[k])),
                   double(Get_Diameter(t.weirs[k])), double(Get_Area(t.areas[k])));
    prnmsg(WeirLengthLine, double(Get_Diameter(t.Lw)), Get_Diameter_Str());
    prnmsg(WeirHeightLine, double(Get_Diameter(weirHeight)), Get_Diameter_Str());
    prnmsg(FlowPathLine, double(Get_Diameter(t.FPL)), Get_Diameter_Str());
    prnmsg(FlowWidthLine, double(Get_Diameter(t.Aa * 144.0 / t.FPL)), Get_Diameter_Str());
}

void reportFlood(const TrayLayout& t, double percent)
{
    prnmsg(TowerAreaLine, double(Get_Area(t.AT)), Get_Area_Str());
    prnmsg(ActiveAreaLine, double(Get_Area(t.Aa)), Get_Area_Str());
    if (percent >= 80.0) {
        CSVprnmsg(HighFloodLine, percent);
        prnmsg(HighFloodNote);
    } else {
        CSVprnmsg(FloodLine, percent);
    }
}

void reportDrop(double ht, double dP)
{
    prnmsg(TotalHeadLine, double(Get_Diameter(ht)), Get_Diameter_Str());
    prnmsg(TrayDropLine, double(Get_Delta_P(dP)), Get_Delta_P_Str());
}

void reportBackup(double Hdc, double spacing, double clearance)
{
    prnmsg(ClearanceLine, double(Get_Diameter(clearance)), Get_Diameter_Str());
    if (!(spacing > Hdc)) {
        CSVprnmsg(BackupHighLine, double(Get_Diameter(Hdc)), Get_Diameter_Str());
        prnmsg(BackupHighNote);
    } else {
        prnmsg(BackupLine, double(Get_Diameter(Hdc)), Get_Diameter_Str());
    }
}

/// Residence times and downcomer velocity of the downcomer flow area Ad [ft2].
void reportDowncomer(double Ad, double Hdc, double spacing, double Ql, double systemFactor)
{
    CSVprnmsg(BackupTimeLine, Ad * (Hdc / 12.0) / Ql);
    const double ts = Ad * (spacing / 12.0) / Ql;
    const double least = rtMin(systemFactor);
    if (!(least < ts)) {
        CSVprnmsg(ShortTimeLine, ts);
        prnmsg(ShortTimeNote, least);
    } else {
        CSVprnmsg(TimeLine, ts);
    }
    const double vd = Ql / Ad;
    const double most = dvMax(spacing, systemFactor);
    if (most > vd) {
        CSVprnmsg(VelocityLine, double(Get_Velocity(vd)), Get_Velocity_Str());
    } else {
        CSVprnmsg(FastLine, double(Get_Velocity(vd)), Get_Velocity_Str());
        prnmsg(FastNote, double(Get_Velocity(most)), Get_Velocity_Str());
    }
}

void reportHoldup(double volume, double rhoL)
{
    prnmsg(HoldupLine, double(Get_Liq_Vol(volume)), Get_Liq_Vol_Str());
    prnmsg(HoldupLine, double(Get_Mass(volume * rhoL)), Get_Mass_Str());
}

/// The summary row of a tray.
void summaryRow(double Wv, double Wl, double spacing, short passes, double D, double pf, double dP)
{
    dspmsg("%10.2f ", double(Get_Mass_Rate(Wv)));
    dspmsg("%10.2f ", double(Get_Mass_Rate(Wl)));
    dspmsg("%8.2f ", double(Get_Diameter(spacing)));
    dspmsg("%4d ", int(passes));
    dspmsg("%10.2f ", double(Get_Length(D)));
    dspmsg("%10.2f ", pf);
    dspmsg("%11.4f", double(Get_Delta_P(dP)));
}

double sieve_tray_design(const SieveTrayInput& in, short table, bool entrainment)
{
    if (table == 0 && !ratingToTable())
        sieve_tray_inputs(in.Wv, in.Wl, in.rhoV, in.rhoL);
    const SieveTrayResult r = evaluateSieveTray(in);
    trayColumnPressureDrop += r.dP;
    if (s_figures) {
        *s_figures = {r.D, r.percentFlood, r.dP, r.Hdc, r.Flv, -1.0, false, r.weepVapour};
        if (entrainment) {
            s_figures->entrainment =
                std::min(1.0, tray_table_lookup(esieveTable, r.Flv, r.percentFlood));
            s_figures->outsideChart = !trayTableCovers(esieveTable, r.Flv, r.percentFlood);
        }
        if (ratingToTable())
            return r.D;
    }
    if (table != 0) {
        summaryRow(in.Wv, in.Wl, in.spacing, in.passes, r.D, r.percentFlood, r.dP);
        return r.D;
    }
    reportLayout(r, r.D, in.spacing, in.passes, in.weirHeight);
    reportFlood(r, r.percentFlood);
    prnmsg(HoleAreaLine, double(Get_Area(r.Ah)), Get_Area_Str(), r.Ah / r.Aa);
    if (entrainment) {
        CSVprnmsg(EntrainmentLine,
                  std::min(1.0, tray_table_lookup(esieveTable, r.Flv, r.percentFlood)));
        // Beyond the chart the lookup extends its edge points: the report says so.
        if (!trayTableCovers(esieveTable, r.Flv, r.percentFlood))
            prnmsg(EntrainmentOutsideChart, r.Flv, r.percentFlood);
    } else
        prnmsg(NoEntrainmentTable, "ESIEVE.DAT");
    CSVprnmsg(AerationLine, r.beta);
    reportDrop(r.ht, r.dP);
    prnmsg(WeepLine, double(Get_Mass_Rate(r.weepVapour)), Get_Mass_Rate_Str());
    // Below its weep point the tray drops liquid through its holes: the design does not hold.
    if (in.Wv < r.weepVapour)
        prnmsg(WeepNote);
    reportBackup(r.Hdc, in.spacing, in.clearance);
    reportDowncomer(r.Ad, r.Hdc, in.spacing, r.Ql, in.systemFactor);
    reportHoldup(r.volume, in.rhoL);
    return r.D;
}

/// Report lines shared by the two valve tray calculations before and after the loads.
void valveHeader(const ValveTrayInput& in)
{
    sieve_tray_inputs(in.Wv, in.Wl, in.rhoV, in.rhoL);
    CSVprnmsg(SystemFactorLine, in.systemFactor);
    if (in.valveType >= 1 && in.valveType <= 6)
        prnmsg(short(DryHeadLine + in.valveType));
    prnmsg(short(MaterialBase + in.material));
    CSVprnmsg(ValveGaugeLine, in.valveGauge);
    CSVprnmsg(DeckGaugeLine, in.deckGauge);
}

double valve_tray_design(const ValveTrayInput& given, short table)
{
    const ValveTrayResult r = evaluateValveTray(given);
    const ValveTrayInput& in = r.used;
    trayColumnPressureDrop += r.dP;
    if (s_figures) {
        *s_figures = {r.D, r.percentFlood, r.dP, r.Hdc, 0.0, -1.0, false};
        if (ratingToTable())
            return r.D;
    }
    if (table != 0) {
        summaryRow(in.Wv, in.Wl, in.spacing, in.passes, r.D, r.percentFlood, r.dP);
        return r.D;
    }
    valveHeader(in);
    reportLayout(r, r.D, in.spacing, in.passes, in.weirHeight);
    reportFlood(r, r.percentFlood);
    prnmsg(OpenAreaLine, double(Get_Area(r.Ao)), Get_Area_Str());
    CSVprnmsg(ValvesLine, r.valves);
    reportDrop(r.ht, r.dP);
    prnmsg(DryHeadLine, double(Get_Diameter(r.hdry)), Get_Diameter_Str());
    prnmsg(UnderDowncomerLine, double(Get_Diameter(r.hud)), Get_Diameter_Str());
    reportBackup(r.Hdc, in.spacing, in.clearance);
    reportDowncomer(r.Ad, r.Hdc, in.spacing, r.GPM / 60.0 / 7.48, in.systemFactor);
    if (in.method == 2) {
        CSVprnmsg(ValveDiameterLine, double(Get_Diameter(in.valveDiameter)), Get_Diameter_Str());
        CSVprnmsg(ValveLiftLine, double(Get_Diameter(in.valveLift)), Get_Diameter_Str());
    }
    reportHoldup(r.volume, in.rhoL);
    return r.D;
}

double bubble_cap_tray_design(const BubbleCapInput& in, short table)
{
    if (table == 0 && !ratingToTable())
        sieve_tray_inputs(in.Wv, in.Wl, in.rhoV, in.rhoL);
    const BubbleCapResult r = evaluateBubbleCapTray(in);
    trayColumnPressureDrop += r.dP;
    if (s_figures) {
        *s_figures = {r.D,   r.percentFlood,
                      r.dP,  r.Hdc,
                      r.Flv, std::min(1.0, tray_table_lookup(ebcapTable, r.Flv, r.percentFlood)),
                      false};
        if (ratingToTable())
            return r.D;
    }
    if (table != 0) {
        summaryRow(in.Wv, in.Wl, in.spacing, in.passes, r.D, r.percentFlood, r.dP);
        return r.D;
    }
    reportLayout(r, r.D, in.spacing, in.passes, r.weirHeight);
    reportFlood(r, r.percentFlood);
    CSVprnmsg(CapsLine, r.caps);
    CSVprnmsg(EntrainmentLine, std::min(1.0, tray_table_lookup(ebcapTable, r.Flv, r.percentFlood)));
    CSVprnmsg(AerationLine, r.beta);
    reportDrop(r.ht, r.dP);
    reportBackup(r.Hdc, in.spacing, in.clearance);
    reportDowncomer(r.Ad, r.Hdc, in.spacing, r.Ql, in.systemFactor);
    reportHoldup(r.volume, in.rhoL);
    return r.D;
}

/// What one section record gives the driver frame, whatever the tray type.
struct SectionData
{
    short first = 0, last = 0, passes = 1, light = 0, heavy = 0, solute = 0;
    float spacing = 24.0f, designPressure = 0.0f, joint = 0.85f, stress = 13700.0f,
          corrosion = 0.03125f, weirHeight = 2.0f, systemFactor = 1.0f;
};

template <class Record>
SectionData sectionData(const Record& r)
{
    SectionData s;
    s.first = r.firstStage;
    s.last = r.lastStage;
    s.passes = r.passes;
    s.light = r.lightKey;
    s.heavy = r.heavyKey;
    s.solute = r.solute;
    s.spacing = r.spacing;
    s.designPressure = r.designPressure;
    s.joint = r.jointEfficiency;
    s.stress = r.allowableStress;
    s.corrosion = r.corrosion;
    s.weirHeight = r.weirHeight;
    s.systemFactor = r.systemFactor;
    return s;
}

/// The parts of the driver that differ by tray type.
struct TrayKind
{
    short code = 0; ///< tray type code in unit parameter 61
    short subtitle = 0, summary = 0;
    /// Loads the tables; false stops the rating without output.
    std::function<bool()> loadTables;
    /// Reads record k into its buffer; false when it cannot be read whole.
    std::function<bool(short id, short k, SectionData&)> readSection;
    /// The method message of the section (0: none).
    std::function<short()> methodMessage;
    /// Whether a failed profile read or a vapour above ValveTrayDensestVapour ends the section
    /// without a unit record update (valve trays).
    bool strict = false;
    /// Rates one tray; returns its diameter [ft].
    std::function<double(const TrayConditions&, short table)> design;
};

void writeSectionResults(short id,
                         short k,
                         short code,
                         const SectionData& s,
                         double largest,
                         const float* widths,
                         double shell,
                         double wind)
{
    EBUFFER e;
    if (Get_Unit_Rec(&e, id) != 0)
        return;
    auto put = [&](int n, double v) { e.params[n - 1] = float(v); };
    put(67, shell);
    put(68, wind);
    if (k == 1) {
        put(60, 0.0);
        put(61, code);
        put(64, largest);
        put(65, s.spacing / 12.0);
        put(83, 1.0);
        put(163, s.passes);
        for (int i = 0; i < 4; ++i)
            put(165 + i, widths[i]);
        put(173, s.weirHeight);
        put(175, s.systemFactor);
    } else if (k == 2) {
        put(83, 2.0);
        put(84, largest);
        put(150, s.first);
        put(164, s.passes);
        for (int i = 0; i < 4; ++i)
            put(169 + i, widths[i]);
        put(174, s.weirHeight);
    }
    Put_Unit_Rec(&e, id);
}

/// Efficiency of stage s with the keys or the solute of the section; false when none applies.
bool stageEfficiency(const TrayProfile& profile,
                     int s,
                     const TrayConditions& c,
                     const SectionData& d,
                     double muColumn,
                     float& E1,
                     float& E2)
{
    const double L = vadd(c.x.data(), nc), V = vadd(c.y.data(), nc);
    std::vector<float> Vs, Ls;
    float T = 0.0f, P = 0.0f;
    if (!profile.stage(s, T, P, Vs, Ls))
        return false;
    std::vector<float> K(200, 0.0f), aux(200, 0.0f);
    const auto inRange = [](short k) { return k >= 1 && k <= nc; };
    if (inRange(d.light) && inRange(d.heavy)) {
        MDL_KVL(Vs.data(), Ls.data(), T, P, K.data(), aux.data());
        trayeff(muColumn, K[d.light - 1] / K[d.heavy - 1], L, V, 1.0 / 24.0, &E1, &E2);
        return true;
    }
    if (inRange(d.solute)) {
        MDL_KVL(Vs.data(), Ls.data(), T, P, K.data(), aux.data());
        absorber_tray_efficiency(c.muL, K[d.solute - 1], c.rhoL, c.mwL, L, V, 1.0 / 24.0, &E1, &E2);
        return true;
    }
    return false;
}

void rateColumn(const TrayKind& kind, short id, short sections, short step, short table)
{
    if (id < 1 || sections < 1)
        return;
    TrayProfile profile;
    if (!profile.open(id, step))
        return;
    if (!kind.loadTables()) {
        releaseTrayTables();
        return;
    }
    const int N = profile.stages;
    std::FILE* stream = nullptr;
    if (profile.unit.type == UnitType::BatchColumn) {
        stream = tav::streamOfHandle(profile.fd, "rb");
    }
    const double muColumn = column_liquid_viscosity(profile.unit, stream, short(N));
    if (stream)
        std::fclose(stream);
    // The spreadsheet's table takes a tray a row from the rating's values; the report prints
    // them.
    CsvTableBuilder* values = csvValueTable();
    if (values) {
        table = 0;
        for (const char* column : {"Equipment No.", "Name", "Section", "Stage", "Tray type"})
            values->declare(column);
    } else {
        Get_Stri(kind.subtitle, subtitle);
        newpage();
        prnmsg(RatingTitle);
        prnmsg(RatingNote);
        newline();
    }
    trayColumnPressureDrop = 0.0;
    double shellMax = 0.0, windMax = 0.0;
    if (table != 0) {
        prnmsg(kind.summary, int(id));
        newline();
    }
    const char* trayType = kind.code == 3 ? "sieve" : kind.code == 0 ? "valve" : "bubble cap";
    const std::string name = recordLabel(profile.unit.label);
    const auto trayRecord = [&](short section, int stage) {
        values->record("TRAY RATING");
        values->set("Equipment No.", std::to_string(id));
        values->set("Name", name);
        values->set("Section", std::to_string(section));
        values->set("Stage", std::to_string(stage));
        values->set("Tray type", trayType);
    };
    const auto g = [](double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.6g", v);
        return std::string(text);
    };
    for (short k = 1; k <= sections; ++k) {
        double largest = 0.0;
        float widths[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        SectionData d;
        // A section whose record is missing or short is skipped without a message.
        if (!kind.readSection(id, k, d))
            continue;
        if (!values) {
            newline();
            prnmsg(SectionLine, int(k));
            if (const short m = kind.methodMessage())
                prnmsg(m);
        }
        if (table != 0) {
            CSVprnmsg(SummaryTitle);
            CSVprnmsg(excel != 0 ? SummaryUnitsCsv : SummaryUnits, Get_Mass_Rate_Str(),
                      Get_Mass_Rate_Str(), Get_Diameter_Str(), Get_Length_Str(), Get_Delta_P_Str());
        }
        bool ended = false;
        for (int s = d.first; s <= d.last; ++s) {
            if (s < 1 || s > N)
                continue;
            TrayConditions c;
            if (!profile.conditions(s, c)) {
                if (kind.strict) {
                    ended = true;
                    break;
                }
                continue;
            }
            // A tray without vapour or liquid (a batch step that did not boil up) has no load
            // to rate: no diameter or flooding is worked from zero flows.
            if (!(c.Wv > 0.0) || !(c.Wl > 0.0)) {
                if (values) {
                    trayRecord(k, s);
                    values->set("Status", "not rated: no vapour or no liquid");
                    continue;
                }
                newline();
                prnmsg(NoTrayLoad, s);
                newline();
                continue;
            }
            if (kind.strict && c.rhoV > internals::ValveTrayDensestVapour) {
                const std::string densest = jobUnitText(internals::ValveTrayDensestVapour, 22, 6);
                if (values) {
                    trayRecord(k, s);
                    values->set("Status", "not rated: vapour above " + densest);
                } else {
                    prnmsg(StageVapourTooDense, s, densest.c_str());
                }
                noteRunWarning(messageText(StageVapourTooDense, s, densest.c_str()));
                ended = true;
                break;
            }
            char status[40];
            std::snprintf(status, sizeof status, "Calculate tray %3d", s);
            Display_One_Line_Message(status);
            if (!values) {
                newline();
                if (table != 0) {
                    dspmsg("%4d", s);
                } else {
                    prnmsg(TrayHeading, int(id), s);
                    newline();
                }
            }
            TrayFigures figures;
            s_figures = &figures;
            const double D = kind.design(c, table);
            s_figures = nullptr;
            // A tray past flood is beyond what its rating can say: the run's warnings list it,
            // where the user looks first.
            notePastFlood(id, "tray " + std::to_string(s), "tray", figures.percentFlood);
            // A tray whose vapour load lies below its own weep point weeps at the design load.
            const bool weeps = figures.weepVapour > 0.0 && c.Wv < figures.weepVapour;
            if (weeps) {
                char text[300];
                std::snprintf(text, sizeof text,
                              "Warning: column %d, tray %d: its vapour load of %.6g %s lies below"
                              " its weep point of %.6g %s: the tray weeps at the design load.",
                              int(id), s, double(Get_Mass_Rate(c.Wv)), Get_Mass_Rate_Str(),
                              double(Get_Mass_Rate(figures.weepVapour)), Get_Mass_Rate_Str());
                noteRunWarning(text);
            }
            const double P = d.designPressure > 0.0f ? double(d.designPressure) : c.P;
            const double shell = Column_Thickness(D, P, d.joint, d.stress, d.corrosion);
            if (values) {
                trayRecord(k, s);
                values->set(std::string("Vapour load ") + Get_Mass_Rate_Str(),
                            g(Get_Mass_Rate(c.Wv)));
                values->set(std::string("Liquid load ") + Get_Mass_Rate_Str(),
                            g(Get_Mass_Rate(c.Wl)));
                values->set(std::string("Vapour density ") + Get_Vap_Den_Str(),
                            g(Get_Vap_Den(c.rhoV)));
                values->set(std::string("Liquid density ") + Get_Liq_Den_Str(),
                            g(Get_Liq_Den(c.rhoL)));
                values->set(std::string("Diameter ") + Get_Length_Str(), g(Get_Length(D)));
                values->set(std::string("Tray spacing ") + Get_Diameter_Str(),
                            g(Get_Diameter(d.spacing)));
                values->set("Percent of flood", g(figures.percentFlood));
                values->set(std::string("Tray pressure drop ") + Get_Delta_P_Str(),
                            g(Get_Delta_P(figures.dP)));
                values->set(std::string("Downcomer back-up ") + Get_Diameter_Str(),
                            g(Get_Diameter(figures.Hdc)));
                values->set(std::string("Shell thickness ") + Get_Diameter_Str(),
                            g(Get_Diameter(shell)));
                if (figures.Flv > 0.0)
                    values->set("Flow parameter F_lv", g(figures.Flv));
                if (figures.entrainment >= 0.0)
                    values->set("Fractional entrainment", g(figures.entrainment));
                if (figures.outsideChart)
                    values->set("Entrainment chart", "extrapolated: point outside the chart");
                std::string warning = floodNote(figures.percentFlood);
                if (!(d.spacing > figures.Hdc))
                    warning += std::string(warning.empty() ? "" : "; ") +
                               "downcomer back-up reaches the tray spacing";
                if (weeps)
                    warning += std::string(warning.empty() ? "" : "; ") +
                               "vapour load below the weep point: the tray weeps";
                values->set("Warning", warning);
            }
            if (table == 0 && !values) {
                CSVprnmsg(DesignPressureLine, double(Get_Pressure(P)), Get_Pressure_Str());
                CSVprnmsg(JointLine, double(d.joint));
                CSVprnmsg(StressLine, double(Get_Delta_P(d.stress)), Get_Delta_P_Str());
                CSVprnmsg(CorrosionLine, double(Get_Diameter(d.corrosion)), Get_Diameter_Str());
                CSVprnmsg(ShellLine, double(Get_Diameter(shell)), Get_Diameter_Str());
            }
            const double H = d.spacing / 12.0 * N;
            const double wind =
                std::max(shell, Wind_Thickness(D, P, d.joint, d.stress, d.corrosion, H, shell));
            if (table == 0 && !values)
                CSVprnmsg(WindLine, double(Get_Diameter(wind)), Get_Diameter_Str());
            if (D > largest) {
                largest = D;
                std::copy(hix_dcm, hix_dcm + 4, widths);
            }
            shellMax = std::max(shellMax, shell);
            windMax = std::max(windMax, wind);
            float E1 = 0.0f, E2 = 0.0f;
            if (stageEfficiency(profile, s, c, d, muColumn, E1, E2) && table == 0) {
                if (values) {
                    values->set("Efficiency", g(E1));
                    values->set("Efficiency (L/V)", g(E2));
                } else {
                    CSVprnmsg(EfficiencyLine, double(E1));
                    CSVprnmsg(EfficiencyLvLine, double(E2));
                }
            }
        }
        if (!ended)
            writeSectionResults(id, k, kind.code, d, largest, widths, shellMax, windMax);
    }
    if (values) {
        values->record("TRAY RATING");
        values->set("Equipment No.", std::to_string(id));
        values->set("Name", name);
        values->set("Item", "Column pressure drop");
        values->set("Value", g(Get_Delta_P(trayColumnPressureDrop)));
        values->set("Unit", Get_Delta_P_Str());
    } else {
        newline();
        prnmsg(ColumnDropLine, double(Get_Delta_P(trayColumnPressureDrop)), Get_Delta_P_Str());
        newline();
    }
    releaseTrayTables();
}

/// Loads FLOOD.DAT and then the named tables; false when one is missing.
bool loadTables(std::initializer_list<std::pair<TrayTable*, const char*>> more)
{
    releaseTrayTables();
    if (!read_tray_table(floodTable, "FLOOD.DAT", true))
        return false;
    for (const auto& [table, name] : more)
        if (!read_tray_table(*table, name, std::strcmp(name, "cvcap.dat") != 0))
            return false;
    return true;
}

} // namespace

} // namespace tav

void sieve_tray_calc(short id, short sections, short step, short table)
{
    using namespace tav;
    SieveTrayRecord rec {};
    bool entrainment = false;
    TrayKind kind;
    kind.code = 3;
    kind.subtitle = SieveSubtitle;
    kind.summary = SieveSummary;
    kind.loadTables = [&] {
        if (!loadTables({}))
            return false;
        // Without the entrainment chart the rating goes on and says so on every tray.
        entrainment = read_tray_table(esieveTable, "ESIEVE.DAT", true);
        return true;
    };
    kind.readSection = [&](short unit, short k, SectionData& d) {
        rec = SieveTrayRecord {};
        if (!readTraySection(unit, "$ST", k, &rec, traySectionBytes(rec)))
            return false;
        d = sectionData(rec);
        return true;
    };
    kind.methodMessage = [&] { return rec.floodMethod == 0 ? ChartMethod : EquationMethod; };
    kind.design = [&](const TrayConditions& c, short summary) {
        const SieveTrayInput in = sieveTrayInput(rec, c.Wv, c.Wl, c.rhoV, c.rhoL, c.sigma, c.muL);
        return sieve_tray_design(in, summary, entrainment);
    };
    rateColumn(kind, id, sections, step, table);
}

int valve_tray_calc(short id, short sections, short step, short table)
{
    using namespace tav;
    ValveTrayRecord rec {};
    TrayKind kind;
    kind.code = 0;
    kind.subtitle = ValveSubtitle;
    kind.summary = ValveSummary;
    kind.strict = true;
    kind.loadTables = [] { return loadTables({}); };
    kind.readSection = [&](short unit, short k, SectionData& d) {
        rec = ValveTrayRecord {};
        if (!readTraySection(unit, "$VT", k, &rec, traySectionBytes(rec)))
            return false;
        if (rec.systemFactor <= 0.0f)
            rec.systemFactor = 1.0f;
        d = sectionData(rec);
        return true;
    };
    kind.methodMessage = [&] {
        return rec.method == 0 ? BallastMethod : rec.method == 1 ? ChartMethod : EquationMethod;
    };
    kind.design = [&](const TrayConditions& c, short summary) {
        const ValveTrayInput in = valveTrayInput(rec, c.Wv, c.Wl, c.rhoV, c.rhoL, c.sigma);
        return valve_tray_design(in, summary);
    };
    rateColumn(kind, id, sections, step, table);
    return 0;
}

void bubble_cap_tray_calc(short id, short sections, short step, short table)
{
    using namespace tav;
    BubbleCapTrayRecord rec {};
    TrayKind kind;
    kind.code = 2;
    kind.subtitle = CapSubtitle;
    kind.summary = CapSummary;
    kind.loadTables = [] {
        if (loadTables({{&ebcapTable, "EBCAP.DAT"}, {&cvcapTable, "cvcap.dat"}}))
            return true;
        // No published values of the bubble-cap charts ship: the report says which one is
        // missing instead of staying blank (a missing flooding chart ends it silently).
        if (floodTable.loaded) {
            prnmsg(NoBubbleCapTable, ebcapTable.loaded ? "cvcap.dat" : "EBCAP.DAT");
            newline();
        }
        return false;
    };
    kind.readSection = [&](short unit, short k, SectionData& d) {
        rec = BubbleCapTrayRecord {};
        if (!readTraySection(unit, "$BT", k, &rec, traySectionBytes(rec)))
            return false;
        d = sectionData(rec);
        return true;
    };
    kind.methodMessage = [] { return short(0); };
    kind.design = [&](const TrayConditions& c, short summary) {
        const BubbleCapInput in = bubbleCapInput(rec, c.Wv, c.Wl, c.rhoV, c.rhoL, c.sigma);
        currentCapGeometry = in.cap;
        return bubble_cap_tray_design(in, summary);
    };
    rateColumn(kind, id, sections, step, table);
}
