// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The editor documents of the previous generation's reusable drawings (symbols, icons, unit
/// operations, flow groups, process-flow diagrams): each
/// holds its assembly, is titled, and saves the assembly in its table. The documents' views come
/// with the previous generation's drawing views.
#pragma once

#include "platform/AppLock.h"
#include "platform/Object.h"

#include <string>

namespace vq4 {

class NkAssembly;
class NkAssemblyArray;
class NkAssemblyTable;
class NkFSheetAssembly;
class NkShapeList;

/// 0 a new assembly, 1 the assembly itself (saving replaces it), 2 a copy (saving adds it anew).
enum EDIT_MODE : int
{
    EDIT_NEW = 0,
    EDIT_CHANGE = 1,
    EDIT_EDIT = EDIT_CHANGE,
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
    /// Before closing or on the Save command: nothing to do when not modified (1); else asks
    /// "Save your update?": Cancel 0, No 1 without storing, Yes stores (a new drawing asks for
    /// its name first, Cancel there 0) and retitles the document with its edit title; 1.
    virtual int SaveModified();
    /// Empties the drawing; the document then counts as not modified.
    void ClearAll();
    NkShapeList* GetShapeList() const;

protected:
    /// Takes the assembly (a new empty one of the kind for EDIT_NEW).
    NkAssemblyDoc(NkAssembly* assembly, EDIT_MODE mode);
    /// Loads the job tables of the kinds that are not loaded yet, remembering them.
    void loadTables(unsigned kinds);
    /// The name dialog's caption and prompt, and the edit title, of the document's kind.
    virtual unsigned NameCaptionId() const { return 42836; }
    virtual unsigned NamePromptId() const { return 42837; }
    virtual unsigned EditTitleId() const { return 42797; }
    /// After the name: the unit-operation document asks for the model; 0 cancels the save.
    virtual int AskMore() { return 1; }

    NkAssembly* m_assembly;
    EDIT_MODE m_mode;

private:
    std::string m_title;
    int m_modified = 0;
    unsigned m_loaded = 0;
    /// A document keeps the program running while it exists, even without a window.
    tav::ApplicationLock m_appLock;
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

protected:
    unsigned NameCaptionId() const override { return 42842; }
    unsigned NamePromptId() const override { return 42843; }
    unsigned EditTitleId() const override { return 42806; }
};

class NkUnitOpDoc : public NkAssemblyDoc
{
public:
    NkUnitOpDoc();
    NkUnitOpDoc(const NkAssembly* assembly, EDIT_MODE mode);
    NkAssemblyTable* GetTable() const override;

protected:
    unsigned NameCaptionId() const override { return 42862; }
    unsigned NamePromptId() const override { return 42863; }
    unsigned EditTitleId() const override { return 42873; }
    int AskMore() override;
};

class NkFGroupDoc : public NkAssemblyDoc
{
public:
    NkFGroupDoc();
    NkFGroupDoc(const NkAssembly* assembly, EDIT_MODE mode);
    NkAssemblyTable* GetTable() const override;
    /// As the other drawings, with the flow group's own rules: duplicate ids are warned of; a
    /// new group named like a unit type of sequence number 1 gets "-FG" appended; the stored
    /// group makes (or, when edited, checks) the unit-operation type that stands for it.
    int SaveModified() override;

protected:
    unsigned NameCaptionId() const override { return 42852; }
    unsigned NamePromptId() const override { return 42853; }
    unsigned EditTitleId() const override { return 42855; }
};

/// The editor document of the job's flowsheet: a copy of the loaded flowsheet, which becomes
/// the loaded flowsheet again (its file written) when the user saves.
class NkFSheetDoc : public NkAssemblyDoc
{
public:
    NkFSheetDoc();
    NkAssemblyTable* GetTable() const override { return nullptr; }
    NkFSheetAssembly* GetFSheetAssembly() const;
    /// Not modified: 1. Else warns of duplicate ids, asks "Save your update?": Cancel 0, No 1,
    /// Yes makes the edited copy the loaded flowsheet (written to the job) and 1.
    int SaveModified() override;
};

class NkPFDDoc : public NkAssemblyDoc
{
public:
    NkPFDDoc();
    NkPFDDoc(const NkAssembly* assembly, EDIT_MODE mode);
    /// Deletes the unit data-box property files first.
    ~NkPFDDoc() override;
    /// Deletes the job's UNIT0001.DBD, UNIT0002.DBD, ... up to the first number missing.
    static void TrashUDBFiles();
    NkAssemblyTable* GetTable() const override;
    /// As the other drawings; an empty diagram is never offered for saving.
    int SaveModified() override;

protected:
    unsigned NameCaptionId() const override { return 42919; }
    unsigned NamePromptId() const override { return 42920; }
    unsigned EditTitleId() const override { return 43388; }
};

/// The assembly chosen by the user from the array, by the assembly selection dialog of the
/// windowed part (installed when it loads): 1 with index set for OK, 2 for Cancel.
int SelectAssembly(NkAssemblyArray* array, unsigned captionId, int& index);
using AssemblySelector = int (*)(NkAssemblyArray* array, unsigned captionId, int& index);
void setAssemblySelector(AssemblySelector selector);

/// The name of a new drawing, asked by the name dialog of the windowed part (installed when its
/// views load): 1 with name set for OK, 2 for Cancel. Without one the name stays empty.
int AskAssemblyName(unsigned captionId, unsigned promptId, std::string& name);
using AssemblyNamer = int (*)(unsigned captionId, unsigned promptId, std::string& name);
void setAssemblyNamer(AssemblyNamer namer);
/// The model of a new unit-operation drawing, chosen by the windowed part: 1 OK, 2 Cancel.
/// Without one the model name is kept.
using UnitOpModelChooser = int (*)(std::string& modelName);
void setUnitOpModelChooser(UnitOpModelChooser chooser);

} // namespace vq4
