// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The crude tower (unit type 12) run as a user's batch run does: jobs written by tavjob from a
/// description (pseudo-components given by boiling point and gravity, the tower's input record),
/// run by the program without a window ("VQ5 /R"), then opened here. Every stage's material,
/// equilibrium and enthalpy equations are evaluated from the stored tray profile with the
/// engine's K-values and enthalpies, written out below independently of the tower's own check;
/// the overall balances close; each product target is met.
#include "columns/tests/ColumnJobRun.h"
#include "compdb/Environment.h"
#include "compdb/PPDataBase.h"
#include "compmgmt/ComponentLoad.h"
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/KValues.h"
#include "engine/thermo/MiscSettingsEx.h"
#include "engine/thermo/ThermoGlobals.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "services/thermo/PetroleumCurves.h"
#include "simulation/runcontrol/JobStartup.h"
#include "testing/TempHome.h"
#include "testing/job/RunWaited.h"
#include "testing/job/TavjobStatus.h"
#include "testing/job/UnitJob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

[[maybe_unused]] testing::Environment* const database =
    testing::AddGlobalTestEnvironment(new tav::test::SystemDatabase);

using Stage = tav::test::TrayRecord;

double total(const std::vector<double>& z)
{
    double s = 0;
    for (double v : z)
        s += v;
    return s;
}

std::vector<float> fractions(const std::vector<double>& z)
{
    const double s = total(z);
    std::vector<float> f(200, 0.0f);
    for (std::size_t i = 0; i < z.size(); ++i)
        f[i] = s > 0.0 ? float(z[i] / s) : 0.0f;
    return f;
}

/// The layout of a crude tower as its description gives it: stages 1-based.
struct Layout
{
    int mainStages = 0;
    bool totalCondenser = false, decant = false, reboiler = false;
    struct Stripper
    {
        int top, bottom, draw, ret;
        double duty = 0; ///< its reboiler
    };
    std::vector<Stripper> strippers;
    struct Pump
    {
        int draw, ret;
    };
    std::vector<Pump> pumps;
    struct Steam
    {
        int stage;
        double rate, T, P;
    };
    std::vector<Steam> steam;
    int feedStage = 0;
};

/// What leaves and enters a solved crude tower, read from its unit and stream records: the
/// products by their outlet streams (distillate, bottoms, stripper products, decanted water),
/// the stripper draws and the pumparound rates and duties from its results.
struct Results
{
    SBUFFER feed {}, distillate {}, bottoms {}, decant {};
    std::vector<SBUFFER> stripperProducts;
    std::vector<double> stripperDraw, pumpRate, pumpDuty, pumpReturnT;
    double Qc = 0, Qr = 0;
};

/// Largest residuals of the profile, scaled: material over the feed, y - K x, |sum K x - 1|,
/// enthalpy over the feed's latent load; the overall material and energy balances.
struct Mesh
{
    double material = 0, equilibrium = 0, summation = 0, enthalpy = 0, overallMaterial = 0,
           overallEnergy = 0;
};

std::vector<double> flowsOf(const SBUFFER& s)
{
    return std::vector<double>(s.comp_flow, s.comp_flow + nc);
}

double phaseH(const std::vector<double>& z, double T, double P, short phase)
{
    std::vector<float> x = fractions(z);
    float h = 0;
    return enthalpy(x.data(), T, P, phase, &h);
}

