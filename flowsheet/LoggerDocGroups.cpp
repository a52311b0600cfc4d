// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The layers, cut streams, stream groups and unit-operation groups of the flowsheet document,
/// their "Document" element in the job's XML side file, and the unit-operation group made from
/// an older job's unit list.
#include "flowsheet/DI_Catalog.h"
#include "flowsheet/DI_Component.h"
#include "flowsheet/DiagramViewLink.h"
#include "flowsheet/GroupCommands.h"
#include "flowsheet/LoggerDoc.h"
#include "platform/Files.h"
#include "platform/Strings.h"
#include "services/jobfiles/JobSettings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <fstream>
#include <tinyxml.h>

namespace {

template <class T>
T* at(std::vector<T>& items, unsigned index)
{
    return index < items.size() ? &items[index] : nullptr;
}

template <class T>
const T* at(const std::vector<T>& items, unsigned index)
{
    return index < items.size() ? &items[index] : nullptr;
}

/// The side file's root: "TAVRINO", else "Tavrino"; null when there is neither.
TiXmlElement* sideFileRoot()
{
    if (!flowsheet_doc)
        return nullptr;
    for (const char* name : {"TAVRINO", "Tavrino"})
        for (TiXmlNode* n = flowsheet_doc->FirstChild(name); n; n = n->NextSibling(name))
            if (TiXmlElement* e = n->ToElement())
                return e;
    return nullptr;
}

TiXmlNode* childNode(TiXmlNode* parent, const char* name)
{
    return parent ? parent->FirstChild(name) : nullptr;
}

/// The ID attribute of an element; false when it is missing or not an integer (the element is
/// then skipped).
bool idOf(const TiXmlElement* e, int& id)
{
    return e->QueryIntAttribute("ID", &id) == TIXML_SUCCESS;
}

/// The members of a group or layer element: the ID of its first child (when that is an
/// element) and of every following sibling element, whatever their names.
std::vector<int> memberIds(TiXmlNode* owner)
{
    std::vector<int> ids;
    TiXmlNode* first = owner->FirstChild();
    TiXmlElement* e = first ? first->ToElement() : nullptr;
    for (; e; e = e->NextSiblingElement()) {
        int id = 0;
        if (idOf(e, id))
            ids.push_back(id);
    }
    return ids;
}

void readGroups(TiXmlNode* list, const char* name, bool anyName, std::vector<_Group>& out)
{
    TiXmlNode* first = childNode(list, name);
    TiXmlElement* e = first ? first->ToElement() : nullptr;
    while (e) {
        _Group group;
        if (const char* text = e->Attribute("Name"))
            group.m_strName = text;
        for (int id : memberIds(e))
            group.m_Ids.push_back(id);
        out.push_back(std::move(group));
        e = anyName ? e->NextSiblingElement() : e->NextSiblingElement(name);
    }
}

TiXmlElement* groupsElement(const char* listName,
                            const char* groupName,
                            const char* memberName,
                            const std::vector<_Group>& groups)
{
    auto* list = new TiXmlElement(listName);
    for (const _Group& g : groups) {
        auto* group = new TiXmlElement(groupName);
        group->SetAttribute("Name", g.m_strName.c_str());
        for (std::int32_t id : g.m_Ids) {
            auto* member = new TiXmlElement(memberName);
            member->SetAttribute("ID", id);
            group->LinkEndChild(member);
        }
        list->LinkEndChild(group);
    }
    return list;
}

} // namespace

// ---- layers ----

void CLoggerDoc::repaintViews()
{
    for (tav::DiagramViewLink* view : Views())
        view->invalidateAll();
}

void CLoggerDoc::applyLayerVisibility(const _Layer& layer, bool visible)
{
    DI_Catalog* catalog = GetGlobalCatalog();
    for (std::int32_t id : layer.m_Ids)
        if (DI_Component* c = catalog ? catalog->FindComponent(id) : nullptr)
            c->SetHiddenFlag(visible ? 0 : 1);
    repaintViews();
}

bool CLoggerDoc::AddLayer(const std::string& name)
{
    _Layer layer;
    layer.m_strName = name;
    m_Layers.push_back(std::move(layer));
    return true;
}

bool CLoggerDoc::DeleteLayer(unsigned index)
{
    _Layer* layer = at(m_Layers, index);
    if (!layer)
        return false;
    SetLayerVisiblity(*layer, 1);
    m_Layers.erase(m_Layers.begin() + index);
    return true;
}

