// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The electrolyte flash of a sodium chloride brine under the electrolyte NRTL model, in a job
/// loaded as the program loads it, gives each state the same answer, to the last bit, whatever it
/// calculated before: the model keeps terms of its last evaluations between calls, and none of
/// them may leak into another state's answer. The answer a state gets first in a fresh process
/// (a child forked before any flash) is the reference.
#include "engine/SimState.h"
#include "engine/flash/handovers.h"
#include "engine/tests/BrineTestJob.h"
#include "engine/thermo/ElectrolyteTables.h"
#include "engine/thermo/JobComponents.h"
#include "testing/job/JobFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace electrolyte_repeat_flash_test {

constexpr double T25 = 298.15 * 1.8, T80 = 353.15 * 1.8; // R

/// Everything a flash of the brine gives back: its status and temperature, pressure, phase
/// totals, enthalpies (vapour, liquid, total), vapour fraction and enthalpy change in `state`,
/// then the phases' flows, the K-values and the liquid's species.
struct Answer
{
    short status = -9;
    std::array<float, 10> state {};
    std::vector<float> V = std::vector<float>(200, 0.0f), L = V, K = V, species = V;
    bool operator==(const Answer&) const = default;
};

/// The flash of mode 2 (temperature a, pressure b) or 4 (vapour fraction a, temperature b),
/// started at the pressure P0.
Answer eflash(short mode, std::vector<float> feed, double a, double b, float P0)
{
    Answer r;
    float* x = r.state.data();
    x[0] = float(mode == 2 ? a : b);
    x[1] = P0;
    r.status = E_Flash(mode, feed.data(), 1.0, a, b, &x[0], &x[1], r.V.data(), r.L.data(), &x[2],
                       &x[3], &x[4], &x[5], &x[6], &x[7], r.K.data(), &x[8], r.species.data());
    return r;
}

/// The answer's numbers, for the pipe from the child.
std::vector<float> numbers(const Answer& a)
{
    std::vector<float> n(a.state.begin(), a.state.end());
    n.push_back(float(a.status));
    for (const std::vector<float>* v : {&a.V, &a.L, &a.K, &a.species})
        n.insert(n.end(), v->begin(), v->end());
    return n;
}

constexpr float WaterPerKg = 55.50837f;

/// The bubble point at 25 C of 3 mol/kg.
Answer bubble()
{
    return eflash(4, {WaterPerKg, 3.0f}, 0.0, T25, 14.696f);
}

/// The bubble point's answer as the first flash of a process forked now.
std::vector<float> bubbleFirstInAFreshProcess()
{
    const size_t count = numbers(Answer {}).size();
    std::vector<float> got(count, -1.0f);
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        const std::vector<float> n = numbers(bubble());
        const auto bytes = ssize_t(n.size() * sizeof(float));
        ::_exit(::write(fds[1], n.data(), size_t(bytes)) == bytes ? 0 : 1);
    }
    ::close(fds[1]);
    const size_t want = count * sizeof(float);
    size_t have = 0;
    auto* to = reinterpret_cast<char*>(got.data());
    while (pid > 0 && have < want) {
        const ssize_t r = ::read(fds[0], to + have, want - have);
        if (r <= 0)
            break;
        have += size_t(r);
    }
    ::close(fds[0]);
    int status = -1;
    if (pid > 0)
        ::waitpid(pid, &status, 0);
    return have == want && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? got
                                                                         : std::vector<float> {};
}

// A 1 mol/kg brine at 80 C and 3 atm, then the bubble point of 3 mol/kg at 25 C, then both
// again: each repeat is the first answer exactly, and the bubble point after the hot brine is
// the one a fresh process gives it first. That bubble pressure is the water activity of Hamer and
// Wu, J. Phys. Chem. Ref. Data 1 (1972) 1047 (phi = 1.0453, a_w = exp(-2 m phi M_w) = 0.8932),
// times the vapour pressure of water, 0.4598 psia at 25 C (3.1699 kPa, Wagner and Pruss 1993),
// within the model's 1.2 %.
TEST(ElectrolyteRepeatFlash, EachStateGetsItsOwnAnswerWhateverCameBefore)
{
    tav::test::JobFixture job;
    tav::test::loadNrtlBrineJob(job);
    ASSERT_TRUE(elec_method == 1 || elec_method == 3);
    const std::vector<float> fresh = bubbleFirstInAFreshProcess();
    ASSERT_FALSE(fresh.empty());
    const std::vector<float> hotFeed = {WaterPerKg, 1.0f};
    const Answer hot = eflash(2, hotFeed, T80, 44.088, 44.088f);
    const Answer cold = bubble();
    ASSERT_EQ(hot.status, 0);
    ASSERT_EQ(cold.status, 0);
    EXPECT_EQ(std::memcmp(numbers(cold).data(), fresh.data(), fresh.size() * sizeof(float)), 0);
    const double aw = std::exp(-2.0 * 3.0 * 1.0453 * 0.0180153);
    EXPECT_NEAR(cold.state[1] / 0.4598, aw, 0.012 * aw);
    const Answer hot2 = eflash(2, hotFeed, T80, 44.088, 44.088f);
    EXPECT_TRUE(hot2 == hot);
    EXPECT_EQ(hot2.species, hot.species);
    EXPECT_TRUE(bubble() == cold);
}

} // namespace electrolyte_repeat_flash_test
