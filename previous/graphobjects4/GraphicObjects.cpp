// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The graphic object commands.
#include "previous/graphobjects4/GraphicObjects.h"

#include "basekit/BaseStrings.h"
#include "basekit/DocHelpers.h"
#include "basekit/FileNames.h"
#include "basekit/MsgBoxes.h"
#include "platform/Host.h"
#include "previous/SHAPES/NkAssembly.h"
#include "previous/flowshapes4/FlowAssemblies.h"
#include "previous/flowshapes4/FlowSwitches.h"
#include "previous/viewframe4/AssemblyDocs.h"
#include "previous/viewframe4/PFDCommands.h"
#include "previous/viewframe4/RunDoc.h"

#include <functional>
#include <memory>

namespace vq4 {

namespace {

enum class Kind
{
    Symbol,
    Icon,
    UnitOp,
    FGroup,
    PFD,
};

struct KindInfo
{
    NkAssemblyTable* (*table)();
    unsigned newTitle, editCaption, copyCaption, deleteCaption, word;
    std::function<NkAssemblyDoc*()> make;
    std::function<NkAssemblyDoc*(const NkAssembly*, EDIT_MODE)> open;
};

const KindInfo& info(Kind kind)
{
    static const KindInfo kinds[] = {
        {&GetSymbolTable, 42796, 42797, 42799, 42800, 43330, [] { return new NkSymbolDoc; },
         [](const NkAssembly* a, EDIT_MODE m) { return new NkSymbolDoc(a, m); }},
        {&GetIconTable, 42805, 42806, 42807, 42808, 43333, [] { return new NkIconDoc; },
         [](const NkAssembly* a, EDIT_MODE m) { return new NkIconDoc(a, m); }},
        {&GetUnitOpTable, 42871, 42873, 42872, 42874, 43334, [] { return new NkUnitOpDoc; },
         [](const NkAssembly* a, EDIT_MODE m) { return new NkUnitOpDoc(a, m); }},
        {&GetFGroupTable, 42854, 42855, 42856, 42857, 43335, [] { return new NkFGroupDoc; },
         [](const NkAssembly* a, EDIT_MODE m) { return new NkFGroupDoc(a, m); }},
        {&GetPFDTable, 43386, 43388, 43387, 43389, 43122, [] { return new NkPFDDoc; },
         [](const NkAssembly* a, EDIT_MODE m) { return new NkPFDDoc(a, m); }},
    };
    return kinds[static_cast<int>(kind)];
}

/// The display switches the preview of a kind needs, set for the life of the object.
class PreviewSwitches
{
public:
    explicit PreviewSwitches(Kind kind)
        : m_kind(kind)
    {
        if (kind == Kind::Icon || kind == Kind::UnitOp) {
            m_inlets = SwitchInletsOn();
            m_outlets = SwitchOutletsOn();
        } else if (kind == Kind::FGroup) {
            m_inlets = SwitchInletsOff();
            m_outlets = SwitchOutletsOff();
            m_unitIDs = SwitchUnitOpIDsOff();
            m_unitLabels = SwitchUnitOpLabelsOff();
            m_streamIDs = SwitchStreamIDsOff();
            m_streamLabels = SwitchStreamLabelsOff();
        } else if (kind == Kind::PFD) {
            m_pfd = NkPFDAssembly::GetPFDSwitches();
            NkBOOLVector preview(m_pfd.GetSize(), 0);
            for (const int i : {2, 3, 7, 8})
                if (i < preview.GetSize())
                    preview[i] = 1;
            NkPFDAssembly::SetPFDSwitches(preview);
        }
    }
    ~PreviewSwitches() { Restore(); }
    PreviewSwitches(const PreviewSwitches&) = delete;
    PreviewSwitches& operator=(const PreviewSwitches&) = delete;

