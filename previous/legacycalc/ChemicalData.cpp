// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Species records, element vectors and binary interaction parameters of the previous engine.
#include "previous/legacycalc/ChemicalData.h"

#include "basekit/MsgBoxes.h"
#include "basekit/NkDataArray.h"
#include "basekit/Nkbip.h"
#include "basekit/StringFuncs.h"
#include "compdb/NkPAccessRec.h"
#include "compdb/Progress.h"
#include "engine/utilities.h"
#include "previous/legacycalc/PPRangeFiles.h"
#include "resources/sharedres/ResourceChain.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vq4 {

namespace {

/// A progress window for more than 10 entries.
std::unique_ptr<tav::Progress> progressFor(unsigned titleId, int count)
{
    if (count <= 10)
        return nullptr;
    return std::make_unique<tav::Progress>(tav::res::loadString(titleId), count);
}

struct BipModel
{
    short kModel;
    unsigned dataId;
    bool symmetric;
};

constexpr BipModel BipModels[] = {{10, 112, false}, {9, 113, true},  {3, 114, true},
                                  {14, 115, false}, {7, 116, false}, {33, 117, true}};

/// Stores a value at (row, column) when it is not 0 and the element still is.
void storeNew(float* m, int count, int row, int column, float v)
{
    float& target = m[row * count + column];
    if (v != 0.0f && target == 0.0f)
        target = v;
}

} // namespace

void Read_Species_Data(short count, short* ids, ION_DATA** records)
{
    if (count <= 0)
        return;
    const std::unique_ptr<tav::Progress> progress = progressFor(43770, count);
    for (short i = 0; i < count; ++i)
        records[i] = static_cast<ION_DATA*>(dmalloc(sizeof(ION_DATA)));
    PPRangeFiles files(PPRangeFiles::Table::Components, ids, count);
    for (short i = 0; i < count; ++i) {
        if (progress)
            progress->update(i);
        ION_DATA* ion = records[i];
        if (!ion)
            continue;
        const unsigned id = static_cast<unsigned short>(ids[i]);
        const NkPAccessRec* access = files.access(id);
        if (!access) {
            std::memset(ion, 0, sizeof *ion);
            PrintfMsgBox(42991u, id);
            continue;
        }
        ion->id = ids[i];
        std::string name = access->m_name;
        PadString(name, 20);
        std::memcpy(ion->name, name.data(), sizeof ion->name);
        const std::unique_ptr<NkDataArray> data = files.loadArray(id);
        for (int k = 0; data && k < data->GetSize(); ++k) {
            const NkData* item = data->GetAt(k);
            const std::optional<float> v = item ? ppScalar(*item) : std::nullopt;
            if (!v)
                continue;
            switch (item->GetDataID()) {
            case 1:
                ion->mw = *v;
                break;
            case 52:
                ion->p52 = static_cast<std::int16_t>(*v);
                break;
            case 53:
                ion->p53 = static_cast<std::int16_t>(*v);
                break;
            case 54:
                ion->p54 = *v;
                break;
            case 55:
                ion->p55 = *v;
                break;
            case 56:
                ion->p56 = *v;
                break;
            case 57:
                ion->p57 = *v;
                break;
            case 58:
                ion->p58 = *v;
                break;
            default:
                break;
            }
        }
    }
}

void Get_Element_Matrix(short* ids, short count, short* matrix)
{
    if (!matrix || count <= 0)
        return;
    const std::unique_ptr<tav::Progress> progress = progressFor(43771, count);
    PPRangeFiles files(PPRangeFiles::Table::Components, ids, count);
    for (short i = 0; i < count; ++i) {
        if (progress)
            progress->update(i);
        const std::unique_ptr<NkDataArray> data =
            files.loadArray(static_cast<unsigned short>(ids[i]));
        const auto* elements = data ? dynamic_cast<const Nkv*>(data->GetData(64u, 1)) : nullptr;
        if (elements && elements->GetBuffer())
            std::memcpy(matrix + 20 * i, elements->GetBuffer(),
                        std::size_t(std::min(40, elements->GetLength())));
    }
}

void Get_BIPs(short kModel, short* ids, short count, float* m1, float* m2, float* m3)
{
    const BipModel* model = nullptr;
    for (const BipModel& m : BipModels)
        if (m.kModel == kModel)
            model = &m;
    if (!model || !m1 || count <= 0)
        return;
    const std::unique_ptr<tav::Progress> progress = progressFor(43772, count);
    PPRangeFiles files(PPRangeFiles::Table::Components, ids, count);
    const int n = count;
    for (int i = 0; i < n; ++i) {
        if (progress)
            progress->update(i);
        const unsigned idI = static_cast<unsigned short>(ids[i]);
        const std::unique_ptr<NkDataArray> data = files.loadArray(idI);
        if (!data) {
            PrintfMsgBox(42991u, idI);
            continue;
        }
        for (int j = 0; j < n; ++j) {
            const unsigned idJ = static_cast<unsigned short>(ids[j]);
            if (idJ >= idI)
                continue;
            // A pair's parameters are kept once, by the component of the higher id.
            const Nkbip key(model->dataId, idJ, 0);
            const auto* item = dynamic_cast<const Nkbip*>(data->GetData(&key));
            if (!item)
                continue;
            std::vector<float> v(std::size_t(std::max(item->GetLength() / 4, 0)), 0.0f);
            const int held = item->GetFloatData(v.data(), static_cast<int>(v.size()));
            if (held < 1)
                continue;
            storeNew(m1, n, i, j, v[0]);
            if (model->symmetric)
                storeNew(m1, n, j, i, v[0]);
            if (held < 2)
                continue;
            storeNew(m1, n, j, i, v[1]);
            std::size_t next = 2;
            if (model->dataId == 112) {
                // NRTL: the third value is the non-randomness of the pair.
                if (!m2 || held < 3)
                    continue;
                storeNew(m2, n, i, j, v[2]);
                next = 3;
            }
            if (!m3)
                continue;
            if (std::size_t(held) > next)
                storeNew(m3, n, i, j, v[next]);
            if (std::size_t(held) > next + 1)
                storeNew(m3, n, j, i, v[next + 1]);
        }
    }
}

} // namespace vq4
