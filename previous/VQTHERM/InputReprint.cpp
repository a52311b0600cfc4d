// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The input reprint of the exchanger's blocks.
#include "previous/VQTHERM/InputReprint.h"

#include "engine/CompData.h"
#include "engine/thermo/ThermoGlobals.h"
#include "platform/Files.h"
#include "previous/VQTHERM/WorkRecords.h"
#include "previous/basekit4/JobAcct4.h"
#include "previous/legacycalc/RunControl.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace vq4::hx {

namespace {

std::function<int(std::array<unsigned char, 14>&)>& sectionDialog()
{
    static std::function<int(std::array<unsigned char, 14>&)> f;
    return f;
}

class Reprint
{
public:
    void put(const char* format, ...)
    {
        char line[512];
        va_list args;
        va_start(args, format);
        std::vsnprintf(line, sizeof line, format, args);
        va_end(args);
        text += line;
    }
    void codes(const char* indent, std::initializer_list<const char*> texts)
    {
        int code = 0;
        for (const char* t : texts)
            put("\n%s%d: %s", indent, code++, t);
    }
    void attention(bool blankLines)
    {
        put("\n ATTENTION:");
        put("\n ----------\n");
        if (blankLines)
            put("\n\n");
    }
    std::string text;
};

constexpr const char* Seven = "       ";
constexpr const char* Five = "     ";

void userSpecific(Reprint& out)
{
    const WorkRecords& r = records();
    const ModuleState& s = state();
    out.attention(true);
    out.put("\n%s USER SPECIFIC %s", "------------------", "------------------");
    out.put("\n Unit ID            = %d", s.selectedUnit);
    out.put("\n Unit Type          = %d", s.unitTypeCode);
    out.put("\n newID              = %d", s.newID);
    out.put("\n Warning Level      = %d", s.warningLevel);
    out.put("\n User Supplied PPData ID = %d", s.userSuppliedPPData);
    if (r.htxrInfo.i16(info::exType) == PUMPAROUND)
        out.put("\n\n paID (pumparoumd ID = %d", r.htxrInfo.i16(info::PUMPAROUND_ID));
    out.put("\n\n shellPType         = %d", s.shellPType);
    out.put("  \n tubePType          = %d", s.tubePType);
    out.codes(Seven, {"VAPCOOLING", "VAPHEATING", "LIQCOOLING", "LIQHEATING", "CONDENSING",
                      "EVAPORATIN", "BOILING"});
    out.put("\n\n tube Pattern        = %d", r.TubeGeo.i16(tubes::TUB_LAYOUT));
    out.codes(Seven, {"Triangular (30)", "Triangular (60)", "Square (90)", "Diamond (45)"});
}

void components(Reprint& out)
{
    out.attention(true);
    out.put("\n nc = %d      - number of components", int(nc));
    out.put("\n ns = %d      - number of solid", int(nsolid));
    for (int k = 0; k < nc; ++k)
        out.put("\n ID = %d, comp[%d] = %d", k, k, int(vq4::get_idcom()[k]));
    for (int k = 0; k < nsolid && k < 20; ++k)
        out.put("\n isolid[%d] = %d", k, int(isolid[k]));
}

void heatCurveSpec(Reprint& out)
{
    const Record& c = records().HeatCurveSpec;
    out.attention(true);
    out.put("\n%s Heat Curve Spec Block %s", "------------------", "------------------");
    out.put("\n cutMethod   %d", c.i16(curvesettings::CUTTING_METHOD));
    out.codes(Seven, {"Bubble-Dew Point Method", "Equal Enthalpy Method"});
    out.put("\n tWallType   %d", c.i16(curvesettings::tWallType));
    out.codes(Seven, {"Wet Wall", "Dry Wall"});
    out.put("\n sWallType   %d", c.i16(curvesettings::sWallType));
    out.codes(Seven, {"Wet Wall", "Dry Wall"});
    out.put("\n nCutPts     %d", c.i16(curvesettings::nCutPts));
    out.put("\n ctCurrentID %d", c.i16(curvesettings::ctCurrentID));
    out.codes(Seven, {"Co-current", "Counter-current"});
}

void curvesBlock(Reprint& out)
{
    const Record& c = records().htCrvProp;
    out.attention(true);
    out.put("\n\n\n --- htCrvProp Block -----");
    for (int s = 0; s < 2; ++s) {
        const std::size_t h = s == 0 ? curves::tubeHeader : curves::shellHeader;
        out.put(s == 0 ? "\n tubeHeat   %d" : "\n shellHeat  %d", c.i16(h + curves::tubeHeat));
        out.put("\n dewID      %d", c.i16(h + curves::tdewID));
        out.put("\n bubbleID   %d", c.i16(h + curves::tbubbleID));
        out.put("\n DewT       %f", c.f64(h + curves::tubeDewT));
        out.put("\n BubT       %f", c.f64(h + curves::tubeBubT));
        out.put("\n DewH       %f", c.f64(h + curves::tubeDewH));
        out.put("\n BubH       %f", c.f64(h + curves::tubeBubH));
    }
    const int n = records().HeatCurveSpec.i16(curvesettings::NCUT_PTS);
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < n && i < int(MaxCurvePoints); ++i) {
            const std::size_t at = curves::point(s, i);
            out.put("\n %s point %2d: P = %f  T = %f  H = %f  V = %f  L = %f",
                    s == 0 ? "tube " : "shell", i, c.f64(at + curves::pointPressure),
                    c.f64(at + curves::pointTemperature), c.f64(at + curves::pointEnthalpy),
                    c.f64(at + curves::pointVapour), c.f64(at + curves::pointLiquid));
        }
}

