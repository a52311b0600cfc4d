// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Property data records: text moves, DIPPR bound checks, formulas, synonyms and the molecular
/// weight check.
#include "compdb/NkCOMPDBArray.h"

#include "basekit/NkDippr.h"
#include "basekit/NkUnifacBip.h"
#include "basekit/Nkbip.h"
#include "basekit/Nkf.h"
#include "basekit/Nkv.h"
#include "compdb/Correlations.h"
#include "compdb/Messages.h"
#include "compdb/NkAtomicTable.h"
#include "compdb/Nkfrm.h"
#include "compdb/PPDataBase.h"
#include "platform/Host.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// "%g" keeps six significant digits, so 0.123456789 becomes "0.123457". A value unloaded to text
// and loaded again can therefore differ slightly from the stored one.
std::string fmtG(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

/// Number of values of the interaction kinds 112 to 119.
constexpr int BipCounts[8] = {5, 1, 1, 4, 2, 1, 6, 6};

} // namespace

NkCOMPDBArray::NkCOMPDBArray() = default;

NkCOMPDBArray::NkCOMPDBArray(const NkCOMPDBArray& other)
    : NkDataArray(other)
{}

NkCOMPDBArray& NkCOMPDBArray::operator=(const NkCOMPDBArray& other)
{
    NkDataArray::operator=(other);
    return *this;
}

NkCOMPDBArray::~NkCOMPDBArray() = default;

// ---- coefficient sets ----

int NkCOMPDBArray::unloadFloats(unsigned id, std::string* texts, int n) const
{
    const auto* item = dynamic_cast<const Nkv*>(GetData(id, 1));
    if (item == nullptr)
        return 0;
    float values[8] = {0};
    const int held = item->GetFloatData(values, 8);
    for (int k = 0; k < n; ++k)
        texts[k] = k < held ? fmtG(values[k]) : std::string();
    return 1;
}

int NkCOMPDBArray::loadFloats(unsigned id, const std::string* texts, int n)
{
    // The old item goes first so that the new one replaces it instead of joining it under the same
    // id. It is not restored if storing the new values fails.
    DeleteData(id);
    float values[8] = {0};
    // An empty text converts to 0, so a field left blank is stored as a zero and not as a missing
    // value.
    for (int k = 0; k < n; ++k)
        values[k] = static_cast<float>(std::atof(texts[k].c_str()));
    auto* item = new Nkv(id, 0);
    // The item is still owned here when storing fails and must be deleted; after AddData it
    // belongs to the record.
    if (item->PutFloatData(values, n) == 0) {
        delete item;
        return 0;
    }
    AddData(item);
    return 1;
}

int NkCOMPDBArray::UnloadAvpData(unsigned id, std::string* t) const
{
    return unloadFloats(id, t, 3);
}
int NkCOMPDBArray::UnloadHenryData(unsigned id, std::string* t) const
{
    return unloadFloats(id, t, 4);
}
int NkCOMPDBArray::UnloadIghcData(unsigned id, std::string* t) const
{
    return unloadFloats(id, t, 6);
}
int NkCOMPDBArray::UnloadLvData(unsigned id, std::string* t) const
{
    return unloadFloats(id, t, 2);
}
int NkCOMPDBArray::UnloadMsrkData(unsigned id, std::string* t) const
{
    return unloadFloats(id, t, 2);
}
int NkCOMPDBArray::UnloadStData(unsigned id, std::string* t) const
{
    return unloadFloats(id, t, 2);
}
int NkCOMPDBArray::LoadAvpData(unsigned id, const std::string* t)
{
    return loadFloats(id, t, 3);
}
int NkCOMPDBArray::LoadHenryData(unsigned id, const std::string* t)
{
    return loadFloats(id, t, 4);
}
int NkCOMPDBArray::LoadIghcData(unsigned id, const std::string* t)
{
    return loadFloats(id, t, 6);
}
int NkCOMPDBArray::LoadLvData(unsigned id, const std::string* t)
{
    return loadFloats(id, t, 2);
}
int NkCOMPDBArray::LoadMsrkData(unsigned id, const std::string* t)
{
    return loadFloats(id, t, 2);
}
int NkCOMPDBArray::LoadStData(unsigned id, const std::string* t)
{
    return loadFloats(id, t, 2);
}

