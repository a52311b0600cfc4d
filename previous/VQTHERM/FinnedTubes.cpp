// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Catalogue and user finned tubes of the previous exchanger module.
#include "previous/VQTHERM/FinnedTubes.h"

#include "engine/jobpaths.h"
#include "exchangers/common/MaterialData.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/VQTHERM/MaterialTables.h"
#include "previous/VQTHERM/ModuleTexts.h"
#include "previous/VQTHERM/WorkRecords.h"
#include "previous/legacycalc/EngUnits4.h"
#include "previous/legacycalc/EngineServices4.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace vq4::hx {

namespace {

using i16 = std::int16_t;
constexpr double FinPi = 3.14159;
constexpr double FinZero = 1e-12;

/// The fin material's conductivity at the tube side's mean temperature, from its table.
double finMaterialConductivity()
{
    WorkRecords& r = records();
    if (read_material_data(r.FinnedTube.i16(fins::FIN_MATERIAL), r.MaterialTable) != 0)
        return 0.0;
    return interp_material_data(
        (r.TubeSideData.f64(side::TUB_TEMP_IN) + r.TubeSideData.f64(side::TUB_TEMP_OUT)) / 2.0);
}

/// Outside area per foot of tube (ft2/ft): the plain tube's when the fins have no height.
double finOutsideArea(double finsPerInch)
{
    const Record& f = records().FinnedTube;
    const double df = f.f64(fins::FIN_OUT_DIAM), dr = f.f64(fins::FIN_ROOT_DIAM);
    if (std::fabs(df - dr) <= FinZero)
        return FinPi * records().TubeGeo.f64(tubes::TUB_OUT_DIAM) / 12.0;
    const double t = f.f64(fins::FIN_THICKNESS);
    return ((df * df - dr * dr) / 2.0 + dr * f.f64(fins::FIN_SPACE) + df * t) * finsPerInch *
           FinPi / 12.0;
}

/// A missing fin conductivity taken from the fin material's table, copied to the tube record's
/// wall conductivity.
void lookUpFinConductivity()
{
    WorkRecords& r = records();
    if (!(r.FinnedTube.f64(fins::FIN_THERMAL_CONDUCTIVITY) > FinZero))
        r.FinnedTube.set<double>(fins::FIN_THERMAL_CONDUCTIVITY, finMaterialConductivity());
    r.Material.set<double>(material::MAT_TUB_LAMBDA,
                           r.FinnedTube.f64(fins::FIN_THERMAL_CONDUCTIVITY));
}

/// 1 / v, or 0 for a value of zero (no resistance can be formed from it).
double reciprocal(double v)
{
    return std::fabs(v) > FinZero ? 1.0 / v : 0.0;
}

} // namespace

int ReadFinTubeRecord(int number, unsigned char* buffer)
{
    std::memset(buffer, 0, FinTubeRecordBytes);
    char path[4096] = {};
    const std::string file = Find_File(path, "gfindata.sf") == 0
                                 ? std::string(path)
                                 : tav::resolveCase(Get_Prog_File("gfindata.sf"));
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) {
        ShowModuleMessage(33429, tav::MbOk, tav::MbIconError);
        return -1;
    }
    if (number >= 0 && std::fseek(f, long(number) * FinTubeRecordBytes, SEEK_SET) == 0)
        (void)std::fread(buffer, 1, FinTubeRecordBytes, f);
    std::fclose(f);
    return 0;
}

int LoadCatalogueFinTube(int entry)
{
    unsigned char buffer[FinTubeRecordBytes];
    const int result = ReadFinTubeRecord(entry, buffer);
    TakeCatalogueFinTube(buffer);
    return result;
}

