// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A previous job written from a tavjob description: feed, mixer, splitter recycling to the
/// mixer, product; water and ethanol from the build's database.
#pragma once

#include "basekit/FileNames.h"
#include "compdb/Environment.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPDataBase.h"
#include "previous/SHAPES/NkAssembly.h"
#include "previous/basekit4/NkResource.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/flowshapes4/CalcSequence.h"
#include "previous/flowshapes4/FlowAssemblies.h"
#include "previous/jobdirs4/JobTolerances.h"
#include "previous/testing/PreviousJob.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "tools/tavjob/JobDescription.h"

#include <fstream>
#include <string>

/// The mixer and splitter drawn as plug-ins: their models registered in the model table with the
/// program folder's stand-in libraries (unregistered, the engine calculates them).
inline void drawStandInsAsPlugIns()
{
    for (const char* model : {"MIXER", "DIVIDER"})
        if (!vq4::GetUopModelTable()->FindModel(model))
            vq4::GetUopModelTable()->AddModel(
                new vq4::NkModel(std::string(TAV_PROGRAM_DIR) + "/" + model + ".DLL", model));
}

class PreviousFlowsheet : public PreviousHome
{
protected:
    PreviousFlowsheet()
    {
        // The stream and unit-operation hooks the programs install at start-up.
        vq4::InstallFlowObjectHooks();
        useProfile();
        useJob();
        useSystemFolder();
        vq4::DeleteJobTolerances();
        auto& env = tav::compdb::environmentOverrides();
        env = {};
        env.system = std::string(TAV_PROGRAM_DIR);
        env.pool = m_home.makeDir("pool");
        env.work = m_work;
        env.job = m_work + "/JOB1";
        env.caseCode = "JOB1";
        env.kModel = "";
        env.authority = 3;
        LoadCOMPDB();
        vq4::GetUopModelTable(); // read once (the system folder check may ask then)
        host().clear();
    }
    ~PreviousFlowsheet() override
    {
        vq4::setRellRunEntries({});
        vq4::DeleteLoadedFSheet();
        vq4::DeleteJobUnitOpTable();
        vq4::DeleteJobIconTable();
        vq4::DeleteJobSymbolTable();
        vq4::DeleteUopModelTable();
        DeleteJobCompArray();
        DeleteCOMPDB();
        tav::compdb::environmentOverrides() = {};
        vq4::DeleteJobTolerances();
    }

    /// Writes the recycle job; extra lines are appended to the description.
    void writeRecycleJob(const std::string& extra = std::string())
    {
        const std::string path = m_home.path() + "/recycle.txt";
        std::ofstream(path) << "job JOB1\n"
                               "components 62 134\n"
                               "stream 1 T 520 P 30 flows 60 40\n"
                               "unit 1 MIXE in 1 4 out 2\n"
                               "unit 2 DIVI in 2 out 4 3 set 2=0 3=0.6 4=0.4\n"
                            << extra;
        tav::test::writePreviousJob(tav::jobtool::readDescription(path));
    }

    /// The previous job of a description written by the previous save paths into the work
    /// folder, the program's folder the previous system folder, and the loaded flowsheet stored
    /// and let go, as a previous session leaves it; the description's file.
    std::string storePreviousJob(const char* description, const char* file = "job.txt")
    {
        vq4::SetSysString("VQ4SYSTEM", TAV_PROGRAM_DIR);
        vq4::SetSysString("VQ4WORK", m_work);
        FlushSysINIValues();
        const std::string path = m_home.writeFile(file, description);
        tav::test::writePreviousJob(tav::jobtool::readDescription(path));
        vq4::StoreLoadedFSheet();
        vq4::DeleteLoadedFSheet();
        return path;
    }

    /// The feed and product units need nothing of the engine: a stand-in answers for them.
    static void engineForFeedsAndProducts()
    {
        vq4::RellRunEntries e;
        e.RellRunOneUnitOp = [](unsigned) { return 1; };
        vq4::setRellRunEntries(e);
    }
};
