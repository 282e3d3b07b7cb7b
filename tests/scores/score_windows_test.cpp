// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "scores/high_score_window.h"
#include "scores/score_panel.h"

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

#include "scores/high_score.h"
#include "support/fake_prompts.h"

namespace {

// A score list of the test's own.
class ScoreWindowTest : public ::testing::Test {
protected:
    // Declared before HighScores because that is constructed from it; members are destroyed in
    // reverse order, so it also outlives the state.
    FakePrompts prompts;
    HighScoreState HighScores{prompts};
};

// Where in the memo's line the text after the last tab starts.
qreal LastColumnX(QPlainTextEdit* memo, int line)
{
    // The line is a block number: 0 is the heading and 1 the first record.
    const QTextBlock block = memo->document()->findBlockByNumber(line);
    // Called for its side effect, not its result: a plain text document lays its blocks out
    // lazily, and until this one is laid out the block may have no line to measure below.
    memo->document()->documentLayout()->blockBoundingRect(block);
    // For "1.\tИван\t\t\t120" the last tab is at 9, so the points start at 10. With no tab
    // lastIndexOf gives -1 and the position falls to 0, the start of the line.
    const int at = static_cast<int>(block.text().lastIndexOf(QLatin1Char('\t'))) + 1;
    return block.layout()->lineForTextPosition(at).cursorToX(at);
}

TEST_F(ScoreWindowTest, WindowHasItsCaptionSizeAndControls)
{
    TForm5 form(HighScores);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Лучшие результаты"));
    EXPECT_EQ(form.size(), QSize(428, 273));
    EXPECT_EQ(form.font().pixelSize(), 11);
    EXPECT_TRUE(form.windowFlags() & Qt::Tool);
    EXPECT_EQ(form.Memo1->geometry(), QRect(8, 8, 412, 225));
    EXPECT_TRUE(form.Memo1->isReadOnly());
    EXPECT_EQ(form.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(form.Button1->text(), QStringLiteral("Хорошо"));
    // The right edge, 345 + 75 = 420, is that of the memo, 8 + 412; 8 pixels stay free to the
    // right and below in the 428 by 273 window.
    EXPECT_EQ(form.Button1->geometry(), QRect(345, 240, 75, 25));
    EXPECT_TRUE(form.Button1->isDefault());
}

TEST_F(ScoreWindowTest, ActivationRefillsTheListWithTheBestTen)
{
    TForm5 form(HighScores);
    form.FormActivate();
    // With no records the heading stands alone, with no line break after it.
    EXPECT_EQ(form.Memo1->toPlainText(), QStringLiteral("Место\tИмя пользователя\t\tСчёт"));

    HighScores.InsertScore({QStringLiteral("Иван"), 120});
    // Thirteen records in all, 120 and then 0 to 11, so three must drop out. Place 1 goes to 120
    // and place n to 13 - n points, which leaves 3 points at place 10.
    for (int i = 0; i < 12; ++i)
        HighScores.InsertScore({QStringLiteral("Пользователь"), i});
    form.FormActivate();
    const QStringList lines = form.Memo1->toPlainText().split(QLatin1Char('\n'));
    // The heading and ten records. An ASSERT, because the indexes below would run past a shorter
    // list.
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0], QStringLiteral("Место\tИмя пользователя\t\tСчёт"));
    EXPECT_EQ(lines[1], QStringLiteral("1.\tИван\t\t\t120"));
    EXPECT_EQ(lines[10], QStringLiteral("10.\tПользователь\t\t\t3"));
}

TEST_F(ScoreWindowTest, OpeningTheWindowShowsTheCurrentList)
{
    // The window is made before the record goes in, so a list read only in the constructor would
    // fail here.
    TForm5 form(HighScores);
    HighScores.InsertScore({QStringLiteral("Ольга"), 9});
    form.show();
    EXPECT_TRUE(form.Memo1->toPlainText().endsWith(QStringLiteral("1.\tОльга\t\t\t9")));
    form.hide();
    // 10 points beat Ольга's 9, so the new name must take first place when the same window is
    // shown again. Her line now follows it, hence contains and not endsWith.
    HighScores.InsertScore({QStringLiteral("Пётр"), 10});
    form.show();
    EXPECT_TRUE(form.Memo1->toPlainText().contains(QStringLiteral("1.\tПётр\t\t\t10")));
}