Mesh evaluate(const std::vector<Stage>& st, const Layout& lay, const Results& res)
{
    const int n = int(st.size());
    Mesh m;
    auto sectionTop = [&](int s) {
        if (s == 1)
            return true;
        for (const auto& k : lay.strippers)
            if (k.top == s)
                return true;
        return false;
    };
    auto sectionBottom = [&](int s) {
        if (s == lay.mainStages)
            return true;
        for (const auto& k : lay.strippers)
            if (k.bottom == s)
                return true;
        return false;
    };
    std::vector<double> hv(std::size_t(n + 1)), hl(std::size_t(n + 1));
    double latent = 0;
    for (int s = 1; s <= n; ++s) {
        const Stage& g = st[std::size_t(s - 1)];
        auto x = fractions(g.l), y = fractions(g.v);
        const bool noVapour = total(g.v) <= 0.0;
        std::vector<float> K(200, 1.0f);
        MDL_KVL(y.data(), x.data(), g.T, g.P, K.data(), nullptr);
        for (int pass = 0; noVapour && pass < 4; ++pass) {
            double sum = 0;
            for (int i = 0; i < nc; ++i)
                sum += K[std::size_t(i)] * x[std::size_t(i)];
            for (int i = 0; i < nc; ++i)
                y[std::size_t(i)] = float(K[std::size_t(i)] * x[std::size_t(i)] / sum);
            MDL_KVL(y.data(), x.data(), g.T, g.P, K.data(), nullptr);
        }
        double sum = 0;
        for (int i = 0; i < nc; ++i) {
            const double kx = K[std::size_t(i)] * x[std::size_t(i)];
            sum += kx;
            if (!noVapour)
                m.equilibrium = std::max(m.equilibrium, std::fabs(y[std::size_t(i)] - kx));
        }
        m.summation = std::max(m.summation, std::fabs(sum - 1.0));
        float h = 0;
        hv[std::size_t(s)] = enthalpy(y.data(), g.T, g.P, 1, &h);
        hl[std::size_t(s)] = enthalpy(x.data(), g.T, g.P, 0, &h);
        latent += std::fabs(hv[std::size_t(s)] - hl[std::size_t(s)]) / n;
    }
    const double F = res.feed.total_flow;
    const std::vector<double> zf = flowsOf(res.feed);
    std::vector<double> overall(std::size_t(nc), 0.0);
    double Hin = res.feed.enthalpy + res.Qc + res.Qr, Hout = 0;
    for (int i = 0; i < nc; ++i)
        overall[std::size_t(i)] = zf[std::size_t(i)];
    for (const auto& s : lay.steam) {
        overall[std::size_t(posit.p62)] += s.rate;
        std::vector<double> w(std::size_t(nc), 0.0);
        w[std::size_t(posit.p62)] = 1.0;
        Hin += s.rate * phaseH(w, s.T, s.P, 1);
    }
    for (const auto& k : lay.strippers)
        Hin += k.duty;
    for (double q : res.pumpDuty)
        Hin += q;
    for (int s = 1; s <= n; ++s) {
        const Stage& g = st[std::size_t(s - 1)];
        std::vector<double> in(std::size_t(nc), 0.0), out(std::size_t(nc), 0.0);
        double e = 0;
        for (int i = 0; i < nc; ++i)
            out[std::size_t(i)] = g.l[std::size_t(i)] + g.v[std::size_t(i)];
        e -= total(g.l) * hl[std::size_t(s)] + total(g.v) * hv[std::size_t(s)];
        if (!sectionTop(s)) {
            const Stage& a = st[std::size_t(s - 2)];
            for (int i = 0; i < nc; ++i)
                in[std::size_t(i)] += a.l[std::size_t(i)];
            e += total(a.l) * hl[std::size_t(s - 1)];
        }
        if (!sectionBottom(s)) {
            const Stage& b = st[std::size_t(s)];
            for (int i = 0; i < nc; ++i)
                in[std::size_t(i)] += b.v[std::size_t(i)];
            e += total(b.v) * hv[std::size_t(s + 1)];
        }
        if (s == lay.feedStage) {
            for (int i = 0; i < nc; ++i)
                in[std::size_t(i)] += zf[std::size_t(i)];
            e += res.feed.enthalpy;
        }
        for (const auto& k : lay.steam)
            if (k.stage == s) {
                in[std::size_t(posit.p62)] += k.rate;
                std::vector<double> w(std::size_t(nc), 0.0);
                w[std::size_t(posit.p62)] = 1.0;
                e += k.rate * phaseH(w, k.T, k.P, 1);
            }
        // A draw of D from a stage's liquid carries its composition and enthalpy.
        auto draw = [&](int from, double D, std::vector<double>& into, double& heat, double h) {
            const Stage& f = st[std::size_t(from - 1)];
            const double L = total(f.l);
            for (int i = 0; i < nc; ++i)
                into[std::size_t(i)] += D * f.l[std::size_t(i)] / L;
            heat += D * h;
        };
        double hin = 0, hout = 0;
        for (std::size_t k = 0; k < lay.strippers.size(); ++k) {
            const auto& sk = lay.strippers[k];
            if (sk.draw == s)
                draw(s, res.stripperDraw[k], out, hout, hl[std::size_t(s)]);
            if (sk.top == s)
                draw(sk.draw, res.stripperDraw[k], in, hin, hl[std::size_t(sk.draw)]);
            if (sk.ret == s) {
                const Stage& t = st[std::size_t(sk.top - 1)];
                for (int i = 0; i < nc; ++i)
                    in[std::size_t(i)] += t.v[std::size_t(i)];
                hin += total(t.v) * hv[std::size_t(sk.top)];
            }
            if (sk.bottom == s) {
                hin += sk.duty;
                const auto z = flowsOf(res.stripperProducts[k]);
                Hout += res.stripperProducts[k].enthalpy;
                for (int i = 0; i < nc; ++i)
                    overall[std::size_t(i)] -= z[std::size_t(i)];
            }
        }
        for (std::size_t p = 0; p < lay.pumps.size(); ++p) {
            const auto& pk = lay.pumps[p];
            if (pk.draw == s)
                draw(s, res.pumpRate[p], out, hout, hl[std::size_t(s)]);
            if (pk.ret == s)
                draw(pk.draw, res.pumpRate[p], in, hin,
                     hl[std::size_t(pk.draw)] + res.pumpDuty[p] / res.pumpRate[p]);
        }
        e += hin - hout;
        if (s == 1) {
            e += res.Qc;
            if (lay.totalCondenser) {
                const auto z = flowsOf(res.distillate);
                for (int i = 0; i < nc; ++i)
                    out[std::size_t(i)] += z[std::size_t(i)];
                e -= res.distillate.total_flow * hl[1];
            }
            if (lay.decant) {
                out[std::size_t(posit.p62)] += res.decant.total_flow;
                e -= res.decant.enthalpy;
            }
        }
        if (s == lay.mainStages)
            e += res.Qr;
        for (int i = 0; i < nc; ++i)
            m.material =
                std::max(m.material, std::fabs(in[std::size_t(i)] - out[std::size_t(i)]) / F);
        m.enthalpy = std::max(m.enthalpy, std::fabs(e) / (F * latent));
    }
    for (const SBUFFER* p : {&res.distillate, &res.bottoms, &res.decant}) {
        const auto z = flowsOf(*p);
        Hout += p->enthalpy;
        for (int i = 0; i < nc; ++i)
            overall[std::size_t(i)] -= z[std::size_t(i)];
    }
    for (double r : overall)
        m.overallMaterial = std::max(m.overallMaterial, std::fabs(r) / F);
    m.overallEnergy = std::fabs(Hin - Hout) / (F * latent);
    return m;
}

void expectHolds(const Mesh& m, const std::string& what)
{
    std::printf("%s: material %.2e, equilibrium %.2e, |sum Kx - 1| %.2e, enthalpy %.2e, overall "
                "%.2e / %.2e\n",
                what.c_str(), m.material, m.equilibrium, m.summation, m.enthalpy, m.overallMaterial,
                m.overallEnergy);
    EXPECT_LT(m.material, 1e-6) << what;
    EXPECT_LT(m.equilibrium, 1e-4) << what;
    EXPECT_LT(m.summation, 1e-4) << what;
    EXPECT_LT(m.enthalpy, 1e-4) << what;
    EXPECT_LT(m.overallMaterial, 1e-6) << what;
    EXPECT_LT(m.overallEnergy, 1e-4) << what;
}

