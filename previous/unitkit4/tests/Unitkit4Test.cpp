// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous generation's unit table against the defining constants of the units, its
/// temperature and pressure scales, flows and specific quantities, the unit profiles with their
/// layered tables and the job profile, and the conversion of the older 64-byte profiles.
#include "basekit/Authority.h"
#include "basekit/FileNames.h"
#include "basekit/JobConfig.h"
#include "basekit/NkVQDirArray.h"
#include "basekit/Nkf.h"
#include "basekit/Nkw.h"
#include "platform/CFile.h"
#include "platform/Files.h"
#include "previous/basekit4/NkResource.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The defining values of the units (NIST SP 811, 2008, appendix B), and the table's own constants
// where it defines a unit by one (the standard atmosphere 14.69594 psi, 1055.056 J per Btu, the
// torr 133.322 Pa and the inch of water 249.089 Pa).
constexpr double Ft = 0.3048;                          // m
constexpr double Lb = 0.45359237;                      // kg
constexpr double Ft3 = Ft * Ft * Ft;                   // m3
constexpr double Gal = 231 * 0.0254 * 0.0254 * 0.0254; // US gallon, m3
constexpr double ImpGal = 4.54609e-3;                  // m3
constexpr double Bbl = 42 * Gal;                       // m3
constexpr double Btu = 1055.056;                       // J
constexpr double CalIT = 4.1868;                       // J
constexpr double CalTh = 4.184;                        // J (solubility parameters)
constexpr double Hp = 745.69987158227;                 // W
constexpr double Lbf = 4.4482216152605;                // N
constexpr double DegR = 5.0 / 9.0;                     // K per R
constexpr double Psi = Lbf / (0.0254 * 0.0254);        // Pa

struct FactorCase
{
    int quantity;
    int option;
    double factor; ///< user value of one base unit
};

