// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dialogs that ask where a unit operation's data or a stream is to be copied from: the source
/// job's flowsheet file and the source unit or stream id (0 to 60000), and for a stream whether it
/// is copied again each time the job is loaded and whether differing component lists are
/// ignored. The dialogs copy nothing themselves.
#pragma once

#include <QDialog>

#include <string>

class QCheckBox;
class QLineEdit;

/// Fields shared by both dialogs: the job path edit, the id edit and the find button.
class CCopyFromJobDlg : public QDialog
{
public:
    std::string m_jobPath;
    unsigned m_id = 0;

    /// Shows the members, runs the dialog; 1 on OK (the members then hold what was entered), 2 on
    /// Cancel.
    int DoModal();
    /// The find button: a job file chosen in the file dialog (starting in the work folder)
    /// becomes the job path; a name that does not exist is reported and the dialog opens again.
    void OnFindSource();
    QLineEdit* pathEdit() const { return m_pathEdit; }
    QLineEdit* idEdit() const { return m_idEdit; }

protected:
    CCopyFromJobDlg(QWidget* parent,
                    const char* caption,
                    const char* idLabel,
                    int pathControl,
                    int idControl,
                    int findControl);
    /// Reads the edits; false (with the range message, the dialog staying open) for an id
    /// outside 0 to 60000.
    virtual bool exchange();
    virtual void showMembers();
    void accept() override;

    QLineEdit* m_pathEdit = nullptr;
    QLineEdit* m_idEdit = nullptr;
};

/// "Copy Unit Op Data From Another Job".
class CCopyUnitParDlg : public CCopyFromJobDlg
{
public:
    explicit CCopyUnitParDlg(QWidget* parent = nullptr);
};

/// "Copy Stream From Another Job".
class CCopyStreamDlg : public CCopyFromJobDlg
{
public:
    CCopyStreamDlg();
    int m_autoCopy = 0;
    int m_ignoreDifferences = 0;
    QCheckBox* autoCopyBox() const { return m_auto; }
    QCheckBox* ignoreBox() const { return m_ignore; }

protected:
    bool exchange() override;
    void showMembers() override;

private:
    QCheckBox* m_auto = nullptr;
    QCheckBox* m_ignore = nullptr;
};