std::string CLoggerDoc::GetLayerName(unsigned index) const
{
    const _Layer* layer = at(m_Layers, index);
    return layer ? layer->m_strName : std::string();
}

bool CLoggerDoc::SetLayerVisiblity(_Layer& layer, int flag)
{
    layer.m_bVisible = flag != 0;
    applyLayerVisibility(layer, flag != 0);
    return true;
}

bool CLoggerDoc::SetLayerVisiblity(unsigned index, int flag)
{
    _Layer* layer = at(m_Layers, index);
    return layer && SetLayerVisiblity(*layer, flag);
}

bool CLoggerDoc::SetLayerVisiblity(const std::string& name, int flag)
{
    bool found = false;
    for (_Layer& layer : m_Layers)
        if (tav::iequals(layer.m_strName, name)) {
            SetLayerVisiblity(layer, flag);
            found = true;
        }
    return found;
}

bool CLoggerDoc::GetLayerVisiblity(const _Layer& layer) const
{
    for (const _Layer& own : m_Layers)
        if (&own == &layer)
            return own.m_bVisible;
    return true;
}

bool CLoggerDoc::GetLayerVisiblity(unsigned index) const
{
    const _Layer* layer = at(m_Layers, index);
    return layer && layer->m_bVisible;
}

bool CLoggerDoc::GetLayerVisiblity(const std::string& name) const
{
    bool visible = false;
    for (const _Layer& layer : m_Layers)
        if (tav::iequals(layer.m_strName, name))
            visible = layer.m_bVisible;
    return visible;
}

bool CLoggerDoc::AddToLayer(_Layer& layer, std::int32_t id)
{
    layer.m_Ids.insert(id);
    DI_Catalog* catalog = GetGlobalCatalog();
    if (DI_Component* c = catalog ? catalog->FindComponent(id) : nullptr)
        c->SetHiddenFlag(layer.m_bVisible ? 0 : 1);
    repaintViews();
    return true;
}

bool CLoggerDoc::AddToLayer(unsigned index, std::int32_t id)
{
    _Layer* layer = at(m_Layers, index);
    return layer && AddToLayer(*layer, id);
}

bool CLoggerDoc::AddToLayer(const std::string& name, std::int32_t id)
{
    bool found = false;
    for (_Layer& layer : m_Layers)
        if (tav::iequals(layer.m_strName, name)) {
            AddToLayer(layer, id);
            found = true;
        }
    return found;
}

bool CLoggerDoc::RemoveFromLayer(_Layer& layer, std::int32_t id)
{
    DI_Catalog* catalog = GetGlobalCatalog();
    if (DI_Component* c = catalog ? catalog->FindComponent(id) : nullptr)
        c->SetHiddenFlag(0);
    repaintViews();
    layer.m_Ids.erase(id);
    return true;
}

bool CLoggerDoc::RemoveFromLayer(unsigned index, std::int32_t id)
{
    _Layer* layer = at(m_Layers, index);
    return layer && RemoveFromLayer(*layer, id);
}

bool CLoggerDoc::RemoveFromLayer(const std::string& name, std::int32_t id)
{
    bool found = false;
    for (_Layer& layer : m_Layers)
        if (tav::iequals(layer.m_strName, name)) {
            RemoveFromLayer(layer, id);
            found = true;
        }
    return found;
}

// ---- cut streams ----

bool CLoggerDoc::ResetCutStream()
{
    m_CutStreams.clear();
    return true;
}

bool CLoggerDoc::AddToCutStream(std::uint16_t id)
{
    m_CutStreams.push_back(id);
    return true;
}

bool CLoggerDoc::AddToCutStream(const std::uint16_t* ids, int count)
{
    for (int i = 0; i < count; ++i)
        m_CutStreams.push_back(ids[i]);
    return true;
}

bool CLoggerDoc::GetCutStream(std::uint16_t* ids, std::uint16_t* count) const
{
    *count = std::uint16_t(m_CutStreams.size());
    std::copy(m_CutStreams.begin(), m_CutStreams.end(), ids);
    return true;
}

bool CLoggerDoc::ReplaceInCutStream(int oldId, int newId)
{
    for (std::uint16_t& id : m_CutStreams)
        if (id == oldId) {
            id = std::uint16_t(newId);
            return true;
        }
    return false;
}