const FactorCase kFactors[] = {
    {vq4::EUI_TIME, 1, 60},
    {vq4::EUI_TIME, 2, 1.0 / 24},
    {vq4::EUI_TIME, 3, 3600},
    {vq4::EUI_TIME, 5, 3600},
    {vq4::EUI_TIME, 6, 1},
    {vq4::EUI_DYN_TIMEINTERVAL, 1, 60},
    {vq4::EUI_DYN_TIMEINTERVAL, 2, 3600},
    {vq4::EUI_LENGTH, 1, 12},
    {vq4::EUI_LENGTH, 2, Ft},
    {vq4::EUI_LENGTH, 3, 100 * Ft},
    {vq4::EUI_LENGTH, 4, 1000 * Ft},
    {vq4::EUI_THICKNESS, 4, 1000 * Ft},
    {vq4::EUI_DIAMETER, 0, 1.0 / 12},
    {vq4::EUI_DIAMETER, 4, 25.4},
    {vq4::EUI_INVERSE_LENGTH, 2, 1 / Ft},
    {vq4::EUI_VELOCITY, 1, 60},
    {vq4::EUI_VELOCITY, 2, Ft},
    {vq4::EUI_VELOCITY, 3, 60 * Ft},
    {vq4::EUI_VELOCITY, 4, 100 * Ft},
    {vq4::EUI_AREA, 1, Ft* Ft},
    {vq4::EUI_AREA, 2, 144},
    {vq4::EUI_AREA, 3, 1e4 * Ft* Ft},
    {vq4::EUI_AREA, 4, 1e6 * Ft* Ft},
    {vq4::EUI_INVERSE_AREA, 1, 1 / (Ft * Ft)},
    {vq4::EUI_DELTA_T, 1, DegR},
    {vq4::EUI_DELTA_T, 2, 1},
    {vq4::EUI_DELTA_T, 3, DegR},
    {vq4::EUI_DELTA_P, 1, 1 / 14.69594},
    {vq4::EUI_DELTA_P, 4, Psi / 1e5},
    {vq4::EUI_DELTA_P, 5, Psi / 1e3},
    {vq4::EUI_DELTA_P, 7, Psi},
    {vq4::EUI_DELTA_P, 8, Lb / 6.4516},
    {vq4::EUI_DELTA_P, 11, Psi / 133.322},
    {vq4::EUI_DELTA_P, 12, Psi / 249.089},
    {vq4::EUI_DELTA_P, 14, Psi / 100},
    {vq4::EUI_LIQ_VOL, 1, Ft3 / Gal},
    {vq4::EUI_LIQ_VOL, 2, Ft3 / Bbl},
    {vq4::EUI_LIQ_VOL, 3, Ft3},
    {vq4::EUI_LIQ_VOL, 4, 1e3 * Ft3},
    {vq4::EUI_LIQ_VOL, 5, 1e6 * Ft3},
    {vq4::EUI_LIQ_VOL, 6, Ft3 / ImpGal},
    {vq4::EUI_INVERSE_LIQ_VOL, 1, Gal / Ft3},
    {vq4::EUI_LIQ_VOL_RATE, 1, 24},
    {vq4::EUI_LIQ_VOL_RATE, 4, 24 * Ft3 / Gal},
    {vq4::EUI_LIQ_VOL_RATE, 5, Ft3 / Gal / 60},
    {vq4::EUI_LIQ_VOL_RATE, 7, 24 * Ft3 / Bbl},
    {vq4::EUI_LIQ_VOL_RATE, 8, Ft3 / Bbl / 60},
    {vq4::EUI_LIQ_VOL_RATE, 10, 24 * Ft3},
    {vq4::EUI_LIQ_VOL_RATE, 17, 1e6 * Ft3 / 3600},
    {vq4::EUI_LIQ_VOL_RATE, 19, 24 * Ft3 / ImpGal},
    {vq4::EUI_LIQ_VOL_RATE, 20, Ft3 / ImpGal / 60},
    {vq4::EUI_CRUDE_RATE, 1, Bbl / 24},
    {vq4::EUI_CRUDE_RATE, 2, Bbl},
    {vq4::EUI_VAP_VOL, 1, Ft3},
    {vq4::EUI_VAP_VOL, 2, 1e-6},
    {vq4::EUI_VAP_VOL_RATE, 1, 24e-6},
    {vq4::EUI_VAP_VOL_RATE, 4, 24 * Ft3},
    {vq4::EUI_VAP_VOL_RATE, 11, 1e6 * Ft3 / 3600},
    {vq4::EUI_LIQ_DEN, 1, Gal / Ft3},
    {vq4::EUI_LIQ_DEN, 2, Bbl / Ft3},
    {vq4::EUI_LIQ_DEN, 3, Lb / Ft3},
    {vq4::EUI_LIQ_DEN, 5, Lb / Ft3 / 1000},
    {vq4::EUI_LIQ_DEN, 7, ImpGal / Ft3},
    {vq4::EUI_SPECIFIC_VOLUME, 3, Ft3 / Lb},
    {vq4::EUI_VAP_DEN, 1, Lb / Ft3},
    {vq4::EUI_RHO_V2, 1, Lb / Ft},
    {vq4::EUI_HEAT, 1, 1e-3},
    {vq4::EUI_HEAT, 3, Btu},
    {vq4::EUI_HEAT, 5, Btu / 1e6},
    {vq4::EUI_HEAT, 6, Btu / CalIT},
    {vq4::EUI_HEAT, 8, Btu / CalIT / 1e6},
    {vq4::EUI_HEAT, 9, Btu / (Hp * 3600)},
    {vq4::EUI_HEAT, 10, Btu / 3.6e6},
    {vq4::EUI_HEAT, 12, Btu / 3600},
    {vq4::EUI_WORK, 4, Btu / 1e3},
    {vq4::EUI_ENTROPY, 1, 1.8e-3},
    {vq4::EUI_ENTROPY, 3, 1.8 * Btu},
    {vq4::EUI_ENTROPY, 6, 1.8 * Btu / CalIT},
    {vq4::EUI_ENTROPY, 9, Btu / (Hp * 3600)},
    {vq4::EUI_ENTROPY, 10, 1.8 * Btu / 3.6e6},
    {vq4::EUI_HEAT_TRANSFER_COEFF, 2, Btu / 3600 / (Ft * Ft) * 1.8},
    {vq4::EUI_HEAT_TRANSFER_COEFF, 4, Btu / CalIT / 1e3 / (Ft * Ft) * 1.8},
    {vq4::EUI_FOULING_FACTOR, 1, 1e3 / (Btu / 3600 / (Ft * Ft) * 1.8)},
    {vq4::EUI_FOULING_FACTOR, 4, 1 / (Btu / CalIT / 1e3 / (Ft * Ft) * 1.8)},
    {vq4::EUI_THERMAL_CONDUCTIVITY, 1, Btu / 3600 / Ft * 1.8},
    {vq4::EUI_THERMAL_CONDUCTIVITY, 2, Btu / CalIT / 3600 / (100 * Ft) * 1.8},
    {vq4::EUI_THERMAL_CONDUCTIVITY, 5, Btu / CalIT / 1e3 / Ft * 1.8},
    {vq4::EUI_VISCOSITY, 2, 1e-3},
    {vq4::EUI_VISCOSITY, 3, 1e-3 * Ft / Lb},
    {vq4::EUI_VISCOSITY, 4, 1e-3 * Ft* Ft / Lbf},
    {vq4::EUI_VISCOSITY, 5, 3.6 * Ft / Lb},
    {vq4::EUI_SURFACE_TENSION, 2, 1e-3},
    {vq4::EUI_SURFACE_TENSION, 3, 1e-3 * Ft / Lbf},
    {vq4::EUI_SOLUBILITY, 1, 2045.48},
    {vq4::EUI_SOLUBILITY, 2, 10.5969},
    {vq4::EUI_DIPOLE_MOMENT, 1, 1e-21 / 299792458.0},
    {vq4::EUI_PACKING_DELTA_P, 1, 25.4 / Ft},
    {vq4::EUI_CAKE_RESISTANCE, 1, Ft / Lb},
    {vq4::EUI_HEAT_FLUX, 1, Btu / 3600 / (Ft * Ft) / 1e3},
    {vq4::EUI_HEAT_FLUX, 4, Btu / CalIT / 1e3 / (Ft * Ft)},
    {vq4::EUI_MOLE, 1, Lb},
    {vq4::EUI_MOLE, 2, 1e3 * Lb},
    {vq4::EUI_SPECIFIC_ENTHALPY, 1, Btu / Lb / 1e3},
    {vq4::EUI_SPECIFIC_ENTHALPY, 3, Btu / CalIT / Lb / 1e3},
    {vq4::EUI_SPECIFIC_HEAT, 1, 1.8 * Btu / Lb / 1e3},
    {vq4::EUI_SPECIFIC_HEAT, 4, 1.8 * Btu / CalIT / Lb / 1e6},
    {vq4::EUI_CONCENTRATION, 7, Gal / Ft3},
    {vq4::EUI_CONCENTRATION, 10, Lb / Ft3},
    {vq4::EUI_CONCENTRATION, 13, Lb / Ft3},
    {vq4::EUI_CONCENTRATION, 1, Lb},
};

} // namespace