// ---- DIPPR ----

int NkCOMPDBArray::UnloadDipprData(unsigned id, std::string* texts) const
{
    const auto* item = dynamic_cast<const Nkv*>(GetData(id, 1));
    if (item == nullptr)
        return 0;
    // The stored item is only known to be an Nkv, so its contents are assigned to the base part of
    // a local NkDippr, whose Unload can then split them into equation, range and coefficients.
    NkDippr view(id, 0);
    static_cast<Nkv&>(view) = *item;
    unsigned eq = 0;
    double x[9] = {0};
    const int m = view.Unload(eq, x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8]);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d", static_cast<int>(eq));
    texts[0] = buf;
    // The four range values are always written, followed by the m coefficients Unload reports.
    // With m = 3, texts 1 to 7 are filled and texts 8 and 9 keep their contents.
    for (int k = 0; k < 4 + m; ++k)
        texts[k + 1] = fmtG(x[k]);
    return 1;
}

int NkCOMPDBArray::LoadDipprData(unsigned compId, double tcR, unsigned id, const std::string* texts)
{
    DeleteData(id);
    const unsigned eq = static_cast<unsigned>(std::atoi(texts[0].c_str()));
    double x[9] = {0};
    for (int k = 0; k < 9; ++k)
        x[k] = std::atof(texts[k + 1].c_str());
    int lastCoef = -1;
    // Looks for the last coefficient given, not the first gap: with "1.5", "", "0" and two empty
    // texts, lastCoef is 2 and the gap counts as a 0 coefficient.
    for (int k = 0; k < 5; ++k)
        if (!texts[5 + k].empty())
            lastCoef = k;
    // With no coefficient at all nothing is added, and the old item has already been deleted, so
    // clearing the coefficient fields removes the correlation from the record.
    if (lastCoef < 0)
        return 0;
    auto* item = new NkDippr(id, 0);
    // Coefficients up to the last non-empty text are kept, zeros before it included.
    for (int k = lastCoef + 1; k < 5; ++k)
        x[4 + k] = 0.0;
    item->Load(eq, x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8]);

    if (tcR != 0.0) {
        // Degrees Rankine to kelvin, the unit of the correlation's temperatures: 1165.14 R gives
        // 647.3 K.
        const double tc = tcR * 5.0 / 9.0;
        std::string name;
        GetDIPPRName(name, id);
        using tav::compdb::format;
        using tav::compdb::messageBox;
        // Equations 106 and 114 are written in terms of 1 - T/Tc, so a bound at or above the
        // critical temperature is reported instead of being evaluated.
        const bool critical = eq == 106 || eq == 114;
        // Compares a bound value as entered with the one the correlation gives at that
        // temperature. False comes back only for a bound rejected against the critical
        // temperature; a mismatch or a missing bound shows a message and still returns true.
        auto checkEnd = [&](double t, double v, const char* end) -> bool {
            if (t > 0.0) {
                if (critical && t >= tc) {
                    messageBox(format("%s\r\n\r\nFor the component %u\r\nthe specified %s "
                                      "temperature %g\r\nis greater than the\r\ncritical "
                                      "temperature %g",
                                      name.c_str(), compId, end, t, tc));
                    return false;
                }
                const double c = CalcDippr(item, t, tc);
                // The difference is taken relative to the larger magnitude: 100 entered against 98
                // calculated gives 0.02 and a message, while 99.5 gives 0.005 and none. The test
                // on d avoids dividing by zero when both are 0.
                const double d = std::max(std::fabs(c), std::fabs(v));
                if (d > 0.0 && std::fabs((v - c) / d) > 0.01)
                    messageBox(format("%s\r\n\r\nFor the component %u\r\nthe specified %s bound "
                                      "%g\r\ndiffers significantly to the\r\ncalculated %s bound "
                                      "%g\r\nat the temperature %g K",
                                      name.c_str(), compId, end, v, end, c, t));
            } else {
                messageBox(format("%s\r\n\r\nFor the component %u\r\nno %s bound values are "
                                  "specified",
                                  name.c_str(), compId, end));
            }
            return true;
        };
        // The upper bound is checked only if the lower one was not rejected. Neither outcome stops
        // the item from being added below.
        if (checkEnd(x[0], x[1], "lower"))
            checkEnd(x[2], x[3], "upper");
    }
    AddData(item);
    return 1;
}

