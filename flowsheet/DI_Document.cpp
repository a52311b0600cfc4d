// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The diagram document: construction with the shared defaults, page layout, the archive, the
/// palette table and the views' updates.
#include "flowsheet/DI_Document.h"

#include "basekit/SysSettings.h"
#include "engine/SimState.h"
#include "engine/launch.h"
#include "flowsheet/DI_Catalog.h"
#include "flowsheet/DI_CompList.h"
#include "flowsheet/DI_Component.h"
#include "flowsheet/DI_Connector.h"
#include "flowsheet/DI_Damage.h"
#include "flowsheet/DI_EditActions.h"
#include "flowsheet/DI_Grid.h"
#include "flowsheet/DI_LinkEnds.h"
#include "flowsheet/DI_Palette.h"
#include "flowsheet/DI_Rubberband.h"
#include "flowsheet/DI_Utilities.h"
#include "flowsheet/DiagramViewLink.h"
#include "platform/Archive.h"
#include "platform/CFile.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/Strings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>

TAV_IMPLEMENT_SERIAL(DI_Hint, CObject, 1)
TAV_IMPLEMENT_SERIAL(DI_Document, CObject, 1)

DI_Catalog* DI_Document::s_catalog = nullptr;
DI_ColorEntry* DI_Document::s_defaultBG = nullptr;
DI_ColorEntry* DI_Document::s_defaultFG = nullptr;
DI_ColorEntry* DI_Document::s_defaultPenColor = nullptr;
CBrush* DI_Document::s_defaultBrush = nullptr;
CPen* DI_Document::s_defaultPen = nullptr;
CPen* DI_Document::s_defaultHollowPen = nullptr;
CFont* DI_Document::s_defaultFont = nullptr;
DI_Graphic* DI_Document::s_stdGraphic = nullptr;
int DI_Document::s_docType = 0;
BOOL DI_Document::s_oldFile = 0;
long DI_Document::s_compVersion = 0;
int DI_Document::s_instCount = 0;

namespace {

float s_pageSizeFactor = 3.0f;

DI_PrinterLink& printerLink()
{
    static DI_PrinterLink link;
    return link;
}

std::string s_cfPrivate;

constexpr const char* Caption = "Tavrino";

float profileFloat(const char* entry)
{
    std::string text;
    GetSysString(text, "Settings", entry, "0.00");
    float value = 0;
    const char* first = text.data();
    while (first < text.data() + text.size() && std::isspace(static_cast<unsigned char>(*first)))
        ++first;
    const auto result = std::from_chars(first, text.data() + text.size(), value);
    return result.ec == std::errc() ? value : 0.0f;
}

std::string fixed4(float value)
{
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
    return std::string(buffer, result.ptr);
}

std::string trim(const std::string& s)
{
    std::size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a])))
        ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1])))
        --b;
    return s.substr(a, b - a);
}

std::unique_ptr<char[]> copyOrNull(const std::string& s)
{
    if (s.empty())
        return nullptr;
    std::unique_ptr<char[]> copy(new char[s.size() + 1]);
    std::memcpy(copy.get(), s.c_str(), s.size() + 1);
    return copy;
}

void showMessage(const std::string& text)
{
    tav::host().messageBox(text, Caption, tav::MbOk);
}

} // namespace

void DI_SetPrinterLink(DI_PrinterLink link)
{
    printerLink() = std::move(link);
}

std::pair<float, float> DI_PaperSizeInches(int code)
{
    constexpr float cm = 1 / 2.54f;
    switch (code) {
    case 3:
    case 17:
        return {11, 17};
    case 4:
        return {17, 11};
    case 5:
        return {8.5f, 14};
    case 6:
        return {5.5f, 8.5f};
    case 7:
        return {7.5f, 10.5f};
    case 8:
        return {29.7f * cm, 42 * cm};
    case 9:
    case 10:
        return {21 * cm, 29.7f * cm};
    case 11:
        return {14.8f * cm, 21 * cm};
    case 12:
        return {25 * cm, 35.4f * cm};
    case 13:
        return {18.2f * cm, 25.7f * cm};
    case 14:
        return {8.5f, 13};
    case 15:
        return {21.5f * cm, 27.5f * cm};
    case 16:
        return {10, 14};
    case 19:
        return {3.875f, 8.875f};
    case 20:
        return {4.125f, 9.5f};
    case 21:
        return {4.5f, 10.375f};
    case 22:
        return {4.5f, 11};
    case 27:
        return {11 * cm, 22 * cm};
    case 28:
        return {16.2f * cm, 22.9f * cm};
    case 29:
        return {32.4f * cm, 45.8f * cm};
    case 30:
        return {22.9f * cm, 32.4f * cm};
    case 31:
        return {11.4f * cm, 16.2f * cm};
    case 32:
        return {11.4f * cm, 22.9f * cm};
    case 33:
        return {25 * cm, 35.3f * cm};
    case 34:
        return {17.6f * cm, 25 * cm};
    case 35:
        return {17.6f * cm, 12.5f * cm};
    case 36:
        return {11 * cm, 23 * cm};
    case 37:
        return {3.875f, 7.5f};
    case 38:
        return {3.625f, 6.5f};
    case 39:
        return {14.875f, 11};
    case 40:
        return {8.5f, 12};
    case 41:
        return {8.5f, 13};
    default:
        return {8.5f, 11};
    }
}