void infoBlock(Reprint& out)
{
    const Record& i = records().htxrInfo;
    out.attention(true);
    out.put("\n\n\n ----- htxrInfo Block -----");
    out.put("\n Unit ID             %d", i.i16(info::unitID));
    out.put("\n Exchanger Type      %d", i.i16(info::exType));
    out.codes(Seven, {"One Side", "Two Side", "Condenser", "Reboiler", "Pumparound",
                      "Reboiler Recirculation"});
    out.put("\n Pumparound ID ");
    out.put("\n       %d", i.i16(info::PUMPAROUND_ID));
    out.put("\n Process Side        %d", i.i16(info::PROCESSIDE_ID));
    out.codes(Five, {"Tube Side", "Shell Side"});
    out.put("\n Utility Pressure Drop %f", i.f64(info::UTILITY_DP));
    out.put("\n Process Calculation Mode %d", i.i16(info::PROCESS_CAL_MODE));
    out.put("\n Utility Calculation Mode %d", i.i16(info::UTILITY_CAL_MODE));
    out.put("\n Utility Outlet Temperature: ");
    out.put("\n       %f", i.f64(info::UTILITY_OUT_T));
    out.put("\n       %f", i.f64(info::UTILITY_OUT_VF));
    out.put("\n streamID[4]=(%d %d %d %d)", i.i16(info::STREAM_ID_0), i.i16(info::STREAM_ID_1),
            i.i16(info::STREAM_ID_2), i.i16(info::STREAM_ID_3));
    out.put("\n Liquid Draw Ratio   %f", i.f64(info::LIQ_DRAW_RATIO));
    out.put("\n Heat Load        %15.7E (Btu/hr)", i.f64(info::TOT_HEAT_LOAD));
    out.put("\n fixQID              %d", i.i16(info::QTOT_FIX_ID));
    out.codes(Five, {"Total heat duty", "Tube side heat duty", "Shell side heat duty"});
    out.put("\n If A Reboiler is being calculated");
    out.put("\n       ReboilerType = %d", i.i16(info::REBOILER_TYPE));
}

void generalBlock(Reprint& out)
{
    const Record& g = records().General;
    out.attention(true);
    out.put("\n\n\n ----- General Block -----");
    out.put("\n Calculation Mode    %d", g.i16(general::CALCUL_MODE));
    out.put("\n TEMAClass           %d", g.i16(general::TEMAClass));
    out.codes(Five, {"TEMA R", "TEMA C", "TEMA B", "ASME only", "DIN A.D. Merkblatter",
                     "British Std 5500"});
    out.put("\n Tube Side Process Type  %d", g.i16(general::TUB_PROCESS_TYPE));
    out.codes(Five, {"sensible flow ...", "Horiz Condenser", "Vert Condenser", "Reflux Condenser",
                     "Forced Evaporation"});
    out.put("\n Shell Side Process Type %d", g.i16(general::SHL_PROCESS_TYPE));
    out.put("\n Allowed Pressure Drop");
    out.put("\n     tube  side = %15.6f", g.f64(general::TUB_ALLOW_DP));
    out.put("\n     shell side = %15.6f", g.f64(general::SHL_ALLOW_DP));
    out.put("\n Fouling Factor");
    out.put("\n     tube  side = %15.6f", g.f64(general::TUB_FOULING_RES));
    out.put("\n     shell side = %15.6f", g.f64(general::SHL_FOULING_RES));
    out.put("\n Maximum Fluid Velocity");
    out.put("\n     tube  side = %15.6f", g.f64(general::TUB_MAX_VEL));
    out.put("\n     shell side = %15.6f", g.f64(general::SHL_MAX_VEL));
    out.put("\n Tube Length to Shell Diameter Ratio");
    out.put("\n     tube  side = %15.6f", g.f64(general::TUB_COEFF_USR));
    out.put("\n Tube Side Laminar Flow Method = %d", g.i16(general::TUB_LAM_METHOD));
    out.put("\n Tube Side Turbulent Flow Method = %d", g.i16(general::TUB_TURB_METHOD));
    out.codes(Five, {"Program Select", "Sieder-Tate", "Colburn", "Dittus-Boelter", "ESDU Method"});
    out.put("\n Tube Side Friction Method = %d", g.i16(general::TUB_FRICT_METHOD));
    out.put("\n Shell Side Sensible Flow = %d", g.i16(general::SHL_METHOD));
    out.put("\n Heat Exchange Class = %d", g.i16(general::HX_EXCH_TYPE));
}

