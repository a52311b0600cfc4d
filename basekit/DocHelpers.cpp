// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The first status pane, document hand-over and file browsing.
#include "basekit/DocHelpers.h"

#include "basekit/FileNames.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkFile.h"
#include "basekit/NkRptDoc.h"
#include "basekit/ProductDirs.h"
#include "basekit/Warnings.h"
#include "platform/Host.h"
#include "platform/WindowMessages.h"
#include "resources/sharedres/ResourceChain.h"

#include <cstdio>
#include <vector>

namespace {

/// The document handed to the main window last (not owned: the frame that opens it owns it).
CObject* s_newDocument = nullptr;

constexpr unsigned kCommandMessage = 0x0111;

} // namespace

void SetPane0Text(const std::string& text)
{
    tav::host().setStatusText(0, text);
    ProcessMessages();
}

void SetPane0Text(unsigned stringId)
{
    tav::host().setStatusText(0, tav::res::loadString(stringId));
}

bool LaunchNewDocument(CObject* document)
{
    s_newDocument = document;
    const bool taken =
        tav::postWindowMessage(kCommandMessage, long(tav::kLaunchDocumentCommand), 0);
    ProcessMessages();
    return taken;
}

CObject* GetNewDocument()
{
    return s_newDocument;
}

namespace {

/// Opens a report document of the lines under the title of the file they belong to.
void browseLines(std::vector<std::string>* lines, const std::string& path)
{
    auto* document = new NkRptDoc(lines, nullptr);
    const std::string format = tav::res::loadString(43268);
    std::vector<char> title(format.size() + path.size() + 1);
    std::snprintf(title.data(), title.size(), format.c_str(), path.c_str());
    document->SetTitle(title.data());
    LaunchNewDocument(document);
}

} // namespace

int BrowseFile(const std::string& path, unsigned messageId)
{
    NkFile file(path);
    if (!file.Exists()) {
        PrintfMsgBox(messageId, path.c_str());
        return 0;
    }
    auto* lines = new std::vector<std::string>;
    file.InitStringArray(lines);
    browseLines(lines, path);
    return 1;
}

void BrowseWarnings(int force)
{
    const std::string path = GetJobPathPrefix() + GetWarningsFileName();
    // Warnings held by a program that has not written the job yet are this session's, the
    // job's file those of its last run.
    if (tav::warningsHeld() && !tav::heldWarnings().empty()) {
        auto* lines = new std::vector<std::string>;
        const std::string& text = tav::heldWarnings();
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find('\n', at);
            lines->push_back(text.substr(at, end - at));
            at = end + 1;
        }
        browseLines(lines, path);
        return;
    }
    if (force || NkFile::Exists(path))
        BrowseFile(path, 43277);
}
