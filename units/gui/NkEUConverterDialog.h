// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The quantity chooser of the unit converter: a list of quantities, each opening its conversion
/// sheet on a double-click.
#pragma once

#include "resources/sharedres/gui/ResourceDialog.h"

class NkEUConverterDialog : public tav::res::ResourceDialog
{
public:
    enum : int
    {
        IDD = 226,     ///< the chooser's dialog template
        IdList = 1140, ///< list of quantities
        IdCancel = 999,
        CmdReturn = 995,
        QuantityCount = 29, ///< number of quantities the chooser lists
    };

    NkEUConverterDialog();
    ~NkEUConverterDialog() override;

    /// The quantity identifiers of the list, in display order.
    static const int s_quantityList[QuantityCount];

    /// Index of the selected list line, -1 for none.
    int m_selection = -1;

protected:
    void DoDataExchange(tav::res::DataExchange& dx) override;
    /// Fills the list with the quantity names and puts the chooser where it was last.
    bool OnInitDialog() override;
    void OnCommand(int id) override;
    void OnNotify(int id, tav::res::Notify code) override;
    /// Saves the window placement under "EUCMDlg".
    void OnDestroy() override;

private:
    /// Opens the conversion sheet of the selected quantity over the chooser.
    void OnDblclkList();
};
