// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The user reaction-rate file.
#include "services/checks/UserRxnRateList.h"

#include "engine/XmlFile.h"

#include <tinyxml.h>

void UserRxnRateList::clear()
{
    m_id.clear();
    m_freq.clear();
    m_name.clear();
}

bool UserRxnRateList::load(std::FILE* f)
{
    clear();
    m_failed = false;
    m_error.clear();
    if (!f)
        return true;
    TiXmlDocument doc;
    if (!tav::loadXmlFile(doc, f))
        return true;
    int elements = 0;
    for (const TiXmlElement* e = doc.FirstChildElement("reaction"); e;
         e = e->NextSiblingElement("reaction"))
        ++elements;
    for (const TiXmlElement* e = doc.FirstChildElement("reaction"); e;
         e = e->NextSiblingElement("reaction")) {
        int id = 0;
        double freq = 0.0;
        const bool hasId = e->QueryIntAttribute("id", &id) == TIXML_SUCCESS;
        const char* name = e->Attribute("function");
        if (e->QueryDoubleAttribute("freqfactor", &freq) != TIXML_SUCCESS)
            freq = 0.0;
        if (hasId && name) {
            m_id.push_back(id);
            m_freq.push_back(freq);
            m_name.emplace_back(name);
        }
    }
    if (count() < elements) {
        clear();
        m_failed = true;
        m_error = "file is invalid";
        return false;
    }
    return true;
}

bool UserRxnRateList::resize(int n)
{
    clear();
    if (n <= 0)
        return true;
    m_id.assign(std::size_t(n), 0);
    m_freq.assign(std::size_t(n), 0.0);
    m_name.assign(std::size_t(n), std::string());
    return true;
}

bool UserRxnRateList::set_function(int i, const char* name)
{
    if (i < 0 || i >= count())
        return true;
    m_name[std::size_t(i)] = name ? name : "";
    return true;
}

bool UserRxnRateList::save(std::FILE* f) const
{
    if (!f)
        return false;
    TiXmlDocument doc;
    doc.LinkEndChild(new TiXmlDeclaration("1.0", "", ""));
    for (int i = 0; i < count(); ++i) {
        auto* e = new TiXmlElement("reaction");
        e->SetAttribute("id", m_id[std::size_t(i)]);
        e->SetAttribute("function", m_name[std::size_t(i)].c_str());
        doc.LinkEndChild(e);
    }
    return doc.SaveFile(f);
}
