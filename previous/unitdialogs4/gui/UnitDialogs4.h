// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous generation's engineering-unit dialogs and commands: the unit options of one
/// quantity, the choice and the editing of a stored profile, the stream data-entry units, the
/// converter menu and the converter over the previous unit table, a combo box of the stored
/// profiles, and the commands that edit, copy, delete and choose profiles and the job's units.
#pragma once

#include "previous/dialogkit4/gui/BaseDlg.h"
#include "previous/dialogkit4/gui/Combos4.h"

#include <string>

class QObject;

namespace vq4 {

class NkEUPArray;
class NkEUProfile;

/// The unit options of one quantity; the selected option is the list index both ways.
class NkEUOpts : public BaseDlg
{
public:
    enum : int
    {
        IDD = 224,
        IdList = 1138,
    };
    explicit NkEUOpts(unsigned quantity);
    int m_option = -1; ///< -1: the job profile's current option

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnNotify(int id, tav::res::Notify code) override;
    void OnDestroy() override;

private:
    unsigned m_quantity;
};

/// The choice of one stored profile; the system's profiles are listed by name alone, the others
/// with their level's mark.
class ProfileSelectDialog : public BaseDlg
{
public:
    enum : int
    {
        IDD = 228,
        IdList = 1136,
    };
    ProfileSelectDialog(NkEUPArray* profiles, unsigned titleId);
    int m_selected = 0;

protected:
    bool OnInitDialog() override;
    void OnNotify(int id, tav::res::Notify code) override;
    void OnDestroy() override;

private:
    NkEUPArray* m_profiles;
    unsigned m_titleId;
};

/// A profile's name and the units of its quantities; a double-click (or Return) on a quantity
/// chooses its unit, changing the profile in place.
class ProfileEditDialog : public BaseDlg
{
public:
    enum : int
    {
        IDD = 222,
        IdName = 1135,
        IdList = 1136,
    };
    ProfileEditDialog(unsigned titleId, NkEUProfile* profile);
    void OnCommand(int id) override;

    std::string m_name;
    int m_selection = -1;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnNotify(int id, tav::res::Notify code) override;
    void OnDestroy() override;

private:
    void EditSelected();
    unsigned m_titleId;
    NkEUProfile* m_profile;
};

/// The job's units for editing streams: stream time, component flow and total flow.
class StreamUnitsDialog : public BaseDlg
{
public:
    enum : int
    {
        IDD = 225,
        IdList = 1139,
    };
    explicit StreamUnitsDialog(NkEUProfile* profile);
    /// Ends with anything but OK: the job's stream time is set back.
    int DoModal();
    void OnCommand(int id) override;

protected:
    bool OnInitDialog() override;
    void OnNotify(int id, tav::res::Notify code) override;
    void OnDestroy() override;

private:
    void Refresh();
    void EditSelected();
    NkEUProfile* m_profile;
    int m_savedStreamTime;
};

/// The quantities the converter offers; choosing one opens the converter with no value.
class ConverterMenuDialog : public BaseDlg
{
public:
    enum : int
    {
        IDD = 226,
        IdList = 1140,
    };
    ConverterMenuDialog();
    void OnCommand(int id) override;
    int m_selected = -1;

protected:
    bool OnInitDialog() override;
    void OnNotify(int id, tav::res::Notify code) override;
    void OnDestroy() override;

private:
    void OpenSelected();
};

/// The stored profiles by name; the chosen name is kept in the bound string.
class EUProfileComboBox : public NkComboBox
{
public:
    explicit EUProfileComboBox(std::string& name);
    void InitContents() override;
    /// The list's selection; the bound string receives its text (empty for none).
    int GetCurSel();
    /// Selects the line equal to the bound string (the index is not used).
    void SetCurSel(int ignored);

private:
    std::string& m_name;
};

// ---- Commands ----

void EditEUP();
void CopyEUP();
void DeleteEUP();
void NewJobEUP();
/// Replaces the job's units by a stored profile; the window is told which quantities changed.
void ResetEUP(QObject* window);
/// Edits the job's own units; the window is told which quantities changed.
void EditCurrentEU(QObject* window);
/// Posts 42001 plus the quantity for each option of changed that previous lacks or differs in.
void EUChangedMessages(QObject* window, NkEUProfile* changed, NkEUProfile* previous);
void EditStreamEU();
void EditViewFlowUnits();

/// The converter menu (a beep while one is open).
void UnitkitConverter();
/// Installs this converter as the one the typed edits of the dialog library open (F6) and these
/// options as the ones of its databox grid; the program calls it at its start-up.
void InstallUnitDialogHandlers();
/// The converter of a quantity of the previous table seeded with the text ("100" when empty);
/// on OK the target, when given, receives the converted value. A beep while one is open.
void UnitkitConverter(int quantity, const std::string& text, QWidget* target);

} // namespace vq4
