// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The smallest component tree of a diagram: a component that owns one graphic of any kind and
/// archives it, and the composite component whose graphic holds its children's graphics. The
/// diagram document's root is a composite.
#pragma once

#include "flowsheet/DI_Gdi.h"
#include "platform/Object.h"

#include <vector>

class DI_Catalog;
class DI_Composite;
class DI_Document;
class DI_Graphic;

class DI_Component : public CObject
{
    TAV_DECLARE_SERIAL(DI_Component)
public:
    /// A component that takes ownership of graphic (may be null).
    explicit DI_Component(DI_Graphic* graphic = nullptr);
    ~DI_Component() override;
    DI_Component(const DI_Component&) = delete;
    DI_Component& operator=(const DI_Component&) = delete;

    DI_Graphic* GetGraphic() const { return m_graphic; }
    /// Replaces the graphic (the old one is deleted).
    void SetGraphic(DI_Graphic* graphic);
    DI_Composite* GetParent() const { return m_parent; }
    DI_Document* GetDocument() const { return m_document; }
    virtual void SetDocument(DI_Document* document) { m_document = document; }
    bool IsHidden() const { return m_hidden; }
    void SetHidden(bool hidden) { m_hidden = hidden; }

    /// The integer bounding rectangle of the graphic; empty without one.
    void GetBoundingRect(CRect& r) const;
    /// Draws the component (and its children) unless hidden.
    virtual void Draw(CDC* dc);

    /// Writes or reads the graphic through the global catalogue of the diagram documents.
    void Serialize(CArchive& ar) override;

protected:
    friend class DI_Composite;
    DI_Graphic* m_graphic = nullptr;
    DI_Composite* m_parent = nullptr;
    DI_Document* m_document = nullptr;
    bool m_hidden = false;
};

class DI_Composite : public DI_Component
{
    TAV_DECLARE_SERIAL(DI_Composite)
public:
    /// An empty composite with its own composite graphic.
    DI_Composite();
    ~DI_Composite() override;

    /// Appends a child (ownership passes to the composite; its graphic joins this graphic).
    void AddChild(DI_Component* child);
    /// Unlinks a child without deleting it; false when it is not a child.
    bool RemoveChild(DI_Component* child);
    const std::vector<DI_Component*>& Children() const { return m_children; }
    int GetCount() const { return static_cast<int>(m_children.size()); }
    void SetDocument(DI_Document* document) override;

    void Draw(CDC* dc) override;
    /// Writes the composite's own drawing state and its children as objects.
    void Serialize(CArchive& ar) override;

private:
    std::vector<DI_Component*> m_children;
};

namespace tav {

/// Archive form of a graphic: a kind byte (0 none, 1 line, 2 rectangle, 3 ellipse, 4 string,
/// 5 polyline, 6 polygon, 7 composite, 8 link, 9 bitmap, 10 bare drawing state); the three
/// colours, pen, brush, font and transformer as catalogue references; then the geometry of the
/// kind (32-bit integers; vertex lists with a count; a composite's children each as a graphic;
/// a bitmap's file name, corner and bitmap file image). withChildren false leaves out a
/// composite's children (a composite component writes them as components).
void writeGraphic(CArchive& ar, DI_Catalog& catalog, DI_Graphic* graphic, bool withChildren = true);
/// Reads a graphic written by writeGraphic; the caller owns it. Damaged data raises
/// CArchiveException and leaks nothing.
DI_Graphic* readGraphic(CArchive& ar, DI_Catalog& catalog);

} // namespace tav
