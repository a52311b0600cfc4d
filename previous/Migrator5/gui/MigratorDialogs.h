// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The add-on's dialogs: the symbol file of a unit that the table cannot map, the module slot of
/// a user-added unit, the conversion parameters; and the installation of its windows (these
/// dialogs, the progress windows and the directory chooser) into the add-on's window link.
#pragma once

#include "previous/Migrator5/MigratorWindows.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;

/// "Specify VQ5 Symbol File" (template 131).
class SpecifySymbolFileDialog : public QDialog
{
public:
    SpecifySymbolFileDialog(unsigned userID,
                            const std::string& label,
                            const std::string& iconTitle,
                            const std::string& browseFolder,
                            const std::string& path,
                            QWidget* parent = nullptr);
    /// The path of the edit field and whether a file of that path exists (after OK).
    std::string GetPath() const;
    bool PathExists() const;

private:
    QLineEdit* m_path;
    std::string m_browseFolder;
};

/// "Select VQ5 User-Added Module" (template 325).
class SelectUserAddedModuleDialog : public QDialog
{
public:
    SelectUserAddedModuleDialog(const std::vector<std::string>& freeSlots,
                                unsigned userID,
                                const std::string& label,
                                const std::string& iconName,
                                QWidget* parent = nullptr);
    /// The choice, at most six characters.
    std::string GetChoice() const;

private:
    QComboBox* m_choice;
};

/// The conversion parameters: x and y origin (0 to 1000) and scale (0 to 10).
class VQ5ConvPars : public QDialog
{
public:
    explicit VQ5ConvPars(const tav::ConversionParameters& values, QWidget* parent = nullptr);
    tav::ConversionParameters GetValues() const;

private:
    QSpinBox* m_x;
    QSpinBox* m_y;
    QDoubleSpinBox* m_scale;
};

namespace tav {

/// Fills the add-on's window link with these dialogs and the progress windows; documents get
/// frames through the two functions given.
void installMigratorWindows(std::function<void(CLoggerDoc*)> opened,
                            std::function<void(CLoggerDoc*)> closing);

} // namespace tav
