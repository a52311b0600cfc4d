// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Component lists, the selection of a view, the clipboard item and the diagram clipboard.
#include "flowsheet/DI_CompList.h"

#include "flowsheet/DI_Component.h"
#include "flowsheet/DI_Connector.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/DI_LinkComp.h"
#include "flowsheet/DI_LinkEnds.h"
#include "flowsheet/DI_Rubberband.h"
#include "flowsheet/DI_SymbolComp.h"
#include "flowsheet/DI_Transformer.h"
#include "flowsheet/DI_Utilities.h"
#include "flowsheet/DiagramViewLink.h"
#include "platform/Archive.h"

// Keeps ordered lists of component pointers and puts them to three uses: a plain list that is
// copied and archived, a view's selection that also draws and erases handles, and an item that
// turns a list into bytes. None of the lists owns its components, though the item deletes the list
// object it was given. A copy runs from CopyToClipboard through ToBytes and Serialize, where the
// document writes the archive, into one byte store shared by the whole process. FixLinks and
// FindCopy pair two lists by position, so copies must stay in their models' order until the links
// are fixed.
TAV_IMPLEMENT_SERIAL(DI_CompList, CObList, 0)

// ---- DI_CompList ----

DI_CompList::DI_CompList(DI_Component* first)
    : CObList(10)
{
    if (first)
        AddHead(first);
}

DI_CompList* DI_CompList::Clone() const
{
    auto* copy = new DI_CompList();
    copy->SetTo(this);
    return copy;
}

DI_CompList* DI_CompList::CloneComponents() const
{
    auto* copy = new DI_CompList();
    copy->SetToClones(this);
    return copy;
}

void DI_CompList::SetTo(const CObList* other)
{
    // The list is emptied before other is walked, so other must be a different list; a null other
    // leaves this one empty.
    RemoveAll();
    if (!other)
        return;
    for (POSITION pos = other->GetHeadPosition(); pos;)
        AddTail(other->GetNext(pos));
}

void DI_CompList::SetToClones(const CObList* other)
{
    RemoveAll();
    if (!other)
        return;
    // Clone can return null, and the null is stored too: positions then still match the source
    // list, which FixLinks and FindCopy count on.
    for (POSITION pos = other->GetHeadPosition(); pos;)
        AddTail(static_cast<DI_Component*>(other->GetNext(pos))->Clone());
}

void DI_CompList::DeleteAll()
{
    // Each component leaves the list before its destructor runs, so the list holds no pointer to a
    // deleted one at any moment.
    while (!IsEmpty())
        delete static_cast<DI_Component*>(RemoveHead());
}

bool DI_CompList::Includes(const DI_Component* component) const
{
    return component && Find(component) != nullptr;
}

void DI_CompList::Remove(DI_Component* component)
{
    if (POSITION pos = component ? Find(component) : nullptr)
        RemoveAt(pos);
}

void DI_CompList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CObList::Serialize(ar);
        return;
    }
    const std::uint32_t count = ar.ReadCount(2);
    for (std::uint32_t i = 0; i < count; ++i) {
        auto* component =
            static_cast<DI_Component*>(ar.ReadSharedObject(TAV_RUNTIME_CLASS(DI_Component)));
        // The list does not own what it reads, so it reports the component through Met; a
        // composite that takes one as its child reports it through Own.
        tav::UnclaimedLinkEnds::Met(component);
        AddTail(component);
    }
}

void DI_CompList::FixLinks(CObList* models)
{
    if (!models)
        return;
    // Both positions move on in every pass, before the type test can skip the pair; advancing only
    // one of them would match the later links with the wrong models.
    for (POSITION mine = GetHeadPosition(), theirs = models->GetHeadPosition(); mine && theirs;) {
        auto* copy = dynamic_cast<DI_LinkComp*>(At(mine));
        auto* model =
            dynamic_cast<DI_LinkComp*>(static_cast<DI_Component*>(models->GetNext(theirs)));
        if (!model || !copy)
            continue;
        DI_SymbolComp* source = model->GetSourceSymbol();
        DI_SymbolComp* target = model->GetTargetSymbol();
        // The order is source pin, target pin, source symbol, target symbol. An end whose symbol
        // has no copy in this list is remembered as null.
        copy->SetRemembered(
            FindCopy(models, source, dynamic_cast<DI_Connector*>(model->GetSource())),
            FindCopy(models, target, dynamic_cast<DI_Connector*>(model->GetTarget())),
            FindCopy(models, source, nullptr), FindCopy(models, target, nullptr));
    }
}

