// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Defaults and file access of the tray section records.
#include "services/internals/TraySections.h"

#include "engine/casefiles.h"
#include "platform/FileHandles.h"

namespace tav {

namespace {

template <class Record>
void setShared(Record& r, short section, short stages)
{
    if (section == 1) {
        r.firstStage = 2;
        r.lastStage = short(stages - 1);
    }
    r.systemFactor = 1.0f;
    r.diameter = 0.0f;
    r.spacing = 24.0f;
    r.floodPercent = 80.0f;
    r.passes = 1;
    r.weirHeight = 2.0f;
    r.clearance = previousEngineRules() ? 3.0f : 1.75f;
    r.jointEfficiency = 0.85f;
    r.allowableStress = 13700.0f;
    r.corrosion = 0.03125f;
}

} // namespace

void setTraySectionDefaults(SieveTrayRecord& r, short section, short stages)
{
    setShared(r, section, stages);
    r.holePattern = 1;
    r.holePitch = 0.625f;
    r.holeDiameter = 0.25f;
    r.downcomerArea = 0.12f;
    r.holeArea = 0.1f;
    r.deckThickness = 0.078f;
}

void setTraySectionDefaults(ValveTrayRecord& r, short section, short stages)
{
    setShared(r, section, stages);
    r.openArea = 0.19f;
    r.deckGauge = 14.0f;
    r.valveGauge = 12.0f;
    r.valveType = 1;
    r.valveMaterial = 2;
}

void setTraySectionDefaults(BubbleCapTrayRecord& r, short section, short stages)
{
    setShared(r, section, stages);
    r.capPattern = 1;
    r.capPitch = 5.0f;
    r.downcomerArea = 0.12f;
    r.capArea = 0.7f;
    r.capDiameter = 4.093f;
    r.slotCount = 26;
    r.slotBottomWidth = 0.323f;
    r.slotTopWidth = 0.167f;
    r.slotHeight = 1.25f;
    r.skirtHeight = 1.0f;
    r.staticSeal = 0.5f;
    r.riserArea = 4.8f;
    r.annularArea = 5.99f;
}

bool readTraySection(short id, const char* key, short section, void* record, std::size_t length)
{
    if (id < 1 || section < 1)
        return false;
    const int fd = KVDIRopen(id, key, tav::OpenReadOnly, 0);
    if (fd < 0)
        return false;
    const std::int64_t at = std::int64_t(section - 1) * std::int64_t(length);
    const bool whole = tav::fileReadAt(fd, record, length, at) == std::int64_t(length);
    tav::fileClose(fd);
    return whole;
}

bool writeTraySection(
    short id, const char* key, short section, const void* record, std::size_t length)
{
    if (id < 1 || section < 1)
        return false;
    const int fd = KVDIRopen(id, key, tav::OpenReadWrite | tav::OpenCreate, 0644);
    if (fd < 0)
        return false;
    const std::int64_t at = std::int64_t(section - 1) * std::int64_t(length);
    const bool whole = tav::fileWriteAt(fd, record, length, at) == std::int64_t(length);
    tav::fileClose(fd);
    return whole;
}

} // namespace tav
