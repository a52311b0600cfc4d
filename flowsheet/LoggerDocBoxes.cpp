// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// ID boxes, labels and the job box of streams and unit operations, and the drawing of a job
/// from its description (unit symbols and stream links with their ID boxes and labels).
#include "engine/ReportWriter.h"
#include "engine/jobpaths.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "flowsheet/DI_Catalog.h"
#include "flowsheet/DI_CompList.h"
#include "flowsheet/DI_Component.h"
#include "flowsheet/DI_Connector.h"
#include "flowsheet/DI_EditActions.h"
#include "flowsheet/DI_LinkComp.h"
#include "flowsheet/DI_PinComp.h"
#include "flowsheet/DI_SymbolComp.h"
#include "flowsheet/DI_TextComp.h"
#include "flowsheet/DiagramViewLink.h"
#include "flowsheet/FlowsheetUpCalls.h"
#include "flowsheet/LoggerDoc.h"
#include "grids/StreamGrid.h"
#include "services/network/RunErrors.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

bool contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

std::string upper(std::string text)
{
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

ZK_UserData* userDataOf(DI_Component* component)
{
    return component ? dynamic_cast<ZK_UserData*>(component->GetUserData()) : nullptr;
}

int textAsInt(const ZK_UserData* data, int index)
{
    return data ? std::atoi(data->m_texts[std::size_t(index)].c_str()) : 0;
}

/// The key of an ID box or label: the instance id its second text keeps, else its own.
int keyOf(DI_SymbolComp* decoration)
{
    const int kept = textAsInt(userDataOf(decoration), 1);
    return kept > 0 ? kept : decoration->GetID();
}

bool gothicFont()
{
    return !DefaultFont.empty() && contains(DefaultFont, "Gothic");
}

/// The user data of a decoration: its own, or a new one whose first text is "0".
ZK_UserData* ensureUserData(DI_Component* component)
{
    if (ZK_UserData* data = userDataOf(component))
        return data;
    auto* data = new ZK_UserData("0");
    component->SetUserData(data);
    return data;
}

} // namespace

void CLoggerDoc::pasteComponent(DI_Component* component)
{
    if (FirstView()) {
        auto* paste = new DI_PasteAct(new DI_CompList(component));
        if (ExecuteAct(paste))
            return;
        delete paste;
    }
    if (auto* root = dynamic_cast<DI_Composite*>(GetComponent())) {
        root->Append(component);
        component->Update();
    }
}

void CLoggerDoc::moveComponent(DI_Component* component, int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    if (FirstView()) {
        auto* move = new DI_MoveAct(new DI_CompList(component), float(dx), float(dy));
        move->m_undoable = 0;
        if (ExecuteAct(move))
            return;
        delete move;
    }
    if (DI_Graphic* graphic = component->GetGraphic()) {
        graphic->Translate(float(dx), float(dy));
        component->Update();
    }
}

DI_SymbolComp* CLoggerDoc::makeIdBox(bool stream, int id)
{
    const char* file = stream ? (id < 100    ? "strm_id.sym"
                                 : id < 1000 ? "strm_id3.sym"
                                             : "strm_id4.sym")
                              : (id < 100    ? "unit_id.sym"
                                 : id < 1000 ? "unit_id3.sym"
                                             : "unit_id4.sym");
    // The box symbols are read once per document and copied for every box after that; a missing
    // symbol file leaves a box that shows only its id.
    const std::string path = Get_Prog_File(file);
    DI_SymbolComp* box = nullptr;
    for (const auto& cached : m_symbolCache)
        if (upper(cached->GetName()) == upper(path)) {
            box = dynamic_cast<DI_SymbolComp*>(cached->Clone());
            break;
        }
    if (!box) {
        auto fresh = std::make_unique<DI_SymbolComp>();
        if (fresh->ReadSymbolFile(path)) {
            box = dynamic_cast<DI_SymbolComp*>(fresh->Clone());
            m_symbolCache.push_back(std::move(fresh));
        }
    }
    if (!box)
        box = new DI_SymbolComp();
    int dx = 0, dy = 0;
    if (stream) {
        dx = id < 10 ? 7 : 3;
        dy = id < 10 ? 3 : 4;
    } else {
        dx = id < 10 ? 10 : 6;
        dy = id < 100 ? 4 : 5;
    }
    if (gothicFont())
        ++dy;
    char text[16];
    std::snprintf(text, sizeof text, "%d", id);
    box->SetIDText(text, dx, dy);
    // A click takes the whole box, never its text alone.
    box->SetLabelSelectable(0);
    return box;
}