bool CLoggerDoc::SwapInCutStream(int a, int b)
{
    auto ia = std::find(m_CutStreams.begin(), m_CutStreams.end(), a);
    auto ib = std::find(m_CutStreams.begin(), m_CutStreams.end(), b);
    if (ia != m_CutStreams.end())
        *ia = std::uint16_t(b);
    if (ib != m_CutStreams.end())
        *ib = std::uint16_t(a);
    return ia != m_CutStreams.end() || ib != m_CutStreams.end();
}

// ---- groups ----

bool CLoggerDoc::AddToGroup(_Group& group, std::int32_t id)
{
    if (std::find(group.m_Ids.begin(), group.m_Ids.end(), id) == group.m_Ids.end())
        group.m_Ids.push_back(id);
    return true;
}

namespace {

unsigned copyMembers(const _Group* group, short* ids)
{
    if (!group)
        return 0;
    for (std::size_t i = 0; i < group->m_Ids.size(); ++i)
        ids[i] = short(std::uint16_t(group->m_Ids[i] & 0xFFFF));
    return unsigned(group->m_Ids.size());
}

bool addByName(std::vector<_Group>& groups, const std::string& name, std::int32_t id)
{
    bool found = false;
    for (_Group& g : groups)
        if (tav::iequals(g.m_strName, name)) {
            CLoggerDoc::AddToGroup(g, id);
            found = true;
        }
    return found;
}

} // namespace

unsigned CLoggerDoc::AddStreamGroup(const std::string& name)
{
    m_StreamGroups.push_back({{}, name});
    return unsigned(m_StreamGroups.size() - 1);
}

bool CLoggerDoc::DelStreamGroup(unsigned index)
{
    if (index >= m_StreamGroups.size())
        return false;
    m_StreamGroups.erase(m_StreamGroups.begin() + index);
    return true;
}

bool CLoggerDoc::AddToStreamGroup(unsigned index, std::int32_t id)
{
    _Group* g = at(m_StreamGroups, index);
    return g && AddToGroup(*g, id);
}

bool CLoggerDoc::AddToStreamGroup(const std::string& name, std::int32_t id)
{
    return addByName(m_StreamGroups, name, id);
}

unsigned CLoggerDoc::GetStreamGroup(unsigned index, short* ids) const
{
    return copyMembers(at(m_StreamGroups, index), ids);
}

std::string CLoggerDoc::GetStreamGroupName(unsigned index) const
{
    const _Group* g = at(m_StreamGroups, index);
    return g ? g->m_strName : std::string();
}

unsigned CLoggerDoc::AddUnitopGroup(const std::string& name)
{
    m_UnitopGroups.push_back({{}, name});
    return unsigned(m_UnitopGroups.size() - 1);
}

bool CLoggerDoc::DelUnitopGroup(unsigned index)
{
    if (index >= m_UnitopGroups.size())
        return false;
    m_UnitopGroups.erase(m_UnitopGroups.begin() + index);
    return true;
}

bool CLoggerDoc::AddToUnitopGroup(unsigned index, std::int32_t id)
{
    _Group* g = at(m_UnitopGroups, index);
    return g && AddToGroup(*g, id);
}

bool CLoggerDoc::AddToUnitopGroup(const std::string& name, std::int32_t id)
{
    return addByName(m_UnitopGroups, name, id);
}

unsigned CLoggerDoc::GetUnitopGroup(unsigned index, short* ids) const
{
    return copyMembers(at(m_UnitopGroups, index), ids);
}

unsigned CLoggerDoc::GetUnitopGroup(const std::string& name, short* ids) const
{
    for (const _Group& g : m_UnitopGroups)
        if (tav::iequals(g.m_strName, name))
            return copyMembers(&g, ids);
    return 0;
}

std::string CLoggerDoc::GetUnitopGroupName(unsigned index) const
{
    const _Group* g = at(m_UnitopGroups, index);
    return g ? g->m_strName : std::string();
}

// ---- XML side file ----

