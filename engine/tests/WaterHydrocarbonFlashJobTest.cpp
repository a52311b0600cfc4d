// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// n-Hexane, n-heptane and water with the Soave equation, water miscible (no free water, no
/// three-phase option), as a user's run has them: feeds written and flashed by tavjob, flash drums
/// run by the program with "VQ5 <job> /R". Between the temperatures where the two liquids stand
/// alone and where a vapour forms, the flash once ended on a split of the hydrocarbon liquid and a
/// vapour over-saturated with water, or on a substitution swinging between the two liquids, and
/// the feed could not be flashed. Each drum's answer is held against the Soave equation written
/// out below on the job's constants: equal fugacities in its two phases, the component balances,
/// and the tangent-plane test of each phase (no water liquid, hydrocarbon liquid or vapour
/// missing).
#include "engine/CompData.h"
#include "engine/SimState.h"
#include "engine/tests/ProgramJobRun.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/CubicEos.h"
#include "testing/job/JobFixture.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace water_hydrocarbon_job {

using Vec = std::vector<double>;

/// Soave-Redlich-Kwong (G. Soave, Chem. Eng. Sci. 27 (1972) 1197) from the job's critical
/// constants and acentric factors, R = 10.731 psia ft3/(lbmol R): a_c = 0.42748 (R Tc)^2 / Pc,
/// b = 0.08664 R Tc / Pc, alpha = [1 + m (1 - sqrt(T/Tc))]^2, m = 0.480 + 1.574 w - 0.176 w^2; the
/// job's interaction parameters k_ij (read back from its cross attractions).
struct Soave
{
    Vec ac, b, m, tc, pc, omega;
    std::vector<Vec> kij;

    static Soave ofJob()
    {
        constexpr double R = 10.731;
        Soave s;
        const std::size_t n = std::size_t(nc);
        for (std::size_t i = 0; i < n; ++i) {
            const double tc = cmp[i]->tc, pc = cmp[i]->pc, w = cmp[i]->omega;
            s.tc.push_back(tc);
            s.pc.push_back(pc);
            s.omega.push_back(w);
            s.ac.push_back(0.42748 * R * R * tc * tc / pc);
            s.b.push_back(0.08664 * R * tc / pc);
            s.m.push_back(0.480 + 1.574 * w - 0.176 * w * w);
        }
        s.kij.assign(n, Vec(n, 0.0));
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j)
                s.kij[i][j] = 1.0 - bip_ptr[i * n + j] / std::sqrt(s.ac[i] * s.ac[j]);
        return s;
    }

    /// ln phi of the mole fractions x at T [R] and P [psia] on the root of lower Gibbs energy.
    Vec lnPhi(const Vec& x, double T, double P) const
    {
        constexpr double R = 10.731;
        const std::size_t n = x.size();
        Vec a(n), sum(n, 0.0);
        for (std::size_t i = 0; i < n; ++i) {
            const double s = 1.0 + m[i] * (1.0 - std::sqrt(T / tc[i]));
            a[i] = ac[i] * s * s;
        }
        double am = 0.0, bm = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = 0; j < n; ++j)
                sum[i] += x[j] * (1.0 - kij[i][j]) * std::sqrt(a[i] * a[j]);
            am += x[i] * sum[i];
            bm += x[i] * b[i];
        }
        const double A = am * P / (R * R * T * T), B = bm * P / (R * T);
        auto cubic = [&](double z) { return ((z - 1.0) * z + (A - B - B * B)) * z - A * B; };
        auto slope = [&](double z) { return (3.0 * z - 2.0) * z + (A - B - B * B); };
        auto gibbs = [&](double z) {
            return z - 1.0 - std::log(z - B) - A / B * std::log(1 + B / z);
        };
        double Z = 0.0, best = 1e300;
        for (double z : {1.0 + B, B * 1.0001}) {
            // Newton from the vapour-like and from the liquid-like end, staying above B.
            for (int k = 0; k < 300; ++k) {
                const double next = z - cubic(z) / slope(z);
                // At a fixed point every further step gives z again.
                if (next == z)
                    break;
                z = next > B ? next : 0.5 * (z + B);
            }
            if (std::fabs(cubic(z)) < 1e-12 && gibbs(z) < best) {
                best = gibbs(z);
                Z = z;
            }
        }
        Vec out(n);
        for (std::size_t i = 0; i < n; ++i) {
            const double e = b[i] / bm;
            out[i] = e * (Z - 1.0) - std::log(Z - B) -
                     A / B * (2.0 * sum[i] / am - e) * std::log(1.0 + B / Z);
        }
        return out;
    }

    /// The smallest tangent-plane distance of phase y at (T, P) (Michelsen, Fluid Phase Equilib.
    /// 9 (1982) 1) over trial phases rich in each component, Wilson's vapour-like and liquid-like
    /// ones and the phase `other`: the stationary points reached by successive substitution,
    /// ln W = ln y + ln phi(y) - ln phi(w), tm = 1 - sum W. Trials that fall back onto y itself
    /// give no other phase.
    double leastDistance(const Vec& y, const Vec& other, double T, double P) const
    {
        const std::size_t n = y.size();
        const Vec py = lnPhi(y, T, P);
        std::vector<Vec> starts;
        for (std::size_t k = 0; k < n; ++k) {
            Vec w(n, 0.001 / double(n - 1));
            w[k] = 0.999;
            starts.push_back(w);
        }
        for (double sign : {1.0, -1.0}) {
            Vec w(n);
            for (std::size_t i = 0; i < n; ++i)
                w[i] = y[i] * std::exp(sign * (std::log(pc[i] / P) +
                                               5.373 * (1.0 + omega[i]) * (1.0 - tc[i] / T)));
            starts.push_back(w);
        }
        starts.push_back(other);
        double least = 1.0;
        for (Vec w : starts) {
            double sum = 1.0;
            for (int it = 0; it < 2000; ++it) {
                const Vec last = w;
                double s = 0.0;
                for (double v : w)
                    s += v;
                for (double& v : w)
                    v /= s;
                const Vec pw = lnPhi(w, T, P);
                Vec W(n);
                sum = 0.0;
                for (std::size_t i = 0; i < n; ++i) {
                    W[i] = y[i] > 0.0 ? std::exp(std::log(y[i]) + py[i] - pw[i]) : 0.0;
                    sum += W[i];
                }
                w = W;
                // At a fixed point every further step gives w and sum again.
                if (w == last)
                    break;
            }
            double apart = 0.0, s = 0.0;
            for (double v : w)
                s += v;
            for (std::size_t i = 0; i < n; ++i)
                apart = std::max(apart, std::fabs(w[i] / s - y[i]));
            if (apart > 1e-4)
                least = std::min(least, 1.0 - sum);
        }
        return least;
    }
};

