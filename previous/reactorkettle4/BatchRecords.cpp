// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's record-valued items as the input commands write them: the kinetics
/// record of a reaction from its constants and coefficient grid, and the schedule records of
/// the profiles, feeds and draws from their grids (trimmed, changes summed back).
#include "previous/reactorkettle4/BatchRecords.h"

#include "basekit/NkMatrix.h"
#include "basekit/Nka.h"
#include "basekit/Nkv.h"
#include "compdb/NkCompArray.h"
#include "previous/kineticfit4/ReactionKinetics.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vq4 {

namespace {

/// A zero-filled raw block the writers fill.
class BatchRecordBlock : public Nkv
{
public:
    // Builds the raw byte records that the input commands store for kinetics and schedules.
    // WriteBatchKinetics replaces one reaction's record inside item 18. ScheduleGrid and
    // BuildScheduleRecord are counterparts: the first turns stored absolute rows into the changes
    // a user edits, the second sums them back. A schedule record has a 16-byte head of 16-bit
    // words, then 16 bytes per row, time before value.
    BatchRecordBlock(unsigned id, int length)
        : Nkv(id, length)
    {}
    // Stores the low 16 bits, low byte first; higher bits are lost.
    void word(int at, unsigned v)
    {
        bytes()[std::size_t(at)] = std::uint8_t(v & 0xFF);
        bytes()[std::size_t(at) + 1] = std::uint8_t((v >> 8) & 0xFF);
    }
    void real(int at, double v) { std::memcpy(bytes().data() + at, &v, sizeof v); }
    void copy(const std::vector<std::uint8_t>& from)
    {
        std::memcpy(bytes().data(), from.data(), std::min(from.size(), bytes().size()));
    }
};

} // namespace

void WriteBatchKinetics(UnitOpDataArray& data,
                        unsigned r,
                        double freqFactor,
                        double actEnergy,
                        double beta,
                        double heatOfReaction,
                        const NkMatrix& coefficients,
                        const NkCompArray& comps)
{
    auto* set = dynamic_cast<Nka*>(data.GetData(18, 1));
    if (!set) {
        set = new Nka(18, new UnitOpDataArray);
        data.AddData(set);
    }
    auto* nested = dynamic_cast<NkDataArray*>(set->GetArray());
    if (!nested)
        return;
    // The old record goes first, since the new one is added under the same data ID.
    nested->DeleteData(r);
    // The rate fit's record of a reaction has this layout; its writer leaves out the rows of
    // zeros.
    ReactionKineticsRecord k;
    k.frequencyFactor = freqFactor;
    k.activationEnergy = actEnergy;
    k.beta = beta;
    k.heatOfReaction = heatOfReaction;
    for (int i = 0; i < coefficients.GetRows(); ++i) {
        ReactionComponentTerms t;
        t.component = unsigned(comps.GetCompID(i));
        double* terms[] = {&t.stoich, &t.expFactor, &t.adsorbFactor, &t.adsorbEnergy,
                           &t.adsorbExponent};
        // Columns map to terms by position. A grid with fewer than five columns leaves the
        // remaining terms at their defaults, and further columns are ignored.
        for (int c = 0; c < coefficients.GetCols() && c < 5; ++c)
            *terms[c] = coefficients(i, c);
        k.components.push_back(t);
    }
    const std::vector<std::uint8_t> bytes = k.ToBytes();
    auto* rec = new BatchRecordBlock(r, int(bytes.size()));
    rec->copy(bytes);
    nested->AddData(rec);
}

NkMatrix ScheduleGrid(const std::vector<std::pair<double, double>>& stored,
                      int n,
                      int timeMode,
                      int valueMode,
                      double base)
{
    NkMatrix grid(n, 2, 0.0);
    const int kept = std::min(n, int(stored.size()));
    for (int i = 0; i < kept; ++i) {
        grid(i, 0) = stored[std::size_t(i)].first;
        grid(i, 1) = stored[std::size_t(i)].second;
    }
    // Running from the last row up keeps the previous row absolute until it has been subtracted:
    // 10, 30, 35 become 10, 20, 5. Rows past the stored ones stay 0.
    if (timeMode == 1)
        for (int i = kept - 1; i >= 0; --i)
            grid(i, 0) -= i > 0 ? grid(i - 1, 0) : 0.0;
    if (valueMode == 1)
        for (int i = kept - 1; i >= 0; --i)
            grid(i, 1) -= i > 0 ? grid(i - 1, 1) : base;
    return grid;
}

Nkv* BuildScheduleRecord(unsigned id,
                         const NkMatrix& grid,
                         unsigned units,
                         int timeMode,
                         int valueMode,
                         double base,
                         bool sumValues)
{
    // The cells left after the trailing zeros, counted in row order.
    int cells = 2 * grid.GetRows();
    // Cell k lies in row k / 2, column k % 2. For rows (0, 300), (10, 0), (0, 0) the count drops
    // from 6 to 3, and rounding up keeps 2 rows, so a row with a time but a zero value survives.
    while (cells > 0 && grid((cells - 1) / 2, (cells - 1) % 2) == 0.0)
        --cells;
    if (cells == 0)
        return nullptr;
    const int n = (cells + 1) / 2;
    auto* rec = new BatchRecordBlock(id, 16 + 16 * n);
    rec->word(0, units);
    rec->word(2, unsigned(n));
    rec->word(4, unsigned(timeMode));
    rec->word(6, unsigned(valueMode));
    double t = 0.0, v = base;
    for (int i = 0; i < n; ++i) {
        // In change mode the entries 10, 20, 5 are stored as 10, 30, 35. Values sum the same way
        // but start from base: with base 300, changes of 20 and -5 give 320 and 315.
        t = timeMode == 1 ? t + grid(i, 0) : grid(i, 0);
        v = valueMode == 1 && sumValues ? v + grid(i, 1) : grid(i, 1);
        rec->real(16 + 16 * i, t);
        rec->real(24 + 16 * i, v);
    }
    return rec;
}

Nkv* BuildScheduleHeader(unsigned id, unsigned units, int timeMode, int valueMode)
{
    // The row count at offset 2 is left at its initial zero.
    auto* rec = new BatchRecordBlock(id, 16);
    rec->word(0, units);
    rec->word(4, unsigned(timeMode));
    rec->word(6, unsigned(valueMode));
    return rec;
}

} // namespace vq4
