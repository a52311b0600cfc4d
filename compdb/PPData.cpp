// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job's list of component property records.
#include "compdb/PPData.h"

#include "compdb/NkCompArray.h"
#include "compdb/Progress.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Keeps one property record per component of the job, in job order, and finds it by position or
// id. InitPPData does the alignment: it returns when the ids already match the job list, fills an
// empty list from scratch, and otherwise reuses loaded records, adds new ones and drops the rest.
// The Put methods store a value, with its counterpart in the other unit where there is one, and
// clear the property's bit in m_flags. Values for a pair of components are looked up in the record
// of the higher id. The free functions work on one process-wide instance.
constexpr double RtoK = 5.0 / 9.0;
constexpr double BtuToJ = 1.055056 / 0.45359237;
// Reciprocal of the ratio above, about 2.3260003, so converting there and back changes a value
// only by rounding.
constexpr double JToBtu = 1.0 / 2.326000324917282;

} // namespace

PPData::PPData()
{
    InitPPData();
}

// Each record's constructor is handed the list as it stands, so a's record is built with b's
// already in it.
PPData::PPData(unsigned a, const NkCOMPDBArray* recA, unsigned b, const NkCOMPDBArray* recB)
{
    if (b != 0)
        m_list.Add(new CompPPData(m_list, b, recB));
    m_list.Add(new CompPPData(m_list, a, recA));
}

PPData::~PPData() = default;

// The first call also runs the constructor and with it InitPPData, so even a plain first access
// may load records.
PPData& PPData::GetThePPDataObject()
{
    // Created on first use, destroyed at process exit; emptied when the job closes.
    static PPData s_instance;
    return s_instance;
}

void PPData::Empty()
{
    m_list.Empty();
}

// Without a job list, or with an empty one, the records held stay as they are; clearing them is
// left to Empty.
void PPData::InitPPData()
{
    const NkCompArray* job = GetCompArray();
    const int n = job ? job->GetSize() : 0;
    if (n == 0)
        return;
    bool same = m_list.GetSize() == n;
    // Order counts too: the same ids in another sequence are a mismatch. An empty slot ends the
    // test before its id is read.
    for (int i = 0; same && i < n; ++i)
        same = m_list.GetAt(i) && GetAt(i)->m_id == job->GetCompID(i);
    if (same)
        return;

    // Records are created in ascending id order but placed at their job positions. Job ids 62, 1,
    // 40 load as 1, 40, 62 into slots 1, 2, 0.
    if (m_list.GetSize() == 0) {
        m_list.SetSize(n);
        std::vector<std::pair<unsigned, int>> order;
        for (int i = 0; i < n; ++i)
            order.emplace_back(job->GetCompID(i), i);
        std::sort(order.begin(), order.end());
        std::unique_ptr<tav::Progress> progress;
        if (n >= 11)
            progress = std::make_unique<tav::Progress>(
                "Please Wait...\r\n\r\nLoading physical properties", n);
        int k = 0;
        for (const auto& [id, pos] : order) {
            if (progress)
                progress->update(k++);
            m_list.SetAt(pos, new CompPPData(m_list, id, nullptr));
        }
        return;
    }

    // The display counts to 2 * n because two passes over the job list follow.
    std::unique_ptr<tav::Progress> progress;
    if (n >= 11)
        progress = std::make_unique<tav::Progress>(
            "Please Wait...\r\n\r\nLoading physical properties", 2 * n);
    for (int i = 0; i < n; ++i) {
        if (progress)
            progress->update(i);
        // Loads only what is not held yet, so records already in the list keep values set through
        // the Put methods.
        if (GetCompPos(job->GetCompID(i)) < 0)
            m_list.Add(new CompPPData(m_list, job->GetCompID(i), nullptr));
    }
    NkObArray fresh;
    fresh.SetSize(n);
    for (int i = 0; i < n; ++i) {
        if (progress)
            progress->update(n + i);
        // The pass above added the ids not yet held, so each distinct job id is found. With 5, 7,
        // 9 held and a job of 9, 5, 3, the list is now 5, 7, 9, 3 and fresh becomes 9, 5, 3.
        const int at = GetCompPos(job->GetCompID(i));
        fresh.SetAt(i, m_list.GetAt(at));
        // Takes the record out of the old list, so that Empty below drops only the leftovers, 7 in
        // the example.
        m_list.SetAt(at, nullptr);
    }
    m_list.Empty();
    m_list.Append(&fresh, 1);
}

int PPData::ReloadPPData(unsigned id)
{
    const int pos = GetCompPos(id);
    if (pos < 0)
        return 0;
    // Built before the old record is deleted, so an exception in the constructor leaves the old
    // one in place.
    auto* fresh = new CompPPData(m_list, id, nullptr);
    delete m_list.GetAt(pos);
    m_list.SetAt(pos, fresh);
    return 1;
}

int PPData::GetCompPos(unsigned id) const
{
    for (int i = 0; i < m_list.GetSize(); ++i)
        if (m_list.GetAt(i) && GetAt(i)->m_id == id)
            return i;
    return -1;
}