    void Restore()
    {
        if (m_restored)
            return;
        m_restored = true;
        if (m_kind == Kind::Icon || m_kind == Kind::UnitOp || m_kind == Kind::FGroup) {
            SetInletSwitch(m_inlets);
            SetOutletSwitch(m_outlets);
        }
        if (m_kind == Kind::FGroup) {
            SetUnitOpIDSwitch(m_unitIDs);
            SetUnitOpLabelSwitch(m_unitLabels);
            SetStreamIDSwitch(m_streamIDs);
            SetStreamLabelSwitch(m_streamLabels);
        }
        if (m_kind == Kind::PFD)
            NkPFDAssembly::SetPFDSwitches(m_pfd);
    }

private:
    Kind m_kind;
    int m_inlets = 1, m_outlets = 1, m_unitIDs = 1, m_unitLabels = 1, m_streamIDs = 1,
        m_streamLabels = 1;
    NkBOOLVector m_pfd;
    bool m_restored = false;
};

std::string text(unsigned id)
{
    return tav::baseString(id);
}

/// The assembly the user picks from the kind's editable (or master) table; null for Cancel.
NkAssembly* choose(Kind kind, bool master, unsigned caption)
{
    NkAssemblyTable* table = info(kind).table();
    if (!table)
        return nullptr;
    NkAssemblyArray* array = master ? table->GetMasterTable() : table->GetEditableTable();
    int index = -1;
    if (SelectAssembly(array, caption, index) != 1 || index < 0 || index >= array->GetSize())
        return nullptr;
    return array->GetAssembly(index);
}

void newCommand(Kind kind)
{
    NkAssemblyDoc* doc = info(kind).make();
    doc->SetTitle(text(info(kind).newTitle));
    LaunchNewDocument(doc);
}

void editCommand(Kind kind)
{
    PreviewSwitches switches(kind);
    NkAssembly* assembly = choose(kind, false, info(kind).editCaption);
    switches.Restore();
    if (!assembly)
        return;
    NkAssemblyDoc* doc = info(kind).open(assembly, EDIT_CHANGE);
    std::string title;
    assembly->GetTitle(title);
    doc->SetTitle(text(info(kind).editCaption) + GetTitleSeparator() + title);
    LaunchNewDocument(doc);
}

void copyCommand(Kind kind)
{
    PreviewSwitches switches(kind);
    NkAssembly* assembly = choose(kind, true, info(kind).copyCaption);
    if (kind != Kind::PFD)
        switches.Restore();
    if (!assembly)
        return;
    NkAssemblyDoc* doc = info(kind).open(assembly, EDIT_COPY);
    doc->SetModifiedFlag(1);
    doc->SetTitle(text(info(kind).newTitle));
    LaunchNewDocument(doc);
}

void deleteCommand(Kind kind)
{
    PreviewSwitches switches(kind);
    NkAssembly* assembly = choose(kind, false, info(kind).deleteCaption);
    if (kind != Kind::PFD)
        switches.Restore();
    if (!assembly)
        return;
    const int answer =
        PrintfMsgBoxStyle(tav::MbYesNo | tav::MbDefButton2, tav::MbIconQuestion, 43325,
                          text(info(kind).word).c_str(), assembly->GetAssemblyName().c_str());
    if (answer != tav::IdYes)
        return;
    if (kind == Kind::UnitOp) {
        if (auto* unit = dynamic_cast<NkUnitOpAssembly*>(assembly); unit && unit->IsFlowGroup()) {
            std::string title;
            assembly->GetTitle(title);
            PrintfMsgBox(42914, title.c_str());
            return;
        }
    }
    if (kind == Kind::FGroup)
        if (NkAssemblyTable* units = GetUnitOpTable())
            if (NkAssembly* icon =
                    units->FindAssembly(assembly->GetAssemblyName(), assembly->GetSeqNo()))
                units->DeleteAssembly(icon);
    info(kind).table()->DeleteAssembly(assembly);
}

} // namespace

void NewSymbol()
{
    newCommand(Kind::Symbol);
}
void EditSymbol()
{
    editCommand(Kind::Symbol);
}
void CopySymbol()
{
    copyCommand(Kind::Symbol);
}
void DeleteSymbol()
{
    deleteCommand(Kind::Symbol);
}
void NewIcon()
{
    newCommand(Kind::Icon);
}
void EditIcon()
{
    editCommand(Kind::Icon);
}
void CopyIcon()
{
    copyCommand(Kind::Icon);
}
void DeleteIcon()
{
    deleteCommand(Kind::Icon);
}
void NewUnitOp()
{
    newCommand(Kind::UnitOp);
}
void EditUnitOp()
{
    editCommand(Kind::UnitOp);
}
void CopyUnitOp()
{
    copyCommand(Kind::UnitOp);
}
void DeleteUnitOp()
{
    deleteCommand(Kind::UnitOp);
}
void NewFGroup()
{
    newCommand(Kind::FGroup);
}
void EditFGroup()
{
    editCommand(Kind::FGroup);
}
void CopyFGroup()
{
    copyCommand(Kind::FGroup);
}
void DeleteFGroup()
{
    deleteCommand(Kind::FGroup);
}
void NewPFD()
{
    newCommand(Kind::PFD);
}
void EditPFD()
{
    editCommand(Kind::PFD);
}
void CopyPFD()
{
    copyCommand(Kind::PFD);
}
void DeletePFD()
{
    deleteCommand(Kind::PFD);
}

void LoadCurJob()
{
    LaunchNewDocument(new NkRunDoc);
}

void InstallPFDCommands()
{
    PFDCommandTable& t = pfdCommands();
    t.newPFD = NewPFD;
    t.copyPFD = CopyPFD;
    t.editPFD = EditPFD;
    t.deletePFD = DeletePFD;
}

} // namespace vq4
