// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Engineering-unit profiles, their tables, the job profile and the conversion of older profiles.
#include "previous/unitkit4/EUProfile4.h"

#include "basekit/Authority.h"
#include "basekit/BaseStrings.h"
#include "basekit/FileNames.h"
#include "basekit/JobConfig.h"
#include "basekit/NkFile.h"
#include "basekit/NkVQDirArray.h"
#include "basekit/Nkw.h"
#include "basekit/ProductDirs.h"
#include "platform/Archive.h"
#include "platform/CFile.h"
#include "platform/Collections.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/basekit4/NkResource.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/unitkit4/EUConvert4.h"

#include <cstring>
#include <vector>

namespace vq4 {

// ---- One profile ----

TAV_IMPLEMENT_SERIAL(NkEUProfile, NkObject, 1)

NkEUProfile::NkEUProfile()
    : m_options(nullptr)
    , m_authority(0)
{}

NkEUProfile::NkEUProfile(const std::string& name, NkDataArray* options)
    : m_name(name)
    , m_options(options ? options : new NkDataArray)
    , m_authority(GetUserAuthority())
{}

NkEUProfile::NkEUProfile(const std::string& folderPrefix, const std::string& caseCode)
    : m_options(nullptr)
    , m_authority(GetUserAuthority())
{
    const std::string path = folderPrefix + caseCode + GetEUPExt();
    if (!Load(path)) {
        GetDefaultEUP();
        // A new case gets the default profile; a file that is there but does not read is left
        // as it is, for the user (and the importer's check) to see.
        if (!tav::fileExists(path))
            NkObject::Store(path);
    }
    if (!m_options)
        m_options = new NkDataArray;
}

NkEUProfile::NkEUProfile(const NkEUProfile& other)
    : NkObject(other)
    , m_name(other.m_name)
    , m_options(other.m_options ? new NkDataArray(*other.m_options) : new NkDataArray)
    , m_authority(GetUserAuthority())
{}

NkEUProfile& NkEUProfile::operator=(const NkEUProfile& other)
{
    if (this == &other)
        return *this;
    delete m_options;
    m_name = other.m_name;
    m_options = other.m_options ? new NkDataArray(*other.m_options) : new NkDataArray;
    m_authority = GetUserAuthority();
    return *this;
}

NkEUProfile::~NkEUProfile()
{
    delete m_options;
}

NkObject* NkEUProfile::Clone() const
{
    return new NkEUProfile(*this);
}

int NkEUProfile::Compare(const NkObject* other) const
{
    const int c = m_name.compare(static_cast<const NkEUProfile*>(other)->m_name);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int NkEUProfile::GetCurOpt(int quantity) const
{
    if (!m_options)
        return 0;
    const NkData* item = m_options->GetData(static_cast<unsigned>(GetStoredQuantity(quantity)), 0);
    // An option is a 16-bit word; an item of another kind (a damaged profile) holds none.
    if (!item || !item->IsKindOf(TAV_RUNTIME_CLASS(Nkw)))
        return 0;
    const EUTable* row = GetEUTableEntry(quantity);
    const int count = row ? row->optionCount : 1;
    const int value = static_cast<const Nkw*>(item)->GetValue();
    // A stored option beyond the quantity's list folds into it.
    const int folded = value % count;
    return folded < 0 ? folded + count : folded;
}

int NkEUProfile::SetCurOpt(int quantity, int option)
{
    if (!m_options)
        m_options = new NkDataArray;
    const unsigned stored = static_cast<unsigned>(GetStoredQuantity(quantity));
    const int pos = m_options->GetDataPos(stored, 0);
    if (pos < 0) {
        m_options->AddData(new Nkw(stored, option));
        return 0;
    }
    NkData* old = m_options->GetAt(pos);
    const int previous =
        old && old->IsKindOf(TAV_RUNTIME_CLASS(Nkw)) ? static_cast<const Nkw*>(old)->GetValue() : 0;
    m_options->SetAt(pos, new Nkw(stored, option));
    delete old;
    return previous;
}

int NkEUProfile::Store()
{
    return NkObject::Store(GetJobPathPrefix() + GetCaseCode() + GetEUPExt());
}

void NkEUProfile::Serialize(CArchive& ar)
{
    NkObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_name;
        ar << static_cast<const CObject*>(m_options);
    } else {
        ar >> m_name;
        CObject* object = nullptr;
        ar >> object;
        auto* options = dynamic_cast<NkDataArray*>(object);
        if (object && !options) {
            // A collection holds its objects without owning them: they go with it.
            tav::deleteWithContents(object);
            throw CArchiveException(CArchiveException::badClass, "", "NkEUProfile options");
        }
        delete m_options;
        m_options = options ? options : new NkDataArray;
        m_authority = GetLoadAuthority();
    }
}

void NkEUProfile::GetDefaultEUP()
{
    NkEUPTable table;
    const NkEUProfile* found = table.FindEUProfile(vq4::GetDefEUPName());
    if (!found) {
        vq4::ResetDefEUPName();
        found = table.FindEUProfile(vq4::GetDefEUPName());
    }
    if (found) {
        *this = *found;
    } else {
        // No profile of that name at any level: an empty profile answers option 0 everywhere.
        delete m_options;
        m_options = new NkDataArray;
        m_name = vq4::GetDefEUPName();
    }
}

// ---- Sorted profile arrays ----

TAV_IMPLEMENT_SERIAL(NkEUPArray, NkObArray, 1)

NkEUPArray::NkEUPArray() = default;

NkEUPArray::~NkEUPArray() = default;

void NkEUPArray::AddEUProfile(NkEUProfile* profile)
{
    int i = 0;
    while (i < GetSize() &&
           GetEUProfile(i)->GetProfileName().compare(profile->GetProfileName()) <= 0)
        ++i;
    InsertAt(i, profile);
}

void NkEUPArray::ChangeEUProfile(NkEUProfile* replacement, const NkEUProfile* old)
{
    for (int i = 0; i < GetSize(); ++i)
        if (GetAt(i) == old) {
            SetAt(i, replacement);
            return;
        }
}

void NkEUPArray::DeleteEUProfile(const NkEUProfile* profile)
{
    for (int i = 0; i < GetSize(); ++i)
        if (GetAt(i) == profile) {
            RemoveAt(i);
            return;
        }
}

NkEUProfile* NkEUPArray::FindEUProfile(int& index, const std::string& name) const
{
    for (int i = 0; i < GetSize(); ++i) {
        const int c = GetEUProfile(i)->GetProfileName().compare(name);
        if (c > 0)
            break;
        if (c == 0) {
            index = i;
            return GetEUProfile(i);
        }
    }
    index = -1;
    return nullptr;
}

// ---- The table of every level ----

namespace {

NkEUPArray* sortedProfiles(NkObArray* table)
{
    auto* profiles = new NkEUPArray;
    for (int i = 0; i < table->GetSize(); ++i)
        profiles->AddEUProfile(static_cast<NkEUProfile*>(table->GetAt(i)));
    table->RemoveAll();
    delete table;
    return profiles;
}

void release(NkEUPArray* borrowed)
{
    borrowed->RemoveAll();
    delete borrowed;
}

} // namespace

NkEUPTable::NkEUPTable()
    : m_resource(new NkResourceArray(vq4::GetEUPFileName(), nullptr))
    , m_master(sortedProfiles(m_resource->CreateTable(0)))
    , m_editable(sortedProfiles(m_resource->CreateTable(1)))
{}

NkEUPTable::~NkEUPTable()
{
    release(m_editable);
    release(m_master);
    delete m_resource;
}

NkEUProfile* NkEUPTable::FindEUProfile(const std::string& name) const
{
    int index = -1;
    return m_master->FindEUProfile(index, name);
}

void NkEUPTable::AddEUProfile(NkEUProfile* profile)
{
    m_master->AddEUProfile(profile);
    m_editable->AddEUProfile(profile);
    m_resource->AddObject(profile, profile->GetAuthority());
}

void NkEUPTable::ChangeEUProfile(NkEUProfile* replacement, const NkEUProfile* old)
{
    NkEUProfile* current = FindEUProfile(old->GetProfileName());
    if (!current || current == replacement)
        return;
    m_resource->ChangeObject(replacement, replacement->GetAuthority(), current,
                             current->GetAuthority());
    m_master->ChangeEUProfile(replacement, current);
    m_editable->ChangeEUProfile(replacement, current);
    delete current;
}

void NkEUPTable::DeleteEUProfile(NkEUProfile* profile)
{
    m_resource->RemoveObject(profile);
    m_master->DeleteEUProfile(profile);
    m_editable->DeleteEUProfile(profile);
    delete profile;
}

// ---- The job profile ----

namespace {

NkEUProfile*& jobProfile()
{
    static NkEUProfile* profile = nullptr;
    return profile;
}

} // namespace

void LoadJobEUProfile()
{
    DeleteJobEUProfile();
    ConvertEUProfiles();
    const std::string prefix = GetJobPathPrefix();
    const std::string& caseCode = GetCaseCode();
    try {
        jobProfile() = new NkEUProfile(prefix, caseCode);
    } catch (const CArchiveException& e) {
        // A damaged profile file is named and left as it is; the job runs with the default units.
        const std::string path = prefix + caseCode + GetEUPExt();
        const std::string text = std::string(e.what()).substr(0, 260);
        tav::baseMessageBox(
            tav::format(tav::baseString(43782).c_str(), path.c_str(), e.m_cause, text.c_str()),
            tav::MbOk | tav::MbIconWarning);
        NkEUPTable table;
        const NkEUProfile* found = table.FindEUProfile(vq4::GetDefEUPName());
        jobProfile() =
            found ? new NkEUProfile(*found) : new NkEUProfile(vq4::GetDefEUPName(), nullptr);
    }
}

void DeleteJobEUProfile()
{
    delete jobProfile();
    jobProfile() = nullptr;
}

NkEUProfile* GetEUProfile()
{
    return jobProfile();
}

int GetCurEUOpt(int quantity)
{
    return jobProfile() ? jobProfile()->GetCurOpt(quantity) : 0;
}

int SetCurEUOpt(int quantity, int option)
{
    return jobProfile() ? jobProfile()->SetCurOpt(quantity, option) : 0;
}

// ---- Older profiles ----

NkEUProfile* CreateProfile(OLD_EU_PROFILE* record)
{
    std::size_t length = strnlen(record->name, sizeof record->name);
    while (length > 0 && (record->name[length - 1] == ' ' || record->name[length - 1] == '\t'))
        --length;
    const std::string name(record->name, length);
    // Quantity and the byte offset of its option in the record.
    static const int map[][2] = {
        {1, 8},   {2, 14},  {3, 14},  {4, 14},  {5, 8},   {6, 9},   {7, 10},  {8, 11},  {10, 12},
        {11, 13}, {12, 14}, {18, 15}, {20, 16}, {22, 17}, {23, 18}, {24, 19}, {25, 20}, {26, 21},
        {27, 22}, {29, 23}, {30, 24}, {31, 25}, {34, 26}, {37, 27}, {40, 28}, {41, 29}, {42, 30},
        {43, 31}, {44, 33}, {45, 34}, {46, 28}, {47, 35}, {48, 32}, {49, 28}};
    const auto* bytes = reinterpret_cast<const unsigned char*>(record);
    auto* options = new NkDataArray;
    for (const auto& [quantity, offset] : map)
        options->AddData(new Nkw(static_cast<unsigned>(quantity), bytes[offset]));
    // The dynamics time interval in minutes.
    options->AddData(new Nkw(EUI_DYN_TIMEINTERVAL, 1));
    return new NkEUProfile(name, options);
}

namespace {

/// The older table file of a level; empty for the levels that have none.
std::string olderTableFile(int level)
{
    const std::string name = "UNITKIT4";
    switch (level) {
    case 2:
        return GetJobPathPrefix() + name + GetUserExt();
    case 3:
        return GetWorkPathPrefix() + name + GetUserExt();
    case 5:
        return vq4::GetVQ3SystemPathPrefix() + name + GetPoolExt();
    case 6:
        return vq4::GetVQ3SystemPathPrefix() + name + GetSystemExt();
    default:
        return {};
    }
}

/// Gives the new file the older file's times and attributes.
void copyStatus(const std::string& from, const std::string& to)
{
    CFileStatus status;
    if (CFile::GetStatus(from, status))
        NkFile::SetStatus(to, status);
}

} // namespace

int ConvertProfile(NkVQDir* level)
{
    const std::string older = olderTableFile(level->level);
    if (older.empty() || !NkFile::Exists(older))
        return 0;
    std::string bytes;
    if (!tav::readFile(older, bytes))
        return 0;
    const std::size_t count = bytes.size() / sizeof(OLD_EU_PROFILE);
    NkEUPArray profiles;
    for (std::size_t i = 0; i < count; ++i) {
        OLD_EU_PROFILE record;
        std::memcpy(&record, bytes.data() + i * sizeof record, sizeof record);
        profiles.Add(CreateProfile(&record));
    }
    profiles.Store(level->path);
    copyStatus(older, level->path);
    return 1;
}

void ConvertEUProfiles()
{
    const std::string job = GetJobPathPrefix() + GetCaseCode();
    const std::string current = job + GetEUPExt();
    const std::string older = job + ".EU";
    if (!NkFile::Exists(current) && NkFile::Exists(older)) {
        std::string bytes;
        tav::readFile(older, bytes);
        OLD_EU_PROFILE record {};
        std::memcpy(&record, bytes.data(), std::min(bytes.size(), sizeof record));
        NkEUProfile* profile = CreateProfile(&record);
        profile->Store();
        copyStatus(older, current);
        delete profile;
    }
    // The job's own level is named by this generation's current case.
    const NkVQDirArray levels = [&] {
        const tav::JobSettingsScope scope(GetVQ4JobSettings());
        return NkVQDirArray(vq4::GetEUPFileName(), nullptr, GetJobPathPrefix(), GetWorkPathPrefix(),
                            vq4::GetPoolPathPrefix(), vq4::GetSystemPathPrefix());
    }();
    const int user = GetUserAuthority();
    for (int i = 0; i < levels.GetSize(); ++i) {
        NkVQDir* level = levels.GetDir(i);
        if (level->level > user)
            break;
        if (!NkFile::Exists(level->path))
            ConvertProfile(level);
    }
}

} // namespace vq4
