// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The thermo library's cubic equations of state against published values and an independent
/// calculation: n-butane's molar volumes at 350 K and 9.4573 bar (Smith, Van Ness and Abbott,
/// Introduction to Chemical Engineering Thermodynamics, 7th ed., Example 3.9), the saturation
/// solvers and the traced envelope of a methane, ethane, propane stream against the separate
/// cubic of the tests (testing/IndependentCubic.h) with the same constants, and the model
/// rules of the table (names, default interaction parameters, the feed split).
#include "previous/RODERE/CubicEOS.h"

#include "basekit/FileNames.h"
#include "basekit/JobConfig.h"
#include "basekit/NkIntVector.h"
#include "basekit/ProductDirs.h"
#include "basekit/Warnings.h"
#include "compdb/Environment.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPData.h"
#include "compdb/tests/CompdbTestEnv.h"
#include "platform/Files.h"
#include "previous/RODERE/PhaseTools.h"
#include "previous/RODERE/StreamState.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"
#include "testing/IndependentCubic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

namespace ic = tav::test::cubic;

/// A bubble (dew) temperature of the independent cubic at P [bar]: bisection on T of
/// sum z_i K_i = 1 (sum z_i / K_i = 1) with the K of the equal-fugacity condition found by
/// substitution at each T.
double independentSaturation(
    const ic::Eos& eos, const ic::Vec& z, double Pbar, bool dew, double lo, double hi)
{
    const double P = Pbar * 1e5;
    auto excess = [&](double T) {
        const int n = eos.size();
        // Wilson's K start the substitution (from the feed itself it stays trivial).
        const ic::Vec lnK = eos.wilson(T, P);
        ic::Vec w(n), lnL, lnV;
        double sw = 0.0;
        for (int i = 0; i < n; ++i)
            sw += w[i] = dew ? z[i] / std::exp(lnK[i]) : z[i] * std::exp(lnK[i]);
        for (double& v : w)
            v /= sw;
        double Z = 0.0, s = 1.0;
        for (int pass = 0; pass < 5000; ++pass) {
            if (dew) {
                eos.lnphi(z, T, P, 1, lnV, Z);
                eos.lnphi(w, T, P, -1, lnL, Z);
            } else {
                eos.lnphi(z, T, P, -1, lnL, Z);
                eos.lnphi(w, T, P, 1, lnV, Z);
            }
            ic::Vec next(n);
            s = 0.0;
            for (int i = 0; i < n; ++i) {
                const double K = std::exp(lnL[i] - lnV[i]);
                next[i] = dew ? z[i] / K : z[i] * K;
                s += next[i];
            }
            double change = 0.0;
            for (int i = 0; i < n; ++i) {
                change = std::max(change, std::fabs(next[i] / s - w[i]));
                w[i] = next[i] / s;
            }
            if (change < 1e-12)
                break;
        }
        return dew ? 1.0 - s : s - 1.0;
    };
    double flo = excess(lo);
    for (int i = 0; i < 200 && hi - lo > 1e-5; ++i) {
        const double mid = 0.5 * (lo + hi), fm = excess(mid);
        if ((fm > 0.0) == (flo > 0.0))
            lo = mid, flo = fm;
        else
            hi = mid;
    }
    return 0.5 * (lo + hi);
}

} // namespace

class PreviousCubicEOS : public CompdbTest
{
protected:
    /// The job's stream store, the source outside these tests.
    vq4::StreamStateSource m_storeSource = vq4::GetStreamStateSource();

    void SetUp() override
    {
        CompdbTest::SetUp();
        LoadCOMPDB();
    }
    void TearDown() override
    {
        DeleteJobCompArray();
        vq4::GetStreamStateSource() = m_storeSource;
        CompdbTest::TearDown();
    }

