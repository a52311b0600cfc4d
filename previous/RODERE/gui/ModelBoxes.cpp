// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Model boxes and the plug-in registration commands.
#include "previous/RODERE/gui/ModelBoxes.h"

#include "basekit/FileNames.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkFile.h"
#include "platform/Host.h"
#include "previous/RODERE/ModelPlugins.h"
#include "previous/basekit4/NkResource.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/dialogkit4/gui/Choosers4.h"
#include "previous/dialogkit4/gui/FileDialogs4.h"
#include "resources/sharedres/gui/ResourceDialog.h"

#include <QFileInfo>

#include <algorithm>
#include <cctype>

namespace vq4 {

namespace {

/// The built-in names, then each registered name before the first item that compares greater
/// (byte-wise), or at the end.
void fill(QComboBox& box, const char* const* builtins, int count, const NkModelTable* table)
{
    // Clearing first lets the box be filled again without doubling its entries.
    box.clear();
    for (int i = 0; i < count; ++i)
        box.addItem(QString::fromUtf8(builtins[i]));
    // Without a table or a master array the loop does not run and the box keeps the built-in names
    // alone.
    const NkModelArray* master = table ? table->GetMasterTable() : nullptr;
    for (int m = 0; master && m < master->GetSize(); ++m) {
        const QByteArray name = QByteArray::fromStdString(master->GetModel(m)->GetModelName());
        int at = 0;
        // The built-in names keep their given order, so the search stops at the first greater item
        // even if the list is not sorted. With "Ideal", "SRK", "Peng" in the box, "Lee" goes to
        // index 1, before "SRK". A name equal to an existing item passes it and lands behind it.
        while (at < box.count() && !(box.itemText(at).toUtf8() > name))
            ++at;
        box.insertItem(at, QString::fromUtf8(name));
    }
}

void exchange(tav::res::DataExchange& dx, int nIDC, std::string& name)
{
    // A missing control, or one that is no combo box, leaves the name untouched in both
    // directions.
    auto* box = dx.dialog().itemAs<QComboBox>(nIDC);
    if (!box)
        return;
    if (dx.saving()) {
        const int sel = box->currentIndex();
        // Names are cut to 259 bytes here and in the comparison below, so a long item saved by
        // this function is found again on loading.
        name = sel < 0 ? std::string() : box->itemText(sel).toStdString().substr(0, 259);
        return;
    }
    // The first match wins, so a plug-in that shares its name with a built-in model, and is sorted
    // behind it, is not the one selected.
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).toStdString().substr(0, 259) == name) {
            box->setCurrentIndex(i);
            return;
        }
}

struct Registration
{
    unsigned title;
    const char* filter;
    // Passed as a function so that the registry is fetched when a plug-in is ready to be added,
    // not when the command starts.
    NkModelTable* (*table)();
};

// Both plug-in kinds share this loop. Binding must be constructible from a library name and a
// number and offer Failed, CheckAllFunctions, GetName and FreeDLL. The loop ends on a cancelled or
// empty choice or after a registration; other outcomes ask again.
template <class Binding>
void registerPlugin(const Registration& r)
{
    for (;;) {
        NkFileDialog dialog("", r.title, true, r.filter, nullptr, 6, nullptr);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        std::string path = dialog.selectedFiles().front().toStdString();
        // Only the file name gets the default extension and capitals: the folders of a Linux
        // path are named in the case they have.
        const std::size_t slash = path.find_last_of('/');
        // For "/opt/plug/abc.dll" the last slash is at 9, so capitals start at 10 and give
        // "/opt/plug/ABC.DLL". Without a slash the whole string is the file name.
        const std::size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
        if (path.find('.') == std::string::npos)
            path += GetDLLExt();
        std::transform(path.begin() + std::ptrdiff_t(nameAt), path.end(),
                       path.begin() + std::ptrdiff_t(nameAt),
                       [](unsigned char c) { return char(std::toupper(c)); });
        const std::string chosen = dialog.selectedFiles().front().toStdString();
        // A name typed in another case than the file's is found as typed.
        if (!NkFile::Exists(path) && NkFile::Exists(chosen))
            path = chosen;
        if (!NkFile::Exists(path)) {
            PrintfMsgBox(43043, path.c_str());
            continue;
        }
        // Below authority 6 the full path is kept; from 6 up just the file name as chosen, without
        // its folder. The same string is used for the trial binding and stored in the model, so
        // what was tested is what is registered.
        const std::string spec =
            GetUserAuthority() < 6
                ? path
                : QFileInfo(QString::fromStdString(chosen)).fileName().toStdString();
        Binding binding(spec, 0u);
        if (binding.Failed() || !binding.CheckAllFunctions())
            continue;
        // The name is copied before FreeDLL, because the returned text may lie in the library's
        // own memory. A null name becomes an empty one.
        const char* nameText = binding.GetName();
        const std::string name = nameText ? nameText : "";
        binding.FreeDLL();
        if (NkModelTable* table = r.table())
            table->AddModel(new NkModel(spec, name));
        PrintfMsgBox(43128, path.c_str(), name.c_str());
        return;
    }
}

