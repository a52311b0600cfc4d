// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The folder chooser and the file dialog.
#include "previous/dialogkit4/gui/FileDialogs4.h"

#include "previous/dialogkit4/Resources4.h"
#include "previous/dialogkit4/gui/BaseDlg.h"
#include "resources/sharedres/ResourceChain.h"

#include <QApplication>

namespace vq4 {
namespace {

QString titleText(unsigned id)
{
    const tav::res::ResourceScope scope(GetVQ4ResourceHandle());
    return QString::fromStdString(tav::res::loadString(id));
}

} // namespace

NkDirDialog::NkDirDialog(const std::string& initialDir, unsigned titleId, unsigned)
    : QFileDialog(FocusWindow(), titleText(titleId), QString::fromStdString(initialDir))
{
    // The variant's read-only box has no counterpart in the platform's folder chooser.
    setFileMode(QFileDialog::Directory);
    setOption(QFileDialog::ShowDirsOnly);
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptOpen);
}

bool NkDirDialog::GetSelectedDirectory(std::string& folder) const
{
    const QStringList chosen = selectedFiles();
    if (chosen.isEmpty() || chosen.front().isEmpty())
        return false;
    folder = chosen.front().toStdString();
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return true;
}

CDirInfo::CDirInfo(const std::string& startFolder, unsigned titleId, QWidget* owner)
    : m_owner(owner ? owner : QApplication::activeWindow())
    , m_startFolder(startFolder)
{
    if (titleId != 0)
        SetTitle(titleId);
}

void CDirInfo::SetTitle(unsigned titleId)
{
    m_title = titleText(titleId).toStdString();
}

bool CDirInfo::SelectFolder()
{
    const QString chosen = QFileDialog::getExistingDirectory(
        m_owner, QString::fromStdString(m_title), QString::fromStdString(m_startFolder),
        QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    if (chosen.isEmpty())
        return false;
    m_path = chosen.toStdString();
    return true;
}

bool CDirInfo::GetSelectedDirectory(std::string& folder) const
{
    folder = m_path;
    return !folder.empty();
}

std::string NkFileDialog::GetDirectoryPrefix(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

QStringList NkFileDialog::filterList(const char* filter)
{
    QStringList out;
    if (!filter)
        return out;
    const QStringList parts = QString::fromUtf8(filter).split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QString pattern = parts[i + 1];
        pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << parts[i].trimmed() + QStringLiteral(" (") + pattern + QLatin1Char(')');
    }
    return out;
}

NkFileDialog::NkFileDialog(const std::string& path,
                           unsigned titleId,
                           bool open,
                           const char* filter,
                           const char* defaultExt,
                           unsigned flags,
                           QWidget* parent)
    : QFileDialog(parent, titleText(titleId), QString::fromStdString(GetDirectoryPrefix(path)))
{
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Flag 2 asks before overwriting a file.
    setOption(QFileDialog::DontConfirmOverwrite, !(flags & 2u));
    if (defaultExt && *defaultExt)
        setDefaultSuffix(QString::fromUtf8(defaultExt));
    const QStringList filters = filterList(filter);
    if (!filters.isEmpty())
        setNameFilters(filters);
    const size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (!name.empty())
        selectFile(QString::fromStdString(name));
    setLabelText(QFileDialog::Accept, titleText(open ? 57323 : 57320));
    setLabelText(QFileDialog::Reject, titleText(57321));
}

} // namespace vq4
