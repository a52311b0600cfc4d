// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Start and shut-down of the engine for one job, and process snapshots.
#include "simulation/runcontrol/JobStartup.h"

#include "engine/ReportWriter.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/jobreset.h"
#include "engine/jobstate.h"
#include "engine/psdrecs.h"
#include "engine/reccopies.h"
#include "engine/recstore.h"
#include "engine/workset.h"
#include "platform/Files.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

void loadRecordFiles()
{
    Load_Stream_Data(infile);
    Load_Species_Data(infile);
    Load_Eqs_Data(infile);
    Load_StreamPSD_Data(infile);
}

} // namespace

void talk_startup()
{
    tav::allocateCurrentRecords();
    loadRecordFiles();
}

void talk_shutdown()
{
    Flush_All_Recs();
    if (nfile > 0) {
        std::string name = std::string(infile) + std::to_string(nfile - 1) + ".doc";
        std::replace(name.begin(), name.end(), ' ', '_');
        tav::deleteFile(tav::resolveCase(name));
    }
    tav::resetEngineJob();
}

void ClearJobName()
{
    Free_CStream_Mem();
    Free_CUnit_Mem();
    Free_CSpecies_Mem();
}

void TakeProcessSnapShot(const char* base)
{
    const std::string b = base ? base : "";
    Flush_All_Recs();
    DynaSnapShot(b.c_str(), Get_Job_File(infile));
    if (std::FILE* f = std::fopen(tav::nativePath(b + ".SNC").c_str(), "w")) {
        std::fprintf(f, "%s\n", infile);
        std::fclose(f);
    }
    if (std::FILE* f = std::fopen(tav::resolveCase(std::string(infile) + ".SNX").c_str(), "a")) {
        std::fprintf(f, "%s\n", b.c_str());
        std::fclose(f);
    }
}

void LoadProcessSnapShot(const char* base)
{
    Copy_Case_Files(Get_Job_File(infile), base);
    loadRecordFiles();
}
