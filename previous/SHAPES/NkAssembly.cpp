// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Assemblies, assembly arrays and tables, and the job symbol table.
#include "previous/SHAPES/NkAssembly.h"

#include "basekit/Authority.h"
#include "basekit/MsgBoxes.h"
#include "platform/Archive.h"
#include "previous/SHAPES/NkShapeList.h"
#include "previous/basekit4/NkResource.h"

#include <cstdint>
#include <cstdio>

namespace vq4 {

namespace {

/// How many assemblies are measuring or drawing themselves, and whether the outermost of them has
/// reported a structural loop: a loop is reported once per outermost call.
int s_busyDepth = 0;
bool s_loopReported = false;

// Marks an assembly as busy for the length of a call and counts the nesting. The destructor undoes
// both on every way out, exceptions included. It writes FALSE rather than the earlier value, so a
// scope may be opened only on a flag that is not set; GetExtent and Draw return before that point
// when it is.
class BusyScope
{
public:
    explicit BusyScope(BOOL& flag)
        : m_flag(flag)
    {
        // Depth 0 before the increment means this is the outermost call, which starts with a clean
        // report flag.
        if (s_busyDepth++ == 0)
            s_loopReported = false;
        m_flag = TRUE;
    }
    ~BusyScope()
    {
        m_flag = FALSE;
        --s_busyDepth;
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    BOOL& m_flag;
};

// Shows the message for the first loop found under an outermost call and stays silent for the
// rest, so a drawing that meets the same loop many times gives one box.
void reportLoop(const std::string& name)
{
    if (s_loopReported)
        return;
    s_loopReported = true;
    PrintfMsgBox(43375, name.c_str());
}

// The table and the two subsets are null until LoadJobSymbolTable runs. The subsets share their
// assemblies with the table and do not own them.
NkAssemblyTable* s_symbolTable = nullptr;
NkAssemblyArray* s_inletArray = nullptr;
NkAssemblyArray* s_outletArray = nullptr;

/// Moves the borrowed pointers of a resource table into a sorted assembly array.
NkAssemblyArray* sortedView(NkObArray* table)
{
    auto* view = new NkAssemblyArray;
    view->Append(table, 1);
    delete table;
    // FindAssembly and AddAssembly stop at the first element past the one they look for, so a view
    // must be in order before it is used.
    view->Sort();
    return view;
}

/// Empties an array that shares its elements, then deletes it.
void dropView(NkObArray*& view)
{
    if (!view)
        return;
    view->RemoveAll();
    delete view;
    view = nullptr;
}

/// True when a level of the resource still holds the object.
bool levelHolds(const NkResourceArray* resource, const NkObject* object)
{
    // Compares addresses, not names and numbers: the question is whether this very object is still
    // referenced and so must not be deleted.
    for (int i = 0; i < resource->GetSize(); ++i) {
        const NkObArray* objects = resource->GetResource(i)->GetObjects();
        for (int j = 0; j < objects->GetSize(); ++j)
            if (objects->GetAt(j) == object)
                return true;
    }
    return false;
}

} // namespace

// ---- NkAssembly ----

TAV_IMPLEMENT_SERIAL(NkAssembly, NkObject, 1)

NkAssembly::NkAssembly()
    : shapes(new NkShapeList)
{}

// Takes over the list, which the destructor deletes; a null list becomes an empty one, so shapes
// is not null. A level of 0 asks for the authority to be worked out from the shapes.
NkAssembly::NkAssembly(const std::string& name, unsigned number, NkShapeList* list, int level)
    : assemblyName(name)
    , seqNo(number)
    , shapes(list ? list : new NkShapeList)
    , authority(level)
{
    if (authority == 0)
        authority = shapes->CalcAuthority();
}

// Copies the shape list as well, so that each assembly deletes its own. The authority is
// calculated from the copied shapes, not taken over, and can differ from a level given to the
// other's constructor.
NkAssembly::NkAssembly(const NkAssembly& other)
    : NkObject(other)
    , assemblyName(other.assemblyName)
    , seqNo(other.seqNo)
    , shapes(new NkShapeList(*other.shapes))
    , busy(other.busy)
{
    authority = shapes->CalcAuthority();
}

NkAssembly& NkAssembly::operator=(const NkAssembly& other)
{
    // Without this test, self-assignment would delete the list it is about to copy.
    if (&other == this)
        return *this;
    delete shapes;
    shapes = new NkShapeList(*other.shapes);
    assemblyName = other.assemblyName;
    seqNo = other.seqNo;
    busy = other.busy;
    authority = shapes->CalcAuthority();
    return *this;
}

NkAssembly::~NkAssembly()
{
    delete shapes;
}

NkObject* NkAssembly::Clone() const
{
    return new NkAssembly(*this);
}

// Name, number and shape list must be read in the order they are written. The number takes 16 bits
// in the archive, which holds 0 to 65535. The authority is not stored.
void NkAssembly::Serialize(CArchive& ar)
{
    NkObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << assemblyName << static_cast<std::uint16_t>(seqNo);
        ar.WriteObject(shapes);
    } else {
        std::uint16_t number = 0;
        ar >> assemblyName >> number;
        seqNo = number;
        // Read into a local first, so that shapes still points to a live list if the read throws.
        NkShapeList* list = nullptr;
        ar >> list;
        delete shapes;
        shapes = list ? list : new NkShapeList;
        // The authority comes from the load in progress, not from the shapes as in the
        // constructors.
        authority = GetLoadAuthority();
    }
}

// Orders by name, then number, then authority. Numbers compare as integers, so "Pump" 2 comes
// before "Pump" 10. The cast is unchecked: other must be an assembly.
int NkAssembly::Compare(const NkObject* other) const
{
    const auto* o = static_cast<const NkAssembly*>(other);
    const int byName = assemblyName.compare(o->assemblyName);
    if (byName != 0)
        return byName;
    if (seqNo != o->seqNo)
        return static_cast<int>(seqNo) - static_cast<int>(o->seqNo);
    return authority - o->authority;
}

void NkAssembly::ClearAll()
{
    shapes->Empty();
}

void NkAssembly::Center()
{
    shapes->Center();
}

// The number is shown from 2 upwards: "Pump" with 0 or 1 gives "Pump", with 2 it gives "Pump 2".
void NkAssembly::GetTitle(std::string& title) const
{
    if (seqNo > 1)
        title = assemblyName + " " + std::to_string(seqNo);
    else
        title = assemblyName;
}

// If the shapes lead back to this assembly while it is being measured, busy is already set: the
// loop is reported and r is left unchanged, which ends the recursion.
void NkAssembly::GetExtent(CRect& r)
{
    if (busy) {
        reportLoop(assemblyName);
        return;
    }
    BusyScope scope(busy);
    shapes->GetExtent(r);
}

// Gives the shape list the target rectangle as its extent, then draws it. The busy mark covers
// both steps; an assembly reached again from within itself draws nothing.
void NkAssembly::Draw(CDC* dc, const CRect& transformRect)
{
    if (busy) {
        reportLoop(assemblyName);
        return;
    }
    BusyScope scope(busy);
    shapes->SetExtent(transformRect);
    shapes->Draw(dc, nullptr);
}

// ---- NkAssemblyArray ----

TAV_IMPLEMENT_SERIAL(NkAssemblyArray, NkObArray, 1)

NkAssemblyArray::NkAssemblyArray() = default;
NkAssemblyArray::NkAssemblyArray(const NkAssemblyArray& other) = default;
NkAssemblyArray& NkAssemblyArray::operator=(const NkAssemblyArray& other) = default;
NkAssemblyArray::~NkAssemblyArray() = default;

void NkAssemblyArray::Serialize(CArchive& ar)
{
    NkObArray::Serialize(ar);
    if (!ar.IsLoading())
        return;
    // A table holds assemblies only: an empty element or an object of another class (a damaged
    // file) is refused before anything takes it for an assembly.
    for (int k = 0; k < GetSize(); ++k)
        if (const CObject* element = GetAt(k);
            !element || !element->IsKindOf(TAV_RUNTIME_CLASS(NkAssembly))) {
            // Emptied before the throw, so that a caller who catches it is not left with elements
            // of the wrong class.
            Empty();
            throw CArchiveException(CArchiveException::badClass, "", "NkAssemblyArray element");
        }
}

NkAssembly* NkAssemblyArray::GetAssembly(int index) const
{
    return static_cast<NkAssembly*>(GetAt(index));
}

// Inserts at the sorted place, which needs an array already ordered by name and number. A number
// of 0 asks for the lowest free one: with "Pump" 1, 2 and 4 present, counter goes to 3, the
// element 4 exceeds it, and the new assembly becomes 3 in front of it. Any other number is kept.
void NkAssemblyArray::AddAssembly(NkAssembly* assembly)
{
    const std::string& name = assembly->GetAssemblyName();
    const unsigned wanted = assembly->GetSeqNo();
    unsigned counter = 1;
    int at = GetSize();
    for (int i = 0; i < GetSize(); ++i) {
        const NkAssembly* element = GetAssembly(i);
        const int byName = element->GetAssemblyName().compare(name);
        if (byName > 0) {
            at = i;
            break;
        }
        if (byName < 0)
            continue;
        const unsigned s = element->GetSeqNo();
        if (wanted != 0) {
            if (s > wanted) {
                at = i;
                break;
            }
        } else if (s > counter) {
            at = i; // a gap in the numbers
            break;
        } else {
            ++counter;
        }
    }
    if (wanted == 0)
        assembly->SetSeqNo(counter);
    InsertAt(at, assembly);
}

// Swaps the pointer in the same slot without sorting again, so the new assembly needs the name and
// number of the old one. The old one is not deleted here; a pointer that is not found changes
// nothing.
void NkAssemblyArray::ChangeAssembly(NkAssembly* newAssembly, const NkAssembly* oldAssembly)
{
    for (int i = 0; i < GetSize(); ++i)
        if (GetAt(i) == oldAssembly) {
            SetAt(i, newAssembly);
            return;
        }
}

void NkAssemblyArray::RemoveAssembly(const NkAssembly* assembly)
{
    for (int i = 0; i < GetSize(); ++i)
        if (GetAt(i) == assembly) {
            RemoveAt(i);
            return;
        }
}

// Gives up at the first element beyond the wanted name and number: looking for "Pump" 3 among 1, 2
// and 4 ends at 4. Failure returns null with index -1. The number must match exactly; 0 has no
// special meaning here.
NkAssembly*
NkAssemblyArray::FindAssembly(int& index, const std::string& name, unsigned number) const
{
    index = -1;
    for (int i = 0; i < GetSize(); ++i) {
        NkAssembly* element = GetAssembly(i);
        const int byName = element->GetAssemblyName().compare(name);
        if (byName > 0 || (byName == 0 && element->GetSeqNo() > number))
            return nullptr;
        if (byName == 0 && element->GetSeqNo() == number) {
            index = i;
            return element;
        }
    }
    return nullptr;
}

// The caller owns the new array but not its elements, which are the same objects as here; dropView
// is the way to get rid of it. The order is kept.
NkAssemblyArray* NkAssemblyArray::BuildSubSet(const std::string& name) const
{
    auto* subset = new NkAssemblyArray;
    for (int i = 0; i < GetSize(); ++i)
        if (GetAssembly(i)->GetAssemblyName() == name)
            subset->Add(GetAt(i));
    return subset;
}

// ---- NkAssemblyTable ----

NkAssemblyTable::NkAssemblyTable(const std::string& tableName, const char* levelOneExtension)
    : resource(new NkResourceArray(tableName, levelOneExtension))
{
    masterTable = sortedView(resource->CreateTable(0));
    editableTable = sortedView(resource->CreateTable(2));
}

NkAssemblyTable::~NkAssemblyTable()
{
    // dropView takes a reference to a base class pointer, to which the members cannot bind
    // directly, hence the locals. The resource goes last because the views borrow its objects.
    NkObArray* master = masterTable;
    NkObArray* editable = editableTable;
    dropView(master);
    dropView(editable);
    delete resource;
}

NkAssembly* NkAssemblyTable::FindAssembly(const std::string& name, unsigned number) const
{
    int index = -1;
    return masterTable->FindAssembly(index, name, number);
}

void NkAssemblyTable::AddAssembly(NkAssembly* assembly)
{
    // The master table must come first: it replaces a number of 0 by a free one and stores it in
    // the assembly, so the editable table files it under that same number.
    masterTable->AddAssembly(assembly);
    editableTable->AddAssembly(assembly);
    resource->AddObject(assembly, assembly->GetAuthority());
}

// Replaces the assembly of the same name and number, or adds this one if there is none. Passing
// the assembly already in the table does nothing.
void NkAssemblyTable::ChangeAssembly(NkAssembly* assembly)
{
    NkAssembly* old = FindAssembly(assembly->GetAssemblyName(), assembly->GetSeqNo());
    if (old == assembly)
        return;
    if (!old) {
        AddAssembly(assembly);
        return;
    }
    resource->ChangeObject(assembly, assembly->GetAuthority(), old, old->GetAuthority());
    masterTable->ChangeAssembly(assembly, old);
    editableTable->ChangeAssembly(assembly, old);
    // The old assembly is deleted only after the resource and both views have let go of it, and
    // not if a level still lists it.
    if (!levelHolds(resource, old))
        delete old;
}

// Takes the assembly out of the resource and both views; a null pointer is ignored. The caller
// must not use the pointer afterwards, since the object may be gone.
void NkAssemblyTable::DeleteAssembly(NkAssembly* assembly)
{
    if (!assembly)
        return;
    resource->RemoveObject(assembly);
    masterTable->RemoveAssembly(assembly);
    editableTable->RemoveAssembly(assembly);
    // A level beyond the user's keeps the assembly, and deleting it would leave that level a
    // dangling entry: then it stays with its level.
    if (!levelHolds(resource, assembly))
        delete assembly;
}

// ---- the job symbol table ----

const char* GetSymbolsFileName()
{
    return "NkSYMBOL";
}

void LoadJobSymbolTable()
{
    // Drops an earlier table first, so loading again replaces it instead of leaking it.
    DeleteJobSymbolTable();
    s_symbolTable = new NkAssemblyTable(GetSymbolsFileName(), nullptr);
    s_inletArray = s_symbolTable->GetMasterTable()->BuildSubSet("Inlet");
    s_outletArray = s_symbolTable->GetMasterTable()->BuildSubSet("Outlet");
}

// The subsets are dropped before the table because they point to its assemblies. With nothing
// loaded this has no effect.
void DeleteJobSymbolTable()
{
    NkObArray* inlet = s_inletArray;
    NkObArray* outlet = s_outletArray;
    dropView(inlet);
    dropView(outlet);
    // dropView cleared only the local copies, so the shared pointers are reset here.
    s_inletArray = nullptr;
    s_outletArray = nullptr;
    delete s_symbolTable;
    s_symbolTable = nullptr;
}

NkAssemblyTable* GetSymbolTable()
{
    return s_symbolTable;
}

NkAssemblyArray* GetInletArray()
{
    return s_inletArray;
}

NkAssemblyArray* GetOutletArray()
{
    return s_outletArray;
}

} // namespace vq4
