// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Miscellaneous model settings and their XML settings file.
#include "engine/thermo/MiscSettingsEx.h"

#include "engine/XmlFile.h"
#include "engine/jobreset.h"

#include <algorithm>
#include <stdexcept>
#include <tinyxml.h>

CMiscSettingsEx misc_settings;
CMiscSettingsEx std_default_settings;

namespace {

const char* const MissingPrefix = "-Missing- ";

int sourceRank(const std::string& source)
{
    if (source.empty())
        return 0;
    if (source == "vba")
        return 1;
    return 2; // "usradd"
}

void resetJobSettings()
{
    misc_settings.ClearAllLists();
}

const bool registered = (tav::registerJobReset(&resetJobSettings), true);

} // namespace

bool CMiscSettingsEx::LoadSettings(const std::string& path)
{
    m_lastError.clear();
    try {
        TiXmlDocument doc;
        if (!tav::loadXmlFile(doc, path)) {
            std::string what = "file error: " + path;
            if (doc.ErrorRow() > 0)
                what += ", line " + std::to_string(doc.ErrorRow());
            if (doc.ErrorDesc() && *doc.ErrorDesc())
                what += ": " + std::string(doc.ErrorDesc());
            throw std::runtime_error(what);
        }
        const TiXmlElement* root = doc.FirstChildElement("Settings");
        if (!root)
            throw std::runtime_error("incorrect xml structure: " + path +
                                     " has no \"Settings\" element");
        if (!ReadSettingsElement(*root))
            throw std::runtime_error("incorrect xml structure: the \"Settings\" element of " +
                                     path + " is empty");
        return true;
    } catch (const std::exception& e) {
        m_lastError = e.what();
        return false;
    }
}

bool CMiscSettingsEx::ReadSettingsElement(const TiXmlElement& settings)
{
    const TiXmlElement* first = settings.FirstChildElement();
    if (!first)
        return false;
    for (const TiXmlElement* e = first; e; e = e->NextSiblingElement()) {
        if (e->ValueStr() != "setting")
            continue;
        const char* type = e->Attribute("type_label");
        const char* source = e->Attribute("source_id");
        const char* value = e->Attribute("value");
        if (!type || !source || !value)
            continue;
        m_settings.push_back({type, source, value});
    }
    return true;
}

bool CMiscSettingsEx::BuildSettingsElement(TiXmlElement** holder) const
{
    m_lastError.clear();
    try {
        if (!holder || *holder)
            throw std::runtime_error("pointer error");
        auto* root = new (std::nothrow) TiXmlElement("Settings");
        if (!root)
            throw std::runtime_error("memory allocation error");
        for (const MiscSettingEntry& s : m_settings) {
            TiXmlElement child("setting");
            child.SetAttribute("type_label", s.typeLabel);
            child.SetAttribute("source_id", s.sourceId);
            child.SetAttribute("value", s.value);
            root->InsertEndChild(child);
        }
        *holder = root;
        return true;
    } catch (const std::exception& e) {
        m_lastError = e.what();
        return false;
    }
}

int CMiscSettingsEx::FindSetting(const std::string& typeLabel) const
{
    for (size_t i = 0; i < m_settings.size(); ++i)
        if (m_settings[i].typeLabel == typeLabel)
            return static_cast<int>(i);
    return -1;
}

const MiscSettingEntry& CMiscSettingsEx::SettingAt(int position) const
{
    return m_settings.at(static_cast<size_t>(position));
}

int CMiscSettingsEx::SettingCount() const
{
    return static_cast<int>(m_settings.size());
}

void CMiscSettingsEx::ClearSettings()
{
    m_settings.clear();
}

void CMiscSettingsEx::AddSetting(const MiscSettingEntry& entry)
{
    m_settings.push_back(entry);
}

bool CMiscSettingsEx::AddModelUnique(const MiscModelEntry& entry)
{
    if (std::find(m_models.begin(), m_models.end(), entry) != m_models.end())
        return false;
    m_models.push_back(entry);
    return true;
}

bool CMiscSettingsEx::AddOrUpdateModel(const MiscModelEntry& entry)
{
    for (MiscModelEntry& m : m_models) {
        if (m.missing == entry.missing && m.displayName == entry.displayName &&
            m.setting == entry.setting) {
            m.selected = entry.selected;
            return false;
        }
    }
    m_models.push_back(entry);
    return true;
}

int CMiscSettingsEx::BuildModelList()
{
    // The first missing rule is the job's own choice that the library no longer supplies: its
    // value is marked as such.
    const auto missing = std::find_if(m_models.begin(), m_models.end(),
                                      [](const MiscModelEntry& m) { return m.missing == 1; });
    if (missing != m_models.end())
        missing->setting.value = MissingPrefix + missing->setting.value;
    std::stable_sort(m_models.begin(), m_models.end(),
                     [](const MiscModelEntry& a, const MiscModelEntry& b) {
                         const bool ma = a.missing == 1, mb = b.missing == 1;
                         if (ma != mb)
                             return ma;
                         const int ra = sourceRank(a.setting.sourceId);
                         const int rb = sourceRank(b.setting.sourceId);
                         if (ra != rb)
                             return ra < rb;
                         return a.displayName < b.displayName;
                     });
    m_display.clear();
    int first = -1;
    for (size_t i = 0; i < m_models.size(); ++i) {
        const MiscModelEntry& m = m_models[i];
        std::string text = m.missing == 1 ? MissingPrefix : "";
        if (m.setting.sourceId == "usradd" || m.setting.sourceId == "vba")
            text += m.setting.sourceId + ":";
        text += m.displayName;
        m_display.push_back(text);
        if (first < 0 && m.selected == 1)
            first = static_cast<int>(i);
    }
    return first < 0 ? 0 : first;
}

void CMiscSettingsEx::ClearAllLists()
{
    m_settings.clear();
    m_models.clear();
    m_display.clear();
}
