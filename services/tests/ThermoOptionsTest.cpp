// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The K-value and enthalpy model commands through their forms (headless form runner), the
/// interaction-parameter sheets and the thermodynamics report, on jobs loaded from the system
/// database, against the flash, departure and activity tables of testing/reference.
#include "engine/CompData.h"
#include "engine/ReportWriter.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/workset.h"
#include "forms/FormRunner.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "services/tests/ReportTestSupport.h"
#include "services/tests/ThermoTestSupport.h"
#include "services/thermo/BipEntry.h"
#include "services/thermo/ModelSelection.h"
#include "services/thermo/QuickSheet.h"
#include "services/thermo/ThermoReport.h"
#include "testing/ReferenceTable.h"
#include "testing/job/JobFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using tav::test::installModelForms;
using tav::test::JobFixture;
using tav::test::readTabTable;
using tav::test::referenceNumber;
using tav::test::ReferenceTable;
using tav::test::runModelForm;

constexpr double PaToPsia = 1.0 / 6894.757293168;
constexpr double JPerKmolPerBtuPerLbmol = 2326.0;

ReferenceTable table(const std::string& name)
{
    return readTabTable(std::string(TAV_REFERENCE_DIR) + "/" + name);
}

std::vector<short> idsOf(const std::vector<std::string>& names)
{
    std::vector<short> ids;
    for (const auto& n : names) {
        ids.push_back(JobFixture::componentId(n));
        EXPECT_GT(ids.back(), 0) << n;
    }
    return ids;
}

/// The TP rows of a flash table against the job's flash: vapour fraction and phase fractions
/// within the table's suggested tolerances (2e-4 absolute).
void expectTpRows(const JobFixture& job,
                  const ReferenceTable& t,
                  const std::vector<std::string>& names)
{
    int rows = 0;
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        if (t.rows[r][0] != "TP")
            continue;
        std::vector<float> feed;
        for (const auto& n : names)
            feed.push_back(float(100.0 * referenceNumber(t, r, "z:" + n)));
        const double T = referenceNumber(t, r, "T_K"), P = referenceNumber(t, r, "P_Pa");
        const auto f = job.tp(feed, T * 1.8, P * PaToPsia);
        const std::string where = t.path + " row " + std::to_string(r + 2);
        ASSERT_EQ(f.status, 0) << where;
        const double vf = referenceNumber(t, r, "VF");
        EXPECT_NEAR(f.vf, vf, 2e-4) << where;
        if (vf > 1e-6 && vf < 1.0 - 1e-6) {
            const auto x = f.x(), y = f.y();
            for (std::size_t i = 0; i < names.size(); ++i) {
                const double xr = referenceNumber(t, r, "x:" + names[i]);
                const double yr = referenceNumber(t, r, "y:" + names[i]);
                EXPECT_NEAR(x[i], xr, std::max(2e-4, 1e-3 * xr)) << where << " x " << names[i];
                EXPECT_NEAR(y[i], yr, std::max(2e-4, 1e-3 * yr)) << where << " y " << names[i];
            }
        }
        ++rows;
    }
    EXPECT_GT(rows, 0) << t.path;
}

const std::vector<std::string> Light4 {"Methane", "Ethane", "Propane", "N-butane"};

// Choosing Peng-Robinson and then SRK through the K-value form changes the next flash from one
// equation of state to the other (tables of an independent implementation, all k_ij zero: the
// program folder has no interaction-parameter files). PR brings PR enthalpies with it; SRK turns
// them back to SRK.
TEST(ThermoOptions, TheKValueFormSwitchesTheFlashBetweenEquationsOfState)
{
    JobFixture job(false);
    installModelForms(job);
    job.writeJob(idsOf(Light4), {3});
    job.load();
    runModelForm(&K_option, 9);
    EXPECT_EQ(modek, 9);
    EXPECT_EQ(modeh, 5);
    expectTpRows(job, table("flash/light4_PR.tsv"), Light4);
    runModelForm(&K_option, 3);
    EXPECT_EQ(modek, 3);
    EXPECT_EQ(modeh, 3);
    expectTpRows(job, table("flash/light4_SRK.tsv"), Light4);
    EXPECT_EQ(tav::unavailableModelCount(), 0) << tav::lastUnavailableModel();

    // A cancelled form changes nothing.
    tav::HeadlessFormRunner::Step cancel;
    cancel.values = {{7001, "9"}};
    cancel.answer = 0;
    tav::headlessFormRunner().queue(cancel);
    K_option();
    EXPECT_EQ(modek, 3);
    // With vapour association on, the ideal-vapour switch is cleared whatever the form showed.
    runModelForm(&K_option, 3, {{7003, "1"}, {7004, "1"}});
    EXPECT_EQ(ncor, 0);
}

