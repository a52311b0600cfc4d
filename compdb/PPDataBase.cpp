// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The open component database and the selection of a database by component id.
#include "compdb/PPDataBase.h"

#include "basekit/FileNames.h"
#include "basekit/NkDataArray.h"
#include "basekit/NkDataFile.h"
#include "basekit/Nks.h"
#include "compdb/ClassBits.h"
#include "compdb/Environment.h"
#include "compdb/Estimators.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/NkPAccessRec.h"
#include "compdb/Nkfrm.h"
#include "compdb/PPFile.h"
#include "platform/Files.h"

#include <memory>

namespace {

// The open database: set by LoadCOMPDB at job start, cleared by DeleteCOMPDB at job end.
PPDataBase* s_openDatabase = nullptr;

const std::string s_noName;

} // namespace

PPDataBase::PPDataBase()
    : m_authority(tav::compdb::userAuthority())
{
    using namespace tav::compdb;
    const int level = m_authority;
    m_system.Init(GetSystemExt(), systemPrefix(), level >= 6 ? 2 : 0, 1);
    m_system.LoadPPAccessArray();
    m_system.LoadBIPAccessArray();
    m_system.LoadBIPSubGroupAccessArray();

    m_pseudo.Init("", jobPrefix() + caseCode(), level >= 1 ? 2 : 0, 5001);
    m_pseudo.LoadPPAccessArray();

    m_pool.Init(GetPoolExt(), poolPrefix(), level >= 5 ? 2 : 0, 6001);
    m_pool.LoadPPAccessArray();
    m_pool.LoadBIPAccessArray();
    m_pool.LoadBIPSubGroupAccessArray();

    // The user database lives in the first folder that holds its property file.
    struct Place
    {
        std::string prefix;
        int mode;
    };
    const Place places[3] = {{jobPrefix(), level >= 1 ? 2 : 0},
                             {workPrefix(), level >= 3 ? 2 : 0},
                             {systemPrefix(), level >= 4 ? 2 : 0}};
    bool found = false;
    for (const Place& p : places) {
        if (tav::fileExists(p.prefix + GetPPData() + GetUserExt())) {
            m_user.Init(GetUserExt(), p.prefix, p.mode, 8001);
            found = true;
            break;
        }
    }
    if (!found) {
        const std::string prefix = level < 3    ? jobPrefix()
                                   : level == 6 ? systemPrefix()
                                                : workPrefix();
        m_user.Init(GetUserExt(), prefix, 2, 8001);
    }
    m_user.LoadPPAccessArray();
    m_user.LoadBIPAccessArray();
    m_user.LoadBIPSubGroupAccessArray();
}

PPDataBase::~PPDataBase() = default;

// ---- selection ----

PPFile* PPDataBase::GetPPFilePtr(unsigned id)
{
    return const_cast<PPFile*>(static_cast<const PPDataBase*>(this)->GetPPFilePtr(id));
}

const PPFile* PPDataBase::GetPPFilePtr(unsigned id) const
{
    if (id >= 1 && id <= 5000)
        return &m_system;
    if (id >= 5001 && id <= 6000)
        return &m_pseudo;
    if (id >= 6001 && id <= 8000)
        return &m_pool;
    if (id >= 8001 && id <= 10000)
        return &m_user;
    return nullptr;
}

int PPDataBase::GetAccessMode(unsigned id) const
{
    const PPFile* f = GetPPFilePtr(id);
    return f ? f->GetAccessMode() : 0;
}

int PPDataBase::SystemPPExists() const
{
    return m_system.Exists();
}
int PPDataBase::PseudoPPExists() const
{
    return m_pseudo.Exists();
}
int PPDataBase::PoolPPExists() const
{
    return m_pool.Exists();
}
int PPDataBase::UserPPExists() const
{
    return m_user.Exists();
}

// ---- existence and names ----

int PPDataBase::ComponentExists(unsigned id) const
{
    const PPFile* f = GetPPFilePtr(id);
    return f ? f->ComponentExists(id) : 0;
}

int PPDataBase::MainGroupExists(unsigned id) const
{
    const PPFile* f = GetPPFilePtr(id);
    return f && id <= f->GetLastMainGroupID() && f->GetBIPAccessRec(id) ? 1 : 0;
}

