// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Assemblies: named, numbered drawings that other drawings reuse, with the level they are stored
/// at; their sorted arrays; the tables over the six storage levels with a master view (every level)
/// and an editable view (the user's levels); and the job symbol table.
#pragma once

#include "basekit/DI_Gdi.h"
#include "basekit/NkObArray.h"

#include <string>

namespace vq4 {

class NkResourceArray;
class NkShapeList;

class NkAssembly : public NkObject
{
    TAV_DECLARE_SERIAL(NkAssembly)
public:
    NkAssembly();
    /// Takes ownership of the list (an empty one when null); an authority of 0 is the list's own.
    NkAssembly(const std::string& name, unsigned seqNo, NkShapeList* shapes, int authority);
    NkAssembly(const NkAssembly& other);
    NkAssembly& operator=(const NkAssembly& other);
    ~NkAssembly() override;
    NkObject* Clone() const override;
    /// Name, sequence number (16 bits) and the shape list; the authority is the level loading.
    void Serialize(CArchive& ar) override;
    /// By name (byte-wise), then sequence number, then authority.
    int Compare(const NkObject* other) const override;
    /// Empties the drawing, deleting its shapes.
    virtual void ClearAll();

    const std::string& GetAssemblyName() const { return assemblyName; }
    void SetAssemblyName(const std::string& name) { assemblyName = name; }
    unsigned GetSeqNo() const { return seqNo; }
    void SetSeqNo(unsigned number) { seqNo = number; }
    NkShapeList* GetShapeList() const { return shapes; }
    int GetAuthority() const { return authority; }
    void SetAuthority(int level) { authority = level; }

    void Center();
    /// "name" for the first of a name, "name n" from the second on.
    void GetTitle(std::string& title) const;
    /// The drawing's extent; a drawing that contains itself reports 43375 and gives none.
    void GetExtent(CRect& r);
    /// Draws through the transform rectangle; a drawing that contains itself reports 43375.
    void Draw(CDC* dc, const CRect& transformRect);

protected:
    std::string assemblyName;
    unsigned seqNo = 0;
    NkShapeList* shapes = nullptr;
    BOOL busy = FALSE;
    int authority = 0;
};

/// Assemblies sorted by name and number; the pointers may be shared with a table's levels.
class NkAssemblyArray : public NkObArray
{
    TAV_DECLARE_SERIAL(NkAssemblyArray)
public:
    NkAssemblyArray();
    NkAssemblyArray(const NkAssemblyArray& other);
    NkAssemblyArray& operator=(const NkAssemblyArray& other);
    ~NkAssemblyArray() override;

    /// Loading refuses (CArchiveException, nothing kept) an empty element or one that is not an
    /// assembly.
    void Serialize(CArchive& ar) override;
    NkAssembly* GetAssembly(int index) const;
    /// Inserts in order; an unnumbered assembly takes the lowest free number of its name.
    void AddAssembly(NkAssembly* assembly);
    void ChangeAssembly(NkAssembly* newAssembly, const NkAssembly* oldAssembly);
    void RemoveAssembly(const NkAssembly* assembly);
    /// The assembly of that name and number (the most local one), or null; index -1 then.
    NkAssembly* FindAssembly(int& index, const std::string& name, unsigned seqNo) const;
    /// A new array (the caller's, sharing the elements) of the assemblies of that name.
    NkAssemblyArray* BuildSubSet(const std::string& name) const;
};

class NkAssemblyTable : public CObject
{
public:
    /// Loads the levels of the table name and builds both views.
    NkAssemblyTable(const std::string& tableName, const char* levelOneExtension);
    ~NkAssemblyTable() override;
    NkAssemblyTable(const NkAssemblyTable&) = delete;
    NkAssemblyTable& operator=(const NkAssemblyTable&) = delete;

    NkResourceArray* GetAssemblyResource() const { return resource; }
    NkAssemblyArray* GetMasterTable() const { return masterTable; }
    NkAssemblyArray* GetEditableTable() const { return editableTable; }

    NkAssembly* FindAssembly(const std::string& name, unsigned seqNo) const;
    /// Takes ownership: both views and the level of its authority, whose file is rewritten.
    void AddAssembly(NkAssembly* assembly);
    /// Puts the assembly in the place of the one of its name and number (deleted); adds it when
    /// the table holds none.
    void ChangeAssembly(NkAssembly* assembly);
    /// Removes it from its level (rewritten) and both views, and deletes it.
    void DeleteAssembly(NkAssembly* assembly);

private:
    NkResourceArray* resource;
    NkAssemblyArray* masterTable;
    NkAssemblyArray* editableTable;
};

/// The symbol table's name, "NkSYMBOL" (the previous generation spells it so).
const char* GetSymbolsFileName();
/// Loads the job symbol table ("NkSYMBOL" at every level) with its "Inlet" and "Outlet" subsets,
/// replacing any loaded before.
void LoadJobSymbolTable();
void DeleteJobSymbolTable();
NkAssemblyTable* GetSymbolTable();
NkAssemblyArray* GetInletArray();
NkAssemblyArray* GetOutletArray();

} // namespace vq4
