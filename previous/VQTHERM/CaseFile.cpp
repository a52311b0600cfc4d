// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The exchanger case file, written whole and read whole.
#include "previous/VQTHERM/CaseFile.h"

#include "platform/FileHandles.h"
#include "platform/Host.h"
#include "previous/VQTHERM/ModuleTexts.h"
#include "previous/VQTHERM/WorkRecords.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/basekit4/VersionInfo4.h"
#include "previous/legacycalc/CaseDirectory.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/RellProps.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace vq4::hx {

namespace {

static_assert(sizeof(STREAM_REC) == 958);
constexpr std::size_t StreamBytes = sizeof(STREAM_REC);

/// Where the records lie in one layout of the file.
struct CaseLayout
{
    std::size_t size;
    std::size_t results, resultsBytes, streams, zones, mech, reportSelection, modifiedFlags;
    std::size_t designLimits; ///< 0: the layout has none
};

constexpr CaseLayout CurrentLayout {CaseFileBytes, 26744, 592,   27336, 31168,
                                    54976,         55568, 55580, 55664};
constexpr CaseLayout EarlierLayout {
    EarlierCaseFileBytes, 26744, 576, 27320, 31152, 54960, 55552, 55564, 0};

/// The fixed places of the records up to the heat curves, the same in both layouts.
struct Slot
{
    std::size_t offset;
    Record WorkRecords::*record;
};
constexpr Slot FixedSlots[] = {
    {8, &WorkRecords::htxrInfo},
    {120, &WorkRecords::General},
    {336, &WorkRecords::TubeGeo},
    {512, &WorkRecords::FinnedTube},
    {856, &WorkRecords::ShellGeo},
    {1000, &WorkRecords::Clearance},
    {1216, &WorkRecords::Baffles},
    {1376, &WorkRecords::Nozzle},
    {1568, &WorkRecords::MaterialTable},
    {1952, &WorkRecords::Material},
    {2104, &WorkRecords::Miscellaneous},
    {2256, &WorkRecords::KettleReboiler},
    {2560, &WorkRecords::ThermosyphonReboiler},
    {2832, &WorkRecords::TubeSideData},
    {4056, &WorkRecords::ShellSideData},
    {5280, &WorkRecords::HeatCurveSpec},
    {5368, &WorkRecords::htCrvProp},
};

short streamSlotId(const WorkRecords& r, int slot)
{
    return r.htxrInfo.i16(info::STREAM_ID_0 + 2 * std::size_t(slot));
}

void putBytes(std::vector<unsigned char>& buffer, std::size_t at, const void* from, std::size_t n)
{
    std::memcpy(buffer.data() + at, from, n);
}

template <class T>
void putValue(std::vector<unsigned char>& buffer, std::size_t at, T value)
{
    putBytes(buffer, at, &value, sizeof value);
}

template <class T>
T takeValue(const std::vector<unsigned char>& buffer, std::size_t at)
{
    T v {};
    std::memcpy(&v, buffer.data() + at, sizeof v);
    return v;
}

/// Reads the whole file of the key; found tells whether it existed.
bool readCaseBytes(const std::string& key,
                   int unitId,
                   std::size_t expected,
                   int& found,
                   std::vector<unsigned char>& buffer)
{
    // A case that was never saved is not found; looking for it creates no file in the job.
    found = 0;
    if (findRecCDIR(CDIR_KEYED_FILE, unsigned(unitId), key.c_str()) < 0)
        return false;
    short existed = 0;
    const int fd = OpenKVDIRBinary(short(unitId), key.c_str(), &existed);
    found = existed ? 1 : 0;
    if (fd < 0) {
        found = 0;
        return false;
    }
    bool whole = false;
    if (existed) {
        // One byte more than the layout tells a longer file from one of the right length.
        buffer.assign(expected + 1, 0);
        std::size_t got = 0;
        while (got < buffer.size()) {
            const std::int64_t n =
                tav::fileReadAt(fd, buffer.data() + got, buffer.size() - got, std::int64_t(got));
            if (n <= 0)
                break;
            got += std::size_t(n);
        }
        whole = got == expected;
        buffer.resize(expected);
    }
    tav::fileClose(fd);
    if (!whole)
        found = 0;
    return whole;
}

int loadLayout(const std::string& key, int& found, int unitId, const CaseLayout& layout)
{
    std::vector<unsigned char> buffer;
    if (!readCaseBytes(key, unitId, layout.size, found, buffer))
        return -1;
    WorkRecords& r = records();
    ModuleState& s = state();
    (void)takeValue<std::int32_t>(buffer, 0); // the data version is checked by CheckCaseVersion
    s.sensibleOnTwoSide = takeValue<std::int16_t>(buffer, 4);
    s.tubePType = takeValue<std::int16_t>(buffer, 328);
    s.shellPType = takeValue<std::int16_t>(buffer, 330);
    s.warningLevel = takeValue<std::int16_t>(buffer, 332);
    for (const Slot& slot : FixedSlots) {
        Record& rec = r.*slot.record;
        std::memcpy(rec.data(), buffer.data() + slot.offset, rec.size());
    }
    std::memcpy(r.HtxResults.data(), buffer.data() + layout.results, layout.resultsBytes);
    STREAM_REC streams[4];
    for (int k = 0; k < 4; ++k)
        std::memcpy(&streams[k], buffer.data() + layout.streams + StreamBytes * std::size_t(k),
                    StreamBytes);
    std::memcpy(r.ZoneRecord.data(), buffer.data() + layout.zones, ZoneRecordBytes);
    std::memcpy(r.MechDesign.data(), buffer.data() + layout.mech, mech::RestoredBytes);
    std::memcpy(ReportSelection().data(), buffer.data() + layout.reportSelection,
                ReportSelectionSaved);
    std::memcpy(ModifiedFlags().data(), buffer.data() + layout.modifiedFlags,
                sizeof(std::int32_t) * ModifiedFlagCount);
    if (layout.designLimits)
        std::memcpy(DesignLimits().data(), buffer.data() + layout.designLimits, DesignLimitsBytes);

    // The case's streams go back into the flowsheet by case kind: the utility streams of a
    // one-side case, all four of a column case, none of a two-side case.
    const short kind = r.htxrInfo.i16(info::exType);
    auto giveBack = [&](int slot) {
        const short id = streamSlotId(r, slot);
        if (id != 0)
            Put_Stream_Rec(&streams[slot], id);
    };
    if (kind == ONESIDE) {
        if (r.htxrInfo.i16(info::PROCESSIDE_ID) == 1) {
            giveBack(0);
            giveBack(1);
        } else {
            giveBack(2);
            giveBack(3);
        }
    } else if (kind >= CONDENSER && kind <= REBOILER_RECIRCULATION) {
        for (int slot = 0; slot < 4; ++slot)
            giveBack(slot);
    }
    return 0;
}

} // namespace

