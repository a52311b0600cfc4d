// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A job for unit tests: a private job folder, components loaded from the system database by the
/// job's component load, streams written as a user enters them, units installed and run through
/// the run control.
#pragma once

#include "compdb/Environment.h"
#include "compdb/PPDataBase.h"
#include "compdb/dbase/ComponentAccess.h"
#include "compmgmt/ComponentLoad.h"
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/flash/hspflash.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/thermo/ThermoGlobals.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "simulation/runcontrol/JobStartup.h"
#include "simulation/runcontrol/RunSimulation.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace tav::test {

/// The system component database of the build for the whole test program.
class SystemDatabase : public testing::Environment
{
public:
    void SetUp() override
    {
        auto& env = tav::compdb::environmentOverrides();
        env.system = tav::programDirectory() + "/";
        env.pool = env.work = env.job = tav::tempDirectory() + "/";
        env.caseCode.emplace(1, 'A');
        env.authority = 0;
        LoadCOMPDB();
    }
    void TearDown() override { DeleteCOMPDB(); }
};

/// One flash's outputs.
struct FlashResult
{
    std::array<float, 200> V {}, L {}, K {}, species {};
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0, T = 0, P = 0;
};

/// A job of the given system-database components with SRK K-values and enthalpies.
class UnitJob : public testing::Test
{
protected:
    explicit UnitJob(std::vector<short> ids)
        : ids_(std::move(ids))
    {}
    void SetUp() override
    {
        Set_Prog_Path((tav::programDirectory() + "/").c_str());
        ctalkmsg_startup();
        static int frame = 0;
        SetpVQXFrame(&frame);
        dir = home.makeDir("UNJOB") + "/";
        talk_infile((dir + "UNJOB").c_str());
        talk_startup();
        nc = short(ids_.size());
        std::copy(ids_.begin(), ids_.end(), idcom);
        modek = 3;
        modeh = 3;
        imms = 0;
        i3pf = 0;
        dbase(0, -1);
        tav::resetModelAvailability();
        tav::headlessHost().clear();
    }
    void TearDown() override
    {
        talk_shutdown();
        tav::resetJobPaths();
        tav::resetModelAvailability();
        SetpVQXFrame(nullptr);
        ctalkmsg_shutdown();
    }

    static std::array<float, 200> flows(const std::vector<float>& f)
    {
        std::array<float, 200> a {};
        std::copy(f.begin(), f.end(), a.begin());
        return a;
    }
    /// Flash of the amounts at T and P.
    static FlashResult atTP(const std::vector<float>& f, double T, double P)
    {
        auto a = flows(f);
        FlashResult r;
        (void)MDL_tpflash(a.data(), 1.0, T, P, r.V.data(), r.L.data(), &r.Vt, &r.Lt, &r.Hv, &r.Hl,
                          &r.Ht, &r.vf, r.K.data(), &r.dH, r.species.data());
        r.T = float(T);
        r.P = float(P);
        return r;
    }
    /// Flash of the amounts at P and the enthalpy H.
    static FlashResult atPH(const std::vector<float>& f, double P, double H, double Tguess)
    {
        auto a = flows(f);
        FlashResult r;
        (void)MDL_hspflash(a.data(), P, H, 0, Tguess, r.V.data(), r.L.data(), &r.Vt, &r.Lt, &r.T,
                           &r.Hv, &r.Hl, &r.Ht, r.K.data(), &r.vf, r.species.data());
        r.P = float(P);
        return r;
    }
    /// Flash of the amounts at vapour fraction vf and P.
    static FlashResult atVfP(const std::vector<float>& f, double vf, double P, double Tguess)
    {
        auto a = flows(f);
        FlashResult r;
        (void)MDL_vpflash(a.data(), vf, P, 1.0, Tguess, 0, r.V.data(), r.L.data(), &r.Vt, &r.Lt,
                          &r.T, &r.Hv, &r.Hl, &r.Ht, r.K.data(), &r.dH, r.species.data());
        r.P = float(P);
        r.vf = float(vf);
        return r;
    }

    /// Stream id at T and P with the component flows, its enthalpy and vapour fraction from a
    /// flash, as the data entry completes an entered stream.
    void writeStream(short id, const std::vector<float>& f, double T, double P)
    {
        SBUFFER s;
        Get_Stream_Rec(&s, id);
        const FlashResult r = atTP(f, T, P);
        double total = 0.0;
        for (std::size_t i = 0; i < f.size(); ++i) {
            s.comp_flow[i] = f[i];
            total += f[i];
        }
        s.total_flow = float(total);
        s.temperature = float(T);
        s.pressure = float(P);
        s.vapor_fraction = r.vf;
        s.enthalpy = r.Ht;
        s.origin = s.temp_given = s.pres_given = s.flashed = 1;
        Put_Stream_Rec(&s, id);
    }
    SBUFFER stream(short id) const
    {
        SBUFFER s;
        Get_Stream_Rec(&s, id);
        return s;
    }
    EBUFFER unit(short id) const
    {
        EBUFFER e;
        Get_Unit_Rec(&e, id);
        return e;
    }
    /// Installs unit 1 of the type with the connections and parameters (position in the
    /// parameter list, value) and runs the flowsheet.
    void
    runUnit(short type, std::vector<short> conns, const std::vector<std::pair<int, double>>& params)
    {
        conns.resize(14, 0);
        ASSERT_EQ(Install_UOP(1, type, conns.data()), 0);
        EBUFFER e = unit(1);
        for (auto [k, v] : params)
            e.params[k - 1] = float(v);
        Put_Unit_Rec(&e, 1);
        short none[1] = {0};
        Run_Simulation(none, 0, 0);
    }
    /// Parameter k of unit 1 after the run.
    float param(int k) const { return unit(1).params[k - 1]; }

    tav::test::TempHome home;
    std::string dir;

private:
    std::vector<short> ids_;
};

} // namespace tav::test
