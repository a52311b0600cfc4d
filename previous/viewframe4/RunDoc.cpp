// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The run document of the loaded job, and its object for automation clients.
#include "previous/viewframe4/RunDoc.h"

#include "basekit/BaseStrings.h"
#include "basekit/FileNames.h"
#include "basekit/MsgBoxes.h"
#include "platform/Host.h"
#include "previous/SHAPES/NkAssembly.h"
#include "previous/flowshapes4/FlowAssemblies.h"
#include "previous/flowshapes4/NkFSheetAssembly.h"
#include "previous/legacycalc/EngineServices4.h"
#include "previous/legacycalc/RellStartup.h"
#include "spreadsheet/Automation.h"

#include <algorithm>
#include <array>
#include <memory>

namespace vq4 {

namespace {

// Connects the loaded job's flowsheet with the views and automation clients that work on it. The
// constructor loads the missing drawing tables, fetches the flowsheet and enters the document in a
// shared list, whose last entry is the current document. Discarding changes leads through
// ChangeAssembly, which fetches the flowsheet again and informs the views through an installed
// function pointer.
constexpr int kAnswerYes = 6;
constexpr int kAnswerNo = 7;
constexpr unsigned kSaveQuestionButtons = 3;
constexpr unsigned kNewFlowSheet = 0x05F1;

NkRunDoc::ViewMessenger& messenger()
{
    // Null until setViewMessenger is called; ChangeAssembly then updates the pointers but notifies
    // no view.
    static NkRunDoc::ViewMessenger m = nullptr;
    return m;
}

std::vector<NkRunDoc*>& openRunDocs()
{
    static std::vector<NkRunDoc*> docs;
    return docs;
}

/// Loads a table when none is loaded; whether this call loaded it.
BOOL loadWhenMissing(NkAssemblyTable* (*get)(), void (*load)())
{
    if (get())
        return 0;
    load();
    return 1;
}

/// The document's object on the bus: its two methods act on the run document open now.
class RunDocObject : public tav::xls::AutomationClass<RunDocObject>
{
public:
    const char* className() const override { return "NkRunDoc"; }
    static const std::array<tav::xls::AutomationMethod<RunDocObject>, 2>& methods()
    {
        static const std::array<tav::xls::AutomationMethod<RunDocObject>, 2> table = {{
            {"GetDocTitle",
             [](RunDocObject&, tav::xls::Args&) {
                 // Looked up at each call instead of being stored, so a client may keep this
                 // object after the document has closed; it then gets an empty title.
                 NkRunDoc* doc = NkRunDoc::Current();
                 return tav::xls::Variant::ofText(doc ? doc->GetDocTitle() : std::string());
             }},
            {"SetValues",
             [](RunDocObject&, tav::xls::Args& args) {
                 NkRunDoc* doc = NkRunDoc::Current();
                 const tav::xls::Variant none;
                 // A call without arguments passes a default variant rather than reading beyond
                 // the argument list.
                 return tav::xls::Variant::ofBool(doc &&
                                                  doc->SetValues(args.size() > 0 ? args[0] : none));
             }},
        }};
        return table;
    }
};

} // namespace

void RegisterRunDocObject()
{
    tav::xls::registerAutomationClass("NkRunDoc", [] { return std::make_shared<RunDocObject>(); });
}

NkRunDoc::NkRunDoc()
    : NkAssemblyDoc(nullptr, EDIT_CHANGE)
{
    // Each flag records whether this document loaded the table. The destructor releases only
    // those, in the reverse order of loading.
    ownsSymbolTable = loadWhenMissing(&GetSymbolTable, &LoadJobSymbolTable);
    ownsIconTable = loadWhenMissing(&GetIconTable, &LoadJobIconTable);
    ownsUnitOpTable = loadWhenMissing(&GetUnitOpTable, &LoadJobUnitOpTable);
    ownsFGroupTable = loadWhenMissing(&GetFGroupTable, &LoadJobFGroupTable);
    ownsPFDTable = loadWhenMissing(&GetPFDTable, &LoadJobPFDTable);
    assembly = GetLoadedFSheetAssembly();
    // The base class keeps its own pointer to the same flowsheet; both must change together, as
    // they do in ChangeAssembly.
    m_assembly = assembly;
    std::string title;
    if (assembly)
        assembly->GetTitle(title);
    SetTitle(tav::baseString(43123) + GetTitleSeparator() + title);
    openRunDocs().push_back(this);
}

NkRunDoc::~NkRunDoc()
{
    auto& docs = openRunDocs();
    docs.erase(std::remove(docs.begin(), docs.end(), this), docs.end());
    // The flowsheet is the job's: the base must not delete it.
    m_assembly = nullptr;
    if (ownsPFDTable)
        DeleteJobPFDTable();
    if (ownsFGroupTable)
        DeleteJobFGroupTable();
    if (ownsUnitOpTable)
        DeleteJobUnitOpTable();
    if (ownsIconTable)
        DeleteJobIconTable();
    if (ownsSymbolTable)
        DeleteJobSymbolTable();
}

NkRunDoc* NkRunDoc::Current()
{
    // When the newest document closes, the one opened before it becomes current again.
    return openRunDocs().empty() ? nullptr : openRunDocs().back();
}

NkShapeList* NkRunDoc::GetShapeList() const
{
    return assembly ? assembly->GetShapeList() : nullptr;
}

int NkRunDoc::SaveModified()
{
    if (!IsModified())
        return 1;
    const int answer = BeepMsgBox(42798, kSaveQuestionButtons, 0, 0);
    if (answer == kAnswerYes) {
        StoreLoadedFSheet();
        SetModifiedFlag(0);
        return 1;
    }
    if (answer == kAnswerNo) {
        DeleteLoadedFSheet();
        SetModifiedFlag(0);
        // Must follow the deletion: until this call both flowsheet pointers still refer to the
        // discarded flowsheet.
        ChangeAssembly();
        return 1;
    }
    // Any other answer counts as cancel: the document stays modified, so the question comes again
    // at the next attempt.
    return 0;
}

void NkRunDoc::ChangeAssembly()
{
    // The pointers are renewed before any message goes out, so a view that repaints at once finds
    // the new flowsheet.
    assembly = GetLoadedFSheetAssembly();
    m_assembly = assembly;
    if (RellIsLoaded() && assembly)
        SetMaxUserIDs(assembly);
    if (!messenger())
        return;
    // The messenger must not add or remove views of this document while this loop runs, as that
    // would invalidate the iteration. With three views, each receives 0 and then the third alone
    // receives 0x05F1.
    for (CView* view : m_views)
        messenger()(view, 0);
    if (!m_views.empty())
        messenger()(m_views.back(), kNewFlowSheet);
}

const tav::xls::VariantArray* NkRunDoc::_ExtractArray(const tav::xls::Variant& value, int errorCode)
{
    // Values come by value over the bus (it has no references to follow).
    if (value.type == tav::xls::VarType::Array && value.array)
        return value.array.get();
    throw errorCode;
}

BOOL NkRunDoc::SetValues(const tav::xls::Variant& values)
{
    try {
        // Called for its check alone. The thrown code is caught here, so callers see FALSE instead
        // of an exception.
        _ExtractArray(values, 8000);
    } catch (int) {
        return FALSE;
    }
    BeepMsgBox("Success", tav::MbOk, tav::MbIconInformation, 0);
    return TRUE;
}

void NkRunDoc::AddView(CView* view)
{
    // A view already listed is not added again, so it receives each repaint message once.
    if (std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
}

void NkRunDoc::RemoveView(CView* view)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
}

void NkRunDoc::setViewMessenger(ViewMessenger m)
{
    messenger() = m;
}

} // namespace vq4