DI_SymbolComp* CLoggerDoc::PasteStreamBox(DI_LinkComp* link, int requested, int paste, int& id)
{
    id = 0;
    if (!link)
        return nullptr;
    const std::vector<CPoint> vertices = link->GetVertices();
    int ox = 0, oy = 0;
    if (vertices.size() >= 2) {
        ox = (vertices[0].x + vertices[1].x) / 2 - 10;
        oy = (vertices[0].y + vertices[1].y) / 2 - 10;
    }
    id = requested != 0 ? requested : tav::GetNewStreamID(textAsInt(userDataOf(link), 0));
    DI_SymbolComp* box = makeIdBox(true, id);
    auto* data = new ZK_UserData(std::to_string(id));
    data->m_texts[1] = std::to_string(box->GetID());
    link->SetUserData(data);
    ensureUserData(box)->m_texts[1] = std::to_string(box->GetID());
    if (paste)
        pasteComponent(box);
    moveComponent(box, ox, oy);
    return box;
}

DI_SymbolComp*
CLoggerDoc::PasteUopBox(DI_SymbolComp* symbol, int requested, int paste, int& oldId, int& newId)
{
    oldId = 0;
    newId = 0;
    if (!symbol)
        return nullptr;
    const std::string name = symbol->GetName();
    const std::string lower = [&] {
        std::string s = name;
        for (char& c : s)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }();
    if (contains(lower, "feed") || contains(lower, "product") || contains(name, "_id"))
        return nullptr;
    if (requested != 0) {
        newId = requested;
    } else {
        oldId = textAsInt(userDataOf(symbol), 0);
        newId = tav::GetNewUnitOpID(oldId);
    }
    DI_SymbolComp* box = makeIdBox(false, newId);
    auto* data = new ZK_UserData(std::to_string(newId));
    data->m_texts[1] = std::to_string(box->GetID());
    symbol->SetUserData(data);
    ensureUserData(box)->m_texts[1] = std::to_string(box->GetID());
    if (paste)
        pasteComponent(box);
    const CRect r = symbol->GetBoundingRect();
    moveComponent(box, std::max(0, r.left - 10), std::max(0, r.top - 20));
    return box;
}

namespace {

DI_SymbolComp* makeLabel(const std::string& text, int dx, int dy)
{
    auto* label = new DI_SymbolComp(DI_Document::GetStdGraphic(), "Label");
    auto* textComp = new DI_TextComp(text.c_str());
    label->Append(textComp);
    if (DI_Graphic* g = textComp->GetGraphic())
        g->Translate(float(dx), float(dy));
    label->Update();
    return label;
}

} // namespace

std::string CLoggerDoc::LabelText(DI_Component* component)
{
    DI_SymbolComp* label = FindLabelComp(component);
    const std::unique_ptr<DI_Selection> parts(label ? label->GetChildren() : nullptr);
    for (POSITION pos = parts ? parts->GetHeadPosition() : nullptr; pos;)
        if (auto* text = dynamic_cast<DI_TextComp*>(parts->At(pos)))
            return text->GetText();
    return {};
}

DI_SymbolComp* CLoggerDoc::PasteStreamLabel(DI_LinkComp* link, std::string text)
{
    if (!link || text.empty())
        return nullptr;
    const std::vector<CPoint> vertices = link->GetVertices();
    int ox = 0, oy = 0;
    if (vertices.size() >= 2) {
        ox = (vertices[0].x + vertices[1].x) / 2 - 10;
        oy = (vertices[0].y + vertices[1].y) / 2 - 10;
    }
    DI_SymbolComp* label = makeLabel(text, 2, -20);
    ZK_UserData* owner = userDataOf(link);
    if (!owner) {
        owner = new ZK_UserData("0");
        owner->m_texts[1] = "0";
        link->SetUserData(owner);
    }
    owner->m_texts[2] = std::to_string(label->GetID());
    ZK_UserData* own = ensureUserData(label);
    own->m_texts[1] = std::to_string(label->GetID());
    own->m_texts[2] = owner->m_texts[0];
    own->m_texts[3] = "STR";
    pasteComponent(label);
    moveComponent(label, ox, oy);
    return label;
}

DI_SymbolComp* CLoggerDoc::PasteUnitOpLabel(DI_SymbolComp* symbol, std::string text)
{
    if (!symbol || text.empty() || contains(symbol->GetName(), "_id") ||
        contains(symbol->GetName(), "Label"))
        return nullptr;
    DI_SymbolComp* label = makeLabel(text, 10, -20);
    ZK_UserData* owner = userDataOf(symbol);
    if (!owner) {
        owner = new ZK_UserData("0");
        owner->m_texts[1] = "0";
        symbol->SetUserData(owner);
    }
    owner->m_texts[2] = std::to_string(label->GetID());
    ZK_UserData* own = ensureUserData(label);
    own->m_texts[1] = std::to_string(label->GetID());
    own->m_texts[2] = owner->m_texts[0];
    own->m_texts[3] = "UOP";
    const CRect r = symbol->GetBoundingRect();
    pasteComponent(label);
    moveComponent(label, r.left - 10, r.top - 20);
    return label;
}