int LoadExchangerCase(const std::string& key, int& found)
{
    return loadLayout(key, found, state().selectedUnit, CurrentLayout);
}

int LoadEarlierCase(const std::string& key, int& found, int unitId)
{
    return loadLayout(key, found, unitId, EarlierLayout);
}

int SaveCase(const std::string& key)
{
    SetJobInt("Tavrino Major Version", int(GetProductMajorVersion()));
    SetJobInt("Tavrino Minor Version", int(GetProductMinorVersion()));
    SetJobInt("Tavrino Release No", int(GetReleaseNumber()));
    SetJobInt(key.c_str(), GetHxModuleVersion());

    short existed = 0;
    const int fd = OpenKVDIRBinary(short(state().selectedUnit), key.c_str(), &existed);
    if (fd < 0)
        return 0;
    const WorkRecords& r = records();
    const ModuleState& s = state();
    std::vector<unsigned char> buffer(CaseFileBytes, 0);
    putValue<std::int32_t>(buffer, 0, GetHxModuleVersion());
    putValue<std::int16_t>(buffer, 4, std::int16_t(s.sensibleOnTwoSide));
    putValue<std::int16_t>(buffer, 328, std::int16_t(s.tubePType));
    putValue<std::int16_t>(buffer, 330, std::int16_t(s.shellPType));
    putValue<std::int16_t>(buffer, 332, std::int16_t(s.warningLevel));
    for (const Slot& slot : FixedSlots) {
        const Record& rec = r.*slot.record;
        putBytes(buffer, slot.offset, rec.data(), rec.size());
    }
    const CaseLayout& layout = CurrentLayout;
    putBytes(buffer, layout.results, r.HtxResults.data(), HtxResultsBytes);
    for (int k = 0; k < 4; ++k) {
        STREAM_REC stream;
        std::memset(&stream, 0, sizeof stream);
        const short id = streamSlotId(r, k);
        if (id != 0 && Get_Stream_Rec(&stream, id) != 0)
            std::memset(&stream, 0, sizeof stream);
        putBytes(buffer, layout.streams + StreamBytes * std::size_t(k), &stream, StreamBytes);
    }
    putBytes(buffer, layout.zones, r.ZoneRecord.data(), ZoneRecordBytes);
    putBytes(buffer, layout.mech, r.MechDesign.data(), MechDesignBytes);
    putBytes(buffer, layout.reportSelection, ReportSelection().data(), ReportSelectionSaved);
    putBytes(buffer, layout.modifiedFlags, ModifiedFlags().data(),
             sizeof(std::int32_t) * ModifiedFlagCount);
    putBytes(buffer, layout.designLimits, DesignLimits().data(), DesignLimitsBytes);
    // A shorter old file must not keep a tail past the record.
    if (tav::fileTruncate(fd, 0) == 0) {
        std::size_t done = 0;
        while (done < buffer.size()) {
            const std::int64_t n = tav::fileWriteAt(fd, buffer.data() + done, buffer.size() - done,
                                                    std::int64_t(done));
            if (n <= 0)
                break;
            done += std::size_t(n);
        }
    }
    tav::fileClose(fd);
    return 0;
}

std::string CaseKey(int caseKind, int unitId)
{
    const char* format = nullptr;
    switch (caseKind) {
    case CONDENSER:
        format = "HXCD%d";
        break;
    case REBOILER:
        format = "HXRB%d";
        break;
    case REBOILER_RECIRCULATION:
        format = "HXRBC%d";
        break;
    case PUMPAROUND:
        format = "HXPA%d";
        break;
    case ONESIDE:
    case TWOSIDE:
        format = "HX%d";
        break;
    default:
        return {};
    }
    char key[30] = "";
    std::snprintf(key, sizeof key, format, unitId);
    return key;
}

void SaveCurrentCase()
{
    SaveCase(CaseKey(records().htxrInfo.i16(info::exType), state().selectedUnit));
}

int CheckCaseVersion(const std::string& key)
{
    (void)GetJobInt("Tavrino Major Version", 40);
    (void)GetJobInt("Tavrino Minor Version", 0);
    (void)GetJobInt("Tavrino Release No", 50);
    const int stored = GetJobInt(key.c_str(), 0);
    if ((stored == 1 || stored == 2) && stored != GetHxModuleVersion()) {
        if (ShowModuleMessage(33554, tav::MbYesNo) == tav::IdNo)
            return -1;
    }
    return 0;
}

} // namespace vq4::hx