Vec fractionsOf(const SBUFFER& s)
{
    Vec x(std::size_t(nc), 0.0);
    double t = 0.0;
    for (int i = 0; i < nc; ++i)
        t += s.comp_flow[i];
    for (int i = 0; i < nc; ++i)
        x[std::size_t(i)] = t > 0.0 ? s.comp_flow[i] / t : 0.0;
    return x;
}

struct DrumCase
{
    double T, P;
    float hexane, heptane, water;
    bool twoLiquids; ///< two liquids, one of them water (no vapour); else one vapour
};

// Two liquids and no vapour where the vapour pressure of the hydrocarbon liquid and water's add
// up to less than the pressure, one vapour where every component's partial pressure in it stays
// below its vapour pressure (n-hexane and n-heptane by the Antoine equations of the NIST
// Chemistry WebBook, the hydrocarbon liquid of equal parts taken as ideal; water by Wagner and
// Pruss, J. Phys. Chem. Ref. Data 31 (2002) 387): at 560 R 23 + 7 kPa (4 psia), at 600 R 53 + 20
// kPa (10.5 psia), at 640 R 107 + 52 kPa (23 psia), all against 32 psia; with 10 % water at 650 R
// 126 + 65 kPa (28 psia); with 80 % water at 610 R 63 + 26 kPa against 100 psia; at 560 R against
// 300 psia. At 680 R water (119 kPa against 0.4 x 32 psia = 88 kPa), n-hexane (277 against 66
// kPa) and n-heptane (121 against 66 kPa) are all vapour. At 600 and 640 R the flash ended on the
// hydrocarbon liquid and a vapour over-saturated with water; at 650 R on that vapour and a water
// liquid; at 610 R, 100 psia and 560 R, 300 psia its substitution swung between the two liquids
// until it ran out.
const DrumCase Drums[] = {
    {560.0, 32.0, 30, 30, 40, true},  {600.0, 32.0, 30, 30, 40, true},
    {640.0, 32.0, 30, 30, 40, true},  {680.0, 32.0, 30, 30, 40, false},
    {650.0, 32.0, 45, 45, 10, true},  {610.0, 100.0, 10, 10, 80, true},
    {560.0, 300.0, 30, 30, 40, true},
};

class WaterHydrocarbonRun : public tav::test::ProgramJobRun
{
};

