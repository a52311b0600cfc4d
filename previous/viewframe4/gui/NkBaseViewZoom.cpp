// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The base view's zoom stack, mapping and scroll bars, the grid with cursor snapping, and the
/// keyboard.
#include "basekit/JobConfig.h"
#include "basekit/MsgBoxes.h"
#include "previous/SHAPES/DrawingSettings.h"
#include "previous/SHAPES/NkRect.h"
#include "previous/SHAPES/NkShapeList.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/basekit4/KbdSens4.h"
#include "previous/basekit4/gui/WindowHelpers4.h"
#include "previous/viewframe4/NkGrid.h"
#include "previous/viewframe4/NkZoom.h"
#include "previous/viewframe4/gui/GridOptsDlg.h"
#include "previous/viewframe4/gui/NkBaseView.h"

#include <QCursor>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>

namespace vq4 {

void NkBaseView::CreateZoomVals()
{
    if (zoomArray) {
        zoomArray->Empty();
        delete zoomArray;
    }
    zoomArray = new NkZoomArray;
    curZoom = zoomArray->AddZoom(CPoint(0, 0), 2048);
}

void NkBaseView::PrepareDC(CDC* dc, const CRect* printRect) const
{
    if (!curZoom)
        return;
    CRect r = GetClientRect();
    if (printRect) {
        if (printRect->IsRectEmpty())
            return;
        const int w = r.Width(), h = r.Height();
        r = *printRect;
        const long long a = static_cast<long long>(r.Width()) * h;
        const long long b = static_cast<long long>(r.Height()) * w;
        if (b < a) {
            const int width = h ? int(b / h) : r.Width();
            const int half = (r.Width() - width) >> 1;
            r.left += half;
            r.right -= half;
        } else {
            const int height = w ? int(a / w) : r.Height();
            const int half = (r.Height() - height) >> 1;
            r.top += half;
            r.bottom -= half;
        }
    }
    dc->SetMapMode(MM_ISOTROPIC);
    dc->SetWindowExt(curZoom->GetDimension(), curZoom->GetDimension());
    dc->SetViewportExt(std::max(1, r.Width() >> 1), -std::max(1, r.Height() >> 1));
    dc->SetViewportOrg((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    dc->SetWindowOrg(curZoom->GetXOrigin(), curZoom->GetYOrigin());
}

void NkBaseView::syncScrollBars()
{
    horizontalScrollBar()->setValue(curZoom->GetXOrigin() + 16383);
    verticalScrollBar()->setValue(16383 - curZoom->GetYOrigin());
}

void NkBaseView::SetCurZoom(NkZoom* zoom)
{
    if (zoom)
        curZoom = zoom;
    if (!curZoom)
        return;
    const int h = std::clamp(curZoom->GetXOrigin() + 16383, 0, 32766);
    const int v = std::clamp(16383 - curZoom->GetYOrigin(), 0, 32766);
    curZoom->SetXOrigin(h - 16383);
    curZoom->SetYOrigin(16383 - v);
    syncScrollBars();
    viewport()->update();
}

void NkBaseView::OnHScroll(unsigned code, int position)
{
    if (!curZoom)
        return;
    const int cx = curZoom->GetDimension();
    switch (code) {
    case 0:
        curZoom->ChangeXOrigin(-(cx >> 2));
        break;
    case 1:
        curZoom->ChangeXOrigin(cx >> 2);
        break;
    case 2:
        curZoom->ChangeXOrigin(-cx);
        break;
    case 3:
        curZoom->ChangeXOrigin(cx);
        break;
    case 5:
        curZoom->SetXOrigin(position - 16383);
        break;
    default:
        return;
    }
    SetCurZoom(nullptr);
}

void NkBaseView::OnVScroll(unsigned code, int position)
{
    if (!curZoom)
        return;
    const int cy = curZoom->GetDimension();
    switch (code) {
    case 0:
        curZoom->ChangeYOrigin(cy >> 2);
        break;
    case 1:
        curZoom->ChangeYOrigin(-(cy >> 2));
        break;
    case 2:
        curZoom->ChangeYOrigin(cy);
        break;
    case 3:
        curZoom->ChangeYOrigin(-cy);
        break;
    case 5:
        curZoom->SetYOrigin(16383 - position);
        break;
    default:
        return;
    }
    SetCurZoom(nullptr);
}

void NkBaseView::OnZoomIn()
{
    InitZoomInFns();
    UpdateMainHelpPane(42794);
}

void NkBaseView::InitZoomInFns()
{
    SetHilite(nullptr);
    NewMouseCursor(215);
    SetZoomInFns();
}

void NkBaseView::SetZoomInFns()
{
    const MouseFn none = &NkBaseView::NoMouseResponse;
    SetMouseFns(none, &NkBaseView::LBDownZoomIn, &NkBaseView::LBDownZoomIn, none,
                &NkBaseView::RBDownCancel, &NkBaseView::RBDownCancel, none);
}

void NkBaseView::FinalizeZoomInFns()
{
    mouseMoveFn = &NkBaseView::MouseMoveZoomRect;
    rButtonDownFn = &NkBaseView::RBDownZoomIn;
    rButtonDblClkFn = &NkBaseView::RBDownZoomIn;
}

void NkBaseView::LBDownZoomIn(const CPoint&, const CPoint& l)
{
    if (!zoomRect) {
        zoomRect = new NkRect(NkPaintBox(0, 1, 0, NoColor, 0xFFFF));
        zoomAnchor = l;
        zoomRect->AnchorExtent(zoomAnchor, l);
        UpdateMainHelpPane(42795);
        FinalizeZoomInFns();
        return;
    }
    CRect r;
    zoomRect->GetNormExtent(r);
    delete zoomRect;
    zoomRect = nullptr;
    const CPoint c((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    int d = curZoom->GetDimension();
    if (r.Width() != 0 && r.Height() != 0) {
        CRect client;
        GetLogClientRect(client);
        const long long wc = client.Width(), hc = client.Height();
        d = wc * r.Height() < hc * r.Width() ? r.Width() : r.Height();
    } else {
        d >>= 1;
    }
    d = std::max(d, 256);
    SetCurZoom(zoomArray->AddZoom(c, d));
    DeactivateMouse();
}

void NkBaseView::RBDownZoomIn(const CPoint&, const CPoint&)
{
    if (zoomRect) {
        zoomRect->DrawXOR(AsCView());
        delete zoomRect;
        zoomRect = nullptr;
    }
    RestorePreviousHelpPane();
    SetZoomInFns();
}

void NkBaseView::MouseMoveZoomRect(const CPoint&, const CPoint& l)
{
    if (!zoomRect || zoomRect->GetEnd() == l)
        return;
    zoomRect->DrawXOR(AsCView());
    zoomRect->AnchorExtent(zoomAnchor, l);
    zoomRect->DrawXOR(AsCView());
}

void NkBaseView::OnZoomOut()
{
    NkZoom* removed = zoomArray->GetCurZoom();
    NkZoom* previous = zoomArray->RemoveCurZoom();
    if (previous) {
        delete removed;
        curZoom = previous;
    } else if (removed) {
        const int d = removed->GetDimension() * 2;
        CPoint origin;
        removed->GetOrigin(origin);
        curZoom = zoomArray->AddZoom(origin, std::min(d, 8196));
        delete removed;
    }
    SetCurZoom(nullptr);
}

void NkBaseView::OnResetZoom()
{
    zoomArray->Empty();
    SetCurZoom(zoomArray->AddZoom(CPoint(0, 0), 2048));
}

void NkBaseView::CalcZoomExtent(CRect& r)
{
    r = CRect();
    if (NkShapeList* shapes = GetShapeList(); shapes && !shapes->IsEmpty())
        shapes->GetExtent(r);
    r.NormalizeRect();
}

void NkBaseView::OnZoomToFit()
{
    CRect r;
    CalcZoomExtent(r);
    if (r.IsRectEmpty())
        return;
    r.InflateRect((r.Width() >> 6) + 1, (r.Height() >> 6) + 1);
    const CPoint c((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    CRect client;
    GetLogClientRect(client);
    const long long wc = std::max(1, client.Width()), hc = std::max(1, client.Height());
    const long long d = curZoom->GetDimension();
    const long long dim =
        r.Height() * wc < r.Width() * hc ? r.Width() * d / wc : r.Height() * d / hc;
    zoomArray->Empty();
    SetCurZoom(zoomArray->AddZoom(c, int(dim)));
}

void NkBaseView::LoadCFGZoom()
{
    CPoint origin;
    int dimension = -1;
    {
        // The view's zoom is a setting of the job's own, this generation's, settings file.
        const tav::JobSettingsScope scope(GetVQ4JobSettings());
        GetCFGZoomVals(origin, dimension);
    }
    if (dimension == -1) {
        OnZoomToFit();
    } else {
        zoomArray->Empty();
        SetCurZoom(zoomArray->AddZoom(origin, dimension));
    }
    if (NkZoom* opened = zoomArray ? zoomArray->GetCurZoom() : nullptr) {
        opened->GetOrigin(openedZoomOrigin);
        openedZoomDimension = opened->GetDimension();
    }
}

void NkBaseView::SaveCFGZoom()
{
    if (NkZoom* last = zoomArray ? zoomArray->GetCurZoom() : nullptr) {
        CPoint origin;
        last->GetOrigin(origin);
        // A view closed at the zoom it opened at leaves the job's settings file as it was.
        if (origin.x == openedZoomOrigin.x && origin.y == openedZoomOrigin.y &&
            last->GetDimension() == openedZoomDimension)
            return;
        const tav::JobSettingsScope scope(GetVQ4JobSettings());
        SetCFGZoomVals(origin, last->GetDimension());
    }
}

// ---- Grid and cursor ----

void NkBaseView::CreateGrid()
{
    delete grid;
    grid = new NkGrid(GetGridVals());
}

void NkBaseView::ClipToClientArea(CPoint& p) const
{
    const CRect r = GetClientRect();
    p.x = std::clamp(p.x, r.left, std::max(r.left, r.right - 1));
    p.y = std::clamp(p.y, r.top, std::max(r.top, r.bottom - 1));
}

void NkBaseView::GetLogClientRect(CRect& r) const
{
    r = GetClientRect();
    std::unique_ptr<CDC> dc = viewHooks().clientDC(const_cast<NkBaseView*>(this)->AsCView());
    if (dc)
        dc->DPtoLP(&r);
    r.NormalizeRect();
}

CPoint NkBaseView::LogToDevice(const CPoint& logicalPoint) const
{
    CPoint p = logicalPoint;
    std::unique_ptr<CDC> dc = viewHooks().clientDC(const_cast<NkBaseView*>(this)->AsCView());
    if (dc)
        dc->LPtoDP(&p);
    return p;
}

void NkBaseView::AdjustCursor(CPoint& devicePoint, CPoint& logicalPoint)
{
    ClipToClientArea(devicePoint);
    logicalPoint = devicePoint;
    if (std::unique_ptr<CDC> dc = viewHooks().clientDC(AsCView()))
        dc->DPtoLP(&logicalPoint);
    if (grid) {
        logicalPoint.x = grid->Snap(logicalPoint.x);
        logicalPoint.y = grid->Snap(logicalPoint.y);
    }
    cursorLoc = logicalPoint;
}

void NkBaseView::SetCursorPos(const CPoint& logicalPoint)
{
    CPoint d = LogToDevice(logicalPoint);
    ClipToClientArea(d);
    QCursor::setPos(viewport()->mapToGlobal(QPoint(d.x, d.y)));
}

void NkBaseView::OnGrid()
{
    GridOptsDlg dialog;
    NkPaintBox vals = GetGridVals();
    dialog.SetDlgData(unsigned(grid->GetGridSize()) >> 5, vals.m_lineColor, 1,
                      grid->InForeground());
    if (dialog.DoModal() == 1) {
        unsigned size = 0;
        COLORREF colour = 0;
        BOOL visible = 0, foreground = 0;
        dialog.GetDlgData(&size, &colour, &visible, &foreground);
        size <<= 5;
        vals.m_fillPattern = size;
        vals.m_lineColor = colour;
        SetGridVals(vals);
        grid->SetGridSize(int(size));
        grid->SetPenColor(colour);
        grid->SetVisible(visible);
        grid->SetForeground(foreground);
        CRect r;
        GetLogClientRect(r);
        grid->SetExtent(r);
        viewport()->update();
    }
    RestoreMainHelpPane();
}

void NkBaseView::OnKeyDown(int key, int repeat)
{
    const QPoint global = QCursor::pos();
    QPoint p = viewport()->mapFromGlobal(global);
    const int step = GetKbdSens();
    bool moved = false;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        dispatch(lButtonDownFn, p);
        dispatch(lButtonUpFn, p);
        return;
    }
    case Qt::Key_PageUp:
        IncKbdSens();
        return;
    case Qt::Key_PageDown:
        DecKbdSens();
        return;
    case Qt::Key_Home: {
        const CPoint d = LogToDevice(CPoint(0, 0));
        p = QPoint(d.x, d.y);
        moved = true;
        break;
    }
    case Qt::Key_Left:
        p.rx() -= repeat * step;
        moved = true;
        break;
    case Qt::Key_Up:
        p.ry() -= repeat * step;
        moved = true;
        break;
    case Qt::Key_Right:
        p.rx() += repeat * step;
        moved = true;
        break;
    case Qt::Key_Down:
        p.ry() += repeat * step;
        moved = true;
        break;
    default:
        break;
    }
    if (moved) {
        CPoint d(p.x(), p.y());
        ClipToClientArea(d);
        QCursor::setPos(viewport()->mapToGlobal(QPoint(d.x, d.y)));
        dispatch(mouseMoveFn, QPoint(d.x, d.y));
    }
}

void NkBaseView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        OnKeyDown(event->key(), event->isAutoRepeat() ? 1 : std::max(1, event->count()));
        event->accept();
        return;
    case Qt::Key_Escape: {
        CPoint d(0, 0), l;
        dispatch(rButtonDownFn, QPoint(0, 0));
        dispatch(rButtonUpFn, QPoint(0, 0));
        (void)d;
        (void)l;
        event->accept();
        return;
    }
    default:
        NkScrollView::keyPressEvent(event);
    }
}

} // namespace vq4
