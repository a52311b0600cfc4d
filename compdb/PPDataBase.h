// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The open component database: the system, pseudo-component, pool and user databases side by
/// side, selected by component id, for as long as a job is open.
#pragma once

#include "compdb/PPFile.h"

#include <string>

class NkDataArray;

/// The four databases of the open job. The id alone selects the database that answers:
/// 1-5000 system, 5001-6000 pseudo-component, 6001-8000 pool, 8001-10000 user.
class PPDataBase : public CObject
{
public:
    /// Opens the four databases by the user's authority level (nothing is reported when their
    /// files do not exist: such a database is empty).
    PPDataBase();
    ~PPDataBase() override;
    PPDataBase(const PPDataBase&) = delete;
    PPDataBase& operator=(const PPDataBase&) = delete;

    // Database selection.
    PPFile* GetPPFilePtr(unsigned id);
    const PPFile* GetPPFilePtr(unsigned id) const;
    PPFile* VerifyPPFilePtr(unsigned id) { return GetPPFilePtr(id); }
    int GetAccessMode(unsigned id) const;
    int SystemPPExists() const;
    int PseudoPPExists() const;
    int PoolPPExists() const;
    int UserPPExists() const;

    // Existence and names.
    int ComponentExists(unsigned id) const;
    int MainGroupExists(unsigned id) const;
    int SubGroupExists(unsigned id) const;
    const NkPAccessRec* GetPPAccessRec(unsigned id) const;
    NkBIPAccessRec* GetBIPAccessRec(unsigned id) const;
    NkSubAccessRec* GetBIPSubGroupAccessRec(unsigned id) const;
    const std::string& GetCompName(unsigned id) const;
    double GetMW(unsigned id) const;
    double GetSG(unsigned id) const;
    int IsHydrocarbon(unsigned id) const;
    int IsMisc(unsigned id) const;
    int StoreCompName(const std::string& name, unsigned id);
    int StoreMainGroupName(const std::string& name, unsigned id);
    int StoreSubGroupName(const std::string& name, unsigned id);

    // Access arrays.
    int StorePPAccessArray(unsigned id);
    int StoreBIPAccessArray(unsigned id);
    int StoreBIPSubGroupAccessArray(unsigned id);
    int StoreNewPPAccessRec(NkPAccessRec* record);
    int StoreNewBIPAccessRec(NkBIPAccessRec* record);
    int StoreNewBIPSubGroupAccessRec(NkSubAccessRec* record);
    int DeleteAccessRec(unsigned id);

    // Property records.
    NkCOMPDBArray* LoadPPData(unsigned id) const;
    int StorePPData(NkCOMPDBArray* record, unsigned id);
    int DeletePPData(unsigned id);
    void GetCASNo(std::string& text, unsigned id) const;
    int StoreCASNo(unsigned id, const std::string& text);

    // Formulas and synonyms.
    NkCOMPDBArray* LoadPPFormulae(unsigned id) const;
    NkCOMPDBArray* LoadPPSynonyms(unsigned id) const;
    int StorePPFormulae(const NkCOMPDBArray* record, unsigned id);
    int StorePPSynonyms(const NkCOMPDBArray* record, unsigned id);
    int BuildFormulaIndex(unsigned id);
    int BuildSynonymIndex(unsigned id);

    // UNIFAC groups.
    NkCOMPDBArray* LoadBIPData(unsigned id) const;
    NkufSub* LoadBIPSubGroupData(unsigned id) const;
    int StoreBIPData(const NkCOMPDBArray* record, unsigned id);
    int StoreBIPSubGroupData(const NkufSub* record, unsigned id);
    int DeleteBIPMainGroupData(unsigned id);
    int DeleteBIPSubGroupData(unsigned id);
    NkDataArray* LoadUFMainGroups(int writableOnly);
    NkDataArray* LoadUFSubGroups(int writableOnly);

    // Next free ids.
    unsigned GetNextCompID(unsigned baseId);
    unsigned GetNextMainGroupID(unsigned baseId);
    unsigned GetNextSubGroupID(unsigned baseId);

protected:
    unsigned FinalizeBaseID(unsigned id) const;
    int CheckAccessPPArray(unsigned id, double mw, double sg);

private:
    int m_authority;
    PPFile m_system;
    PPFile m_pseudo;
    PPFile m_pool;
    PPFile m_user;
};

/// Builds a new open database and makes it current (end the previous one first).
void LoadCOMPDB();
/// The open database, or null.
PPDataBase* GetCOMPDB();
/// Ends the open database; at authority level 7 the system property file is then compacted.
void DeleteCOMPDB();