// ---- component interaction values ----

int NkCOMPDBArray::UnloadCompBIPData(unsigned otherId, std::string* texts) const
{
    int found = 0;
    int offset = 0;
    // Each kind has a fixed place in the 26 texts, set by the counts of the kinds before it: 112
    // takes texts 0 to 4, 113 text 5, 114 text 6, 115 texts 7 to 10, and so on up to 119 at 20 to
    // 25.
    for (unsigned kind = 112; kind <= 119; ++kind) {
        const int n = BipCounts[kind - 112];
        Nkbip key(kind, otherId, 0);
        const auto* item = dynamic_cast<const Nkbip*>(GetData(&key));
        if (item) {
            float v[8] = {0};
            const int held = item->GetFloatData(v, 8);
            for (int k = 0; k < n; ++k)
                texts[offset + k] = k < held ? fmtG(v[k]) : std::string();
            found = 1;
        }
        // The offset advances for absent kinds too, which keeps later kinds in their places. The
        // texts of an absent kind are left as they were, so the caller should clear them
        // beforehand.
        offset += n;
    }
    return found;
}

int NkCOMPDBArray::LoadCompBIPData(unsigned otherId, const std::string* texts)
{
    int offset = 0;
    for (unsigned kind = 112; kind <= 119; ++kind) {
        const int n = BipCounts[kind - 112];
        Nkbip key(kind, otherId, 0);
        // The key names both the kind and the other component, so values held for other partners
        // stay in the record.
        DeleteData(&key);
        float v[8] = {0};
        for (int k = 0; k < n; ++k)
            v[k] = static_cast<float>(std::atof(texts[offset + k].c_str()));
        auto* item = new Nkbip(kind, otherId, 0);
        if (item->PutFloatData(v, n) > 0)
            AddData(item);
        else
            delete item;
        offset += n;
    }
    return 1;
}

// ---- UNIFAC group interactions ----

int NkCOMPDBArray::UnloadUnifacBIPData(unsigned partnerId, std::string* texts) const
{
    // The partner group's number serves directly as the data id in this kind of record.
    const auto* item = dynamic_cast<const Nkv*>(GetData(partnerId, 1));
    if (item == nullptr)
        return 0;
    NkUnifacBip view(partnerId, 0);
    static_cast<Nkv&>(view) = *item;
    view.Unload(texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6], texts[7],
                texts[8], texts[9], texts[10], texts[11]);
    return 1;
}

int NkCOMPDBArray::LoadUnifacBIPData(unsigned partnerId, const std::string* texts)
{
    DeleteData(partnerId);
    auto* item = new NkUnifacBip(partnerId, 0);
    // If the texts cannot be loaded, the new item is discarded and 0 returned; the previous item
    // for this partner has already been deleted.
    if (item->Load(texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6], texts[7],
                   texts[8], texts[9], texts[10], texts[11]) == 0) {
        delete item;
        return 0;
    }
    AddData(item);
    return 1;
}

// ---- formulas and synonyms ----

int NkCOMPDBArray::UnloadFormulae(unsigned, std::string* texts) const
{
    // The position in the record decides the text slot. Slots without an entry are not cleared,
    // and the result only tells whether the record holds anything.
    for (int i = 0; i < GetSize() && i < 4; ++i)
        if (const auto* f = dynamic_cast<const Nkfrm*>(GetAt(i)))
            texts[i] = f->m_text;
    return GetSize() > 0 ? 1 : 0;
}