/// H(T, P) - H(T, 0) of the vapour root through the enthalpy dispatcher, against the departure
/// table's rows of one equation of state; returns the largest difference [Btu/lbmol].
double departureError(const ReferenceTable& t, const std::string& eos)
{
    double worst = 0.0;
    int checked = 0;
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        if (t.rows[r][0] != eos || t.rows[r][t.column("root")] != "V" ||
            referenceNumber(t, r, "Z") < 0.5)
            continue;
        const double T = referenceNumber(t, r, "T_K") * 1.8;
        const double P = referenceNumber(t, r, "P_Pa") * PaToPsia;
        float f[4] = {};
        const char* names[4] = {"methane", "ethane", "propane", "n-butane"};
        for (int i = 0; i < 4; ++i)
            f[i] = float(referenceNumber(t, r, std::string("z:") + names[i]));
        float h = 0.0f;
        const double atP = enthalpy(f, T, P, 1, &h);
        const double ideal = enthalpy(f, T, 1e-4, 1, &h);
        const double want = referenceNumber(t, r, "H_dep_J_per_kmol") / JPerKmolPerBtuPerLbmol;
        worst = std::max(worst, std::fabs(atP - ideal - want) / std::max(1.0, std::fabs(want)));
        ++checked;
    }
    EXPECT_GE(checked, 2) << eos;
    return worst;
}

// Each enthalpy model chosen through its form gives the next enthalpy its departure: H(T, P) -
// H(T, 0) of the vapour against the departure table (relative 2e-3). Redlich-Kwong chosen on the
// SRK job gives other values; SRK chosen again gives SRK's; on the PR job, PR's.
TEST(ThermoOptions, TheEnthalpyFormChoosesTheDepartureOfTheNextEnthalpy)
{
    JobFixture job(false);
    installModelForms(job);
    job.writeJob(idsOf(Light4), {3});
    job.load();
    const ReferenceTable t = table("eos_departure/c1_c2_c3_nc4.tsv");
    runModelForm(&H_option, 2);
    ASSERT_EQ(modeh, 2);
    EXPECT_GT(departureError(t, "SRK"), 0.01);
    runModelForm(&H_option, 3);
    ASSERT_EQ(modeh, 3);
    EXPECT_LT(departureError(t, "SRK"), 2e-3);
    runModelForm(&K_option, 9);
    runModelForm(&H_option, 5);
    ASSERT_EQ(modeh, 5);
    EXPECT_LT(departureError(t, "PR"), 2e-3);
    EXPECT_EQ(tav::unavailableModelCount(), 0) << tav::lastUnavailableModel();
}

/// The bubble temperatures of one activity model of the ethanol/water table.
void expectBubblePoints(const JobFixture& job, const ReferenceTable& t, const std::string& model)
{
    int n = 0;
    for (std::size_t r = 0; r < t.rows.size(); ++r) {
        if (t.rows[r][0] != "bubbleT" || t.rows[r][1] != model)
            continue;
        const double x1 = referenceNumber(t, r, "x:ethanol"), x2 = referenceNumber(t, r, "x:water");
        const auto o = job.saturationT({float(100 * x1), float(100 * x2)}, 0.0,
                                       referenceNumber(t, r, "P_Pa") * PaToPsia);
        EXPECT_EQ(o.status, 0) << model << " x1=" << x1;
        EXPECT_NEAR(o.T / 1.8, referenceNumber(t, r, "T_K"), 0.1) << model << " x1=" << x1;
        ++n;
    }
    EXPECT_EQ(n, 5) << model;
}

