// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job's global enthalpy model and its switches (ENTH, 14 bytes).
#pragma once

#include "previous/RODERE/gui/ModelBoxes.h"
#include "previous/dlggen4/gui/GenFrame.h"

#include <memory>
#include <string>

namespace vq4 {

class ENTHDlg : public GenDlg
{
public:
    ENTHDlg(int unitId, unsigned accessMode);

    /// The record's model code as the model name the box shows (before the dialog opens).
    void LoadModel(const void* record);
    /// After OK: the chosen name made the job's model and its code put in the record.
    void StoreModel(void* record);

protected:
    void DoDataExchange(tav::res::DataExchange& dx) override;
    bool OnInitDialog() override;

private:
    std::unique_ptr<HModelComboBox> m_modelBox;
    std::string m_model;
};

} // namespace vq4

extern "C" {
int DoENTHDlg(void* record, int unitId, unsigned accessMode);
int DoENTHTest();
}
