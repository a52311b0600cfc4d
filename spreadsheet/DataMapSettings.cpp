// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job's data-map settings.
#include "spreadsheet/DataMapSettings.h"

#include "engine/XmlFile.h"
#include "services/jobfiles/JobSettings.h"
#include "spreadsheet/DataMap.h"
#include "spreadsheet/JobRelativePaths.h"

#include <tinyxml.h>
#include <vector>

namespace tav::xls {
namespace {

std::function<void()>& dialogRunner()
{
    static std::function<void()> run;
    return run;
}

std::string xdmPath()
{
    return jobPathPrefix() + jobCaseCode() + ".xdm";
}

// Replaces the `XDM` element of a side-file document by the rows; false without a root.
bool putRows(TiXmlDocument& document, const DataMapSettingRows& rows)
{
    TiXmlElement* root = document.RootElement();
    if (!root)
        return false;
    TiXmlElement* maps = root->FirstChildElement("DataMaps");
    if (!maps)
        maps = root->LinkEndChild(new TiXmlElement("DataMaps"))->ToElement();
    if (TiXmlElement* old = maps->FirstChildElement("XDM"))
        maps->RemoveChild(old);
    TiXmlElement* xdm = maps->LinkEndChild(new TiXmlElement("XDM"))->ToElement();
    for (int row = 1; row <= 10; ++row) {
        if (rows.names[std::size_t(row)].empty())
            continue;
        auto* entry = new TiXmlElement("DataMap");
        entry->SetAttribute("Name", rows.names[std::size_t(row)].c_str());
        entry->SetAttribute("Before", rows.before[std::size_t(row)]);
        entry->SetAttribute("After", rows.after[std::size_t(row)]);
        xdm->LinkEndChild(entry);
    }
    return true;
}

} // namespace

DataMapSettingRows LoadDataMapSettings()
{
    DataMapSettingRows rows;
    std::vector<DataMapListEntry> list;
    rows.xmlMode = ReadXmlDataMapList(jobSideFile(), list);
    if (!rows.xmlMode)
        list = ReadTextDataMapList(xdmPath());
    for (std::size_t i = 0; i < list.size() && i < 10; ++i) {
        rows.names[i + 1] = list[i].name;
        rows.before[i + 1] = list[i].before;
        rows.after[i + 1] = list[i].after;
    }
    return rows;
}

void SaveDataMapSettings(DataMapSettingRows& rows)
{
    std::vector<DataMapListEntry> list;
    for (int row = 1; row <= 10; ++row) {
        std::string& name = rows.names[std::size_t(row)];
        if (name.empty())
            continue;
        ShortenJobPath(name);
        list.push_back({name, rows.before[std::size_t(row)], rows.after[std::size_t(row)]});
    }
    WriteTextDataMapList(xdmPath(), list);
    if (!rows.xmlMode)
        return;
    const std::string side = jobSideFile();
    TiXmlDocument document;
    if (!tav::loadXmlFile(document, side)) {
        document.Clear();
        document.LinkEndChild(new TiXmlDeclaration("1.1", "", ""));
        document.LinkEndChild(new TiXmlElement("TAVRINO"));
    }
    if (putRows(document, rows))
        document.SaveFile(side.c_str());
    // The open job keeps its side file in memory and writes it when it closes: it gets the same
    // list, or the list written here would be lost then.
    if (flowsheet_doc)
        putRows(*flowsheet_doc, rows);
}

void setDataMapSettingDialog(std::function<void()> run)
{
    dialogRunner() = std::move(run);
}

} // namespace tav::xls

void OpenDataMapSettingDlg()
{
    if (tav::xls::dialogRunner())
        tav::xls::dialogRunner()();
}
