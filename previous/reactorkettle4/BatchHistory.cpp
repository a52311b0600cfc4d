// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's history: one record of the saved quantities for the initial state and
/// after every step, in the unit's own index and record files of the job folder.
#include "basekit/FileNames.h"
#include "basekit/JobConfig.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkDataFile.h"
#include "basekit/Nka.h"
#include "basekit/Nkf.h"
#include "basekit/Nkv.h"
#include "basekit/ProductDirs.h"
#include "compdb/NkCompArray.h"
#include "platform/CFile.h"
#include "previous/reactorkettle4/DyBatRxt.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <memory>

namespace vq4 {

namespace {

// Saves one snapshot of the batch reactor per call, taken from the unit's data array and from the
// reactor's own arrays. WriteHistoryRecord first refreshes the liquid concentrations, then fills a
// new record with the unit ID, the time and those reactor, jacket and coil values whose flag item
// is present, and appends it to the data file named after the unit number. Each row pairs a flag
// item with the value item it switches on. At time zero the unit's earlier records are deleted
// before the new one is stored.
struct HistoryRow
{
    unsigned flag;
    unsigned value;
};

// Flag item and value item of each saved quantity, in the order they are recorded.
const HistoryRow reactorHistoryRows[] = {
    {206, 158}, {207, 159}, {208, 2},   {209, 163}, {210, 164}, {211, 162}, {212, 174}, {213, 175},
    {214, 160}, {215, 179}, {216, 180}, {217, 161}, {218, 176}, {219, 177}, {220, 178}, {204, 170},
    {252, 251}, {259, 261}, {260, 262}, {266, 264}, {308, 169}, {307, 166},
};
const HistoryRow jacketHistoryRows[] = {
    {221, 181}, {222, 182}, {223, 183}, {224, 184}, {225, 185}, {226, 186},
    {227, 187}, {228, 188}, {229, 189}, {230, 190}, {231, 191}, {309, 304},
};
const HistoryRow coilHistoryRows[] = {
    {232, 192}, {233, 193}, {234, 194}, {235, 195}, {236, 196}, {237, 197},
    {238, 198}, {239, 199}, {240, 200}, {241, 201}, {310, 306},
};

// Only the presence of the item counts; its stored value is not looked at.
bool hasItem(const NkDataArray& data, unsigned id)
{
    return data.GetData(id, 1) != nullptr;
}

/// The exchanger records of item id with their saved values, as entries of a list of the same
/// length (null where an exchanger saved nothing); nothing when no value was saved.
template <std::size_t N>
void addExchangerHistory(UnitOpDataArray& record,
                         const UnitOpDataArray& data,
                         unsigned id,
                         const HistoryRow (&rows)[N])
{
    const auto* set = dynamic_cast<const Nka*>(data.GetData(id, 1));
    const NkObArray* list = set ? set->GetArray() : nullptr;
    if (!list)
        return;
    NkObArray* out = nullptr;
    for (int i = 0; i < list->GetSize(); ++i) {
        const auto* rec = dynamic_cast<const NkDataArray*>(list->GetAt(i));
        if (!rec)
            continue;
        for (const HistoryRow& row : rows) {
            const NkData* value = rec->GetData(row.value, 1);
            if (!hasItem(data, row.flag) || !value)
                continue;
            // The list is created at the first saved value, so a record without any gets no item
            // at all. It takes the full length at once because index i must keep naming the same
            // exchanger when the plot numbers its curves.
            if (!out) {
                out = new NkObArray;
                out->SetSize(list->GetSize());
                record.AddData(new Nka(id, out));
            }
            if (!out->GetAt(i))
                out->SetAt(i, new UnitOpDataArray);
            // The value is cloned so that the record and the unit's data do not share one object.
            static_cast<NkDataArray*>(out->GetAt(i))->AddData(static_cast<NkData*>(value->Clone()));
        }
    }
}

unsigned historyUnitNumber(const UnitOpDataArray& data)
{
    const UnitOpID* id = data.GetUnitOpID();
    return id ? unsigned(id->m_userID) : 0u;
}

} // namespace

// DrawBatchHistory opens its files through this function and BatchHistoryRecordName, so writer and
// plot agree on the names as long as both pass the same unit number.
std::string BatchHistoryIndexName(unsigned unitNumber)
{
    return GetJobPathPrefix() + GetCaseCode() + std::to_string(unitNumber) +
           GetBatchReactorIndexExt();
}

std::string BatchHistoryRecordName(unsigned unitNumber)
{
    return GetJobPathPrefix() + GetCaseCode() + std::to_string(unitNumber) +
           GetBatchReactorRecExt();
}

void DyBatRxt::AddReactorHistoryItems(UnitOpDataArray& record, const UnitOpDataArray& data)
{
    const BatchCharge& c = *m_Charge;
    for (const HistoryRow& row : reactorHistoryRows) {
        if (!hasItem(data, row.flag))
            continue;
        // Item 170 is not cloned from the unit's data: it is built from the reactor's current
        // arrays as a table with one entry per component.
        if (row.value == 170) {
            auto* table = new NkDataArray;
            for (unsigned i = 0; i < m_NumComps; ++i) {
                const float four[4] = {c.m_CompMoles[i], c.m_LiqCompMoles[i],
                                       float(m_CompRates[int(i)]),
                                       float(m_LiqConcentrations[int(i)])};
                // Four floats of 4 bytes fill the 16-byte entry. Their order (total, liquid, rate,
                // liquid concentration) is the one historyComponent reads back.
                auto* entry = new Nkv(comps()->GetCompID(int(i)), 16);
                entry->PutFloatData(four, 4);
                entry->ExpandVArea(16);
                table->AddData(entry);
            }
            record.AddData(new Nka(170, table));
            continue;
        }
        if (const NkData* value = data.GetData(row.value, 1))
            record.AddData(static_cast<NkData*>(value->Clone()));
    }
}

void DyBatRxt::AddJacketHistoryItems(UnitOpDataArray& record, const UnitOpDataArray& data)
{
    addExchangerHistory(record, data, 66, jacketHistoryRows);
}

void DyBatRxt::AddIntCoilHistoryItems(UnitOpDataArray& record, const UnitOpDataArray& data)
{
    addExchangerHistory(record, data, 98, coilHistoryRows);
}

void DyBatRxt::WriteHistoryRecord(UnitOpDataArray* data)
{
    if (!data)
        return;
    // This has to come before AddReactorHistoryItems, which copies the concentrations into item
    // 170. With 5 moles in a volume of 20 the entry becomes 0.25; an empty vessel gives 0 instead
    // of a division by zero.
    const double volume = m_Vessel->m_LiquidVolume;
    for (unsigned i = 0; i < m_NumComps; ++i)
        m_LiqConcentrations[int(i)] =
            volume != 0.0 ? double(m_Charge->m_LiqCompMoles[i]) / volume : 0.0;

    auto record = std::make_unique<UnitOpDataArray>();
    record->DeleteData(0u);
    if (const UnitOpID* id = data->GetUnitOpID())
        record->AddData(static_cast<NkData*>(id->Clone()));
    record->AddData(new Nkf(243, m_Time));
    AddReactorHistoryItems(*record, *data);
    AddJacketHistoryItems(*record, *data);
    AddIntCoilHistoryItems(*record, *data);

    const unsigned unit = historyUnitNumber(*data);
    NkDataFile file(BatchHistoryIndexName(unit), BatchHistoryRecordName(unit),
                    CFile::modeReadWrite);
    // A run that starts over must not continue the old curve. Records of other units in the file
    // are kept, and the test for ID 0 ends the loop when there is no first record.
    if (m_Time == 0.0 && !file.IsEmpty()) {
        ProcessMessages();
        for (unsigned id = file.GetFirstRecID(); id != 0 && id <= file.GetLastRecID(); ++id) {
            std::unique_ptr<CObject> old(file.LoadObj(int(id)));
            const auto* oldData = dynamic_cast<const UnitOpDataArray*>(old.get());
            if (oldData && historyUnitNumber(*oldData) == unit)
                file.DeleteRec(int(id));
        }
    }
    // The last ID is asked for after the deletions, so the number follows what the file then
    // holds.
    file.StoreObj(record.get(), int(file.GetLastRecID() + 1));
}

} // namespace vq4