/// A job written by tavjob and run by "VQ5 /R"; then opened here with its own component
/// database (where its pseudo-components are).
class CrudeJob : public testing::Test
{
protected:
    void SetUp() override
    {
        tav::resetJobPaths();
        Set_Prog_Path((tav::programDirectory() + "/").c_str());
        ctalkmsg_startup();
        std_default_settings.ClearSettings();
        ASSERT_TRUE(std_default_settings.LoadSettings(tav::programDirectory() +
                                                      "/miscstandardsettings.xml"));
        static int frame = 0;
        SetpVQXFrame(&frame);
    }
    void TearDown() override
    {
        if (m_open)
            talk_shutdown();
        tav::resetJobPaths();
        SetpVQXFrame(nullptr);
        std_default_settings.ClearSettings();
        ctalkmsg_shutdown();
        // The system database as the other tests have it.
        DeleteCOMPDB();
        auto& env = tav::compdb::environmentOverrides();
        env.job = tav::tempDirectory() + "/";
        env.caseCode = std::string(1, 'A');
        LoadCOMPDB();
    }
    /// Writes and runs the job; its output and the program's exit status.
    std::string run(const std::string& code, const std::string& description, int& exit)
    {
        m_home.makeDir("windows");
        m_home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
        const std::string file =
            m_home.writeFile(code + ".txt", "job " + code + "\n" + description);
        m_folder = m_home.makeDir("jobs") + "/" + code;
        m_code = code;
        if (!tav::test::tavjobWrote(tav::test::runWaited(
                {TAV_PROGRAM_DIR "/tavjob", file, m_folder}, "/dev/null", m_home.path()))) {
            exit = -1;
            return "tavjob failed";
        }
        const std::string log = m_home.path() + "/" + code + ".log";
        const int status =
            tav::test::runWaited({TAV_PROGRAM_DIR "/VQ5", "/R", m_folder}, log, m_home.path());
        exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(log);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    /// Opens the job that ran, with its own component database.
    void open()
    {
        DeleteCOMPDB();
        auto& env = tav::compdb::environmentOverrides();
        env.job = m_folder + "/";
        env.caseCode = m_code;
        LoadCOMPDB();
        talk_infile((m_folder + "/" + m_code).c_str());
        talk_startup();
        dbase(0, -1);
        m_open = true;
    }
    static SBUFFER stream(short id)
    {
        SBUFFER s {};
        Get_Stream_Rec(&s, id);
        return s;
    }
    static double param(short id, int n)
    {
        EBUFFER e;
        Get_Unit_Rec(&e, id);
        return e.params[n - 1];
    }
    static double status(short id)
    {
        EBUFFER e;
        Get_Unit_Rec(&e, id);
        return e.run_error;
    }
    static std::vector<Stage> profile(short unit) { return tav::test::trayProfile(unit, nc); }
    /// The results of crude tower `unit` with `strippers` and `pumps`; outlets from `first` on:
    /// distillate, bottoms, stripper products, decant.
    static Results
    results(short unit, short feed, short first, int strippers, int pumps, bool decant)
    {
        Results r;
        r.feed = stream(feed);
        r.distillate = stream(first);
        r.bottoms = stream(short(first + 1));
        for (int k = 0; k < strippers; ++k) {
            r.stripperProducts.push_back(stream(short(first + 2 + k)));
            r.stripperDraw.push_back(param(unit, 201 + k));
        }
        if (decant)
            r.decant = stream(short(first + 2 + strippers));
        for (int p = 0; p < pumps; ++p) {
            r.pumpDuty.push_back(param(unit, 16 + p));
            r.pumpReturnT.push_back(param(unit, 26 + p));
            r.pumpRate.push_back(param(unit, 36 + p));
        }
        r.Qc = param(unit, 4);
        r.Qr = param(unit, 5);
        return r;
    }

    tav::test::TempHome m_home;
    std::string m_folder, m_code;
    bool m_open = false;
};

// Seven pseudo-components of a light crude, each given by its normal boiling point (150 to 800
// F, in R) and its specific gravity, and water for the stripping steam.
const char* const CrudeComponents = R"(components 62
pseudo CUT150 nbp 609.67 sg 0.68
pseudo CUT250 nbp 709.67 sg 0.74
pseudo CUT350 nbp 809.67 sg 0.78
pseudo CUT450 nbp 909.67 sg 0.82
pseudo CUT550 nbp 1009.67 sg 0.85
pseudo CUT650 nbp 1109.67 sg 0.88
pseudo CUT800 nbp 1259.67 sg 0.93
model 3 3
stream 1 T 1160 P 35 flows 0 100 100 100 100 100 100 100
)";

// The atmospheric column: 16 stages with a total condenser that decants the water (stage 1) at
// 20 psia, the crude fed to stage 14 at 700 F, 50 lbmol/h of steam under the bottom stage;
// kerosene and diesel side strippers of three stages each (steam 10 lbmol/h), two pumparounds.
// Targets: 200 lbmol/h of naphtha, 120 of kerosene, 60 of diesel, the pumparound rates and
// duties.
const char* const CrudeTower = R"(unit 1 TPLS in 1 out 2 3 4 5 6 label CRUDE
crude 1 column stages 16 pressure 22 drop 6 iterations 60
crude 1 feed 14
crude 1 steam 50 860 60
crude 1 condenser total-decant pressure 20 distillate 200 reflux 300 temperature 600 target 4 200
crude 1 stripper 3 draw 6 return 5 steam 10 860 60 liquid 150 target 1 120
crude 1 stripper 3 draw 10 return 9 steam 10 860 60 liquid 80 target 1 60
crude 1 pumparound draw 4 return 3 rate 300 duty -2e6
crude 1 pumparound draw 9 return 8 rate 250 duty -2e6
)";

