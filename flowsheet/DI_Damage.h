// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The areas of a diagram that need repainting: at most two rectangles in diagram units, merged
/// by the largest saving of area, turned into window invalidations of a view.
#pragma once

#include "basekit/DI_Gdi.h"

#include <list>

class DI_Document;
class DI_Graphic;

namespace tav {
class DiagramViewLink;
}

class DI_Damage
{
public:
    explicit DI_Damage(DI_Document* document);
    virtual ~DI_Damage();
    DI_Damage(const DI_Damage&) = delete;
    DI_Damage& operator=(const DI_Damage&) = delete;

    virtual BOOL HasAreas() const { return !m_areas.empty(); }
    virtual void AddArea(int left, int top, int right, int bottom);
    virtual void AddArea(const CRect& r);
    virtual void AddArea(DI_Graphic* graphic);
    virtual void Repaint(tav::DiagramViewLink* view) { RepaintAreas(view); }
    virtual void ClearAreas() { m_areas.clear(); }
    virtual void RepaintAreas(tav::DiagramViewLink* view);
    virtual void MergeArea(const CRect& r);
    /// After an update: forgets the areas.
    virtual void Reset() { ClearAreas(); }

    /// The held rectangles, the head first.
    const std::list<CRect>& Areas() const { return m_areas; }
    DI_Document* GetDocument() const { return m_document; }

private:
    std::list<CRect> m_areas;
    DI_Document* m_document;
};
