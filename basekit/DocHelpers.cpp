// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The first status pane, document hand-over and file browsing.
#include "basekit/DocHelpers.h"

#include "basekit/FileNames.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkFile.h"
#include "basekit/NkRptDoc.h"
#include "basekit/ProductDirs.h"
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

int BrowseFile(const std::string& path, unsigned messageId)
{
    NkFile file(path);
    if (!file.Exists()) {
        PrintfMsgBox(messageId, path.c_str());
        return 0;
    }
    auto* lines = new std::vector<std::string>;
    file.InitStringArray(lines);
    auto* document = new NkRptDoc(lines, nullptr);
    const std::string format = tav::res::loadString(43268);
    std::vector<char> title(format.size() + path.size() + 1);
    std::snprintf(title.data(), title.size(), format.c_str(), path.c_str());
    document->SetTitle(title.data());
    LaunchNewDocument(document);
    return 1;
}

void BrowseWarnings(int force)
{
    const std::string path = GetJobPathPrefix() + GetWarningsFileName();
    if (force || NkFile::Exists(path))
        BrowseFile(path, 43277);
}