TEST_F(CrudeJob, StrippersPumparoundsSteamAndDecantHoldEveryStageEquation)
{
    int exit = 0;
    const std::string log = run("CRUDE", std::string(CrudeComponents) + CrudeTower, exit);
    EXPECT_EQ(exit, 0) << log;
    EXPECT_NE(log.find("converged"), std::string::npos) << log;
    open();
    ASSERT_EQ(nc, 8);
    EXPECT_EQ(status(1), 0.0);
    // The check puts the stages of the main column and its strippers into parameter 2.
    EXPECT_EQ(param(1, 2), 22.0);
    const std::vector<Stage> st = profile(1);
    ASSERT_EQ(st.size(), 22u);
    Layout lay;
    lay.mainStages = 16;
    lay.totalCondenser = lay.decant = true;
    lay.feedStage = 14;
    lay.strippers = {{17, 19, 6, 5}, {20, 22, 10, 9}};
    lay.pumps = {{4, 3}, {9, 8}};
    lay.steam = {{16, 50, 860, 60}, {19, 10, 860, 60}, {22, 10, 860, 60}};
    const Results r = results(1, 1, 2, 2, 2, true);
    expectHolds(evaluate(st, lay, r), "crude tower");
    // Targets: the naphtha, kerosene and diesel rates, the pumparound rates and duties.
    EXPECT_NEAR(r.distillate.total_flow, 200.0, 1e-4 * 200.0);
    EXPECT_NEAR(r.stripperProducts[0].total_flow, 120.0, 1e-4 * 120.0);
    EXPECT_NEAR(r.stripperProducts[1].total_flow, 60.0, 1e-4 * 60.0);
    EXPECT_NEAR(r.pumpRate[0], 300.0, 1e-4 * 300.0);
    EXPECT_NEAR(r.pumpRate[1], 250.0, 1e-4 * 250.0);
    EXPECT_NEAR(r.pumpDuty[0], -2e6, 1e-4 * 2e6);
    EXPECT_NEAR(r.pumpDuty[1], -2e6, 1e-4 * 2e6);
    // The water fed as steam leaves by the decant, apart from what the products dissolve.
    EXPECT_GT(r.decant.total_flow, 0.9 * 70.0);
    // The pumparounds return colder than they are drawn.
    EXPECT_LT(r.pumpReturnT[0], st[3].T);
    EXPECT_LT(r.pumpReturnT[1], st[8].T);

    // The report's profile: a row a stage with its temperature in F, the strippers' headings,
    // the steam, the free water and the pumparounds' return lines.
    std::ifstream in(m_folder + "/CRUDE.doc");
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string report = ss.str();
    const auto at = report.find("DISTILLATION PROFILE");
    ASSERT_NE(at, std::string::npos);
    const std::string table = report.substr(at);
    for (int s = 1; s <= 22; ++s) {
        char row[40];
        std::snprintf(row, sizeof row, "\n%3d%7.1f", s, st[std::size_t(s - 1)].T - 459.67);
        EXPECT_NE(table.find(row), std::string::npos) << "stage " << s << "\n" << table;
    }
    for (const char* text :
         {"Side stripper 1", "Side stripper 2", "steam      50.00",
          "Pumparound 1 returns to stage 3", "Pumparound 2 returns to stage 8", "free water"})
        EXPECT_NE(table.find(text), std::string::npos) << text << "\n" << table;
}

// The deethaniser of the distillation tower's tests (methane to n-butane, SRK, 100 lbmol/h of
// liquid at 410 psia on stage 5 of 10, partial condenser at 400 psia, 5 psi over the condenser and
// 5 over the column, reflux ratio 2.5, bottoms 70 lbmol/h) as a distillation tower (unit 1) and as
// a crude tower without strippers and pumparounds (unit 2).
TEST_F(CrudeJob, WithoutStrippersAndPumparoundsItGivesTheDistillationTowersAnswer)
{
    int exit = 0;
    const std::string log = run("SAME", R"(components 2 3 4 6
model 3 3
stream 1 T 560 P 410 flows 5 25 40 30
stream 11 T 560 P 410 flows 5 25 40 30
unit 1 TOWR in 1 out 2 3 set 2=10 3=5 12=400 13=5 14=5 15=1 16=1 17=2.5 21=4 22=70
unit 2 TPLS in 11 out 12 13
crude 2 column stages 10 pressure 405 drop 5
crude 2 feed 5
crude 2 condenser partial pressure 400 target 1 2.5
crude 2 reboiler target 4 70
)",
                                exit);
    EXPECT_EQ(exit, 0) << log;
    open();
    EXPECT_EQ(status(1), 0.0);
    EXPECT_EQ(status(2), 0.0);
    const std::vector<Stage> a = profile(1), b = profile(2);
    ASSERT_EQ(a.size(), 10u);
    ASSERT_EQ(b.size(), 10u);
    for (std::size_t j = 0; j < a.size(); ++j) {
        EXPECT_NEAR(b[j].T, a[j].T, 0.01) << "stage " << j + 1;
        EXPECT_NEAR(b[j].P, a[j].P, 1e-4) << "stage " << j + 1;
        EXPECT_NEAR(total(b[j].v), total(a[j].v), 1e-3) << "stage " << j + 1;
        EXPECT_NEAR(total(b[j].l), total(a[j].l), 1e-3) << "stage " << j + 1;
    }
    for (short s : {2, 3}) {
        const SBUFFER x = stream(s), y = stream(short(s + 10));
        EXPECT_NEAR(y.total_flow, x.total_flow, 1e-4);
        EXPECT_NEAR(y.temperature, x.temperature, 0.01);
        for (int i = 0; i < nc; ++i)
            EXPECT_NEAR(y.comp_flow[i], x.comp_flow[i], 1e-4) << "stream " << s << " comp " << i;
    }
    EXPECT_NEAR(param(2, 4), param(1, 40), 1e-4 * std::fabs(param(1, 40)));
    EXPECT_NEAR(param(2, 5), param(1, 41), 1e-4 * std::fabs(param(1, 41)));
    // The crude tower's reflux results.
    EXPECT_NEAR(param(2, 180), 2.5, 1e-4);
    EXPECT_NEAR(param(2, 181), param(1, 111), 1e-3);
}