void tubeBlock(Reprint& out)
{
    const Record& t = records().TubeGeo;
    out.attention(true);
    out.put("\n\n\n ----- TubeGeo Block -----");
    out.put("\n Number Tubes         = %d", t.i16(tubes::TUB_NUMBER));
    out.put("\n Number of Passes     = %d", t.i16(tubes::TUB_PASSES));
    out.put("\n Tube Pattern         = %d", t.i16(tubes::TUB_LAYOUT));
    out.put("\n Tube Out Diameter    = %f", t.f64(tubes::TUB_OUT_DIAM));
    out.put("\n Tube Wall Thickness  = %f", t.f64(tubes::TUB_THICKNESS));
    out.put("\n Tube Inside Diameter = %f", t.f64(tubes::TUB_IN_DIAM));
    out.put("\n Tube Length          = %f", t.f64(tubes::TUB_LENGTH));
    out.put("\n Maximum Tube Length  = %f", t.f64(tubes::TUB_MAX_LENGTH));
    out.put("\n Tube Pitch           = %f", t.f64(tubes::TUB_PITCH));
    out.put("\n Pipe Roughtness      = %f", t.f64(tubes::TUB_ROUGHNESS));
    out.put("\n Tube Code (for Finned Tube)");
    out.put("\n      %d", t.i16(tubes::TUB_FIN_CODE) - 1);
    out.put("\n Tube Bundle Diameter = %f", t.f64(tubes::TUB_BUNDLE_DIAM));
}

void shellBlock(Reprint& out)
{
    const Record& s = records().ShellGeo;
    out.attention(true);
    out.put("\n\n\n ----- ShellGeo Block -----");
    out.put("\n pipeFlag                       = %d", s.i16(shell::SHL_PIPE_FLAG));
    out.put("\n Number of Passes Per Shell     = %d", s.i16(shell::SHL_PASS_SHELL));
    out.put("\n Number of Shell In Parallel    = %d", s.i16(shell::SHL_HX_N_PARALLELS));
    out.put("\n Number of Shell In Series      = %d", s.i16(shell::SHL_HX_N_SERIES));
    out.put("\n Number of Tube Rows Per Shell  = %d", s.i16(shell::SHL_N_ROWS_HX));
    out.put("\n Shell Diameter                 = %f", s.f64(shell::SHL_IN_DIAM));
    out.put("\n Maximum Shell Diameter         = %f", s.f64(shell::SHL_MAX_DIAM));
    out.put("\n Kettle Shell Diameter          = %f", s.f64(shell::SHL_KETTLE_SIZE));
    out.put("\n Shell Wall Thickness           = %f", s.f64(shell::SHL_WALL_THICKNESS));
}

void finBlock(Reprint& out)
{
    const Record& f = records().FinnedTube;
    out.attention(true);
    out.put("\n\n\n ----- Finned Tube Block -----");
    out.put("\n fint_name  %s", text(f, 0, 32).c_str());
    out.put("\n tMethod    %d", f.i16(32));
    out.put("\n sMethod    %d", f.i16(34));
    out.put("\n finType    %d", f.i16(38));
    out.put("\n Number of Fins (fins/in) = %f", f.f64(48));
    out.put("\n Dfo        %f", f.f64(56));
    out.put("\n Dfr        %f", f.f64(64));
    out.put("\n Dti        %f", f.f64(72));
}

