// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job's global K-value model and its switches (KVAL, 30 bytes).
#pragma once

#include "previous/RODERE/gui/ModelBoxes.h"
#include "previous/dlggen4/gui/GenFrame.h"

#include <memory>
#include <string>

namespace vq4 {

class KVALDlg : public GenDlg
{
public:
    KVALDlg(int unitId, unsigned accessMode);

    /// The record's model code as the model name the box shows (before the dialog opens).
    void LoadModel(const void* record);
    /// After OK: the chosen name made the job's model and its code put in the record.
    void StoreModel(void* record);

protected:
    void DoDataExchange(tav::res::DataExchange& dx) override;
    bool OnInitDialog() override;

private:
    std::unique_ptr<KModelComboBox> m_modelBox;
    std::string m_model;
};

} // namespace vq4

extern "C" {
int DoKVALDlg(void* record, int unitId, unsigned accessMode);
int DoKVALTest();
}
