// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The data files of the special K-value models read by the pre-calculation: the TSRK pair
/// parameters ("TSRK.UF"), the PRSV pure-component parameters ("PRSV.UF"), the job's HRNM
/// constants ("$HRNM") and the vapour-association list ("VASS.UF"). The input's first byte
/// chooses the file (its value modulo 4, in that order), the rest is the file; it is read for
/// a job of three components (methane, ethane, water) into their records.
#include "compmgmt/AuxModelFiles.h"
#include "engine/CompData.h"
#include "engine/SimState.h"
#include "engine/jobpaths.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"
#include "fuzz/FuzzSupport.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string job = [] {
        const std::string dir = tav::fuzz::folder("aux/JOB1");
        talk_infile((dir + "JOB1").c_str());
        return dir;
    }();
    const tav::fuzz::InputScope scope;
    if (size < 1)
        return 0;
    static const char* const files[] = {"TSRK.UF", "PRSV.UF", "$HRNM", "VASS.UF"};
    const int which = data[0] % 4;
    tav::fuzz::emptyFolder(job);
    tav::fuzz::writeInput(job + files[which], data + 1, size - 1);
    static CP_RECORD records[3];
    const short ids[3] = {2, 3, 62};
    nc = 3;
    for (int k = 0; k < 3; ++k) {
        records[k] = CP_RECORD {};
        idcom[k] = ids[k];
        cmp[k] = &records[k];
    }
    switch (which) {
    case 0:
        gettsrk();
        break;
    case 1:
        LoadPRSV();
        break;
    case 2:
        Load_HRNM_C();
        delete[] HRNM_Cx;
        HRNM_Cx = nullptr;
        break;
    default:
        mvass = 1;
        vassin();
        mvass = 0;
        break;
    }
    tav::clearAuxModelData();
    tsrka = tsrkb = tsrkc = tsrkd = nullptr;
    for (int k = 0; k < 3; ++k) {
        cmp[k] = nullptr;
        idcom[k] = 0;
    }
    nc = 0;
    return 0;
}
