// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The action protocol, the undo history, the dirty action and the alignment actions.
#include "flowsheet/DI_Action.h"

#include "flowsheet/DI_Catalog.h"
#include "flowsheet/DI_CompList.h"
#include "flowsheet/DI_Component.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/DI_EditActions.h"
#include "flowsheet/DI_Grid.h"
#include "flowsheet/DI_Transformer.h"
#include "flowsheet/DI_UndoInfo.h"
#include "flowsheet/DiagramViewLink.h"
#include "forms/DoSSForm.h"

TAV_IMPLEMENT_DYNCREATE(DI_Action, CObject)
TAV_IMPLEMENT_DYNCREATE(DI_DirtyAct, DI_Action)
TAV_IMPLEMENT_DYNCREATE(DI_AlignAct, DI_Action)
TAV_IMPLEMENT_DYNCREATE(DI_AlignToGridAct, DI_Action)

// ---- DI_Action ----

DI_Action::~DI_Action()
{
    releaseUndoInfo();
}

void DI_Action::releaseUndoInfo()
{
    delete m_compList;
    m_compList = nullptr;
    if (m_undoMap) {
        for (auto& entry : *m_undoMap)
            delete entry.second;
        delete m_undoMap;
        m_undoMap = nullptr;
    }
}

DI_Document* DI_Action::GetViewDocument() const
{
    return m_view ? m_view->GetLinkedDocument() : nullptr;
}

DI_Component* DI_Action::GetViewRoot() const
{
    return m_view ? m_view->GetRootComponent() : nullptr;
}

void DI_Action::Prepare()
{
    if (!IsApplicable())
        return;
    if (m_compList && !m_compList->IsEmpty())
        return;
    if (!m_compList)
        SetCompList(new DI_CompList());
    m_compList->RemoveAll();
    if (DI_Selection* selection = m_view ? m_view->GetSelection() : nullptr)
        m_compList->SetTo(selection);
}

void DI_Action::Execute()
{
    DI_Selection* selection = m_view ? m_view->GetSelection() : nullptr;
    const bool noSelection = !selection || selection->IsEmpty();
    if (noSelection && (!m_compList || m_compList->IsEmpty()))
        return;
    if (!m_compList) {
        SetCompList(new DI_CompList());
        m_compList->SetTo(selection);
    }
    for (POSITION pos = m_compList->GetHeadPosition(); pos;)
        m_compList->At(pos)->ApplyAction(this);
    if (DI_Document* document = GetViewDocument())
        document->DoUpdate();
}

void DI_Action::Unexecute()
{
    if (!m_compList)
        return;
    for (POSITION pos = m_compList->GetTailPosition(); pos;)
        static_cast<DI_Component*>(m_compList->GetPrev(pos))->UnapplyAction(this);
    if (DI_Document* document = GetViewDocument())
        document->DoUpdate();
}

BOOL DI_Action::IsApplicable()
{
    if (m_compList)
        return !m_compList->IsEmpty();
    DI_Selection* selection = m_view ? m_view->GetSelection() : nullptr;
    return !(selection && selection->IsEmpty());
}

void DI_Action::SetUndoInfo(DI_Component* component, DI_UndoInfo* info)
{
    if (!m_undoMap)
        m_undoMap = new std::map<DI_Component*, DI_UndoInfo*>();
    DI_UndoInfo*& slot = (*m_undoMap)[component];
    if (slot && slot != info)
        delete slot;
    slot = info;
}

DI_UndoInfo* DI_Action::GetUndoInfo(DI_Component* component) const
{
    if (!m_undoMap)
        return nullptr;
    auto it = m_undoMap->find(component);
    return it == m_undoMap->end() ? nullptr : it->second;
}

void DI_Action::NotifyDocument()
{
    if (DI_Document* document = GetViewDocument())
        if (DI_Global* global = document->GetGlobal())
            global->RecordAction(this);
}

void DI_Action::CopyTo(DI_Action* other) const
{
    other->SetView(m_view);
    if (m_undoMap)
        for (const auto& entry : *m_undoMap)
            other->SetUndoInfo(entry.first, entry.second ? entry.second->Clone() : nullptr);
    other->SetCompList(CloneCompList());
}

