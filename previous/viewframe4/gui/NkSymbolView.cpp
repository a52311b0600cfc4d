// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The symbol view's creation modes and commands.
#include "previous/viewframe4/gui/NkSymbolView.h"

#include "basekit/DocHelpers.h"
#include "basekit/MsgBoxes.h"
#include "platform/WindowMessages.h"
#include "previous/SHAPES/DrawingSettings.h"
#include "previous/SHAPES/NkAssembly.h"
#include "previous/SHAPES/NkEllipticArc.h"
#include "previous/SHAPES/NkHilite.h"
#include "previous/SHAPES/NkLine.h"
#include "previous/SHAPES/NkRect.h"
#include "previous/SHAPES/NkShapeList.h"
#include "previous/SHAPES/NkSymbol.h"
#include "previous/SHAPES/NkText.h"
#include "previous/SHAPES/NkTransform.h"
#include "previous/basekit4/gui/WindowHelpers4.h"
#include "previous/dialogkit4/gui/SelQuadsDlg.h"
#include "previous/dialogkit4/gui/SmallDialogs4.h"
#include "previous/viewframe4/AssemblyDocs.h"
#include "previous/viewframe4/NkGrid.h"
#include "resources/sharedres/ResourceChain.h"

#include <QKeyEvent>

#include <vector>

