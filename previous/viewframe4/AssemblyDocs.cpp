// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The editor documents of the reusable drawings.
#include "previous/viewframe4/AssemblyDocs.h"

#include "basekit/BaseStrings.h"
#include "basekit/FileNames.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkFile.h"
#include "basekit/ProductDirs.h"
#include "previous/SHAPES/NkAssembly.h"
#include "previous/SHAPES/NkShapeList.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/flowshapes4/FlowAssemblies.h"
#include "previous/flowshapes4/NkFSheetAssembly.h"

#include <cstdio>

namespace vq4 {

namespace {

// Keeps an editable drawing per document and writes it back to a job table, or, for the flowsheet,
// to the loaded flowsheet. A constructor takes a new drawing or a clone and loads the tables its
// kind needs; SaveModified asks the user, gets a name for a new drawing and stores a second clone,
// so the table and the document never share an object. The destructor frees the drawing and
// removes the tables that this document had to load. The name, model and selection dialogs are
// reached through function pointers that other code installs, with fallbacks while they are null.
enum Kind : unsigned
{
    Symbols = 1,
    Icons = 2,
    UnitOps = 4,
    FGroups = 8,
    PFDs = 16,
};

// Ties one kind bit to the functions that find, load and remove its table, so loading and removal
// can run over the same array.
struct TableKind
{
    unsigned kind;
    NkAssemblyTable* (*get)();
    void (*load)();
    void (*remove)();
};

const TableKind Kinds[] = {
    {Symbols, &GetSymbolTable, &LoadJobSymbolTable, &DeleteJobSymbolTable},
    {Icons, &GetIconTable, &LoadJobIconTable, &DeleteJobIconTable},
    {UnitOps, &GetUnitOpTable, &LoadJobUnitOpTable, &DeleteJobUnitOpTable},
    {FGroups, &GetFGroupTable, &LoadJobFGroupTable, &DeleteJobFGroupTable},
    {PFDs, &GetPFDTable, &LoadJobPFDTable, &DeleteJobPFDTable},
};

// Returns only the bits of tables loaded here. With Symbols | Icons (3) asked for and the symbol
// table already present, it loads the icons and returns 2, so the caller later leaves the symbol
// table alone.
unsigned loadMissing(unsigned kinds)
{
    unsigned loaded = 0;
    for (const TableKind& k : Kinds)
        if ((kinds & k.kind) && !k.get()) {
            k.load();
            loaded |= k.kind;
        }
    return loaded;
}

void deleteLoaded(unsigned loaded)
{
    for (const TableKind& k : Kinds)
        if (loaded & k.kind)
            k.remove();
}

// Returned by reference so that the setter and the callers share one pointer, null until one is
// installed.
AssemblySelector& selector()
{
    static AssemblySelector s = nullptr;
    return s;
}

AssemblyNamer& namer()
{
    static AssemblyNamer n = nullptr;
    return n;
}

UnitOpModelChooser& modelChooser()
{
    static UnitOpModelChooser c = nullptr;
    return c;
}

constexpr int kYes = 6;
constexpr int kNo = 7;
constexpr unsigned kYesNoCancel = 3;

// The caller keeps its own drawing and the document owns the clone; null stays null.
NkAssembly* copyOf(const NkAssembly* assembly)
{
    return assembly ? static_cast<NkAssembly*>(assembly->Clone()) : nullptr;
}

} // namespace

NkAssemblyDoc::NkAssemblyDoc(NkAssembly* assembly, EDIT_MODE mode)
    : m_assembly(assembly)
    , m_mode(mode)
{}

NkAssemblyDoc::~NkAssemblyDoc()
{
    delete m_assembly;
    deleteLoaded(m_loaded);
}

void NkAssemblyDoc::loadTables(unsigned kinds)
{
    // Bits accumulate, so a further call does not lose what an earlier one loaded; the destructor
    // depends on them.
    m_loaded |= loadMissing(kinds);
}

int NkAssemblyDoc::SaveAssembly(const std::string& name)
{
    NkAssemblyTable* table = GetTable();
    if (!table || !m_assembly)
        return 0;
    // The table takes the copy it keeps; the document goes on editing its own.
    NkAssembly* stored = static_cast<NkAssembly*>(m_assembly->Clone());
    // A drawing already in the table keeps its name and number, and the name argument is ignored.
    if (m_mode == EDIT_CHANGE) {
        table->ChangeAssembly(stored);
    } else {
        std::string named = name;
        // An empty name falls back to the string resource, and to a fixed name if that is empty
        // too.
        if (named.empty())
            named = tav::baseString(42828);
        if (named.empty())
            named = "DefaultName";
        stored->SetAssemblyName(named);
        // Zero leaves the number to the table, which is why it is read back from the stored clone
        // after AddAssembly.
        stored->SetSeqNo(0);
        table->AddAssembly(stored);
        // The edited drawing takes over the stored identity, so that a later save replaces this
        // entry.
        m_assembly->SetAssemblyName(stored->GetAssemblyName());
        m_assembly->SetSeqNo(stored->GetSeqNo());
        // Without this switch a second save would add another entry instead of replacing the
        // first.
        m_mode = EDIT_CHANGE;
    }
    m_modified = 0;
    return 1;
}

int NkAssemblyDoc::SaveModified()
{
    if (!m_modified)
        return 1;
    const int answer = BeepMsgBox(42798, kYesNoCancel, 0, 0);
    if (answer == kNo)
        return 1;
    if (answer != kYes)
        return 0;
    if (m_mode == EDIT_CHANGE)
        return SaveAssembly();
    if (m_mode != EDIT_NEW && m_mode != EDIT_COPY)
        return 1;
    std::string name;
    // Cancelling here returns 0 before anything is stored, and the document stays modified.
    if (AskAssemblyName(NameCaptionId(), NamePromptId(), name) != 1)
        return 0;
    // Asked before SaveAssembly clones the drawing, so that the chosen model is part of the stored
    // copy.
    if (!AskMore())
        return 0;
    if (!SaveAssembly(name))
        return 0;
    std::string title;
    // The title is read after the save because SaveAssembly may have settled the name.
    m_assembly->GetTitle(title);
    SetTitle(tav::baseString(EditTitleId()) + GetTitleSeparator() + title);
    return 1;
}

void NkAssemblyDoc::ClearAll()
{
    if (m_assembly)
        m_assembly->ClearAll();
    m_modified = 0;
}

NkShapeList* NkAssemblyDoc::GetShapeList() const
{
    return m_assembly ? m_assembly->GetShapeList() : nullptr;
}

int AskAssemblyName(unsigned captionId, unsigned promptId, std::string& name)
{
    // With no dialog installed the answer counts as OK with an empty name, which the save then
    // replaces by its default.
    if (!namer()) {
        name.clear();
        return 1;
    }
    return namer()(captionId, promptId, name);
}

void setAssemblyNamer(AssemblyNamer n)
{
    namer() = n;
}

void setUnitOpModelChooser(UnitOpModelChooser c)
{
    modelChooser() = c;
}

NkSymbolDoc::NkSymbolDoc()
    : NkAssemblyDoc(new NkAssembly(std::string(), 0, nullptr, 0), EDIT_NEW)
{
    loadTables(Symbols);
}

NkSymbolDoc::NkSymbolDoc(const NkAssembly* assembly, EDIT_MODE mode)
    : NkAssemblyDoc(copyOf(assembly), mode)
{
    loadTables(Symbols);
}

NkAssemblyTable* NkSymbolDoc::GetTable() const
{
    return GetSymbolTable();
}

NkIconDoc::NkIconDoc()
    : NkAssemblyDoc(new NkIconAssembly(std::string(), 0, nullptr, 0), EDIT_NEW)
{
    loadTables(Symbols | Icons);
}

NkIconDoc::NkIconDoc(const NkAssembly* assembly, EDIT_MODE mode)
    : NkAssemblyDoc(copyOf(assembly), mode)
{
    loadTables(Symbols | Icons);
}

NkAssemblyTable* NkIconDoc::GetTable() const
{
    return GetIconTable();
}

NkUnitOpDoc::NkUnitOpDoc()
    : NkAssemblyDoc(new NkUnitOpAssembly(std::string(), 0, nullptr, 0), EDIT_NEW)
{
    loadTables(Symbols | Icons | UnitOps);
}

NkUnitOpDoc::NkUnitOpDoc(const NkAssembly* assembly, EDIT_MODE mode)
    : NkAssemblyDoc(copyOf(assembly), mode)
{
    loadTables(Symbols | Icons | UnitOps);
}

NkAssemblyTable* NkUnitOpDoc::GetTable() const
{
    return GetUnitOpTable();
}

int NkUnitOpDoc::AskMore()
{
    // The document can be built from any NkAssembly, so the type is tested; another type goes on
    // without a model question.
    auto* unitOp = dynamic_cast<NkUnitOpAssembly*>(m_assembly);
    if (!unitOp || !modelChooser())
        return 1;
    std::string model = unitOp->GetModelName();
    if (modelChooser()(model) != 1)
        return 0;
    unitOp->SetModelName(model);
    return 1;
}

NkFGroupDoc::NkFGroupDoc()
    : NkAssemblyDoc(new NkFGroupAssembly(std::string(), 0, nullptr, nullptr, nullptr), EDIT_NEW)
{
    loadTables(Symbols | Icons | UnitOps | FGroups);
}

NkFGroupDoc::NkFGroupDoc(const NkAssembly* assembly, EDIT_MODE mode)
    : NkAssemblyDoc(copyOf(assembly), mode)
{
    loadTables(Symbols | Icons | UnitOps | FGroups);
}

NkAssemblyTable* NkFGroupDoc::GetTable() const
{
    return GetFGroupTable();
}

// A flowsheet must be loaded already, since its pointer is dereferenced. GetTable is null for this
// document, so SaveAssembly would return 0 and SaveModified stores by its own route.
NkFSheetDoc::NkFSheetDoc()
    : NkAssemblyDoc(new NkFSheetAssembly(*GetLoadedFSheetAssembly()), EDIT_CHANGE)
{
    loadTables(Symbols | Icons | UnitOps | FGroups);
}

NkFSheetAssembly* NkFSheetDoc::GetFSheetAssembly() const
{
    return static_cast<NkFSheetAssembly*>(m_assembly);
}

int NkFSheetDoc::SaveModified()
{
    if (!IsModified())
        return 1;
    // Both checks run before the question, so they happen even if the user then answers No.
    GetFSheetAssembly()->CheckStreamIDs();
    GetFSheetAssembly()->CheckUnitOpIDs();
    const int answer = BeepMsgBox(42798, kYesNoCancel, 0, 0);
    if (answer == kNo)
        return 1;
    if (answer != kYes)
        return 0;
    ChangeLoadedFSheet(*GetFSheetAssembly());
    SetModifiedFlag(0);
    return 1;
}

int NkFGroupDoc::SaveModified()
{
    if (!IsModified())
        return 1;
    auto* group = static_cast<NkFGroupAssembly*>(m_assembly);
    group->CheckStreamIDs();
    group->CheckUnitOpIDs();
    const int answer = BeepMsgBox(42798, kYesNoCancel, 0, 0);
    if (answer == kNo)
        return 1;
    if (answer != kYes)
        return 0;
    NkAssemblyTable* table = GetTable();
    if (!table)
        return 0;
    if (m_mode == EDIT_CHANGE) {
        auto* stored = static_cast<NkFGroupAssembly*>(group->Clone());
        table->ChangeAssembly(stored);
        // Runs on the clone handed to the table, not on the document's drawing, once it has
        // replaced the old entry.
        stored->CheckFGroupUnitOp();
        SetModifiedFlag(0);
        return 1;
    }
    if (m_mode != EDIT_NEW && m_mode != EDIT_COPY)
        return 1;
    std::string name;
    if (AskAssemblyName(NameCaptionId(), NamePromptId(), name) != 1)
        return 0;
    if (name.empty())
        name = tav::baseString(42828);
    if (name.empty())
        name = "DefaultName";
    // The group will stand as a unit type of its own name: it may not take an existing one's.
    if (GetUnitOpTable() && GetUnitOpTable()->FindAssembly(name, 1))
        name += "-FG";
    // Named before cloning, so both copies carry the final name; the number can only follow after
    // AddAssembly.
    group->SetAssemblyName(name);
    auto* stored = static_cast<NkFGroupAssembly*>(group->Clone());
    stored->SetSeqNo(0);
    table->AddAssembly(stored);
    stored->CreateFGroupUnitOp();
    group->SetSeqNo(stored->GetSeqNo());
    SetModifiedFlag(0);
    m_mode = EDIT_CHANGE;
    std::string title;
    group->GetTitle(title);
    SetTitle(tav::baseString(EditTitleId()) + GetTitleSeparator() + title);
    return 1;
}

NkPFDDoc::NkPFDDoc()
    : NkAssemblyDoc(new NkPFDAssembly(std::string(), 0, nullptr), EDIT_NEW)
{
    loadTables(Symbols | Icons | UnitOps | FGroups | PFDs);
}

NkPFDDoc::NkPFDDoc(const NkAssembly* assembly, EDIT_MODE mode)
    : NkAssemblyDoc(copyOf(assembly), mode)
{
    loadTables(Symbols | Icons | UnitOps | FGroups | PFDs);
}

NkPFDDoc::~NkPFDDoc()
{
    // Runs before the base destructor, so the files go while the drawing still exists.
    TrashUDBFiles();
}

void NkPFDDoc::TrashUDBFiles()
{
    // The numbering must have no gaps: with files 1, 2 and 4 present, 1 and 2 are deleted and the
    // loop ends at 3.
    for (unsigned k = 1;; ++k) {
        char name[64];
        std::snprintf(name, sizeof name, GetUDBPropsFileFormat(), k);
        const std::string path = GetJobPathPrefix() + name;
        if (!NkFile::Exists(path))
            return;
        std::remove(path.c_str());
    }
}

NkAssemblyTable* NkPFDDoc::GetTable() const
{
    return GetPFDTable();
}

int NkPFDDoc::SaveModified()
{
    // Clearing the flag makes the base method return 1 without asking.
    if (NkShapeList* shapes = GetShapeList(); !shapes || shapes->IsEmpty())
        SetModifiedFlag(0);
    return NkAssemblyDoc::SaveModified();
}

int SelectAssembly(NkAssemblyArray* array, unsigned captionId, int& index)
{
    // With no selector installed this reports Cancel and leaves index untouched.
    return selector() ? selector()(array, captionId, index) : 2;
}

void setAssemblySelector(AssemblySelector s)
{
    selector() = s;
}

} // namespace vq4
