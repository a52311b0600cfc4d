// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Engineering-unit profiles of the previous generation: a named set of unit options, one per
/// stored quantity; the sorted profile arrays; the table that joins the levels' "NkEUP" files into
/// a master and an editable list; the job's own profile with its ".UA" file; and the conversion of
/// the older 64-byte profile records.
#pragma once

#include "basekit/NkDataArray.h"
#include "basekit/NkObArray.h"

#include <string>

class NkVQDir;

namespace vq4 {

class NkResourceArray;

class NkEUProfile : public NkObject
{
    TAV_DECLARE_SERIAL(NkEUProfile)
public:
    /// Keeps the name and the options (a new empty array when null); the user's level.
    NkEUProfile(const std::string& name, NkDataArray* options);
    /// The job profile: loads folderPrefix + caseCode + ".UA", or takes the default profile and
    /// stores it under that name.
    NkEUProfile(const std::string& folderPrefix, const std::string& caseCode);
    NkEUProfile();
    /// A deep copy with the user's level, not the source's.
    NkEUProfile(const NkEUProfile& other);
    NkEUProfile& operator=(const NkEUProfile& other);
    ~NkEUProfile() override;

    const std::string& GetProfileName() const { return m_name; }
    void SetProfileName(const std::string& name) { m_name = name; }
    NkDataArray* GetEUArray() const { return m_options; }
    /// Does not release the array it replaces.
    void SetEUArray(NkDataArray* options) { m_options = options; }
    int GetAuthority() const { return m_authority; }
    void SetAuthority(int level) { m_authority = level; }

    NkObject* Clone() const override;
    /// By name, byte-wise.
    int Compare(const NkObject* other) const override;

    /// The option of the quantity's stored quantity, within the quantity's own option count; 0
    /// when the profile holds none.
    int GetCurOpt(int quantity) const;
    /// Sets the stored quantity's option (creating its item); the previous value.
    int SetCurOpt(int quantity, int option);

    using NkObject::Store;
    /// Writes the profile to the job profile file of the current job and case.
    int Store();
    void Serialize(CArchive& ar) override;

private:
    void GetDefaultEUP();

    std::string m_name;
    NkDataArray* m_options;
    int m_authority;
};

/// Profiles in ascending name order.
class NkEUPArray : public NkObArray
{
    TAV_DECLARE_SERIAL(NkEUPArray)
public:
    NkEUPArray();
    ~NkEUPArray() override;

    NkEUProfile* GetEUProfile(int index) const { return static_cast<NkEUProfile*>(GetAt(index)); }
    /// Inserts after every profile whose name is not greater.
    void AddEUProfile(NkEUProfile* profile);
    /// Puts replacement in the place of old (by identity); releases nothing.
    void ChangeEUProfile(NkEUProfile* replacement, const NkEUProfile* old);
    /// Removes the profile (by identity); releases nothing.
    void DeleteEUProfile(const NkEUProfile* profile);
    /// The profile of that name and its index; null and -1 when none (the walk stops at the first
    /// greater name).
    NkEUProfile* FindEUProfile(int& index, const std::string& name) const;
};

/// The profiles of every level ("NkEUP" files), as a master table and an editable table.
class NkEUPTable : public CObject
{
public:
    NkEUPTable();
    ~NkEUPTable() override;
    NkEUPTable(const NkEUPTable&) = delete;
    NkEUPTable& operator=(const NkEUPTable&) = delete;

    NkResourceArray* GetEUProfResource() const { return m_resource; }
    NkEUPArray* GetMasterTable() const { return m_master; }
    NkEUPArray* GetEditableTable() const { return m_editable; }

    NkEUProfile* FindEUProfile(const std::string& name) const;
    /// Adds to both tables and to the level of the profile's authority (rewriting its file).
    void AddEUProfile(NkEUProfile* profile);
    /// Replaces the master profile named like old by replacement and releases the replaced one.
    void ChangeEUProfile(NkEUProfile* replacement, const NkEUProfile* old);
    /// Removes the profile from its level's file and both tables and releases it.
    void DeleteEUProfile(NkEUProfile* profile);

private:
    NkResourceArray* m_resource;
    NkEUPArray* m_master;
    NkEUPArray* m_editable;
};

// ---- The job profile ----

/// Releases the job profile, converts older profiles, then loads (or makes) the job's ".UA".
void LoadJobEUProfile();
void DeleteJobEUProfile();
NkEUProfile* GetEUProfile();
/// The job profile's option of the quantity (0 when no job profile is loaded).
int GetCurEUOpt(int quantity);
/// Sets the job profile's option (nothing and 0 when none is loaded); the previous value.
int SetCurEUOpt(int quantity, int option);

// ---- Older profiles ----

/// The 64-byte profile record of older jobs and tables.
struct OLD_EU_PROFILE
{
    char name[8];
    unsigned char options[56];
};
static_assert(sizeof(OLD_EU_PROFILE) == 64);

/// A new profile from an older record, of the user's level; the caller owns it.
NkEUProfile* CreateProfile(OLD_EU_PROFILE* record);
/// Converts the older table of one level into that level's current table file; 1 when written.
int ConvertProfile(NkVQDir* level);
/// Builds the job's ".UA" from its ".EU" and each level's "NkEUP" table from its older table,
/// where the current file does not exist yet.
void ConvertEUProfiles();

} // namespace vq4
