// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The drawing editor of the previous generation: grid, shapes and highlight drawn in that order,
/// and the modes that add lines, rectangles, squares, circles, ellipses and their arcs,
/// polylines, polygons, texts and symbols; the text, copy, flip and clear-all commands.
#pragma once

#include "previous/viewframe4/gui/NkBaseView.h"

namespace vq4 {

class NkSymbolDoc;

class NkSymbolView : public NkBaseView
{
public:
    using ShapeFactory = NkShape* (NkSymbolView::*)();
    using PolyFactory = NkShape* (NkSymbolView::*)(unsigned count, const CPoint* points);

    explicit NkSymbolView(QWidget* parent = nullptr);
    ~NkSymbolView() override;

    bool OnCommand(unsigned id) override;
    bool IsCommandEnabled(unsigned id) const override;
    bool OnUpdateSymbol() const;
    bool OnUpdateClearAll() const;
    void Draw(CDC* dc, const CRect* clip) override;

    /// The assembly the next placed symbol shows (not owned).
    void SetSymbolAssembly(NkAssembly* assembly) { symbolAssembly = assembly; }

    void OnInitialUpdate() override;

    void ClearAll();
    void FlipSymbol(int axis);
    void OnLine();
    void OnRectangle();
    void OnSquare();
    void OnCircle();
    void OnEllipse();
    void OnPolyline();
    void OnPolygon();
    void OnText();
    void OnSymbol();
    void OnPopupChangeText();
    void OnPopupCopySymbol();
    void OnPopupXFlipSymbol() { FlipSymbol(0); }
    void OnPopupYFlipSymbol() { FlipSymbol(1); }
    void OnClearAll();
    void OnWindowNew();

    void NewShapeFns(ShapeFactory factory, unsigned cursorId, unsigned promptId);
    void NewPolyshapeFns(PolyFactory factory, unsigned cursorId, unsigned promptId);
    void NewSymbolFns();
    void FinalizeNewShapeFns();
    void FinalizeNewPolyshapeFns();
    void LBDownNewShape(const CPoint& d, const CPoint& l);
    void MouseMoveNewShape(const CPoint& d, const CPoint& l);
    void RBDownNewShape(const CPoint& d, const CPoint& l);
    void LBDownNewPolyshape(const CPoint& d, const CPoint& l);
    void RBDownNewPolyshape(const CPoint& d, const CPoint& l);
    void LBDownNewText(const CPoint& d, const CPoint& l);
    void LBDownNewSymbol(const CPoint& d, const CPoint& l);
    void LBDownCopySymbol(const CPoint& d, const CPoint& l);

    NkShape* NewLine();
    NkShape* NewRect();
    NkShape* NewSquare();
    NkShape* NewCircle();
    NkShape* NewCircularArc();
    NkShape* NewEllipse();
    NkShape* NewEllipticArc();
    NkShape* NewPolyline(unsigned count, const CPoint* points);
    NkShape* NewPolygon(unsigned count, const CPoint* points);

protected:
    void keyPressEvent(QKeyEvent* event) override;

    NkShape* newShape = nullptr;
    CPoint newShapeAnchor {0, 0};
    NkShapeList* segmentList = nullptr;
    ShapeFactory shapeFactory = nullptr;
    PolyFactory polyFactory = nullptr;
    NkAssembly* symbolAssembly = nullptr;

private:
    void setNewShapeSet();
    void setPolyshapeSet();
    void setTextSet();
    void setPlacementSet(MouseFn lDown);
    /// The arc mask chosen in the quadrant dialog; 0 when cancelled or none chosen.
    unsigned askQuadrants();
};

} // namespace vq4