void DI_SetPageSizeFactor(float factor)
{
    if (factor >= 1 && factor <= 20 && factor != s_pageSizeFactor)
        s_pageSizeFactor = factor;
}

float DI_GetPageSizeFactor()
{
    return s_pageSizeFactor;
}

const std::string& DI_Document::GetPrivateClipboardFormat()
{
    if (s_cfPrivate.empty())
        s_cfPrivate = std::string("application/x-") + Caption;
    return s_cfPrivate;
}

DI_Document::DI_Document()
{
    ++s_instCount;
    m_global = std::make_unique<DI_Global>(new DI_Catalog());
    InitStatics();
    m_diagSize = CSize {static_cast<int>(8.0f * DI_ScreenPixelsPerInchX()),
                        static_cast<int>(10.5f * DI_ScreenPixelsPerInchY())};
    GetPrivateClipboardFormat();
    m_wysiwyg = GetSysInt("Settings", "wysiwyg", 1);
    m_orientation = GetSysInt("Settings", "Orientation", 2);
    m_inch = GetSysInt("Settings", "Inch", 1);
    // A plot frequency not given (empty or missing) is every step; the user's settings file is
    // not written for it.
    const int plotFrequency = GetSysInt("Settings", "DynamicPlotFrequency", 0);
    DPlotFreq = plotFrequency > 0 ? static_cast<short>(std::min(plotFrequency, 32767)) : 1;
    m_left = profileFloat("Left");
    m_right = profileFloat("Right");
    m_top = profileFloat("Top");
    m_bottom = profileFloat("Bottom");
    InitPrintData(m_orientation);
    InitPage();
}

DI_Document::~DI_Document()
{
    delete m_root;
    delete m_background;
    m_root = nullptr;
    m_background = nullptr;
    m_page.reset();
    m_damage.reset();
    m_global.reset();
    --s_instCount;
    if (s_instCount == 0)
        CleanupStatics();
}

void DI_Document::InitStatics()
{
    if (s_catalog)
        return;
    s_catalog = new DI_Catalog();
    s_defaultBG = s_catalog->GetColor(255, 255, 255);
    s_defaultFG = s_catalog->GetColor(0, 0, 0);
    s_defaultPenColor = s_defaultFG;
    s_defaultBrush = s_catalog->GetBrush(BS_HOLLOW, 4);
    s_defaultPen = s_catalog->GetPen(PS_SOLID, 1);
    s_defaultHollowPen = s_catalog->GetPen(PS_NULL, 1);
    LOGFONT lf;
    lf.lfHeight = -13;
    lf.lfWeight = FW_BOLD;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_TT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = 0x22;
    std::strncpy(lf.lfFaceName, "Arial", sizeof lf.lfFaceName - 1);
    CFont font;
    font.CreateFontIndirect(lf);
    s_defaultFont = s_catalog->GetFont(&font);
    auto* standard = new DI_GraphicState();
    standard->SetBgColor(s_defaultBG);
    standard->SetFgColor(s_defaultFG);
    standard->SetPenColor(s_defaultPenColor);
    standard->SetBrush(s_defaultBrush);
    standard->SetPen(s_defaultPen);
    standard->SetFont(s_defaultFont);
    s_stdGraphic = standard;
}

void DI_Document::CleanupStatics()
{
    delete s_stdGraphic;
    s_stdGraphic = nullptr;
    delete s_catalog;
    s_catalog = nullptr;
    s_defaultBG = s_defaultFG = s_defaultPenColor = nullptr;
    s_defaultBrush = nullptr;
    s_defaultPen = s_defaultHollowPen = nullptr;
    s_defaultFont = nullptr;
}

void DI_Document::takeDefaults()
{
    m_curPenColor = s_stdGraphic->GetPenColor();
    m_curFgColor = s_stdGraphic->GetFgColor();
    m_curBgColor = s_stdGraphic->GetBgColor();
    m_curPen = s_stdGraphic->GetPen();
    m_curBrush = s_stdGraphic->GetBrush();
    m_curFont = s_stdGraphic->GetFont();
    m_arrowSource = 0;
    m_arrowTarget = 0;
}