    /// The job's components and one stream of them: flows by id, T [R], P [psia].
    void useStream(const std::vector<std::pair<int, float>>& flows, float T, float P)
    {
        const auto& env = tav::compdb::environmentOverrides();
        std::vector<int> ids;
        for (const auto& f : flows)
            ids.push_back(f.first);
        NkIntVector list(static_cast<int>(ids.size()), ids.data());
        list.Store(*env.job + "/" + *env.caseCode + GetCompArrayExt());
        LoadJobCompArray();
        vq4::GetStreamStateSource() = [flows, T, P](unsigned recID,
                                                    std::vector<vq4::StreamStateItem>& items) {
            if (recID != 7)
                return false;
            float total = 0.0f;
            for (const auto& f : flows) {
                items.push_back({static_cast<unsigned>(f.first), f.second, 0});
                total += f.second;
            }
            items.push_back({65002, T, 1});
            items.push_back({65003, P, 1});
            items.push_back({65004, 0.0f, 0});
            items.push_back({65006, total, 0});
            return true;
        };
    }

    /// The independent cubic with the constants the working set took from the database.
    static ic::Eos independent(const vq4::EOSMixture& mix, bool pr)
    {
        std::vector<ic::Component> c;
        for (const vq4::EOSComponent& e : mix.components)
            c.push_back({e.TcK, e.PcBar * 1e5, e.W, 0.0});
        std::vector<ic::Vec> k(mix.count, ic::Vec(mix.count, 0.0));
        for (unsigned i = 0; i < mix.count; ++i)
            for (unsigned j = 0; j < mix.count; ++j)
                k[i][j] = mix.kij[i][static_cast<int>(j)];
        return ic::Eos(c, k, pr);
    }
};

TEST_F(PreviousCubicEOS, ButaneVolumesOfTheTextbookExample)
{
    // Smith, Van Ness and Abbott, Example 3.9: n-butane (Tc 425.1 K, Pc 37.96 bar, omega 0.200)
    // at 350 K and its vapour pressure 9.4573 bar: SRK vapour 2520 cm3/mol, PR vapour 2486 and
    // liquid 112.6 cm3/mol.
    struct Case
    {
        const char* model;
        int phase;
        double volume;
    };
    const Case cases[] = {
        {"SRK", 1, 2520.0}, {"Peng-Robinson", 1, 2486.0}, {"Peng-Robinson", 0, 112.6}};
    for (const Case& c : cases) {
        SetKModelName(c.model);
        vq4::EOSMixture mix(0, 1);
        mix.components[0] = {7, 425.1, 37.96, 0.0, 0.200, 272.7};
        NkVector x(1, 1.0), f;
        double Z = 0.0, complexRealPart = 0.0;
        mix.CalcFugacities(x, 350.0, 9.4573, c.phase, f, Z, complexRealPart);
        const double V = Z * vq4::EOSGasConstant * 350.0 / 9.4573 * 1e6;
        EXPECT_NEAR(V / c.volume, 1.0, 0.001) << c.model << " " << c.phase << ": " << V;
        EXPECT_NE(Z, complexRealPart); // three real roots here
    }
    // At the vapour pressure the two phases' fugacities agree (PR, the book's saturation).
    SetKModelName("Peng-Robinson");
    vq4::EOSMixture mix(0, 1);
    mix.components[0] = {7, 425.1, 37.96, 0.0, 0.200, 272.7};
    NkVector z(1, 1.0), K(1, 1.0);
    int failed = 0;
    // A pure component's bubble and dew points coincide: the vapour pressure.
    const double P = mix.CalcBubblePressure(350.0, 5.0, z, K, failed);
    EXPECT_NEAR(P, 9.4573, 0.05);
}