DI_Component* DI_CompList::FindCopy(CObList* models, DI_SymbolComp* symbol, DI_Connector* connector)
{
    if (!models || !symbol)
        return nullptr;
    DI_Component* copy = nullptr;
    for (POSITION mine = GetHeadPosition(), theirs = models->GetHeadPosition(); mine && theirs;) {
        DI_Component* c = At(mine);
        if (models->GetNext(theirs) == symbol) {
            copy = c;
            break;
        }
    }
    if (!copy || !connector)
        return copy;
    auto* copied = dynamic_cast<DI_Composite*>(copy);
    if (!copied)
        return nullptr;
    // The connector is found by its place: if it is the third child of the model symbol, the third
    // child of the copy is returned. The copy must therefore keep its children in the model's
    // order.
    for (POSITION m = symbol->GetHeadPosition(), c = copied->GetHeadPosition(); m && c;) {
        DI_Component* child = copied->GetNext(c);
        if (symbol->GetNext(m) == connector)
            return child;
    }
    return nullptr;
}

// ---- DI_Selection ----

DI_Selection::DI_Selection(tav::DiagramViewLink* view, const CObList* other)
    : m_view(view)
{
    // Adding at the head reverses the source: A, B, C becomes C, B, A.
    if (other)
        for (POSITION pos = other->GetHeadPosition(); pos;)
            AddHead(other->GetNext(pos));
}

DI_Selection::~DI_Selection()
{
    // Walks the components, so those still selected must be alive when the selection is destroyed.
    Hide();
}

void DI_Selection::Show()
{
    if (!m_view)
        return;
    for (POSITION pos = GetHeadPosition(); pos;)
        At(pos)->DrawHandles(m_view);
}

void DI_Selection::Update()
{
    Show();
}

bool DI_Selection::HandlesShown(DI_Component* component) const
{
    if (!m_view || !component)
        return false;
    // A component holds one set of handles, which another view may have made; comparing the view
    // keeps this selection from erasing those.
    DI_RubberHandles* handles = component->GetHandles();
    return handles && handles->GetView() == m_view && handles->IsDrawn();
}

void DI_Selection::Hide()
{
    if (!m_view)
        return;
    for (POSITION pos = GetHeadPosition(); pos;) {
        DI_Component* c = At(pos);
        if (HandlesShown(c))
            c->EraseHandles();
    }
}

void DI_Selection::ResetHandles()
{
    if (!m_view)
        return;
    for (POSITION pos = GetHeadPosition(); pos;)
        At(pos)->ResetHandles(m_view);
}

void DI_Selection::Clear()
{
    while (!IsEmpty()) {
        auto* c = static_cast<DI_Component*>(RemoveHead());
        if (HandlesShown(c))
            c->EraseHandles();
    }
}

void DI_Selection::Sort(DI_Component* composite)
{
    auto* parent = dynamic_cast<DI_Composite*>(composite);
    if (IsEmpty())
        return;
    // With children A, B, C and a selection of C, X, A the result is A, C. An argument that is
    // null or not a composite leaves the selection empty.
    CObList sorted;
    if (parent)
        for (POSITION pos = parent->GetHeadPosition(); pos && !IsEmpty();) {
            DI_Component* child = parent->GetNext(pos);
            if (POSITION found = Find(child)) {
                RemoveAt(found);
                sorted.AddTail(child);
            }
        }
    RemoveAll();
    AddTail(&sorted);
}

void DI_Selection::Merge(const CObList* other)
{
    if (other && other != this) {
        for (POSITION pos = other->GetHeadPosition(); pos;) {
            auto* c = static_cast<DI_Component*>(other->GetNext(pos));
            if (!Includes(c))
                AddTail(c);
        }
    }
    Update();
}

void DI_Selection::Toggle(const CObList* other)
{
    if (!other)
        return;
    // The pointers are copied first because other may be this selection, whose nodes are removed
    // and added in the loop below.
    std::vector<CObject*> elements;
    for (POSITION pos = other->GetHeadPosition(); pos;)
        elements.push_back(other->GetNext(pos));
    for (CObject* element : elements) {
        auto* c = static_cast<DI_Component*>(element);
        if (POSITION found = Find(c)) {
            if (HandlesShown(c))
                c->EraseHandles();
            RemoveAt(found);
        } else {
            AddTail(c);
        }
    }
}