DI_Grid* DI_Document::GetGrid(tav::DiagramViewLink*)
{
    return new DI_Grid(static_cast<float>(m_diagSize.cx), static_cast<float>(m_diagSize.cy),
                       DI_ScreenPixelsPerInchX() / 4, DI_ScreenPixelsPerInchY() / 4);
}

int DI_Document::ProcessDbl(void*, DI_Component*, CPoint, unsigned)
{
    return 0;
}

void DI_Document::InitDiagram()
{
    if (m_initialised == 0)
        m_initialised = 1;
}

BOOL DI_Document::OnNewDocument()
{
    DeleteContents();
    auto* root = new DI_Composite();
    root->SetDocument(this);
    m_root = root;
    m_background = nullptr;
    if (!m_damage)
        m_damage = std::make_unique<DI_Damage>(this);
    takeDefaults();
    m_modified = false;
    return true;
}

BOOL DI_Document::OnOpenDocument(const std::string& path)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
        showMessage("Cannot open the diagram file " + path + ".");
        return false;
    }
    try {
        CArchive ar(&file, CArchive::load);
        Serialize(ar);
    } catch (const std::exception& e) {
        // The message names the file and the byte at which its data went wrong.
        showMessage(std::string("The diagram cannot be read: ") + e.what());
        return false;
    }
    m_global = std::make_unique<DI_Global>(new DI_Catalog());
    if (!m_damage)
        m_damage = std::make_unique<DI_Damage>(this);
    takeDefaults();
    m_modified = false;
    return true;
}

BOOL DI_Document::OnSaveDocument(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    try {
        CArchive ar(bytes, CArchive::store);
        Serialize(ar);
        ar.Close();
    } catch (const std::exception& e) {
        showMessage("The diagram cannot be written to " + path + ": " + e.what());
        return false;
    }
    if (!tav::writeFileAtomic(
            path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
        showMessage("The diagram file " + path + " cannot be written.");
        return false;
    }
    m_modified = false;
    return true;
}

void DI_Document::forgetSelections()
{
    for (tav::DiagramViewLink* view : m_views)
        if (DI_Selection* selection = view->GetSelection())
            selection->RemoveAll();
}

void DI_Document::DeleteContents()
{
    forgetSelections();
    delete m_root;
    delete m_background;
    m_root = nullptr;
    m_background = nullptr;
    m_global = std::make_unique<DI_Global>(new DI_Catalog());
    if (m_damage)
        m_damage->Reset();
}

void DI_Document::SetGlobal(DI_Global* global)
{
    m_global.reset(global);
}

void DI_Document::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << ArchiveMagic << ArchiveVersion;
        ar.WriteObject(m_root);
        ar.WriteObject(m_background);
        ar << static_cast<std::int16_t>(m_orientation) << m_left << m_right << m_top << m_bottom
           << m_pageWidth << m_pageHeight;
        return;
    }
    readArchive(ar, [this](DI_Component* root, DI_Component* background) {
        forgetSelections();
        delete m_root;
        delete m_background;
        m_root = root;
        m_background = background;
        if (m_root)
            m_root->SetDocument(this);
        if (m_background)
            m_background->SetDocument(this);
        InitPrintData(m_orientation);
    });
}

void DI_Document::readArchive(CArchive& ar,
                              const std::function<void(DI_Component*, DI_Component*)>& take)
{
    std::uint32_t magic = 0;
    ar >> magic;
    s_docType = 0;
    s_oldFile = 0;
    if (magic == 0xFFFF) {
        // The oldest drawings start with their objects at once; their component layouts are
        // read by the components of that generation, which this build does not hold.
        ar.fail(CArchiveException::badSchema,
                "a drawing of the oldest format, which this program does not read");
    }
    if (magic == ArchiveMagic)
        s_docType = 5;
    else if (magic == 0x34127856u)
        s_docType = 8;
    else
        s_docType = 1 | 8;
    std::int32_t version = 0;
    ar >> version;
    tav::UnclaimedLinkEnds ends;
    std::unique_ptr<CObject> root;
    std::unique_ptr<CObject> background;
    try {
        root.reset(ar.ReadObject(TAV_RUNTIME_CLASS(DI_Component)));
        background.reset(ar.ReadObject(TAV_RUNTIME_CLASS(DI_Component)));
        // The first layout kept the connections apart from the components, in two lists.
        if (version == 1)
            ReadLegacyConnections(ar);
        if (version >= 3) {
            std::int16_t orientation = 0;
            float settings[6];
            ar >> orientation;
            for (float& v : settings)
                ar >> v;
        }
    } catch (...) {
        // The components read so far go, and with them the link ends met before their links;
        // the lists read are emptied first, as they may name components that go before them.
        ends.ForgetLinks();
        root.reset();
        background.reset();
        ends.DeleteAll();
        throw;
    }
    ends.MakeLinksMutual();
    ends.DeleteOrphans(static_cast<const DI_Component*>(root.get()),
                       static_cast<const DI_Component*>(background.get()));
    take(static_cast<DI_Component*>(root.release()),
         static_cast<DI_Component*>(background.release()));
}