// Activity models chosen through the form: the next bubble point follows each model's table
// (ideal vapour, the program's parameter files). NRTL and UNIQUAC pass through the
// interaction-parameter entry, which writes the job's parameter file that the load reads.
TEST(ThermoOptions, EachActivityModelChosenThroughTheFormGivesItsBubblePoints)
{
    JobFixture job;
    tav::test::JobSettings s;
    s.kModel = 3;
    s.idealVapour = true;
    job.writeJob(idsOf({"Ethanol", "Water"}), s);
    job.load();
    const ReferenceTable t = table("activity/ethanol_water.tsv");
    const auto srk = job.saturationT({50.0f, 50.0f}, 0.0, 14.69595);
    for (const auto& [code, model] : {std::pair<short, std::string>(10, "NRTL"),
                                      {14, "UNIQUAC"},
                                      {5, "UNIFAC"},
                                      {34, "UNIFAC_DORTMUND"}}) {
        runModelForm(&K_option, code);
        ASSERT_EQ(modek, code);
        EXPECT_EQ(imms, 0);
        expectBubblePoints(job, t, model);
    }
    // The SRK bubble point of the azeotropic mixture is well away from the activity models'.
    runModelForm(&K_option, 10);
    const auto nrtl = job.saturationT({50.0f, 50.0f}, 0.0, 14.69595);
    EXPECT_GT(std::fabs(nrtl.T - srk.T), 1.0);
    EXPECT_EQ(tav::unavailableModelCount(), 0) << tav::lastUnavailableModel();
}

void report()
{
    pr_therm();
    pr_bips();
}

/// The CSV rows "i,j,values..." of a report.
std::map<std::pair<int, int>, std::vector<double>> pairRows(const std::vector<std::string>& lines)
{
    std::map<std::pair<int, int>, std::vector<double>> out;
    for (const auto& l : lines) {
        std::vector<double> v;
        std::stringstream ss(l);
        std::string cell;
        bool numbers = true;
        while (std::getline(ss, cell, ',')) {
            char* end = nullptr;
            const double d = std::strtod(cell.c_str(), &end);
            if (end == cell.c_str()) {
                // A row's last cell names the pair's source.
                numbers = v.size() >= 5;
                break;
            }
            v.push_back(d);
        }
        if (numbers && v.size() >= 4)
            out[{int(v[0]), int(v[1])}] = std::vector<double>(v.begin() + 2, v.end());
    }
    return out;
}

bool contains(const std::vector<std::string>& lines, const std::string& text)
{
    for (const auto& l : lines)
        if (l.find(text) != std::string::npos)
            return true;
    return false;
}

// k_ij typed into the interaction-parameter sheet reach the file the flashes read: the next flash
// of the sour gas meets the table made with the same k_ij, and the report lists every pair typed.
TEST(ThermoOptions, InteractionParametersTypedIntoTheSheetReachTheNextFlashAndTheReport)
{
    const std::vector<std::string> names {"Hydrogen sulfide", "Carbon dioxide", "Methane",
                                          "Propane", "N-pentane"};
    // The k_ij of the table's manifest, by positions in the job (from 1).
    const std::vector<std::tuple<int, int, float>> kij {
        {1, 2, 0.1f},  {1, 3, 0.091f}, {1, 4, 0.076f}, {1, 5, 0.06f},  {2, 3, 0.095f},
        {2, 4, 0.15f}, {2, 5, 0.15f},  {3, 4, 0.009f}, {3, 5, 0.019f}, {4, 5, 0.023f}};
    JobFixture job(false);
    job.writeJob(idsOf(names), {3});
    job.load();
    tav::setQuickSheetEditor([&](tav::QuickSheet& sheet) {
        EXPECT_EQ(sheet.name, "BSRK");
        EXPECT_EQ(sheet.cols, 5);
        EXPECT_EQ(sheet.rows, 10);
        int r = 0;
        for (const auto& [i, j, k] : kij) {
            sheet.at(r, 0) = float(i);
            sheet.at(r, 1) = float(j);
            sheet.at(r, 2) = k;
            ++r;
        }
        return true;
    });
    tav::headlessHost().queueAnswer(tav::IdYes);
    bip_in();
    tav::setQuickSheetEditor({});
    EXPECT_TRUE(tav::fileExists(tav::resolveCase(tav::thermo::cubicParameterFile())));
    expectTpRows(job, table("flash_kij/sour5_SRK_kij.tsv"), names);

    // After the job is opened again the parameters still come from the job's file.
    job.load();
    expectTpRows(job, table("flash_kij/sour5_SRK_kij.tsv"), names);

    const auto lines = tav::test::reportLines(&report);
    EXPECT_TRUE(contains(lines, "K-values:  Soave-Redlich-Kwong (SRK)"));
    EXPECT_TRUE(contains(lines, "Enthalpy:  Soave-Redlich-Kwong (SRK)"));
    EXPECT_TRUE(contains(lines, "SRK equation-of-state interaction parameters"));
    const auto rows = pairRows(lines);
    EXPECT_EQ(rows.size(), kij.size());
    for (const auto& [i, j, k] : kij) {
        const auto it = rows.find({i, j});
        ASSERT_NE(it, rows.end()) << i << "," << j;
        EXPECT_NEAR(it->second.at(0), k, 1e-6) << i << "," << j;
        EXPECT_EQ(it->second.at(1), 0.0);
        EXPECT_EQ(it->second.at(2), 0.0);
    }

    // Answering No leaves everything as it was.
    tav::headlessHost().queueAnswer(tav::IdNo);
    tav::setQuickSheetEditor([](tav::QuickSheet&) {
        ADD_FAILURE() << "no sheet after No";
        return false;
    });
    bip_in();
    tav::setQuickSheetEditor({});
}

