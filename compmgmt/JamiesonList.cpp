// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The Jamieson coefficients of ionic species.
#include "compmgmt/JamiesonList.h"

#include "engine/XmlFile.h"
#include "platform/Files.h"

#include <cstdio>
#include <cstring>
#include <tinyxml.h>

CJamiesonComponentList electhc_mix;

int CJamiesonComponentList::LoadFromFile(const std::string& path)
{
    m_entries.clear();
    std::FILE* f = std::fopen(tav::resolveCase(path).c_str(), "rb");
    if (!f)
        return 1;
    TiXmlDocument doc;
    const bool parsed = tav::loadXmlFile(doc, f);
    std::fclose(f);
    if (!parsed)
        return 0;
    for (const TiXmlNode* node = doc.FirstChild(); node; node = node->NextSibling()) {
        const TiXmlElement* e = node->ToElement();
        if (!e || std::strcmp(e->Value(), "ion") != 0)
            continue;
        CJamiesonComponent c;
        int id = 0;
        double sigma = 0.0;
        const bool hasId = e->QueryIntAttribute("id", &id) == TIXML_SUCCESS;
        const bool hasSigma = e->QueryDoubleAttribute("sigma", &sigma) == TIXML_SUCCESS;
        for (const TiXmlNode* child = e->FirstChild(); child; child = child->NextSibling())
            if (const TiXmlText* text = child->ToText()) {
                c.name = text->Value();
                break;
            }
        if (!hasId || !hasSigma)
            continue;
        c.id = id;
        c.sigma = sigma;
        m_entries.push_back(c);
    }
    return 0;
}

int CJamiesonComponentList::SelectSpecies(const CJamiesonComponentList& table,
                                          int count,
                                          const short* ids)
{
    m_entries.clear();
    for (int k = 0; k < count; ++k) {
        CJamiesonComponent found;
        for (const auto& e : table.m_entries)
            if (e.id == ids[k]) {
                found = e;
                break;
            }
        m_entries.push_back(found);
    }
    return 0;
}
