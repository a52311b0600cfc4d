// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job's CAPE-OPEN property options file.
#include "services/jobfiles/CapeOpenOptions.h"

#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/thermo/ThermoGlobals.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

/// K-value and enthalpy model codes that hand the work to the CAPE-OPEN package.
constexpr short PackageKModel = 40;
constexpr short PackageHModel = 15;

std::string copName()
{
    return std::string(infile) + ".COP";
}

} // namespace

void writeSelCOP(short* options, short count)
{
    GoToJobDir();
    if (!options || count <= 0)
        return;
    std::string bytes(std::size_t(count) * 2, '\0');
    for (short i = 0; i < count; ++i) {
        const auto v = std::uint16_t(options[i]);
        bytes[std::size_t(i) * 2] = char(v & 0xFF);
        bytes[std::size_t(i) * 2 + 1] = char(v >> 8);
    }
    const std::string path = tav::resolveCase(copName());
    if (!tav::writeFileAtomic(path, bytes))
        tav::host().messageBox("The CAPE-OPEN property options file " + path +
                                   " cannot be written; the file was left as it was.",
                               "Tavrino", tav::MbOk | tav::MbIconWarning);
}

void readSelCOP(short* options, short count)
{
    if (!options || count <= 0)
        return;
    short notEmpty = 0;
    const short fd = open_binary(copName().c_str(), &notEmpty);
    if (fd < 0)
        return;
    std::string fault;
    if (notEmpty) {
        std::vector<unsigned char> bytes(std::size_t(count) * 2);
        const std::int64_t got = tav::fileRead(fd, bytes.data(), bytes.size());
        if (got < std::int64_t(bytes.size())) {
            fault = "it holds " + std::to_string(got < 0 ? 0 : got) + " bytes where " +
                    std::to_string(bytes.size()) + " belong";
        } else {
            for (short i = 0; i < count; ++i)
                options[i] = short(std::uint16_t(bytes[std::size_t(i) * 2] |
                                                 (bytes[std::size_t(i) * 2 + 1] << 8)));
            // Each option is 0 or 1: any other value is no option the program wrote, and the
            // models that take it as "from the package" would ask a package the job has not.
            for (short i = 0; i < count && fault.empty(); ++i)
                if (options[i] != 0 && options[i] != 1)
                    fault = "option " + std::to_string(i + 1) + " is " +
                            std::to_string(options[i]) + " where 0 or 1 belongs";
        }
        if (!fault.empty())
            std::memset(options, 0, std::size_t(count) * sizeof(short));
    }
    tav::fileClose(fd);
    if (!fault.empty())
        tav::host().messageBox("The CAPE-OPEN property options file " +
                                   tav::resolveCase(Get_Job_File(copName().c_str())) +
                                   " is damaged: " + fault +
                                   "; the job takes no property from a CAPE-OPEN package.",
                               "Tavrino", tav::MbOk | tav::MbIconWarning);
}

short CO_chkInUse()
{
    for (int i = 0; i < 16; ++i)
        if (COPPOption[i] == 1)
            return 1;
    return (modek == PackageKModel || modeh == PackageHModel) ? 1 : 0;
}