void DI_Document::ReadConnectionRecords(CArchive& ar)
{
    std::uint32_t count = 0;
    if (s_oldFile) {
        std::uint16_t shortCount = 0;
        ar >> shortCount;
        count = shortCount;
    } else {
        ar >> count;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        // Two numbers kept by the record and five read past: the system uses none of them.
        std::int32_t numbers[7];
        for (std::int32_t& n : numbers)
            ar >> n;
        // Each end is kept by the read until it has its owner (one read here first, or of
        // another kind than a connection takes, is freed with the read's orphans).
        auto* firstRead =
            static_cast<DI_Component*>(ar.ReadSharedObject(TAV_RUNTIME_CLASS(DI_Component)));
        tav::UnclaimedLinkEnds::Met(firstRead);
        auto* second =
            static_cast<DI_Component*>(ar.ReadSharedObject(TAV_RUNTIME_CLASS(DI_Component)));
        tav::UnclaimedLinkEnds::Met(second);
        auto* first = dynamic_cast<DI_Connector*>(firstRead);
        if (first && second && first != second && !first->HasLink(second)) {
            first->AddLink(second);
            tav::UnclaimedLinkEnds::LinksRead(first);
            if (auto* back = dynamic_cast<DI_Connector*>(second))
                tav::UnclaimedLinkEnds::LinksRead(back);
        }
    }
}

void DI_Document::ReadLegacyConnections(CArchive& ar)
{
    ReadConnectionRecords(ar);
    ReadConnectionRecords(ar);
}

void DI_Document::ActionHandler(DI_Action* action)
{
    // An action that no view could take is deleted here: the handler owns it.
    if (!ExecuteAct(action))
        delete action;
}

void DI_Document::UndoAction(DI_Action* action)
{
    UnexecuteAct(action);
}

bool DI_Document::ExecuteAct(DI_Action* action)
{
    if (!action)
        return true;
    if (!action->GetView())
        action->SetView(FirstView());
    if (!action->GetView())
        return false;
    DI_Global* global = m_global.get();
    DI_Component* root = action->GetViewRoot();
    if (action == global->PeekRedo(root)) {
        global->Redo(root, 1);
        DoUpdate();
        return true;
    }
    action->Execute();
    auto* move = dynamic_cast<DI_MoveAct*>(action);
    if (!action->IsApplicable()) {
        delete action;
    } else if (move && move->m_undoable == 1) {
        // A drag shows itself while the mouse moves; the recorded move is the whole distance.
        // A move that was not dragged keeps its own distance.
        if (m_dragX != 0 || m_dragY != 0)
            move->SetDelta(static_cast<float>(m_dragX), static_cast<float>(m_dragY));
        m_dragX = 0;
        m_dragY = 0;
        move->NotifyDocument();
    } else if (action->m_undoable == 0) {
        delete action;
    } else {
        action->NotifyDocument();
    }
    DoUpdate();
    return true;
}

void DI_Document::UnexecuteAct(DI_Action* action)
{
    if (!action)
        return;
    m_global->Undo(action->GetViewRoot(), 1);
    DoUpdate();
}

void DI_Document::AddDragDistance(int dx, int dy)
{
    m_dragX += dx;
    m_dragY += dy;
}

void DI_Document::SerializeToStorage(CArchive& ar, DI_CompItem* item)
{
    if (!item || !item->GetCompList()) {
        Serialize(ar);
        return;
    }
    DI_CompList* list = item->GetCompList();
    if (ar.IsStoring()) {
        // The items are written as the children of a stand-in root, then given back.
        std::vector<std::pair<DI_Component*, DI_Composite*>> owners;
        std::vector<DI_Component*> before;
        DI_Composite holder;
        for (POSITION pos = list->GetHeadPosition(); pos;) {
            DI_Component* c = list->At(pos);
            auto* parent = dynamic_cast<DI_Composite*>(c->GetParent());
            before.push_back(DI_PrevSibling(c));
            owners.emplace_back(c, parent);
            if (parent)
                parent->Remove(c);
            holder.Append(c);
        }
        DI_Component* savedRoot = m_root;
        DI_Component* savedBackground = m_background;
        m_root = &holder;
        m_background = nullptr;
        try {
            Serialize(ar);
        } catch (...) {
            m_root = savedRoot;
            m_background = savedBackground;
            giveBack(holder, owners, before);
            throw;
        }
        m_root = savedRoot;
        m_background = savedBackground;
        giveBack(holder, owners, before);
        return;
    }
    readArchive(ar, [list](DI_Component* root, DI_Component* background) {
        auto* holder = dynamic_cast<DI_Composite*>(root);
        if (holder)
            while (DI_Component* c = holder->RemoveFirst())
                list->AddTail(c);
        delete root;
        delete background;
    });
}

