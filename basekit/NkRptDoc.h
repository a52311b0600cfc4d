// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The document of a text report: its lines, for a report view to page, show and print, and the
/// function that supplies the header lines of each printed page.
#pragma once

#include "platform/Object.h"

#include <string>
#include <vector>

/// Supplies page-header lines: called with (text, 0, -1) it returns the number of header lines;
/// then once per line with (text, page number, line index from 0), filling the text.
using NkPageHeaderFn = int (*)(std::string& text, int page, int line);

class NkRptDoc : public CObject
{
    TAV_DECLARE_DYNCREATE(NkRptDoc)

public:
    /// An empty report of its own, without page-header function.
    NkRptDoc();
    /// Takes ownership of the line array (null: an empty one of its own).
    NkRptDoc(std::vector<std::string>* lines, NkPageHeaderFn pageHeader);
    ~NkRptDoc() override;
    NkRptDoc(const NkRptDoc&) = delete;
    NkRptDoc& operator=(const NkRptDoc&) = delete;

    std::vector<std::string>* GetRptArray() const { return m_lines; }
    NkPageHeaderFn GetPageHeaderFn() const { return m_pageHeader; }

    const std::string& GetTitle() const { return m_title; }
    void SetTitle(const std::string& title) { m_title = title; }

    /// A new document is always ready.
    int OnNewDocument();
    /// The lines (count, then each line), as a string array archives itself.
    void Serialize(CArchive& ar) override;
    /// Empties the lines; the array itself remains.
    void DeleteContents();

private:
    NkPageHeaderFn m_pageHeader = nullptr;
    std::vector<std::string>* m_lines = nullptr;
    std::string m_title;
};

/// The open report document with that title (the last one opened when several have it); with an
/// empty title the first open report document; null when there is none.
NkRptDoc* FindNkRptDoc(const std::string& title);
/// 1 while the report document is open (not yet destroyed), else 0.
int IsOpenNkRptDoc(const NkRptDoc* document);