bool CLoggerDoc::WriteXML()
{
    TiXmlElement* root = sideFileRoot();
    if (!root)
        return false;
    TiXmlElement* document = root->FirstChildElement("Document");
    if (document)
        document->Clear();
    else
        document = root->LinkEndChild(new TiXmlElement("Document"))->ToElement();

    auto* cuts = new TiXmlElement("CutStreams");
    for (std::uint16_t id : m_CutStreams) {
        auto* stream = new TiXmlElement("Stream");
        stream->SetAttribute("ID", int(id));
        cuts->LinkEndChild(stream);
    }
    document->LinkEndChild(cuts);
    document->LinkEndChild(groupsElement("StreamGroups", "StreamGroup", "Stream", m_StreamGroups));
    document->LinkEndChild(groupsElement("UnitopGroups", "UnitopGroup", "Unitop", m_UnitopGroups));
    auto* layers = new TiXmlElement("PFDLayers");
    for (const _Layer& l : m_Layers) {
        auto* layer = new TiXmlElement("Layer");
        layer->SetAttribute("Name", l.m_strName.c_str());
        layer->SetAttribute("Visible", l.m_bVisible ? 1 : 0);
        for (std::int32_t id : l.m_Ids) {
            auto* component = new TiXmlElement("Component");
            component->SetAttribute("ID", id);
            layer->LinkEndChild(component);
        }
        layers->LinkEndChild(layer);
    }
    document->LinkEndChild(layers);
    return true;
}

bool CLoggerDoc::ReadXML()
{
    m_Layers.clear();
    m_CutStreams.clear();
    m_StreamGroups.clear();
    m_UnitopGroups.clear();
    TiXmlElement* root = sideFileRoot();
    if (!root)
        return false;
    TiXmlNode* document = childNode(root, "Document");

    if (TiXmlNode* first = childNode(childNode(document, "CutStreams"), "Stream"))
        for (TiXmlElement* e = first->ToElement(); e; e = e->NextSiblingElement()) {
            int id = 0;
            if (idOf(e, id))
                m_CutStreams.push_back(std::uint16_t(id));
        }
    readGroups(childNode(document, "StreamGroups"), "StreamGroup", true, m_StreamGroups);
    readGroups(childNode(document, "UnitopGroups"), "UnitopGroup", false, m_UnitopGroups);

    TiXmlNode* first = childNode(childNode(document, "PFDLayers"), "Layer");
    for (TiXmlElement* e = first ? first->ToElement() : nullptr; e;
         e = e->NextSiblingElement("Layer")) {
        _Layer layer;
        if (const char* name = e->Attribute("Name"))
            layer.m_strName = name;
        int visible = 1;
        if (e->QueryIntAttribute("Visible", &visible) != TIXML_SUCCESS)
            visible = 1;
        layer.m_bVisible = visible != 0;
        for (int id : memberIds(e))
            layer.m_Ids.insert(id);
        m_Layers.push_back(std::move(layer));
        SetLayerVisiblity(m_Layers.back(), visible != 0 ? 1 : 0);
    }
    return true;
}

void CLoggerDoc::DoConversion(const std::string& flowsheetPath)
{
    const std::string base = flowsheetPath.size() >= 4
                                 ? flowsheetPath.substr(0, flowsheetPath.size() - 4)
                                 : flowsheetPath;
    // The engine's binary open creates the unit-list file empty when there is none.
    auto openOrCreate = [](const std::string& path, std::vector<char>& bytes) {
        const std::string native = tav::resolveCase(tav::nativePath(path));
        std::ifstream in(native, std::ios::binary);
        if (!in) {
            // Made where there is none; a file there that could not be read is left as it is.
            if (std::FILE* made = tav::openFileToWrite(native, "ab"))
                (void)tav::closeWrittenFile(made);
            return false;
        }
        bytes.assign(std::istreambuf_iterator<char>(in), {});
        return true;
    };
    std::vector<int> ids;
    std::vector<char> bytes;
    if (openOrCreate(base + ".RCN", bytes) && !bytes.empty()) {
        std::array<std::int16_t, 253> record {};
        if (bytes.size() >= sizeof record)
            std::memcpy(record.data(), bytes.data(), sizeof record);
        const int n = record[2];
        for (int i = 0; i < n && 3 + i < 253; ++i)
            ids.push_back(record[std::size_t(3 + i)]);
        if (n == 0)
            return;
    } else {
        bytes.clear();
        if (!openOrCreate(base + ".RCS", bytes) || bytes.size() < 106)
            return;
        std::array<std::int16_t, 53> record {};
        std::memcpy(record.data(), bytes.data(), sizeof record);
        for (int i = 1; i <= 50; ++i)
            if (record[std::size_t(i)] > 0)
                ids.push_back(record[std::size_t(i)]);
        if (ids.empty())
            return;
    }
    const unsigned group = AddUnitopGroup("Legacy Calculation Sequence");
    for (int id : ids)
        AddToUnitopGroup(group, std::int32_t(std::uint16_t(id)));
}