// A small column: propane to n-octane, 100 lbmol/h at 660 R and 60 psia on stage 7 of 12, partial
// condenser at 50 psia (reflux ratio 2), reboiler (bottoms 45 lbmol/h), a side stripper of three
// stages with a reboiler of 300000 Btu/h (product 15 lbmol/h) and a pumparound (40 lbmol/h, 200000
// Btu/h removed).
TEST_F(CrudeJob, SmallColumnWithAPumparoundAndAStripperClosesItsBalances)
{
    int exit = 0;
    const std::string log = run("SMALL", R"(components 4 6 34 53 58 66
model 3 3
stream 1 T 660 P 60 flows 10 20 20 20 15 15
unit 1 TPLS in 1 out 2 3 4
crude 1 column stages 12 pressure 52 drop 4
crude 1 feed 7
crude 1 condenser partial pressure 50 distillate 30 reflux 60 temperature 600 target 1 2
crude 1 reboiler temperature 800 target 4 45
crude 1 stripper 3 draw 5 return 4 duty 3e5 liquid 30 target 1 15
crude 1 pumparound draw 4 return 3 rate 40 duty -2e5
)",
                                exit);
    EXPECT_EQ(exit, 0) << log;
    open();
    EXPECT_EQ(status(1), 0.0);
    const std::vector<Stage> st = profile(1);
    ASSERT_EQ(st.size(), 15u);
    Layout lay;
    lay.mainStages = 12;
    lay.reboiler = true;
    lay.feedStage = 7;
    lay.strippers = {{13, 15, 5, 4, 3e5}};
    lay.pumps = {{4, 3}};
    Results r = results(1, 1, 2, 1, 1, false);
    // The partial condenser's distillate is the vapour of stage 1, part of the profile.
    const std::vector<double> v1 = st[0].v;
    EXPECT_NEAR(r.distillate.total_flow, total(v1), 1e-4);
    r.distillate = SBUFFER {};
    r.distillate.enthalpy = 0;
    Mesh m = evaluate(st, lay, r);
    // The vapour distillate leaves the tower: the overall balances count it.
    m.overallMaterial = 0;
    {
        std::vector<double> rest = flowsOf(r.feed);
        for (const auto& z : {v1, flowsOf(r.bottoms), flowsOf(r.stripperProducts[0])})
            for (int i = 0; i < nc; ++i)
                rest[std::size_t(i)] -= z[std::size_t(i)];
        for (double x : rest)
            m.overallMaterial = std::max(m.overallMaterial, std::fabs(x) / r.feed.total_flow);
    }
    const double energy = r.feed.enthalpy + r.Qc + r.Qr + 3e5 + r.pumpDuty[0] - stream(2).enthalpy -
                          r.bottoms.enthalpy - r.stripperProducts[0].enthalpy;
    m.overallEnergy = std::fabs(energy) / (std::fabs(r.Qc) + std::fabs(r.Qr));
    expectHolds(m, "small column");
    EXPECT_NEAR(total(st[0].l) / total(v1), 2.0, 1e-4 * 2.0);
    EXPECT_NEAR(r.bottoms.total_flow, 45.0, 1e-4 * 45.0);
    EXPECT_NEAR(r.stripperProducts[0].total_flow, 15.0, 1e-4 * 15.0);
    EXPECT_NEAR(r.pumpRate[0], 40.0, 1e-4 * 40.0);
    EXPECT_NEAR(r.pumpDuty[0], -2e5, 1e-4 * 2e5);
}

} // namespace

namespace {

// The small column of the test above, as a description with its unit id, feed and outlets
// given, and its targets replaceable.
std::string smallColumn(int unit,
                        int feed,
                        double feedPressure,
                        const std::string& condenserTarget,
                        const std::string& reboilerTarget,
                        const std::string& stripperTarget = "1 15")
{
    char text[1200];
    std::snprintf(text, sizeof text,
                  "stream %d T 660 P %g flows 10 20 20 20 15 15\n"
                  "unit %d TPLS in %d out %d %d %d\n"
                  "crude %d column stages 12 pressure 52 drop 4\n"
                  "crude %d feed 7\n"
                  "crude %d condenser partial pressure 50 distillate 30 reflux 60 temperature 600 "
                  "target %s\n"
                  "crude %d reboiler temperature 800 target %s\n"
                  "crude %d stripper 3 draw 5 return 4 duty 3e5 liquid 30 target %s\n"
                  "crude %d pumparound draw 4 return 3 rate 40 duty -2e5\n",
                  feed, feedPressure, unit, feed, feed + 1, feed + 2, feed + 3, unit, unit, unit,
                  condenserTarget.c_str(), unit, reboilerTarget.c_str(), unit,
                  stripperTarget.c_str(), unit);
    return text;
}

const char* const SmallComponents = "components 4 6 34 53 58 66\nmodel 3 3\n";

TEST_F(CrudeJob, WarningsOfTheSetUpAndTargetsTheFeedCannotGive)
{
    // Unit 1: its feed at 49.5 psia, below the condenser's 50 (and within a tenth of its stage
    // 7's 52 + 4 x 5 / 10 = 54 psia): warning 707, calculated. Unit 2: a
    // distillate of 150 lbmol/h from 100; unit 3: bottoms of 150; unit 4: a stripper product of
    // 150. No tower gives them: each is
    // refused before any iteration (1802), the target named with the feed, in the run summary
    // too, and their products not calculated.
    int exit = 0;
    const std::string log =
        run("WARN",
            std::string(SmallComponents) + smallColumn(1, 1, 49.5, "1 2", "4 45") +
                smallColumn(2, 11, 60, "4 150", "1 2") + smallColumn(3, 21, 60, "1 2", "4 150") +
                smallColumn(4, 31, 60, "1 2", "1 2", "1 150"),
            exit);
    EXPECT_EQ(exit, 1) << log;
    const char* const says[] = {
        "Tower 2: the condenser target (mode 4) of 150 lbmol/h asked is more than the feeds give "
        "(100 lbmol/h fed).",
        "Tower 3: the reboiler target (mode 4) of 150 lbmol/h asked is more than the feeds give "
        "(100 lbmol/h fed).",
        "Tower 4: the side stripper target (mode 1) of 150 lbmol/h asked is more than the feeds "
        "give "
        "(100 lbmol/h fed)."};
    std::string summary;
    tav::readFile(m_folder + "/ErrSum.Txt", summary);
    for (const char* text : says) {
        EXPECT_NE(log.find(text), std::string::npos) << text << "\n" << log;
        EXPECT_NE(summary.find(std::string("* ") + text), std::string::npos) << summary;
    }
    EXPECT_EQ(log.find("NOT converge"), std::string::npos) << "refused before any iteration";
    open();
    EXPECT_EQ(status(1), 707.0);
    EXPECT_NEAR(stream(3).total_flow, 45.0, 1e-4 * 45.0);
    EXPECT_EQ(status(2), -1802.0);
    EXPECT_EQ(status(3), -1802.0);
    EXPECT_TRUE(streamNotCalculated(stream(12)));
    EXPECT_TRUE(streamNotCalculated(stream(23)));
    EXPECT_EQ(status(4), -1802.0);
    EXPECT_TRUE(streamNotCalculated(stream(34)));
}

TEST_F(CrudeJob, TheCheckStopsTheRunAndNothingIsCalculated)
{
    // A crude tower without its input record: error 147. The data check fails (exit 4) and no
    // unit is calculated: the outlets keep no flow.
    int exit = 0;
    std::string log =
        run("NOREC",
            std::string(SmallComponents) + "stream 1 T 660 P 60 flows 10 20 20 20 15 15\n"
                                           "unit 1 TPLS in 1 out 2 3\n",
            exit);
    EXPECT_EQ(exit, 4) << log;
    EXPECT_NE(log.find(tav::messageText(147, 1)), std::string::npos) << log;
    open();
    EXPECT_EQ(stream(2).total_flow, 0.0f);
    talk_shutdown();
    m_open = false;

    // The errors of the record: a stripper drawing from stage 14 of a 12-stage column (199), a
    // pumparound returning to stage 40 of 15 (213), a decant on stage 30 (236) and one target
    // too few (the reboiler's is missing: 242, then 146 with the count), and a column pressure
    // drop of -4 psi, which would lift the vapour from the bottom to the top (5731).
    std::string text = std::string(SmallComponents) + smallColumn(1, 1, 60, "1 2", "4 45");
    auto replace = [&](const std::string& a, const std::string& b) {
        text.replace(text.find(a), a.size(), b);
    };
    replace("draw 5 return 4", "draw 14 return 4");
    replace("return 3 rate", "return 40 rate");
    replace("crude 1 reboiler temperature 800 target 4 45", "crude 1 reboiler temperature 800");
    replace("pressure 52 drop 4", "pressure 52 drop -4");
    text += "crude 1 decant 30\n";
    log = run("BADREC", text, exit);
    EXPECT_EQ(exit, 4) << log;
    for (short n : {199, 213, 236, 242, 5731})
        EXPECT_NE(log.find(tav::messageText(n, 1)), std::string::npos) << n << "\n" << log;
    EXPECT_NE(log.find(tav::messageText(146, 1)), std::string::npos) << log;
    open();
    EXPECT_EQ(stream(2).total_flow, 0.0f);
    EXPECT_EQ(profile(1).size(), 0u);
}

} // namespace