int PPDataBase::SubGroupExists(unsigned id) const
{
    const PPFile* f = GetPPFilePtr(id);
    return f && id <= f->GetLastSubGroupID() && f->GetBIPSubGroupAccessRec(id) ? 1 : 0;
}

const NkPAccessRec* PPDataBase::GetPPAccessRec(unsigned id) const
{
    const PPFile* f = GetPPFilePtr(id);
    return f ? f->GetPPAccessRec(id) : nullptr;
}

NkBIPAccessRec* PPDataBase::GetBIPAccessRec(unsigned id) const
{
    const PPFile* f = GetPPFilePtr(id);
    return f ? f->GetBIPAccessRec(id) : nullptr;
}

NkSubAccessRec* PPDataBase::GetBIPSubGroupAccessRec(unsigned id) const
{
    const PPFile* f = GetPPFilePtr(id);
    return f ? f->GetBIPSubGroupAccessRec(id) : nullptr;
}

const std::string& PPDataBase::GetCompName(unsigned id) const
{
    const NkPAccessRec* r = GetPPAccessRec(id);
    return r ? r->m_name : s_noName;
}

double PPDataBase::GetMW(unsigned id) const
{
    const NkPAccessRec* r = GetPPAccessRec(id);
    return r ? r->m_mw : 0.0;
}

double PPDataBase::GetSG(unsigned id) const
{
    const NkPAccessRec* r = GetPPAccessRec(id);
    return r ? r->m_sg : 0.0;
}

int PPDataBase::IsHydrocarbon(unsigned id) const
{
    const NkPAccessRec* r = GetPPAccessRec(id);
    return r ? r->IsHydrocarbon() : 0;
}

int PPDataBase::IsMisc(unsigned id) const
{
    const NkPAccessRec* r = GetPPAccessRec(id);
    return r ? r->IsMisc() : 0;
}

int PPDataBase::StoreCompName(const std::string& name, unsigned id)
{
    PPFile* f = GetPPFilePtr(id);
    NkPAccessRec* r = f ? f->GetPPAccessRec(id) : nullptr;
    if (r == nullptr || r->m_name == name)
        return 0;
    // A refused or failed store leaves the name in memory as it is on disk.
    std::string old = r->m_name;
    r->m_name = name;
    const int stored = f->StorePPAccessArray();
    if (stored == 0)
        r->m_name = std::move(old);
    return stored;
}

int PPDataBase::StoreMainGroupName(const std::string& name, unsigned id)
{
    PPFile* f = GetPPFilePtr(id);
    NkBIPAccessRec* r = f ? f->GetBIPAccessRec(id) : nullptr;
    if (r == nullptr || r->m_name == name)
        return 0;
    // A refused or failed store leaves the name in memory as it is on disk.
    std::string old = r->m_name;
    r->m_name = name;
    const int stored = f->StoreBIPAccessArray();
    if (stored == 0)
        r->m_name = std::move(old);
    return stored;
}

int PPDataBase::StoreSubGroupName(const std::string& name, unsigned id)
{
    PPFile* f = GetPPFilePtr(id);
    NkSubAccessRec* r = f ? f->GetBIPSubGroupAccessRec(id) : nullptr;
    if (r == nullptr || r->m_name == name)
        return 0;
    // A refused or failed store leaves the name in memory as it is on disk.
    std::string old = r->m_name;
    r->m_name = name;
    const int stored = f->StoreBIPSubGroupAccessArray();
    if (stored == 0)
        r->m_name = std::move(old);
    return stored;
}

// ---- access arrays ----

int PPDataBase::StorePPAccessArray(unsigned id)
{
    PPFile* f = GetPPFilePtr(id);
    return f ? f->StorePPAccessArray() : 0;
}

int PPDataBase::StoreBIPAccessArray(unsigned id)
{
    PPFile* f = GetPPFilePtr(id);
    return f ? f->StoreBIPAccessArray() : 0;
}

int PPDataBase::StoreBIPSubGroupAccessArray(unsigned id)
{
    PPFile* f = GetPPFilePtr(id);
    return f ? f->StoreBIPSubGroupAccessArray() : 0;
}

int PPDataBase::StoreNewPPAccessRec(NkPAccessRec* record)
{
    PPFile* f = GetPPFilePtr(record->GetDataID());
    if (f == nullptr || f->GetPPAccessArray() == nullptr || !f->CheckWritable()) {
        delete record;
        return 0;
    }
    f->GetPPAccessArray()->AddData(record);
    const int ok = f->StorePPAccessArray();
    f->SetLastCompID();
    return ok;
}

