// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job's component and electrolyte lists: component ids in job order with copies of their
/// access records, kept in list files of the job folder.
#pragma once

#include "basekit/NkDataArray.h"

#include <string>

class NkPAccessRec;
class NkVector;

/// A job list of components, in job order (not id order).
class NkCompArray : public NkDataArray
{
public:
    NkCompArray();
    /// Path = prefix + case code + extension; loads the list (converting an older list file).
    NkCompArray(const std::string& prefix,
                const std::string& caseCode,
                const std::string& ext,
                const std::string& olderExt);
    NkCompArray(const NkCompArray& other);
    NkCompArray& operator=(const NkCompArray& other);
    ~NkCompArray() override;

    void Init(const NkCompArray& other);

    int IsInArray(unsigned id) const;
    int GetArrayPos(unsigned id) const;
    unsigned GetCompID(int pos) const;
    NkPAccessRec* GetPPAccessRec(int pos);
    const NkPAccessRec* GetPPAccessRec(int pos) const;
    const std::string& GetCompName(int pos) const;
    double GetCompMW(int pos) const;
    double GetCompSG(int pos) const;
    int UpdateCompName(unsigned id, const std::string& name);
    int UpdateCompMW(unsigned id, double value);
    int UpdateCompSG(unsigned id, double value);
    double CalcMW(const NkVector& fractions) const;
    /// Writes the ids in order to the list file.
    int Store();

    /// Appends a copy of the access record (job order).
    void Append(const NkPAccessRec& access);

    const std::string& GetPath() const { return m_path; }

private:
    std::string m_path;
};

/// Frees both job lists, loads them from the job folder and loads the job's property data.
void LoadJobCompArray();
/// Empties the job's property data and frees both lists.
void DeleteJobCompArray();
NkCompArray* GetCompArray();
NkCompArray* GetElecArray();
/// Re-reads a component's property data when the component list holds it.
void ReloadPhysProps(unsigned id);