namespace vq4 {

NkSymbolView::NkSymbolView(QWidget* parent)
    : NkBaseView(parent)
{}

NkSymbolView::~NkSymbolView()
{
    delete newShape;
    delete segmentList;
}

void NkSymbolView::OnInitialUpdate()
{
    NkBaseView::OnInitialUpdate();
    if (m_document && m_document->GetAssembly())
        SetCurAssembly(m_document->GetAssembly());
}

bool NkSymbolView::OnUpdateSymbol() const
{
    return GetSymbolTable() && GetSymbolTable()->GetMasterTable()->GetSize() > 0;
}

bool NkSymbolView::OnUpdateClearAll() const
{
    return GetShapeList() && !GetShapeList()->IsEmpty();
}

bool NkSymbolView::IsCommandEnabled(unsigned id) const
{
    switch (id) {
    case 42820:
        return OnUpdateSymbol();
    case 42784:
        return OnUpdateClearAll();
    case 42844:
    case 42816:
    case 42817:
    case 43421:
        return hilite != nullptr;
    default:
        return NkBaseView::IsCommandEnabled(id);
    }
}

bool NkSymbolView::OnCommand(unsigned id)
{
    if (!IsCommandEnabled(id))
        return false;
    switch (id) {
    case 42785:
        OnLine();
        return true;
    case 42786:
        OnRectangle();
        return true;
    case 42787:
        OnSquare();
        return true;
    case 43457:
        OnCircle();
        return true;
    case 43458:
        OnEllipse();
        return true;
    case 42788:
        OnPolyline();
        return true;
    case 42789:
        OnPolygon();
        return true;
    case 42790:
        OnText();
        return true;
    case 43421:
        OnPopupChangeText();
        return true;
    case 42820:
        OnSymbol();
        return true;
    case 42844:
        OnPopupCopySymbol();
        return true;
    case 42816:
        OnPopupXFlipSymbol();
        return true;
    case 42817:
        OnPopupYFlipSymbol();
        return true;
    case 42784:
        OnClearAll();
        return true;
    case 57648:
        OnWindowNew();
        return true;
    default:
        return NkBaseView::OnCommand(id);
    }
}

void NkSymbolView::Draw(CDC* dc, const CRect* clip)
{
    if (grid && grid->IsVisible() && !grid->InForeground())
        grid->Draw(dc, IdentityTransformRect, nullptr);
    if (NkShapeList* shapes = GetShapeList()) {
        shapes->SetExtent(IdentityTransformRect);
        shapes->Draw(dc, clip);
    }
    if (grid && grid->IsVisible() && grid->InForeground())
        grid->Draw(dc, IdentityTransformRect, nullptr);
    if (hilite && !dc->IsPrinting())
        hilite->Draw(dc, IdentityTransformRect, nullptr);
}

// ---- Factories ----

NkShape* NkSymbolView::NewLine()
{
    return new NkLine(GetShapeVals());
}

NkShape* NkSymbolView::NewRect()
{
    return new NkRect(GetShapeVals());
}

NkShape* NkSymbolView::NewSquare()
{
    return new NkSquare(GetShapeVals());
}

NkShape* NkSymbolView::NewCircle()
{
    return new NkCircle(GetShapeVals());
}

NkShape* NkSymbolView::NewCircularArc()
{
    return new NkCircularArc(GetShapeVals());
}

NkShape* NkSymbolView::NewEllipse()
{
    return new NkEllipse(GetShapeVals());
}

NkShape* NkSymbolView::NewEllipticArc()
{
    return new NkEllipticArc(GetShapeVals());
}

NkShape* NkSymbolView::NewPolyline(unsigned count, const CPoint* points)
{
    return new NkPolyline(GetShapeVals(), int(count), points);
}

NkShape* NkSymbolView::NewPolygon(unsigned count, const CPoint* points)
{
    return new NkPolygon(GetShapeVals(), int(count), points);
}

// ---- New shape ----

void NkSymbolView::NewShapeFns(ShapeFactory factory, unsigned cursorId, unsigned promptId)
{
    shapeFactory = factory;
    NewMouseCursor(cursorId);
    UpdateMainHelpPane(promptId);
    SetHilite(nullptr);
    setNewShapeSet();
}

void NkSymbolView::setNewShapeSet()
{
    const MouseFn none = &NkBaseView::NoMouseResponse;
    SetMouseFns(none, Fn(&NkSymbolView::LBDownNewShape), Fn(&NkSymbolView::LBDownNewShape), none,
                &NkBaseView::RBDownCancel, &NkBaseView::RBDownCancel, none);
}

void NkSymbolView::FinalizeNewShapeFns()
{
    mouseMoveFn = Fn(&NkSymbolView::MouseMoveNewShape);
    rButtonDownFn = Fn(&NkSymbolView::RBDownNewShape);
    rButtonDblClkFn = Fn(&NkSymbolView::RBDownNewShape);
}

void NkSymbolView::LBDownNewShape(const CPoint&, const CPoint& l)
{
    if (!newShape) {
        newShape = shapeFactory ? (this->*shapeFactory)() : nullptr;
        if (!newShape)
            return;
        newShapeAnchor = l;
        newShape->AnchorExtent(newShapeAnchor, l);
        RestoreMainHelpPane();
        FinalizeNewShapeFns();
        return;
    }
    newShape->AnchorExtent(newShapeAnchor, l);
    AddNewShape(newShape);
    newShape = nullptr;
    setNewShapeSet();
}

void NkSymbolView::MouseMoveNewShape(const CPoint&, const CPoint& l)
{
    if (!newShape || newShape->GetEnd() == l)
        return;
    newShape->DrawXOR(AsCView());
    newShape->AnchorExtent(newShapeAnchor, l);
    newShape->DrawXOR(AsCView());
}

void NkSymbolView::RBDownNewShape(const CPoint&, const CPoint&)
{
    if (newShape) {
        newShape->DrawXOR(AsCView());
        delete newShape;
        newShape = nullptr;
    }
    RestorePreviousHelpPane();
    setNewShapeSet();
}

void NkSymbolView::OnLine()
{
    NewShapeFns(&NkSymbolView::NewLine, 261, 42785);
}

void NkSymbolView::OnRectangle()
{
    NewShapeFns(&NkSymbolView::NewRect, 258, 42786);
}

void NkSymbolView::OnSquare()
{
    NewShapeFns(&NkSymbolView::NewSquare, 257, 42787);
}

unsigned NkSymbolView::askQuadrants()
{
    SelQuadsDlg dialog;
    if (dialog.DoModal() != 1)
        return 0;
    return dialog.GetVisibleQuads();
}

void NkSymbolView::OnCircle()
{
    const unsigned mask = askQuadrants();
    if (!mask)
        return;
    SetVisibleQuads(mask);
    NewShapeFns(mask == 15 ? &NkSymbolView::NewCircle : &NkSymbolView::NewCircularArc, 259, 43457);
}

void NkSymbolView::OnEllipse()
{
    const unsigned mask = askQuadrants();
    if (!mask)
        return;
    SetVisibleQuads(mask);
    NewShapeFns(mask == 15 ? &NkSymbolView::NewEllipse : &NkSymbolView::NewEllipticArc, 265, 43458);
}

// ---- Polyshapes ----

void NkSymbolView::NewPolyshapeFns(PolyFactory factory, unsigned cursorId, unsigned promptId)
{
    polyFactory = factory;
    shapeFactory = &NkSymbolView::NewLine;
    NewMouseCursor(cursorId);
    UpdateMainHelpPane(promptId);
    SetHilite(nullptr);
    setPolyshapeSet();
}

void NkSymbolView::setPolyshapeSet()
{
    const MouseFn none = &NkBaseView::NoMouseResponse;
    SetMouseFns(none, Fn(&NkSymbolView::LBDownNewPolyshape), Fn(&NkSymbolView::LBDownNewPolyshape),
                none, &NkBaseView::RBDownCancel, &NkBaseView::RBDownCancel, none);
}

void NkSymbolView::FinalizeNewPolyshapeFns()
{
    mouseMoveFn = Fn(&NkSymbolView::MouseMoveNewShape);
    rButtonDownFn = Fn(&NkSymbolView::RBDownNewPolyshape);
    rButtonDblClkFn = Fn(&NkSymbolView::RBDownNewPolyshape);
}

void NkSymbolView::LBDownNewPolyshape(const CPoint&, const CPoint& l)
{
    if (!segmentList) {
        segmentList = new NkShapeList;
        newShape = (this->*shapeFactory)();
        newShapeAnchor = l;
        newShape->AnchorExtent(newShapeAnchor, l);
        FinalizeNewPolyshapeFns();
        return;
    }
    // The segment ends where the cursor is now; the next one starts there.
    newShape->AnchorExtent(newShapeAnchor, l);
    segmentList->AddShape(newShape);
    newShape = (this->*shapeFactory)();
    newShapeAnchor = l;
    newShape->AnchorExtent(newShapeAnchor, l);
    viewport()->update();
}

void NkSymbolView::RBDownNewPolyshape(const CPoint&, const CPoint&)
{
    if (newShape) {
        newShape->DrawXOR(AsCView());
        delete newShape;
        newShape = nullptr;
    }
    if (segmentList && !segmentList->IsEmpty()) {
        const int n = segmentList->GetCount();
        if (n == 1) {
            NkShape* line = segmentList->RemoveFirstShape();
            GetShapeList()->AddShape(line);
            DocumentChanged(line);
        } else {
            std::vector<CPoint> points;
            POSITION pos = segmentList->GetHeadPosition();
            bool first = true;
            while (pos) {
                NkShape* segment = segmentList->GetNextShape(pos);
                if (first)
                    points.push_back(segment->GetStart());
                first = false;
                points.push_back(segment->GetEnd());
            }
            newShape = (this->*polyFactory)(unsigned(points.size()), points.data());
            AddNewShape(newShape);
            newShape = nullptr;
        }
    }
    delete segmentList;
    segmentList = nullptr;
    setPolyshapeSet();
}

void NkSymbolView::OnPolyline()
{
    NewPolyshapeFns(&NkSymbolView::NewPolyline, 262, 42788);
}

void NkSymbolView::OnPolygon()
{
    NewPolyshapeFns(&NkSymbolView::NewPolygon, 263, 42789);
}

// ---- Text ----

void NkSymbolView::setTextSet()
{
    const MouseFn none = &NkBaseView::NoMouseResponse;
    SetMouseFns(none, Fn(&NkSymbolView::LBDownNewText), Fn(&NkSymbolView::LBDownNewText), none,
                &NkBaseView::RBDownCancel, &NkBaseView::RBDownCancel, none);
}

void NkSymbolView::OnText()
{
    NewMouseCursor(260);
    UpdateMainHelpPane(42793);
    SetHilite(nullptr);
    setTextSet();
}

void NkSymbolView::LBDownNewText(const CPoint&, const CPoint& l)
{
    delete mouseCursor;
    mouseCursor = nullptr;
    NkTxtDlg dialog;
    if (dialog.DoModal() == 1)
        AddNewShape(new NkText(GetShapeVals(), dialog.m_text, CRect(l.x, l.y, l.x, l.y), 0));
    NewMouseCursor(260);
    RestoreMainHelpPane();
}

void NkSymbolView::OnPopupChangeText()
{
    auto* text = dynamic_cast<NkText*>(GetHilitedShape());
    if (!text)
        return;
    std::string current;
    text->GetTextString(current);
    NkTxtDlg dialog(current);
    if (dialog.DoModal() == 1) {
        text->SetTextString(dialog.m_text);
        DocumentChanged(text);
    }
}

// ---- Symbols ----

void NkSymbolView::setPlacementSet(MouseFn lDown)
{
    const MouseFn none = &NkBaseView::NoMouseResponse;
    SetMouseFns(none, lDown, lDown, none, &NkBaseView::RBDownCancel, &NkBaseView::RBDownCancel,
                none);
}

void NkSymbolView::OnSymbol()
{
    NkAssemblyArray* master = GetSymbolTable() ? GetSymbolTable()->GetMasterTable() : nullptr;
    int index = -1;
    if (!master || SelectAssembly(master, 42801, index) != 1 || index < 0 ||
        index >= master->GetSize())
        return;
    symbolAssembly = static_cast<NkAssembly*>(master->GetAt(index));
    NewSymbolFns();
}

void NkSymbolView::NewSymbolFns()
{
    SetHilite(nullptr);
    NewMouseCursor(264);
    setPlacementSet(Fn(&NkSymbolView::LBDownNewSymbol));
    std::string title;
    if (symbolAssembly)
        symbolAssembly->GetTitle(title);
    SetPane0Text(tav::res::loadString(42802) + title);
}

void NkSymbolView::LBDownNewSymbol(const CPoint&, const CPoint& l)
{
    if (symbolAssembly) {
        auto* symbol = new NkAssemblySymbol(GetShapeVals(), symbolAssembly);
        symbol->SetLocation(l);
        AddNewShape(symbol);
    }
    DeactivateMouse();
}

void NkSymbolView::OnPopupCopySymbol()
{
    auto* symbol = dynamic_cast<NkAssemblySymbol*>(GetHilitedShape());
    if (!symbol)
        return;
    std::string title;
    if (NkAssembly* a = symbol->GetAssembly())
        a->GetTitle(title);
    SetPane0Text(tav::res::loadString(42802) + title);
    NewMouseCursor(264);
    setPlacementSet(Fn(&NkSymbolView::LBDownCopySymbol));
}

void NkSymbolView::LBDownCopySymbol(const CPoint&, const CPoint& l)
{
    auto* symbol = dynamic_cast<NkAssemblySymbol*>(GetHilitedShape());
    if (symbol) {
        auto* copy = static_cast<NkAssemblySymbol*>(symbol->Clone());
        const CPoint at = symbol->GetLocation();
        const int g = grid ? grid->GetGridSize() : 32;
        copy->SetLocation(CPoint(l.x + at.x % g, l.y + at.y % g));
        AddNewShape(copy);
    }
    DeactivateMouse();
}

void NkSymbolView::FlipSymbol(int axis)
{
    if (auto* symbol = dynamic_cast<NkSymbol*>(GetHilitedShape())) {
        symbol->Invalidate(this);
        if (axis == 0)
            symbol->FlipX();
        else
            symbol->FlipY();
        symbol->Invalidate(this);
        DocumentChanged(symbol);
    }
    SetHilite(nullptr);
}

void NkSymbolView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_X || event->key() == Qt::Key_Y) {
        if (hilite)
            FlipSymbol(event->key() == Qt::Key_X ? 0 : 1);
        else
            NkBeep(64);
        event->accept();
        return;
    }
    NkBaseView::keyPressEvent(event);
}

// ---- Clear all, new window ----

void NkSymbolView::ClearAll()
{
    SetHilite(nullptr);
    if (m_document)
        m_document->ClearAll();
    viewport()->update();
}

void NkSymbolView::OnClearAll()
{
    if (BeepMsgBox(43095, 260, 16, 0) == 6) {
        ClearAll();
        DeactivateMouse();
    }
    RestoreMainHelpPane();
}

void NkSymbolView::OnWindowNew()
{
    tav::postWindowMessage(0x0111, 42823, 0);
}

} // namespace vq4
