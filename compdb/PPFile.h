// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The file set of one component database (system, pseudo-component, pool or user): paths, the
/// three access arrays held in memory, the last ids and single-record reads and writes.
#pragma once

#include "platform/Object.h"

#include <functional>
#include <memory>
#include <string>

class NkDataArray;
class NkCOMPDBArray;
class NkPAccessRec;
class NkBIPAccessRec;
class NkSubAccessRec;
class NkufSub;

namespace tav::compdb {

/// Runs a read of the record file at dataPath; an archive or file error it raises is reported
/// with the path ("Attempt to Load File ...") and the read gives 0.
int readGuarded(const std::string& dataPath, const std::function<int()>& read);

/// While one lives, the record files that single-record loads read are kept open with their
/// indexes, so that loading the records of several components reads each index once instead of
/// once a record (an index lists every component of its database). Only reads go through the
/// kept files; a record stored or deleted while one lives lets every kept file go first. Scopes
/// may nest; the files are closed when the outermost ends.
class RecordReadScope
{
public:
    RecordReadScope();
    ~RecordReadScope();
    RecordReadScope(const RecordReadScope&) = delete;
    RecordReadScope& operator=(const RecordReadScope&) = delete;
};

/// Closes the record files a read scope keeps (before a record file is written).
void forgetKeptRecordFiles();

} // namespace tav::compdb

/// The files of one component database.
class PPFile : public CObject
{
public:
    PPFile();
    ~PPFile() override;
    PPFile(const PPFile&) = delete;
    PPFile& operator=(const PPFile&) = delete;

    /// Sets where the database lives and how it may be used; no file is read.
    void Init(const std::string& ext, const std::string& prefix, int accessMode, unsigned baseId);

    const std::string& GetExt() const { return m_ext; }
    const std::string& GetPrefix() const { return m_prefix; }
    int GetAccessMode() const { return m_accessMode; }
    unsigned GetBaseID() const { return m_baseId; }
    unsigned GetLastCompID() const { return m_lastCompId; }
    unsigned GetLastMainGroupID() const { return m_lastMainGroupId; }
    unsigned GetLastSubGroupID() const { return m_lastSubGroupId; }

    // Access arrays.
    int LoadPPAccessArray();
    int LoadBIPAccessArray();
    int LoadBIPSubGroupAccessArray();
    int StorePPAccessArray();
    int StoreBIPAccessArray();
    int StoreBIPSubGroupAccessArray();
    void SetLastCompID();
    void SetLastMainGroupID();
    void SetLastSubGroupID();
    int Exists() const;
    /// 1 when the database may be written; otherwise the user is told and 0 returned.
    int CheckWritable() const;

    NkDataArray* GetPPAccessArray() const { return m_compAccess.get(); }
    NkDataArray* GetBIPAccessArray() const { return m_mainAccess.get(); }
    NkDataArray* GetBIPSubGroupAccessArray() const { return m_subAccess.get(); }

    // Lookup.
    int ComponentExists(unsigned id) const;
    NkPAccessRec* GetPPAccessRec(unsigned id) const;
    NkBIPAccessRec* GetBIPAccessRec(unsigned id) const;
    NkSubAccessRec* GetBIPSubGroupAccessRec(unsigned id) const;
    NkPAccessRec* VerifyPPAccessRec(unsigned id) const { return GetPPAccessRec(id); }
    NkBIPAccessRec* VerifyBIPAccessRec(unsigned id) const { return GetBIPAccessRec(id); }
    NkSubAccessRec* VerifyBIPSubGroupAccessRec(unsigned id) const
    {
        return GetBIPSubGroupAccessRec(id);
    }

    // Records.
    NkCOMPDBArray* LoadPPData(unsigned id) const;
    NkCOMPDBArray* LoadBIPData(unsigned id) const;
    NkufSub* LoadBIPSubGroupData(unsigned id) const;
    /// The formula and synonym records of an id, read only; a damaged file is reported with its
    /// path and the record reads as missing.
    NkCOMPDBArray* LoadFormulae(unsigned id) const;
    NkCOMPDBArray* LoadSynonyms(unsigned id) const;
    int StorePPData(const NkCOMPDBArray* record, unsigned id) const;
    int StoreBIPData(const NkCOMPDBArray* record, unsigned id) const;
    int StoreBIPSubGroupData(const NkufSub* record, unsigned id) const;

    // Paths.
    void BuildPPAccessPath(std::string& path) const;
    void BuildPPDataPaths(std::string& indexPath, std::string& dataPath) const;
    void BuildFormulaPaths(std::string& indexPath, std::string& dataPath) const;
    void BuildSynonymPaths(std::string& indexPath, std::string& dataPath) const;
    void BuildSortedFormulaIndexPath(std::string& path) const;
    void BuildSortedSynonymIndexPath(std::string& path) const;
    /// Group files: the modified-UNIFAC names when the job's K-value model is "Modified UNIFAC".
    void BuildBIPAccessPath(std::string& path) const;
    void BuildBIPDataPaths(std::string& indexPath, std::string& dataPath) const;
    void BuildBIPSubAccessPath(std::string& path) const;
    void BuildBIPSubDataPaths(std::string& indexPath, std::string& dataPath) const;

    /// A new array from the sorted index file, owned by the caller, or null when missing or empty.
    NkDataArray* LoadSortedFormulaIndex() const;
    NkDataArray* LoadSortedSynonymIndex() const;

private:
    bool modifiedUnifac() const;
    std::string path(const char* name) const;

    std::string m_ext;
    std::string m_prefix;
    int m_accessMode = 0;
    unsigned m_baseId = 0;
    unsigned m_lastCompId = 0;
    std::unique_ptr<NkDataArray> m_compAccess;
    unsigned m_lastMainGroupId = 0;
    std::unique_ptr<NkDataArray> m_mainAccess;
    unsigned m_lastSubGroupId = 0;
    std::unique_ptr<NkDataArray> m_subAccess;
};