void removePlugin(NkModelTable* table, unsigned question)
{
    if (!table)
        return;
    // Removal works on the editable table, whereas the model boxes list the master table, so a
    // model shown in a box need not be offered here.
    SelModelDlg dialog(43131, table->GetEditableTable(), "");
    if (dialog.DoModal() != 1)
        return;
    NkModelArray* editable = table->GetEditableTable();
    // Covers a dialog closed with OK but no row selected, as well as an index past the end.
    if (dialog.m_index < 0 || dialog.m_index >= editable->GetSize())
        return;
    NkModel* model = editable->GetModel(dialog.m_index);
    // The second button is the default, so pressing Enter at once keeps the model. The texts are
    // read from the model before it is deleted.
    if (PrintfMsgBoxStyle(tav::MbYesNo | tav::MbDefButton2, tav::MbIconQuestion, question,
                          model->GetDLLPath().c_str(), model->GetModelName().c_str()) == tav::IdYes)
        table->DeleteModel(model);
}

} // namespace

HModelComboBox::HModelComboBox()
    : NkComboBox(1124)
{}

bool HModelComboBox::SubclassDlgItem(unsigned id, tav::res::ResourceDialog* parent)
{
    return NkComboBox::SubclassDlgItem(id, parent);
}

void HModelComboBox::InitContents()
{
    // BuiltinHModelNames reports the number of names through n, which bounds the reading of the
    // returned array.
    int n = 0;
    const char* const* names = BuiltinHModelNames(n);
    fill(*this, names, n, GetHModelTable());
}

KModelComboBox::KModelComboBox()
    : NkComboBox(2128)
{}

bool KModelComboBox::SubclassDlgItem(unsigned id, tav::res::ResourceDialog* parent)
{
    return NkComboBox::SubclassDlgItem(id, parent);
}

void KModelComboBox::InitContents()
{
    int n = 0;
    const char* const* names = BuiltinKModelNames(n);
    fill(*this, names, n, GetKModelTable());
}

void DDX_CBHModelIndex(tav::res::DataExchange& dx, int nIDC, std::string& name)
{
    exchange(dx, nIDC, name);
}

void DDX_CBKModelIndex(tav::res::DataExchange& dx, int nIDC, std::string& name)
{
    exchange(dx, nIDC, name);
}

void NewKModelDLL()
{
    // The template argument decides which exports are checked, and the table function where the
    // model is added; the two must be of the same kind.
    registerPlugin<KModelDLL>({43057, " K-Model DLLs  *.DLL |*.DLL||", &GetKModelTable});
}

void NewHModelDLL()
{
    registerPlugin<HModelDLL>({43054, " H-Model DLLs  *.DLL |*.DLL||", &GetHModelTable});
}

void RemoveKModelDLL()
{
    removePlugin(GetKModelTable(), 43061);
}

void RemoveHModelDLL()
{
    removePlugin(GetHModelTable(), 43060);
}

} // namespace vq4