TEST_F(PreviousCubicEOS, ModelTableRulesAndTheFeedSplit)
{
    SetKModelName("srk"); // names are compared with their case
    EXPECT_EQ(vq4::CurrentEOS(), 0);
    double oa = -1.0, ob = -1.0, m[3] = {-1.0, -1.0, -1.0};
    vq4::GetEOSConstants(oa, ob, m);
    EXPECT_EQ(oa, -1.0); // nothing written for another model
    SetKModelName("SRK");
    EXPECT_NEAR(vq4::DefaultKijForComponentOne(525.0), -0.323575, 1e-12);
    EXPECT_EQ(vq4::DefaultKijForComponentOne(50.0), 0.0);
    SetKModelName("Peng-Robinson");
    EXPECT_NEAR(vq4::DefaultKijForComponentOne(525.0), 0.58984 / 2.0 + 0.0736, 1e-12);
    SetKModelName("API SRK");
    EXPECT_EQ(vq4::DefaultKijForComponentOne(525.0), 0.0);
    // API SRK: hydrogen's alpha is 1.202 exp(-0.30228 Tr) at every temperature.
    vq4::EOSMixture h2(0, 2);
    h2.components[0] = {1, 33.19, 13.13, 0.0, -0.216, 20.3};
    h2.components[1] = {2, 190.56, 45.99, 0.0, 0.011, 111.7};
    std::vector<vq4::EOSPair> ab;
    h2.CalcPureEOSParameters(300.0, ab);
    const double ac = 0.42747 * std::pow(vq4::EOSGasConstant * 33.19, 2) / 13.13;
    EXPECT_NEAR(ab[0].first / ac, 1.202 * std::exp(-0.30228 * 300.0 / 33.19), 1e-12);

    // The feed split: z (0.5, 0.5), K (2, 0.5) at L = 0.5.
    NkVector z(2, 0.5), K(2, 2.0), x, y;
    K[1] = 0.5;
    EXPECT_NEAR(h2.SolveRachfordRice(K, z, x, y), 0.5, 1e-9);
    // Wilson K with P = 0: P becomes the sum of the saturation pressures, the K sum to 1.
    double P = 0.0;
    h2.EstimateWilsonK(150.0, P, K);
    EXPECT_GT(P, 0.0);
    EXPECT_NEAR(K[0] + K[1], 1.0, 1e-12);
    // The pseudo-critical pressure uses the plain sum of the acentric factors.
    vq4::EOSMixture two(0, 2);
    two.components[0] = {10, 300.0, 40.0, 2.0, 0.1, 200.0};
    two.components[1] = {11, 400.0, 30.0, 3.0, 0.2, 250.0};
    vq4::EOSComponent crit;
    NkVector half(2, 1.0);
    two.CalcPseudoCritical(half, crit);
    const double phi0 = 0.5 * 2.0 / (0.5 * 2.0 + 0.5 * 3.0);
    const double Tcm = phi0 * 300.0 + (1.0 - phi0) * 400.0;
    EXPECT_NEAR(crit.W, 0.3, 1e-12);
    EXPECT_NEAR(crit.TcK, Tcm, 1e-9);
    EXPECT_NEAR(crit.PcBar, (1.0 + (5.808 + 4.93 * 0.3) * (Tcm - 350.0) / 350.0) * 35.0, 1e-9);
}

