// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job's CAPE-OPEN property options file.
#include "services/jobfiles/CapeOpenOptions.h"

#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/thermo/ThermoGlobals.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <cstring>
#include <string>
#include <unistd.h>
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
    if (notEmpty) {
        std::vector<unsigned char> bytes(std::size_t(count) * 2);
        const ssize_t got = ::read(fd, bytes.data(), bytes.size());
        if (got < ssize_t(bytes.size()))
            std::memset(options, 0, std::size_t(count) * sizeof(short));
        else
            for (short i = 0; i < count; ++i)
                options[i] = short(std::uint16_t(bytes[std::size_t(i) * 2] |
                                                 (bytes[std::size_t(i) * 2 + 1] << 8)));
    }
    ::close(fd);
}

short CO_chkInUse()
{
    for (int i = 0; i < 16; ++i)
        if (COPPOption[i] == 1)
            return 1;
    return (modek == PackageKModel || modeh == PackageHModel) ? 1 : 0;
}
