// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The neutral-file export of a component, in the keywords and units that the import reads.
#include "previous/compdb4/NeutralExport4.h"

#include "basekit/MsgBoxes.h"
#include "basekit/NkDippr.h"
#include "basekit/NkFile.h"
#include "basekit/Nkd.h"
#include "basekit/Nkf.h"
#include "basekit/Nks.h"
#include "basekit/Nkw.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/Nkfrm.h"
#include "compdb/PPDataBase.h"
#include "compmgmt/NeutralFile.h"
#include "platform/Files.h"
#include "resources/sharedres/ResourceChain.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace vq4 {

namespace {

using tav::nf::Form;

// Turns a component record into keyword lines and writes them as a text file. WriteNeutralFile
// loads the record and the keyword spellings, builds the whole list of lines in memory and opens
// the file only when that list is complete. For a property item, itemLines walks the import's
// keyword table and adds lines for the matching entries, while keywordOf finds the spellings for
// names, formulas, synonyms and the enclosing lines. Table and spellings run in parallel: index e
// means the same keyword in both.
std::string number(double v)
{
    char text[40];
    // Nine significant digits are enough to read a float back exactly, so 0.1f is written as
    // 0.100000001; a double is rounded to nine digits.
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
}

/// The value of a single-value item, false for another kind.
bool singleValue(const NkData* item, double& v)
{
    // When no cast fits, v keeps its old value, so callers must test the result before using it. A
    // null item also ends in false.
    if (const auto* f = dynamic_cast<const Nkf*>(item))
        v = f->GetValue();
    else if (const auto* d = dynamic_cast<const Nkd*>(item))
        v = d->GetValue();
    else if (const auto* w = dynamic_cast<const Nkw*>(item))
        v = w->GetValue();
    else
        return false;
    return true;
}

/// The keyword lines of one property item (entries of the import's table that name its id).
void itemLines(const NkData* item,
               const std::vector<std::string>& keywords,
               std::vector<std::string>& lines)
{
    const auto& table = tav::nf::keywordTable();
    const unsigned id = item->GetDataID();
    const auto* raw = dynamic_cast<const Nkv*>(item);
    for (std::size_t e = 0; e < table.size() && e < keywords.size(); ++e) {
        const tav::nf::Entry& entry = table[e];
        // The loop goes on after a match: several entries may share one id, and an item with many
        // numbers then gives a line for each of them.
        if (entry.dataId != id)
            continue;
        const std::string& kw = keywords[e];
        double v = 0.0;
        switch (entry.form) {
        case Form::Real:
        case Form::Integer:
            // Zero is not written, so a missing keyword covers both a zero and an absent value.
            if (singleValue(item, v) && v != 0.0)
                lines.push_back(kw + " " + number(v));
            break;
        case Form::UnitValue:
            // Unit code 0 is the base unit of every kind: the value is taken as it stands.
            if (singleValue(item, v) && v != 0.0)
                lines.push_back(kw + " 0 " + number(v));
            break;
        case Form::Text:
            if (const auto* s = dynamic_cast<const Nks*>(item); s && !s->GetText().empty())
                lines.push_back(kw + " " + s->GetText());
            break;
        case Form::Dippr:
            if (raw && raw->GetLength() >= 18) {
                // The raw bytes are copied into a typed view, whose Unload splits them into the
                // equation number and nine values.
                NkDippr view(id, 0);
                static_cast<Nkv&>(view) = *raw;
                unsigned eq = 0;
                double x[9] = {};
                view.Unload(eq, x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8]);
                // Slot 0 is the equation number and slots 1 to 9 map to x[0] to x[8], so slot 3
                // writes x[2]. The equation number is written even when it is 0.
                if (entry.slot == 0)
                    lines.push_back(kw + " " + std::to_string(eq));
                else if (x[entry.slot - 1] != 0.0)
                    lines.push_back(kw + " " + number(x[entry.slot - 1]));
            }
            break;
        case Form::Coefficient:
            // The slot must lie wholly inside the buffer: slot 2 takes bytes 8 to 11 and needs a
            // length of 12. Copying with memcpy avoids a misaligned float read.
            if (raw && 4 * (entry.slot + 1) <= raw->GetLength()) {
                float f = 0.0f;
                std::memcpy(&f, raw->GetBuffer() + 4 * entry.slot, 4);
                if (f != 0.0f)
                    lines.push_back(kw + " " + number(f));
            }
            break;
        case Form::Unifac:
            // The same layout with 16-bit integers: slot 3 takes bytes 6 and 7 and needs a length
            // of 8.
            if (raw && 2 * (entry.slot + 1) <= raw->GetLength()) {
                std::int16_t s = 0;
                std::memcpy(&s, raw->GetBuffer() + 2 * entry.slot, 2);
                if (s != 0)
                    lines.push_back(kw + " " + std::to_string(s));
            }
            break;
        default:
            break;
        }
    }
}