DI_CompList* DI_Action::CloneCompList() const
{
    return m_compList ? m_compList->Clone() : nullptr;
}

DI_CompList* DI_Action::CopyComponents() const
{
    return m_compList ? m_compList->CloneComponents() : nullptr;
}

// ---- DI_DirtyAct ----

void DI_DirtyAct::Execute()
{
    if (DI_Document* document = GetViewDocument())
        document->SetModifiedFlag(true);
}

void DI_DirtyAct::Unexecute()
{
    if (DI_Document* document = GetViewDocument())
        document->SetModifiedFlag(false);
}

DI_Action* DI_DirtyAct::Clone()
{
    auto* copy = new DI_DirtyAct();
    CopyTo(copy);
    return copy;
}

// ---- DI_AlignAct ----

DI_AlignAct::DI_AlignAct(DI_CompList* list, DI_Alignment reference, DI_Alignment moved)
    : m_reference(reference)
    , m_moved(moved)
{
    SetCompList(list);
}

DI_Action* DI_AlignAct::Clone()
{
    auto* copy = new DI_AlignAct(static_cast<tav::DiagramViewLink*>(nullptr), m_reference, m_moved);
    CopyTo(copy);
    return copy;
}

DI_Component* DI_AlignAct::GetReference(DI_Component* component) const
{
    DI_CompList* list = GetCompList();
    if (!list)
        return nullptr;
    POSITION pos = list->Find(component);
    if (!pos)
        return nullptr;
    list->GetPrev(pos);
    return pos ? static_cast<DI_Component*>(list->GetAt(pos)) : component;
}

// ---- DI_AlignToGridAct ----

DI_AlignToGridAct::DI_AlignToGridAct(DI_CompList* list)
{
    SetCompList(list);
}

void DI_AlignToGridAct::Execute()
{
    if (!GetCompList()) {
        DI_Selection* selection = GetView() ? GetView()->GetSelection() : nullptr;
        if (!selection || selection->IsEmpty())
            return;
        for (POSITION pos = selection->GetHeadPosition(); pos;)
            selection->At(pos)->ApplyAction(this);
        auto* list = new DI_CompList();
        list->SetTo(selection);
        SetCompList(list);
    } else {
        for (POSITION pos = GetCompList()->GetHeadPosition(); pos;)
            ReapplyOffset(GetCompList()->At(pos));
    }
    if (DI_Document* document = GetViewDocument())
        document->DoUpdate();
}

void DI_AlignToGridAct::Unexecute()
{
    if (!GetCompList())
        return;
    for (POSITION pos = GetCompList()->GetTailPosition(); pos;)
        UnalignComponent(static_cast<DI_Component*>(GetCompList()->GetPrev(pos)));
    if (DI_Document* document = GetViewDocument())
        document->DoUpdate();
}

DI_Action* DI_AlignToGridAct::Clone()
{
    auto* copy = new DI_AlignToGridAct();
    CopyTo(copy);
    return copy;
}

void DI_AlignToGridAct::AlignComponent(DI_Component* component, float x, float y)
{
    if (!GetUndoInfo(component) && GetView()) {
        DI_Grid* grid = GetView()->linkGrid();
        if (!grid)
            return;
        CPoint snapped(DI_RoundFloat(x), DI_RoundFloat(y));
        grid->Snap(snapped);
        DI_Transformer parent;
        if (DI_Graphic* p =
                component->GetGraphic() ? component->GetGraphic()->GetParent() : nullptr)
            p->TotalTransformation(parent);
        parent.Invert();
        float sx = 0, sy = 0, gx = 0, gy = 0;
        parent.Transform(static_cast<float>(snapped.x), static_cast<float>(snapped.y), sx, sy);
        parent.Transform(x, y, gx, gy);
        SetUndoInfo(component, new DI_UndoOffset(sx - gx, sy - gy));
    }
    ReapplyOffset(component);
}

void DI_AlignToGridAct::ReapplyOffset(DI_Component* component)
{
    auto* offset = dynamic_cast<DI_UndoOffset*>(GetUndoInfo(component));
    if (!offset)
        return;
    DI_MoveAct move(GetView(), offset->m_x, offset->m_y);
    component->ApplyAction(&move);
}

