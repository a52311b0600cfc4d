// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Action recording, undo and redo.
#include "flowsheet/DI_Action.h"

#include "flowsheet/DI_Catalog.h"
#include "flowsheet/DI_Document.h"

TAV_IMPLEMENT_DYNCREATE(DI_Action, CObject)

void DI_Action::NotifyDocument()
{
    if (m_document && m_document->GetGlobal())
        m_document->GetGlobal()->RecordAction(this);
}

DI_Global::DI_Global(DI_Catalog* catalog)
    : m_catalog(catalog)
{}

DI_Global::~DI_Global()
{
    m_histories.clear();
    delete m_catalog;
}

void DI_Global::RecordAction(DI_Action* action)
{
    if (!action)
        return;
    std::unique_ptr<DI_Action> owned(action);
    DI_Document* document = action->m_document;
    DI_Component* root = document ? document->GetComponent() : nullptr;
    History& history = m_histories[root];
    history.redo.clear();
    if (document && !document->IsModified())
        document->SetModifiedFlag(true);
    history.undo.push_front(std::move(owned));
    while (static_cast<int>(history.undo.size()) > m_depth + 1)
        history.undo.pop_back();
}

const DI_Global::History* DI_Global::find(DI_Component* root) const
{
    auto it = m_histories.find(root);
    return it == m_histories.end() ? nullptr : &it->second;
}

DI_Action* DI_Global::PeekUndo(DI_Component* root) const
{
    const History* h = find(root);
    return h && !h->undo.empty() ? h->undo.front().get() : nullptr;
}

DI_Action* DI_Global::PeekRedo(DI_Component* root) const
{
    const History* h = find(root);
    return h && !h->redo.empty() ? h->redo.front().get() : nullptr;
}

void DI_Global::Undo(DI_Component* root, int n)
{
    History& history = m_histories[root];
    for (int i = 0; i < n && !history.undo.empty(); ++i) {
        std::unique_ptr<DI_Action> action = std::move(history.undo.front());
        history.undo.pop_front();
        action->Unexecute();
        history.redo.push_front(std::move(action));
    }
}

void DI_Global::Redo(DI_Component* root, int n)
{
    History& history = m_histories[root];
    for (int i = 0; i < n && !history.redo.empty(); ++i) {
        std::unique_ptr<DI_Action> action = std::move(history.redo.front());
        history.redo.pop_front();
        action->Execute();
        history.undo.push_front(std::move(action));
    }
}

void DI_Global::Clear(DI_Component* root)
{
    if (root)
        m_histories.erase(root);
    else
        m_histories.clear();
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