void DI_Document::giveBack(DI_Composite& holder,
                           const std::vector<std::pair<DI_Component*, DI_Composite*>>& owners,
                           const std::vector<DI_Component*>& before)
{
    for (std::size_t i = 0; i < owners.size(); ++i) {
        auto [c, parent] = owners[i];
        holder.Remove(c);
        if (!parent)
            continue;
        POSITION pos = before[i] ? parent->Find(before[i]) : nullptr;
        if (pos)
            parent->InsertAfter(pos, c);
        else
            parent->Prepend(c);
    }
}

DI_CompList* DI_Document::ReadClipboard()
{
    if (!tav::DiagramClipboard::IsDataAvailable())
        return nullptr;
    return ReadCompList(tav::DiagramClipboard::GetData(), "the clipboard");
}

namespace {

/// Frees a copied symbol's pins from the ends of streams that were not copied with it: such an
/// end belongs to no link (nor to anything else) and would keep the pin taken.
void freePins(DI_Component* component)
{
    if (auto* pin = dynamic_cast<DI_Connector*>(component); pin && component->GetParent()) {
        std::vector<DI_Component*> loose;
        if (DI_CompList* links = pin->GetLinks())
            for (POSITION pos = links->GetHeadPosition(); pos;)
                if (DI_Component* end = links->At(pos); end && !end->GetParent())
                    loose.push_back(end);
        for (DI_Component* end : loose)
            delete end; // an end unlinks itself from its partners as it goes
    }
    if (auto* composite = dynamic_cast<DI_Composite*>(component))
        for (POSITION pos = composite->GetHeadPosition(); pos;)
            freePins(composite->GetNext(pos));
}

} // namespace

DI_CompList* DI_Document::ReadCompList(std::vector<std::uint8_t> bytes, const std::string& source)
{
    auto list = std::make_unique<DI_CompList>();
    try {
        CArchive ar(bytes, CArchive::load);
        DI_CompItem item(this, nullptr);
        readArchive(ar, [&list](DI_Component* root, DI_Component* background) {
            if (auto* holder = dynamic_cast<DI_Composite*>(root))
                while (DI_Component* c = holder->RemoveFirst())
                    list->AddTail(c);
            delete root;
            delete background;
        });
        for (POSITION pos = list->GetHeadPosition(); pos;)
            freePins(list->At(pos));
    } catch (const std::exception& e) {
        list->DeleteAll();
        // The archive names itself "memory": name the source instead.
        std::string what = e.what();
        if (what.rfind("memory: ", 0) == 0)
            what.erase(0, 8);
        showMessage("The diagram cannot be read from " + source + ": " + what);
        return nullptr;
    }
    return list.release();
}

void DI_Document::SetPathName(const std::string& path)
{
    m_path = path;
    if (path.size() < 256)
        m_title = path;
}

void DI_Document::AddView(tav::DiagramViewLink* view)
{
    if (view && std::find(m_views.begin(), m_views.end(), view) == m_views.end()) {
        m_views.push_back(view);
        view->SetLinkedDocument(this);
    }
}

void DI_Document::RemoveView(tav::DiagramViewLink* view)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
    if (view && view->GetLinkedDocument() == this) {
        // Handles shown in the view must not reach it once it is gone.
        if (DI_Selection* selection = view->GetSelection())
            selection->RemoveAll();
        forgetHandles(m_root, view);
        forgetHandles(m_background, view);
        view->SetLinkedDocument(nullptr);
    }
}

void DI_Document::forgetHandles(DI_Component* component, tav::DiagramViewLink* view)
{
    if (!component)
        return;
    if (DI_RubberHandles* handles = component->GetHandles();
        handles && handles->GetView() == view) {
        handles->SetView(nullptr);
        component->EraseHandles();
    }
    if (auto* composite = dynamic_cast<DI_Composite*>(component))
        for (POSITION pos = composite->GetHeadPosition(); pos;)
            forgetHandles(composite->GetNext(pos), view);
}

