// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Text graphics and text components.
#include "flowsheet/DI_TextComp.h"

#include "flowsheet/DI_Action.h"
#include "flowsheet/DI_Catalog.h"
#include "flowsheet/DI_CompList.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/DI_EditActions.h"
#include "flowsheet/DI_MouseTracker.h"
#include "flowsheet/DI_RubberShapes.h"
#include "flowsheet/DI_Tool.h"
#include "flowsheet/DI_Transformer.h"
#include "flowsheet/DI_UndoInfo.h"
#include "flowsheet/DiagramViewLink.h"
#include "platform/Archive.h"
#include "platform/Error.h"

#include <algorithm>
#include <cstring>
#include <memory>

TAV_IMPLEMENT_SERIAL(DI_TextComp, DI_Component, 0)

namespace {

DI_Catalog& catalogForArchive()
{
    return DI_ArchiveCatalog("DI_TextComp::Serialize");
}

CFont* fontOf(DI_Graphic* gs)
{
    return gs && gs->GetFont() ? gs->GetFont() : DI_Document::GetDefaultFont();
}

} // namespace

std::vector<std::string> DI_TextLines(const char* text)
{
    std::vector<std::string> lines;
    if (!text || !*text)
        return lines;
    const char* start = text;
    while (*start) {
        const char* end = std::strchr(start, '\n');
        const char* stop = end ? end : start + std::strlen(start);
        const char* last = stop;
        if (end && last > start && last[-1] == '\r')
            --last;
        lines.emplace_back(start, last);
        if (!end)
            break;
        start = end + 1;
    }
    return lines;
}

DI_TextGraphic::DI_TextGraphic(const char* text, DI_Graphic* from)
    : DI_StringGraphic(text, from)
{}

DI_Graphic* DI_TextGraphic::Copy()
{
    return new DI_TextGraphic(GetText(), this);
}

CRect DI_TextGraphic::MeasureText(CFont* font) const
{
    const auto lines = DI_TextLines(GetText());
    int width = 0;
    for (const std::string& line : lines) {
        CSize size;
        DI_GetTextExtent(size, font, line.c_str(), -1);
        width = std::max(width, static_cast<int>(size.cx) - 1);
    }
    return CRect(0, 0, width, static_cast<int>(lines.size()) * DI_GetLineHeight(font));
}

void DI_TextGraphic::GetExtentWith(
    float& x0, float& y0, float& cx, float& cy, float& tol, DI_Graphic* gs)
{
    const CRect box = MeasureText(fontOf(gs));
    float bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
    TransformBox(0, 0, static_cast<float>(box.right), static_cast<float>(box.bottom), bx0, by0, bx1,
                 by1, gs);
    x0 = bx0;
    y0 = by0;
    cx = (bx0 + bx1) / 2;
    cy = (by0 + by1) / 2;
    tol = 0;
}

BOOL DI_TextGraphic::ContainsWith(const CPoint& p, DI_Graphic* gs)
{
    CPoint q;
    InvTransformXY(p.x, p.y, q, gs);
    const CRect box = MeasureText(fontOf(gs));
    return q.x >= box.left && q.x < box.right && q.y >= box.top && q.y < box.bottom;
}

BOOL DI_TextGraphic::IntersectsWith(const CRect& r, DI_Graphic* gs)
{
    float x0 = 0, y0 = 0, cx = 0, cy = 0, tol = 0;
    GetExtentWith(x0, y0, cx, cy, tol, gs);
    const CRect box(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(2 * cx - x0),
                    static_cast<int>(2 * cy - y0));
    return box.left <= r.right && r.left <= box.right && box.top <= r.bottom && r.top <= box.bottom;
}

BOOL DI_TextGraphic::IsSameText(DI_TextGraphic* other)
{
    const char* a = GetText() ? GetText() : "";
    const char* b = other && other->GetText() ? other->GetText() : "";
    return std::strcmp(a, b) == 0;
}

