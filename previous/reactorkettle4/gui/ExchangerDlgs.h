// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's jacket, external-coil and internal-coil dialogs, the choice between a
/// jacket and an external coil for a utility inlet, and the two commands that keep one record
/// per utility inlet in the unit's slot lists (items 66 and 98).
#pragma once

#include "previous/dialogkit4/gui/BaseDlg.h"

#include <string>
#include <vector>

class NkObArray;

namespace vq4 {

class UnitOpDataArray;

/// Jacket (0) or external coil (1) for one inlet; a click on either closes the dialog.
class HeatExchangeTypeDlg : public BaseDlg
{
public:
    enum : int
    {
        TemplateId = 136,
        IdJacket = 4175,
        IdExtCoil = 4176,
    };
    HeatExchangeTypeDlg(unsigned streamID, unsigned accessMode);
    int m_Type = -1;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnNotify(int id, tav::res::Notify code) override;

private:
    unsigned m_streamID;
};

/// One field of an exchanger dialog: its control, label, edit kind (0 non-negative real of the
/// unit kind, 1 pressure, 2 temperature, 3 non-negative integer, 4 radio pair), unit kind and
/// the item of the record it shows.
struct ExchangerField
{
    int control;
    const char* label;
    int edit;
    int unitKind;
    unsigned item;
    const char* second = nullptr; ///< the second radio's label
};

/// The dialog of one jacket (kind 0), external coil (1) or internal coil (2); its geometry that
/// only serves the utility-side coefficient is closed while that coefficient is given.
class ExchangerDlg : public BaseDlg
{
public:
    ExchangerDlg(int kind, unsigned unitID, unsigned streamID, unsigned accessMode);
    static const std::vector<ExchangerField>& Fields(int kind);
    static int TemplateOf(int kind) { return 137 + kind; }
    /// The coefficient field and the fields that follow it (none for an internal coil).
    static int CoefficientOf(int kind) { return kind == 0 ? 4193 : kind == 1 ? 4206 : 0; }
    static std::vector<int> DependentsOf(int kind);

    std::vector<std::string> m_Texts; ///< one per field, radio pairs as their index text
    std::vector<int> m_Radios;        ///< one per field (radio pairs only)

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnNotify(int id, tav::res::Notify code) override;

private:
    void coefficientRule();
    int m_kind;
    unsigned m_unitID, m_streamID;
};

/// The dialogs of the three kinds by name.
class JacketDlg : public ExchangerDlg
{
public:
    JacketDlg(unsigned unitID, unsigned streamID, unsigned accessMode)
        : ExchangerDlg(0, unitID, streamID, accessMode)
    {}
};

class ExtCoilDlg : public ExchangerDlg
{
public:
    ExtCoilDlg(unsigned unitID, unsigned streamID, unsigned accessMode)
        : ExchangerDlg(1, unitID, streamID, accessMode)
    {}
};

class IntCoilDlg : public ExchangerDlg
{
public:
    IntCoilDlg(unsigned unitID, unsigned streamID, unsigned accessMode)
        : ExchangerDlg(2, unitID, streamID, accessMode)
    {}
};

int BatchJacketsCommand(unsigned, const std::string&, UnitOpDataArray*, NkObArray*, NkObArray*);
int BatchIntCoilsCommand(unsigned, const std::string&, UnitOpDataArray*, NkObArray*, NkObArray*);

} // namespace vq4
