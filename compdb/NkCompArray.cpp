// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job's component and electrolyte lists.
#include "compdb/NkCompArray.h"

#include "basekit/FileNames.h"
#include "basekit/NkIntVector.h"
#include "basekit/NkVector.h"
#include "compdb/Conversion.h"
#include "compdb/Environment.h"
#include "compdb/Messages.h"
#include "compdb/NkPAccessRec.h"
#include "compdb/PPData.h"
#include "compdb/PPDataBase.h"

namespace {

// The job's lists: loaded by LoadJobCompArray at job start, freed by DeleteJobCompArray.
NkCompArray* s_compArray = nullptr;
NkCompArray* s_elecArray = nullptr;

// GetCompName returns a reference, so the empty name for a null entry has to outlive the call.
const std::string s_noName;

} // namespace

NkCompArray::NkCompArray() = default;

NkCompArray::NkCompArray(const std::string& prefix,
                         const std::string& caseCode,
                         const std::string& ext,
                         const std::string& olderExt)
    : m_path(prefix + caseCode + ext)
{
    NkIntVector ids;
    // The current list file is tried first; only if it cannot be loaded is the list converted from
    // the file with the older extension.
    if (!ids.Load(m_path))
        ConvertCompList(ids, m_path, prefix + caseCode + olderExt);
    PPDataBase* db = GetCOMPDB();
    for (int i = 0; i < ids.GetSize(); ++i) {
        const unsigned id = static_cast<unsigned>(ids[i]);
        // The existence test comes before the access record is dereferenced. Without a database,
        // each id in the list takes the message branch and the list stays empty.
        if (db && db->ComponentExists(id)) {
            Append(*db->GetPPAccessRec(id));
        } else {
            tav::compdb::messageBox(tav::compdb::format(
                "No Physical Property Data for component\r\n%u can be found so it is being "
                "removed\r\nfrom the Component List",
                id));
        }
    }
}

NkCompArray::NkCompArray(const NkCompArray& other)
    : NkDataArray(other)
    , m_path(other.m_path)
{}

NkCompArray& NkCompArray::operator=(const NkCompArray& other)
{
    if (this != &other) {
        NkDataArray::operator=(other);
        m_path = other.m_path;
    }
    return *this;
}

NkCompArray::~NkCompArray() = default;

void NkCompArray::Init(const NkCompArray& other)
{
    *this = other;
}

void NkCompArray::Append(const NkPAccessRec& access)
{
    // The list holds its own clone, so the caller keeps ownership of the record passed in.
    Add(access.Clone());
}

int NkCompArray::IsInArray(unsigned id) const
{
    return GetArrayPos(id) >= 0 ? 1 : 0;
}

// Searches from the front, since the entries are in list order and not sorted by id. If an id
// occurs twice, the first position is returned.
int NkCompArray::GetArrayPos(unsigned id) const
{
    for (int i = 0; i < GetSize(); ++i)
        if (GetAt(i)->GetDataID() == id)
            return i;
    return -1;
}

unsigned NkCompArray::GetCompID(int pos) const
{
    return GetAt(pos)->GetDataID();
}

NkPAccessRec* NkCompArray::GetPPAccessRec(int pos)
{
    return static_cast<NkPAccessRec*>(GetAt(pos));
}

const NkPAccessRec* NkCompArray::GetPPAccessRec(int pos) const
{
    return static_cast<const NkPAccessRec*>(GetAt(pos));
}

const std::string& NkCompArray::GetCompName(int pos) const
{
    const NkPAccessRec* r = GetPPAccessRec(pos);
    return r ? r->m_name : s_noName;
}

double NkCompArray::GetCompMW(int pos) const
{
    return GetPPAccessRec(pos)->m_mw;
}

double NkCompArray::GetCompSG(int pos) const
{
    return GetPPAccessRec(pos)->m_sg;
}

// Changes only the entry in this list; Store writes ids alone, so the new name is not saved with
// it.
int NkCompArray::UpdateCompName(unsigned id, const std::string& name)
{
    const int pos = GetArrayPos(id);
    if (pos < 0)
        return 0;
    GetPPAccessRec(pos)->m_name = name;
    return 1;
}

int NkCompArray::UpdateCompMW(unsigned id, double value)
{
    const int pos = GetArrayPos(id);
    if (pos < 0)
        return 0;
    GetPPAccessRec(pos)->m_mw = static_cast<float>(value);
    return 1;
}

int NkCompArray::UpdateCompSG(unsigned id, double value)
{
    const int pos = GetArrayPos(id);
    if (pos < 0)
        return 0;
    GetPPAccessRec(pos)->m_sg = static_cast<float>(value);
    return 1;
}

// Mean molecular weight for amounts x, which need not add up to 1: amounts 2 and 1 with weights 18
// and 30 give 66 / 3 = 22. x is indexed by list position and needs an entry for each component. A
// sum that is not positive gives 0.
double NkCompArray::CalcMW(const NkVector& x) const
{
    double sum = 0.0;
    double mw = 0.0;
    for (int i = 0; i < GetSize(); ++i) {
        sum += x[i];
        mw += x[i] * GetCompMW(i);
    }
    return sum > 0.0 ? mw / sum : 0.0;
}

int NkCompArray::Store()
{
    NkIntVector ids(GetSize(), 0);
    for (int i = 0; i < GetSize(); ++i)
        ids[i] = static_cast<int>(GetCompID(i));
    // Writes to the path with the current extension, even if the ids were converted from the older
    // file. Components dropped while loading are absent from the list and so disappear from the
    // file here.
    return ids.Store(m_path);
}

void LoadJobCompArray()
{
    delete s_compArray;
    delete s_elecArray;
    const std::string prefix = tav::compdb::jobPrefix();
    const std::string code = tav::compdb::caseCode();
    s_compArray = new NkCompArray(prefix, code, GetCompArrayExt(), ".CL");
    s_elecArray = new NkCompArray(prefix, code, GetElecArrayExt(), ".SL");
    // Runs after both lists have been built and assigned, so that code using GetCompArray or
    // GetElecArray sees the new job's lists.
    LoadPPData();
}

void DeleteJobCompArray()
{
    // The property data is emptied while the lists still exist. Clearing the pointers afterwards
    // lets the getters report that no job is loaded and makes a repeated call harmless to them.
    EmptyPPData();
    delete s_compArray;
    delete s_elecArray;
    s_compArray = nullptr;
    s_elecArray = nullptr;
}

// Null before a job's lists are loaded and after they are deleted. The pointer is borrowed and
// becomes invalid at the next load or delete.
NkCompArray* GetCompArray()
{
    return s_compArray;
}

NkCompArray* GetElecArray()
{
    return s_elecArray;
}

void ReloadPhysProps(unsigned id)
{
    // Only ids in the component list are reloaded. An id found solely in the electrolyte list, or
    // a call with no job loaded, does nothing.
    if (s_compArray && s_compArray->IsInArray(id))
        GetPPDataAddress().ReloadPPData(id);
}