void DI_TextGraphic::DrawWith(CDC* dc, DI_Graphic* gs)
{
    CFont* font = fontOf(gs);
    PrepareDC(dc, gs);
    CPoint origin;
    TransformXY(0, 0, origin, gs);
    float x0 = 0, y0 = 0, cx = 0, cy = 0, tol = 0;
    GetExtentWith(x0, y0, cx, cy, tol, gs);
    if (DI_ColorEntry* bg = gs->GetBgColor())
        dc->FillSolidRect(CRect(DI_RoundFloat(x0), DI_RoundFloat(y0), DI_RoundFloat(2 * cx - x0),
                                DI_RoundFloat(2 * cy - y0)),
                          *bg);
    dc->SetBkMode(TRANSPARENT);
    // A scaled text is written in a font scaled with it, its lines as far apart as that font's.
    CFont scaled;
    CFont* previous = nullptr;
    DI_Transformer* t = gs->GetTransformer();
    LOGFONT lf;
    if (t && t->IsScaled(1e-6f) && font && font->GetLogFont(&lf)) {
        float m00 = 1, m01 = 0, m10 = 0, m11 = 1, m20 = 0, m21 = 0;
        t->GetMatrix(m00, m01, m10, m11, m20, m21);
        lf.lfHeight = DI_RoundFloat(static_cast<float>(lf.lfHeight) * m00);
        lf.lfWidth = DI_RoundFloat(static_cast<float>(lf.lfWidth) * m11);
        if (scaled.CreateFontIndirect(lf)) {
            previous = dc->SelectObject(&scaled);
            font = &scaled;
        }
    }
    const int h = DI_GetLineHeight(font);
    int y = origin.y;
    for (const std::string& line : DI_TextLines(GetText())) {
        dc->TextOut(origin.x, y, line);
        y += h;
    }
    if (font == &scaled)
        dc->SelectObject(previous);
    UnprepareDC(dc);
}

// ---- component ----

DI_TextComp::DI_TextComp(DI_Graphic* graphic)
    : DI_Component(graphic)
{}

DI_TextComp::DI_TextComp(const char* text)
    : DI_Component(new DI_TextGraphic(text, DI_Document::GetStdGraphic()))
{}

DI_Component* DI_TextComp::Clone()
{
    return m_graphic ? new DI_TextComp(m_graphic->Copy()) : nullptr;
}

void DI_TextComp::SetText(const char* text)
{
    if (!text || !*text || !m_graphic)
        return;
    if (auto* g = dynamic_cast<DI_StringGraphic*>(m_graphic))
        g->SetText(text);
    Update();
}

std::string DI_TextComp::GetText() const
{
    auto* g = dynamic_cast<DI_StringGraphic*>(m_graphic);
    return g && g->GetText() ? g->GetText() : "";
}

void DI_TextComp::ApplyAction(DI_Action* action)
{
    if (dynamic_cast<DI_BrushAct*>(action) || dynamic_cast<DI_PenAct*>(action) ||
        dynamic_cast<DI_ScaleAct*>(action) || dynamic_cast<DI_RotateAct*>(action))
        return;
    if (auto* grid = dynamic_cast<DI_AlignToGridAct*>(action)) {
        if (!m_graphic)
            return;
        DI_Transformer t;
        m_graphic->TotalTransformation(t);
        float x = 0, y = 0;
        t.Transform(0.0f, 0.0f, x, y);
        grid->AlignComponent(this, x, y);
        return;
    }
    DI_Component::ApplyAction(action);
}

void DI_TextComp::UnapplyAction(DI_Action* action)
{
    if (dynamic_cast<DI_BrushAct*>(action) || dynamic_cast<DI_PenAct*>(action) ||
        dynamic_cast<DI_ScaleAct*>(action) || dynamic_cast<DI_RotateAct*>(action))
        return;
    DI_Component::UnapplyAction(action);
}

void DI_TextComp::SerializeText(CArchive& ar)
{
    DI_Catalog& catalog = catalogForArchive();
    if (ar.IsStoring()) {
        auto* g = dynamic_cast<DI_StringGraphic*>(m_graphic);
        catalog.WriteString(g && g->GetText() ? g->GetText() : "", ar);
        catalog.WriteColor(m_graphic ? m_graphic->GetPenColor() : nullptr, ar);
        catalog.WriteColor(m_graphic ? m_graphic->GetFgColor() : nullptr, ar);
        catalog.WriteColor(m_graphic ? m_graphic->GetBgColor() : nullptr, ar);
        catalog.WriteFont(m_graphic ? m_graphic->GetFont() : nullptr, ar);
        catalog.WriteTransformer(m_graphic ? m_graphic->GetTransformer() : nullptr, ar);
        return;
    }
    std::unique_ptr<char[]> text(catalog.ReadString(ar));
    // The graphic is the text's once its record is read whole: a record that ends early leaves
    // nothing behind.
    auto owned = std::make_unique<DI_TextGraphic>(text ? text.get() : "");
    owned->SetPenColor(catalog.ReadColor(ar));
    owned->SetFgColor(catalog.ReadColor(ar));
    owned->SetBgColor(catalog.ReadColor(ar));
    owned->SetFont(catalog.ReadFont(ar));
    owned->Transform(catalog.ReadTransformer(ar));
    DI_TextGraphic* graphic = owned.release();
    delete m_graphic;
    SetGraphic(graphic);
    delete m_snapshot;
    m_snapshot = graphic->Copy();
}