void DI_Selection::GetBoundingRect(CRect& r) const
{
    r = CRect();
    bool first = true;
    for (POSITION pos = GetHeadPosition(); pos;) {
        const CRect box = At(pos)->GetBoundingRect();
        // The first box is taken as it is; joined with the empty rectangle it would be stretched
        // to (0, 0).
        r = first ? box : DI_UnionRect(r, box);
        first = false;
    }
}

// ---- DI_CompItem ----

DI_CompItem::DI_CompItem(DI_Document* document, DI_CompList* list)
    : m_document(document)
    , m_compList(list)
{}

DI_CompItem::~DI_CompItem()
{
    delete m_compList;
}

void DI_CompItem::Serialize(CArchive& ar)
{
    if (m_document)
        m_document->SerializeToStorage(ar, this);
}

bool DI_CompItem::OnGetExtent(int aspect, CSize& size) const
{
    constexpr int contentAspect = 1;
    if (aspect != contentAspect)
        return false;
    // 6 by 5.5 inches in screen pixels, then screen pixels to hundredths of a millimetre.
    const float ppiX = DI_ScreenPixelsPerInchX();
    const float ppiY = DI_ScreenPixelsPerInchY();
    const int px = DI_RoundFloat(ppiX * 6.0f);
    const int py = DI_RoundFloat(ppiY * 5.5f);
    // At 96 pixels per inch the picture is 576 by 528 pixels, which gives 15240 by 13970.
    size = CSize {DI_RoundDouble(px * 2540.0 / ppiX), DI_RoundDouble(py * 2540.0 / ppiY)};
    return true;
}

bool DI_CompItem::OnDraw(CDC* dc, CSize& size)
{
    if (!OnGetExtent(1, size))
        return false;
    const int width =
        DI_RoundDouble(size.cx * static_cast<double>(DI_ScreenPixelsPerInchX()) / 2540.0);
    const int height =
        DI_RoundDouble(size.cy * static_cast<double>(DI_ScreenPixelsPerInchY()) / 2540.0);
    CRect clip;
    dc->GetClipBox(&clip);
    const CRect area(std::max<int>(clip.left, 0), std::max<int>(clip.top, 0),
                     std::min<int>(clip.right, width), std::min<int>(clip.bottom, height));
    if (!area.IsRectEmpty())
        dc->FillSolidRect(area, RGB(255, 255, 255));
    if (m_compList) {
        for (POSITION pos = m_compList->GetHeadPosition(); pos;)
            static_cast<DI_Component*>(m_compList->GetNext(pos))->Draw(dc);
    } else if (m_document) {
        if (DI_Component* background = m_document->GetBackground())
            background->Draw(dc);
        if (DI_Component* root = m_document->GetComponent())
            root->Draw(dc);
    }
    return true;
}

void DI_CompItem::CopyToClipboard()
{
    if (!m_compList || !m_document)
        return;
    tav::DiagramClipboard::SetData(ToBytes());
}

std::vector<std::uint8_t> DI_CompItem::ToBytes()
{
    std::vector<std::uint8_t> bytes;
    CArchive ar(bytes, CArchive::store);
    Serialize(ar);
    // Closed before the vector is returned, so that whatever the archive still holds back reaches
    // the bytes.
    ar.Close();
    return bytes;
}

// ---- the diagram clipboard ----

namespace tav {

namespace {

std::vector<std::uint8_t>& clipboardBytes()
{
    // Built at the first call, so it can be used even while other static objects are being set up.
    static std::vector<std::uint8_t> bytes;
    return bytes;
}

bool& clipboardFull()
{
    static bool full = false;
    return full;
}

} // namespace

void DiagramClipboard::SetData(std::vector<std::uint8_t> bytes)
{
    clipboardBytes() = std::move(bytes);
    // The flag is apart from the bytes, so a copy that gave no bytes still counts as data until
    // Empty.
    clipboardFull() = true;
}

bool DiagramClipboard::IsDataAvailable()
{
    return clipboardFull();
}

// A reference to the shared store: the next SetData or Empty changes what the caller sees.
const std::vector<std::uint8_t>& DiagramClipboard::GetData()
{
    return clipboardBytes();
}

void DiagramClipboard::Empty()
{
    clipboardBytes().clear();
    clipboardFull() = false;
}

} // namespace tav