TEST(PreviousUnits, FactorsAreThoseOfTheUnitsDefinitions)
{
    // Ten significant digits of the defining values; the solubility and the dipole moment are
    // checked to their published digits.
    for (const FactorCase& c : kFactors) {
        const double got = vq4::GetUserValue(1.0, c.quantity, c.option);
        // The solubility factors and the viscosity units of pounds are published to five digits.
        const bool fiveDigits =
            c.quantity == vq4::EUI_SOLUBILITY ||
            (c.quantity == vq4::EUI_VISCOSITY && c.option >= 3 && c.option <= 5);
        const double tol = fiveDigits ? 3e-5 : 1e-6;
        EXPECT_NEAR(got / c.factor, 1.0, tol)
            << vq4::GetEUTableEntry(c.quantity)->name << " option " << c.option << " ("
            << vq4::GetEUString(c.quantity, c.option) << ")";
    }
}

TEST(PreviousUnits, EveryOptionRoundTrips)
{
    const double mw = vq4::SetCurMW(18.0);
    int checked = 0;
    for (int id = 0; id < vq4::GetEUTableSize(); ++id) {
        const vq4::EUTable* row = vq4::GetEUTableEntry(id);
        ASSERT_EQ(row->id, id);
        EXPECT_EQ(row->nameId, 42001u + static_cast<unsigned>(id));
        if (!row->toBase)
            continue;
        for (int option = 0; option < row->optionCount; ++option) {
            for (const double base : {1.0, 523.7, 12345.6}) {
                const double user = row->fromBase(base, option);
                EXPECT_NEAR(row->toBase(user, option), base, 1e-12 * base)
                    << row->name << " option " << option;
                ++checked;
            }
            if (id != vq4::EUI_NO_UNITS) {
                EXPECT_STRNE(row->labelOf(option), "") << row->name << " option " << option;
            }
        }
    }
    EXPECT_GT(checked, 900);
    vq4::SetCurMW(mw);
}

