// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The file-name dialog and the new job's name.
#include "editkit/gui/FileNameDlg.h"

#include "basekit/gui/CWindowPlacement.h"
#include "editkit/EditChars.h"
#include "editkit/gui/NkEdit.h"
#include "platform/Host.h"
#include "resources/sharedres/SharedRes.h"

#include <QApplication>

namespace {

/// The string that refuses a name with characters a name cannot hold.
constexpr unsigned NameRefusedStringId = 43322;

} // namespace

FileNameDlg::FileNameDlg(unsigned titleId, unsigned promptId, unsigned kind)
    : ResourceDialog(275, QApplication::focusWidget())
    , m_titleId(titleId)
    , m_promptId(promptId)
    , m_kind(kind)
{}

FileNameDlg::~FileNameDlg() = default;

bool FileNameDlg::OnInitDialog()
{
    createControls();
    switch (m_kind) {
    case FileName:
        m_fileNameEdit.SubclassDlgItem(1074, this);
        break;
    case FileSpec:
        m_fileSpecEdit.SubclassDlgItem(1074, this);
        break;
    case PathSpec:
        m_pathSpecEdit.NkEdit::SubclassDlgItem(1074, this);
        break;
    default:
        break; // a plain edit field
    }
    const bool result = ResourceDialog::OnInitDialog();
    setWindowTitle(QString::fromStdString(tav::res::loadString(m_titleId)));
    setItemText(1076, tav::res::loadString(m_promptId));
    CWindowPlacement().Restore("FileDlg", this);
    return result;
}

void FileNameDlg::DoDataExchange(tav::res::DataExchange& dx)
{
    tav::res::DDX_Text(dx, 1074, m_text);
    if (!dx.saving())
        return;
    // Pasted text is not filtered as it is typed: a name that could lead out of its folder or is
    // not a name at all is refused here.
    bool (*allowed)(unsigned) = nullptr;
    if (m_kind == FileName)
        allowed = tav::edit::isFileNameChar;
    else if (m_kind == FileSpec)
        allowed = tav::edit::isFileSpecChar;
    else if (m_kind == PathSpec)
        allowed = tav::edit::isPathSpecChar;
    if (!allowed)
        return;
    for (const char32_t ch : QString::fromStdString(m_text).toUcs4()) {
        if (ch >= 128 ? tav::edit::isWideAlnum(ch) : (allowed(ch) || ch == ' '))
            continue;
        // The name goes into the text as it stands, never as a format.
        std::string text = tav::res::loadString(NameRefusedStringId);
        if (const auto at = text.find("%s"); at != std::string::npos)
            text.replace(at, 2, m_text);
        tav::host().messageBox(text, "Tavrino", tav::MbOk | tav::MbIconWarning);
        dx.fail(1074);
        return;
    }
}

void FileNameDlg::OnDestroy()
{
    CWindowPlacement().Save("FileDlg", this);
}

int GetNewJobTitle(std::string& title)
{
    tav::res::ResourceScope shared(GetTVRNResourceHandle());
    FileNameDlg dialog(43319, 43320, FileNameDlg::FileName);
    dialog.m_text = title;
    if (dialog.DoModal() == 1) {
        title = dialog.m_text;
        return 1;
    }
    title.clear();
    return 0;
}
