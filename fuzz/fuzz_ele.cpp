// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job's electrolyte file (".ELE"): the input is the file, read into the equilibrium tables
/// as the electrolyte load reads it for a job of four components and six species (whose
/// species data are missing, so that every species index of the file is checked against them).
#include "compmgmt/ComponentLoad.h"
#include "compmgmt/ElectrolyteLoad.h"
#include "engine/CompData.h"
#include "engine/jobpaths.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string job = [] {
        const std::string dir = tav::fuzz::folder("ele/JOB1");
        talk_infile((dir + "JOB1").c_str());
        return dir;
    }();
    const tav::fuzz::InputScope scope;
    tav::fuzz::writeInput(job + "JOB1.ELE", data, size);
    nc = 4;
    nspecies = 6;
    (void)tav::readElectrolyteFile(-1);
    free_elec();
    nspecies = 0;
    nc = 0;
    return 0;
}