TEST(PreviousUnits, TemperatureAndPressureScales)
{
    EXPECT_EQ(vq4::GetTemperature(459.67, 2), 0.0);
    EXPECT_EQ(vq4::GetTemperature(459.67002, 2), 0.0);
    EXPECT_NEAR(vq4::GetTemperature(459.671, 2), 0.001, 1e-9);
    EXPECT_NEAR(vq4::GetTemperature(671.67, 3), 100.0, 1e-9);
    EXPECT_NEAR(vq4::PutTemperature(100.0, 3), 671.67, 1e-9);
    EXPECT_NEAR(vq4::GetTemperature(540.0, 1), 300.0, 1e-12);
    EXPECT_EQ(vq4::GetPressure(14.69594, 2), 0.0);
    EXPECT_EQ(vq4::PutPressure(0.0, 9), 14.69594);
    EXPECT_NEAR(vq4::GetPressure(100.0, 9), 100 * 0.068947573 - 1.01325, 1e-9);
    EXPECT_NEAR(vq4::GetPressure(100.0, 9), 5.8815073, 1e-7);
    EXPECT_NEAR(vq4::GetPressure(100.0, 5), Psi / 1e3 * 100, 1e-4);
    EXPECT_NEAR(vq4::GetPressure(14.69594, 1), 1.0, 1e-12);
    EXPECT_STREQ(vq4::GetDPPerLengthStr(0).c_str(), "psi/100 ft");
    EXPECT_STREQ(vq4::GetDPPerLengthStr(4).c_str(), "bar/m");
    EXPECT_STREQ(vq4::GetDPPerLengthStr(14).c_str(), "mbar/100 ft");
    EXPECT_STREQ(vq4::GetInverseLengthStr(2), "per m");
    EXPECT_EQ(vq4::GetDiameter(24.0, 0), 2.0);
    EXPECT_EQ(vq4::GetUnitsIDFromName("TEMP"), 18);
    EXPECT_EQ(vq4::GetUnitsIDFromName("temp"), 0);
    EXPECT_EQ(vq4::GetUnitsIDFromName("NOPE"), 0);
    EXPECT_EQ(vq4::GetUserUnitkitString("NO_SUCH"), nullptr);
}

