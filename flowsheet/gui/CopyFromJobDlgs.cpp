// SPDX-License-Identifier: GPL-3.0-or-later
#include "flowsheet/gui/CopyFromJobDlgs.h"

#include "basekit/SysSettings.h"
#include "flowsheet/gui/JobFolderDlgs.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>
#include <vector>

CCopyFromJobDlg::CCopyFromJobDlg(QWidget* parent,
                                 const char* caption,
                                 const char* idLabel,
                                 int pathControl,
                                 int idControl,
                                 int findControl)
    : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8(caption));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* source = new QGroupBox(QStringLiteral("Source"), this);
    auto* grid = new QGridLayout(source);
    m_pathEdit = new QLineEdit(source);
    m_pathEdit->setObjectName(QString::number(pathControl));
    m_idEdit = new QLineEdit(source);
    m_idEdit->setObjectName(QString::number(idControl));
    auto* find = new QPushButton(QStringLiteral("Find job for copying"), source);
    find->setObjectName(QString::number(findControl));
    grid->addWidget(new QLabel(QStringLiteral("Job path"), source), 0, 0);
    grid->addWidget(m_pathEdit, 0, 1);
    grid->addWidget(find, 0, 2);
    grid->addWidget(new QLabel(QString::fromUtf8(idLabel), source), 1, 0);
    grid->addWidget(m_idEdit, 1, 1);
    layout->addWidget(source);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CCopyFromJobDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(find, &QPushButton::clicked, this, [this] { OnFindSource(); });
}

void CCopyFromJobDlg::showMembers()
{
    m_pathEdit->setText(QString::fromStdString(m_jobPath));
    m_idEdit->setText(QString::number(m_id));
}

bool CCopyFromJobDlg::exchange()
{
    bool ok = false;
    const long id = m_idEdit->text().trimmed().toLong(&ok);
    if (!ok || id < 0 || id > 60000) {
        tav::host().messageBox("Please enter an integer between 0 and 60000.", "", tav::MbOk);
        m_idEdit->setFocus();
        return false;
    }
    m_jobPath = m_pathEdit->text().trimmed().toStdString();
    m_id = static_cast<unsigned>(id);
    return true;
}

void CCopyFromJobDlg::accept()
{
    if (exchange())
        QDialog::accept();
}

int CCopyFromJobDlg::DoModal()
{
    showMembers();
    return exec() == QDialog::Accepted ? 1 : 2;
}

void CCopyFromJobDlg::OnFindSource()
{
    const std::string folder = tav::getProfileString("VQ5Directory", "DataFileDirectory", "");
    while (true) {
        std::vector<std::string> chosen;
        if (!SelectFiles(this, true, "VQ5 Job Files (*.VQX *.vqx);;All Files (*)", "", "", folder,
                         chosen))
            return;
        // The path is kept as chosen: file names differ by case on this system.
        const std::string path = chosen.front();
        if (!tav::fileExists(path)) {
            char text[700];
            std::snprintf(text, sizeof text, "The job   %s\r\ndoes not exist.", path.c_str());
            tav::host().messageBox(text, "", tav::MbOk);
            continue;
        }
        m_jobPath = path;
        m_pathEdit->setText(QString::fromStdString(path));
        return;
    }
}

CCopyUnitParDlg::CCopyUnitParDlg(QWidget* parent)
    : CCopyFromJobDlg(parent, "Copy Unit Op Data From Another Job", "Unitop ID", 1026, 1024, 1025)
{}

CCopyStreamDlg::CCopyStreamDlg()
    : CCopyFromJobDlg(QApplication::focusWidget(),
                      "Copy Stream From Another Job",
                      "Stream ID",
                      1083,
                      1084,
                      1082)
{
    auto* box = layout();
    m_auto = new QCheckBox(QStringLiteral("Automatic stream copy when job is loaded."), this);
    m_auto->setObjectName(QStringLiteral("1012"));
    m_ignore = new QCheckBox(QStringLiteral("Ignore component list differences"), this);
    m_ignore->setObjectName(QStringLiteral("1027"));
    if (auto* vertical = dynamic_cast<QVBoxLayout*>(box)) {
        vertical->insertWidget(1, m_auto);
        vertical->insertWidget(2, m_ignore);
    }
}

void CCopyStreamDlg::showMembers()
{
    CCopyFromJobDlg::showMembers();
    m_auto->setChecked(m_autoCopy != 0);
    m_ignore->setChecked(m_ignoreDifferences != 0);
}

bool CCopyStreamDlg::exchange()
{
    if (!CCopyFromJobDlg::exchange())
        return false;
    m_autoCopy = m_auto->isChecked() ? 1 : 0;
    m_ignoreDifferences = m_ignore->isChecked() ? 1 : 0;
    return true;
}