int PPDataBase::StoreNewBIPAccessRec(NkBIPAccessRec* record)
{
    PPFile* f = GetPPFilePtr(record->GetDataID());
    if (f == nullptr || f->GetBIPAccessArray() == nullptr || !f->CheckWritable()) {
        delete record;
        return 0;
    }
    f->GetBIPAccessArray()->AddData(record);
    const int ok = f->StoreBIPAccessArray();
    f->SetLastMainGroupID();
    return ok;
}

int PPDataBase::StoreNewBIPSubGroupAccessRec(NkSubAccessRec* record)
{
    PPFile* f = GetPPFilePtr(record->GetDataID());
    if (f == nullptr || f->GetBIPSubGroupAccessArray() == nullptr || !f->CheckWritable()) {
        delete record;
        return 0;
    }
    f->GetBIPSubGroupAccessArray()->AddData(record);
    const int ok = f->StoreBIPSubGroupAccessArray();
    f->SetLastSubGroupID();
    return ok;
}

int PPDataBase::DeleteAccessRec(unsigned id)
{
    PPFile* f = GetPPFilePtr(id);
    if (f == nullptr || f->GetPPAccessArray() == nullptr || !f->CheckWritable())
        return 0;
    f->GetPPAccessArray()->DeleteData(id);
    const int ok = f->StorePPAccessArray();
    f->SetLastCompID();
    return ok;
}

// ---- property records ----

NkCOMPDBArray* PPDataBase::LoadPPData(unsigned id) const
{
    const PPFile* f = GetPPFilePtr(id);
    return f ? f->LoadPPData(id) : nullptr;
}

int PPDataBase::CheckAccessPPArray(unsigned id, double mw, double sg)
{
    PPFile* f = GetPPFilePtr(id);
    NkPAccessRec* r = f ? f->GetPPAccessRec(id) : nullptr;
    if (r == nullptr)
        return 0;
    bool changed = false;
    if (static_cast<float>(mw) != r->m_mw) {
        r->m_mw = static_cast<float>(mw);
        changed = true;
    }
    if (sg != 0.0 && static_cast<float>(sg) != r->m_sg) {
        r->m_sg = static_cast<float>(sg);
        changed = true;
    }
    return changed ? f->StorePPAccessArray() : 1;
}

int PPDataBase::StorePPData(NkCOMPDBArray* record, unsigned id)
{
    PPFile* f = GetPPFilePtr(id);
    if (f == nullptr || record == nullptr || !f->CheckWritable())
        return 0;
    const NkPAccessRec* access = f->GetPPAccessRec(id);
    double mw = access ? access->m_mw : 0.0;
    double sg = access ? access->m_sg : 0.0;
    float v = 0.0f;
    if (record->UnloadFloatData(v, DidMW))
        mw = v;
    else
        record->LoadFloatData(DidMW, mw);
    if (record->UnloadFloatData(v, DidSG)) {
        sg = v;
    } else {
        // A set without a gravity takes the access record's, or the one computed from its data.
        if (sg == 0.0)
            sg = CalcSG(*record, id);
        if (sg != 0.0)
            record->LoadFloatData(DidSG, sg);
    }
    CheckAccessPPArray(id, mw, sg);
    return f->StorePPData(record, id);
}

int PPDataBase::DeletePPData(unsigned id)
{
    PPFile* f = GetPPFilePtr(id);
    if (f == nullptr || !f->CheckWritable())
        return 0;
    std::string ip, dp;
    f->BuildPPDataPaths(ip, dp);
    if (tav::fileExists(dp)) {
        tav::compdb::forgetKeptRecordFiles();
        NkDataFile file(ip, dp, static_cast<unsigned>(f->GetAccessMode()), nullptr);
        file.DeleteRec(static_cast<int>(id));
        file.Close();
    }
    return DeleteAccessRec(id);
}

void PPDataBase::GetCASNo(std::string& text, unsigned id) const
{
    text.clear();
    std::unique_ptr<NkCOMPDBArray> rec(LoadPPData(id));
    if (rec)
        rec->UnloadStringData(text, DidCAS);
}

