// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The report document and the list of open report documents.
#include "basekit/NkRptDoc.h"

#include "platform/Archive.h"

#include <algorithm>

TAV_IMPLEMENT_DYNCREATE(NkRptDoc, CObject)

namespace {

/// Report documents in the order they were opened (each adds itself and leaves when destroyed).
std::vector<NkRptDoc*>& openReports()
{
    static std::vector<NkRptDoc*> reports;
    return reports;
}

} // namespace

NkRptDoc::NkRptDoc()
    : NkRptDoc(nullptr, nullptr)
{}

NkRptDoc::NkRptDoc(std::vector<std::string>* lines, NkPageHeaderFn pageHeader)
    : m_pageHeader(pageHeader)
    , m_lines(lines ? lines : new std::vector<std::string>)
{
    openReports().push_back(this);
}

NkRptDoc::~NkRptDoc()
{
    auto& reports = openReports();
    reports.erase(std::remove(reports.begin(), reports.end(), this), reports.end());
    delete m_lines;
}

int NkRptDoc::OnNewDocument()
{
    return 1;
}

void NkRptDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteCount(std::uint32_t(m_lines->size()));
        for (const std::string& line : *m_lines)
            ar << line;
    } else {
        const std::uint32_t count = ar.ReadCount();
        m_lines->assign(count, std::string());
        for (std::string& line : *m_lines)
            ar >> line;
    }
}

void NkRptDoc::DeleteContents()
{
    m_lines->clear();
}

NkRptDoc* FindNkRptDoc(const std::string& title)
{
    const auto& reports = openReports();
    if (title.empty())
        return reports.empty() ? nullptr : reports.front();
    for (auto it = reports.rbegin(); it != reports.rend(); ++it)
        if ((*it)->GetTitle() == title)
            return *it;
    return nullptr;
}

int IsOpenNkRptDoc(const NkRptDoc* document)
{
    const auto& reports = openReports();
    return std::find(reports.begin(), reports.end(), document) != reports.end() ? 1 : 0;
}