TEST(PreviousUnits, AmountsRatesAndSpecificQuantities)
{
    const double previous = vq4::SetCurMW(0.0);
    EXPECT_NEAR(vq4::GetFlow(2.0, 18.0, 4), 2 * Lb * 18, 1e-9);
    EXPECT_NEAR(vq4::GetFlow(2.0, 18.0, 4), 16.32932532, 1e-8);
    EXPECT_NEAR(vq4::GetFlow(2.0, 0.0, 4), 0.90718474, 1e-12);
    EXPECT_NEAR(vq4::PutFlow(16.32932532, 18.0, 4), 2.0, 1e-9);
    EXPECT_STREQ(vq4::GetMoleStr(4), "kmol");
    EXPECT_STREQ(vq4::GetMassStr(1), "kg");
    EXPECT_STREQ(vq4::GetMoleStr(5), "mol");
    EXPECT_EQ(vq4::GetFlowRateStr(1, 1), "kmol/min");
    EXPECT_NEAR(vq4::GetFlowRate(60.0, 0.0, 0, 1), 1.0, 1e-12);
    EXPECT_EQ(vq4::GetCompFlowRateStr(0, 0), "lbmol/h");
    EXPECT_EQ(vq4::GetCompFlowRateStr(0, 6), "lbmol");
    EXPECT_EQ(vq4::GetCompFlowRateStr(7, 0), "mass frac");
    EXPECT_STREQ(vq4::GetHeatRateStr(10, -1), "kW");
    EXPECT_NEAR(vq4::GetHeatRate(1000.0, 10, -1) / (Btu / 3.6e3), 1.0, 1e-6);
    EXPECT_STREQ(vq4::GetHeatRateStr(4, 1), "kJ/min");
    EXPECT_NEAR(vq4::GetHeatRate(60.0, 4, 1), 1.055056, 1e-9);
    EXPECT_NEAR(vq4::GetSpecificEnthalpy(100.0, 18.0, 6), 100 * Btu / Lb / 1e3 / 18, 1e-6);
    EXPECT_NEAR(vq4::GetSpecificEnthalpy(100.0, 0.0, 6), 100 * Btu / Lb / 1e3, 1e-5);
    EXPECT_STREQ(vq4::GetMolarSpecificHeatStr(7), "J/kmol-K");
    EXPECT_STREQ(vq4::GetMassSpecificHeatStr(2), "J/kg-K");
    EXPECT_STREQ(vq4::GetBatchVolStr(6), "ft3");
    EXPECT_STREQ(vq4::GetBatchVolStr(12), "Imp gal");
    vq4::SetCurMW(7.0);
    EXPECT_EQ(vq4::SetCurMW(-5.0), 7.0);
    EXPECT_EQ(vq4::GetCurMW(), 0.0);
    vq4::SetCurMW(previous);
}

namespace {

using PreviousProfiles = PreviousHome;

/// An older 64-byte record: the name, then one option byte per quantity group.
vq4::OLD_EU_PROFILE
oldRecord(const char* name, unsigned char flow, unsigned char temperature, unsigned char pressure)
{
    vq4::OLD_EU_PROFILE r {};
    std::memcpy(r.name, name, std::min<std::size_t>(std::strlen(name), 8));
    auto* bytes = reinterpret_cast<unsigned char*>(&r);
    bytes[14] = flow;
    bytes[15] = temperature;
    bytes[16] = pressure;
    return r;
}

void writeRecords(const std::string& path,
                  const std::vector<vq4::OLD_EU_PROFILE>& records,
                  std::size_t extra = 0)
{
    std::string bytes(reinterpret_cast<const char*>(records.data()), records.size() * 64);
    bytes.append(extra, '\0');
    ASSERT_TRUE(tav::writeFileAtomic(path, bytes)) << path;
}

std::string bytesOf(const std::string& path)
{
    std::string bytes;
    tav::readFile(path, bytes);
    return bytes;
}

std::time_t modified(const std::string& path)
{
    CFileStatus status;
    CFile::GetStatus(path, status);
    return status.m_mtime;
}

void backdate(const std::string& path)
{
    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(path, status));
    status.m_mtime = status.m_atime = 946684800; // 2000-01-01
    CFile::SetStatus(path, status);
}

} // namespace