// The report of an NRTL job: the models chosen and every pair of the parameter matrices in use,
// with the pair the user edited marked as changed from the databank.
TEST(ThermoOptions, TheReportPrintsTheChosenModelsAndEveryParameterInUse)
{
    JobFixture job;
    tav::test::JobSettings s;
    s.kModel = 3;
    s.idealVapour = true;
    job.writeJob(idsOf({"Ethanol", "Water", "Methanol"}), s);
    job.load();
    // NRTL through the form; the sheet shows the databank pairs and the user changes a_12.
    float typed = 0.0f;
    tav::setQuickSheetEditor([&](tav::QuickSheet& sheet) {
        EXPECT_EQ(sheet.name, "BNRTL");
        EXPECT_EQ(sheet.cols, 12);
        EXPECT_EQ(sheet.set, 1);
        for (int r = 0; r < sheet.rows; ++r)
            if (sheet.at(r, 0) == 1.0f && sheet.at(r, 1) == 2.0f) {
                typed = sheet.at(r, 2) + 50.0f;
                sheet.at(r, 2) = typed;
            }
        return true;
    });
    runModelForm(&K_option, 10);
    tav::setQuickSheetEditor({});
    ASSERT_EQ(modek, 10);
    ASSERT_NE(typed, 0.0f) << "the ethanol/water pair was not on the sheet";
    EXPECT_FLOAT_EQ(para[0 * nc + 1], typed);

    const auto lines = tav::test::reportLines(&report);
    EXPECT_TRUE(contains(lines, "K-values:  NRTL (NRTL)"));
    EXPECT_TRUE(contains(lines, "Enthalpy:  Soave-Redlich-Kwong (SRK)"));
    EXPECT_TRUE(contains(lines, "Ideal vapour"));
    for (const char* component :
         {"1       134     Ethanol", "2        62     Water", "3       117     Methanol"})
        EXPECT_TRUE(contains(lines, component)) << component;
    const auto rows = pairRows(lines);
    int pairs = 0;
    for (int i = 0; i < nc; ++i)
        for (int j = i + 1; j < nc; ++j) {
            const float aij = para[i * nc + j], aji = para[j * nc + i];
            if (aij == 0.0f && aji == 0.0f)
                continue;
            ++pairs;
            const auto it = rows.find({i + 1, j + 1});
            ASSERT_NE(it, rows.end()) << i + 1 << "," << j + 1;
            const auto& v = it->second;
            ASSERT_EQ(v.size(), 9u);
            const float expect[9] = {aij,
                                     aji,
                                     parb[i * nc + j],
                                     parc[i * nc + j],
                                     parc[j * nc + i],
                                     pard[i * nc + j],
                                     pard[j * nc + i],
                                     pare[i * nc + j],
                                     pare[j * nc + i]};
            for (int k = 0; k < 9; ++k)
                EXPECT_NEAR(v[std::size_t(k)], expect[k], 1e-4 * std::fabs(expect[k]) + 1e-9)
                    << i + 1 << "," << j + 1 << " value " << k;
        }
    EXPECT_EQ(pairs, 3);
    EXPECT_EQ(rows.size(), 3u);
    // The edited pair is marked, and the set says so.
    bool marked = false;
    for (const auto& l : lines)
        if (l.rfind("1,2,", 0) == 0 || l.rfind("    1,    2,", 0) == 0)
            marked = l.back() == '*';
    EXPECT_TRUE(marked);
    EXPECT_TRUE(contains(lines, "changed from the databank"));
}