DI_SymbolComp* CLoggerDoc::FindIDComp(DI_Component* component)
{
    ZK_UserData* data = userDataOf(component);
    auto* root = dynamic_cast<DI_Composite*>(GetComponent());
    if (!data || !root)
        return nullptr;
    const int wanted = textAsInt(data, 1);
    if (wanted == 0)
        return nullptr;
    for (POSITION pos = root->GetHeadPosition(); pos;) {
        auto* symbol = dynamic_cast<DI_SymbolComp*>(root->GetNext(pos));
        if (symbol && contains(symbol->GetName(), "_id") && keyOf(symbol) == wanted)
            return symbol;
    }
    const int id = textAsInt(data, 0);
    if (id <= 0)
        return nullptr;
    const char* kind = dynamic_cast<DI_LinkComp*>(component) ? "strm_id" : "unit_id";
    for (POSITION pos = root->GetHeadPosition(); pos;) {
        auto* symbol = dynamic_cast<DI_SymbolComp*>(root->GetNext(pos));
        if (symbol && contains(symbol->GetName(), kind) &&
            std::atoi(symbol->GetIDString().c_str()) == id)
            return symbol;
    }
    return nullptr;
}

DI_SymbolComp* CLoggerDoc::FindLabelComp(DI_Component* component)
{
    ZK_UserData* data = userDataOf(component);
    auto* root = dynamic_cast<DI_Composite*>(GetComponent());
    if (!data || !root)
        return nullptr;
    const int labelKey = textAsInt(data, 2);
    if (labelKey != 0) {
        for (POSITION pos = root->GetHeadPosition(); pos;) {
            auto* symbol = dynamic_cast<DI_SymbolComp*>(root->GetNext(pos));
            if (symbol && contains(symbol->GetName(), "Label") && keyOf(symbol) == labelKey)
                return symbol;
        }
        return nullptr;
    }
    const int id = textAsInt(data, 0);
    if (id == 0)
        return nullptr;
    const char* tag = dynamic_cast<DI_LinkComp*>(component) ? "STR" : "UOP";
    for (POSITION pos = root->GetHeadPosition(); pos;) {
        auto* symbol = dynamic_cast<DI_SymbolComp*>(root->GetNext(pos));
        ZK_UserData* own = userDataOf(symbol);
        if (symbol && own && contains(symbol->GetName(), "Label") && textAsInt(own, 2) == id &&
            contains(own->m_texts[3], tag))
            return symbol;
    }
    return nullptr;
}

void CLoggerDoc::UpdateJobBoxName(DI_SymbolComp* jobBox)
{
    if (!jobBox)
        return;
    for (POSITION pos = jobBox->GetHeadPosition(); pos;) {
        auto* text = dynamic_cast<DI_TextComp*>(jobBox->GetNext(pos));
        if (!text || !contains(text->GetText(), "[jobname]"))
            continue;
        if (gothicFont()) {
            LOGFONT lf;
            lf.lfHeight = -17;
            lf.lfWeight = FW_BOLD;
            lf.lfItalic = 0;
            lf.lfCharSet = 128;
            lf.lfOutPrecision = 3;
            lf.lfClipPrecision = 2;
            lf.lfQuality = 1;
            lf.lfPitchAndFamily = 0x31;
            std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "Courier New");
            if (DI_Graphic* g = text->GetGraphic())
                g->SetFont(GetGlobalCatalog()->GetFont(&lf));
        }
        text->SetText(infile);
    }
}

// ---- drawing a job from its description ----

void CLoggerDoc::ClearSymbolCache()
{
    m_symbolCache.clear();
}