/// The spelling of the entry that has a form (the first one).
std::string keywordOf(Form form, const std::vector<std::string>& keywords)
{
    const auto& table = tav::nf::keywordTable();
    for (std::size_t e = 0; e < table.size() && e < keywords.size(); ++e)
        if (table[e].form == form)
            return keywords[e];
    return {};
}

} // namespace

int WriteNeutralFile(const std::string& path, unsigned compID)
{
    PPDataBase* db = GetCOMPDB();
    std::unique_ptr<NkCOMPDBArray> record(db ? db->LoadPPData(compID) : nullptr);
    // The record is also null when there is no database, so db can be used without a test below
    // this check.
    if (!record) {
        PrintfMsgBox(42991, compID);
        return 0;
    }
    std::string problem;
    const std::vector<std::string> keywords = tav::nf::keywordSpellings(problem);
    if (keywords.empty()) {
        PrintfMsgBox(43499, path.c_str(), problem.c_str());
        return 0;
    }
    // The header names the component and the writer; as title and remark lines the import reads
    // past them.
    std::vector<std::string> lines;
    lines.push_back(keywords[0] + " " + tav::res::loadString(43740));
    char second[600];
    // The resource text is the format, so its conversions must take an unsigned id and then a C
    // string. A result too long for the buffer is cut.
    std::snprintf(second, sizeof second, tav::res::loadString(43741).c_str(), compID,
                  db->GetCompName(compID).c_str());
    lines.push_back(keywords[1] + " " + second);
    lines.emplace_back();
    lines.push_back(keywordOf(Form::Strc, keywords));
    lines.push_back(keywordOf(Form::Id, keywords) + " " + std::to_string(compID));
    lines.push_back(keywordOf(Form::Name, keywords) + " " + db->GetCompName(compID));
    if (std::unique_ptr<NkCOMPDBArray> formulas {db->LoadPPFormulae(compID)})
        for (int i = 0; i < formulas->GetSize(); ++i)
            if (const auto* f = dynamic_cast<const Nkfrm*>(formulas->GetAt(i));
                f && !f->m_text.empty())
                lines.push_back(keywordOf(Form::Formula, keywords) + " " + f->m_text);
    if (std::unique_ptr<NkCOMPDBArray> synonyms {db->LoadPPSynonyms(compID)})
        for (int i = 0; i < synonyms->GetSize(); ++i)
            if (const auto* s = dynamic_cast<const Nksyn*>(synonyms->GetAt(i));
                s && !s->m_text.empty())
                lines.push_back(keywordOf(Form::Synonym, keywords) + " " + s->m_text);
    // The molecular weight first: the import converts per-mass values with it.
    if (const NkData* mw = record->GetData(DidMW, 1))
        itemLines(mw, keywords, lines);
    for (int i = 0; i < record->GetSize(); ++i)
        if (record->GetAt(i)->GetDataID() != DidMW)
            itemLines(record->GetAt(i), keywords, lines);
    lines.push_back(keywordOf(Form::Endc, keywords));

    // Binary mode keeps the explicit line ends as written. The file is not opened before this
    // point, so a failed load leaves an existing file as it was.
    std::FILE* f = tav::openFileToReplace(path, "wb");
    if (!f) {
        PrintfMsgBox(43499, path.c_str(), std::strerror(errno));
        return 0;
    }
    bool ok = true;
    for (const std::string& line : lines)
        ok = ok && std::fprintf(f, "%s\r\n", line.c_str()) >= 0;
    // The close stands first in the expression so that it runs even after a failed write. Buffered
    // data may fail only now, which counts as a failure too.
    ok = tav::closeWrittenFile(f) == 0 && ok;
    if (!ok)
        PrintfMsgBox(43499, path.c_str(), std::strerror(errno));
    return ok ? 1 : 0;
}

} // namespace vq4