int NkCOMPDBArray::LoadFormulae(unsigned compId, const std::string* texts)
{
    Empty();
    NkAtomicTable atoms;
    int added = 0;
    for (int i = 0; i < 4; ++i) {
        if (texts[i].empty())
            continue;
        std::string normal;
        // Only the fourth text is parsed leniently. The result is not used: unknown symbols have
        // been reported by then, and the normalised formula is stored regardless.
        atoms.ParseFormula(normal, texts[i], i == 3 ? 1 : 0);
        // Blank texts leave no gap in the record, so formulas given in slots 0 and 2 come back
        // from UnloadFormulae in slots 0 and 1.
        Add(new Nkfrm(compId, normal));
        added = 1;
    }
    return added;
}

int NkCOMPDBArray::UnloadSynonyms(unsigned, std::string* texts) const
{
    for (int i = 0; i < GetSize() && i < 8; ++i)
        if (const auto* s = dynamic_cast<const Nksyn*>(GetAt(i)))
            texts[i] = s->m_text;
    return GetSize() > 0 ? 1 : 0;
}

// Replaces the whole record, as LoadFormulae does, but stores the texts unchanged. If all eight
// are empty, the record ends up empty and 0 is returned.
int NkCOMPDBArray::LoadSynonyms(unsigned compId, const std::string* texts)
{
    Empty();
    int added = 0;
    for (int i = 0; i < 8; ++i) {
        if (texts[i].empty())
            continue;
        Add(new Nksyn(compId, texts[i]));
        added = 1;
    }
    return added;
}

int NkCOMPDBArray::CheckMW(unsigned compId)
{
    PPDataBase* db = GetCOMPDB();
    if (db == nullptr)
        return 1;
    // This is the component's property record, separate from the formula record the method runs
    // on. It is loaded for this check and freed on return.
    std::unique_ptr<NkCOMPDBArray> record(db->LoadPPData(compId));
    if (!record)
        return 1;
    float mwf = 0.0f;
    // Without a stored weight there is nothing to compare with, which counts as no objection. The
    // test also keeps 0 out of the division below.
    if (!record->UnloadFloatData(mwf, DidMW) || mwf == 0.0f)
        return 1;
    double mw = mwf;
    NkAtomicTable atoms;
    int result = 1;
    std::unique_ptr<Nkv> elist;
    for (int i = 0; i < GetSize(); ++i) {
        const auto* f = dynamic_cast<const Nkfrm*>(GetAt(i));
        if (f == nullptr)
            continue;
        const double m = atoms.CalculateMW(f->m_text);
        // The tolerance is relative, 0.01 percent: against a stored 18.015, a formula weight of
        // 18.0153 passes, while 18.02 is off by about 0.00028 and brings up the question.
        if (std::fabs(mw - m) / mw > 0.0001) {
            const int answer = tav::compdb::messageBox(
                tav::compdb::format(
                    "Warning: \tComponent: %u\r\n\tFormula: %s\r\n\r\nThe formula MW <%g> does "
                    "not\r\nmatch the component MW <%g>\r\n\r\nYES: Leave the component MW "
                    "unchanged\r\n\ti.e. do not adopt the formula MW\r\n\r\nNO:  Adopt the "
                    "formula MW as the new\r\n\tcomponent MW",
                    compId, f->m_text.c_str(), m, mw),
                tav::MbYesNo | tav::MbIconQuestion);
            if (answer == tav::IdYes) {
                result = 0;
                // A formula whose weight the user declines is passed over as a source for the
                // element list as well.
                continue;
            }
            // Formulas later in the record are compared with the adopted weight, not with the one
            // first loaded.
            mw = m;
            record->LoadFloatData(DidMW, mw);
        }
        // The element list comes from the first formula that agrees or is adopted and yields one;
        // later formulas are only checked for weight.
        if (!elist)
            elist.reset(atoms.BuildElist(f->m_text));
    }
    if (elist) {
        // release hands the list over to the record, so elist must not delete it as well. The
        // record itself stays owned here and is only lent to StorePPData.
        record->ReplaceData(elist.release());
        db->StorePPData(record.get(), compId);
    }
    return result;
}
