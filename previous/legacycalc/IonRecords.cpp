// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Species records of the previous engine over the species store.
#include "previous/legacycalc/IonRecords.h"

#include "basekit/NkDataArray.h"
#include "basekit/Nkf.h"
#include "basekit/Nkw.h"
#include "compdb/NkCompArray.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/streamkit4/IonInput.h"
#include "previous/streamkit4/StreamData.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace vq4 {

namespace {

constexpr int MaxRecordSpecies = 200;

unsigned streamRecordIdOf(unsigned id)
{
    const NkStream* stream = FindStreamByUserID(id);
    return stream ? stream->GetRecID() : id;
}

int recordSpecies()
{
    const NkCompArray* species = GetElecArray();
    return species ? std::min(species->GetSize(), MaxRecordSpecies) : 0;
}

} // namespace

int Get_Species_Rec(ELEB* record, unsigned id)
{
    std::memset(record, 0, sizeof *record);
    record->id = short(id & 0xffff);
    SpeciesInput store;
    std::unique_ptr<NkDataArray> data(store.LoadData(streamRecordIdOf(id)));
    if (!data)
        return -1;
    const int n = recordSpecies();
    for (int i = 0; i < data->GetSize(); ++i) {
        const auto* value = dynamic_cast<const Nkf*>(data->GetAt(i));
        if (!value)
            continue;
        const auto species = static_cast<std::uint16_t>(value->GetDataID());
        for (int j = 0; j < n; ++j)
            if (static_cast<std::uint16_t>(GetElecArray()->GetCompID(j)) == species) {
                record->species_flow[j] = value->GetValue();
                break;
            }
    }
    return 0;
}

void Put_Species_Rec(ELEB* record, unsigned id)
{
    const unsigned recID = streamRecordIdOf(id);
    NkDataArray data;
    data.AddData(new Nkw(0, int(recID)));
    const int n = recordSpecies();
    for (int j = 0; j < n; ++j)
        if (double(record->species_flow[j]) > 1e-30)
            data.AddData(new Nkf(GetElecArray()->GetCompID(j), record->species_flow[j]));
    SpeciesInput store;
    store.StoreData(&data);
}

} // namespace vq4
