// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The edit action protocol of a diagram (every change runs as an action that can be taken back)
/// and the per-document undo history with the document's own catalogue.
#pragma once

#include "flowsheet/DI_Gdi.h"
#include "platform/Object.h"

#include <deque>
#include <map>
#include <memory>

class DI_Catalog;
class DI_Component;
class DI_Document;

namespace tav {
class DiagramViewLink;
}

/// An edit of a diagram. The document owns an action from the moment it is handed over; the
/// undo history owns the actions it keeps.
class DI_Action : public CObject
{
    TAV_DECLARE_DYNCREATE(DI_Action)
public:
    explicit DI_Action(tav::DiagramViewLink* view = nullptr)
        : m_view(view)
    {}
    ~DI_Action() override = default;

    virtual int GetActionID() const { return 31000; }
    virtual tav::DiagramViewLink* GetView() const { return m_view; }
    virtual void SetView(tav::DiagramViewLink* view) { m_view = view; }
    /// Applies the action (derived actions change their components here).
    virtual void Execute() {}
    /// Takes the action back.
    virtual void Unexecute() {}
    /// Whether the action has anything to work on.
    virtual BOOL IsApplicable() const { return true; }
    /// Hands the action to its document's undo history.
    virtual void NotifyDocument();
    virtual DI_Action* Clone() const { return nullptr; }

    /// 1 when the document keeps the action for undo after executing it, 0 to delete it.
    int m_undoable = 1;
    /// The document the action works in (set when the document executes it).
    DI_Document* m_document = nullptr;

private:
    tav::DiagramViewLink* m_view;
};

/// The undo and redo lists of one document's diagram (most recent first) and its catalogue.
class DI_Global
{
public:
    explicit DI_Global(DI_Catalog* catalog);
    virtual ~DI_Global();
    DI_Global(const DI_Global&) = delete;
    DI_Global& operator=(const DI_Global&) = delete;

    DI_Catalog* GetCatalog() const { return m_catalog; }
    int GetDepth() const { return m_depth; }
    void SetDepth(int depth) { m_depth = depth; }

    /// Records an executed action of the document's diagram: the redo list is dropped, the
    /// document is marked changed, the action goes to the head of the undo list, which keeps at
    /// most depth + 1 actions (older ones are deleted).
    void RecordAction(DI_Action* action);
    DI_Action* PeekUndo(DI_Component* root) const;
    DI_Action* PeekRedo(DI_Component* root) const;
    /// Takes back n actions (each moves to the head of the redo list).
    void Undo(DI_Component* root, int n);
    /// Executes n undone actions again (each moves to the head of the undo list).
    void Redo(DI_Component* root, int n);
    /// Deletes the history of a root (every history for null).
    void Clear(DI_Component* root);
    int UndoCount(DI_Component* root) const;
    int RedoCount(DI_Component* root) const;

private:
    struct History
    {
        std::deque<std::unique_ptr<DI_Action>> undo;
        std::deque<std::unique_ptr<DI_Action>> redo;
    };
    const History* find(DI_Component* root) const;

    DI_Catalog* m_catalog;
    std::map<DI_Component*, History> m_histories;
    int m_depth = 20;
};