TEST_F(PreviousCubicEOS, SaturationTemperaturesAndEnvelopeMatchTheIndependentCubic)
{
    // Methane 0.5, ethane 0.3, propane 0.2 at 300 R, 100 psia (stored values of the stream).
    useStream({{2, 5.0f}, {3, 3.0f}, {4, 2.0f}}, 540.0f, 100.0f);
    for (const char* model : {"SRK", "Peng-Robinson"}) {
        SetKModelName(model);
        const bool pr = std::string(model) == "Peng-Robinson";
        vq4::StreamState state(7);
        ASSERT_EQ(state.GetCount(), 3);
        EXPECT_NEAR(state.GetComp(0)->moleFraction, 0.5, 1e-7);
        EXPECT_NEAR(state.temperatureK, 300.0, 1e-4);
        vq4::EOSMixture mix(7, 3);
        mix.LoadFromStream(state);
        ASSERT_EQ(vq4::RefuseEOSStream(mix, state.totalFlow), 0);
        NkVector z(3, 0.0);
        ic::Vec zi(3);
        for (int i = 0; i < 3; ++i)
            zi[i] = z[i] = state.GetComp(i)->moleFraction;
        const ic::Eos eos = independent(mix, pr);
        for (double P : {5.0, 20.0, 40.0}) {
            NkVector K;
            double p = P;
            mix.EstimateWilsonK(200.0, p, K);
            int failed = 0;
            const double Tb = mix.CalcBubbleTemperature(200.0, P, z, K, failed);
            EXPECT_EQ(failed, 0) << model << " " << P;
            EXPECT_NEAR(Tb, independentSaturation(eos, zi, P, false, Tb - 2.0, Tb + 2.0), 0.05)
                << model << " bubble at " << P;
            mix.EstimateWilsonK(250.0, p = P, K);
            failed = 0;
            const double Td = mix.CalcDewTemperature(250.0, P, z, K, failed);
            EXPECT_EQ(failed, 0) << model << " " << P;
            EXPECT_NEAR(Td, independentSaturation(eos, zi, P, true, Td - 2.0, Td + 2.0), 0.05)
                << model << " dew at " << P;
        }

        // Outside the two-phase region the solvers say so instead of giving an iterate: above
        // the mixture's highest saturation pressure, and above its highest temperature.
        {
            NkVector K;
            double p = 200.0;
            mix.EstimateWilsonK(250.0, p, K);
            int failed = 0;
            mix.CalcDewTemperature(250.0, 200.0, z, K, failed);
            EXPECT_EQ(failed, 1) << model;
            p = 0.0;
            mix.EstimateWilsonK(400.0, p, K);
            failed = 0;
            mix.CalcBubblePressure(400.0, 1.0, z, K, failed);
            EXPECT_EQ(failed, 1) << model;
        }

        // The traced envelope: every traced point lies on the independent curve.
        vq4::EOSComponent crit;
        mix.CalcPseudoCritical(z, crit);
        std::vector<vq4::EnvelopePoint> bubble, dew;
        vq4::TracePhaseEnvelope(mix, z, crit.TcK / 1.4, 0.0, crit.TcK, crit.PcBar, bubble, dew);
        ASSERT_GT(bubble.size(), 5u);
        ASSERT_GT(dew.size(), 5u);
        EXPECT_LE(static_cast<int>(bubble.size()), vq4::MaxEnvelopePoints);
        int checked = 0;
        for (const vq4::EnvelopePoint& b : bubble)
            if (b.P < 0.9 * crit.PcBar) {
                EXPECT_NEAR(b.T, independentSaturation(eos, zi, b.P, false, b.T - 2.0, b.T + 2.0),
                            0.05)
                    << model << " bubble point at " << b.P;
                ++checked;
            }
        for (std::size_t i = 0; i + 1 < dew.size(); ++i)
            if (dew[i].P < 0.9 * crit.PcBar) {
                EXPECT_NEAR(
                    dew[i].T,
                    independentSaturation(eos, zi, dew[i].P, true, dew[i].T - 2.0, dew[i].T + 2.0),
                    0.05)
                    << model << " dew point at " << dew[i].P;
                ++checked;
            }
        EXPECT_GT(checked, 10);
    }
}

TEST_F(PreviousCubicEOS, PhaseStateOfAStreamInTheWarningLog)
{
    tav::createDirectory(GetJobPathPrefix());
    auto log = [] {
        std::string text;
        tav::readFile(GetJobPathPrefix() + GetWarningsFileName(), text);
        return text;
    };
    SetKModelName("Peng-Robinson");
    // Two phases at 220 K and 20 bar (290.07 psia): between the bubble and dew pressures.
    useStream({{2, 5.0f}, {3, 3.0f}, {4, 2.0f}}, 396.0f, 290.075f);
    FlushWarningsFile();
    vq4::CalcStreamProperties(7);
    std::string text = log();
    EXPECT_NE(text.find("tempK = 220.0"), std::string::npos) << text;
    EXPECT_NE(text.find("pBubbleBar = "), std::string::npos);
    EXPECT_NE(text.find("pDewBar = "), std::string::npos);
    EXPECT_NE(text.find("liquid fraction is "), std::string::npos) << text;
    EXPECT_NE(text.find("Comp = 2"), std::string::npos);
    // The split satisfies the independent cubic's equal fugacities.
    {
        vq4::StreamState state(7);
        vq4::EOSMixture mix(7, 3);
        mix.LoadFromStream(state);
        const ic::Eos eos = independent(mix, true);
        const ic::Eos::Split split = eos.flash({0.5, 0.3, 0.2}, 220.0, 290.075 * ic::PaPerPsia);
        ASSERT_TRUE(split.twoPhase);
        const auto at = text.find("vapor  fraction is ");
        ASSERT_NE(at, std::string::npos);
        EXPECT_NEAR(std::stod(text.substr(at + 19)), split.beta, 2e-3);
    }
    // Far above the bubble pressure: one liquid, no K-values.
    useStream({{2, 5.0f}, {3, 3.0f}, {4, 2.0f}}, 300.0f, 1500.0f);
    FlushWarningsFile();
    vq4::CalcStreamProperties(7);
    text = log();
    EXPECT_NE(text.find("Single liquid phase under bubble point, no Ki."), std::string::npos)
        << text;
    EXPECT_EQ(text.find("Comp = "), std::string::npos);
    // No flow: refused, nothing calculated.
    useStream({{2, 0.0f}, {3, 0.0f}, {4, 0.0f}}, 396.0f, 290.0f);
    FlushWarningsFile();
    vq4::CalcStreamProperties(7);
    text = log();
    EXPECT_NE(text.find("has no flow"), std::string::npos) << text;
    EXPECT_EQ(text.find("pBubbleBar"), std::string::npos);
}

