// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Assay properties of the job's components.
#include "compmgmt/CrudeProperties.h"

#include "compmgmt/TextLines.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/thermo/JobComponents.h"
#include "engine/utilities.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"

#include <cstdio>
#include <cstring>

namespace {

bool isPseudo(short id)
{
    return id >= 5001 && id <= 6000;
}

} // namespace

namespace tav {

void releaseCrudeProperties()
{
    for (CRUDE_PROP*& r : crdp) {
        dfree(r);
        r = nullptr;
    }
}

} // namespace tav

short LoadCrudeProperties()
{
    tav::releaseCrudeProperties();
    for (short i = 0; i < nc; ++i)
        crdp[i] = static_cast<CRUDE_PROP*>(dmalloc(sizeof(CRUDE_PROP)));
    if (std::FILE* f = std::fopen(tav::resolveCase(Get_Prog_File("CRUDEP.SF")).c_str(), "r")) {
        char line[MaxInputLine + 1];
        tav::nextLine(f, line);
        while (tav::nextLine(f, line)) {
            short id = 0;
            char name[MaxInputLine + 1];
            float v[7] = {};
            if (std::sscanf(line, " %hd %500s %e %e %e %e %e %e %e", &id, name, &v[0], &v[1], &v[2],
                            &v[3], &v[4], &v[5], &v[6]) < 2)
                continue;
            const short p = CompPosition(id, idcom, nc);
            if (p < 0 || !crdp[p])
                continue;
            const int slots[7] = {0, 1, 2, 3, 4, 6, 16};
            for (int k = 0; k < 7; ++k)
                crdp[p]->v[slots[k]] = v[k];
        }
        std::fclose(f);
    }
    const std::string path = tav::resolveCase(Get_Job_File("$NCOM.INP"));
    const int fd = tav::fileOpen(path.c_str(), tav::OpenReadOnly);
    if (fd < 0)
        return 0;
    short result = 0;
    for (short i = 0; i < nc; ++i) {
        if (!isPseudo(idcom[i]) || !crdp[i])
            continue;
        if (read_rec(static_cast<short>(fd), idcom[i] - 5000, sizeof(CRUDE_PROP), crdp[i]) != 0) {
            std::memset(crdp[i], 0, sizeof(CRUDE_PROP));
            result = 1;
        }
    }
    tav::fileClose(fd);
    return result;
}

short SaveCrudeProperties()
{
    const short fd = open_binary(Get_Job_File("$NCOM.INP"), nullptr);
    if (fd < 0)
        return 1;
    short result = 0;
    for (short i = 0; i < nc; ++i) {
        if (!isPseudo(idcom[i]))
            continue;
        if (!crdp[i]) {
            result = 1;
            continue;
        }
        write_rec(fd, idcom[i] - 5000, sizeof(CRUDE_PROP), crdp[i]);
    }
    tav::fileClose(fd);
    return result;
}
