// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dialogs with which the thermodynamic options bring in a CAPE-OPEN property package: the
/// choice of one package from the available ones, and the view of what a package offers. Both
/// are passive: the caller fills their members before showing them and reads the result after.
#pragma once

#include "resources/sharedres/gui/ResourceDialog.h"

#include <string>
#include <vector>

/// Choice of a thermodynamic and property package (dialog 156).
class selCOThmPPDlg : public tav::res::ResourceDialog
{
public:
    explicit selCOThmPPDlg(QWidget* parent = nullptr);
    ~selCOThmPPDlg() override;

    std::string m_selection;             ///< the chosen package (result)
    std::vector<std::string> m_packages; ///< the available packages (filled by the caller)

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
};

/// What a package offers: identification, components with their constants, properties and
/// phases (dialog 158). The six component arrays are parallel.
class coPackageDlg : public tav::res::ResourceDialog
{
public:
    explicit coPackageDlg(QWidget* parent = nullptr);
    ~coPackageDlg() override;

    std::string m_name;
    std::vector<std::string> m_compNames;
    std::vector<std::string> m_casNumbers;
    std::vector<std::string> m_formulae;
    std::vector<std::string> m_compIds;
    std::vector<std::string> m_boilingPoints;
    std::vector<std::string> m_molWeights;
    std::vector<std::string> m_properties;
    std::vector<std::string> m_phases;
    std::string m_version;
    std::string m_description;
    std::string m_coVersion;
    std::string m_vendorURL;
    std::string m_helpURL;
    std::string m_about;

protected:
    bool OnInitDialog() override;
};