TEST_F(ScoreWindowTest, ScoreColumnLinesUpWithItsHeading)
{
    // The cases that strain the tab stops: a short name, the default one, an empty one and a run
    // of very wide letters.
    const QString names[] = {QStringLiteral("Иван"), QStringLiteral("Пользователь"), QString(),
                             QStringLiteral("ШШШШШШШШШШШШШШШШШШШШ")};
    for (const QString& name : names) {
        HighScores = HighScoreState(prompts);
        HighScores.InsertScore({name, 123456});
        HighScores.InsertScore({QStringLiteral("Я"), 7});
        TForm5 form(HighScores);
        form.show();
        const qreal heading = LastColumnX(form.Memo1, 0);
        // The tolerance lets a difference of one pixel pass, with a little over for floating
        // point.
        EXPECT_NEAR(LastColumnX(form.Memo1, 1), heading, 1.01) << name.toStdString();
        EXPECT_NEAR(LastColumnX(form.Memo1, 2), heading, 1.01) << name.toStdString();
        // All of it stays inside the memo.
        EXPECT_LT(heading + 60, form.Memo1->viewport()->width()) << name.toStdString();
    }
}

TEST_F(ScoreWindowTest, OkButtonEnterAndEscCloseTheWindow)
{
    for (int way = 0; way < 3; ++way) {
        TForm5 form(HighScores);
        form.show();
        // Without this a window that never opened would pass the check for a closed one.
        ASSERT_TRUE(form.isVisible());
        if (way == 0)
            QTest::mouseClick(form.Button1, Qt::LeftButton);
        else
            QTest::keyClick(&form, way == 1 ? Qt::Key_Return : Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible()) << way;
    }
}

TEST_F(ScoreWindowTest, PanelStartsHiddenAndDisabledWithItsControls)
{
    ScorePanel panel(HighScores);
    EXPECT_TRUE(panel.isHidden());
    EXPECT_FALSE(panel.isEnabled());
    EXPECT_EQ(panel.size(), QSize(233, 97));
    EXPECT_EQ(panel.Label1->text(), QStringLiteral("Добавление в список результатов"));
    EXPECT_EQ(panel.Label1->pos(), QPoint(8, 0));
    EXPECT_EQ(panel.Label3->pos(), QPoint(8, 38));
    // Every text shows whole, and the name label stays clear of the name field.
    for (QLabel* label : {panel.Label1, panel.Label2, panel.Label3})
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->objectName().toStdString();
    EXPECT_LE(panel.Label1->geometry().right(), 233);
    // The label starts at 8 and the field at 61, so the text must need less than 53 pixels. The
    // size hint is what the text needs, whatever width the label was given.
    EXPECT_LT(panel.Label3->x() + panel.Label3->sizeHint().width(), panel.Edit1->x());
    EXPECT_EQ(panel.Label3->text(), QStringLiteral("Ваше имя"));
    EXPECT_EQ(panel.Edit1->text(), QStringLiteral("Пользователь"));
    EXPECT_EQ(panel.Edit1->geometry(), QRect(61, 38, 164, 21));
    EXPECT_EQ(panel.Button1->text(), QStringLiteral("Сохранить"));
    EXPECT_EQ(panel.Button1->geometry(), QRect(152, 65, 73, 25));
    EXPECT_EQ(panel.Button2->text(), QStringLiteral("Отмена"));
    EXPECT_EQ(panel.Button2->geometry(), QRect(71, 65, 75, 25));
    // Tab goes from the name to Save and then to Cancel, though Cancel stands to the left of Save.
    EXPECT_EQ(panel.Edit1->nextInFocusChain(), panel.Button1);
    EXPECT_EQ(panel.Button1->nextInFocusChain(), panel.Button2);
}

