// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The message box with user-defined buttons.
#include "app/gui/CustomMessageBox.h"

#include "app/gui/AppCommands.h"
#include "platform/Host.h"
#include "platform/Registry.h"
#include "resources/sharedres/ResourceChain.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <vector>

namespace tav::app {

const char* const CustomBoxCaptions[19] = {"&Abort",
                                           "Cancel",
                                           "&Continue",
                                           "Don't ask me again",
                                           "Don't tell me again",
                                           "Don't show again",
                                           "&Help",
                                           "&Ignore",
                                           "I&gnore All",
                                           "&No",
                                           "N&o to All",
                                           "OK",
                                           "Re&port",
                                           "&Retry",
                                           "&Skip",
                                           "S&kip All",
                                           "&Try Again",
                                           "&Yes",
                                           "Y&es to All"};

namespace {

/// The string-table ids of the captions, in the caption table's order.
constexpr unsigned CaptionIds[19] = {9005, 9002, 9009, 9010, 9011, 9012, 9006, 9003, 9017, 9008,
                                     9014, 9001, 9016, 9004, 9018, 9019, 9015, 9007, 9013};
enum Caption
{
    CAbort,
    CCancel,
    CContinue,
    CAsk,
    CTell,
    CShow,
    CHelp,
    CIgnore,
    CIgnoreAll,
    CNo,
    CNoAll,
    COk,
    CReport,
    CRetry,
    CSkip,
    CSkipAll,
    CTryAgain,
    CYes,
    CYesAll,
};

/// The check-box kinds and the two kinds of Escape.
constexpr int KindAsk = 1;
constexpr int KindTell = 2;
constexpr int KindShow = 4;
constexpr int KindHasCancel = 8;
constexpr int KindOkOnly = 16;

struct Button
{
    int id;
    int caption;
};

/// The buttons of a button set and the set's Escape kind.
std::vector<Button> buttonSet(std::uint32_t style, int& kind)
{
    const bool yesAll = (style & CmbYesToAll) != 0;
    const bool noAll = (style & CmbNoToAll) != 0;
    const auto yesNo = [&](bool cancel) {
        std::vector<Button> b {{6, CYes}};
        if (yesAll)
            b.push_back({CmbIdYesToAll, CYesAll});
        b.push_back({7, CNo});
        if (noAll)
            b.push_back({CmbIdNoToAll, CNoAll});
        if (cancel)
            b.push_back({2, CCancel});
        return b;
    };
    switch (style & 0xF) {
    case 0:
        kind |= KindOkOnly;
        return {{1, COk}};
    case 1:
        kind |= KindHasCancel;
        return {{1, COk}, {2, CCancel}};
    case 2:
        return {{3, CAbort}, {4, CRetry}, {5, CIgnore}};
    case 3:
        kind |= KindHasCancel;
        return yesNo(true);
    case 4:
        return yesNo(false);
    case 5:
        kind |= KindHasCancel;
        return {{4, CRetry}, {2, CCancel}};
    case 6:
        kind |= KindHasCancel;
        return {{2, CCancel}, {CmbIdTryAgain, CTryAgain}, {CmbIdContinue, CContinue}};
    case 7:
        return {{CmbIdContinue, CContinue}, {3, CAbort}};
    case 8:
        kind |= KindHasCancel;
        return {{CmbIdSkip, CSkip}, {CmbIdSkipAll, CSkipAll}, {2, CCancel}};
    case 9:
        kind |= KindHasCancel;
        return {{5, CIgnore}, {CmbIdIgnoreAll, CIgnoreAll}, {2, CCancel}};
    default:
        kind |= KindOkOnly;
        return {{1, COk}};
    }
}

std::string dialogSettingsKey(const std::string& subkey)
{
    return subkey.empty() ? std::string("Software\\DialogSettings")
                          : "Software\\" + subkey + "\\DialogSettings";
}

QStyle::StandardPixmap iconOf(std::uint32_t style)
{
    switch (style & 0xF0) {
    case 0x10:
        return QStyle::SP_MessageBoxCritical;
    case 0x20:
        return QStyle::SP_MessageBoxQuestion;
    case 0x40:
        return QStyle::SP_MessageBoxInformation;
    default:
        return QStyle::SP_MessageBoxWarning;
    }
}

class WallClock final : public CustomBoxClock
{
public:
    void everySecond(QObject* owner, std::function<void()> second) override
    {
        auto* timer = new QTimer(owner);
        QObject::connect(timer, &QTimer::timeout, owner, std::move(second));
        timer->start(1000);
    }
};

CustomBoxClock* s_boxClock = nullptr;

CustomBoxClock& boxClock()
{
    return s_boxClock ? *s_boxClock : RealCustomBoxClock();
}

class CustomBoxDialog : public QDialog
{
public:
    CustomBoxDialog(QWidget* parent,
                    const std::string& message,
                    const std::string& caption,
                    std::uint32_t style,
                    const CustomMessageBoxParams& p)
        : QDialog(parent)
        , m_message(message)
        , m_params(p)
    {
        setWindowTitle(QString::fromStdString(caption));
        setObjectName(QStringLiteral("CustomMessageBox"));
        setModal(true);
        if (style & CmbTopmost)
            setWindowFlag(Qt::WindowStaysOnTopHint);
        std::string captions[19];
        for (int k = 0; k < 19; ++k) {
            captions[k] = CustomBoxCaptions[k];
            if (p.useCustomCaptions && !p.captions[k].empty())
                captions[k] = p.captions[k];
            else if (!(style & CmbNoResources))
                if (const std::string text = res::loadString(CaptionIds[k]); !text.empty())
                    captions[k] = text;
            if (k == CShow && (style & CmbNoResources) && !p.useCustomCaptions)
                captions[k] = "Don't show this message again";
            captions[k] = captions[k].substr(0, 99);
        }
        if (!p.reportCaption.empty())
            captions[CReport] = p.reportCaption.substr(0, 99);

        auto* top = new QHBoxLayout;
        if (style & 0xF0) {
            auto* icon = new QLabel(this);
            icon->setObjectName(QStringLiteral("1000"));
            icon->setPixmap(this->style()->standardIcon(iconOf(style)).pixmap(32, 32));
            top->addWidget(icon, 0, Qt::AlignTop);
        }
        auto* text = new QLabel(QString::fromStdString(message), this);
        text->setObjectName(QStringLiteral("1001"));
        text->setWordWrap(true);
        text->setTextFormat(Qt::PlainText);
        top->addWidget(text, 1);

        // The buttons: the caller's captions (at most four), else the button set; then Help
        // and Report.
        std::vector<std::pair<int, std::string>> buttons;
        if (!p.customButtons.empty()) {
            std::size_t from = 0;
            for (int k = 0; k < 4 && from <= p.customButtons.size(); ++k) {
                const std::size_t end = p.customButtons.find('\n', from);
                buttons.push_back({CmbIdCustom1 + k, p.customButtons.substr(from, end - from)});
                if (end == std::string::npos)
                    break;
                from = end + 1;
            }
        } else {
            for (const Button& b : buttonSet(style, m_kind))
                buttons.push_back({b.id, captions[b.caption]});
        }
        if (style & CmbHelp)
            buttons.push_back({CmbIdHelp, captions[CHelp]});
        if (p.reportCallback)
            buttons.push_back({CmbIdReport, captions[CReport]});
        int defaultPosition = int((style & 0xF00) >> 8) + 1;
        if (defaultPosition > int(buttons.size()))
            defaultPosition = 1;

        // Centred, or at the right.
        auto* row = new QHBoxLayout;
        row->addStretch();
        for (std::size_t k = 0; k < buttons.size(); ++k) {
            auto* b = new QPushButton(QString::fromStdString(buttons[k].second), this);
            b->setObjectName(QString::number(buttons[k].first));
            b->setAutoDefault(false);
            const int id = buttons[k].first;
            connect(b, &QPushButton::clicked, this, [this, id] { onCommand(id); });
            row->addWidget(b);
            m_buttons.push_back(b);
            if (int(k) + 1 == defaultPosition) {
                b->setDefault(true);
                m_default = b;
                m_defaultId = id;
                m_defaultCaption = b->text();
            }
        }
        if (!(p.options & 1))
            row->addStretch();

        auto* layout = new QVBoxLayout(this);
        layout->addLayout(top);
        layout->addLayout(row);
        if (style & CmbDontAskAgain)
            m_kind |= KindAsk;
        else if (style & CmbDontTellAgain)
            m_kind |= KindTell;
        else if (style & CmbDontShowAgain)
            m_kind |= KindShow;
        if (m_kind & (KindAsk | KindTell | KindShow)) {
            const int index = (m_kind & KindAsk) ? CAsk : (m_kind & KindTell) ? CTell : CShow;
            m_check = new QCheckBox(QString::fromStdString(captions[index]), this);
            m_check->setObjectName(QString::number(CmbIdCheckBox));
            layout->addWidget(m_check);
        }
        if (p.disabledSeconds > 0) {
            for (QPushButton* b : m_buttons)
                if (b->objectName().toInt() <= 26)
                    b->setEnabled(false);
            m_disabledLeft = p.disabledSeconds;
        }
        if (m_default)
            m_default->setFocus();
        if (p.x != 0 || p.y != 0)
            move(p.x, p.y);
        // One clock for both: the countdown and the disabled time start together.
        if (p.countdownSeconds > 0 || p.disabledSeconds > 0)
            boxClock().everySecond(this, [this] { second(); });
        if (p.countdownSeconds > 0) {
            m_remaining = p.countdownSeconds;
            m_counting = true;
            tick();
        }
    }