int PPDataBase::StoreCASNo(unsigned id, const std::string& text)
{
    std::unique_ptr<NkCOMPDBArray> rec(LoadPPData(id));
    if (!rec)
        return 0;
    rec->LoadStringData(DidCAS, text);
    StorePPData(rec.get(), id);
    return 1;
}

// ---- formulas and synonyms ----

namespace {

int storeTo(const std::string& ip, const std::string& dp, const CObject* rec, unsigned id)
{
    tav::compdb::forgetKeptRecordFiles();
    NkDataFile file(ip, dp, 2, nullptr);
    const int ok = file.StoreObj(rec, static_cast<int>(id)) ? 1 : 0;
    file.Close();
    return ok;
}

} // namespace

NkCOMPDBArray* PPDataBase::LoadPPFormulae(unsigned id) const
{
    const PPFile* f = GetPPFilePtr(id);
    return f ? f->LoadFormulae(id) : nullptr;
}

NkCOMPDBArray* PPDataBase::LoadPPSynonyms(unsigned id) const
{
    const PPFile* f = GetPPFilePtr(id);
    return f ? f->LoadSynonyms(id) : nullptr;
}

int PPDataBase::StorePPFormulae(const NkCOMPDBArray* record, unsigned id)
{
    const PPFile* f = GetPPFilePtr(id);
    if (f == nullptr || !f->CheckWritable())
        return 0;
    std::string ip, dp;
    f->BuildFormulaPaths(ip, dp);
    return storeTo(ip, dp, record, id);
}

int PPDataBase::StorePPSynonyms(const NkCOMPDBArray* record, unsigned id)
{
    const PPFile* f = GetPPFilePtr(id);
    if (f == nullptr || !f->CheckWritable())
        return 0;
    std::string ip, dp;
    f->BuildSynonymPaths(ip, dp);
    return storeTo(ip, dp, record, id);
}

int PPDataBase::BuildFormulaIndex(unsigned id)
{
    const PPFile* f = GetPPFilePtr(id);
    if (f == nullptr)
        return 0;
    std::string ip, dp, sp;
    f->BuildFormulaPaths(ip, dp);
    f->BuildSortedFormulaIndexPath(sp);
    if (!tav::fileExists(dp))
        return 0;
    return tav::compdb::readGuarded(dp, [&] {
        NkDataFile file(ip, dp, 0, nullptr);
        const int r = file.GetLastRecID() != 0 ? ::BuildFormulaIndex(file, sp, 0) : 0;
        file.Close();
        return r;
    });
}

int PPDataBase::BuildSynonymIndex(unsigned id)
{
    const PPFile* f = GetPPFilePtr(id);
    if (f == nullptr)
        return 0;
    std::string ip, dp, sp;
    f->BuildSynonymPaths(ip, dp);
    f->BuildSortedSynonymIndexPath(sp);
    if (!tav::fileExists(dp))
        return 0;
    return tav::compdb::readGuarded(dp, [&] {
        NkDataFile file(ip, dp, 0, nullptr);
        const int r = file.GetLastRecID() != 0 ? ::BuildSynonymIndex(file, sp, 0) : 0;
        file.Close();
        return r;
    });
}

// ---- UNIFAC groups ----

NkCOMPDBArray* PPDataBase::LoadBIPData(unsigned id) const
{
    const PPFile* f = GetPPFilePtr(id);
    return f ? f->LoadBIPData(id) : nullptr;
}

NkufSub* PPDataBase::LoadBIPSubGroupData(unsigned id) const
{
    const PPFile* f = GetPPFilePtr(id);
    return f ? f->LoadBIPSubGroupData(id) : nullptr;
}

int PPDataBase::StoreBIPData(const NkCOMPDBArray* record, unsigned id)
{
    const PPFile* f = GetPPFilePtr(id);
    return f ? f->StoreBIPData(record, id) : 0;
}

int PPDataBase::StoreBIPSubGroupData(const NkufSub* record, unsigned id)
{
    const PPFile* f = GetPPFilePtr(id);
    return f ? f->StoreBIPSubGroupData(record, id) : 0;
}