void DI_Document::UpdateAllViews(const CObject* hint)
{
    for (tav::DiagramViewLink* view : m_views)
        view->onDocumentUpdate(hint);
}

void DI_Document::DoUpdate()
{
    UpdateAllViews(nullptr);
    if (m_damage)
        m_damage->Reset();
}

void DI_Document::InitPrintData(int orientation)
{
    if (orientation >= 1)
        m_orientation = orientation;
    const float factor = s_pageSizeFactor;
    m_pageWidth = 8.5f * factor;
    m_pageHeight = 11.5f * factor;
    if (FollowsPrinter()) {
        const DI_PrinterLink& link = printerLink();
        DI_PrinterMode mode;
        if (!link.read || !link.read(mode)) {
            m_pageWidth = 8.5f * factor;
            m_pageHeight = 11.0f * factor;
        } else {
            if (orientation >= 1) {
                if (link.setOrientation)
                    link.setOrientation(orientation);
            } else if (mode.orientation >= 1) {
                m_orientation = mode.orientation;
            }
            if (mode.paperSize != 0) {
                const auto [w, h] = DI_PaperSizeInches(mode.paperSize);
                m_pageWidth = w * factor;
                m_pageHeight = h * factor;
            }
            if (mode.paperLength > 0)
                m_pageHeight = static_cast<float>(mode.paperLength) / 254.0f * factor;
            if (mode.paperWidth > 0)
                m_pageWidth = static_cast<float>(mode.paperWidth) / 254.0f * factor;
        }
    }
    if (m_orientation == 2)
        std::swap(m_pageWidth, m_pageHeight);
    const CSize page {static_cast<int>(DI_ScreenPixelsPerInchX() * m_pageWidth),
                      static_cast<int>(DI_ScreenPixelsPerInchY() * m_pageHeight)};
    if (page.cx > m_diagSize.cx || page.cy > m_diagSize.cy)
        SetDiagSize(page);
}

void DI_Document::InitPage()
{
    if (m_page) {
        if (tav::DiagramViewLink* view = FirstView())
            view->invalidateAll();
        m_page.reset();
    }
    m_page = std::make_unique<DI_Grid>(
        static_cast<float>(m_diagSize.cx), static_cast<float>(m_diagSize.cy),
        (m_pageWidth - m_left - m_right) * DI_ScreenPixelsPerInchX(),
        (m_pageHeight - m_top - m_bottom) * DI_ScreenPixelsPerInchY());
    if (s_catalog) {
        m_page->GetGraphic()->SetPenColor(s_catalog->GetColor(0, 0, 0));
        m_page->GetGraphic()->SetFgColor(s_catalog->GetColor(0, 0, 0));
        m_page->GetGraphic()->SetBgColor(s_defaultBG);
    }
}

void DI_Document::SetDiagSize(CSize size)
{
    m_diagSize = size;
    const bool visible = !m_page || m_page->IsVisible();
    if (tav::DiagramViewLink* view = FirstView())
        view->onDiagramResized();
    InitPage();
    m_page->SetVisible(visible);
}

void DI_Document::SetMargins(float left, float right, float top, float bottom)
{
    m_left = left;
    m_right = right;
    m_top = top;
    m_bottom = bottom;
}

void DI_Document::SavePageSettings() const
{
    SetSysInt("Settings", "wysiwyg", m_wysiwyg);
    SetSysInt("Settings", "Orientation", m_orientation);
    SetSysInt("Settings", "Inch", m_inch);
    SetSysString("Settings", "Left", fixed4(m_left));
    SetSysString("Settings", "Right", fixed4(m_right));
    SetSysString("Settings", "Top", fixed4(m_top));
    SetSysString("Settings", "Bottom", fixed4(m_bottom));
}

void DI_Document::ApplyPageSetup(
    float left, float right, float top, float bottom, int orientation, BOOL inch, BOOL wysiwyg)
{
    SetMargins(left, right, top, bottom);
    m_orientation = orientation;
    m_inch = inch;
    m_wysiwyg = wysiwyg;
    SavePageSettings();
    InitPrintData(orientation);
    InitPage();
}

void DI_Document::ApplyPrintSetup()
{
    InitPrintData(-1);
    const CSize page {static_cast<int>(DI_ScreenPixelsPerInchX() * m_pageWidth),
                      static_cast<int>(DI_ScreenPixelsPerInchY() * m_pageHeight)};
    if (page.cx != m_diagSize.cx || page.cy != m_diagSize.cy)
        SetDiagSize(page);
    InitPage();
}

TileToSubPaletteMap* DI_Document::GetTileToSubPaletteMap(const std::string& tileName, int& position)
{
    position = 0;
    for (const auto& entry : m_paletteTable) {
        if (tav::iequals(entry->TileName() ? entry->TileName() : "", tileName))
            return entry.get();
        ++position;
    }
    return nullptr;
}

