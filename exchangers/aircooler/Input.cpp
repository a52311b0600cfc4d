// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/aircooler/Input.h"

#include "exchangers/aircooler/AirCoolerCase.h"
#include "exchangers/common/ExchangerUtilities.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "forms/DoSSForm.h"
#include "forms/FormEntry.h"

#include <cmath>
#include <cstring>

namespace tav::aircool {
namespace {

constexpr double Pi = 3.14159;

#pragma pack(push, 1)
struct AirDataRecord
{
    double tIn, tOut;
    char name[14];
    double dp, elevation, faceVelocity;
    std::int32_t draft;
    double humidity;
    unsigned char reserved66[2];
    double atmospheric;
};
struct GeneralRecord
{
    std::int32_t calcMode;
    std::int32_t vertical;
    unsigned char general8[60];
    double value76;
    double airCoefGiven;
    std::int32_t foulingOption;
};
struct TubeRecord
{
    std::int32_t finType;
    unsigned char reserved4[8];
    double od, wall, length, value30, value38;
    std::int32_t layout;
    double pitch, value56;
    std::int32_t seamless;
    double roughness; ///< ft
    double finOD, finsPerInch, finThickness;
    std::int32_t finKind;
    std::int32_t calcMode;
};
struct BundleRecord
{
    std::int32_t tubesPerRow;
    unsigned char reserved4[8];
    std::int32_t rows;
    unsigned char reserved16[8];
    std::int32_t np1, ns1, np2, ns2;
    double value44;
    std::int32_t rowsPerPass, passes, along, processType, calcMode;
};
#pragma pack(pop)
static_assert(sizeof(AirDataRecord) == 76 && offsetof(AirDataRecord, atmospheric) == 68);
static_assert(sizeof(GeneralRecord) == 88 && offsetof(GeneralRecord, foulingOption) == 84);
static_assert(sizeof(TubeRecord) == 116 && offsetof(TubeRecord, roughness) == 76);
static_assert(offsetof(TubeRecord, finKind) == 108);
static_assert(sizeof(BundleRecord) == 68 && offsetof(BundleRecord, value44) == 40);

/// A block copied to a form and back when the user confirms.
template <class Block>
int editCopy(const char* form, Block& block)
{
    Block copy;
    std::memcpy(&copy, &block, sizeof copy);
    const int result = Do_SS_Form(form, &copy, 0, 0, sizeof copy);
    if (result == 1)
        std::memcpy(&block, &copy, sizeof copy);
    return result;
}

} // namespace

int EditAirData(AirCase& c)
{
    AirDataRecord r {};
    r.tIn = c.air.tIn;
    r.tOut = c.airOutSpecified() != 0 ? c.air.tOut : 0.0;
    std::memcpy(r.name, c.rec.air.airName, sizeof r.name);
    r.dp = std::fabs(c.air.pIn - c.air.pOut);
    r.elevation = c.rec.air.elevation;
    r.faceVelocity = c.rec.air.faceVelocity;
    r.draft = c.rec.air.draft;
    r.humidity = c.rec.general.humidity;
    r.atmospheric = 14.6;
    const int result = Do_SS_Form("yaairdat", &r, 0, 0, sizeof r);
    const double p = atmoPressure(r.elevation, r.tIn);
    if (result == 1) {
        c.air.tIn = r.tIn;
        c.air.tOut = r.tOut;
        c.rec.air.elevation = r.elevation;
        std::memcpy(c.rec.air.airName, r.name, sizeof r.name);
        c.rec.air.faceVelocity = r.faceVelocity;
        c.rec.air.draft = r.draft;
        c.rec.general.humidity = r.humidity;
        const double d = r.dp < 1e-12 ? 0.245577 : r.dp;
        if (r.draft == 1) {
            c.air.pIn = p;
            c.air.pOut = p - d;
        } else {
            c.air.pIn = p + d;
            c.air.pOut = p;
        }
        c.info.utilityMode = r.faceVelocity > 1e-12 ? 0 : 1;
    }
    return result;
}

int EditCurveSpec(AirCase& c)
{
    vqt::Block b(vqt::HeatCurveSettingsSize);
    std::memcpy(b.data(), c.rec.curveSpec, b.size());
    vqt::packCurveSettings(c.spec, b);
    const int result = Do_SS_Form("yahtcv", b.data(), 0, 0, b.size());
    if (result == 1) {
        std::memcpy(c.rec.curveSpec, b.data(), b.size());
        c.spec = vqt::unpackCurveSettings(b);
    }
    return result;
}

int EditGeneralData(AirCase& c)
{
    ACHX_GENERAL& g = c.rec.general;
    GeneralRecord r {};
    r.calcMode = g.calcMode;
    r.vertical = g.verticalTubes;
    std::memcpy(r.general8, reinterpret_cast<const unsigned char*>(&g) + 8, sizeof r.general8);
    r.value76 = g.value76;
    r.airCoefGiven = g.airCoefGiven;
    r.foulingOption = g.foulingOption;
    const int result = Do_SS_Form("yagene", &r, 0, 0, sizeof r);
    if (result == 1) {
        g.calcMode = r.calcMode;
        g.verticalTubes = std::int16_t(r.vertical);
        std::memcpy(reinterpret_cast<unsigned char*>(&g) + 8, r.general8, sizeof r.general8);
        g.value76 = r.value76;
        g.airCoefGiven = r.airCoefGiven;
        g.foulingOption = r.foulingOption;
    }
    return result;
}

int EditTubeData(AirCase& c)
{
    ACHX_TUBE& t = c.rec.tube;
    ACHX_FIN& f = c.rec.fin;
    TubeRecord r {};
    r.finType = t.finType;
    r.od = t.od, r.wall = t.wall, r.length = t.length;
    r.value30 = t.value30, r.value38 = t.value38;
    r.layout = t.layout;
    r.pitch = t.pitch, r.value56 = t.value56;
    r.seamless = t.seamless;
    r.roughness = t.relRoughness * c.insideDiameter() / 12;
    r.finOD = f.finOD, r.finsPerInch = f.finsPerInch, r.finThickness = f.thickness;
    r.finKind = f.finKind;
    r.calcMode = c.rec.general.calcMode;
    const int result = Do_SS_Form("yatube", &r, 0, 0, sizeof r);
    t.finType = std::int16_t(r.finType);
    t.od = r.od, t.wall = r.wall, t.length = r.length;
    t.value30 = r.value30, t.value38 = r.value38;
    t.layout = std::int16_t(r.layout);
    t.pitch = r.pitch, t.value56 = r.value56;
    t.seamless = r.seamless;
    f.finOD = r.finOD, f.finsPerInch = r.finsPerInch, f.thickness = r.finThickness;
    f.finKind = std::int16_t(r.finKind);
    const double ID = c.insideDiameter();
    if (ID > 1e-12)
        t.relRoughness = r.roughness * 12 / ID;
    return result;
}

int EditBundleData(AirCase& c)
{
    ACHX_BUNDLE& b = c.rec.bundle;
    const int mode = c.rec.general.calcMode;
    BundleRecord r {};
    r.tubesPerRow = b.tubesPerRow;
    r.rows = b.rows;
    r.np1 = b.np1, r.ns1 = b.ns1, r.np2 = b.np2, r.ns2 = b.ns2;
    r.value44 = b.value44;
    r.rowsPerPass = b.rowsPerPass, r.passes = b.passes, r.along = b.along;
    r.processType = c.rec.general.processType;
    r.calcMode = mode;
    const int result = Do_SS_Form("yabund", &r, 0, 0, sizeof r);
    b.value44 = r.value44;
    b.np1 = r.np1, b.ns1 = r.ns1, b.np2 = r.np2, b.ns2 = r.ns2;
    if (mode == CalcDesign) {
        b.rows = r.rows;
    } else {
        b.tubesPerRow = r.tubesPerRow;
        b.rowsPerPass = r.rowsPerPass;
        b.passes = r.passes;
        b.rows = r.rowsPerPass * r.passes;
    }
    const int perBay = b.np1 * b.ns1;
    int along = r.along;
    if (along > perBay)
        along = perBay;
    if (along < 1)
        along = 1;
    b.along = along;
    b.across = perBay / along;
    if (b.across < 1)
        b.across = 1;
    return result;
}

int EditNozzleData(AirCase& c)
{
    return editCopy("yanozz", c.rec.nozzles);
}

int EditMiscData(AirCase& c)
{
    return editCopy("yamisc", c.rec.misc);
}

int EditMaterialData(AirCase& c)
{
    return editCopy("yamate", c.rec.materials);
}

int EditFanData(AirCase& c)
{
    return editCopy("yafan", c.rec.fan);
}

void CopyFinToTube(AirCase& c)
{
    c.rec.tube.od = c.rec.fin.rootDiam;
    c.rec.tube.wall = (c.rec.fin.rootDiam - c.rec.fin.insideDiam) / 2;
}

void ComputeFinGeometry(AirCase& c)
{
    ACHX_FIN& f = c.rec.fin;
    const double Dr = c.rec.tube.od;
    const double Di = Dr - 2 * c.rec.tube.wall;
    f.rootDiam = Dr;
    f.insideDiam = Di;
    const double Df = f.finOD, t = f.thickness, n = f.finsPerInch;
    const double h = (Df - Dr) / 2;
    f.height = h;
    if (f.gap < 1e-12)
        f.gap = 1 / n - t;
    const double s = f.gap;
    f.insideFlowArea = Pi * Di * Di / 4 / 144;
    const double A = Pi * Df * t + Pi * (Df * Df - Dr * Dr) / 2 + Pi * Dr * s;
    f.ratioToInside = A / (Pi * Di * (t + s));
    f.ratioFinnedToPlain = A / (Pi * Dr * (t + s));
    f.equivDiam = Dr + t * 2 * h * n;
    f.areaPerFoot = std::fabs(h) > 1e-12 ? n * Pi * ((Df * Df - Dr * Dr) / 2 + Df * t + Dr * s) / 12
                                         : Pi * Dr / 12;
}

int CheckTubeGeometry(const AirCase& c)
{
    const ACHX_TUBE& t = c.rec.tube;
    const ACHX_FIN& f = c.rec.fin;
    const bool finned = t.finType != 0;
    const char* fault = nullptr;
    if (t.passes < 1)
        fault = "The number of tube passes is required for a rating case.";
    else if (t.od < 0.25)
        fault = "The minimum tube outside diameter \nis 0.25 inches.";
    else if (t.wall <= 1e-12)
        fault = "This is a mandatory input for a rating case.";
    else if (t.wall >= t.od / 2)
        fault = "The tube wall thickness should be less than half of diameter. ";
    else if (t.length < 1)
        fault = "The minimum tube length is 1 ft.          ";
    else if (finned && f.rootDiam + 2 * f.height >= t.pitch && t.totalTubes >= 3)
        fault = "The minimum tube pitch must be greater \nthan (tube outer diameter + 2 x fin "
                "height).";
    else if (!finned && t.pitch <= 1.25 * t.od)
        fault = "Tube pitch must be greater than 1.25x(tube outer diameter).";
    else if (t.relRoughness < 0)
        fault = "Pipe roughness must be greater than zero.  ";
    else if (finned && f.finOD < t.od)
        fault = "Finned tube outer diameter should be greater than tube outer (root) diameter.";
    else if (finned && 1 / f.finsPerInch < f.thickness)
        fault = "Fin is too thick.";
    if (fault == nullptr)
        return 0;
    AirMessage(fault, 16);
    return -1;
}

int CheckRatedGeometry(const AirCase& c)
{
    if (CheckTubeGeometry(c) != 0)
        return -1;
    const ACHX_BUNDLE& b = c.rec.bundle;
    const char* fault = nullptr;
    if (b.tubesPerRow < 1)
        fault = "The number of tubes per row must be at least 1.";
    else if (b.rowsPerPass < 1)
        fault = "The number of tube rows per pass must be at least 1.";
    else if (!(c.rec.air.faceVelocity >= 0))
        fault = "The face velocity must be at least 0 ft/s (0 when the outlet air temperature is "
                "given).";
    if (fault == nullptr)
        return 0;
    AirMessage(fault, 16);
    return -1;
}

int CheckCurvePoints(AirCase& c)
{
    const int n = c.spec.nCutPts;
    if (n < 7 || n > 31) {
        AirMessage("The entered value must be >= 7 and <= 31.    ", 16);
        return -1;
    }
    c.spec.cutMethod = 1;
    return 0;
}

int CheckProcessType(const AirCase& c)
{
    const int side = c.rec.air.processSideType;
    const int type = c.rec.general.processType;
    const char* fault = nullptr;
    if (side >= 0 && side <= 3 && type != 0 && type != 1)
        fault = "Please check tube side process type. \nIt may be sensible flow.";
    else if (side == 4 && type <= 4)
        fault = "Please check tube side process type. \nIt may be condensation.";
    else if (side == 5 && (type == 0 || type == 1 || type == 5 || type == 6 || type == 7))
        fault = "Please check tube side process type. \nIt may be evaporation.  ";
    if (fault == nullptr)
        return 0;
    AirMessage(fault, 16);
    return -1;
}

void EditGeometry(AirCase& c)
{
    for (;;) {
        const int choice = doQuickMenu("", "", "@YA01", 6, 50, -1, 0);
        if (choice == 1) {
            for (int attempt = 0; attempt < 10; ++attempt) {
                EditTubeData(c);
                if (c.rec.tube.finType >= 2) {
                    FIN_TUBE_GEO geo;
                    GetFinnedTubeData(c.rec.tube.finType - 2, &geo);
                    FinFromGeo(geo, c.rec.fin);
                    CopyFinToTube(c);
                } else {
                    c.rec.fin.gap = 0;
                }
                ComputeFinGeometry(c);
                if (CheckTubeGeometry(c) == 0)
                    break;
            }
        } else if (choice == 2) {
            EditBundleData(c);
        } else if (choice == 3) {
            EditNozzleData(c);
        } else if (choice == 4) {
            EditMiscData(c);
        } else if (choice == 5) {
            EditMaterialData(c);
        } else if (choice == 6) {
            EditFanData(c);
        } else {
            break;
        }
    }
    ACHX_BUNDLE& b = c.rec.bundle;
    c.rec.tube.passes = std::int16_t(b.passes);
    b.width = b.tubesPerRow * c.rec.tube.pitch / 12;
    c.rec.tube.totalTubes = std::int16_t(b.passes * b.rowsPerPass * b.tubesPerRow);
}

} // namespace tav::aircool