void DI_TextComp::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::int32_t {1};
        SerializeHead(ar);
        SerializeText(ar);
        return;
    }
    const bool headFirst = (DI_Document::DocType() & 1) == 0;
    if (headFirst)
        SerializeHead(ar);
    if (!DI_Document::IsOldFile()) {
        std::int32_t version = 0;
        ar >> version;
    }
    if (!headFirst)
        SerializeHead(ar);
    SerializeText(ar);
}

// ---- typing a new text ----

DI_Manipulator* DI_TextComp::CreateManipulator(tav::DiagramViewLink* view,
                                               s_event* e,
                                               DI_Transformer* t,
                                               DI_Tool* tool)
{
    if (dynamic_cast<DI_ReshapeTool*>(tool) && view && m_graphic) {
        // Editing in place: the field opens at the text's origin on the view.
        auto* placed = new DI_Transformer();
        m_graphic->TotalTransformation(*placed);
        if (t) {
            placed->Postmultiply(*t);
            delete t;
        }
        float x = 0, y = 0;
        placed->Transform(0.0f, 0.0f, x, y);
        placed->Invert();
        CFont* font = m_graphic->GetFont() ? m_graphic->GetFont() : DI_Document::GetDefaultFont();
        return new DI_TextEditManip(view, placed, tool, font, DI_RoundFloat(x), DI_RoundFloat(y),
                                    GetText());
    }
    if (!dynamic_cast<DI_CompTool*>(tool))
        return DI_Component::CreateManipulator(view, e, t, tool);
    DI_Document* document = view ? view->GetLinkedDocument() : nullptr;
    CFont* font = document ? document->GetCurFont() : nullptr;
    if (!font)
        font = DI_Document::GetDefaultFont();
    return new DI_TextEditManip(view, t, tool, font);
}

DI_Action* DI_TextComp::InterpretManipulator(DI_Manipulator* manipulator)
{
    auto* edit = dynamic_cast<DI_TextEditManip*>(manipulator);
    if (edit && dynamic_cast<DI_ReshapeTool*>(edit->GetTool())) {
        // An edited text replaces this one; a text edited down to nothing is deleted.
        if (edit->GetTextLength() == 0)
            return new DI_DeleteAct(edit->GetView(), nullptr);
        return new DI_ReplaceAct(edit->GetView(), new DI_TextComp(new DI_TextGraphic(
                                                      edit->GetText().c_str(), GetGraphic())));
    }
    if (!edit || !dynamic_cast<DI_CompTool*>(edit->GetTool()))
        return DI_Component::InterpretManipulator(manipulator);
    if (edit->GetTextLength() == 0)
        return nullptr; // nothing typed, nothing made
    tav::DiagramViewLink* view = edit->GetView();
    DI_Document* document = view ? view->GetLinkedDocument() : nullptr;
    DI_ColorEntry* pen = document ? document->GetCurPenColor() : nullptr;
    if (!pen)
        pen = DI_Document::GetDefaultPenColor();
    DI_ColorEntry* background = document ? document->GetCurBgColor() : nullptr;
    if (!background)
        background = DI_Document::GetDefaultBGColor();
    auto* g = new DI_TextGraphic(edit->GetText().c_str(), GetGraphic());
    g->SetPenColor(pen);
    g->SetFgColor(pen);
    g->SetBgColor(background);
    g->SetFont(edit->GetFont());
    float x = static_cast<float>(edit->GetPosition().x);
    float y = static_cast<float>(edit->GetPosition().y);
    if (DI_Transformer* t = edit->GetTransformer()) {
        const float vx = x, vy = y;
        t->InvTransform(vx, vy, x, y);
    }
    g->Transform(nullptr);
    g->Translate(x, y);
    return new DI_PasteAct(view, new DI_CompList(new DI_TextComp(g)));
}
