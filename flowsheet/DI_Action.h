// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The edit action protocol of a diagram (every change runs as an action that can be taken back),
/// the per-document undo history with the document's own catalogue, the dirty action and the
/// two alignment actions.
#pragma once

#include "flowsheet/DI_Graphic.h"
#include "platform/Object.h"

#include <deque>
#include <map>
#include <memory>

class DI_Catalog;
class DI_CompList;
class DI_Component;
class DI_Document;
class DI_UndoInfo;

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
    ~DI_Action() override;
    DI_Action(const DI_Action&) = delete;
    DI_Action& operator=(const DI_Action&) = delete;

    virtual int GetActionID() const { return 31000; }
    virtual DI_CompList* GetCompList() const { return m_compList; }
    virtual tav::DiagramViewLink* GetView() const { return m_view; }
    /// Stores the list (owned from now on; a previous list is not freed).
    virtual void SetCompList(DI_CompList* list) { m_compList = list; }
    virtual void SetView(tav::DiagramViewLink* view) { m_view = view; }
    /// Takes the view's selection as the components to work on.
    virtual void Prepare();
    /// Applies the action to every listed component, head to tail.
    virtual void Execute();
    /// Takes the action back from every listed component, tail to head.
    virtual void Unexecute();
    /// Whether the action has anything to work on.
    virtual BOOL IsApplicable();
    /// Stores the undo record of a component (owned; a different previous one is deleted).
    virtual void SetUndoInfo(DI_Component* component, DI_UndoInfo* info);
    virtual DI_UndoInfo* GetUndoInfo(DI_Component* component) const;
    /// Records the action in its document's undo history.
    virtual void NotifyDocument();
    virtual DI_Action* Clone() { return nullptr; }

    /// Gives other this action's view, copies of the undo records and a copy of the list.
    void CopyTo(DI_Action* other) const;
    DI_CompList* CloneCompList() const;
    DI_CompList* CopyComponents() const;
    /// The document of the action's view (null without a view).
    DI_Document* GetViewDocument() const;
    /// The root component of the view's diagram (null without a view).
    DI_Component* GetViewRoot() const;

    /// 1 when the document keeps the action for undo after executing it, 0 to delete it.
    int m_undoable = 1;

protected:
    /// Deletes the undo records and the list (not the components).
    void releaseUndoInfo();

private:
    tav::DiagramViewLink* m_view;
    DI_CompList* m_compList = nullptr;
    std::map<DI_Component*, DI_UndoInfo*>* m_undoMap = nullptr;
};

/// Marks the view's document modified; taking it back marks it unmodified.
class DI_DirtyAct : public DI_Action
{
    TAV_DECLARE_DYNCREATE(DI_DirtyAct)
public:
    explicit DI_DirtyAct(tav::DiagramViewLink* view = nullptr)
        : DI_Action(view)
    {}
    int GetActionID() const override { return 31009; }
    void Execute() override;
    void Unexecute() override;
    DI_Action* Clone() override;
};

/// Lines each listed component up with the one before it: the moved point of the component
/// comes onto the reference point of its predecessor.
class DI_AlignAct : public DI_Action
{
    TAV_DECLARE_DYNCREATE(DI_AlignAct)
public:
    DI_AlignAct() = default;
    DI_AlignAct(tav::DiagramViewLink* view, DI_Alignment reference, DI_Alignment moved)
        : DI_Action(view)
        , m_reference(reference)
        , m_moved(moved)
    {}
    DI_AlignAct(DI_CompList* list, DI_Alignment reference, DI_Alignment moved);
    int GetActionID() const override { return 31036; }
    DI_Action* Clone() override;
    /// The component before component in the list, component itself when it is the first,
    /// null when it is not listed.
    DI_Component* GetReference(DI_Component* component) const;
    void GetAlignments(DI_Alignment& reference, DI_Alignment& moved) const
    {
        reference = m_reference;
        moved = m_moved;
    }

private:
    DI_Alignment m_reference = AlignTopLeft;
    DI_Alignment m_moved = AlignTopLeft;
};

/// Moves each selected component so that the top-left of its box lies on the view's grid.
class DI_AlignToGridAct : public DI_Action
{
    TAV_DECLARE_DYNCREATE(DI_AlignToGridAct)
public:
    explicit DI_AlignToGridAct(tav::DiagramViewLink* view = nullptr)
        : DI_Action(view)
    {}
    explicit DI_AlignToGridAct(DI_CompList* list);
    int GetActionID() const override { return 31001; }
    void Prepare() override {}
    void Execute() override;
    void Unexecute() override;
    DI_Action* Clone() override;
    virtual void AlignComponent(DI_Component* component, float x, float y);
    virtual void UnalignComponent(DI_Component* component);
    void ReapplyOffset(DI_Component* component);
};

/// The undo and redo lists of every diagram of one document (keyed by the diagram's root
/// component, most recent first) and the document's catalogue.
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

    /// Records an executed action: the redo list is dropped, an unmodified document is marked
    /// modified, the action goes to the head of the undo list, which keeps at most depth + 1.
    void RecordAction(DI_Action* action);
    DI_Action* PeekUndo(DI_Component* root);
    DI_Action* PeekRedo(DI_Component* root);
    /// Takes back up to n actions (each moves to the head of the redo list).
    void Undo(DI_Component* root, int n);
    /// Executes up to n undone actions again (each moves to the head of the undo list).
    void Redo(DI_Component* root, int n);
    /// Deletes the history of the component's root (every history for null).
    void Clear(DI_Component* component);
    int UndoCount(DI_Component* root) const;
    int RedoCount(DI_Component* root) const;
    /// True when a unit's form changed the unit's values after the drawing's last action, undo or
    /// redo: Undo would take back an older change of the drawing, not those values.
    bool FormEditIsLatest() const;
    /// The form changes so far are told of: Undo goes on with the drawing's actions.
    void AcknowledgeFormEdits();

private:
    struct History
    {
        std::deque<std::unique_ptr<DI_Action>> undo;
        std::deque<std::unique_ptr<DI_Action>> redo;
    };
    History& history(DI_Component* root) { return m_histories[root]; }
    const History* find(DI_Component* root) const;

    DI_Catalog* m_catalog;
    std::map<DI_Component*, History> m_histories;
    int m_depth = 20;
    /// The count of unit form changes at the drawing's last action (tav::unitFormEdits).
    int m_formEditsAtAction = 0;
};
