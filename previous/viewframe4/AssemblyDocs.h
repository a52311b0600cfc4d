// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The editor documents of the previous generation's reusable drawings (symbols, icons, unit
/// operations, flow groups, process-flow diagrams) and the run document of the loaded job: each
/// holds its assembly, is titled, and saves the assembly in its table. The documents' views come
/// with the previous generation's drawing views.
#pragma once

#include "platform/Object.h"

#include <string>

namespace vq4 {

class NkAssembly;
class NkAssemblyArray;
class NkAssemblyTable;
class NkFSheetAssembly;

/// 0 a new assembly, 1 the assembly itself (saving replaces it), 2 a copy (saving adds it anew).
enum EDIT_MODE : int
{
    EDIT_NEW = 0,
    EDIT_EDIT = 1,
    EDIT_COPY = 2,
};

class NkAssemblyDoc : public CObject
{
public:
    ~NkAssemblyDoc() override;
    NkAssemblyDoc(const NkAssemblyDoc&) = delete;
    NkAssemblyDoc& operator=(const NkAssemblyDoc&) = delete;

    virtual void SetTitle(const std::string& title) { m_title = title; }
    const std::string& GetTitle() const { return m_title; }
    void SetModifiedFlag(int modified = 1) { m_modified = modified; }
    int IsModified() const { return m_modified; }
    EDIT_MODE GetEditMode() const { return m_mode; }
    /// The drawing being edited (owned by the document).
    NkAssembly* GetAssembly() const { return m_assembly; }
    /// The table the assembly is saved in; null when it is not loaded.
    virtual NkAssemblyTable* GetTable() const = 0;
    /// Saves the assembly: edited, it replaces the one of its name and number; new or copied, it
    /// is named (an empty name is "DefaultName"), numbered automatically and added, and the
    /// document then edits it. 0 without a table.
    int SaveAssembly(const std::string& name = std::string());

protected:
    /// Takes the assembly (a new empty one of the kind for EDIT_NEW).
    NkAssemblyDoc(NkAssembly* assembly, EDIT_MODE mode);
    /// Loads the job tables of the kinds that are not loaded yet, remembering them.
    void loadTables(unsigned kinds);

    NkAssembly* m_assembly;
    EDIT_MODE m_mode;

private:
    std::string m_title;
    int m_modified = 0;
    unsigned m_loaded = 0;
};

class NkSymbolDoc : public NkAssemblyDoc
{
public:
    NkSymbolDoc();
    NkSymbolDoc(const NkAssembly* assembly, EDIT_MODE mode);
    NkAssemblyTable* GetTable() const override;
};

class NkIconDoc : public NkAssemblyDoc
{
public:
    NkIconDoc();
    NkIconDoc(const NkAssembly* assembly, EDIT_MODE mode);
    NkAssemblyTable* GetTable() const override;
};

class NkUnitOpDoc : public NkAssemblyDoc
{
public:
    NkUnitOpDoc();
    NkUnitOpDoc(const NkAssembly* assembly, EDIT_MODE mode);
    NkAssemblyTable* GetTable() const override;
};

class NkFGroupDoc : public NkAssemblyDoc
{
public:
    NkFGroupDoc();
    NkFGroupDoc(const NkAssembly* assembly, EDIT_MODE mode);
    NkAssemblyTable* GetTable() const override;
};

class NkPFDDoc : public NkAssemblyDoc
{
public:
    NkPFDDoc();
    NkPFDDoc(const NkAssembly* assembly, EDIT_MODE mode);
    NkAssemblyTable* GetTable() const override;
};

/// The run document of the job loaded now: its flowsheet is the loaded one, its title the case.
class NkRunDoc : public CObject
{
public:
    NkRunDoc();
    ~NkRunDoc() override;
    NkRunDoc(const NkRunDoc&) = delete;
    NkRunDoc& operator=(const NkRunDoc&) = delete;

    const std::string& GetTitle() const { return m_title; }
    NkFSheetAssembly* GetFSheetAssembly() const;

private:
    std::string m_title;
    unsigned m_loaded = 0;
};

/// The assembly chosen by the user from the array, by the assembly selection dialog of the
/// windowed part (installed when it loads): 1 with index set for OK, 2 for Cancel.
int SelectAssembly(NkAssemblyArray* array, unsigned captionId, int& index);
using AssemblySelector = int (*)(NkAssemblyArray* array, unsigned captionId, int& index);
void setAssemblySelector(AssemblySelector selector);

} // namespace vq4
