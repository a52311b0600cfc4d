// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Study files and plant data files in a job description: "study", "studyvar" and "studycon"
/// build an optimisation (".ZOP") or data reconciliation (".ZDC") study file of the job;
/// "plantdata" copies a plant data file into the job folder.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tav::jobtool {

/// One study file of the job: its name and its 94276 bytes.
struct StudyInput
{
    std::string file;
    std::vector<unsigned char> bytes;
    int variables = 0;
    int constraints = 0;
};

/// A text file copied into the job folder under a plain name.
struct PlantDataInput
{
    std::string file;
    std::string source; ///< absolute path of the description's file
};

/// Takes a "study", "studyvar", "studycon" or "plantdata" statement; false for any other.
/// quantity converts a value with an optional unit for an engineering-unit code; fail throws.
bool readStudyStatement(const std::vector<std::string>& words,
                        const std::string& path,
                        std::vector<StudyInput>& studies,
                        std::vector<PlantDataInput>& plantData,
                        const std::function<double(const std::string&, short)>& quantity,
                        const std::function<void(const std::string&)>& fail);

/// Refuses a study whose objective, variable or constraint names a unit or stream the job
/// (its units installed) lacks, or a parameter a unit of the named one's type does not read,
/// naming the study file and the quantity.
void checkStudyQuantities(const std::vector<StudyInput>& studies, const std::string& folder);

/// Writes the study files and copies the plant data files into the job folder.
void writeStudyFiles(const std::vector<StudyInput>& studies,
                     const std::vector<PlantDataInput>& plantData,
                     const std::string& folder);

} // namespace tav::jobtool
