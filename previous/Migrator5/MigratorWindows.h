// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What the importer's add-on needs of windows: the progress windows, its two symbol dialogs,
/// the directory chooser and the conversion-parameter dialog, and the frames of the documents it
/// makes. The window library of the add-on (or a test) installs them; without an entry the add-on
/// shows no progress, every dialog answers Cancel and documents have no frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CLoggerDoc;

namespace tav {

/// A progress window as the add-on drives it: the message, and positions reported (0 advances
/// by one step).
class MigratorProgress
{
public:
    virtual ~MigratorProgress();
    virtual void UpdateProgress(unsigned position) = 0;
    virtual void SetMessage(const std::string& text) = 0;
};

/// The answer of the symbol-file dialog: its path and whether a file of that path exists.
struct SymbolFileAnswer
{
    std::string path;
    bool exists = false;
};

/// The three values that place a converted drawing.
struct ConversionParameters
{
    int m_xOrigin = 50;
    int m_yOrigin = 50;
    float m_scale = 0.15f;
};

struct MigratorWindowLink
{
    /// The add-on's own progress window (title " Progress Report ").
    std::function<std::unique_ptr<MigratorProgress>(const std::string& message, unsigned total)>
        openVQ5Progress;
    /// The foundation's progress window as the all-cases conversion shows it (titled "VQ5 Import
    /// Progress Report", top-most).
    std::function<std::unique_ptr<MigratorProgress>(const std::string& message, unsigned total)>
        openImportProgress;
    /// "Specify VQ5 Symbol File" for a unit (user ID, label, icon title), browsing in a folder,
    /// starting from the last path; false on Cancel.
    std::function<bool(unsigned userID,
                       const std::string& label,
                       const std::string& iconTitle,
                       const std::string& browseFolder,
                       SymbolFileAnswer& answer)>
        specifySymbolFile;
    /// "Select VQ5 User-Added Module" over the free slots' lower-case names; the choice (at most
    /// six characters); false when the window is closed.
    std::function<bool(const std::vector<std::string>& freeSlots,
                       unsigned userID,
                       const std::string& label,
                       const std::string& iconName,
                       std::string& choice)>
        selectUserAddedModule;
    /// The job-file chooser ("Job Files (*.vqx)") starting in a folder; false on Cancel.
    std::function<bool(const std::string& folder, std::string& path)> chooseJobFile;
    /// The directory chooser starting in a folder; false on Cancel.
    std::function<bool(const std::string& start, std::string& chosen)> chooseDirectory;
    /// The conversion-parameter dialog on the values; false on Cancel (values unchanged).
    std::function<bool(ConversionParameters& values)> editConversionParameters;
    /// A new conversion document gets its frame; a closed one loses it.
    std::function<void(CLoggerDoc*)> documentOpened;
    std::function<void(CLoggerDoc*)> documentClosing;
};

void setMigratorWindowLink(MigratorWindowLink link);
MigratorWindowLink& migratorWindowLink();

} // namespace tav
