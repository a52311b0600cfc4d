// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Lists of components: the plain component list (children, an action's components, clipboard
/// contents), the selection of a view, and the item that carries a list to the clipboard.
#pragma once

#include "basekit/DI_Gdi.h"
#include "flowsheet/DI_Component.h"
#include "platform/Collections.h"

#include <cstdint>
#include <string>
#include <vector>

class DI_Component;
class DI_Composite;
class DI_Connector;
class DI_Document;
class DI_SymbolComp;

namespace tav {
class DiagramViewLink;
}

/// A list of components held without ownership (DeleteAll deletes them).
class DI_CompList : public CObList
{
    TAV_DECLARE_SERIAL(DI_CompList)
public:
    explicit DI_CompList(DI_Component* first = nullptr);
    /// The list holds its components without owning them: a component already read elsewhere
    /// in the archive (the partner of a connection) is referred to again.
    void Serialize(CArchive& ar) override;

    DI_Component* At(POSITION& pos) const { return static_cast<DI_Component*>(GetNext(pos)); }
    /// A new list of the same components in the same order.
    DI_CompList* Clone() const;
    /// A new list of copies (Clone) of the components, in order.
    DI_CompList* CloneComponents() const;
    void SetTo(const CObList* other);
    void SetToClones(const CObList* other);
    void DeleteAll();
    bool Includes(const DI_Component* component) const;
    void Remove(DI_Component* component);
    /// On a list of copies made from models in the same order: each copied stream link
    /// remembers the copies of the pins and symbols its model's ends are attached to.
    void FixLinks(CObList* models);
    /// The copy (in this list) of symbol, or of its child connector when one is given; null
    /// when the symbol or the connector has no copy.
    DI_Component* FindCopy(CObList* models, DI_SymbolComp* symbol, DI_Connector* connector);
};

/// The ordered set of components selected in one view; the components are not owned.
class DI_Selection : public DI_CompList
{
public:
    explicit DI_Selection(tav::DiagramViewLink* view = nullptr, const CObList* other = nullptr);
    ~DI_Selection() override;

    tav::DiagramViewLink* GetView() const { return m_view; }
    void SetView(tav::DiagramViewLink* view) { m_view = view; }
    void Show();
    void Update();
    void Hide();
    void ResetHandles();
    /// Empties the selection, erasing the handles it shows in its view.
    void Clear();
    bool HandlesShown(DI_Component* component) const;
    /// Puts the elements into the composite's drawing order and drops non-children.
    void Sort(DI_Component* composite);
    void Merge(const CObList* other);
    void Toggle(const CObList* other);
    void GetBoundingRect(CRect& r) const;

private:
    tav::DiagramViewLink* m_view;
};

/// Carries a component list to the clipboard, or stands for the whole document without one.
class DI_CompItem
{
public:
    DI_CompItem(DI_Document* document, DI_CompList* list);
    ~DI_CompItem();
    DI_CompItem(const DI_CompItem&) = delete;
    DI_CompItem& operator=(const DI_CompItem&) = delete;

    DI_CompList* GetCompList() const { return m_compList; }
    DI_Document* GetDocument() const { return m_document; }
    /// The document archive holding the item's components (or the whole document).
    void Serialize(CArchive& ar);
    /// Puts the item's components on the diagram clipboard in the private format.
    void CopyToClipboard();
    /// The item's components in the private format (what the clipboard and a drag carry).
    std::vector<std::uint8_t> ToBytes();

    /// The picture size of the item in hundredths of a millimetre: 6 by 5.5 screen inches for
    /// the content aspect (1); false for other aspects, which have no size of their own.
    bool OnGetExtent(int aspect, CSize& size) const;
    /// Draws the item's picture from (0, 0) in screen pixels: the area of the clip box inside
    /// the extent in white, then the item's components in order (or the document's background
    /// and root). size receives the extent; false when it cannot be had.
    bool OnDraw(CDC* dc, CSize& size);

private:
    DI_Document* m_document;
    DI_CompList* m_compList;
};

namespace tav {

/// The diagram's private clipboard: the bytes of the last copy in the private format. The
/// window library may mirror them to the system clipboard under the document's format name.
class DiagramClipboard
{
public:
    static void SetData(std::vector<std::uint8_t> bytes);
    static bool IsDataAvailable();
    static const std::vector<std::uint8_t>& GetData();
    static void Empty();
};

} // namespace tav