// Types text into widget a character at a time, each as one key whose text it is, as a keyboard of
// any layout (or an input method) sends it.
void Type(QWidget* widget, const QString& text)
{
    // Split by code point and not by UTF-16 unit, so an emoji arrives as one key with both its
    // surrogates. Key_unknown leaves the text alone to say what was typed.
    for (const char32_t c : text.toUcs4())
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString::fromUcs4(&c, 1), Qt::NoModifier);
}

// The main window behind the panel, counting the keys that reach it.
class KeyCountingWindow : public QWidget {
public:
    // Qt hands a key press that a child does not accept up to its parent, so a press the panel
    // lets through is counted here.
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        ++keys;
        QWidget::keyPressEvent(event);
    }
};

// The panel inside a shown window, over the score list of the base fixture. The base's members
// outlive the window declared here, so the list is still there when the window and its panel are
// destroyed.
class ScorePanelTest : public ScoreWindowTest {
protected:
    void SetUp() override
    {
        ScoreWindowTest::SetUp();
        window.resize(330, 630);
        // The window is the parent and deletes the panel, so the fixture must not.
        panel = new ScorePanel(HighScores, &window);
        // A child counts as visible only while its window is shown, so the isVisible checks depend
        // on this.
        window.show();
        window.activateWindow();
    }

    KeyCountingWindow window;
    ScorePanel* panel = nullptr;
};

TEST_F(ScorePanelTest, ShowingTheResultFocusesTheSelectedName)
{
    panel->ShowResult(1234567);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->isEnabled());
    EXPECT_EQ(panel->Label2->text(), QStringLiteral("Ваш счёт: 1234567"));
    // The label must have grown to fit the number it has just been given.
    EXPECT_GE(panel->Label2->width(), panel->Label2->sizeHint().width());
    EXPECT_EQ(panel->Label2->pos(), QPoint(8, 19));
    // Asks for the window's own focus widget, which, unlike hasFocus, does not depend on the
    // desktop making the window active.
    EXPECT_EQ(window.focusWidget(), panel->Edit1);
    EXPECT_EQ(panel->Edit1->selectedText(), QStringLiteral("Пользователь"));
}

TEST_F(ScorePanelTest, SaveRecordsTheNameAndHidesThePanel)
{
    int closed = 0;
    QObject::connect(panel, &ScorePanel::Closed, [&closed] { ++closed; });
    panel->ShowResult(300);
    panel->Edit1->setText(QStringLiteral("Анастасия-Екатерина Длинная"));
    QTest::mouseClick(panel->Button1, Qt::LeftButton);
    ASSERT_EQ(HighScores.ScoreList.size(), 1u);
    // Cut to 20 characters: 9 + 1 + 9 letters and hyphen, and then the space, which is kept and
    // not trimmed.
    EXPECT_EQ(HighScores.ScoreList.front().PlayerName, QStringLiteral("Анастасия-Екатерина "));
    EXPECT_EQ(HighScores.ScoreList.front().Points, 300);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_FALSE(panel->isEnabled());
    EXPECT_EQ(closed, 1);
    // A second press cannot happen: the button went away with the panel.
    QTest::mouseClick(panel->Button1, Qt::LeftButton);
    EXPECT_EQ(HighScores.ScoreList.size(), 1u);
}

TEST_F(ScorePanelTest, EnterInTheNameFieldSaves)
{
    panel->ShowResult(50);
    panel->Edit1->setText(QStringLiteral("Вера"));
    QTest::keyClick(panel->Edit1, Qt::Key_Return);
    ASSERT_EQ(HighScores.ScoreList.size(), 1u);
    EXPECT_EQ(HighScores.ScoreList.front().PlayerName, QStringLiteral("Вера"));
    EXPECT_TRUE(panel->isHidden());
}

