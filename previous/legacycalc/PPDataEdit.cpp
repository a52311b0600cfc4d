// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The pending edit of a component's data.
#include "previous/legacycalc/PPDataEdit.h"

#include "basekit/Nkv.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/PPDataBase.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace vq4 {
namespace {

struct PendingPPEdit
{
    unsigned id = 0;
    std::unique_ptr<NkCOMPDBArray> data;
};

PendingPPEdit& pendingPPEdit()
{
    static PendingPPEdit edit;
    return edit;
}

/// The writable bytes of a value vector: the vector keeps them for its typed views, and a
/// pointer to its member formed through a derived class reaches them without copying the item
/// (which would change its stored class).
struct PPEditBytes : Nkv
{
    static std::vector<std::uint8_t>& of(Nkv& v)
    {
        using Bytes = std::vector<std::uint8_t>& (Nkv::*)();
        return (v.*static_cast<Bytes>(&PPEditBytes::bytes))();
    }
};

bool isLibraryCorrelation(unsigned dataId)
{
    return dataId >= 65 && dataId <= 77;
}

/// The vector of the data ID in the pending edit, made (zero-filled, of its size) when missing;
/// null for an item of that ID that is no value vector.
Nkv* ppEditVector(unsigned dataId, bool widen)
{
    PendingPPEdit& e = pendingPPEdit();
    if (!e.data)
        e.data = std::make_unique<NkCOMPDBArray>();
    NkData* item = e.data->GetData(dataId, 1);
    if (item == nullptr) {
        auto* v = new Nkv(dataId, ppEditVectorSize(dataId));
        e.data->AddData(v);
        return v;
    }
    auto* v = dynamic_cast<Nkv*>(item);
    if (v != nullptr && widen)
        (void)v->ExpandVArea(ppEditVectorSize(dataId));
    return v;
}

/// Writes the bytes at the offset, growing the vector first when they lie beyond its end.
void ppEditWrite(Nkv& v, std::size_t offset, const void* value, std::size_t size)
{
    if (offset + size > std::size_t(v.GetLength()))
        (void)v.ExpandVArea(int(offset + size));
    std::memcpy(PPEditBytes::of(v).data() + offset, value, size);
}

} // namespace

int ppEditVectorSize(unsigned dataId)
{
    if (isLibraryCorrelation(dataId))
        return 38; // the equation number, four range values and five coefficients
    switch (dataId) {
    case 97:
        return 12;
    case 98:
        return 24;
    case 99:
    case 100:
    case 102:
        return 8;
    case 101:
        return 16;
    case 103:
        return 32;
    default:
        return 0;
    }
}

unsigned OpenPPDataEdit(unsigned id)
{
    PendingPPEdit& e = pendingPPEdit();
    PPDataBase* db = GetCOMPDB();
    e.data.reset();
    e.id = 0;
    if (db == nullptr)
        return 0;
    if (id == 0) {
        e.id = db->GetNextCompID(0);
        return e.id;
    }
    if (!db->ComponentExists(id))
        return 0;
    e.id = id;
    e.data.reset(db->LoadPPData(id));
    return e.id;
}

void PutPPDataFloat(unsigned dataId, int index, double value)
{
    if (index < 0)
        return;
    Nkv* v = ppEditVector(dataId, true);
    if (v == nullptr)
        return;
    const float f = float(value);
    const std::size_t start = isLibraryCorrelation(dataId) ? 2 : 0;
    ppEditWrite(*v, start + std::size_t(index) * 4, &f, 4);
}

void PutPPDataShort(unsigned dataId, int index, short value)
{
    if (index < 0)
        return;
    Nkv* v = ppEditVector(dataId, false);
    if (v == nullptr)
        return;
    const std::int16_t s = value;
    ppEditWrite(*v, std::size_t(index) * 2, &s, 2);
}

void StorePPDataEdit()
{
    PendingPPEdit& e = pendingPPEdit();
    PPDataBase* db = GetCOMPDB();
    if (e.id != 0 && e.data && db != nullptr)
        (void)db->StorePPData(e.data.get(), e.id);
    e.data.reset();
    e.id = 0;
}

void DiscardPPDataEdit()
{
    PendingPPEdit& e = pendingPPEdit();
    e.data.reset();
    e.id = 0;
}

} // namespace vq4
