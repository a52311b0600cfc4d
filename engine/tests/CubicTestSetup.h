// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Test fixture: fills the cubic equation-of-state constants of the test job's components as the
/// job set-up does (all interaction parameters zero), and clears them again.
#pragma once

#include "engine/CompData.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/CubicEos.h"

#include <cmath>
#include <vector>

namespace tav::test {

class CubicTestSetup
{
public:
    CubicTestSetup() = default;
    CubicTestSetup(const CubicTestSetup&) = delete;
    CubicTestSetup& operator=(const CubicTestSetup&) = delete;
    ~CubicTestSetup() { ResetCubicEos(); }

    /// Constants of the SRK (kappa of Soave 1972) or Peng-Robinson (1976) form, R = 10.731.
    void fill(bool pengRobinson)
    {
        constexpr double Reos = 10.731;
        const double oa = pengRobinson ? 0.457235 : 0.42748;
        const double ob = pengRobinson ? 0.077796 : 0.08664;
        for (int i = 0; i < nc; ++i) {
            const double tc = cmp[i]->tc, pc = cmp[i]->pc, w = cmp[i]->omega;
            m_wk.kappa[i] =
                static_cast<float>(pengRobinson ? 0.37464 + 1.54226 * w - 0.26992 * w * w
                                                : 0.48 + 1.574 * w - 0.176 * w * w);
            m_wk.sqrt_tc[i] = static_cast<float>(std::sqrt(tc));
            m_wk.sqrt_ac[i] = static_cast<float>(std::sqrt(oa / pc) * Reos * tc);
            m_wk.covol[i] = static_cast<float>(ob * Reos * tc / pc);
        }
        m_bip.assign(static_cast<std::size_t>(nc * nc), 0.0f);
        for (int i = 0; i < nc; ++i)
            for (int j = 0; j < nc; ++j)
                m_bip[static_cast<std::size_t>(i * nc + j)] = m_wk.sqrt_ac[i] * m_wk.sqrt_ac[j];
        srk_ptr = &m_wk;
        bip_ptr = m_bip.data();
    }

private:
    SRK_WK m_wk {};
    std::vector<float> m_bip;
};

} // namespace tav::test