int PPData::GetHydrogenPos() const
{
    return GetCompPos(1);
}

CompPPData* PPData::GetCompPPData(unsigned id) const
{
    const int pos = GetCompPos(id);
    return pos < 0 ? nullptr : GetAt(pos);
}

void PPData::PutTmR(int p, double v)
{
    GetAt(p)->m_TmR = v;
    GetAt(p)->m_TmK = v * RtoK;
    GetAt(p)->m_flags &= ~0x20u;
}
void PPData::PutTmK(int p, double v)
{
    // PutTmR derives its own K value, which the next line replaces with v to avoid rounding: 300 K
    // is kept as 540 R and exactly 300 K.
    PutTmR(p, v / RtoK);
    GetAt(p)->m_TmK = v;
}
void PPData::PutTbR(int p, double v)
{
    GetAt(p)->m_TbR = v;
    GetAt(p)->m_TbK = v * RtoK;
    GetAt(p)->m_flags &= ~0x40u;
}
void PPData::PutTbK(int p, double v)
{
    PutTbR(p, v / RtoK);
    GetAt(p)->m_TbK = v;
}
void PPData::PutLMV(int p, double v)
{
    GetAt(p)->m_LMV = v;
    GetAt(p)->m_flags &= ~0x80u;
}
void PPData::PutDHBtu(int p, double v)
{
    GetAt(p)->m_DHBtu = v;
    GetAt(p)->m_DHJ = v * BtuToJ;
    GetAt(p)->m_flags &= ~0x100u;
}
void PPData::PutDHJ(int p, double v)
{
    // The Btu setter clears the flag bit and fills both units; storing v again afterwards lets the
    // caller read back the same number.
    PutDHBtu(p, v * JToBtu);
    GetAt(p)->m_DHJ = v;
}
void PPData::PutDGBtu(int p, double v)
{
    GetAt(p)->m_DGBtu = v;
    GetAt(p)->m_DGJ = v * BtuToJ;
    GetAt(p)->m_flags &= ~0x200u;
}
void PPData::PutDGJ(int p, double v)
{
    PutDGBtu(p, v * JToBtu);
    GetAt(p)->m_DGJ = v;
}
void PPData::PutW(int p, double v)
{
    GetAt(p)->m_W = v;
    GetAt(p)->m_flags &= ~0x400u;
}
void PPData::PutSP(int p, double v)
{
    GetAt(p)->m_SP = v;
    GetAt(p)->m_flags &= ~0x800u;
}
void PPData::PutHLBtu(int p, double v)
{
    GetAt(p)->m_HLBtu = v;
    GetAt(p)->m_HLJ = v * BtuToJ;
    GetAt(p)->m_flags &= ~0x1000u;
}
void PPData::PutHLJ(int p, double v)
{
    PutHLBtu(p, v * JToBtu);
    GetAt(p)->m_HLJ = v;
}
// Here K is the leading unit and R is derived by dividing: 300 K gives 540 R.
void PPData::PutMabpK(int p, double v)
{
    GetAt(p)->m_MabpK = v;
    GetAt(p)->m_MabpR = v / RtoK;
    GetAt(p)->m_flags &= ~0x2000u;
}
void PPData::PutSG(int p, double v)
{
    GetAt(p)->m_SG = v;
    GetAt(p)->m_flags &= ~0x4000u;
}
void PPData::PutLVC(int p, double v)
{
    GetAt(p)->m_LVC = v;
    GetAt(p)->m_flags &= ~0x8000u;
}

int PPData::GetUnifacData(int* groups, int* counts, int p) const
{
    const CompPPData* r = GetAt(p);
    for (int i = 0; i < r->m_nUnifac; ++i) {
        groups[i] = r->m_unifacGroups[i];
        counts[i] = r->m_unifacCounts[i];
    }
    return r->m_nUnifac;
}

const NkBIPVal* PPData::GetBIPValue(unsigned kind, unsigned idA, unsigned idB) const
{
    // Sorting the ids makes the argument order irrelevant: 1 and 62, or 62 and 1, both ask record
    // 62 for its value with 1.
    const unsigned hi = std::max(idA, idB);
    const unsigned lo = std::min(idA, idB);
    const CompPPData* r = GetCompPPData(hi);
    return r ? r->GetBIPValue(kind, lo) : nullptr;
}

double PPData::GetBIPValue(unsigned modelCode, int posA, int posB, int index) const
{
    // Positions are turned into ids first, because the record that answers depends on the ids and
    // not on the places in the list.
    const unsigned d = GetCompID(posA);
    const unsigned e = GetCompID(posB);
    const CompPPData* r = GetCompPPData(std::max(d, e));
    return r ? r->GetBIPValue(modelCode, std::min(d, e), index) : 0.0;
}

PPData& GetPPDataAddress()
{
    return PPData::GetThePPDataObject();
}

void LoadPPData()
{
    GetPPDataAddress().InitPPData();
}

void EmptyPPData()
{
    GetPPDataAddress().Empty();
}