// ---- the group commands' names and menu lists ----

namespace tav {

namespace {

enum class BlockKind
{
    StreamGroups,
    UnitGroups,
    Layers
};

struct Block
{
    unsigned base;
    BlockKind kind;
};

constexpr Block Blocks[] = {
    {DeleteStreamGroupBase, BlockKind::StreamGroups},
    {DeleteStreamGroupPropBase, BlockKind::StreamGroups},
    {StreamCompositionsGroupBase, BlockKind::StreamGroups},
    {StreamPropertiesGroupBase, BlockKind::StreamGroups},
    {EditStreamGroupBase, BlockKind::StreamGroups},
    {EditStreamGroupPropBase, BlockKind::StreamGroups},
    {DeleteUnitGroupRunBase, BlockKind::UnitGroups},
    {DeleteUnitGroupStudyBase, BlockKind::UnitGroups},
    {DeleteUnitGroupFormatBase, BlockKind::UnitGroups},
    {DeleteUnitGroupSpecBase, BlockKind::UnitGroups},
    {DeleteUnitGroupResultsBase, BlockKind::UnitGroups},
    {RunUnitGroupBase, BlockKind::UnitGroups},
    {StudyUnitGroupBase, BlockKind::UnitGroups},
    {FormatUnitGroupBase, BlockKind::UnitGroups},
    {SpecUnitGroupBase, BlockKind::UnitGroups},
    {ResultsUnitGroupBase, BlockKind::UnitGroups},
    {EditUnitGroupRunBase, BlockKind::UnitGroups},
    {EditUnitGroupStudyBase, BlockKind::UnitGroups},
    {EditUnitGroupSpecBase, BlockKind::UnitGroups},
    {EditUnitGroupFormatBase, BlockKind::UnitGroups},
    {EditUnitGroupResultsBase, BlockKind::UnitGroups},
    {LayerToggleBase, BlockKind::Layers},
    {AddToLayerBase, BlockKind::Layers},
    {RemoveFromLayerBase, BlockKind::Layers},
    {DeleteLayerBase, BlockKind::Layers},
};

bool sameIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

std::string DefaultGroupName(const std::vector<std::string>& names)
{
    const auto named = [](std::size_t n) { return "Group " + std::to_string(n); };
    std::size_t counter = names.size();
    std::string candidate = named(names.size() + 1);
    for (bool clash = true; clash;) {
        clash = false;
        for (const std::string& name : names)
            if (sameIgnoringCase(name, candidate)) {
                candidate = named(counter++);
                clash = true;
                break;
            }
    }
    return candidate;
}

bool GroupBlockOf(unsigned id, unsigned& base, unsigned& index)
{
    for (const Block& b : Blocks)
        if (id >= b.base && id < b.base + GroupBlockSize) {
            base = b.base;
            index = id - b.base;
            return true;
        }
    return false;
}

bool GroupMenuItems(const CLoggerDoc& doc,
                    unsigned marker,
                    std::vector<std::pair<unsigned, std::string>>& items,
                    std::vector<bool>& checked)
{
    for (const Block& b : Blocks) {
        if (marker != b.base + GroupBlockSize - 1)
            continue;
        items.clear();
        checked.clear();
        const unsigned n = b.kind == BlockKind::StreamGroups ? doc.GetNumStreamGroups()
                           : b.kind == BlockKind::UnitGroups ? doc.GetNumUnitopGroups()
                                                             : doc.GetNumLayers();
        for (unsigned k = 0; k < n && k + 1 < GroupBlockSize; ++k) {
            const std::string name = b.kind == BlockKind::StreamGroups ? doc.GetStreamGroupName(k)
                                     : b.kind == BlockKind::UnitGroups ? doc.GetUnitopGroupName(k)
                                                                       : doc.GetLayerName(k);
            items.emplace_back(b.base + k, name);
            checked.push_back(b.kind == BlockKind::Layers && doc.GetLayerVisiblity(k));
        }
        return true;
    }
    return false;
}

} // namespace tav