TEST_F(ScorePanelTest, CancelRecordsNothingAndTheNameIsKeptForNextTime)
{
    panel->ShowResult(70);
    panel->Edit1->setText(QStringLiteral("Гоша"));
    QTest::mouseClick(panel->Button2, Qt::LeftButton);
    EXPECT_TRUE(HighScores.ScoreList.empty());
    EXPECT_TRUE(panel->isHidden());
    EXPECT_FALSE(panel->isEnabled());

    panel->ShowResult(80);
    // The name outlives the cancel, while the score line below is made anew from 80.
    EXPECT_EQ(panel->Edit1->text(), QStringLiteral("Гоша"));
    EXPECT_EQ(panel->Label2->text(), QStringLiteral("Ваш счёт: 80"));
    panel->HideScorePanel();
    EXPECT_TRUE(panel->isHidden());
    EXPECT_TRUE(HighScores.ScoreList.empty());
}

// Enter and Esc put the panel away, on whichever of its controls they are pressed, and go no further:
// the window behind would take them for its own keys.
struct PanelKeyCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    // The object name by which findChild looks the control up.
    const char* control;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // Whether the key must record the score; if false, the list must stay empty.
    bool saved;
};
// GoogleTest finds this by its argument type and prints the case's name instead of the raw bytes
// of the struct.
void PrintTo(const PanelKeyCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PanelKeyTest : public ScorePanelTest, public testing::WithParamInterface<PanelKeyCase> {};

TEST_P(PanelKeyTest, PutsThePanelAwayAndEndsThere)
{
    int closed = 0;
    QObject::connect(panel, &ScorePanel::Closed, [&closed] { ++closed; });
    panel->ShowResult(40);
    panel->Edit1->setText(QStringLiteral("Вера"));
    auto* control = panel->findChild<QWidget*>(QString::fromLatin1(GetParam().control));
    ASSERT_NE(control, nullptr);
    control->setFocus();
    QTest::keyClick(control, GetParam().key, GetParam().modifiers);
    // Checked first, since a panel that closes properly could still have let the key through to
    // the window.
    EXPECT_EQ(window.keys, 0);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(closed, 1);
    if (GetParam().saved) {
        ASSERT_EQ(HighScores.ScoreList.size(), 1u);
        EXPECT_EQ(HighScores.ScoreList.front().PlayerName, QStringLiteral("Вера"));
        EXPECT_EQ(HighScores.ScoreList.front().Points, 40);
    } else {
        EXPECT_TRUE(HighScores.ScoreList.empty());
    }
}

// Return does what the control under it does, so on Cancel it records nothing. The keypad's Enter
// is a different key from Return in Qt and needs a row of its own.
const PanelKeyCase PanelKeyCases[] = {
    {"ReturnInTheName", "Edit1", Qt::Key_Return, Qt::NoModifier, true},
    {"KeypadEnterInTheName", "Edit1", Qt::Key_Enter, Qt::KeypadModifier, true},
    {"EscInTheName", "Edit1", Qt::Key_Escape, Qt::NoModifier, false},
    {"ReturnOnSave", "Button1", Qt::Key_Return, Qt::NoModifier, true},
    {"EscOnSave", "Button1", Qt::Key_Escape, Qt::NoModifier, false},
    {"ReturnOnCancel", "Button2", Qt::Key_Return, Qt::NoModifier, false},
};

INSTANTIATE_TEST_SUITE_P(Keys, PanelKeyTest, testing::ValuesIn(PanelKeyCases),
                         [](const testing::TestParamInfo<PanelKeyCase>& test) { return test.param.name; });

TEST_F(ScorePanelTest, OtherKeysStillTypeAndMoveAsBefore)
{
    panel->ShowResult(40);
    // ShowResult left the default name selected, so the first letter replaces it and the field
    // ends as "Ян" alone.
    Type(panel->Edit1, QStringLiteral("Ян"));
    QTest::keyClick(panel->Edit1, Qt::Key_Tab);
    EXPECT_EQ(window.focusWidget(), panel->Button1);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->Edit1->text(), QStringLiteral("Ян"));
    // Space presses the focused button, as ever.
    QTest::keyClick(panel->Button1, Qt::Key_Space);
    ASSERT_EQ(HighScores.ScoreList.size(), 1u);
    EXPECT_EQ(HighScores.ScoreList.front().PlayerName, QStringLiteral("Ян"));
}

