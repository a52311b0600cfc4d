// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/phase/FormValues.h"

#include "engine/jobpaths.h"
#include "platform/Files.h"

#include <cstdio>

bool tav::phase::readFormValues(const char* name, float* v, int count)
{
    std::FILE* f = std::fopen(Get_Job_File(name), "r");
    if (!f)
        return false;
    for (int i = 0; i < count; ++i)
        if (std::fscanf(f, "%f", &v[i]) != 1)
            break;
    std::fclose(f);
    return true;
}

void tav::phase::writeFormValues(const char* name, const float* v, int count)
{
    std::FILE* f = tav::openFileToReplace(Get_Job_File(name), "w");
    if (!f)
        return;
    for (int i = 0; i < count; ++i)
        std::fprintf(f, "%f\n", double(v[i]));
    tav::closeWrittenFile(f);
}
