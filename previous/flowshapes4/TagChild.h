// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What the stream and unit-operation tags share over their parent's type: the parent and its
/// record id, copying and archiving them, sizing the tag from its text at the place the parent
/// gives, and drawing the text.
#pragma once

#include "platform/Archive.h"
#include "previous/SHAPES/NkShape.h"
#include "previous/flowshapes4/TagDrawing.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace vq4 {

/// A tag of a Parent; Child is the tag class the parent keeps in its child list. The members are
/// instantiated once, in the source file of each tag class (the headers declare them extern).
template <class Parent, class Child>
class NkTagChild : public NkHollow
{
public:
    NkTagChild() = default;
    explicit NkTagChild(const NkPaintBox& box);
    NkTagChild(const NkTagChild& other);
    NkTagChild& operator=(const NkTagChild& other);
    ~NkTagChild() override = default;

    void Init(const NkTagChild& other);
    NkObject* Clone() const override;
    /// The hollow shape, then the parent's record id (16 bits).
    void Serialize(CArchive& ar) override;

    void SetParent(Parent* p);
    void Orphanize();
    Parent* GetParent() const { return parent; }
    BOOL ChildIsAnOrphan() const { return parent == nullptr; }
    unsigned GetParentRecID() const { return parentRecID; }
    void SetParentRecID(unsigned id) { parentRecID = id; }

    /// Sizes the tag around the centre of its extent (or the point) from its text.
    void RecalcExtent();
    virtual void RecalcExtent(const CPoint& centre);

protected:
    /// The tag's text; empty for the base.
    virtual std::string tagText() const;
    /// The text size h of the tag's settings.
    virtual int textSize() const;
    /// The settings' colour.
    virtual COLORREF tagColor() const;
    /// Minimum text length and growth (h/4 steps) horizontally and vertically.
    virtual int minLength() const { return 0; }
    virtual int growthX() const { return 2; }
    virtual int growthY() const { return 1; }
    /// Sizes the extent around (0, 0), then at the place the parent gives.
    void placeAtParent();
    /// Draws the text centred in r with the tag's font.
    void drawText(CDC* dc, CRect r, bool transparent) const;
    /// The parent's user id as text; empty for an orphan.
    std::string idText() const;
    /// The parent's label; empty for an orphan.
    std::string labelText() const;
    /// An id tag: the frame around r (normalized), then the text.
    void drawIDTag(CDC* dc, const CRect& r, tav::TagFrame frame) const;
    /// A label tag: the frame the settings ask for (with the current brush when transparent),
    /// then the text.
    void drawLabelTag(CDC* dc, const CRect& r, const NkLabelVals& vals) const;
    /// The tag's own item, then the shape's.
    void buildTagMenu(NkPopupMenu& menu, unsigned command, unsigned string) const;

    Parent* parent = nullptr;
    unsigned parentRecID = 0;

private:
    Child* self() { return static_cast<Child*>(this); }
};

template <class Parent, class Child>
NkTagChild<Parent, Child>::NkTagChild(const NkPaintBox& box)
    : NkHollow(box)
{}

template <class Parent, class Child>
NkTagChild<Parent, Child>::NkTagChild(const NkTagChild& other)
    : NkHollow(other)
{
    Init(other);
}

template <class Parent, class Child>
NkTagChild<Parent, Child>& NkTagChild<Parent, Child>::operator=(const NkTagChild& other)
{
    if (this != &other) {
        Orphanize();
        NkHollow::operator=(other);
        Init(other);
    }
    return *this;
}

template <class Parent, class Child>
void NkTagChild<Parent, Child>::Init(const NkTagChild& other)
{
    parent = nullptr;
    parentRecID = other.parentRecID;
}

template <class Parent, class Child>
NkObject* NkTagChild<Parent, Child>::Clone() const
{
    return new Child(static_cast<const Child&>(*this));
}

template <class Parent, class Child>
void NkTagChild<Parent, Child>::Serialize(CArchive& ar)
{
    NkHollow::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<std::uint16_t>(parentRecID);
    } else {
        std::uint16_t id = 0;
        ar >> id;
        parentRecID = id;
        parent = nullptr;
    }
}

template <class Parent, class Child>
void NkTagChild<Parent, Child>::SetParent(Parent* p)
{
    parent = p;
    if (p) {
        parentRecID = p->GetRecID();
        p->AddChild(self());
    }
}

template <class Parent, class Child>
void NkTagChild<Parent, Child>::Orphanize()
{
    if (parent)
        parent->RemoveChild(self());
    parent = nullptr;
}

template <class Parent, class Child>
void NkTagChild<Parent, Child>::RecalcExtent()
{
    CRect r;
    GetExtent(r);
    RecalcExtent(CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
}

template <class Parent, class Child>
void NkTagChild<Parent, Child>::RecalcExtent(const CPoint& centre)
{
    const int n = std::max(static_cast<int>(tagText().size()), minLength());
    SetExtent(tav::tagExtent(n, textSize(), growthX(), growthY(), centre));
    SetPenColor(tagColor());
}

template <class Parent, class Child>
std::string NkTagChild<Parent, Child>::tagText() const
{
    return {};
}

template <class Parent, class Child>
int NkTagChild<Parent, Child>::textSize() const
{
    return 64;
}

template <class Parent, class Child>
COLORREF NkTagChild<Parent, Child>::tagColor() const
{
    return penColor;
}

template <class Parent, class Child>
void NkTagChild<Parent, Child>::placeAtParent()
{
    RecalcExtent(CPoint(0, 0));
    if (!parent)
        return;
    CPoint at;
    parent->GetChildLoc(at, this);
    RecalcExtent(at);
}

template <class Parent, class Child>
void NkTagChild<Parent, Child>::drawText(CDC* dc, CRect r, bool transparent) const
{
    tav::drawTagText(dc, r, tagText(), textSize(), penColor, transparent);
}

template <class Parent, class Child>
std::string NkTagChild<Parent, Child>::idText() const
{
    std::string text;
    if (parent)
        parent->GetUserIDString(text);
    return text;
}

template <class Parent, class Child>
std::string NkTagChild<Parent, Child>::labelText() const
{
    return parent ? parent->GetLabel() : std::string();
}

template <class Parent, class Child>
void NkTagChild<Parent, Child>::drawIDTag(CDC* dc, const CRect& r, tav::TagFrame frame) const
{
    CRect n = r;
    n.NormalizeRect();
    tav::drawTagFrame(dc, n, frame);
    drawText(dc, n, false);
}

template <class Parent, class Child>
void NkTagChild<Parent, Child>::drawLabelTag(CDC* dc, const CRect& r, const NkLabelVals& vals) const
{
    CRect n = r;
    n.NormalizeRect();
    const bool transparent = tav::labelTransparent(vals);
    if (tav::labelFrame(vals))
        tav::drawTagFrame(dc, n,
                          transparent ? tav::TagFrame::CurrentBrush : tav::TagFrame::Rectangle);
    drawText(dc, n, transparent);
}

template <class Parent, class Child>
void NkTagChild<Parent, Child>::buildTagMenu(NkPopupMenu& menu,
                                             unsigned command,
                                             unsigned string) const
{
    menu.AddPopupItem(command, string, TRUE);
    NkShape::BuildGraphicsEditPopupMenu(menu);
}

} // namespace vq4
