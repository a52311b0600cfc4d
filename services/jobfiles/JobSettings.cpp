// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job settings of the main settings file and their values in a new job.
#include "services/jobfiles/JobSettings.h"

#include "engine/jobreset.h"
#include "platform/Host.h"
#include "platform/Numbers.h"
#include "services/jobfiles/TlkFields.h"

#include <cstring>
#include <fstream>
#include <tinyxml.h>

char title[81] = {};
short ispd = 0;
short ifreq = 4;
short iaccstrm[10] = {};
short naccs = 0;
short modes = 0;
char COTPP_ProgId[80] = {};
char COTSYS_pName[80] = {};
char COTPP_Name[80] = {};
std::int32_t HasDataMap = 0;
short global_K = 0;
short global_H = 0;
short global_ibips = 0;
short global_elec = 0;
TiXmlDocument* flowsheet_doc = nullptr;

namespace tav {

short jobLegacyValues[16] = {};

namespace {
bool refused = false;
} // namespace

bool jobRefused()
{
    return refused;
}

void setJobRefused(bool r)
{
    refused = r;
}

void refuseDamagedJob(const std::string& text)
{
    refused = true;
    host().messageBox(text, "Tavrino", MbOk | MbIconError);
}

short tlkVersion(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string line;
    for (int k = 0; k < 3; ++k)
        if (!std::getline(in, line))
            return 0;
    const auto v = tlk::numbers(line);
    // A version beyond 16 bits is no version the job writer writes: it reads as none.
    return v.size() > 7 ? tav::wholeOr<short>(v[7], 0) : short(0);
}

void resetJobSettings()
{
    std::memset(title, 0, sizeof title);
    ispd = 0;
    ifreq = 4;
    std::memset(iaccstrm, 0, sizeof iaccstrm);
    naccs = 0;
    modes = 0;
    std::memset(COTPP_ProgId, 0, sizeof COTPP_ProgId);
    std::memset(COTSYS_pName, 0, sizeof COTSYS_pName);
    std::memset(COTPP_Name, 0, sizeof COTPP_Name);
    HasDataMap = 0;
    cindex = nullptr;
    global_K = global_H = global_ibips = global_elec = 0;
    delete flowsheet_doc;
    flowsheet_doc = nullptr;
    std::memset(jobLegacyValues, 0, sizeof jobLegacyValues);
    refused = false;
}

namespace {
[[maybe_unused]] const bool registered = (registerJobReset(&resetJobSettings), true);
} // namespace

} // namespace tav
