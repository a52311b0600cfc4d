// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Test fixture of the thermodynamic model tests: a job of a few components whose records are
/// filled directly from published constants, with the model globals cleared before and after.
#pragma once

#include "engine/thermo/CompRecords.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"

#include <cstring>
#include <memory>
#include <vector>

namespace tav::test {

/// Owns the records of a small job and installs them in the engine tables; uninstalls them (and
/// resets the model globals) when destroyed.
class ThermoTestJob
{
public:
    ThermoTestJob() { clear(); }
    ~ThermoTestJob() { clear(); }
    ThermoTestJob(const ThermoTestJob&) = delete;
    ThermoTestJob& operator=(const ThermoTestJob&) = delete;

    /// Adds a component with database id `id`; returns its position. Tc [K] and Pc [Pa] are
    /// converted to the record units (R, psia).
    short add(short id, double tcK, double pcPa, double omega)
    {
        const short p = nc;
        auto& r = m_cp.emplace_back(std::make_unique<CP_RECORD>());
        auto& c = m_chc.emplace_back(std::make_unique<CHEMC_RECORD>());
        auto& d = m_chd.emplace_back(std::make_unique<COMP_MISC>());
        std::memset(r.get(), 0, sizeof(CP_RECORD));
        std::memset(c.get(), 0, sizeof(CHEMC_RECORD));
        std::memset(d.get(), 0, sizeof(COMP_MISC));
        r->tc = static_cast<float>(tcK * 1.8);
        r->pc = static_cast<float>(pcPa / 6894.757293168);
        r->omega = static_cast<float>(omega);
        r->p43 = r->omega;
        cmp[p] = r.get();
        chc[p] = c.get();
        chd[p] = d.get();
        idcom[p] = id;
        nc = static_cast<short>(p + 1);
        return p;
    }

    CP_RECORD& rec(short p) { return *cmp[p]; }
    CHEMC_RECORD& chem(short p) { return *chc[p]; }

    /// Allocates the Grayson-Streed work record (filled by the test).
    GS_WK& gs()
    {
        if (!gs_ptr) {
            gs_ptr = new GS_WK;
            std::memset(gs_ptr, 0, sizeof(GS_WK));
        }
        return *gs_ptr;
    }

private:
    void clear()
    {
        for (int i = 0; i < MaxComps; ++i) {
            cmp[i] = nullptr;
            chc[i] = nullptr;
            chd[i] = nullptr;
            ion_prop[i] = nullptr;
        }
        nc = 0;
        nspecies = 0;
        tav::resetThermoState();
        tav::resetJobComponents();
    }

    std::vector<std::unique_ptr<CP_RECORD>> m_cp;
    std::vector<std::unique_ptr<CHEMC_RECORD>> m_chc;
    std::vector<std::unique_ptr<COMP_MISC>> m_chd;
};

} // namespace tav::test