void DI_AlignToGridAct::UnalignComponent(DI_Component* component)
{
    auto* offset = dynamic_cast<DI_UndoOffset*>(GetUndoInfo(component));
    if (!offset)
        return;
    DI_MoveAct move(GetView(), offset->m_x, offset->m_y);
    component->UnapplyAction(&move);
}

// ---- DI_Global ----

DI_Global::DI_Global(DI_Catalog* catalog)
    : m_catalog(catalog)
{}

DI_Global::~DI_Global()
{
    // Deleting actions may delete components, which clear histories: take them out first.
    std::map<DI_Component*, History> histories;
    histories.swap(m_histories);
    histories.clear();
    delete m_catalog;
}

bool DI_Global::FormEditIsLatest() const
{
    return tav::unitFormEdits() > m_formEditsAtAction;
}

void DI_Global::AcknowledgeFormEdits()
{
    m_formEditsAtAction = tav::unitFormEdits();
}

void DI_Global::RecordAction(DI_Action* action)
{
    m_formEditsAtAction = tav::unitFormEdits();
    if (!action)
        return;
    std::unique_ptr<DI_Action> owned(action);
    if (!action->IsApplicable())
        return;
    DI_Component* root = action->GetViewRoot();
    if (root)
        root = root->GetRoot();
    std::deque<std::unique_ptr<DI_Action>> dropped;
    dropped.swap(history(root).redo);
    dropped.clear();
    DI_Document* document = action->GetViewDocument();
    if (document && !document->IsModified()) {
        DI_DirtyAct dirty(action->GetView());
        dirty.Execute();
    }
    History& h = history(root);
    h.undo.push_front(std::move(owned));
    std::deque<std::unique_ptr<DI_Action>> trimmed;
    while (static_cast<int>(h.undo.size()) > m_depth + 1) {
        trimmed.push_back(std::move(h.undo.back()));
        h.undo.pop_back();
    }
    trimmed.clear();
}

const DI_Global::History* DI_Global::find(DI_Component* root) const
{
    auto it = m_histories.find(root);
    return it == m_histories.end() ? nullptr : &it->second;
}

DI_Action* DI_Global::PeekUndo(DI_Component* root)
{
    History& h = history(root);
    return h.undo.empty() ? nullptr : h.undo.front().get();
}

DI_Action* DI_Global::PeekRedo(DI_Component* root)
{
    History& h = history(root);
    return h.redo.empty() ? nullptr : h.redo.front().get();
}

void DI_Global::Undo(DI_Component* root, int n)
{
    m_formEditsAtAction = tav::unitFormEdits();
    for (int i = 0; i < n; ++i) {
        History& h = history(root);
        if (h.undo.empty())
            return;
        // The action is held here while it runs: a history cleared meanwhile cannot delete it.
        std::unique_ptr<DI_Action> action = std::move(h.undo.front());
        h.undo.pop_front();
        action->Unexecute();
        history(root).redo.push_front(std::move(action));
    }
}

void DI_Global::Redo(DI_Component* root, int n)
{
    m_formEditsAtAction = tav::unitFormEdits();
    for (int i = 0; i < n; ++i) {
        History& h = history(root);
        if (h.redo.empty())
            return;
        std::unique_ptr<DI_Action> action = std::move(h.redo.front());
        h.redo.pop_front();
        action->Execute();
        history(root).undo.push_front(std::move(action));
    }
}

void DI_Global::Clear(DI_Component* component)
{
    if (!component) {
        std::map<DI_Component*, History> histories;
        histories.swap(m_histories);
        return;
    }
    auto it = m_histories.find(component->GetRoot());
    if (it == m_histories.end())
        return;
    History history = std::move(it->second);
    m_histories.erase(it);
}

int DI_Global::UndoCount(DI_Component* root) const
{
    const History* h = find(root);
    return h ? static_cast<int>(h->undo.size()) : 0;
}

int DI_Global::RedoCount(DI_Component* root) const
{
    const History* h = find(root);
    return h ? static_cast<int>(h->redo.size()) : 0;
}
