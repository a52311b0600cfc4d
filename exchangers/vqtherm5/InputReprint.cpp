// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/vqtherm5/InputReprint.h"

#include "engine/idnames.h"
#include "exchangers/common/ExchangerStreams.h"
#include "exchangers/vqtherm5/BundleGeometry.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "forms/DoSSForm.h"
#include "platform/Files.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

namespace vqt {
namespace {

const char* const Dashes = "------------------";

void labels(std::FILE* f, std::initializer_list<const char*> texts)
{
    for (const char* t : texts)
        std::fputs(t, f);
}

void attention(std::FILE* f, bool blankLine)
{
    labels(f, {"\n ATTENTION:", "\n ----------\n"});
    if (blankLine)
        std::fputs("\n\n", f);
}

/// A fixed-length text field of a block, ended at its first zero.
std::string text(const Block& b, std::size_t at, std::size_t length)
{
    const char* p = reinterpret_cast<const char*>(b.data() + at);
    return std::string(p, strnlen(p, length));
}

void writeUserBlock(std::FILE* f)
{
    const HX_MODULE& m = module();
    const Blocks& b = blocks();
    attention(f, true);
    std::fprintf(f, "\n%s USER SPECIFIC %s", Dashes, Dashes);
    std::fprintf(f, "\n sensibleOnTwoSide = %d", m.sensibleOnTwoSide);
    std::fputs("\n       0: No 1: Yes", f);
    std::fprintf(f, "\n User Supplied PPData ID  = %d", m.userPPDataID);
    labels(f, {"\n       0: Does not use user FPPData", "\n       1: User will provide FPPData"});
    std::fprintf(f, "\n unitID  = %d", m.unitID);
    std::fprintf(f, "\n\n Unit Type   = %d", m.unitType);
    labels(f, {"\n       0: OneSide ", "\n       1: TwoSide ", "\n       2: TOWR",
               "\n       3: CRUD", "\n       4: SCDS", "\n       5: NOTVALID"});
    std::fprintf(f, "\n\n newID    = %d", m.newID);
    labels(f, {"\n       0: NEWCASE (JOB)", "\n       1: EXISTCASE (JOB)"});
    if (b.info.i16(info::exType) == 4)
        std::fprintf(f, "\n\n paID (pumparoumd ID = %d", b.info.i16(info::paID));
    std::fprintf(f, "\n\n shellPType         = %d", m.shellPType);
    std::fprintf(f, "  \n tubePType          = %d", m.tubePType);
    labels(f, {"\n       0: VAPCOOLING", "\n       1: VAPHEATING", "\n       2: LIQCOOLING",
               "\n       3: LIQHEATING", "\n       4: CONDENSING", "\n       5: EVAPORATIN",
               "\n       6: BOILING   "});
    std::fprintf(f, "\n\n tube Pattern        = %d", b.tube.i16(HX_TUBES::tubeLayout));
    labels(f, {"\n       0: TRIANGULAR", "\n       1: TRIANG60  ", "\n       2: SQUARE    ",
               "\n       3: SQUARE45  "});
}

void writeComponents(std::FILE* f)
{
    attention(f, true);
    const int nc = No_Of_Components();
    const int ns = GetNSolid();
    std::fprintf(f, "\n nc = %d      - number of components", nc);
    std::fprintf(f, "\n ns = %d      - number of solid", ns);
    std::fprintf(f, "\n nstream = %d - highest streams \n", GetNStream());
    const short* ids = GetIDCom();
    for (int i = 0; i < nc; ++i)
        std::fprintf(f, "\n ID = %d, comp[%d] = %d", i, i, ids[i]);
    const short* solids = GetISolid();
    for (int i = 0; i < ns; ++i)
        std::fprintf(f, "\n isolid[%d] = %d", i, solids[i]);
    std::fprintf(f, "\n ModeK = %d  - K-value mode", GetModeK());
    std::fprintf(f, "\n ModeH = %d  - Enthalpy mode", GetModeH());
    std::fprintf(f, "\n ModeD = %d  - Density mode \n", GetModeD());
}

void writeCurveSpec(std::FILE* f)
{
    const Block& c = blocks().htSpec;
    attention(f, true);
    std::fprintf(f, "\n%s Heat Curve Spec Block %s", Dashes, Dashes);
    std::fprintf(f, "\n cutMethod   %d", c.i16(curveset::cutMethod));
    labels(f, {"\n       0: Bubble-Dew Point Method", "\n       1: Equal Enthalpy Method"});
    std::fprintf(f, "\n tWallType   %d", c.i16(curveset::tWallType));
    std::fprintf(f, "\n sWallType   %d", c.i16(curveset::sWallType));
    labels(f, {"\n       0: Wet Wall", "\n       1: Dry Wall"});
    std::fprintf(f, "\n nCutPts     %d", c.i16(curveset::nCutPts));
    std::fprintf(f, "\n ctCurrentID %d", c.i16(curveset::ctCurrentID));
    labels(f, {"\n       0: co-current", "\n       1: countcurrent"});
}

void writeCurveHead(std::FILE* f)
{
    const Block& c = blocks().htCurve;
    attention(f, true);
    std::fputs("\n\n\n --- htCrvProp Block -----", f);
    for (bool shell : {false, true}) {
        const std::size_t heat = shell ? curve::shellHeat : curve::tubeHeat;
        std::fprintf(f, shell ? "\n shellHeat  %d" : "\n tubeHeat   %d", c.i16(heat));
        labels(f, {"\n       0: Cooling", "\n       1: Heating"});
        std::fprintf(f, shell ? "\n sdewID     %d" : "\n tdewID     %d", c.i16(heat + 2));
        labels(f, {"\n       0: no Dew point existing", "\n       1: Dew point existing"});
        std::fprintf(f, shell ? "\n sbubbleID  %d" : "\n tbubbleID  %d", c.i16(heat + 4));
        labels(f, {"\n       0: no Bubble point existing", "\n       1: Bubble point existing"});
        const char* const names[2][5] = {
            {"\n tubeDewT   %f", "\n tubeBubT   %f", "\n tubeDewH   %f", "\n tubeBubH   %f",
             "\n htube0     %f"},
            {"\n shellDewT  %f", "\n shellBubT  %f", "\n shellDewH  %f", "\n shellBubH  %f",
             "\n hshell0    %f"}};
        for (int k = 0; k < 5; ++k)
            std::fprintf(f, names[shell][k], c.f64(heat + 10 + 8 * std::size_t(k)));
        std::fputs(shell ? "\n       Inlet enthalpy on shell side"
                         : "\n       Inlet enthalpy on tube side",
                   f);
    }
}

void writeInfo(std::FILE* f)
{
    const Block& h = blocks().info;
    attention(f, true);
    std::fputs("\n\n\n ----- htxrInfo Block -----", f);
    std::fprintf(f, "\n unitID      %d", h.i16(info::unitID));
    std::fprintf(f, "\n exType      %d", h.i16(info::exType));
    labels(f, {"\n       0: ONESIDE,              ", "\n       1: TWOSIDE,              ",
               "\n       2: CONDENSER,            ", "\n       3: REBOILER,             ",
               "\n       4: PUMPAROUND,           ", "\n       5: REBOILER_RECIRCULATION",
               "\n       6: TYPEINVALID          ", "\n Pumparound ID "});
    std::fprintf(f, "\n       %d", h.i16(info::paID));
    std::fprintf(f, "\n Process on Tube/Shell Side ID = %d", h.i16(info::processSide));
    labels(f, {"\n     0: tube side", "\n     1: shell side"});
    std::fprintf(f, "\n Utility Side Pressure Drop = %f", h.f64(info::utilityDP));
    std::fprintf(f, "\n Reboiler calculation Mode  = %d", h.i16(info::reboilerMode));
    const char* const modes[] = {"\n       0: fix flow rate",
                                 "\n       1: fix Tout (outlet temperature)",
                                 "\n       2: fix VFout (outlet vapor fraction)"};
    labels(f, {modes[0], modes[1], modes[2]});
    std::fprintf(f, "\n Process side inlet Pressure      = %f", h.f64(info::processPin));
    std::fprintf(f, "\n Prpcess side outlet Ttemperature = %f", h.f64(info::processTout));
    std::fputs("\n     if specified", f);
    std::fprintf(f, "\n Process vapor fraction at outlet = %f", h.f64(info::processVFout));
    std::fprintf(f, "\n Utility Calculation Mode    %d", h.i16(info::utilityMode));
    labels(f, {modes[0], modes[1], modes[2], "\n Utility Outlet Temperature: "});
    std::fprintf(f, "\n       %f", h.f64(info::utilityTout));
    std::fprintf(f, "\n       %f", h.f64(info::utilityVFout));
    auto id = [&h](int k) {
        return unsigned(std::uint16_t(h.i16(info::streamID + 2 * std::size_t(k))));
    };
    std::fprintf(f, "\n streamID[4]=(%d %d %d %d)", id(0), id(1), id(2), id(3));
    std::fputs("\n If A Reboiler is being calculated", f);
    std::fprintf(f, "\n       ReboilerType = %d", h.i16(info::reboilerType));
    labels(f, {"\n             Kettle = 0,         ", "\n             HorizThmosyphon = 1 ",
               "\n             VertThmosyphon = 2  "});
    std::fprintf(f, "\n Liquid Draw Ratio    %f", h.f64(info::liquidDrawRatio));
    std::fprintf(f, "\n Heat Load        %15.7E (Btu/hr)", h.f64(info::heatLoad));
    std::fprintf(f, "\n fixQID           %d", h.i16(info::fixQID));
    labels(f, {"\n     0: fix total heat duty", "\n     1: fix tube side heat duty",
               "\n     2: fix shell side heat duty"});
}

void writeGeneral(std::FILE* f)
{
    const Blocks& b = blocks();
    const Block& g = b.general;
    attention(f, true);
    std::fputs("\n\n\n ----- General Block -----", f);
    std::fprintf(f, "\n Calculation Mode %d", g.i16(HX_GENERAL::calcMode));
    labels(f, {"\n     0: design mode", "\n     1: rating mode"});
    std::fprintf(f, "\n design case %d", g.i16(HX_GENERAL::designCase));
    labels(f, {"\n     0: NEWCASE ", "\n     1: EXISTCASE"});
    std::fprintf(f, "\n TEMAClass      %d", g.i16(HX_GENERAL::TEMAClass));
    labels(f, {"\n     0: TEMA R   ", "\n     1: TEMA C   ", "\n     2: TEMA B   ",
               "\n     3: ASME only", "\n     4: DIN A.D. Merkblatter   ",
               "\n     5: British Std 5500   "});
    std::fprintf(f, "\n TEMAFHead      %d", g.i16(HX_GENERAL::TEMAFHead));
    labels(f, {"\n     0: A - Channel & Removable Cover ", "\n     1: B-Bonnet ",
               "\n     2: C - Removable Bundle ", "\n     3: D - Special High Pres Closure ",
               "\n     4: N - Channel with Tubesheet & Rem Cover "});
    std::fprintf(f, "\n TEMAStyle      %d", g.i16(HX_GENERAL::TEMAStyle));
    labels(f, {"\n     0: *E-One pass ", "\n     1: F - Two Pass ", "\n     2: G - Split Flow ",
               "\n     3: H - Double Split Flow ", "\n     4: J - Divided Flow ",
               "\n     5: K - Kettle Reboiler ", "\n     6: X - Cross Flow "});
    std::fprintf(f, "\n TEMARHead      %d", g.i16(HX_GENERAL::TEMARHead));
    labels(f, {"\n     0: L - Fixed Tubesheet (A head)", "\n     1: *M-Fixed Tubesheet (B head)",
               "\n     2: N - Fixed Tubesheet (N head)", "\n     3: P - Outside Packed Flt Head ",
               "\n     4: S - Flt Head with Backing Dev", "\n     5: T - Pull Through Flt Head",
               "\n     6: U - U-Tube Bundle        ", "\n     7: W - Ext Sealed Flt Tubesheet"});
    std::fprintf(f, "\n ESNAMETube[16] %s", text(g, HX_GENERAL::tubeStreamName, 16).c_str());
    std::fprintf(f, "\n SNAMEShell[16] %s", text(g, HX_GENERAL::shellStreamName, 16).c_str());
    std::fprintf(f, "\n Tube Side Process Type = %d", g.i16(HX_GENERAL::tubeProcessType));
    labels(f, {"\n     0: sensible flow ...", "\n     1: Horiz Condenser  ",
               "\n     2: Vert Condenser   ", "\n     3: Reflux Condenser ",
               "\n     4: Forced Evaporation", "\n     5: Falling Film - Liq",
               "\n     6: Falling Film Evap ", "\n     7: Vert Thermosyphon "});
    std::fprintf(f, "\n Shell Side Process Type = %d", g.i16(HX_GENERAL::shellProcessType));
    labels(f, {"\n     0: sensible flow ...", "\n     1: Horiz Condenser",
               "\n     2: Vert Condenser ", "\n     3: Forced Evaporation",
               "\n     4: Pool Evaporation  ", "\n     5: Horiz Thermosyphon"});
    auto pair = [f](const char* heading, double tube, double shell) {
        std::fputs(heading, f);
        std::fprintf(f, "\n     tube  side = %15.6f", tube);
        std::fprintf(f, "\n     shell side = %15.6f", shell);
    };
    pair("\n Allowed Pressure Drop", g.f64(HX_GENERAL::tubeAllowedDP),
         g.f64(HX_GENERAL::shellAllowedDP));
    pair("\n Fouling Factor", g.f64(HX_GENERAL::tubeFouling), g.f64(HX_GENERAL::shellFouling));
    pair("\n Fluid Velocity", b.results.f64(HX_RESULTS::tubeVelocity),
         b.results.f64(HX_RESULTS::shellVelocity));
    pair("\n Maximum Fluid Velocity", g.f64(HX_GENERAL::tubeMaxVelocity),
         g.f64(HX_GENERAL::shellMaxVelocity));
    std::fputs("\n Tube Length to Shell Diameter Ratio", f);
    std::fprintf(f, "\n     tube  side = %15.6f", g.f64(HX_GENERAL::lengthToDiameterRatio));
    std::fprintf(f, "\n MSBGFlag = %d", g.i16(HX_GENERAL::MSBGFlag));
    std::fprintf(f, "\n steamTable     %d", g.i16(HX_GENERAL::steamTable));
    std::fprintf(f, "\n Tube Side Laminar Flow Method = %d", g.i16(HX_GENERAL::tubeLaminarMethod));
    labels(f, {"\n     0: Eubank-Proctor Method ", "\n     1: VDI-Mean Nusselt Number Method"});
    std::fprintf(f, "\n Tube Side Turbulent Flow Method %d",
                 g.i16(HX_GENERAL::tubeTurbulentMethod));
    labels(f,
           {"\n     0: Program Select", "\n     1: Seider-Tate Method", "\n     2: Colburn Method",
            "\n     3: Dittus-Boelter Method", "\n     4: ESDU-Method"});
    std::fprintf(f, "\n Tube Side Friction Method%d", g.i16(HX_GENERAL::tubeFrictionMethod));
    labels(f, {"\n     0: Blasius Equation", "\n     1: Chen's Method"});
    std::fprintf(f, "\n grad2PseID     %d", g.i16(HX_GENERAL::grad2PseID));
    labels(f, {"\n     0: Lockhart Correlation", "\n     1: Friedel (CISE) Correlation",
               "\n     2: Chisholm Correlation"});
    std::fprintf(f, "\n voidFractID    %d", g.i16(HX_GENERAL::voidFractID));
    labels(f, {"\n     0: Premoli et. al. Model", "\n     1: Homogeneous Model",
               "\n     2: Lockhart and Martinelli Model"});
    std::fprintf(f, "\n Shell Side Sensible Flow %d", g.i16(HX_GENERAL::shellSinglePhaseMethod));
    labels(f, {"\n     0: Stream-Analysis Method", "\n     1: Bell-Delaware Method",
               "\n     2: Kern Method"});
    std::fprintf(f, "\n Heat Exchange Class  %d", g.i16(HX_GENERAL::heatExchangeClass));
    labels(f, {"\n     0: exchanger", "\n     1: condenser", "\n     2: reboiler"});
}

void writeTubeGeo(std::FILE* f)
{
    const Block& t = blocks().tube;
    attention(f, true);
    std::fputs("\n\n\n ----- TubeGeo Block -----", f);
    std::fprintf(f, "\n Number Tubes     = %d", t.get<std::int32_t>(HX_TUBES::numberOfTubes));
    std::fprintf(f, "\n Number of Passes = %d", t.i16(HX_TUBES::tubePasses));
    std::fprintf(f, "\n Tube Pattern     = %d", t.i16(HX_TUBES::tubeLayout));
    labels(f, {"\n     0: Triangular (30)         ", "\n     1: Rotated Triangular (60) ",
               "\n     2: Square ... (90)         ", "\n     3: Diamond .. (45)         "});
    std::fprintf(f, "\n Tube Out Diameter    = %f", t.f64(HX_TUBES::tubeOutDiameter));
    std::fprintf(f, "\n Tube Wall Thickness  = %f", t.f64(HX_TUBES::tubeWallThickness));
    std::fprintf(f, "\n Tube Inside Diameter = %f", t.f64(HX_TUBES::tubeInDiameter));
    std::fprintf(f, "\n Tube Length          = %f", t.f64(HX_TUBES::tubeLength));
    std::fprintf(f, "\n Maximum Tube Length  = %f", t.f64(HX_TUBES::maxTubeLength));
    std::fprintf(f, "\n Tube Pitch           = %f", t.f64(HX_TUBES::tubePitch));
    std::fprintf(f, "\n Pipe Roughtness      = %f", t.f64(HX_TUBES::pipeRoughness));
    std::fputs("\n Tube Code (for Finned Tube)", f);
    std::fprintf(f, "\n      %d", t.i16(HX_TUBES::tubeCode) - 1);
    std::fprintf(f, "\n Tube Bundle Diameter = %f", t.f64(HX_TUBES::bundleDiameter));
}

void writeShellGeo(std::FILE* f)
{
    const Block& s = blocks().shell;
    attention(f, true);
    std::fputs("\n\n\n ----- ShellGeo Block -----", f);
    std::fprintf(f, "\n pipeFlag   %d", s.i16(HX_SHELL::pipeFlag));
    labels(f, {"\n     0: no ", "\n     1: yes"});
    std::fprintf(f, "\n Number of Passes Per Shell    = %d", s.i16(HX_SHELL::shellPasses));
    std::fprintf(f, "\n Number of Shell In Parallel   = %d", s.i16(HX_SHELL::shellsInParallel));
    std::fprintf(f, "\n Number of Shell In Series     = %d", s.i16(HX_SHELL::shellsInSeries));
    std::fprintf(f, "\n Number of Tube Rows Per Shell = %d", s.i16(HX_SHELL::tubeRows));
    std::fprintf(f, "\n Shell Diameter = %f", s.f64(HX_SHELL::shellInsideDiameter));
    std::fprintf(f, "\n Maximum Shell Diameter = %f", s.f64(HX_SHELL::maxDiameter));
    std::fprintf(f, "\n Kettle Shell Diameter  = %f", s.f64(HX_SHELL::kettleDiameter));
    std::fprintf(f, "\n Shell Wall Thickness   = %f", s.f64(HX_SHELL::wall));
}

void writeFinnedTube(std::FILE* f)
{
    const Block& t = blocks().fin;
    attention(f, true);
    std::fputs("\n\n\n ----- Finned Tube Block -----", f);
    std::fprintf(f, "\n fint_name[32]  %s", text(t, HX_FINTUBE::name, 32).c_str());
    std::fprintf(f, "\n tMethod        %d", t.i16(HX_FINTUBE::tMethod));
    labels(f, {"\n     0: Plain Tube       ", "\n     1: Turbo-Chil Method"});
    std::fprintf(f, "\n sMethod        %d", t.i16(HX_FINTUBE::sMethod));
    labels(f, {"\n     0: Plain Tube              ", "\n     1: Briggs-Young Method     ",
               "\n     2: ESDC Method             ", "\n     3: Briggs-Katz-Young Meehod"});
    std::fprintf(f, "\n finID          %d", t.i16(36));
    std::fprintf(f, "\n finType        %d", t.i16(HX_FINTUBE::finType));
    labels(f, {"\n     0: Plain Fin  ", "\n     1: Koro-Dense ", "\n     2: Turbo-Chill",
               "\n     3: Fluted     ", "\n     4: Tubulator  ", "\n     5: Radial Low "});
    std::fprintf(f, "\n Fin Material Code = %d", t.i16(HX_FINTUBE::material));
    std::fprintf(f, "\n Number of Fins (fins/in) =  %f", t.f64(HX_FINTUBE::nFins));
    const char* const names[] = {
        "\n Dfo            %f", "\n Dfr            %f", "\n Dti            %f",
        "\n Dreq           %f", "\n sensibleDiam   %f", "\n condenseDiam   %f",
        "\n Lft            %f", "\n Lwt            %f", "\n Lfs            %f",
        "\n Lftb           %f", "\n Lfth           %f", "\n Rfin           %f",
        "\n Rwall          %f", "\n finCond        %f", "\n finEff         %f",
        "\n areaOut        %f", "\n AIntFlow       %f", "\n ARatioOI       %f",
        "\n ARatioFB       %f", "\n nConst         %f", "\n mConst         %f",
        "\n rConst         %f", "\n beta           %f", "\n gamma          %f"};
    std::size_t at = HX_FINTUBE::Dfo;
    for (const char* n : names) {
        std::fprintf(f, n, t.f64(at));
        at += 8;
    }
}

void writeBaffles(std::FILE* f)
{
    const Block& z = blocks().baffles;
    attention(f, false);
    std::fputs("\n\n\n ----- Baffles Block -----", f);
    std::fprintf(f, "\n Baffle Type = %d", z.i16(HX_BAFFLES::baffleType));
    labels(f, {"\n     0: Single Segmental", "\n     1: Double Segmental",
               "\n     2: Triple Segmental", "\n     3: No Tubes in Window",
               "\n     4: Full Circle", "\n     5: Rod"});
    std::fprintf(f, "\n Inlet Space      = %f", z.f64(HX_BAFFLES::inletBaffleSpacing));
    std::fprintf(f, "\n Center Space     = %f", z.f64(HX_BAFFLES::centerBaffleSpacing));
    std::fprintf(f, "\n Outlet Space     = %f", z.f64(HX_BAFFLES::outletBaffleSpacing));
    const double cut =
        z.i16(HX_BAFFLES::cutBasis) == 1
            ? BaffleWindowFraction(z.f64(HX_BAFFLES::baffleCut), z.i16(HX_BAFFLES::baffleType))
            : z.f64(HX_BAFFLES::baffleCut);
    std::fprintf(f, "\n Baffle Cut       = %f", cut);
    std::fprintf(f, "\n Cut Direction    = %d", z.i16(HX_BAFFLES::cutDirection));
    labels(f, {"\n     0: horizontal", "\n     1: vertical", "\n     2: 45 degree"});
    std::fprintf(f, "\n Baffle Cut Basis  %d", z.i16(HX_BAFFLES::cutBasis));
    labels(f, {"\n     0: diameter", "\n     1: area"});
    std::fprintf(f, "\n Impingment Plate    = %d", z.i16(HX_BAFFLES::impingement));
    std::fprintf(f, "\n Internal Baffle No  = %d", z.i16(HX_BAFFLES::internalCount));
    std::fprintf(f, "\n Baffle Thickness    = %f", z.f64(HX_BAFFLES::baffleThickness));
}

void writeClearances(std::FILE* f)
{
    const Block& c = blocks().clearance;
    attention(f, false);
    std::fputs("\n\n\n ----- Clearance Block -----", f);
    const char* const doubles[] = {"\n Shell-Tube          = %f", "\n Bypass              = %f",
                                   "\n Tube-Baffle         = %f", "\n Pass Partition      = %f",
                                   "\n Top Baflle Space    = %f", "\n Bottom Baffle Space = %f",
                                   "\n boltSize            = %f", "\n gasketSize          = %f",
                                   "\n passClearance       = %f"};
    std::size_t at = 0;
    for (const char* n : doubles) {
        std::fprintf(f, n, c.f64(at));
        at += 8;
    }
    std::fprintf(f, "\n passArr             = %d", c.i16(HX_CLEARANCE::passArr));
    std::fprintf(f, "\n passAligned         = %d", c.i16(HX_CLEARANCE::passAligned));
    std::fprintf(f, "\n maxDev              = %f", c.f64(HX_CLEARANCE::maxDev));
    std::fprintf(f, "\n obAllowed           = %d", c.i16(HX_CLEARANCE::obAllowed));
    std::fprintf(f, "\n vcDisplaced         = %f", c.f64(HX_CLEARANCE::vcDisplaced));
    std::fprintf(f, "\n channelID           = %f", c.f64(HX_CLEARANCE::channelID));
    std::fprintf(f, "\n tsJoin              = %d", c.i16(HX_CLEARANCE::tsJoin));
    std::fprintf(f, "\n rigorousTC          = %d", c.i16(HX_CLEARANCE::rigorousTC));
}

void writeNozzles(std::FILE* f)
{
    const Block& z = blocks().nozzle;
    attention(f, false);
    std::fputs("\n\n\n ----- Nozzle Block -----", f);
    std::fprintf(f, "\n tubeID      %f", z.f64(HX_NOZZLE::tubeID));
    std::fprintf(f, "\n shellID     %f", z.f64(HX_NOZZLE::shellID));
    std::fprintf(f, "\n tubeOD      %f", z.f64(HX_NOZZLE::tubeOD));
    std::fprintf(f, "\n shellOD     %f", z.f64(HX_NOZZLE::shellOD));
    std::fprintf(f, "\n tLongneck   %d", z.i16(HX_NOZZLE::tLongneck));
    std::fprintf(f, "\n sLongneck   %d", z.i16(HX_NOZZLE::sLongneck));
    std::fprintf(f, "\n tCinozzle   %d", z.i16(HX_NOZZLE::tCinozzle));
    std::fprintf(f, "\n sCinozzle   %d", z.i16(HX_NOZZLE::sCinozzle));
    std::fprintf(f, "\n tInsize     %f", z.f64(HX_NOZZLE::tInsize));
    std::fprintf(f, "\n sInsize     %f", z.f64(HX_NOZZLE::sInsize));
    std::fprintf(f, "\n orientation %d", z.i16(HX_NOZZLE::orientation));
    std::fprintf(f, "\n reducer     %d", z.i16(HX_NOZZLE::reducer));
    std::fprintf(f, "\n reducerDiam %f", z.f64(HX_NOZZLE::reducerDiam));
    std::fprintf(f, "\n beltDiam    %f", z.f64(HX_NOZZLE::beltDiam));
    std::fprintf(f, "\n pholeDiam   %f", z.f64(HX_NOZZLE::pholeDiam));
    std::fprintf(f, "\n beltWidth   %f", z.f64(HX_NOZZLE::beltWidth));
}

void writeMaterials(std::FILE* f)
{
    const Block& z = blocks().material;
    attention(f, false);
    std::fputs("\n\n\n ----- Material Block -----", f);
    const char* const codes[] = {"\n tubeMat       %d", "\n tubeSheet     %d",
                                 "\n shellMat      %d", "\n channelMat    %d",
                                 "\n baffleMat     %d"};
    for (int k = 0; k < 5; ++k)
        std::fprintf(f, codes[k], z.i16(2 * std::size_t(k)));
    const char* const lambdas[] = {"\n lambdaTube    %f", "\n lambdaSheet   %f",
                                   "\n lambdaShell   %f", "\n lambdaChannel %f",
                                   "\n lambdaBaffle  %f"};
    for (int k = 0; k < 5; ++k)
        std::fprintf(f, lambdas[k], z.f64(HX_OPTIONS::tubeLambda + 8 * std::size_t(k)));
}

void writeMiscellaneous(std::FILE* f)
{
    const Blocks& b = blocks();
    attention(f, false);
    std::fputs("\n\n\n ----- Miscellaneous Block -----", f);
    std::fprintf(f, "\n orientation  %d", b.general.i16(HX_GENERAL::orientation));
    const char* const names[] = {"\n rowsPerSS    %f", "\n entrainment  %f", "\n heatDuty     %f",
                                 "\n ubendEff     %f", "\n ubendRad     %f", "\n tubeAxstress %f"};
    std::size_t at = HX_BUNDLE::tubeRowsPerSealingStrip;
    for (const char* n : names) {
        std::fprintf(f, n, b.misc.f64(at));
        at += 8;
    }
}

} // namespace

short* ReprintSelection()
{
    static short flags[ReprintBlockCount] = {0, 0, 0, 1, 1, 1, 1, 1, 0, 1, 1, 0, 0, 0};
    return flags;
}

void WriteReprintBlock(int k, int on, std::FILE* f)
{
    if (on != 1)
        return;
    void (*const writers[ReprintBlockCount])(std::FILE*) = {
        writeUserBlock,  writeComponents, writeCurveSpec, writeCurveHead,    writeInfo,
        writeGeneral,    writeTubeGeo,    writeShellGeo,  writeFinnedTube,   writeBaffles,
        writeClearances, writeNozzles,    writeMaterials, writeMiscellaneous};
    if (k >= 0 && k < ReprintBlockCount)
        writers[k](f);
}

int WriteUserSpecifics()
{
    short record[ReprintBlockCount];
    std::memcpy(record, ReprintSelection(), sizeof record);
    if (Do_SS_Form("ypusers", record, 0, 0, sizeof record) != 1)
        return 0;
    std::memcpy(ReprintSelection(), record, sizeof record);
    bool any = false;
    for (short s : record)
        any = any || s != 0;
    if (!any)
        return 0;
    std::FILE* f = tav::openFileToWrite("userspec.par", "w");
    if (!f)
        return 0;
    std::fprintf(f, "\n\n%s Input Data Reprint %s\n\n", "***************************",
                 "***************************");
    std::fprintf(f, "\n%s USER SPECIFIC %s", Dashes, Dashes);
    for (int k = 0; k < ReprintBlockCount; ++k)
        if (record[k] != 0)
            WriteReprintBlock(k, 1, f);
    std::fputs("\n\n\n", f);
    tav::closeWrittenFile(f);
    return 1;
}

} // namespace vqt