void TakeCatalogueFinTube(const unsigned char* buffer)
{
    FIN_REC1 rec {};
    static_assert(sizeof rec == FinTubeRecordBytes);
    std::memcpy(&rec, buffer, sizeof rec);
    Record& f = records().FinnedTube;
    const auto v = [&rec](FinRec k) { return double(rec.value[k]); };
    std::memcpy(f.data() + fins::FIN_TUB_NAME, rec.name, fins::FinNameBytes);
    const double type = v(FinTypeCode);
    f.set<i16>(fins::FIN_TUB_TYPE, type == 5.0 ? 1 : type == 6.0 ? 2 : type == 4.0 ? 4 : 0);
    const double n = v(FinsPerInch), t = v(FinThickness);
    f.set(fins::FIN_NUMBERS_PER_INCH, n);
    f.set(fins::FIN_OUT_DIAM, v(FinOutsideDiam));
    f.set(fins::FIN_ROOT_DIAM, v(FinRootDiam));
    f.set(fins::FIN_IN_DIAM, v(TubeInsideDiam));
    f.set(fins::FIN_SENS_DIAM, v(SensibleDiam));
    f.set(fins::FIN_CONDENS_DAIM, v(CondenseDiam));
    f.set(fins::FIN_HIGHTH, v(FinHeight));
    f.set(fins::FIN_THICKNESS, t);
    f.set(fins::FIN_INTERAL_FLOW_AREA, v(IntFlowArea));
    f.set(fins::FIN_AREA_RATIO_IO, v(AreaRatioOI));
    f.set(fins::FIN_AREA_RATIO_FB, v(AreaRatioFB));
    // The material code is a whole number stored as a float; one that no 16-bit code can be is
    // no material's (0).
    const float material = rec.value[FinMaterial];
    f.set<i16>(fins::FIN_MATERIAL,
               std::isfinite(material) && material >= -32768.0f && material <= 32767.0f
                   ? i16(material)
                   : i16(0));
    f.set(fins::FIN_THERMAL_CONDUCTIVITY, v(FinConductivity));
    f.set(fins::FIN_EFFICIENT, v(FinEfficiency));
    f.set(fins::FIN_GAMMA_CONSTANT, v(GammaConst));
    f.set(fins::FIN_BETA_CONSTANT, v(BetaConst));
    f.set(fins::FIN_N_CONSTANT, v(NConst));
    f.set(fins::FIN_R_CONSTANT, v(RConst));
    f.set(fins::FIN_M_CONSTANT, v(MConst));
    f.set(fins::FIN_SPACE, std::fabs(n) > FinZero ? 1.0 / n - t : 0.0);
    if (std::fabs(v(GammaConst) * v(NConst) * v(MConst) * v(BetaConst)) <= FinZero)
        f.set<i16>(fins::FIN_TUBE_SIDE_METHOD, 0);
    // An entry without a conductivity takes its material's; the resistances follow the value
    // used, so that a looked-up conductivity does not leave them infinite.
    lookUpFinConductivity();
    const double k = f.f64(fins::FIN_THERMAL_CONDUCTIVITY);
    f.set(fins::FIN_RESISTANCE, reciprocal(k));
    f.set(fins::FIN_WALL_RESISTANCE, reciprocal(k));
    const double dr = v(FinRootDiam), di = v(TubeInsideDiam);
    f.set(fins::FIN_TUB_WALL_THICKNESS,
          v(WallThickness) > FinZero ? v(WallThickness) : (dr - di) / 2.0);
    f.set(fins::FIN_EQUIVALENT_DIAM, 2.0 * t * v(FinHeight) * n + dr);
    f.set(fins::FIN_OUT_AREA, finOutsideArea(n));
}

void FinTubeGeometry()
{
    Record& f = records().FinnedTube;
    const double perUnit = f.f64(fins::FIN_NUMBERS_PER_INCH);
    const double inchesPerUnit = Put_Diameter(1.0);
    // A density of zero has no fin gap: the gap is then 0 and the fins count as none.
    const double n = inchesPerUnit > FinZero ? perUnit / inchesPerUnit : perUnit;
    const double df = f.f64(fins::FIN_OUT_DIAM), dr = f.f64(fins::FIN_ROOT_DIAM),
                 di = f.f64(fins::FIN_IN_DIAM), t = f.f64(fins::FIN_THICKNESS);
    f.set(fins::FIN_HIGHTH, (df - dr) / 2.0);
    f.set(fins::FIN_EQUIVALENT_DIAM, perUnit * f.f64(fins::FIN_HIGHTH) * t * 2.0 + dr);
    f.set(fins::FIN_INTERAL_FLOW_AREA, di * di * FinPi / 576.0);
    f.set(fins::FIN_SPACE, std::fabs(n) > FinZero ? 1.0 / n - t : 0.0);
    lookUpFinConductivity();
    f.set(fins::FIN_RESISTANCE, reciprocal(f.f64(fins::FIN_THERMAL_CONDUCTIVITY)));
    f.set(fins::FIN_WALL_RESISTANCE, reciprocal(f.f64(fins::FIN_WALL_RESISTANCE)));
    f.set(fins::FIN_OUT_AREA, finOutsideArea(n));
    const double constants = f.f64(fins::FIN_GAMMA_CONSTANT) * f.f64(fins::FIN_N_CONSTANT) *
                             f.f64(fins::FIN_BETA_CONSTANT) * f.f64(fins::FIN_M_CONSTANT) *
                             f.f64(fins::FIN_R_CONSTANT);
    if (std::fabs(constants) <= FinZero)
        f.set<i16>(fins::FIN_TUBE_SIDE_METHOD, 0);
}

void ApplyFinTubeData()
{
    WorkRecords& r = records();
    const Record& f = r.FinnedTube;
    Record& t = r.TubeGeo;
    const double df = f.f64(fins::FIN_OUT_DIAM);
    t.set(tubes::TUB_IN_DIAM, f.f64(fins::FIN_IN_DIAM));
    t.set(tubes::TUB_THICKNESS, (f.f64(fins::FIN_ROOT_DIAM) - f.f64(fins::FIN_IN_DIAM)) / 2.0);
    t.set(tubes::TUB_OUT_DIAM, std::max(df, f.f64(fins::FIN_EQUIVALENT_DIAM)));
    if (1.25 * df > t.f64(tubes::TUB_PITCH)) {
        ShowModuleMessage(33476, tav::MbOk, tav::MbIconInformation);
        t.set(tubes::TUB_PITCH, 1.25 * df);
    }
}

} // namespace vq4::hx