int PPDataBase::DeleteBIPMainGroupData(unsigned id)
{
    PPFile* f = GetPPFilePtr(id);
    if (f == nullptr || f->GetBIPAccessArray() == nullptr || !f->CheckWritable())
        return 0;
    std::string ip, dp;
    f->BuildBIPDataPaths(ip, dp);
    if (tav::fileExists(dp)) {
        tav::compdb::forgetKeptRecordFiles();
        NkDataFile file(ip, dp, static_cast<unsigned>(f->GetAccessMode()), nullptr);
        file.DeleteRec(static_cast<int>(id));
        file.Close();
    }
    f->GetBIPAccessArray()->DeleteData(id);
    const int ok = f->StoreBIPAccessArray();
    f->SetLastMainGroupID();
    return ok;
}

int PPDataBase::DeleteBIPSubGroupData(unsigned id)
{
    PPFile* f = GetPPFilePtr(id);
    if (f == nullptr || f->GetBIPSubGroupAccessArray() == nullptr || !f->CheckWritable())
        return 0;
    std::string ip, dp;
    f->BuildBIPSubDataPaths(ip, dp);
    if (tav::fileExists(dp)) {
        tav::compdb::forgetKeptRecordFiles();
        NkDataFile file(ip, dp, static_cast<unsigned>(f->GetAccessMode()), nullptr);
        file.DeleteRec(static_cast<int>(id));
        file.Close();
    }
    f->GetBIPSubGroupAccessArray()->DeleteData(id);
    const int ok = f->StoreBIPSubGroupAccessArray();
    f->SetLastSubGroupID();
    return ok;
}

namespace {

NkDataArray*
listGroups(int writableOnly, int authority, NkDataArray* sys, NkDataArray* pool, NkDataArray* user)
{
    auto* out = new NkDataArray;
    const unsigned flags = GetAccessCOMPDBFlags();
    auto add = [out](NkDataArray* a) {
        if (a)
            for (int i = 0; i < a->GetSize(); ++i)
                out->Add(a->GetAt(i));
    };
    if ((writableOnly == 0 || authority > 5) && (flags & 0x40))
        add(sys);
    if ((writableOnly == 0 || authority > 4) && (flags & 0x20))
        add(pool);
    if (flags & 0x08)
        add(user);
    return out;
}

} // namespace

NkDataArray* PPDataBase::LoadUFMainGroups(int writableOnly)
{
    return listGroups(writableOnly, m_authority, m_system.GetBIPAccessArray(),
                      m_pool.GetBIPAccessArray(), m_user.GetBIPAccessArray());
}

NkDataArray* PPDataBase::LoadUFSubGroups(int writableOnly)
{
    return listGroups(writableOnly, m_authority, m_system.GetBIPSubGroupAccessArray(),
                      m_pool.GetBIPSubGroupAccessArray(), m_user.GetBIPSubGroupAccessArray());
}

// ---- next ids ----

unsigned PPDataBase::FinalizeBaseID(unsigned id) const
{
    if (id != 0)
        return id;
    if (m_authority == 5)
        return 6001;
    if (m_authority == 6)
        return 1;
    return 8001;
}

unsigned PPDataBase::GetNextCompID(unsigned baseId)
{
    const PPFile* f = GetPPFilePtr(FinalizeBaseID(baseId));
    return f ? f->GetLastCompID() + 1 : 0;
}

unsigned PPDataBase::GetNextMainGroupID(unsigned baseId)
{
    const PPFile* f = GetPPFilePtr(FinalizeBaseID(baseId));
    return f ? f->GetLastMainGroupID() + 1 : 0;
}

unsigned PPDataBase::GetNextSubGroupID(unsigned baseId)
{
    const PPFile* f = GetPPFilePtr(FinalizeBaseID(baseId));
    return f ? f->GetLastSubGroupID() + 1 : 0;
}

// ---- the open database ----

void LoadCOMPDB()
{
    s_openDatabase = new PPDataBase;
}

PPDataBase* GetCOMPDB()
{
    return s_openDatabase;
}

void DeleteCOMPDB()
{
    delete s_openDatabase;
    s_openDatabase = nullptr;
    if (tav::compdb::userAuthority() >= 7) {
        const std::string p = tav::compdb::systemPrefix();
        const std::string dp = p + GetPPData() + GetSystemExt();
        if (tav::fileExists(dp)) {
            NkDataFile file(p + GetPPDataIndex() + GetSystemExt(), dp, 2, nullptr);
            file.DegasRecFile();
            file.Close();
        }
    }
}