void DI_Document::ReadAvailablePaletteTable()
{
    std::string folder = ReturnExePath();
    if (folder.empty() || (folder.back() != '/' && folder.back() != '\\'))
        folder += '/';
    const std::string path = folder + "$spntbl.sf";
    std::ifstream in(tav::resolveCase(path));
    if (!in) {
        char text[600];
        std::snprintf(text, sizeof text, "Failed to locate file %s!\n", path.c_str());
        showMessage(text);
        return;
    }
    std::unique_ptr<TileToSubPaletteMap> entry;
    int linesAfterHeader = 0;
    std::string raw;
    while (std::getline(in, raw)) {
        if (raw.size() > 250)
            raw.resize(250);
        std::string line = trim(raw);
        if (line.empty())
            continue;
        if (const std::size_t comment = line.find("//"); comment != std::string::npos)
            line = trim(line.substr(0, comment));
        if (line.empty())
            continue;
        const std::size_t open = line.find('[');
        const std::size_t close = line.rfind(']');
        if (open != std::string::npos && close != std::string::npos && open < close) {
            entry = std::make_unique<TileToSubPaletteMap>();
            entry->fields[0] = copyOrNull(trim(line.substr(open + 1, close - open - 1)));
            linesAfterHeader = 0;
            continue;
        }
        if (open != std::string::npos || line.find(']') != std::string::npos || !entry) {
            showMessage("Errors in file $spntbl.sf!\n");
            entry.reset();
            continue;
        }
        if (linesAfterHeader == 0) {
            entry->fields[1] = copyOrNull(trim(line.substr(0, line.find(','))));
        } else {
            std::stringstream fields(line);
            std::string field;
            const int base = linesAfterHeader == 1 ? 2 : 5;
            for (int i = 0; i < 3 && std::getline(fields, field, ','); ++i)
                entry->fields[base + i] = copyOrNull(trim(field));
        }
        if (++linesAfterHeader == 3) {
            m_paletteTable.push_back(std::move(entry));
            linesAfterHeader = 0;
        }
    }
}

BOOL DI_Document::CalcNewPalRect(CRect& result, const CRect& pal, const CRect& parent, int pos)
{
    if (pal.IsRectEmpty() || parent.IsRectEmpty())
        return false;
    const int w = pal.Width();
    const int h = pal.Height();
    switch (pos) {
    case PalTopLeft:
        result = CRect(parent.left, parent.top, parent.left + w, parent.top + h);
        break;
    case PalTopRight:
        result = CRect(parent.right - w, parent.top, parent.right, parent.top + h);
        break;
    case PalBottomLeft:
        result = CRect(parent.left, parent.bottom - h, parent.left + w, parent.bottom);
        break;
    case PalBottomRight:
        result = CRect(parent.right - w, parent.bottom - h, parent.right, parent.bottom);
        break;
    default:
        break;
    }
    return true;
}

void DI_Document::ZKReplacePalette(const std::string& name)
{
    std::string file = name;
    if (file.find('.') == std::string::npos)
        file += ".dis";
    if (file.find('\\') == std::string::npos && file.find('/') == std::string::npos) {
        std::string folder = tav::programDirectory();
        if (folder.empty() || folder.back() != '/')
            folder += '/';
        file = folder + file;
    }
    m_paletteFile = file;
}

DI_Palette* DI_Document::CreatePaletteWindow(const DI_PaletteWindowMaker& makeWindow,
                                             CPoint parentOrigin)
{
    auto palette = std::make_unique<DI_Palette>();
    std::string path = m_paletteFile;
    bool read = false;
    if (!path.empty()) {
        try {
            read = palette->Load(path);
        } catch (const std::exception& e) {
            // A damaged palette file is named to the user; the palette starts afresh.
            tav::host().messageBox("Error reading palette file.\n" + path + "\n" + e.what(), "",
                                   tav::MbOk | tav::MbIconWarning);
            palette = std::make_unique<DI_Palette>();
        }
    }
    if (!read)
        palette->AddStandardTools();
    return PlacePaletteWindow(std::move(palette), makeWindow, parentOrigin);
}

DI_Palette* DI_Document::PlacePaletteWindow(std::unique_ptr<DI_Palette> palette,
                                            const DI_PaletteWindowMaker& makeWindow,
                                            CPoint parentOrigin)
{
    tav::ToolBarSite* window = makeWindow ? makeWindow(palette.get()) : nullptr;
    if (!window)
        return nullptr;
    DI_Palette* placed = palette.release(); // its window holds it now
    placed->Create(window, parentOrigin.x + 1, parentOrigin.y + 1, DI_ColorActiveCaption);
    return placed;
}