void baffleBlock(Reprint& out)
{
    const Record& b = records().Baffles;
    out.attention(false);
    out.put("\n\n\n ----- Baffles Block -----");
    out.put("\n Baffle Type         = %d", b.i16(baffles::BAF_TYPE));
    out.put("\n Inlet Space         = %f", b.f64(baffles::BAF_INLET_SPACE));
    out.put("\n Center Space        = %f", b.f64(baffles::BAF_CENTER_SPACE));
    out.put("\n Outlet Space        = %f", b.f64(baffles::BAF_OUT_SPACE));
    out.put("\n Baffle Cut          = %f", b.f64(baffles::BAF_CUT));
    out.put("\n Baffle Thickness    = %f", b.f64(baffles::BAF_THICKNESS));
}

void clearanceBlock(Reprint& out)
{
    const Record& c = records().Clearance;
    out.attention(false);
    out.put("\n\n\n ----- Clearance Block -----");
    out.put("\n Shell-Baffle        = %f", c.f64(clearance::CLR_SHELL_BAFFLE));
    out.put("\n Bypass              = %f", c.f64(clearance::CLR_BYPASS));
    out.put("\n Tube-Baffle         = %f", c.f64(clearance::CLR_TUBE_HOLE));
    out.put("\n Pass Lane           = %f", c.f64(clearance::CLR_PASS_LANE));
    out.put("\n tsJoin              = %d", c.i16(clearance::tsJoin));
}

void nozzleBlock(Reprint& out)
{
    const Record& n = records().Nozzle;
    out.attention(false);
    out.put("\n\n\n ----- Nozzle Block -----");
    out.put("\n tubeID              = %f", n.f64(nozzle::tubeID));
    out.put("\n shellID             = %f", n.f64(nozzle::shellID));
    out.put("\n tubeOD              = %f", n.f64(nozzle::tubeOD));
    out.put("\n shellOD             = %f", n.f64(nozzle::shellOD));
}

void materialBlock(Reprint& out)
{
    const Record& m = records().Material;
    out.attention(false);
    out.put("\n\n\n ----- Material Block -----");
    out.put("\n tubeMat             = %d", m.i16(material::MAT_TUB_IDX));
    out.put("\n tubeSheet           = %d", m.i16(material::MAT_TSHEET_IDX));
    out.put("\n shellMat            = %d", m.i16(material::MAT_SHL_IDX));
    out.put("\n channelMat          = %d", m.i16(material::MAT_CHANNEL_IDX));
    out.put("\n baffleMat           = %d", m.i16(material::MAT_BAF_IDX));
}

void miscBlock(Reprint& out)
{
    const Record& m = records().Miscellaneous;
    out.attention(false);
    out.put("\n\n\n ----- Miscellaneous Block -----");
    out.put("\n orientation  %d", records().General.i16(general::orientation));
    out.put("\n Tube Rows per Sealing Strip = %f", m.f64(misc::MIS_ROWS_SS));
    out.put("\n Entrainment Ratio           = %f", m.f64(misc::MIS_ENTRAIN_RATIO));
    out.put("\n U-bend Radius               = %f", m.f64(misc::MIS_UBEND_RAD));
}

} // namespace

std::array<unsigned char, 14>& ReprintSections()
{
    static std::array<unsigned char, 14> marks = {0, 0, 0, 1, 1, 1, 1, 1, 0, 1, 1, 0, 0, 0};
    return marks;
}

void setReprintSectionDialog(std::function<int(std::array<unsigned char, 14>&)> dialog)
{
    sectionDialog() = std::move(dialog);
}

int SelectReprintSections(std::array<unsigned char, 14>& marks)
{
    return sectionDialog() && sectionDialog()(marks) == 1 ? 1 : 0;
}

std::string InputReprintPath()
{
    return (std::filesystem::path(GetVQ4JobCFGPath()).parent_path() / "userspec.par").string();
}

int WriteInputReprint()
{
    Reprint out;
    out.put("\n\n%s Input Data Reprint %s\n\n", "***************************",
            "***************************");
    out.put("\n%s USER SPECIFIC %s", "------------------", "------------------");
    std::array<unsigned char, 14> marks = ReprintSections();
    const bool confirmed = SelectReprintSections(marks) == 1;
    if (confirmed) {
        ReprintSections() = marks;
        void (*const sections[14])(Reprint&) = {
            userSpecific,   components,  heatCurveSpec, curvesBlock, infoBlock,
            generalBlock,   tubeBlock,   shellBlock,    finBlock,    baffleBlock,
            clearanceBlock, nozzleBlock, materialBlock, miscBlock};
        for (std::size_t k = 0; k < 14; ++k)
            if (marks[k])
                sections[k](out);
    }
    out.put("\n\n\n");
    tav::writeFileAtomic(InputReprintPath(), out.text);
    return confirmed ? 1 : 0;
}

} // namespace vq4::hx