TEST_F(WaterHydrocarbonRun, MiscibleWaterSplitsIntoTheStablePhases)
{
    std::ostringstream job;
    job << "job WATHC\ncomponents n-hexane n-heptane water\nmodel SRK SRK\nmiscible\n";
    int k = 0;
    for (const DrumCase& d : Drums) {
        const int feed = 3 * k + 1;
        job << "stream " << feed << " T " << d.T << " P " << d.P << " flows " << d.hexane << " "
            << d.heptane << " " << d.water << "\n";
        job << "unit " << k + 1 << " FLAS in " << feed << " out " << feed + 1 << " " << feed + 2
            << " set 2=2 3=" << d.T << " 4=" << d.P << "\n";
        ++k;
    }
    // tavjob flashes every feed at its state: it stops on one it cannot flash.
    writeJob("WATHC", job.str());
    ASSERT_EQ(run(), 0) << log;
    const auto records = streams();

    tav::test::JobFixture fixture;
    tav::test::JobSettings settings;
    settings.kModel = 3;
    fixture.writeJob({tav::test::JobFixture::componentId("110-54-3"),
                      tav::test::JobFixture::componentId("142-82-5"),
                      tav::test::JobFixture::componentId("7732-18-5")},
                     settings);
    fixture.load();
    ASSERT_EQ(nc, 3);
    const Soave eos = Soave::ofJob();

    k = 0;
    for (const DrumCase& d : Drums) {
        const SBUFFER& feed = records.at(short(3 * k + 1));
        const SBUFFER& top = records.at(short(3 * k + 2));
        const SBUFFER& bottom = records.at(short(3 * k + 3));
        ++k;
        const std::string where = "drum at " + std::to_string(d.T) + " R, " + std::to_string(d.P) +
                                  " psia, feed " + std::to_string(d.water) + " water";
        EXPECT_NEAR(top.temperature, d.T, 1e-3) << where;
        EXPECT_NEAR(bottom.pressure, d.P, 1e-4) << where;
        // The components balance.
        for (int i = 0; i < nc; ++i)
            EXPECT_NEAR(top.comp_flow[i] + bottom.comp_flow[i], feed.comp_flow[i],
                        1e-5 * feed.comp_flow[i])
                << where << ", component " << i;
        const Vec y = fractionsOf(top), x = fractionsOf(bottom);
        const std::size_t water = 2;
        if (!d.twoLiquids) {
            // All vapour, stable against every trial liquid.
            EXPECT_NEAR(feed.vapor_fraction, 1.0f, 1e-6f) << where;
            EXPECT_EQ(top.vapor_fraction, 1.0f) << where;
            EXPECT_NEAR(top.total_flow, feed.total_flow, 1e-4f) << where;
            EXPECT_GT(eos.leastDistance(y, y, d.T, d.P), -1e-4) << where;
            continue;
        }
        ASSERT_GT(top.total_flow, 1.0f) << where;
        ASSERT_GT(bottom.total_flow, 1.0f) << where;
        // Equal fugacities of every component in both phases (the water liquid's hydrocarbons
        // are traces of 1e-24 to 1e-16: the equation's k_ij of water and the hydrocarbons is
        // about 0.5). Within 1e-4: the job's constants are single-precision.
        const Vec py = eos.lnPhi(y, d.T, d.P), px = eos.lnPhi(x, d.T, d.P);
        for (std::size_t i = 0; i < y.size(); ++i) {
            ASSERT_GT(y[i], 1e-30) << where << ", component " << i;
            ASSERT_GT(x[i], 1e-30) << where << ", component " << i;
            EXPECT_NEAR(std::log(y[i]) + py[i], std::log(x[i]) + px[i], 1e-4)
                << where << ", component " << i;
        }
        // Neither phase splits further: no third phase (the water liquid, the hydrocarbon liquid
        // or a vapour) lies below the tangent plane of the answer; a missing phase would lie
        // 1e-2 or more below it.
        EXPECT_GT(eos.leastDistance(y, x, d.T, d.P), -1e-4) << where << ", top phase";
        EXPECT_GT(eos.leastDistance(x, y, d.T, d.P), -1e-4) << where << ", bottom phase";
        // The two liquids: the water liquid and the hydrocarbon liquid, each printed a liquid
        // (the hydrocarbon liquid, in the top outlet, had been printed all vapour).
        EXPECT_GT(std::max(x[water], y[water]), 0.99) << where;
        EXPECT_LT(std::min(x[water], y[water]), 0.01) << where;
        EXPECT_EQ(top.vapor_fraction, 0.0f) << where;
        EXPECT_EQ(bottom.vapor_fraction, 0.0f) << where;
    }
}

} // namespace water_hydrocarbon_job