namespace {

// Stage targets on the bottoms of the small column in place of its rate: the TBP at 10 mmHg (mode
// 21) at 50 % distilled and the D1160 temperature (mode 26) at 90 %. Their values are those of
// the bottoms of 45 lbmol/h (unit 1), so each tower must come back to that product.
TEST_F(CrudeJob, BottomsGivenByTheirReducedPressureCurvesMeetTheirTargets)
{
    const double tbp10At50 = 489.88, d1160At90 = 534.23;
    std::string text = std::string(SmallComponents) + smallColumn(1, 1, 60, "1 2", "4 45");
    char line[200];
    for (int unit : {2, 3}) {
        text += smallColumn(unit, 10 * unit - 9, 60, "1 2", "1 1");
        // The reboiler keeps no target of its own: the stage target on stage 12 stands for it.
        const std::string own =
            "crude " + std::to_string(unit) + " reboiler temperature 800 target 1 1";
        text.replace(text.find(own), own.size(),
                     "crude " + std::to_string(unit) + " reboiler temperature 800");
        std::snprintf(line, sizeof line, "crude %d target 12 target %d %.4f percent %d\n", unit,
                      unit == 2 ? 21 : 26, unit == 2 ? tbp10At50 : d1160At90, unit == 2 ? 50 : 90);
        text += line;
    }
    int exit = 0;
    const std::string log = run("CURVES", text, exit);
    EXPECT_EQ(exit, 0) << log;
    open();
    for (short unit : {1, 2, 3}) {
        SCOPED_TRACE("unit " + std::to_string(unit));
        EXPECT_EQ(status(unit), 0.0);
        const std::vector<Stage> st = profile(unit);
        ASSERT_EQ(st.size(), 15u);
        std::vector<float> bottoms(200, 0.0f);
        for (int i = 0; i < nc; ++i)
            bottoms[std::size_t(i)] = float(st[11].l[std::size_t(i)]);
        float t10 = 0, td = 0;
        tbp10mm(bottoms.data(), 50.0, &t10);
        t1160(bottoms.data(), 90.0, &td);
        std::printf("unit %d: bottoms %.4f, TBP at 10 mmHg (50 %%) %.4f R, D1160 (90 %%) %.4f R\n",
                    int(unit), total(st[11].l), t10, td);
        if (unit == 2) {
            EXPECT_NEAR(t10, tbp10At50, 0.05);
        }
        if (unit == 3) {
            EXPECT_NEAR(td, d1160At90, 0.05);
        }
        EXPECT_NEAR(total(st[11].l), 45.0, 0.05);
    }
}

} // namespace