    /// Whether the box may be closed without a button (Escape, the window's Close).
    bool closable() const { return (m_kind & (KindHasCancel | KindOkOnly)) != 0; }

protected:
    void reject() override
    {
        stopCountdown();
        if (m_kind & KindHasCancel)
            done(2);
        else if (m_kind & KindOkOnly)
            done(1);
    }

    void closeEvent(QCloseEvent* event) override
    {
        if (!closable()) {
            event->ignore();
            return;
        }
        event->ignore();
        reject();
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        stopCountdown();
        QDialog::mousePressEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            if (m_default && m_default->isEnabled())
                onCommand(m_defaultId);
            return;
        }
        QDialog::keyPressEvent(event);
    }

private:
    void stopCountdown()
    {
        if (!m_counting)
            return;
        m_counting = false;
        if (m_default)
            m_default->setText(m_defaultCaption);
    }

    /// A second of the box's clock has passed.
    void second()
    {
        if (m_disabledLeft > 0 && --m_disabledLeft == 0)
            for (QPushButton* b : m_buttons)
                b->setEnabled(true);
        if (m_counting)
            tick();
    }

    void tick()
    {
        if (m_remaining <= 0) {
            m_counting = false;
            if (m_default)
                m_default->setText(m_defaultCaption);
            finish(std::uint32_t(m_defaultId) + CmbTimeout);
            return;
        }
        if (m_default)
            m_default->setText(QStringLiteral("%1 = %2").arg(m_defaultCaption).arg(m_remaining));
        --m_remaining;
    }

