// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The assembly selection dialog: the titles of an array's assemblies, sorted without regard to
/// case, and a preview of the selected one.
#pragma once

#include "previous/dialogkit4/gui/BaseDlg.h"

#include <vector>

namespace vq4 {

class NkAssemblyArray;

class NkSelAssembly : public BaseDlg
{
public:
    enum : int
    {
        IDD = 216,
        IdList = 1073,
        IdPreview = 1048,
    };

    NkSelAssembly(NkAssemblyArray* array, unsigned captionId);

    /// 1 for OK (or a double click on an entry), 2 for Cancel.
    int DoModal();

    /// The array index of the chosen assembly.
    int m_selectedIndex = -1;

protected:
    bool OnInitDialog() override;
    void OnNotify(int id, tav::res::Notify code) override;
    void OnOK() override;
    void OnDestroy() override;
    /// The list's selection changed: the chosen index and the preview follow.
    void OnSelchangeAssemblyArray();
    /// A double click on a title: the same as OK.
    void OnDblclkAssemblyArray();

private:
    void drawPreview();

    NkAssemblyArray* m_array;
    unsigned m_captionId;
    std::vector<int> m_indexOfRow;
};

/// Installs this dialog as the one the assembly commands choose an assembly in; the window
/// layer's install calls it.
void InstallAssemblySelector();

} // namespace vq4
