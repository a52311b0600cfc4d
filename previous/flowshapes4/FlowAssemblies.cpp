// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Icon, unit-operation and diagram assemblies; the job's tables; the loaded flowsheet.
#include "previous/flowshapes4/FlowAssemblies.h"

#include "basekit/FileNames.h"
#include "basekit/NkFile.h"
#include "basekit/ProductDirs.h"
#include "platform/Archive.h"
#include "previous/SHAPES/NkShapeList.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/flowshapes4/NkFSheetAssembly.h"
#include "previous/flowshapes4/NkUnitOp.h"

#include <cstdint>

namespace vq4 {

// ---- NkIconAssembly ----

TAV_IMPLEMENT_SERIAL(NkIconAssembly, NkAssembly, 1)

NkIconAssembly::NkIconAssembly() = default;

// Both counts start at 0, which means "not counted yet"; the first call of GetInletCount or
// GetOutletCount walks the shapes.
NkIconAssembly::NkIconAssembly(const std::string& name,
                               unsigned number,
                               NkShapeList* list,
                               int level)
    : NkAssembly(name, number, list, level)
{}

NkIconAssembly::NkIconAssembly(const NkIconAssembly& other)
    : NkAssembly(other)
{
    Init(other);
}

NkIconAssembly& NkIconAssembly::operator=(const NkIconAssembly& other)
{
    NkAssembly::operator=(other);
    Init(other);
    return *this;
}

NkIconAssembly::~NkIconAssembly() = default;

void NkIconAssembly::Init(const NkIconAssembly& other)
{
    // The counts are copied with the drawing, so a copy of a counted icon need not walk its shapes
    // again.
    inletCount = other.inletCount;
    outletCount = other.outletCount;
}

NkObject* NkIconAssembly::Clone() const
{
    return new NkIconAssembly(*this);
}

void NkIconAssembly::Serialize(CArchive& ar)
{
    NkAssembly::Serialize(ar);
    // The counts are not part of the stored record. Resetting them after a load makes the next
    // query count the shapes that were just read.
    if (!ar.IsStoring())
        inletCount = outletCount = 0;
}

void NkIconAssembly::ClearAll()
{
    inletCount = outletCount = 0;
    NkAssembly::ClearAll();
}

// Adds to the counts without resetting them, so the outermost call must start with both at 0. The
// recursion passes the nested drawing's list but stays on this object: one inlet of its own plus a
// symbol holding two inlets and one outlet gives 3 and 1 here, while the nested drawing's own
// counts stay as they were.
void NkIconAssembly::CalcIOCount(const NkShapeList* list)
{
    if (!list)
        return;
    for (POSITION pos = list->GetHeadPosition(); pos;) {
        NkShape* shape = list->GetNextShape(pos);
        // The markers are tested before the general symbol because NkInlet and NkOutlet are
        // assembly symbols themselves; in the other order they would be expanded instead of
        // counted.
        if (dynamic_cast<NkInlet*>(shape)) {
            ++inletCount;
        } else if (dynamic_cast<NkOutlet*>(shape)) {
            ++outletCount;
        } else if (auto* symbol = dynamic_cast<NkAssemblySymbol*>(shape)) {
            // A drawing that contains itself is not counted twice over.
            if (NkAssembly* nested = symbol->GetAssembly(); nested && nested != this)
                CalcIOCount(nested->GetShapeList());
        }
    }
}

int NkIconAssembly::GetInletCount()
{
    // Counting starts only while both are 0, since 0 inlets beside 2 outlets is a finished result.
    // A drawing without markers is walked again on each call and still gives 0. Once counted, the
    // numbers do not follow later changes to the shapes until a load or ClearAll resets them.
    if (inletCount == 0 && outletCount == 0)
        CalcIOCount(shapes);
    return static_cast<int>(inletCount);
}

int NkIconAssembly::GetOutletCount()
{
    if (inletCount == 0 && outletCount == 0)
        CalcIOCount(shapes);
    return static_cast<int>(outletCount);
}

// ---- NkUnitOpAssembly ----

TAV_IMPLEMENT_SERIAL(NkUnitOpAssembly, NkIconAssembly, 1)

NkUnitOpAssembly::NkUnitOpAssembly() = default;

NkUnitOpAssembly::NkUnitOpAssembly(const std::string& name,
                                   unsigned number,
                                   NkShapeList* list,
                                   int level)
    : NkIconAssembly(name, number, list, level)
{}

NkUnitOpAssembly::NkUnitOpAssembly(const NkUnitOpAssembly& other)
    : NkIconAssembly(other)
{
    Init(other);
}

NkUnitOpAssembly& NkUnitOpAssembly::operator=(const NkUnitOpAssembly& other)
{
    NkIconAssembly::operator=(other);
    Init(other);
    return *this;
}

NkUnitOpAssembly::~NkUnitOpAssembly() = default;

void NkUnitOpAssembly::Init(const NkUnitOpAssembly& other)
{
    modelName = other.modelName;
    flags = other.flags;
    flags2 = other.flags2;
}

NkObject* NkUnitOpAssembly::Clone() const
{
    return new NkUnitOpAssembly(*this);
}

void NkUnitOpAssembly::Serialize(CArchive& ar)
{
    NkIconAssembly::Serialize(ar);
    if (ar.IsStoring()) {
        // Both flags are written as single bytes after the name; the reading branch must keep the
        // same order and widths.
        ar << modelName << static_cast<std::uint8_t>(flags) << static_cast<std::uint8_t>(flags2);
    } else {
        std::uint8_t a = 0, b = 0;
        ar >> modelName >> a >> b;
        flags = a;
        flags2 = b;
    }
}

// ---- NkPFDAssembly ----

TAV_IMPLEMENT_SERIAL(NkPFDAssembly, NkAssembly, 1)

namespace {

// One vector serves every diagram, created on first use. Changing it through any diagram, or
// loading any diagram, changes it for all of them.
NkBOOLVector& pfdSwitches()
{
    static NkBOOLVector switches(16, 1);
    return switches;
}

// Compares entries from..to, both ends included, with the switches in force. An entry beyond the
// end of either vector counts as 0, so a vector of 4 entries differs at index 5 when the switch in
// force there is 1.
BOOL differs(const NkBOOLVector& a, int from, int to)
{
    const NkBOOLVector& b = pfdSwitches();
    for (int i = from; i <= to; ++i) {
        const int x = i < a.GetSize() ? a[i] : 0;
        const int y = i < b.GetSize() ? b[i] : 0;
        if (x != y)
            return TRUE;
    }
    return FALSE;
}

} // namespace

NkPFDAssembly::NkPFDAssembly()
{
    SetPFDAuthority();
}

NkPFDAssembly::NkPFDAssembly(const std::string& name, unsigned number, NkShapeList* list)
    : NkAssembly(name, number, list, 0)
{
    SetPFDAuthority();
}

NkPFDAssembly::NkPFDAssembly(const NkPFDAssembly& other)
    : NkAssembly(other)
{
    // The authority is checked again after each way of obtaining one, here the copy made by the
    // base class, so no constructor or assignment skips the rule in SetPFDAuthority.
    SetPFDAuthority();
}

NkPFDAssembly& NkPFDAssembly::operator=(const NkPFDAssembly& other)
{
    NkAssembly::operator=(other);
    SetPFDAuthority();
    return *this;
}

NkPFDAssembly::~NkPFDAssembly() = default;

// Lowers the authority to 1 when both the drawing and the current user stand at 3; any other pair
// leaves it alone.
void NkPFDAssembly::SetPFDAuthority()
{
    if (authority == 3 && GetUserAuthority() == 3)
        authority = 1;
}

NkObject* NkPFDAssembly::Clone() const
{
    return new NkPFDAssembly(*this);
}

void NkPFDAssembly::Serialize(CArchive& ar)
{
    NkAssembly::Serialize(ar);
    // The shared switches travel in both directions here: storing writes them with this diagram,
    // loading overwrites those in force.
    pfdSwitches().Serialize(ar);
}

NkBOOLVector& NkPFDAssembly::GetPFDSwitches()
{
    return pfdSwitches();
}

void NkPFDAssembly::SetPFDSwitches(const NkBOOLVector& switches)
{
    pfdSwitches() = switches;
}

BOOL NkPFDAssembly::RedrawSDB(const NkBOOLVector& switches)
{
    return differs(switches, 1, 5);
}

BOOL NkPFDAssembly::RedrawUDB(const NkBOOLVector& switches)
{
    return differs(switches, 6, 8);
}

// ---- The job's tables ----

const char* GetIconsFileName()
{
    return "NkICON";
}

const char* GetUnitOpsFileName()
{
    return "NkUNITOP";
}

const char* GetFGroupFileName()
{
    return "NkFGROUP";
}

const char* GetPFDFileName()
{
    return "NkPFD";
}

namespace {

struct JobTables
{
    NkAssemblyTable* icons = nullptr;
    NkAssemblyTable* unitOps = nullptr;
    NkAssemblyTable* fGroups = nullptr;
    NkAssemblyTable* pfds = nullptr;
    NkFSheetAssembly* flowsheet = nullptr;
};

// The pointers all start null and are owned here; they change through replace and the functions
// for the loaded flowsheet.
JobTables& tables()
{
    static JobTables t;
    return t;
}

void replace(NkAssemblyTable*& slot, NkAssemblyTable* table)
{
    delete slot;
    slot = table;
}

} // namespace

void LoadJobIconTable()
{
    // The old table is deleted and its slot nulled before the new one is built, so the two never
    // exist together and the slot holds no stale pointer if the constructor throws. Pointers
    // obtained earlier from GetIconTable are invalid from here on.
    replace(tables().icons, nullptr);
    tables().icons = new NkAssemblyTable(GetIconsFileName(), nullptr);
}

void LoadJobUnitOpTable()
{
    replace(tables().unitOps, nullptr);
    tables().unitOps = new NkAssemblyTable(GetUnitOpsFileName(), nullptr);
}

void LoadJobFGroupTable()
{
    replace(tables().fGroups, nullptr);
    tables().fGroups = new NkAssemblyTable(GetFGroupFileName(), nullptr);
}

void LoadJobPFDTable()
{
    replace(tables().pfds, nullptr);
    tables().pfds = new NkAssemblyTable(GetPFDFileName(), ::GetPFDExt());
}

void DeleteJobIconTable()
{
    replace(tables().icons, nullptr);
}

void DeleteJobUnitOpTable()
{
    replace(tables().unitOps, nullptr);
}

void DeleteJobFGroupTable()
{
    replace(tables().fGroups, nullptr);
}

void DeleteJobPFDTable()
{
    replace(tables().pfds, nullptr);
}

NkAssemblyTable* GetIconTable()
{
    return tables().icons;
}

NkAssemblyTable* GetUnitOpTable()
{
    return tables().unitOps;
}

NkAssemblyTable* GetFGroupTable()
{
    return tables().fGroups;
}

NkAssemblyTable* GetPFDTable()
{
    return tables().pfds;
}

// ---- The loaded flowsheet ----

std::string GetFSheetFileName()
{
    // Built from the job and case in force at each call, so StoreLoadedFSheet writes to the
    // current case's file, whichever case was current at loading time.
    return GetJobPathPrefix() + GetCaseCode() + ::GetFSheetExt();
}

// Replaces whatever is loaded, without storing it first. An empty file gives a new flowsheet named
// after the case.
void SetLoadedFSheet()
{
    DeleteLoadedFSheet();
    const std::string file = GetFSheetFileName();
    if (NkFile::IsEmpty(file)) {
        tables().flowsheet = new NkFSheetAssembly(GetCaseCode(), 0, nullptr, nullptr, nullptr);
        return;
    }
    auto* flowsheet = new NkFSheetAssembly;
    // The result is not needed to go on: a file that proves damaged leaves a flowsheet with empty
    // lists, and that becomes the loaded one.
    flowsheet->Load(file);
    tables().flowsheet = flowsheet;
}

NkFSheetAssembly* GetLoadedFSheetAssembly()
{
    if (!tables().flowsheet)
        SetLoadedFSheet();
    return tables().flowsheet;
}

void StoreLoadedFSheet()
{
    if (tables().flowsheet)
        tables().flowsheet->Store(GetFSheetFileName());
}

// The copy is made before the old flowsheet is deleted, because the argument may be the loaded
// flowsheet itself. The new one is written to the case's file at once.
void ChangeLoadedFSheet(const NkFSheetAssembly& flowsheet)
{
    auto* copy = new NkFSheetAssembly(flowsheet);
    DeleteLoadedFSheet();
    tables().flowsheet = copy;
    StoreLoadedFSheet();
}

// Nulling the pointer makes a second call harmless and lets GetLoadedFSheetAssembly load again on
// demand.
void DeleteLoadedFSheet()
{
    delete tables().flowsheet;
    tables().flowsheet = nullptr;
}

} // namespace vq4