    void onCommand(int id)
    {
        stopCountdown();
        if (id == CmbIdReport) {
            if (m_params.reportCallback)
                m_params.reportCallback(m_message, m_params.reportData);
            return;
        }
        if (id == CmbIdHelp) {
            WinHelp(unsigned(m_params.helpId));
            return;
        }
        if (id == 2) {
            reject();
            return;
        }
        finish(std::uint32_t(id));
    }

    void finish(std::uint32_t result)
    {
        if (m_check && m_check->isChecked()) {
            result |= (m_kind & KindAsk)    ? std::uint32_t(CmbDontAskAgain)
                      : (m_kind & KindTell) ? std::uint32_t(CmbDontTellAgain)
                                            : std::uint32_t(CmbDontShowAgain);
            if (!m_params.rememberedKey.empty())
                WriteSavedAnswer(m_params.registrySubkey, m_params.rememberedKey, result);
        }
        m_result = result;
        done(int(result & 0x7FFFFFFF));
    }

public:
    std::uint32_t result() const { return m_result; }
    /// Whether the box ended with a button (not by Escape or Close).
    std::uint32_t closedResult(int code) const
    {
        return m_result != 0 ? m_result : std::uint32_t(code);
    }

private:
    std::string m_message;
    CustomMessageBoxParams m_params;
    int m_kind = 0;
    std::vector<QPushButton*> m_buttons;
    QPushButton* m_default = nullptr;
    int m_defaultId = 1;
    QString m_defaultCaption;
    QCheckBox* m_check = nullptr;
    /// Whether the countdown runs; the seconds it has left, and those the buttons stay disabled.
    bool m_counting = false;
    int m_remaining = 0;
    int m_disabledLeft = 0;
    std::uint32_t m_result = 0;
};

} // namespace

CustomBoxClock& RealCustomBoxClock()
{
    static WallClock clock;
    return clock;
}

void SetCustomBoxClock(CustomBoxClock* clock)
{
    s_boxClock = clock;
}

std::uint32_t ReadSavedAnswer(const std::string& subkey, const std::string& key)
{
    if (key.empty())
        return 0;
    return reg::getDword(reg::Hive::CurrentUser, dialogSettingsKey(subkey), key).value_or(0);
}

void WriteSavedAnswer(const std::string& subkey, const std::string& key, std::uint32_t value)
{
    if (key.empty())
        return;
    reg::setDword(reg::Hive::CurrentUser, dialogSettingsKey(subkey), key, value);
}

std::uint32_t CustomMessageBox(QWidget* parent,
                               const std::string& message,
                               const std::string& caption,
                               std::uint32_t style,
                               const CustomMessageBoxParams* params)
{
    if (!parent)
        parent = QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                   : QApplication::activeWindow();
    if ((style & 0x10) && (style & CmbSystemModal))
        return host().messageBox(message, caption.empty() ? "Error" : caption, style & 0xFFFF);
    CustomMessageBoxParams p = params ? *params : CustomMessageBoxParams();
    if ((style & (CmbDontAskAgain | CmbDontTellAgain | CmbDontShowAgain)) &&
        !p.rememberedKey.empty()) {
        const std::uint32_t saved = ReadSavedAnswer(p.registrySubkey, p.rememberedKey);
        if (saved & (CmbDontAskAgain | CmbDontTellAgain | CmbDontShowAgain))
            return saved;
    }
    for (int* seconds : {&p.countdownSeconds, &p.disabledSeconds})
        if (*seconds >= 1000)
            *seconds = 10;
    if (!(style & CmbNoSound))
        host().beep();
    CustomBoxDialog box(parent, message, caption.empty() ? std::string("Error") : caption, style,
                        p);
    const int code = box.exec();
    return box.closedResult(code);
}

} // namespace tav::app
