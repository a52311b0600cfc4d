// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The study commands: new, edit, copy, rename, delete and load a study of the case, and the
/// question about a study's results file before it runs.
#include "basekit/MsgBoxes.h"
#include "basekit/NkFile.h"
#include "basekit/NkObArray.h"
#include "basekit/Warnings.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/dialogkit4/gui/SelItemDlg.h"
#include "previous/dialogkit4/gui/SettingsDlgs4.h"
#include "previous/dialogkit4/gui/SmallDialogs4.h"
#include "previous/paramstudy4/SAObject.h"
#include "previous/paramstudy4/SensitivityStudy.h"
#include "previous/paramstudy4/StudyTexts.h"
#include "previous/paramstudy4/gui/DSASheet.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace vq4 {

namespace {

// Carries out the user's commands on the stored studies and settles the results file before a run.
// The list commands load all studies into a local array, change one in place and store the whole
// array, so leaving early on Cancel discards the change. The current study is remembered by name
// only, which is why renaming and deleting must update that name too. The results file step works
// on the current study alone and tells its caller whether the run may start.
constexpr unsigned SaYesNoSecond = 0x0004u | 0x0100u; // Yes and No, No the default
constexpr unsigned SaQuestionIcon = 32;
constexpr int SaIdYes = 6;

bool saSameNoCase(const std::string& a, const std::string& b)
{
    // The sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, which a plain char can hold, hence the
               // casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

/// The study chosen in the selection dialog (the only one without asking when alone is set),
/// or null; the array keeps it.
SAObject* saChoose(NkObArray& studies, unsigned titleId, bool takeAlone)
{
    if (takeAlone && studies.GetSize() == 1)
        return static_cast<SAObject*>(studies.GetAt(0));
    SelItemDlg dlg(&studies, titleId, SaNoneAvailable, -1);
    if (dlg.DoModal() != 1 || dlg.m_selection < 0 || dlg.m_selection >= studies.GetSize())
        return nullptr;
    return static_cast<SAObject*>(studies.GetAt(dlg.m_selection));
}

/// The name dialog; false on Cancel.
bool saAskName(unsigned titleId, unsigned promptId, std::string& name)
{
    NkNameDlg dlg(titleId, promptId);
    dlg.m_name = name;
    if (dlg.DoModal() != 1)
        return false;
    // An empty name still counts as OK, and the callers differ: a new study takes the case code, a
    // copy asks again and a rename gives up.
    name = dlg.m_name;
    return true;
}

} // namespace

void NewSensitivity()
{
    GetParamStudyResourceHandle();
    DSASheet sheet(saString(SaNewTitle), 2);
    if (sheet.DoModal() != 1)
        return;
    NkObArray studies;
    LoadSAObjects(studies);
    std::string name;
    for (;;) {
        name.clear();
        if (!saAskName(SaNewTitle, SaNewPrompt, name))
            return;
        // The case code goes through the same check as a typed name, so it is refused if a study
        // already has it.
        if (name.empty())
            name = GetCaseCode();
        bool taken = false;
        // Stricter than the store, which tells S1 and s1 apart: with S1 stored, s1 is refused
        // here.
        for (int i = 0; i < studies.GetSize() && !taken; ++i)
            taken = saSameNoCase(static_cast<SAObject*>(studies.GetAt(i))->name, name);
        if (!taken)
            break;
        saMessage(SaAlreadyExists, saString(SaAnalysis).c_str(), name.c_str());
    }
    auto* study = new SAObject;
    study->name = name;
    study->Unload(sheet);
    studies.Add(study);
    StoreSAObjects(studies);
    // Set after the store, because a current name that matches no stored study loads as null.
    SetCurSAName(name);
}

void EditSensitivity()
{
    GetParamStudyResourceHandle();
    NkObArray studies;
    LoadSAObjects(studies);
    SAObject* study = saChoose(studies, SaEditTitle, true);
    if (!study)
        return;
    DSASheet sheet(saFormat(SaEditNamed, study->name.c_str()), 2);
    // The sheet must be filled before it is shown; study points into the array, so Unload below
    // changes the entry that is then stored.
    study->Load(sheet);
    if (sheet.DoModal() != 1)
        return;
    study->Unload(sheet);
    StoreSAObjects(studies);
    SetCurSAName(study->name);
}

void CopySensitivity()
{
    GetParamStudyResourceHandle();
    NkObArray studies;
    LoadSAObjects(studies);
    SAObject* source = saChoose(studies, SaCopyTitle, false);
    if (!source)
        return;
    for (;;) {
        std::string name;
        if (!saAskName(SaNewTitle, SaNewPrompt, name))
            return;
        if (name.empty()) {
            saMessage(SaSpecifyName, saString(SaAnalysis).c_str());
            continue;
        }
        // Everything but the name is copied, including the results name, and the current study
        // stays as it was.
        auto* copy = new SAObject(*source);
        copy->name = name;
        studies.Add(copy);
        StoreSAObjects(studies);
        return;
    }
}

void RenameSensitivity()
{
    GetParamStudyResourceHandle();
    NkObArray studies;
    LoadSAObjects(studies);
    SAObject* study = saChoose(studies, SaRenameTitle, false);
    if (!study)
        return;
    std::string name = study->name;
    if (!saAskName(SaRenameTitle, SaCopyPrompt, name) || name.empty())
        return;
    // Compared before the new name is assigned, while the study still has the old one; otherwise
    // the current name would not follow the rename.
    if (study->name == GetCurSAName())
        SetCurSAName(name);
    study->name = name;
    StoreSAObjects(studies);
}

void DeleteSensitivity()
{
    GetParamStudyResourceHandle();
    NkObArray studies;
    LoadSAObjects(studies);
    SAObject* study = saChoose(studies, SaDeleteTitle, false);
    if (!study)
        return;
    const std::string question =
        saFormat(SaConfirmDelete, saString(SaAnalysis).c_str(), study->name.c_str());
    if (BeepMsgBox(question, SaYesNoSecond, SaQuestionIcon, SaConfirmDelete) != SaIdYes)
        return;
    if (study->name == GetCurSAName())
        EmptyCurSAName();
    // Worked out while the study still exists; its pointer must not be used after DeleteAt.
    const std::string results = GetSAResultsPath(*study);
    for (int i = 0; i < studies.GetSize(); ++i)
        if (studies.GetAt(i) == study) {
            studies.DeleteAt(i);
            break;
        }
    StoreSAObjects(studies);
    if (NkFile::Exists(results))
        NkFile::DeleteFileA(results);
}

void LoadSensitivity()
{
    GetParamStudyResourceHandle();
    NkObArray studies;
    LoadSAObjects(studies);
    // Handled here and not through saChoose, because the user is told which study was taken
    // without a choice.
    if (studies.GetSize() == 1) {
        const std::string& name = static_cast<SAObject*>(studies.GetAt(0))->name;
        SetCurSAName(name);
        saMessage(SaOnlyOneLoaded, name.c_str());
        return;
    }
    if (SAObject* study = saChoose(studies, SaLoadTitle, false))
        SetCurSAName(study->name);
}

int PrepareSAResultsFile()
{
    GetParamStudyResourceHandle();
    std::unique_ptr<SAObject> study(LoadCurSAObject());
    if (!study)
        return 0;
    // The old name and path are taken now because both follow resultsName, which changes below.
    const std::string oldBase = GetSAResultsBaseName(*study);
    const std::string oldPath = GetSAResultsPath(*study);
    const bool exists = NkFile::Exists(oldPath) != 0;
    SAResultsDlg dlg(saFormat(SaResultsTitle, study->name.c_str()), exists);
    dlg.m_fileName = oldBase;
    dlg.m_keep = 0;
    if (dlg.DoModal() != 1)
        return 0;
    const std::string newBase = dlg.m_fileName.empty() ? GetCaseCode() : dlg.m_fileName;
    study->resultsName.clear();
    // The case code is stored as an empty results name, whatever its letter case: for case JOB1,
    // entering job1 leaves resultsName empty.
    if (!saSameNoCase(newBase, GetCaseCode()))
        study->resultsName = newBase;
    // Bit 2 records the keep choice: flags 3 become 1 when the results are not kept, and 1 becomes
    // 3 when they are.
    study->flags &= ~2u;
    if (dlg.m_keep)
        study->flags |= 2u;
    if (exists) {
        // Only the old name's file is deleted: going from R1 to R2 without keeping removes R1 and
        // leaves an existing R2 alone.
        if (!dlg.m_keep)
            NkFile::DeleteFileA(oldPath);
        else if (newBase != oldBase) {
            // A rename does not replace another results file (this platform's rename would
            // overwrite it): like a rename that fails, the old file stays and the run starts
            // the new name's file as it is.
            const std::string newPath = GetSAResultsPath(*study);
            if (NkFile::Exists(newPath))
                PutWarning("Rename file %s to %s -> it exists already; nothing was renamed",
                           oldPath.c_str(), newPath.c_str());
            else
                NkFile::RenameFile(newPath, oldPath);
        }
    }
    // Reached even when the file was not renamed, so the study takes the new results name in that
    // case too.
    StoreSAObject(study.get());
    return 1;
}

} // namespace vq4
