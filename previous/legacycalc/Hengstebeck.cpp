// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The column types and the tray profile of the Hengstebeck diagram.
#include "previous/legacycalc/Hengstebeck.h"

#include "basekit/FileNames.h"
#include "basekit/ProductDirs.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "previous/RODERE/Hengstebeck.h"
#include "previous/legacycalc/CaseDirectory.h"
#include "previous/legacycalc/RellUnitOpData.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace vq4 {

std::vector<short> HengstebeckColumnTypes()
{
    return {short(GetEquipType(GetCrudeColumnModelName())),
            short(GetEquipType(GetSCDSColumnModelName())), short(GetEquipType(GetTowerModelName())),
            short(GetEquipType(GetExtractorModelName()))};
}

int ReadHengstebeckProfile(short unitID, int n, std::unique_ptr<TrayInfo[]>& trays)
{
    trays.reset();
    if (n < 0)
        return -1;
    // The record directory finds the unit's file; it is then read as a whole by its name.
    const int fd = KVDIRopen(unitID, "P", tav::OpenReadOnly, 0);
    if (fd == -1)
        return -1;
    tav::fileClose(fd);
    const std::string path = GetJobPathPrefix() + GetLastOpenedKVDIRFileName();
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return -1;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t recordSize = 12 + 8 * std::size_t(n);
    if (bytes.size() % recordSize != 0)
        return -1;
    const std::size_t count = bytes.size() / recordSize;
    trays.reset(new TrayInfo[count]);
    std::vector<float> vector(std::size_t(n) + 1);
    auto floatsAt = [&bytes, &vector](std::size_t offset, std::size_t k) {
        std::memcpy(vector.data(), bytes.data() + offset, k * sizeof(float));
    };
    for (std::size_t t = 0; t < count; ++t) {
        const std::size_t at = t * recordSize;
        TrayInfo& tray = trays[t];
        float head[3] = {};
        std::memcpy(head, bytes.data() + at, sizeof head);
        tray.value1 = head[0];
        tray.value2 = head[1];
        tray.value3 = head[2];
        floatsAt(at + 12, std::size_t(n));
        tray.y = NkVector(n, vector.data());
        floatsAt(at + 12 + 4 * std::size_t(n), std::size_t(n));
        tray.x = NkVector(n, vector.data());
    }
    return int(count);
}

} // namespace vq4