namespace {

// The example job: the crude heated to 700 F by the fired charge heater and fed to the crude
// tower, which meets its naphtha, kerosene and diesel rates; the residue takes the rest of the
// crude. The heater burns its absorbed duty over heating value 20000 and efficiency 0.8.
TEST_F(CrudeJob, TheCrudeTowerExampleMeetsItsProductRates)
{
    std::ifstream file(TAV_SOURCE_DIR "/examples/crude-tower.txt");
    ASSERT_TRUE(file.good());
    std::stringstream text;
    std::string line;
    while (std::getline(file, line))
        if (line.rfind("job ", 0) != 0)
            text << line << '\n';
    int exit = 0;
    const std::string log = run("CRUDETOWER", text.str(), exit);
    EXPECT_EQ(exit, 0) << log;
    open();
    EXPECT_EQ(status(1), 0.0);
    EXPECT_EQ(status(2), 0.0);
    EXPECT_NEAR(stream(2).temperature, 1159.67, 1e-3);
    EXPECT_NEAR(param(1, 7), stream(2).enthalpy - stream(1).enthalpy, 1e-4 * param(1, 7));
    EXPECT_NEAR(param(1, 8), param(1, 7) / 20000.0 / 0.8, 1e-4 * param(1, 8));
    EXPECT_NEAR(stream(3).total_flow, 200.0, 0.02);
    EXPECT_NEAR(stream(5).total_flow, 120.0, 0.02);
    EXPECT_NEAR(stream(6).total_flow, 60.0, 0.02);
    // The crude's 700 lbmol/h of hydrocarbons leave by the four products.
    double hydrocarbons = 0;
    for (short s : {3, 4, 5, 6}) {
        const SBUFFER p = stream(s);
        hydrocarbons += p.total_flow - p.comp_flow[0];
    }
    EXPECT_NEAR(hydrocarbons, 700.0, 1e-3);
    EXPECT_EQ(profile(2).size(), 22u);
    // The overall balance counts the stripping steam among what goes in: 700 lbmol/h of crude
    // and 50 + 10 + 10 of steam in, the same 770 out by the four products and the decant.
    std::ifstream report(m_folder + "/CRUDETOWER.doc");
    std::stringstream doc;
    doc << report.rdbuf();
    EXPECT_EQ(doc.str().find("not closed"), std::string::npos) << doc.str();
    const std::regex total(" Total +770 +770 ");
    EXPECT_TRUE(std::regex_search(doc.str(), total)) << doc.str();
    double water = 0;
    for (short s : {3, 4, 5, 6, 7})
        water += stream(s).comp_flow[0];
    EXPECT_NEAR(water, 70.0, 1e-3);
}

// The example with its total condenser subcooled to a given temperature at 20 psia, where water
// boils at 227.96 F (steam tables): at 100 F (559.67 R) the naphtha and the decanted water are
// liquids and the run ends well; at 340 F (799.67 R) the decanted water printed liquid would be
// steam, and the naphtha is above its bubble point: the run fails naming both outlets' phase.
TEST_F(CrudeJob, ACondenserSubcooledAboveItsProductsBoilingPointPrintsNoLiquid)
{
    std::ifstream file(TAV_SOURCE_DIR "/examples/crude-tower.txt");
    ASSERT_TRUE(file.good());
    std::string example, line;
    while (std::getline(file, line))
        if (line.rfind("job ", 0) != 0)
            example += line + '\n';
    const std::string condenser = "temperature 600 target";
    const std::size_t at = example.find(condenser);
    ASSERT_NE(at, std::string::npos) << example;
    for (const double T : {559.67, 799.67}) {
        SCOPED_TRACE(T);
        std::string job = example;
        job.insert(at + std::string("temperature 600 ").size(),
                   "subcooled " + std::to_string(T) + " ");
        int exit = 0;
        const std::string log = run("CRUDESUB", job, exit);
        std::ifstream in(m_folder + "/ErrSum.Txt");
        std::stringstream summary;
        summary << in.rdbuf();
        if (T < 600.0) {
            EXPECT_EQ(exit, 0) << log;
            open();
            EXPECT_NEAR(stream(3).temperature, T, 0.01);
            EXPECT_NEAR(stream(7).temperature, T, 0.01);
            EXPECT_EQ(float(stream(7).vapor_fraction), 0.0f);
            EXPECT_EQ(summary.str().find("Error"), std::string::npos) << summary.str();
        } else {
            EXPECT_NE(exit, 0) << log;
            for (const char* named : {"outlet stream 3 is printed all liquid at 799.67 R",
                                      "outlet stream 7 is printed all liquid at 799.67 R"})
                EXPECT_NE(summary.str().find(named), std::string::npos) << summary.str();
            EXPECT_EQ(summary.str().find("Normal termination."), std::string::npos)
                << summary.str();
        }
    }
}

/// The totals of the report's overall mass balance: moles in and out, mass in and out, in the
/// job's units; empty when the report holds none.
std::vector<double> balanceTotals(const std::string& doc)
{
    const std::regex total(R"( Total +([-0-9.e+]+) +([-0-9.e+]+) +([-0-9.e+]+) +([-0-9.e+]+))");
    std::smatch m;
    if (!std::regex_search(doc, m, total))
        return {};
    return {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])};
}

// The shipped Liza assay (100000 barrels per day) characterised by the command-line run itself in
// an SI job of water to n-pentane, fed at 360 C and 250 kPa to a crude tower with stripping steam
// (500 lbmol/h under the column, 100 under each stripper: 700 lbmol/h = 317.515 kmol/h). The
// run ends normally, every stream has its flow, temperature and pressure, the products meet their
// rates (1500 lbmol/h of naphtha, 1000 of kerosene, 600 of diesel), and the overall balance
// counts the steam: in equals out, the crude's own flow plus the steam. Without an outlet for the
// decanted water the water leaves all the same and the balance still closes.
TEST_F(CrudeJob, AShippedAssayFedToTheTowerClosesItsBalance)
{
    const std::string tower =
        R"(components water methane ethane propane isobutane n-butane n-pentane
model SRK SRK
units SI
stream 1 T 360C P 250kPa flows 0 0 0 0 0 0 0
assay stream 1 rate 100000 crude 1
crude 1 column stages 16 pressure 22 drop 6 iterations 60
crude 1 feed 14
crude 1 steam 500 860 60
crude 1 condenser total-decant pressure 20 distillate 1500 reflux 3000 temperature 600 target 4 1500
crude 1 stripper 3 draw 6 return 5 steam 100 860 60 liquid 1500 target 1 1000
crude 1 stripper 3 draw 10 return 9 steam 100 860 60 liquid 1000 target 1 600
crude 1 pumparound draw 4 return 3 rate 3000 duty -2e7
crude 1 pumparound draw 9 return 8 rate 2500 duty -2e7
report streams all units all
)";
    constexpr double KmolPerLbmol = 0.45359237, Steam = 700.0;
    for (const bool decantStream : {true, false}) {
        SCOPED_TRACE(decantStream ? "decant stream 6" : "no decant stream");
        const std::string code = decantStream ? "ASSAYTOWER" : "ASSAYDRAW";
        int exit = 0;
        const std::string log =
            run(code,
                tower + (decantStream ? "unit 1 TPLS in 1 out 2 3 4 5 6 label CRUDE\n"
                                      : "unit 1 TPLS in 1 out 2 3 4 5 label CRUDE\n"),
                exit);
        EXPECT_EQ(exit, 0) << log;
        EXPECT_NE(log.find("ran to completion"), std::string::npos) << log;
        std::string summary, doc;
        ASSERT_TRUE(tav::readFile(m_folder + "/ErrSum.Txt", summary));
        // Nothing but the input check's warnings of the estimates the tower leaves out.
        EXPECT_EQ(summary, "* Warning: crude tower 1: no bottom temperature estimate is given.\n"
                           "* Warning: crude tower 1: a pumparound has no rate estimate.\n");
        ASSERT_TRUE(tav::readFile(m_folder + "/" + code + ".doc", doc));
        EXPECT_EQ(doc.find("not closed"), std::string::npos) << doc;
        open();
        ASSERT_GT(nc, 7) << "the assay is cut into pseudo-components";
        EXPECT_EQ(status(1), 0.0);
        const short last = decantStream ? 6 : 5;
        for (short id = 1; id <= last; ++id) {
            const SBUFFER s = stream(id);
            EXPECT_GT(s.total_flow, 1.0f) << "stream " << id;
            EXPECT_GT(s.temperature, 459.67f) << "stream " << id;
            EXPECT_GT(s.pressure, 14.0f) << "stream " << id;
        }
        EXPECT_NEAR(stream(2).total_flow, 1500.0, 0.2);
        EXPECT_NEAR(stream(4).total_flow, 1000.0, 0.2);
        EXPECT_NEAR(stream(5).total_flow, 600.0, 0.2);
        // Hydrocarbons: the crude's leave by the four products.
        const SBUFFER crude = stream(1);
        const double fed = crude.total_flow - crude.comp_flow[0];
        double hydrocarbons = 0.0, water = 0.0;
        for (short id = 2; id <= last; ++id) {
            hydrocarbons += stream(id).total_flow - stream(id).comp_flow[0];
            water += stream(id).comp_flow[0];
        }
        EXPECT_NEAR(hydrocarbons, fed, 1e-4 * fed);
        if (decantStream) {
            EXPECT_NEAR(water, Steam, 1e-3 * Steam);
        } else {
            EXPECT_LT(water, 0.8 * Steam) << "most of the steam is decanted into no stream";
        }
        // The report's totals: in and out alike, the crude and the steam.
        const std::vector<double> t = balanceTotals(doc);
        ASSERT_EQ(t.size(), 4u) << doc;
        EXPECT_NEAR(t[0], (crude.total_flow + Steam) * KmolPerLbmol, 1e-4 * t[0]) << doc;
        EXPECT_NEAR(t[1], t[0], 1e-4 * t[0]) << doc;
        EXPECT_NEAR(t[3], t[2], 1e-4 * t[2]) << doc;
        talk_shutdown();
        m_open = false;
        DeleteCOMPDB();
    }
}

} // namespace

