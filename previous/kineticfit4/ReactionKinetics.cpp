// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/kineticfit4/ReactionKinetics.h"

#include "basekit/Nka.h"
#include "basekit/Nkv.h"
#include "previous/kineticfit4/AnalysisKeys.h"

#include <cstring>

namespace vq4 {

namespace {

// Converts reaction kinetics between records in memory and byte items in the settings. Storing
// packs a record with ToBytes and files it by reaction number in a nested container under
// KeyReactionKinetics; loading finds the same item and unpacks it with FromBytes. The small put
// and get helpers fix the byte order, low byte first, and both directions must agree on every
// offset. They do no bounds checks, so callers size or check the buffer first.
void putRateU16(std::vector<std::uint8_t>& b, std::size_t at, unsigned v)
{
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

unsigned getRateU16(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return static_cast<unsigned>(b[at]) | (static_cast<unsigned>(b[at + 1]) << 8);
}

// Doubles as 8-byte little-endian IEEE values (the host's own order on this platform).
void putRateReal(std::vector<std::uint8_t>& b, std::size_t at, double v)
{
    std::uint64_t bits = 0;
    // Copying the bits with memcpy avoids reading a double through a pointer of another type,
    // which the language leaves undefined.
    std::memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((bits >> (8 * i)) & 0xFF);
}

double getRateReal(const std::vector<std::uint8_t>& b, std::size_t at)
{
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= static_cast<std::uint64_t>(b[at + static_cast<std::size_t>(i)]) << (8 * i);
    double v = 0.0;
    std::memcpy(&v, &bits, 8);
    return v;
}

// The byte view of a kinetics item (the typed views of Nkv reach its bytes).
class ReactionKineticsBytes : public Nkv
{
public:
    explicit ReactionKineticsBytes(unsigned id)
        : Nkv(id, 0)
    {}
    using Nkv::bytes;
};

// Returns null when the key is absent or holds something else. The array comes back writable even
// from const settings, which lets StoreReactionKinetics change it in place.
UnitOpDataArray* kineticsContainer(const UnitOpDataArray& settings)
{
    const auto* item = dynamic_cast<const Nka*>(settings.GetData(KeyReactionKinetics, 1));
    return item ? dynamic_cast<UnitOpDataArray*>(item->GetArray()) : nullptr;
}

} // namespace

bool ReactionComponentTerms::isZero() const
{
    return stoich == 0.0 && expFactor == 0.0 && adsorbFactor == 0.0 && adsorbEnergy == 0.0 &&
           adsorbExponent == 0.0;
}

// Layout: the entry count in bytes 0 and 1, six doubles from byte 2, then one block per kept
// component with its id in two bytes and five doubles from offset 8. The id must fit in 16 bits,
// as higher bits are cut off.
std::vector<std::uint8_t> ReactionKineticsRecord::ToBytes() const
{
    std::vector<const ReactionComponentTerms*> kept;
    // Components whose terms are all zero are not written, so a record read back can have fewer
    // components than the one stored.
    for (const ReactionComponentTerms& c : components)
        if (!c.isZero())
            kept.push_back(&c);
    std::vector<std::uint8_t> b(
        ReactionKineticsHeaderBytes + ReactionKineticsEntryBytes * kept.size(), 0);
    putRateU16(b, 0, static_cast<unsigned>(kept.size()));
    const double values[] = {frequencyFactor, activationEnergy, beta,
                             heatOfReaction,  xExponent,        yExponent};
    for (int i = 0; i < 6; ++i)
        putRateReal(b, 2 + 8 * static_cast<std::size_t>(i), values[i]);
    std::size_t at = ReactionKineticsHeaderBytes;
    for (const ReactionComponentTerms* c : kept) {
        putRateU16(b, at, c->component);
        const double terms[] = {c->stoich, c->expFactor, c->adsorbFactor, c->adsorbEnergy,
                                c->adsorbExponent};
        for (int i = 0; i < 5; ++i)
            putRateReal(b, at + 8 + 8 * static_cast<std::size_t>(i), terms[i]);
        at += ReactionKineticsEntryBytes;
    }
    return b;
}

bool ReactionKineticsRecord::FromBytes(const std::vector<std::uint8_t>& b)
{
    // Both length checks come before the first write, so a refused buffer leaves the record
    // unchanged. A buffer longer than its count requires is accepted and the rest ignored.
    if (b.size() < static_cast<std::size_t>(ReactionKineticsHeaderBytes))
        return false;
    const unsigned m = getRateU16(b, 0);
    if (b.size() <
        ReactionKineticsHeaderBytes + static_cast<std::size_t>(m) * ReactionKineticsEntryBytes)
        return false;
    // The order of these pointers must match the value list in ToBytes, because the bytes carry no
    // field names. The same holds for the component terms below.
    double* values[] = {&frequencyFactor, &activationEnergy, &beta,
                        &heatOfReaction,  &xExponent,        &yExponent};
    for (int i = 0; i < 6; ++i)
        *values[i] = getRateReal(b, 2 + 8 * static_cast<std::size_t>(i));
    components.assign(m, ReactionComponentTerms {});
    std::size_t at = ReactionKineticsHeaderBytes;
    for (ReactionComponentTerms& c : components) {
        c.component = getRateU16(b, at);
        double* terms[] = {&c.stoich, &c.expFactor, &c.adsorbFactor, &c.adsorbEnergy,
                           &c.adsorbExponent};
        for (int i = 0; i < 5; ++i)
            *terms[i] = getRateReal(b, at + 8 + 8 * static_cast<std::size_t>(i));
        at += ReactionKineticsEntryBytes;
    }
    return true;
}

int LoadReactionKinetics(const UnitOpDataArray& settings, int reaction, ReactionKineticsRecord& out)
{
    // Reset first, so that each return of 0 leaves a default record and not data from an earlier
    // call.
    out = ReactionKineticsRecord {};
    const UnitOpDataArray* container = kineticsContainer(settings);
    if (!container || reaction <= 0)
        return 0;
    const auto* item =
        dynamic_cast<const Nkv*>(container->GetData(static_cast<unsigned>(reaction), 1));
    if (!item)
        return 0;
    ReactionKineticsRecord read;
    const std::vector<std::uint8_t> bytes(item->GetBuffer(), item->GetBuffer() + item->GetLength());
    if (!read.FromBytes(bytes))
        return 0;
    out = std::move(read);
    return 1;
}

void StoreReactionKinetics(UnitOpDataArray& settings,
                           int reaction,
                           const ReactionKineticsRecord& record)
{
    if (reaction <= 0)
        return;
    UnitOpDataArray* container = kineticsContainer(settings);
    if (!container) {
        // Whatever sits under the key could not be used as a container, so it is removed before a
        // new one takes its place.
        settings.DeleteData(KeyReactionKinetics);
        container = new UnitOpDataArray;
        settings.AddData(new Nka(KeyReactionKinetics, container));
    }
    // Removing the old item first keeps one record per reaction number.
    container->DeleteData(static_cast<unsigned>(reaction));
    const std::vector<std::uint8_t> bytes = record.ToBytes();
    ReactionKineticsBytes view(static_cast<unsigned>(reaction));
    view.bytes() = bytes;
    // The cast makes the copy a plain Nkv, so the container does not hold an object of the local
    // helper class, which serves just to reach the bytes.
    container->AddData(new Nkv(static_cast<const Nkv&>(view)));
}

} // namespace vq4