void DI_Document::ReplacePalette(const std::string& name)
{
    ZKReplacePalette(name);
    DI_Hint hint;
    UpdateAllViews(&hint);
}

void DI_Document::AddComponent(DI_Component* component, CPoint p)
{
    if (!component)
        return;
    CRect box;
    component->GetBoundingRect(box);
    if (DI_Graphic* g = component->GetGraphic())
        g->Translate(static_cast<float>(p.x - box.left), static_cast<float>(p.y - box.top));
    auto* root = dynamic_cast<DI_Composite*>(m_root);
    if (!root)
        throw tav::Error("DI_Document::AddComponent", "the document has no diagram to add to");
    root->Append(component);
    if (m_damage)
        m_damage->AddArea(component->GetGraphic());
    SetModifiedFlag(true);
}

namespace tav {

namespace {
UnclaimedLinkEnds* s_currentEnds = nullptr;
}

UnclaimedLinkEnds::UnclaimedLinkEnds()
    : m_previous(s_currentEnds)
{
    s_currentEnds = this;
}

UnclaimedLinkEnds::~UnclaimedLinkEnds()
{
    s_currentEnds = m_previous;
}

void UnclaimedLinkEnds::DeleteAll()
{
    // Each pin leaves the list as it is destroyed, and unlinks itself from its partners.
    while (!m_ends.empty()) {
        DI_Component* end = m_ends.back();
        m_ends.pop_back();
        delete end;
    }
}

void UnclaimedLinkEnds::DeleteOrphans(const DI_Component* root, const DI_Component* background)
{
    std::vector<DI_Component*> orphans;
    for (DI_Component* end : m_ends)
        if (end->GetParent() == nullptr && end != root && end != background)
            orphans.push_back(end);
    for (DI_Component* end : orphans)
        delete end;
}

void UnclaimedLinkEnds::Met(DI_Component* component)
{
    if (!s_currentEnds || !component)
        return;
    if (s_currentEnds->m_owned.count(component) != 0)
        return; // it has its owner already
    auto& ends = s_currentEnds->m_ends;
    if (std::find(ends.begin(), ends.end(), component) == ends.end())
        ends.push_back(component);
}

void UnclaimedLinkEnds::Claimed(const DI_Component* component)
{
    for (UnclaimedLinkEnds* list = s_currentEnds; list && component; list = list->m_previous)
        std::erase(list->m_ends, component);
}

bool UnclaimedLinkEnds::Owned(const DI_Component* component)
{
    if (!s_currentEnds || !component)
        return false;
    return s_currentEnds->m_owned.count(component) != 0;
}

bool UnclaimedLinkEnds::Own(const DI_Component* component)
{
    if (!s_currentEnds || !component)
        return true;
    if (!s_currentEnds->m_owned.insert(component).second)
        return false;
    std::erase(s_currentEnds->m_ends, component);
    return true;
}

void UnclaimedLinkEnds::LinksRead(DI_Connector* connector)
{
    if (!s_currentEnds || !connector)
        return;
    auto& read = s_currentEnds->m_connectors;
    if (std::find(read.begin(), read.end(), connector) == read.end())
        read.push_back(connector);
}

void UnclaimedLinkEnds::Destroyed(const DI_Component* component)
{
    for (UnclaimedLinkEnds* list = s_currentEnds; list && component; list = list->m_previous) {
        std::erase(list->m_ends, component);
        list->m_owned.erase(component);
        std::erase_if(list->m_connectors, [component](const DI_Connector* c) {
            return static_cast<const DI_Component*>(c) == component;
        });
        auto* gone = const_cast<DI_Component*>(component);
        for (DI_Connector* other : list->m_connectors)
            while (other->GetLinks()->Includes(gone))
                other->GetLinks()->Remove(gone);
    }
}

void UnclaimedLinkEnds::ForgetLinks()
{
    for (DI_Connector* connector : m_connectors)
        connector->GetLinks()->RemoveAll();
    m_connectors.clear();
}

void UnclaimedLinkEnds::MakeLinksMutual()
{
    for (DI_Connector* connector : m_connectors) {
        DI_CompList* links = connector->GetLinks();
        for (POSITION pos = links->GetHeadPosition(); pos;) {
            const POSITION at = pos;
            auto* partner = dynamic_cast<DI_Connector*>(links->At(pos));
            if (!partner || partner == connector) {
                links->RemoveAt(at);
                continue;
            }
            if (!partner->GetLinks()->Includes(connector))
                partner->GetLinks()->AddTail(connector);
        }
    }
    m_connectors.clear();
}

} // namespace tav