long CLoggerDoc::AddVQ5Symbol(const CRect& rect,
                              const std::string& path,
                              const std::string& name,
                              int fromTable,
                              int mirrorX,
                              int mirrorY,
                              const std::string& label,
                              unsigned userId)
{
    auto* root = dynamic_cast<DI_Composite*>(GetComponent());
    if (!root)
        return 0;
    DI_SymbolComp* symbol = nullptr;
    if (fromTable)
        for (const auto& cached : m_symbolCache)
            if (upper(cached->GetName()) == upper(path)) {
                symbol = dynamic_cast<DI_SymbolComp*>(cached->Clone());
                break;
            }
    if (!symbol) {
        auto fresh = std::make_unique<DI_SymbolComp>();
        if (!fresh->ReadSymbolFile(path))
            return 0;
        symbol = dynamic_cast<DI_SymbolComp*>(fresh->Clone());
        m_symbolCache.push_back(std::move(fresh));
        if (!symbol)
            return 0;
    }
    symbol->SetName(path.c_str());
    if (!name.empty() && !contains(upper(path), upper(name).c_str()))
        symbol->SetName(name.c_str());
    root->Append(symbol);
    symbol->Update();
    // Placed at the rectangle's corner and stretched to its size.
    CRect box = symbol->GetBoundingRect();
    DI_Graphic* graphic = symbol->GetGraphic();
    if (graphic && box.Width() > 0 && box.Height() > 0 && rect.Width() > 0 && rect.Height() > 0) {
        graphic->Scale(float(rect.Width()) / float(box.Width()),
                       float(rect.Height()) / float(box.Height()), float(box.left), float(box.top));
        symbol->Update();
        box = symbol->GetBoundingRect();
    }
    if (graphic && (mirrorX || mirrorY)) {
        const float cx = float(box.left + box.right) / 2;
        const float cy = float(box.top + box.bottom) / 2;
        graphic->Scale(mirrorX ? -1.0f : 1.0f, mirrorY ? -1.0f : 1.0f, cx, cy);
        symbol->Update();
        box = symbol->GetBoundingRect();
    }
    if (graphic) {
        graphic->Translate(float(rect.left - box.left), float(rect.top - box.top));
        symbol->Update();
    }
    int oldId = 0, newId = 0;
    PasteUopBox(symbol, int(userId), 1, oldId, newId);
    if (!label.empty())
        PasteUnitOpLabel(symbol, label);
    tav::ClearReservedUnitOpIDs();
    return symbol->GetID();
}

long CLoggerDoc::AddVQ5Stream(DI_SymbolComp*,
                              DI_Connector* outletPin,
                              DI_SymbolComp*,
                              DI_Connector* inletPin,
                              const CPoint* points,
                              int count,
                              const std::string& label,
                              unsigned userId)
{
    auto* root = dynamic_cast<DI_Composite*>(GetComponent());
    if (!root || !points || count < 2)
        return 0;
    auto* link = new DI_LinkComp(points, count, GetStdGraphic());
    link->SetTargetArrow(1);
    root->Append(link);
    DI_PinComp* source = nullptr;
    DI_PinComp* target = nullptr;
    link->GetConnectors(source, target);
    if (source && outletPin)
        source->AddLink(outletPin);
    if (target && inletPin)
        target->AddLink(inletPin);
    link->Update();
    int id = 0;
    PasteStreamBox(link, int(userId), 1, id);
    if (!label.empty())
        PasteStreamLabel(link, label);
    tav::ClearReservedStreamIDs();
    return link->GetID();
}

void CLoggerDoc::ShowStreamNames(const std::vector<short>& ids)
{
    auto* root = dynamic_cast<DI_Composite*>(GetComponent());
    if (!root || m_bPFDFile != 0)
        return;
    bool changed = false;
    for (POSITION pos = root->GetHeadPosition(); pos;) {
        auto* link = dynamic_cast<DI_LinkComp*>(root->GetNext(pos));
        const int id = link ? textAsInt(userDataOf(link), 0) : 0;
        if (id <= 0 || std::find(ids.begin(), ids.end(), short(id)) == ids.end())
            continue;
        DI_SymbolComp* label = FindLabelComp(link);
        if (!label)
            continue;
        SBUFFER s {};
        Get_Stream_Rec(&s, short(id));
        const std::string name(s.label, strnlen(s.label, sizeof s.label));
        if (name.empty())
            continue;
        // The label's text is replaced directly, as the engine's label updates do.
        const std::unique_ptr<DI_Selection> parts(label->GetChildren());
        for (POSITION at = parts ? parts->GetHeadPosition() : nullptr; at;)
            if (auto* text = dynamic_cast<DI_TextComp*>(parts->At(at))) {
                if (text->GetText() != name) {
                    text->SetText(name.c_str());
                    text->Update();
                    changed = true;
                }
                break;
            }
    }
    if (changed)
        UpdateAllViews(nullptr);
}

namespace tav {

void EditStreamsOnDrawing(std::vector<short> ids)
{
    // An edit that leaves units waiting for a calculation takes the last run's verdict away.
    const FollowEdits follow;
    if (ids.empty() || Ed_Str(ids.data(), short(ids.size())) != 1)
        return;
    DiagramViewLink* view = GetActiveFlowsheetView();
    if (auto* job = view ? dynamic_cast<CLoggerDoc*>(view->GetLinkedDocument()) : nullptr)
        job->ShowStreamNames(ids);
}

} // namespace tav
