// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// UNIFAC subgroup parameters and group-interaction matrices of the previous engine.
#include "previous/legacycalc/UnifacTables.h"

#include "basekit/NkDataArray.h"
#include "basekit/NkUnifacBip.h"
#include "compdb/NkPAccessRec.h"
#include "compdb/Progress.h"
#include "previous/legacycalc/PPRangeFiles.h"
#include "resources/sharedres/ResourceChain.h"

#include <memory>
#include <vector>

namespace vq4 {

namespace {

/// The main group of each subgroup, with the subgroup's parameters when wanted.
std::vector<short> mainGroupsOf(const short* subgroups, int count, float* p1, float* p2, float* p3)
{
    std::vector<short> main(std::size_t(count > 0 ? count : 0), 0);
    PPRangeFiles files(PPRangeFiles::Table::Subgroups, subgroups, count);
    for (int i = 0; i < count; ++i) {
        const std::unique_ptr<CObject> obj = files.load(static_cast<unsigned short>(subgroups[i]));
        const auto* sub = dynamic_cast<const NkufSub*>(obj.get());
        if (!sub)
            continue; // a subgroup the table does not hold keeps 0
        main[std::size_t(i)] = static_cast<short>(sub->m_mainGroup);
        if (p1)
            p1[i] = sub->m_params[0];
        if (p2)
            p2[i] = sub->m_params[1];
        if (p3)
            p3[i] = sub->m_params[2];
    }
    return main;
}

/// Stores the forward value at (i, j) and the backward value at (j, i), each when not 0.
void storePair(float* m, int count, int i, int j, float forward, float backward)
{
    if (!m)
        return;
    if (forward != 0.0f)
        m[i * count + j] = forward;
    if (backward != 0.0f)
        m[j * count + i] = backward;
}

} // namespace

void Read_UNIFAC_BIP(float* m1,
                     float* m2,
                     float* m3,
                     float* p1,
                     float* p2,
                     float* p3,
                     short count,
                     short* subgroups,
                     short firstSetOnly)
{
    if (count <= 0 || !subgroups)
        return;
    std::unique_ptr<tav::Progress> progress;
    if (count > 10)
        progress = std::make_unique<tav::Progress>(tav::res::loadString(43870), count);
    const std::vector<short> main = mainGroupsOf(subgroups, count, p1, p2, p3);
    PPRangeFiles files(PPRangeFiles::Table::MainGroups, main.data(), count);
    float* matrices[3] = {m1, m2, m3};
    for (int i = 0; i < count; ++i) {
        if (progress)
            progress->update(i);
        if (main[std::size_t(i)] == 0)
            continue;
        const std::unique_ptr<NkDataArray> record =
            files.loadArray(static_cast<unsigned short>(main[std::size_t(i)]));
        if (!record)
            continue;
        for (int k = 0; k < record->GetSize(); ++k) {
            const auto* item = dynamic_cast<const Nkv*>(record->GetAt(k));
            if (!item)
                continue;
            const unsigned partner = item->GetDataID();
            for (int j = 0; j < count; ++j) {
                if (static_cast<unsigned short>(main[std::size_t(j)]) != partner)
                    continue;
                NkUnifacBip view(partner, 0);
                static_cast<Nkv&>(view) = *item;
                float x[12] = {};
                view.Unload(x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8], x[9], x[10],
                            x[11]);
                bool second = false;
                if (firstSetOnly == 0) {
                    for (int m = 0; m < 3; ++m) {
                        storePair(matrices[m], count, i, j, x[6 + 2 * m], x[7 + 2 * m]);
                        second = second || x[6 + 2 * m] != 0.0f || x[7 + 2 * m] != 0.0f;
                    }
                }
                if (firstSetOnly != 0 || !second)
                    for (int m = 0; m < 3; ++m)
                        storePair(matrices[m], count, i, j, x[2 * m], x[2 * m + 1]);
            }
        }
    }
}

void UFC_Groups(short* subgroups, short* mainGroups, short count)
{
    if (count <= 0 || !subgroups || !mainGroups)
        return;
    const std::vector<short> main = mainGroupsOf(subgroups, count, nullptr, nullptr, nullptr);
    for (int i = 0; i < count; ++i)
        mainGroups[i] = main[std::size_t(i)];
}

} // namespace vq4