// The editors the model forms open: Henry's-law components (the same component twice gives two
// entries, a position beyond the list is dropped), the HRNM components of the job file with
// water and ethanol added, the MIXH components of the job file that the job has.
TEST(ThermoOptions, TheEditorsOfTheModelFormsKeepTheirComponentLists)
{
    JobFixture job;
    job.writeJob(idsOf({"Ethanol", "Water", "Methanol"}), {3});
    job.load();
    tav::HeadlessFormRunner::Step kval, henry;
    kval.values = {{7001, "3"}, {7014, "1"}};
    kval.answer = 1;
    henry.values = {{7001, "2"}, {7002, "2"}, {7003, "9"}};
    henry.answer = 1;
    tav::headlessFormRunner().clear();
    tav::headlessFormRunner().queue(kval);
    tav::headlessFormRunner().queue(henry);
    K_option();
    ASSERT_EQ(tav::headlessFormRunner().shown().size(), 2u);
    EXPECT_EQ(n_Henry, 2);
    EXPECT_EQ(is_henry[0], 2);
    EXPECT_EQ(is_henry[1], 2);
    EXPECT_EQ(id_henry[1], 62);

    job.writeJobFile("$HRNM", "117 0.5\n999 3\n");
    runModelForm(&K_option, 28);
    ASSERT_EQ(modek, 28);
    std::string hrnm;
    ASSERT_TRUE(tav::readFile(job.jobFolder() + "$HRNM", hrnm));
    EXPECT_EQ(hrnm, "117 0.5\n62 2\n134 1\n");

    job.writeJobFile("$MIXH", "62\n999\n117\n");
    runModelForm(&H_option, 12);
    ASSERT_EQ(modeh, 12);
    EXPECT_EQ(latecomp[0], 2);
    EXPECT_EQ(latecomp[1], 3);
    EXPECT_EQ(latecomp[2], 0);
    std::string mixh;
    ASSERT_TRUE(tav::readFile(job.jobFolder() + "$MIXH", mixh));
    EXPECT_EQ(mixh, "62\n117\n");
}

// A pair typed with its positions reversed and a parameter in one direction only: it reaches the
// matrices as typed and is kept in the job's parameter file that the next load reads.
TEST(ThermoOptions, APairSetInOneDirectionIsKept)
{
    JobFixture job;
    tav::test::JobSettings s;
    s.kModel = 10;
    s.idealVapour = true;
    job.writeJob(idsOf({"Ethanol", "Water", "N-hexane"}), s);
    job.load();
    tav::setQuickSheetEditor([](tav::QuickSheet& sheet) {
        for (int r = 0; r < sheet.rows; ++r)
            if (sheet.at(r, 0) == 0.0f) {
                sheet.at(r, 0) = 3.0f; // n-hexane
                sheet.at(r, 1) = 2.0f; // water
                sheet.at(r, 2) = 321.5f;
                sheet.at(r, 3) = 0.0f;
                return true;
            }
        ADD_FAILURE() << "no free row";
        return false;
    });
    bip_in();
    tav::setQuickSheetEditor({});
    EXPECT_FLOAT_EQ(para[2 * nc + 1], 321.5f);
    EXPECT_FLOAT_EQ(para[1 * nc + 2], 0.0f);
    job.load();
    EXPECT_FLOAT_EQ(para[2 * nc + 1], 321.5f);
}

