// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The validating edit fields: typed characters by kind, paste, length limits, menu states and
/// data exchange.
#include "editkit/gui/NkEdit.h"

#include "resources/sharedres/SharedRes.h"
#include "resources/sharedres/gui/ResourceDialog.h"
#include "testing/TempHome.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

namespace {

QApplication& app()
{
    static int argc = 1;
    static char name[] = "editkit_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

/// Types a text key by key, as the keyboard would.
void type(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        int key = c.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

void pressKey(QWidget* w,
              int key,
              Qt::KeyboardModifiers mods = Qt::NoModifier,
              const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
}

enum class Kind
{
    Plain,
    PosInt,
    Float,
    FileName,
    FileSpec,
    PathSpec
};

std::unique_ptr<NkEdit> make(Kind kind)
{
    switch (kind) {
    case Kind::PosInt:
        return std::make_unique<NkPosIntEdit>();
    case Kind::Float:
        return std::make_unique<NkFloatEdit>();
    case Kind::FileName:
        return std::make_unique<NkFileNameEdit>();
    case Kind::FileSpec:
        return std::make_unique<NkFileSpecEdit>();
    case Kind::PathSpec:
        return std::make_unique<NkPathSpecEdit>();
    case Kind::Plain:
        break;
    }
    struct Plain : NkEdit
    {
        Plain()
            : NkEdit(0, 0)
        {}
    };
    return std::make_unique<Plain>();
}

struct TypingCase
{
    const char* name;
    Kind kind;
    const char* typed;
    const char* kept;
};

class Typing : public testing::TestWithParam<TypingCase>
{
};

TEST_P(Typing, KeepsOnlyTheCharactersOfItsKind)
{
    app();
    const TypingCase& c = GetParam();
    auto edit = make(c.kind);
    type(edit.get(), QString::fromUtf8(c.typed));
    EXPECT_EQ(edit->text().toStdString(), c.kept);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds,
    Typing,
    testing::Values(
        TypingCase {"PlainTakesAll", Kind::Plain, "a.b:c\\-?*", "a.b:c\\-?*"},
        TypingCase {"PosIntDigits", Kind::PosInt, "0123456789", "0123456789"},
        TypingCase {"PosIntRefusesSignDotLetters", Kind::PosInt, "1-2.3a4E", "1234"},
        TypingCase {"PosIntLetsSpaceThrough", Kind::PosInt, "1 2", "1 2"},
        TypingCase {"FloatExponent", Kind::Float, "1.5e-3", "1.5e-3"},
        TypingCase {"FloatComma", Kind::Float, "-2,5", "-2,5"},
        TypingCase {"FloatRefusesX", Kind::Float, "1x2E+5", "12E+5"},
        TypingCase {"FileNameSymbols", Kind::FileName, "a!@#$%^&()_-{}'~`Z9",
                    "a!@#$%^&()_-{}'~`Z9"},
        TypingCase {"FileNameRefusesPathChars", Kind::FileName, "a.b:c\\d/e*f?g", "abcdefg"},
        TypingCase {"FileNameTakesAccentedLetters", Kind::FileName, "caf\xC3\xA9",
                    "caf"
                    "\xC3\xA9"},
        TypingCase {"FileSpecTakesDot", Kind::FileSpec, "job.vqx:", "job.vqx"},
        TypingCase {"PathSpecTakesColonBackslash", Kind::PathSpec, "C:\\jobs\\a.vqx*",
                    "C:\\jobs\\a.vqx"},
        TypingCase {"PathSpecTakesSlash", Kind::PathSpec, "/home/me/a.vqx?", "/home/me/a.vqx"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(NkEdit, ControlKeysPassTheFilter)
{
    app();
    NkPosIntEdit edit;
    type(&edit, "123");
    pressKey(&edit, Qt::Key_Backspace, Qt::NoModifier, QString(QChar(8)));
    EXPECT_EQ(edit.text(), "12");
    EXPECT_TRUE(NkEdit::IgnoreChar(8));
    EXPECT_TRUE(NkEdit::IgnoreChar(9));
    EXPECT_TRUE(NkEdit::IgnoreChar(13));
    EXPECT_TRUE(NkEdit::IgnoreChar(32));
    EXPECT_FALSE(NkEdit::IgnoreChar(33));
}

TEST(NkEdit, PasteBypassesTheFilter)
{
    app();
    NkPosIntEdit edit;
    QApplication::clipboard()->setText("a.b:-1");
    pressKey(&edit, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
    EXPECT_EQ(edit.text(), "a.b:-1");
    edit.clear();
    edit.OnEditPaste();
    EXPECT_EQ(edit.text(), "a.b:-1");
}

TEST(NkEdit, DialogItemsStopAtTheirLengthLimits)
{
    app();
    tav::test::TempHome home;
    tav::res::ResourceDialog dialog(275);
    dialog.createControls();
    NkFileNameEdit name;
    ASSERT_TRUE(name.SubclassDlgItem(1074, &dialog));
    EXPECT_EQ(dialog.item(1074), &name);
    type(&name, QString(40, QLatin1Char('x')));
    EXPECT_EQ(name.text().size(), 32);

    tav::res::ResourceDialog second(275);
    NkFileSpecEdit spec;
    ASSERT_TRUE(spec.SubclassDlgItem(1074, &second));
    type(&spec, "abcdefgh.vqxyz");
    EXPECT_EQ(spec.text(), "abcdefgh.vqx");

    NkFileNameEdit missing;
    EXPECT_FALSE(missing.SubclassDlgItem(4242, &second));
}

TEST(NkEdit, ReadOnlyKeepsOnlyCopyEnabled)
{
    app();
    NkFloatEdit edit(7);
    EXPECT_EQ(edit.GetUnitkit(), 7);
    edit.setText("12.5");
    edit.setText("12.75"); // leaves something to undo
    QApplication::clipboard()->setText("1");
    edit.selectAll();
    EXPECT_TRUE(edit.OnUpdateEditCut());
    EXPECT_TRUE(edit.OnUpdateEditPaste());
    edit.ReadOnly(true);
    EXPECT_EQ(edit.GetState(), 15u | NkEdit::StReadOnly | NkEdit::StReadOnlyWanted);
    edit.selectAll();
    EXPECT_TRUE(edit.OnUpdateEditCopy());
    EXPECT_FALSE(edit.OnUpdateEditCut());
    EXPECT_FALSE(edit.OnUpdateEditClear());
    EXPECT_FALSE(edit.OnUpdateEditPaste());
    EXPECT_FALSE(edit.OnUpdateEditUndo());
    EXPECT_TRUE(edit.OnUpdateEditSelectAll());
    edit.setText("");
    EXPECT_FALSE(edit.OnUpdateEditSelectAll());
}

TEST(NkEdit, ContextMenuShowsConverterItemsDisabled)
{
    app();
    NkPosIntEdit edit;
    edit.setText("42");
    edit.selectAll();
    std::unique_ptr<QMenu> menu(edit.CreateContextMenu(nullptr));
    ASSERT_TRUE(menu);
    QStringList texts;
    std::map<unsigned, bool> enabled;
    for (QAction* a : menu->actions()) {
        texts << (a->isSeparator() ? QString("-") : a->text());
        if (!a->isSeparator())
            enabled[a->data().toUInt()] = a->isEnabled();
    }
    EXPECT_EQ(texts.join("|").toStdString(), "&EU Converter\tF6|Calculato&R\tF7|-|&Undo|-|Cu&t|"
                                             "&Copy|&Paste|&Delete|-|Select &All");
    EXPECT_FALSE(enabled[42935]);
    EXPECT_FALSE(enabled[42940]);
    EXPECT_TRUE(enabled[NkCmdEditCopy]);
    EXPECT_TRUE(enabled[NkCmdEditSelectAll]);
}

TEST(NkEdit, StateWordFollowsEnableVisibleReadOnly)
{
    app();
    NkPosIntEdit edit;
    EXPECT_EQ(edit.GetState(), 15u);
    QRect area(1, 2, 3, 4);
    EXPECT_FALSE(edit.Visible(area, true));
    EXPECT_EQ(area, QRect(1, 2, 3, 4));
    EXPECT_TRUE(edit.Visible(area, false));
    EXPECT_EQ(edit.GetState(), 3u);
    edit.Enable(false);
    EXPECT_EQ(edit.GetState(), 0u);
    EXPECT_FALSE(edit.isEnabled());
    edit.Enable(true);
    EXPECT_EQ(edit.GetState(), 3u);
}

class RefusingEdit : public NkPosIntEdit
{
public:
    bool Validate(std::string& text) override { return text.size() < 3; }
};

class ExchangeDialog : public tav::res::ResourceDialog
{
public:
    ExchangeDialog()
        : ResourceDialog(275)
    {}
    std::string value;

protected:
    void DoDataExchange(tav::res::DataExchange& dx) override { DDX_NkEditText(dx, 1074, value); }
};

TEST(NkEdit, DataExchangeEmptiesARefusedValue)
{
    app();
    ExchangeDialog dialog;
    RefusingEdit edit;
    ASSERT_TRUE(edit.SubclassDlgItem(1074, &dialog));
    dialog.value = "12";
    ASSERT_TRUE(dialog.UpdateData(false));
    EXPECT_EQ(edit.text(), "12");
    edit.setText("1234");
    EXPECT_FALSE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.value, "");
    edit.setText("99");
    EXPECT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.value, "99");
}

} // namespace