// The vapour of the top tray rises into the condenser by the pressure falling: a condenser given
// 6 psi above the top tray's 52 psia (its feed at 60 psia above both) is refuted by the
// column's pressure invariant, naming the two pressures, its products not calculated; the same
// tower with its condenser 2 psi below the top tray keeps its answer.
TEST_F(CrudeJob, CondenserAboveItsTopTrayFailsByName)
{
    struct Case
    {
        const char* condenser;
        int exit;
    };
    for (const Case c : {Case {"pressure 58", 1}, Case {"pressure 50", 0}}) {
        SCOPED_TRACE(c.condenser);
        std::string column = smallColumn(1, 1, 60, "1 2", "4 45");
        const auto at = column.find("pressure 50");
        ASSERT_NE(at, std::string::npos);
        column.replace(at, 11, c.condenser);
        int exit = 0;
        const std::string log = run("LIFT", std::string(SmallComponents) + column, exit);
        EXPECT_EQ(exit, c.exit) << log;
        const bool said =
            log.find("pressure direction: stage 1 at 58 psia lies above stage 2 at 52 psia") !=
            std::string::npos;
        EXPECT_EQ(said, c.exit == 1) << log;
        open();
        for (short id : {2, 3, 4})
            EXPECT_EQ(streamNotCalculated(stream(id)), c.exit == 1) << "outlet " << id;
    }
}

namespace {

// Every stream entering the crude tower meets the pressure of its stage, as no machine of a
// column pumps it: the crude fed to stage 14, the steam under the main column's bottom stage and
// the steam under each side stripper's. The stage pressures by hand: the top tray at 22 psia and
// the 14 trays below it to 28 psia, so stage j lies at 22 + 6 (j - 2) / 14 psia; a side stripper
// stands at the pressure of the tray it draws from. A feed more than a tenth below its stage's
// pressure fails by name, its products not calculated; the tower as given (feed at 35 psia,
// steam at 60) keeps its answer.
TEST_F(CrudeJob, EveryFeedAndSteamBelowItsStagesPressureFailsByName)
{
    struct Case
    {
        const char* given; // the text of the tower's description replaced ...
        const char* by;    // ... by this
        const char* says;  // "" : the tower keeps its answer
    };
    const Case cases[] = {
        {"", "", ""},
        // Stage 16: 22 + 6 x 14 / 14 = 28 psia.
        {"crude 1 steam 50 860 60", "crude 1 steam 50 860 15",
         "a feed at 15 psia enters stage 16 at 28 psia; a column does not pump its feeds"},
        // The first stripper (stages 17 to 19) draws from tray 6: 22 + 6 x 4 / 14 = 23.7143.
        {"draw 6 return 5 steam 10 860 60", "draw 6 return 5 steam 10 860 10",
         "a feed at 10 psia enters stage 19 at 23.7143 psia; a column does not pump its feeds"},
        // The second (stages 20 to 22) from tray 10: 22 + 6 x 8 / 14 = 25.4286.
        {"draw 10 return 9 steam 10 860 60", "draw 10 return 9 steam 10 860 20",
         "a feed at 20 psia enters stage 22 at 25.4286 psia; a column does not pump its feeds"},
        // The crude on tray 14: 22 + 6 x 12 / 14 = 27.1429.
        {"T 1160 P 35", "T 1160 P 24",
         "a feed at 24 psia enters stage 14 at 27.1429 psia; a column does not pump its feeds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.by);
        std::string text = std::string(CrudeComponents) + CrudeTower;
        if (*c.given) {
            const auto at = text.find(c.given);
            ASSERT_NE(at, std::string::npos);
            text.replace(at, std::strlen(c.given), c.by);
        }
        int exit = 0;
        const std::string log = run("STEAMP", text, exit);
        const bool fails = *c.says != '\0';
        EXPECT_EQ(exit, fails ? 1 : 0) << log;
        if (fails)
            EXPECT_NE(log.find(c.says), std::string::npos) << log;
        else
            EXPECT_EQ(log.find("pressure direction"), std::string::npos) << log;
        open();
        for (short id : {2, 3, 4, 5, 6})
            EXPECT_EQ(streamNotCalculated(stream(id)), fails) << "outlet " << id;
    }
}

} // namespace
