// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job's electrolyte parameter files of the previous engine.
#include "previous/legacycalc/tools/ElectrolyteParameterFiles.h"

#include "compmgmt/ElectrolyteLoad.h"
#include "engine/CompData.h"
#include "engine/jobpaths.h"
#include "engine/thermo/JobComponents.h"
#include "platform/Files.h"
#include "previous/legacycalc/columns/ElectrolyteSystem.h"
#include "services/thermo/ElectrolyteManager.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace vq4 {

namespace {

/// Whether a database id is one of the job's species or components.
bool jobSpeciesOrComponent(short id)
{
    return id > 0 &&
           (CompPosition(id, id_species, nspecies) >= 0 || CompPosition(id, idcom, nc) >= 0);
}

/// The job's file made from the database's lines that concern the job (the heading skipped).
void createNrtlFile(const std::string& bank, const std::string& path)
{
    std::ifstream in(tav::resolveCase(bank));
    std::string line, text;
    char out[240];
    for (bool first = true; std::getline(in, line); first = false) {
        if (first)
            continue;
        short i = 0, j = 0, k = 0;
        float v[7] = {};
        if (std::sscanf(line.c_str(), "%hd %hd %hd %f %f %f %f %f %f %f", &i, &j, &k, &v[0], &v[1],
                        &v[2], &v[3], &v[4], &v[5], &v[6]) < 3)
            continue;
        if (i <= 0 || j <= 0 || !jobSpeciesOrComponent(i) || !jobSpeciesOrComponent(j) ||
            (k > 0 && !jobSpeciesOrComponent(k)))
            continue;
        std::snprintf(out, sizeof out, "%hd %hd %hd %f %f %f %f %f %f %f\n", i, j, k, double(v[0]),
                      double(v[1]), double(v[2]), double(v[3]), double(v[4]), double(v[5]),
                      double(v[6]));
        text += out;
    }
    tav::writeFileAtomic(path, text);
}

} // namespace

void EditElecNRTLParameters()
{
    PreviousJobFiles files;
    const std::string path = Get_Job_File(elecNrtlJobFileName().c_str());
    const std::string bank = tav::findDataFile("TMCAM");
    if (!bank.empty() && !tav::fileExists(tav::resolveCase(path)))
        createNrtlFile(bank, path);
    elec_edit_table(path, "ENRTL", 200,
                    {"Id 1", "Id 2", "Id 3", "Tau 1-2 A", "Tau 1-2 B", "Tau 1-2 C", "Tau 2-1 A",
                     "Tau 2-1 B", "Tau 2-1 C", "Alpha"});
}

void EditPitzerParameters()
{
    // The engine's own Pitzer file edit: made from PITZER2 only while the job has none.
    PreviousJobFiles files;
    elec_edit_pitzer();
}

} // namespace vq4
