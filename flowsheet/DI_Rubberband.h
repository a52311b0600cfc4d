// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Rubber bands (the outline that follows the mouse during a gesture, in the view's magnified
/// units) and manipulators (the objects that receive the mouse events of one gesture, apply its
/// constraints and keep its band).
#pragma once

#include "basekit/DI_Gdi.h"

#include <vector>

class DI_Tool;
class DI_Transformer;
struct s_event;

namespace tav {
class DiagramViewLink;
}

/// Orders two corners so that a holds the smaller x and the smaller y.
void DI_NormalizeCorners(CPoint& a, CPoint& b);
void DI_NormalizeRect(int& left, int& top, int& right, int& bottom);

class DI_Rubberband
{
public:
    DI_Rubberband(CPen* pen = nullptr,
                  tav::DiagramViewLink* view = nullptr,
                  int offx = 0,
                  int offy = 0);
    virtual ~DI_Rubberband() = default;
    DI_Rubberband(const DI_Rubberband&) = delete;
    DI_Rubberband& operator=(const DI_Rubberband&) = delete;

    /// Shows the outline (the view paints it over the diagram while it is drawn).
    virtual void Draw();
    virtual void Redraw();
    virtual void Erase();
    virtual void Track(int x, int y);
    virtual void SetPen(CPen* pen);
    virtual void SetView(tav::DiagramViewLink* view) { m_view = view; }
    virtual void GetBounds(CRect& r) const { r = CRect(); }
    /// Draws the outline on a device context with the pen selected there (the band's own pen
    /// when it has one); the view calls it while the band is drawn.
    virtual void Paint(CDC*) const {}

    bool IsDrawn() const { return m_drawn != 0; }
    tav::DiagramViewLink* GetView() const { return m_view; }
    CPen* GetPen() const { return m_pen; }
    CPoint GetTracked() const { return CPoint(m_currentX, m_currentY); }

protected:
    CPen* m_pen;
    tav::DiagramViewLink* m_view;
    int m_drawn = 0;
    int m_offx, m_offy;
    int m_currentX = 0, m_currentY = 0;
};

/// A band defined by two points, an anchor and an end; the tracked point starts at the end.
class DI_RubberTwoPoint : public DI_Rubberband
{
public:
    DI_RubberTwoPoint(CPen* pen,
                      tav::DiagramViewLink* view,
                      int x0,
                      int y0,
                      int x1,
                      int y1,
                      int offx = 0,
                      int offy = 0);
    /// The anchor and the end as made.
    virtual void GetDefinition(CPoint& a, CPoint& b) const;
    /// The anchor and the tracked point, unless the band says otherwise.
    virtual void GetCurrent(CPoint& a, CPoint& b) const;
    /// The rectangle spanned by the current points, offset included.
    void GetBounds(CRect& r) const override;

protected:
    int m_x0, m_y0, m_x1, m_y1;
};

/// A rectangle spanned by an anchor and the tracked point.
class DI_RubberRect : public DI_RubberTwoPoint
{
public:
    using DI_RubberTwoPoint::DI_RubberTwoPoint;
    /// The rectangle, or the straight line when the two corners share an x or a y.
    void Paint(CDC* dc) const override;
};

/// A rectangle of fixed size moved by the distance the tracked point went from its start.
class DI_RubberMovingRect : public DI_RubberRect
{
public:
    DI_RubberMovingRect(CPen* pen,
                        tav::DiagramViewLink* view,
                        int x0,
                        int y0,
                        int x1,
                        int y1,
                        int startX,
                        int startY,
                        int offx = 0,
                        int offy = 0);
    void GetCurrent(CPoint& a, CPoint& b) const override;

private:
    int m_startX, m_startY;
};

/// The selection handles of a component: a square round every vertex.
class DI_RubberHandles : public DI_Rubberband
{
public:
    DI_RubberHandles(CPen* pen,
                     tav::DiagramViewLink* view,
                     const CPoint* points,
                     int count,
                     int index,
                     int size,
                     int offx = 0,
                     int offy = 0);
    const std::vector<CPoint>& Vertices() const { return m_points; }
    int GetHalfSize() const { return m_half; }
    void GetBounds(CRect& r) const override;
    /// A filled black square round every vertex (the dragged one at the tracked point).
    void Paint(CDC* dc) const override;

private:
    std::vector<CPoint> m_points;
    int m_index;
    int m_half;
};

/// The base of the gesture objects.
class DI_Manipulator
{
public:
    virtual ~DI_Manipulator() = default;
    virtual void Grasp(s_event*) {}
    /// 0 when the gesture is over.
    virtual int Manipulating(s_event*) { return 0; }
    virtual void Effect(s_event*) {}
    virtual void SetView(tav::DiagramViewLink*) {}
    virtual void SetTool(DI_Tool*) {}
    virtual tav::DiagramViewLink* GetView() const { return nullptr; }
    virtual DI_Tool* GetTool() const { return nullptr; }
    virtual int GetManipID() const { return 30001; }
    virtual bool IsA(int id) const { return id == 30001; }
};

/// Drags a band: constraint bits 0x01 keep x, 0x02 keep y, 0x04 45 degrees, 0x08 horizontal
/// or vertical only (all while Shift is held), 0x10 the view's own constraints.
class DI_DragManip : public DI_Manipulator
{
public:
    DI_DragManip(tav::DiagramViewLink* view,
                 DI_Rubberband* band,
                 DI_Transformer* transformer,
                 DI_Tool* tool,
                 int constraints,
                 bool capture);
    DI_DragManip(tav::DiagramViewLink* view,
                 DI_Rubberband* band,
                 DI_Transformer* transformer,
                 DI_Tool* tool,
                 int constraints,
                 int startX,
                 int startY,
                 bool capture);
    ~DI_DragManip() override;

    void Grasp(s_event* e) override;
    int Manipulating(s_event* e) override;
    void Effect(s_event* e) override;
    void SetView(tav::DiagramViewLink* view) override;
    void SetTool(DI_Tool* tool) override { m_tool = tool; }
    tav::DiagramViewLink* GetView() const override { return m_view; }
    DI_Tool* GetTool() const override { return m_tool; }
    int GetManipID() const override { return 30002; }
    bool IsA(int id) const override { return id == 30002 || DI_Manipulator::IsA(id); }

    virtual void SetRubberband(DI_Rubberband* band);
    virtual void SetConstraints(int flags) { m_constraints = flags; }
    virtual void SetTransformer(DI_Transformer* transformer);
    virtual DI_Rubberband* GetRubberband() const { return m_band; }
    virtual int GetConstraints() const { return m_constraints; }
    virtual DI_Transformer* GetTransformer() const { return m_transformer; }
    virtual void Constrain(s_event* e);
    CPoint GetStart() const { return CPoint(m_startX, m_startY); }

protected:
    DI_Tool* m_tool;
    DI_Transformer* m_transformer;
    int m_constraints;
    tav::DiagramViewLink* m_view;
    DI_Rubberband* m_band = nullptr;
    int m_startX = 0, m_startY = 0;
    int m_explicitStart;
    int m_capture;
};
