// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Repaint areas: adding, merging and invalidating.
#include "flowsheet/DI_Damage.h"

#include "flowsheet/DI_Geometry.h"
#include "flowsheet/DI_Graphic.h"
#include "flowsheet/DiagramViewLink.h"

#include <algorithm>
#include <iterator>

namespace {

long long area(const CRect& r)
{
    return static_cast<long long>(r.Width()) * static_cast<long long>(r.Height());
}

CRect unite(const CRect& a, const CRect& b)
{
    return CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                 std::max(a.bottom, b.bottom));
}

} // namespace

DI_Damage::DI_Damage(DI_Document* document)
    : m_document(document)
{}

DI_Damage::~DI_Damage() = default;

void DI_Damage::AddArea(int left, int top, int right, int bottom)
{
    AddArea(CRect(left, top, right, bottom));
}

void DI_Damage::AddArea(DI_Graphic* graphic)
{
    if (!graphic)
        return;
    CRect r;
    graphic->GetBoundingRect(r);
    AddArea(r);
}

void DI_Damage::AddArea(const CRect& r)
{
    if (m_areas.empty()) {
        m_areas.push_back(r);
        return;
    }
    if (m_areas.size() == 1) {
        CRect& d = m_areas.front();
        if (DI_RectsIntersect(r, d)) {
            if (!DI_RectInRect(r, d))
                d = unite(d, r);
        } else {
            m_areas.push_front(r);
        }
        return;
    }
    MergeArea(r);
}

void DI_Damage::MergeArea(const CRect& r)
{
    if (m_areas.size() != 2) {
        m_areas.push_back(r);
        return;
    }
    CRect& a = m_areas.front();
    CRect& b = m_areas.back();
    const long long s1 = area(a) + area(r) - area(unite(a, r));
    const long long s2 = area(b) + area(r) - area(unite(b, r));
    const long long s3 = area(a) + area(b) - area(unite(a, b));
    if (s1 >= s2 && s1 >= s3) {
        const CRect ar = unite(a, r);
        if (!DI_RectsIntersect(ar, b)) {
            a = ar;
        } else {
            a = unite(ar, b);
            m_areas.pop_back();
        }
    } else if (s2 >= s3) {
        const CRect br = unite(b, r);
        if (!DI_RectsIntersect(br, a)) {
            b = br;
        } else {
            b = unite(br, a);
            m_areas.pop_front();
        }
    } else {
        const CRect ab = unite(a, b);
        if (!DI_RectsIntersect(ab, r)) {
            a = ab;
            b = r;
        } else {
            a = unite(ab, r);
            m_areas.pop_back();
        }
    }
}

void DI_Damage::RepaintAreas(tav::DiagramViewLink* view)
{
    if (!view)
        return;
    for (CRect r : m_areas) {
        view->logicalToDevice(r);
        r.InflateRect(6, 6);
        view->invalidateDeviceRect(r);
    }
}