TEST_F(PreviousCubicEOS, StreamStateReadsTheJobsStreamStore)
{
    tav::createDirectory(GetWorkPathPrefix());
    tav::createDirectory(GetJobPathPrefix());
    useStream({{2, 5.0f}, {3, 3.0f}, {4, 2.0f}}, 540.0f, 100.0f);
    vq4::GetStreamStateSource() = m_storeSource;
    {
        vq4::StreamInput store(CFile::modeReadWrite);
        vq4::StreamDataArray data(7, 12, "S7");
        data.PutCompFlowRate(2, 3.0);
        data.PutCompFlowRate(3, 1.0);
        data.PutStreamData(vq4::StreamTemperatureID, 671.67, 1);
        data.PutStreamData(vq4::StreamPressureID, 14.696, 0);
        data.PutStreamData(vq4::StreamTotalFlowID, 4.0, 0);
        ASSERT_EQ(store.StoreData(&data, 0, nullptr), 1);
    }
    vq4::StreamState state(7);
    ASSERT_EQ(state.GetCount(), 2);
    EXPECT_NEAR(state.temperatureK, 373.15, 1e-4);
    EXPECT_NEAR(state.pressureBar, 1.01325, 1e-5);
    EXPECT_EQ(state.flags & 0x6u, 0x2u); // the temperature specified, the pressure not
    EXPECT_NEAR(state.FindComp(2)->moleFraction, 0.75, 1e-7);
    EXPECT_NEAR(state.FindComp(3)->moleFraction, 0.25, 1e-7);
    EXPECT_EQ(state.FindComp(4), nullptr);
    EXPECT_NE(state.flags & 0x1u, 0u); // methane and ethane are hydrocarbons
    // A stream the store does not hold: an empty state.
    vq4::StreamState none(99);
    EXPECT_EQ(none.GetCount(), 0);
    EXPECT_EQ(none.flags, 0u);
}

TEST_F(PreviousCubicEOS, GroupContributionSumsOverTheFactorsFile)
{
    NkIntVector counts(2, 0);
    counts[0] = 1;
    counts[1] = 2;
    double first = -1.0, second = -1.0;
    // Without the factors file: 0 and the outputs untouched.
    EXPECT_EQ(vq4::UseREGCFactors(first, second, counts), 0);
    EXPECT_EQ(first, -1.0);
    // Two groups: factor 7 (0.5, 0.25) gives S = 1, factor 9 (3, 4) the second sum 11.
    std::string line1 = "CH3,methyl", line2 = "CH2,methylene";
    for (int k = 1; k <= 17; ++k) {
        line1 += "," + std::string(k == 7 ? "0.5" : k == 9 ? "3" : "0");
        line2 += "," + std::string(k == 7 ? "0.25" : k == 9 ? "4" : "0");
    }
    // The job's own copy (the user-level file of the job folder).
    tav::writeFileAtomic(tav::compdb::jobPrefix() + "YNREGCF.UF", line1 + "\n" + line2 + "\n");
    ASSERT_EQ(vq4::UseREGCFactors(first, second, counts), 1);
    EXPECT_NEAR(first, 1000.0 / (0.5 + 66.0 + 1000.0 / 159.0), 1e-9);
    EXPECT_NEAR(second, 11.0, 1e-12);
}