// The name box takes only what the list keeps: typed or pasted, a character past the 20th or one that
// the list's code page lacks is refused at once, and the rest stays as typed.
struct TypedNameCase {
    const char* name;
    const char16_t* typed;
    const char16_t* pasted;  // put in whole afterwards, as a paste does; may be null
    // Expected both in the field and in the saved record.
    const char16_t* kept;
};
void PrintTo(const TypedNameCase& c, std::ostream* os) { *os << c.name; }

class TypedNameTest : public ScorePanelTest, public testing::WithParamInterface<TypedNameCase> {};

TEST_P(TypedNameTest, KeepsWhatTheListCanHold)
{
    panel->ShowResult(9);
    Type(panel->Edit1, QString::fromUtf16(GetParam().typed));
    if (GetParam().pasted)
        panel->Edit1->insert(QString::fromUtf16(GetParam().pasted));
    const QString kept = QString::fromUtf16(GetParam().kept);
    // Compared before Enter is pressed, so that it is the field that is seen to refuse the
    // characters, not the saving that drops them.
    EXPECT_EQ(panel->Edit1->text(), kept);
    QTest::keyClick(panel->Edit1, Qt::Key_Return);
    ASSERT_EQ(HighScores.ScoreList.size(), 1u);
    EXPECT_EQ(HighScores.ScoreList.front().PlayerName, kept);
}

// Length and letters are treated differently in a paste: "ов" after 19 characters is cut to its
// first letter, but " Zoë" is refused entirely for one letter. Typed singly, "Zoë Ωmega" loses
// just the two strange letters. "TwentyExactly" types 21 characters, and the final k is refused.
const TypedNameCase TypedNameCases[] = {
    {"LongerThanTheList", u"Александра Владимировна Длинная", nullptr, u"Александра Владимиро"},
    {"TwentyExactly", u"Ёлка-Ёжик №12 «Ъ» €ok", nullptr, u"Ёлка-Ёжик №12 «Ъ» €o"},
    {"LettersTheCodePageLacks", u"Zoë Ωmega", nullptr, u"Zo mega"},
    {"AnEmojiIsRefusedWhole", u"A\U0001F600B", nullptr, u"AB"},
    {"APasteWithAStrangeLetterIsRefusedWhole", u"Ян", u" Zoë", u"Ян"},
    {"APasteWithATabIsRefusedWhole", u"Ян", u"\tПётр", u"Ян"},
    {"APastePastTheEndStopsAtTheTwentieth", u"Александра Владимир", u"ов", u"Александра Владимиро"},
    {"APasteThatFitsIsTaken", u"Ян", u" Пётр", u"Ян Пётр"},
};

INSTANTIATE_TEST_SUITE_P(Names, TypedNameTest, testing::ValuesIn(TypedNameCases),
                         [](const testing::TestParamInfo<TypedNameCase>& test) { return test.param.name; });

TEST_F(ScorePanelTest, SavedNameIsWhatTheFileWillHold)
{
    panel->ShowResult(5);
    // setText puts in a letter that typing would refuse, so the name reaches the list with it.
    panel->Edit1->setText(QStringLiteral("Zoë"));
    QTest::keyClick(panel->Edit1, Qt::Key_Return);
    ASSERT_EQ(HighScores.ScoreList.size(), 1u);
    // The replacement shows in the list in memory at once, with no saving and reading back
    // between.
    EXPECT_EQ(HighScores.ScoreList.front().PlayerName, QStringLiteral("Zo?"));
}

}  // namespace