TEST(PreviousUnitProfile, OptionsByStoredQuantityAndOrder)
{
    vq4::NkEUProfile empty("E", nullptr);
    EXPECT_EQ(empty.GetCurOpt(20), 0);
    EXPECT_EQ(empty.GetCurOpt(21), 0);

    auto* options = new NkDataArray;
    options->AddData(new Nkw(12, 5));
    vq4::NkEUProfile p("P", options);
    for (const auto& [q, expected] : std::vector<std::pair<int, int>> {
             {12, 5}, {15, 5}, {13, 2}, {14, 2}, {16, 2}, {17, 2}, {52, 5}})
        EXPECT_EQ(p.GetCurOpt(q), expected) << q;
    EXPECT_EQ(p.SetCurOpt(19, 3), 0);
    EXPECT_EQ(p.GetCurOpt(18), 3);
    EXPECT_EQ(p.SetCurOpt(18, 1), 3);

    // An item of another kind where an option stands (a damaged profile) holds no option, and is
    // replaced by one.
    auto* damaged = new NkDataArray;
    damaged->AddData(new Nkf(12, 5.0));
    vq4::NkEUProfile d("D", damaged);
    EXPECT_EQ(d.GetCurOpt(12), 0);
    EXPECT_EQ(d.SetCurOpt(12, 2), 0);
    EXPECT_EQ(d.GetCurOpt(12), 2);

    vq4::NkEUPArray array;
    auto* b1 = new vq4::NkEUProfile("B", nullptr);
    auto* a = new vq4::NkEUProfile("A", nullptr);
    auto* b2 = new vq4::NkEUProfile("B", nullptr);
    array.AddEUProfile(b1);
    array.AddEUProfile(a);
    array.AddEUProfile(b2);
    EXPECT_EQ(array.GetAt(0), a);
    EXPECT_EQ(array.GetAt(1), b1);
    EXPECT_EQ(array.GetAt(2), b2);
    int index = 0;
    array.AddEUProfile(new vq4::NkEUProfile("E", nullptr));
    EXPECT_EQ(array.FindEUProfile(index, "AA"), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(array.FindEUProfile(index, "B"), b1);
    EXPECT_EQ(index, 1);
}

TEST_F(PreviousProfiles, LevelsJoinAndChangesRewriteTheirLevelAlone)
{
    useProfile();
    useJob();
    useSystemFolder();
    // One profile per level, written through the table files' archive form.
    const NkVQDirArray levels(vq4::GetEUPFileName(), nullptr, GetJobPathPrefix(),
                              GetWorkPathPrefix(), vq4::GetPoolPathPrefix(),
                              vq4::GetSystemPathPrefix());
    std::vector<std::string> before;
    for (int i = 0; i < levels.GetSize(); ++i) {
        NkObArray table;
        table.Add(new vq4::NkEUProfile("LEVEL" + std::to_string(levels.GetDir(i)->level), nullptr));
        if (levels.GetDir(i)->level == 6)
            table.Add(new vq4::NkEUProfile("LEVEL3", nullptr));
        ASSERT_EQ(table.Store(levels.GetDir(i)->path), 1);
        before.push_back(bytesOf(levels.GetDir(i)->path));
    }
    {
        vq4::NkEUPTable table;
        EXPECT_EQ(table.GetMasterTable()->GetSize(), 7);
        // Authority 3: the case, job and user levels.
        EXPECT_EQ(table.GetEditableTable()->GetSize(), 3);
        ASSERT_NE(table.FindEUProfile("LEVEL3"), nullptr);
        EXPECT_EQ(table.FindEUProfile("LEVEL3")->GetAuthority(), 3);
        EXPECT_EQ(table.FindEUProfile("level3"), nullptr);

        auto* mine = new vq4::NkEUProfile("MINE", nullptr);
        mine->SetCurOpt(vq4::EUI_PRESSURE, 9);
        table.AddEUProfile(mine);
    }
    for (int i = 0; i < levels.GetSize(); ++i) {
        if (levels.GetDir(i)->level == 3)
            EXPECT_NE(bytesOf(levels.GetDir(i)->path), before[static_cast<std::size_t>(i)]);
        else
            EXPECT_EQ(bytesOf(levels.GetDir(i)->path), before[static_cast<std::size_t>(i)])
                << levels.GetDir(i)->path;
    }
    vq4::NkEUPTable again;
    ASSERT_NE(again.FindEUProfile("MINE"), nullptr);
    EXPECT_EQ(again.FindEUProfile("MINE")->GetCurOpt(vq4::EUI_DELTA_P), 9);
}

TEST_F(PreviousProfiles, OlderJobProfileIsConvertedOnLoad)
{
    useProfile();
    useJob();
    useSystemFolder();
    const std::string job = GetJobPathPrefix() + GetCaseCode();
    // Amounts in kg, temperature in F, pressure in bar G; the name padded with blanks.
    writeRecords(job + ".EU", {oldRecord("METRIC  ", 4, 2, 9)});
    backdate(job + ".EU");
    const std::string older = bytesOf(job + ".EU");

    vq4::LoadJobEUProfile();
    ASSERT_NE(vq4::GetEUProfile(), nullptr);
    EXPECT_EQ(vq4::GetEUProfile()->GetProfileName(), "METRIC");
    EXPECT_TRUE(tav::fileExists(job + ".UA"));
    EXPECT_EQ(modified(job + ".UA"), modified(job + ".EU"));
    EXPECT_EQ(bytesOf(job + ".EU"), older);
    for (const int q : {2, 3, 4, 12})
        EXPECT_EQ(vq4::GetCurEUOpt(q), 4) << q;
    EXPECT_EQ(vq4::GetCurEUOpt(vq4::EUI_DYN_TIMEINTERVAL), 1);
    EXPECT_EQ(vq4::GetCurEUOpt(vq4::EUI_CONCENTRATION), 0);

    // The job's units now answer every negative option.
    EXPECT_NEAR(vq4::GetPressure(100.0, -1), 5.8815073, 1e-7);
    EXPECT_STREQ(vq4::GetPressureStr(-1), "bar G");
    EXPECT_EQ(vq4::GetTemperature(459.67, -1), 0.0);
    EXPECT_STREQ(vq4::GetTemperatureStr(-1), "F");
    EXPECT_NEAR(vq4::GetFlow(2.0, 18.0, -1), 16.32932532, 1e-8);
    std::string text;
    vq4::BuildUserString(text, 671.67, vq4::EUI_TEMPERATURE, "%10.2f");
    EXPECT_EQ(text, "212.00");
    EXPECT_NEAR(vq4::GetBaseValue(std::string("212"), vq4::EUI_TEMPERATURE), 671.67, 1e-9);
    vq4::BuildUserString(text, 0.0, vq4::EUI_TEMPERATURE, nullptr);
    EXPECT_EQ(text, "");
    EXPECT_EQ(vq4::GetBaseValue(std::string(), vq4::EUI_TEMPERATURE), 0.0);
    EXPECT_STREQ(vq4::GetUserUnitkitString("EUI_PRESSURE"), "bar G");

    // A job with both files is left alone.
    const std::string converted = bytesOf(job + ".UA");
    writeRecords(job + ".EU", {oldRecord("OTHER", 0, 0, 0)});
    vq4::LoadJobEUProfile();
    EXPECT_EQ(bytesOf(job + ".UA"), converted);
    EXPECT_EQ(vq4::GetEUProfile()->GetProfileName(), "METRIC");
    vq4::DeleteJobEUProfile();
}

TEST_F(PreviousProfiles, OlderTablesAreConvertedUpToTheUsersLevel)
{
    useProfile();
    useJob();
    const std::string system = useSystemFolder();
    const std::vector<vq4::OLD_EU_PROFILE> three = {
        oldRecord("ENGLISH", 0, 0, 0), oldRecord("SI", 1, 1, 5), oldRecord("ABCDEFGH", 4, 3, 4)};
    writeRecords(m_work + "/UNITKIT4.UF", three, 8); // 200 bytes: three records and a remainder
    writeRecords(GetJobPathPrefix() + "UNITKIT4.UF", {three[1]});
    writeRecords(system + "/UNITKIT4.PF", {three[2]});
    writeRecords(system + "/UNITKIT4.SF", {three[0]});

    vq4::LoadJobEUProfile(); // authority 3
    EXPECT_TRUE(tav::fileExists(m_work + "/NkEUP.UF"));
    EXPECT_TRUE(tav::fileExists(GetJobPathPrefix() + "NkEUP.UF"));
    EXPECT_FALSE(tav::fileExists(system + "/NkEUP.PF"));
    EXPECT_FALSE(tav::fileExists(system + "/NkEUP.SF"));
    {
        NkObArray table;
        SetLoadAuthority(3);
        ASSERT_EQ(table.Load(m_work + "/NkEUP.UF"), 1);
        ASSERT_EQ(table.GetSize(), 3);
        // File order, the eight-character name whole.
        EXPECT_EQ(static_cast<vq4::NkEUProfile*>(table.GetAt(2))->GetProfileName(), "ABCDEFGH");
        EXPECT_EQ(static_cast<vq4::NkEUProfile*>(table.GetAt(1))->GetCurOpt(20), 5);
    }
    // The default profile "ENGLISH" was found at the user's level for the new job profile.
    EXPECT_EQ(vq4::GetEUProfile()->GetProfileName(), "ENGLISH");
    vq4::DeleteJobEUProfile();

    // Authority 6 converts the pool and system tables too; the manager's level 4 never.
    reset();
    useProfile();
    useJob();
    useSystemFolder();
    vq4::SetSysString("Authority", "SysMax");
    vq4::LoadJobEUProfile();
    EXPECT_TRUE(tav::fileExists(system + "/NkEUP.PF"));
    EXPECT_TRUE(tav::fileExists(system + "/NkEUP.SF"));
    EXPECT_FALSE(tav::fileExists(system + "/NkEUP.UF"));
    vq4::DeleteJobEUProfile();
}

TEST_F(PreviousProfiles, DamagedFilesAreNamedAndNeverOverwritten)
{
    useProfile();
    useJob();
    const std::string system = useSystemFolder();
    {
        NkObArray table;
        table.Add(new vq4::NkEUProfile("ENGLISH", nullptr));
        table.Add(new vq4::NkEUProfile("SI", nullptr));
        ASSERT_EQ(table.Store(system + "/NkEUP.SF"), 1);
    }
    std::string bytes = bytesOf(system + "/NkEUP.SF");
    bytes.resize(bytes.size() - 3);
    tav::writeFileAtomic(system + "/NkEUP.SF", bytes);
    const std::string job = GetJobPathPrefix() + GetCaseCode();
    tav::writeFileAtomic(job + ".UA", "not a profile at all");

    vq4::NkEUPTable table;
    EXPECT_EQ(table.GetMasterTable()->GetSize(), 0);
    EXPECT_TRUE(shown("NkEUP.SF")) << testing::PrintToString(host().log());
    EXPECT_EQ(bytesOf(system + "/NkEUP.SF"), bytes);

    vq4::LoadJobEUProfile();
    ASSERT_NE(vq4::GetEUProfile(), nullptr);
    EXPECT_TRUE(shown(GetCaseCode() + ".UA"));
    EXPECT_EQ(bytesOf(job + ".UA"), "not a profile at all");
    EXPECT_EQ(vq4::GetCurEUOpt(vq4::EUI_TEMPERATURE), 0);
    vq4::DeleteJobEUProfile();
}
