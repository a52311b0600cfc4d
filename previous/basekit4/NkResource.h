// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Layered tables: one table file per access level (case, job, user, manager, pool, system), read
/// together into a merged master table and a table of the levels the user may edit; a change to an
/// entry rewrites its level's file at once. The registry of model plug-ins is built on them.
#pragma once

#include "basekit/NkObArray.h"

#include <string>

namespace vq4 {

/// The entries of one level's table file.
class NkResource : public CObject
{
public:
    /// Takes ownership of objects.
    NkResource(const std::string& path, int level, NkObArray* objects);
    ~NkResource() override;
    NkResource(const NkResource&) = delete;
    NkResource& operator=(const NkResource&) = delete;

    const std::string& GetPath() const { return m_path; }
    int GetLevel() const { return m_level; }
    NkObArray* GetObjects() const { return m_objects; }

    /// Appends obj (the level takes ownership) and rewrites the file.
    void AddObject(NkObject* obj);
    /// Puts newObj in oldObj's place (found by identity) and rewrites the file; 0 when oldObj is
    /// not there. oldObj is not deleted.
    int ChangeObject(NkObject* newObj, const NkObject* oldObj);
    /// Removes obj (found by identity) and rewrites the file; 0 when it is not there. obj is not
    /// deleted.
    int RemoveObject(const NkObject* obj);

private:
    int find(const NkObject* obj) const;

    std::string m_path;
    int m_level;
    NkObArray* m_objects;
};

/// The six levels of one table, in level order 1 to 6; owns them and so every entry.
class NkResourceArray : public NkObArray
{
public:
    /// Reads every level's file of the table name (caseExt: the extension of the case level's
    /// file, ".$_$" when null). The load level is left at 6.
    NkResourceArray(const std::string& name, const char* caseExt);
    ~NkResourceArray() override;
    NkResourceArray(const NkResourceArray&) = delete;
    NkResourceArray& operator=(const NkResourceArray&) = delete;

    NkResource* GetResource(int i) const { return static_cast<NkResource*>(GetAt(i)); }

    /// A new array of borrowed pointers to the entries of every level, in level order, or with
    /// editableOnly set of the levels not above the user's level. The caller empties it without
    /// deleting (RemoveAll) before destroying it.
    NkObArray* CreateTable(unsigned editableOnly) const;
    /// Hands obj to the level given (which appends it and rewrites its file); nothing when no
    /// level has that number.
    void AddObject(NkObject* obj, int level);
    /// Replaces oldObj by newObj: in place at the first level not above newLevel that holds it
    /// when the levels are equal, else removed from its level and added at newLevel.
    void ChangeObject(NkObject* newObj, int newLevel, const NkObject* oldObj, int oldLevel);
    /// Removes obj from the first level not above the user's level that holds it.
    void RemoveObject(const NkObject* obj);
};

/// One registered model plug-in: its library and the model's name, with the level it came from.
class NkModel : public NkObject
{
    TAV_DECLARE_SERIAL(NkModel)
public:
    NkModel();
    /// A model of the user's level.
    NkModel(const std::string& dllPath, const std::string& modelName);
    /// Copies the names; the copy has the user's level, not the source's.
    NkModel(const NkModel& other);
    NkModel& operator=(const NkModel& other);
    ~NkModel() override;

    const std::string& GetDLLPath() const { return m_dllPath; }
    const std::string& GetModelName() const { return m_modelName; }
    int GetAuthority() const { return m_authority; }

    NkObject* Clone() const override;
    /// By model name (byte-wise, case-sensitive), then by level, lower first.
    int Compare(const NkObject* other) const override;
    void Serialize(CArchive& ar) override;

private:
    std::string m_dllPath;
    std::string m_modelName;
    int m_authority;
};

/// An array of models as the model tables hand them out.
class NkModelArray : public NkObArray
{
    TAV_DECLARE_SERIAL(NkModelArray)
public:
    NkModelArray();
    ~NkModelArray() override;
    NkModel* GetModel(int i) const { return static_cast<NkModel*>(GetAt(i)); }
};

/// The registry of one kind of model plug-in ("KMODELS", "HMODELS"): every level's entries, the
/// master table of all of them and the editable table of the user's levels, both sorted.
class NkModelTable : public CObject
{
public:
    explicit NkModelTable(const std::string& name);
    ~NkModelTable() override;
    NkModelTable(const NkModelTable&) = delete;
    NkModelTable& operator=(const NkModelTable&) = delete;

    NkResourceArray* GetModelResource() const { return m_resource; }
    NkModelArray* GetMasterTable() const { return m_master; }
    NkModelArray* GetEditableTable() const { return m_editable; }

    /// The entry of that name (case-sensitive) of the lowest level; null when none.
    NkModel* FindModel(const std::string& name) const;
    /// Takes ownership; inserts the model into both tables and stores it at its level.
    void AddModel(NkModel* model);
    /// Removes the model from its level's file and both tables, then deletes it.
    void DeleteModel(NkModel* model);

private:
    NkResourceArray* m_resource;
    NkModelArray* m_master;
    NkModelArray* m_editable;
};

} // namespace vq4