// Units with their own models: the report names each unit's local K model and parameter set and
// a column's tray sets, prints the parameters of a local model once for two units that use it, and
// the clearing commands take the local models and the tray files away.
TEST(ThermoOptions, LocalModelsAndTraySetsInTheReport)
{
    JobFixture job;
    tav::test::JobSettings s;
    s.kModel = 10;
    s.idealVapour = true;
    job.writeJob(idsOf({"Ethanol", "Water"}), s);
    job.load();
    tav::allocateCurrentRecords();
    for (short id : {1, 2}) {
        tav::test::installUnit(id, 20, {});
        EBUFFER e {};
        Get_Unit_Rec(&e, id);
        e.local_k_model = 14;
        e.local_bip_set = 2;
        Put_Unit_Rec(&e, id);
    }
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(1, "$BTRAY", &notEmpty);
    ASSERT_GE(fd, 0);
    const short trays[15] = {1, 0, 0, 0, 0, 5, 0, 0, 0, 0, 2, 0, 0, 0, 0};
    ASSERT_EQ(::pwrite(fd, trays, sizeof trays, 0), ssize_t(sizeof trays));
    ::close(fd);

    const auto lines = tav::test::reportLines(&report);
    EXPECT_TRUE(contains(lines, " Unit 1 uses its own K-value model UNIQ"));
    EXPECT_TRUE(contains(lines, " Unit 2 uses interaction-parameter set 2"));
    EXPECT_TRUE(contains(lines, " Tray interaction-parameter sets of column 1"));
    EXPECT_TRUE(contains(lines, "        1      5      2"));
    EXPECT_FALSE(contains(lines, " Tray interaction-parameter sets of column 2"));
    int nrtl = 0, uniquac = 0;
    for (const auto& l : lines) {
        nrtl += l.rfind(" NRTL:", 0) == 0 ? 1 : 0;
        uniquac += l.rfind(" UNIQUAC:", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(nrtl, 1);
    EXPECT_EQ(uniquac, 1);
    EXPECT_EQ(modek, 10); // the job's model again after the local ones

    clear_tray_bips();
    clear_local_bips();
    char name[100] = {};
    EXPECT_EQ(Check_Exsisting_File_List(1, 0, "$BTRAY", name), 1);
    EXPECT_FALSE(tav::fileExists(tav::resolveCase(Get_Job_File(name))));
    EBUFFER e {};
    Get_Unit_Rec(&e, 2);
    EXPECT_EQ(e.local_k_model, 0);
    EXPECT_EQ(e.local_bip_set, 0);
}

// A k_ij of the program's files cleared on the sheet stays cleared when the job is opened again.
TEST(ThermoOptions, AClearedInteractionParameterStaysCleared)
{
    JobFixture job;
    job.writeJob(idsOf(Light4), {3});
    job.load();
    const int n = nc;
    ASSERT_NE(bipA_ptr[0 * n + 1], 0.0f) << "methane/ethane has a k_ij in the program's files";
    const float ethanePropane = bipA_ptr[1 * n + 2];
    tav::setQuickSheetEditor([](tav::QuickSheet& sheet) {
        for (int r = 0; r < sheet.rows; ++r)
            if (sheet.at(r, 0) == 1.0f && sheet.at(r, 1) == 2.0f)
                sheet.at(r, 2) = 0.0f;
        return true;
    });
    tav::headlessHost().queueAnswer(tav::IdYes);
    bip_in();
    tav::setQuickSheetEditor({});
    EXPECT_EQ(bipA_ptr[0 * n + 1], 0.0f);
    job.load();
    EXPECT_EQ(bipA_ptr[0 * n + 1], 0.0f);
    EXPECT_EQ(bipA_ptr[1 * n + 0], 0.0f);
    EXPECT_FLOAT_EQ(bipA_ptr[1 * n + 2], ethanePropane);
}

// The regression data index: the first record whose key, count and values match, by number.
TEST(ThermoOptions, TheRegressionDataIndexFindsTheFirstMatchingRecord)
{
    JobFixture job;
    job.writeJob(idsOf({"Ethanol", "Water"}), {10});
    job.load();
    EXPECT_EQ(find_bip_table_entry(nullptr, 0, 1), 0);
    EXPECT_TRUE(tav::fileExists(job.jobFolder() + "$BIPTBL")); // created empty
    std::int16_t records[3][10] = {{1, 2, 134, 62}, {2, 2, 134, 62}, {2, 2, 134, 62}};
    job.writeJobFile("$BIPTBL",
                     std::string(reinterpret_cast<const char*>(records), sizeof records));
    const short pair[2] = {134, 62}, other[2] = {62, 134};
    EXPECT_EQ(find_bip_table_entry(pair, 2, 1), 1);
    EXPECT_EQ(find_bip_table_entry(pair, 2, 2), 2);
    EXPECT_EQ(find_bip_table_entry(other, 2, 2), 0);
    EXPECT_EQ(find_bip_table_entry(pair, 1, 2), 0);
}

} // namespace
