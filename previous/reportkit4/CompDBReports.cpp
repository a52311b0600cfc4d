// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The component database listings.
#include "previous/reportkit4/CompDBReports.h"

#include "basekit/DocHelpers.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkDataArray.h"
#include "basekit/NkDataFile.h"
#include "basekit/NkRptDoc.h"
#include "basekit/Nkf.h"
#include "basekit/Nks.h"
#include "compdb/ClassBits.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/NkPAccessRec.h"
#include "compdb/Nkfrm.h"
#include "compdb/PPDataBase.h"
#include "compdb/Progress.h"
#include "previous/unitkit4/EUConvert4.h"
#include "resources/sharedres/ResourceChain.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <memory>

namespace vq4 {

namespace {

struct Database
{
    unsigned flag;
    unsigned firstId;
};
const Database kDatabases[] = {{0x40, 1}, {0x20, 6001}, {0x08, 8001}};

struct SortRow
{
    unsigned id;
    unsigned format;
    int quantity;
    unsigned second;
    unsigned secondFormat;
    int secondQuantity;
    unsigned title;
    unsigned heading;
};
const SortRow kSortRows[] = {
    {1, 43561, 0, 9, 43560, 18, 43575, 43576},  {9, 43560, 18, 1, 43561, 0, 43573, 43574},
    {41, 43562, 0, 1, 43561, 0, 43577, 43578},  {19, 43880, 45, 1, 43561, 0, 43623, 43624},
    {18, 43880, 44, 1, 43561, 0, 43625, 43626},
};

/// The title and column heading that the page header of the listing built last shows.
std::string s_title;
std::string s_heading;

std::string resText(unsigned id)
{
    return tav::res::loadString(id);
}

std::string format(unsigned id, ...)
{
    const std::string f = resText(id);
    char buffer[600];
    va_list args;
    va_start(args, id);
    std::vsnprintf(buffer, sizeof buffer, f.c_str(), args);
    va_end(args);
    return buffer;
}

std::string cut(const std::string& s, std::size_t n)
{
    return s.size() > n ? s.substr(0, n) : s;
}

std::string listingTitle(unsigned id)
{
    return resText(43559) + " " + resText(id);
}

bool passesClasses(const NkPAccessRec& rec, const unsigned char classes[4])
{
    if (!(classes[0] | classes[1] | classes[2] | classes[3]))
        return true;
    for (int i = 0; i < 4; ++i)
        if (rec.m_classBits[i] & classes[i])
            return true;
    return false;
}

/// The accessible databases' ids with an access record that passes the class selection.
std::vector<unsigned> listedIds(PPDataBase& db)
{
    unsigned char classes[4] = {0, 0, 0, 0};
    GetClassBits(classes, 4);
    const unsigned flags = GetAccessCOMPDBFlags();
    std::vector<unsigned> ids;
    for (const Database& d : kDatabases) {
        if (!(flags & d.flag))
            continue;
        const unsigned next = db.GetNextCompID(d.firstId);
        for (unsigned id = d.firstId; id < next; ++id)
            if (const NkPAccessRec* rec = db.GetPPAccessRec(id))
                if (passesClasses(*rec, classes))
                    ids.push_back(id);
    }
    return ids;
}

std::string textOf(const NkData* item)
{
    if (const auto* s = dynamic_cast<const Nks*>(item))
        return s->GetText();
    if (const auto* f = dynamic_cast<const Nkfrm*>(item))
        return f->m_text;
    return std::string();
}

std::vector<std::string> texts(NkCOMPDBArray* record)
{
    std::vector<std::string> out;
    std::unique_ptr<NkCOMPDBArray> owned(record);
    if (owned)
        for (int i = 0; i < owned->GetSize(); ++i)
            out.push_back(textOf(owned->GetAt(i)));
    return out;
}

std::string mwText(const NkPAccessRec* rec)
{
    return format(43561, rec ? double(rec->m_mw) : 0.0);
}

std::string firstFormula(PPDataBase& db, unsigned id)
{
    const std::vector<std::string> f = texts(db.LoadPPFormulae(id));
    return f.empty() ? std::string() : cut(f.front(), 24);
}

/// Merges the sorted index of every accessible database, keeping the entries that pass the
/// class selection: (component id, text) in text order.
std::vector<std::pair<unsigned, std::string>> mergedIndex(PPDataBase& db, bool synonyms)
{
    unsigned char classes[4] = {0, 0, 0, 0};
    GetClassBits(classes, 4);
    const unsigned flags = GetAccessCOMPDBFlags();
    std::vector<std::pair<unsigned, std::string>> all;
    for (const Database& d : kDatabases) {
        if (!(flags & d.flag))
            continue;
        PPFile* file = db.VerifyPPFilePtr(d.firstId);
        if (!file)
            continue;
        std::unique_ptr<NkDataArray> index(synonyms ? file->LoadSortedSynonymIndex()
                                                    : file->LoadSortedFormulaIndex());
        if (!index)
            continue;
        for (int i = 0; i < index->GetSize(); ++i) {
            const NkData* item = index->GetAt(i);
            const NkPAccessRec* rec = db.GetPPAccessRec(item->GetDataID());
            if (rec && passesClasses(*rec, classes))
                all.emplace_back(item->GetDataID(), textOf(item));
        }
    }
    std::stable_sort(all.begin(), all.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    return all;
}

void open(std::vector<std::string> lines, const std::string& title)
{
    if (lines.empty()) {
        BeepMsgBox(43007, 0, 0, 0);
        return;
    }
    auto* doc = new NkRptDoc(new std::vector<std::string>(std::move(lines)), ListingPageHeader);
    doc->SetTitle(title);
    LaunchNewDocument(doc);
}

} // namespace

int ListingPageHeader(std::string& line, int width, int index)
{
    switch (index) {
    case 0: {
        const int blanks = std::max(0, (width - static_cast<int>(s_title.size())) / 2);
        line = std::string(static_cast<std::size_t>(blanks), ' ') + s_title;
        return static_cast<int>(line.size());
    }
    case 1:
    case 3:
        line.clear();
        return 0;
    case 2:
        line = s_heading;
        return static_cast<int>(line.size());
    default:
        return 4;
    }
}

std::vector<std::string> BuildFormulaListing(std::string& title)
{
    title = s_title = listingTitle(43566);
    s_heading = resText(43567);
    std::vector<std::string> lines;
    PPDataBase* db = GetCOMPDB();
    if (!db)
        return lines;
    const auto index = mergedIndex(*db, false);
    tav::Progress progress(resText(42984), static_cast<int>(index.size()));
    for (std::size_t i = 0; i < index.size(); ++i) {
        progress.update(static_cast<int>(i + 1));
        const NkPAccessRec* rec = db->GetPPAccessRec(index[i].first);
        lines.push_back(format(43568, cut(index[i].second, 24).c_str(), index[i].first,
                               rec ? double(rec->m_mw) : 0.0, rec ? rec->m_name.c_str() : ""));
    }
    return lines;
}

std::vector<std::string> BuildSynonymListing(std::string& title)
{
    title = s_title = listingTitle(43569);
    s_heading = resText(43570);
    std::vector<std::string> lines;
    PPDataBase* db = GetCOMPDB();
    if (!db)
        return lines;
    const auto index = mergedIndex(*db, true);
    tav::Progress progress(resText(42984), static_cast<int>(index.size()));
    for (std::size_t i = 0; i < index.size(); ++i) {
        progress.update(static_cast<int>(i + 1));
        const NkPAccessRec* rec = db->GetPPAccessRec(index[i].first);
        lines.push_back(format(43571, cut(index[i].second, 32).c_str(), index[i].first,
                               rec ? double(rec->m_mw) : 0.0,
                               cut(firstFormula(*db, index[i].first), 20).c_str()));
    }
    return lines;
}

std::vector<std::string> BuildCompIDListing(std::string& title)
{
    title = s_title = listingTitle(43563);
    s_heading = resText(43564);
    std::vector<std::string> lines;
    PPDataBase* db = GetCOMPDB();
    if (!db)
        return lines;
    const std::vector<unsigned> ids = listedIds(*db);
    lines.reserve(ids.size() * 2);
    tav::Progress progress(resText(42984), static_cast<int>(ids.size()));
    for (std::size_t k = 0; k < ids.size(); ++k) {
        progress.update(static_cast<int>(k + 1));
        const unsigned id = ids[k];
        const std::vector<std::string> formulas = texts(db->LoadPPFormulae(id));
        const std::vector<std::string> synonyms = texts(db->LoadPPSynonyms(id));
        const std::size_t n = std::max<std::size_t>({formulas.size(), synonyms.size(), 1});
        char idText[16];
        std::snprintf(idText, sizeof idText, "%4u", id);
        const std::string mw = mwText(db->GetPPAccessRec(id));
        for (std::size_t i = 0; i < n; ++i) {
            const std::string first =
                i == 0 ? idText : std::string(std::string(idText).size(), ' ');
            const std::string second = i == 0 ? mw : std::string(mw.size(), ' ');
            lines.push_back(format(43565, first.c_str(), second.c_str(),
                                   i < formulas.size() ? cut(formulas[i], 20).c_str() : "",
                                   i < synonyms.size() ? cut(synonyms[i], 32).c_str() : ""));
        }
    }
    return lines;
}

std::vector<std::string> BuildCASListing(std::string& title)
{
    title = s_title = listingTitle(43881);
    s_heading = resText(43882);
    std::vector<std::string> lines;
    PPDataBase* db = GetCOMPDB();
    if (!db)
        return lines;
    const std::vector<unsigned> ids = listedIds(*db);
    std::vector<std::pair<std::string, unsigned>> entries;
    {
        tav::Progress progress(resText(42983), static_cast<int>(ids.size()));
        for (std::size_t k = 0; k < ids.size(); ++k) {
            progress.update(static_cast<int>(k + 1));
            std::string cas;
            db->GetCASNo(cas, ids[k]);
            if (cas.empty())
                continue;
            char padded[64];
            std::snprintf(padded, sizeof padded, "%12s", cut(cas, 60).c_str());
            entries.emplace_back(padded, ids[k]);
        }
    }
    // Byte order of the padded texts: shorter numbers come first.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    tav::Progress progress(resText(42984), static_cast<int>(entries.size()));
    for (std::size_t k = 0; k < entries.size(); ++k) {
        progress.update(static_cast<int>(k + 1));
        const NkPAccessRec* rec = db->GetPPAccessRec(entries[k].second);
        lines.push_back(format(43883, entries[k].first.c_str(), entries[k].second,
                               mwText(rec).c_str(), rec ? rec->m_name.c_str() : "",
                               firstFormula(*db, entries[k].second).c_str()));
    }
    return lines;
}

std::vector<std::string> BuildPropertyListing(unsigned propertyId, std::string& title)
{
    std::vector<std::string> lines;
    const SortRow* row = nullptr;
    for (const SortRow& r : kSortRows)
        if (r.id == propertyId)
            row = &r;
    if (!row)
        return lines;
    title = s_title = listingTitle(row->title);
    if (row->quantity)
        s_heading = format(row->heading, GetEUString(row->quantity, -1),
                           GetEUString(row->secondQuantity, -1));
    else
        s_heading = format(row->heading, GetEUString(row->secondQuantity, -1));
    PPDataBase* db = GetCOMPDB();
    if (!db)
        return lines;
    struct Entry
    {
        float value, second;
        unsigned id;
    };
    std::vector<Entry> entries;
    const std::vector<unsigned> ids = listedIds(*db);
    {
        tav::Progress progress(resText(42983), static_cast<int>(ids.size()));
        for (std::size_t k = 0; k < ids.size(); ++k) {
            progress.update(static_cast<int>(k + 1));
            std::unique_ptr<NkCOMPDBArray> data(db->LoadPPData(ids[k]));
            if (!data)
                continue;
            const auto* value = dynamic_cast<const Nkf*>(data->GetData(row->id, 1));
            if (!value)
                continue;
            const auto* second = dynamic_cast<const Nkf*>(data->GetData(row->second, 1));
            entries.push_back({value->GetValue(), second ? second->GetValue() : 0.0f, ids[k]});
        }
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.value < b.value || (a.value == b.value && a.id < b.id);
    });
    const std::string valueFormat = resText(row->format), secondFormat = resText(row->secondFormat);
    tav::Progress progress(resText(42984), static_cast<int>(entries.size()));
    for (std::size_t k = 0; k < entries.size(); ++k) {
        progress.update(static_cast<int>(k + 1));
        const Entry& e = entries[k];
        char value[64], second[64];
        std::snprintf(value, sizeof value, valueFormat.c_str(),
                      GetUserValue(double(e.value), row->quantity, -1));
        std::snprintf(second, sizeof second, secondFormat.c_str(),
                      GetUserValue(double(e.second), row->secondQuantity, -1));
        std::string secondText = second;
        if (e.second == 0.0f)
            secondText.assign(secondText.size(), ' ');
        lines.push_back(format(43572, value, secondText.c_str(), e.id,
                               db->GetCompName(e.id).c_str(), firstFormula(*db, e.id).c_str()));
    }
    return lines;
}

void ReportByFormula()
{
    std::string title;
    std::vector<std::string> lines = BuildFormulaListing(title);
    open(std::move(lines), title);
}

void ReportBySynonym()
{
    std::string title;
    std::vector<std::string> lines = BuildSynonymListing(title);
    open(std::move(lines), title);
}

void ReportByCompID()
{
    std::string title;
    std::vector<std::string> lines = BuildCompIDListing(title);
    open(std::move(lines), title);
}

void ReportByCASNo()
{
    std::string title;
    std::vector<std::string> lines = BuildCASListing(title);
    open(std::move(lines), title);
}

void ReportByProperty(unsigned propertyId)
{
    std::string title;
    std::vector<std::string> lines = BuildPropertyListing(propertyId, title);
    open(std::move(lines), title);
}

} // namespace vq4
