// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The add-on's dialogs and window link.
#include "previous/Migrator5/gui/MigratorDialogs.h"

#include "basekit/gui/NkProgress.h"
#include "platform/Files.h"
#include "previous/Migrator5/gui/VQ5Progress.h"
#include "previous/dialogkit4/gui/FileDialogs4.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

/// A progress window as the add-on drives it.
template <class Window>
class ProgressAdapter : public tav::MigratorProgress
{
public:
    ProgressAdapter(const std::string& message, unsigned total, const char* title)
        : m_window(message, total)
    {
        if (title) {
            m_window.setWindowTitle(title);
            m_window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
            m_window.show();
        }
    }
    void UpdateProgress(unsigned position) override { m_window.UpdateProgress(position); }
    void SetMessage(const std::string& message) override { m_window.setItemText(1134, message); }
    Window& window() { return m_window; }

private:
    Window m_window;
};

} // namespace

SpecifySymbolFileDialog::SpecifySymbolFileDialog(unsigned userID,
                                                 const std::string& label,
                                                 const std::string& iconTitle,
                                                 const std::string& browseFolder,
                                                 const std::string& path,
                                                 QWidget* parent)
    : QDialog(parent)
    , m_path(new QLineEdit(text(path)))
    , m_browseFolder(browseFolder)
{
    setWindowTitle("Specify VQ5 Symbol File");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("To convert the following VQ4 unit:"));
    layout->addWidget(new QLabel(QString("VQ4 unit ID:  %1").arg(userID)));
    layout->addWidget(
        new QLabel(label.empty() ? QString("VQ4 unit label:") : "VQ4 unit label:  " + text(label)));
    layout->addWidget(new QLabel("VQ4 unit icon title:  " + text(iconTitle)));
    layout->addWidget(new QLabel("Specify a VQ5 symbol file"));
    layout->addWidget(m_path);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QPushButton* browse = buttons->addButton("Browse", QDialogButtonBox::ActionRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString chosen =
            QFileDialog::getOpenFileName(this, "Find VQ5 Symbol File", text(m_browseFolder),
                                         " VQ5 Symbol Files  *.sym (*.sym);; All Files  *.* (*)");
        if (!chosen.isEmpty())
            m_path->setText(chosen);
    });
}

std::string SpecifySymbolFileDialog::GetPath() const
{
    return m_path->text().toStdString();
}

bool SpecifySymbolFileDialog::PathExists() const
{
    return tav::fileExists(GetPath());
}

SelectUserAddedModuleDialog::SelectUserAddedModuleDialog(const std::vector<std::string>& freeSlots,
                                                         unsigned userID,
                                                         const std::string& label,
                                                         const std::string& iconName,
                                                         QWidget* parent)
    : QDialog(parent)
    , m_choice(new QComboBox)
{
    setWindowTitle("Select VQ5 User-Added Module");
    m_choice->setEditable(true);
    for (const std::string& slot : freeSlots)
        m_choice->addItem(text(slot));
    m_choice->setCurrentIndex(freeSlots.empty() ? -1 : 0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Select a VQ5 unit -->"));
    layout->addWidget(m_choice);
    layout->addWidget(new QLabel("to represent the following VQ4 unit"));
    layout->addWidget(new QLabel(QString("VQ4 unit ID:  %1").arg(userID)));
    layout->addWidget(new QLabel("VQ4 unit label:" + text(label)));
    layout->addWidget(new QLabel("VQ4 unit type:" + text(iconName)));
    auto* note = new QLabel(
        "    This unit is a user-added module in VQ4. It may be mapped to a chosen module in VQ5. "
        "The graphics and unit data will be preversed. However, you need to rebuild your module "
        "in VQ5.");
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

std::string SelectUserAddedModuleDialog::GetChoice() const
{
    return m_choice->currentText().toStdString().substr(0, 6);
}

VQ5ConvPars::VQ5ConvPars(const tav::ConversionParameters& values, QWidget* parent)
    : QDialog(parent)
    , m_x(new QSpinBox)
    , m_y(new QSpinBox)
    , m_scale(new QDoubleSpinBox)
{
    setWindowTitle("Conversion Parameters");
    m_x->setRange(0, 1000);
    m_y->setRange(0, 1000);
    m_scale->setRange(0.0, 10.0);
    m_scale->setDecimals(4);
    m_x->setValue(values.m_xOrigin);
    m_y->setValue(values.m_yOrigin);
    m_scale->setValue(double(values.m_scale));
    auto* form = new QFormLayout(this);
    form->addRow("X origin", m_x);
    form->addRow("Y origin", m_y);
    form->addRow("Scale", m_scale);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

tav::ConversionParameters VQ5ConvPars::GetValues() const
{
    tav::ConversionParameters v;
    v.m_xOrigin = m_x->value();
    v.m_yOrigin = m_y->value();
    v.m_scale = float(m_scale->value());
    return v;
}

namespace tav {

void installMigratorWindows(std::function<void(CLoggerDoc*)> opened,
                            std::function<void(CLoggerDoc*)> closing)
{
    MigratorWindowLink link;
    link.openVQ5Progress = [](const std::string& message, unsigned total) {
        return std::unique_ptr<MigratorProgress>(
            new ProgressAdapter<VQ5Progress>(message, total, nullptr));
    };
    link.openImportProgress = [](const std::string& message, unsigned total) {
        return std::unique_ptr<MigratorProgress>(
            new ProgressAdapter<NkProgress>(message, total, "VQ5 Import Progress Report"));
    };
    link.specifySymbolFile = [](unsigned userID, const std::string& label, const std::string& title,
                                const std::string& folder, SymbolFileAnswer& answer) {
        SpecifySymbolFileDialog dialog(userID, label, title, folder, answer.path,
                                       QApplication::activeWindow());
        if (dialog.exec() != QDialog::Accepted)
            return false;
        answer.path = dialog.GetPath();
        answer.exists = dialog.PathExists();
        return true;
    };
    link.selectUserAddedModule = [](const std::vector<std::string>& free, unsigned userID,
                                    const std::string& label, const std::string& icon,
                                    std::string& choice) {
        SelectUserAddedModuleDialog dialog(free, userID, label, icon, QApplication::activeWindow());
        if (dialog.exec() != QDialog::Accepted)
            return false;
        choice = dialog.GetChoice();
        return true;
    };
    link.chooseDirectory = [](const std::string& start, std::string& chosen) {
        vq4::NkDirDialog dialog(start, 61446, 2);
        return dialog.exec() == QDialog::Accepted && dialog.GetSelectedDirectory(chosen);
    };
    link.chooseJobFile = [](const std::string& folder, std::string& path) {
        const QString chosen =
            QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), text(folder),
                                         "Job Files (*.vqx);;All Files (*.*)");
        path = chosen.toStdString();
        return !chosen.isEmpty();
    };
    link.editConversionParameters = [](ConversionParameters& values) {
        VQ5ConvPars dialog(values, QApplication::activeWindow());
        if (dialog.exec() != QDialog::Accepted)
            return false;
        values = dialog.GetValues();
        return true;
    };
    link.documentOpened = std::move(opened);
    link.documentClosing = std::move(closing);
    setMigratorWindowLink(std::move(link));
}

} // namespace tav
