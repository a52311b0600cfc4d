// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The tool base, the select tool and the component tool.
#include "flowsheet/DI_Tool.h"

#include "flowsheet/DI_CompList.h"
#include "flowsheet/DI_Component.h"
#include "flowsheet/DI_MouseTracker.h"
#include "flowsheet/DI_Rubberband.h"
#include "flowsheet/DiagramViewLink.h"
#include "platform/Archive.h"

#include <memory>

TAV_IMPLEMENT_SERIAL(DI_Tool, CObject, 0)
TAV_IMPLEMENT_SERIAL(DI_SelectTool, DI_Tool, 0)
TAV_IMPLEMENT_SERIAL(DI_CompTool, DI_Tool, 0)

DI_Manipulator* DI_Tool::CreateManipulator(tav::DiagramViewLink*, s_event*, DI_Transformer*)
{
    return nullptr;
}

DI_Action* DI_Tool::InterpretManipulator(DI_Manipulator*)
{
    return nullptr;
}

// ---- select tool ----

DI_Manipulator* DI_SelectTool::CreateManipulator(tav::DiagramViewLink* view,
                                                 s_event* event,
                                                 DI_Transformer* transformer)
{
    if (!view || !event || event->type != 0)
        return nullptr;
    DI_Selection* selection = view->GetSelection();
    DI_Component* root = view->GetRootComponent();
    if (!selection || !root)
        return nullptr;
    CRect square(event->x - 3, event->y - 3, event->x + 3, event->y + 3);
    view->ToDiagram(&square);
    std::unique_ptr<DI_Selection> hit(root->PickTopTouching(&square));
    if (!event->shift)
        selection->Clear();
    if (!hit || hit->IsEmpty()) {
        // Empty canvas: a band selection starts at the mouse.
        auto* band = new DI_RubberRect(nullptr, nullptr, event->x, event->y, event->x, event->y);
        return new DI_DragManip(view, band, transformer, nullptr, 0, true);
    }
    selection->Toggle(hit.get());
    selection->Update();
    return nullptr;
}

DI_Action* DI_SelectTool::InterpretManipulator(DI_Manipulator* manipulator)
{
    auto* drag = dynamic_cast<DI_DragManip*>(manipulator);
    tav::DiagramViewLink* view = drag ? drag->GetView() : nullptr;
    auto* band = drag ? dynamic_cast<DI_RubberRect*>(drag->GetRubberband()) : nullptr;
    if (!view || !band || !view->GetSelection() || !view->GetRootComponent())
        return nullptr;
    CPoint a, b;
    band->GetCurrent(a, b);
    DI_NormalizeCorners(a, b);
    CRect r(a.x, a.y, b.x, b.y);
    view->ToDiagram(&r);
    DI_Component* root = view->GetRootComponent();
    DI_Selection* selection = view->GetSelection();
    std::unique_ptr<DI_Selection> inside(root->PickAllInside(&r));
    selection->Toggle(inside.get());
    // The crossed components: touched by the band without lying inside it.
    std::unique_ptr<DI_Selection> crossed(root->PickAllTouching(&r));
    if (crossed)
        crossed->Toggle(inside.get());
    selection->Show();
    selection->Update();
    return nullptr;
}

// ---- component tool ----

DI_CompTool::~DI_CompTool()
{
    delete m_prototype;
}

void DI_CompTool::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteObject(m_prototype);
        return;
    }
    m_prototype = static_cast<DI_Component*>(ar.ReadObject(TAV_RUNTIME_CLASS(DI_Component)));
}

DI_Manipulator* DI_CompTool::CreateManipulator(tav::DiagramViewLink* view,
                                               s_event* event,
                                               DI_Transformer* transformer)
{
    if (!event || event->type != 0 || !m_prototype || !view)
        return nullptr;
    if (view->GetSelection())
        view->GetSelection()->Clear();
    return m_prototype->CreateManipulator(view, event, transformer, this);
}

DI_Action* DI_CompTool::InterpretManipulator(DI_Manipulator* manipulator)
{
    return m_prototype ? m_prototype->InterpretManipulator(manipulator) : nullptr;
}

DI_Tool* DI_CompTool::Clone()
{
    return new DI_CompTool(m_prototype ? m_prototype->Clone() : nullptr);
}
