// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "dialogs/about.h"
#include "dialogs/rules_and_manual.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace {

// Each way the user has to put a window away.
enum class CloseBy { Button, Enter, EnterInMemo, Escape, TitleBar };

// Puts the window away in the given way. The button is used only for Button and the memo only for
// EnterInMemo, so a caller that never passes one of these ways may hand over null for its widget.
void Close(QDialog& form, QPushButton* button, QWidget* memo, CloseBy how)
{
    switch (how) {
    case CloseBy::Button:
        QTest::mouseClick(button, Qt::LeftButton);
        break;
    case CloseBy::Enter:
        // Sent to the form itself, so it tests the dialog's own handling of Enter, whichever child
        // has the focus.
        QTest::keyClick(&form, Qt::Key_Return);
        break;
    case CloseBy::EnterInMemo:
        // Here the key goes to the text field first, so the window closes only if Enter is not
        // swallowed there.
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_Return);
        break;
    case CloseBy::Escape:
        QTest::keyClick(&form, Qt::Key_Escape);
        break;
    case CloseBy::TitleBar:
        // Goes through the same close event that the title bar's button causes.
        form.close();
        break;
    }
}

TEST(RulesWindowTest, WindowHasItsCaptionSizeAndControls)
{
    TForm4 form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Правила игры"));
    EXPECT_EQ(form.size(), QSize(425, 274));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    // Checked in pixels, not points, since the fixed geometry below is in pixels too.
    EXPECT_EQ(form.font().pixelSize(), 11);
    EXPECT_EQ(form.font().families().value(0), QStringLiteral("Tahoma"));
    EXPECT_EQ(form.Memo1->geometry(), QRect(0, 0, 425, 233));
    EXPECT_TRUE(form.Memo1->isReadOnly());
    EXPECT_EQ(form.Button1->text(), QStringLiteral("Хорошо"));
    // The button ends at 350 + 75 = 425, flush with the right edge, and leaves 8 pixels to the
    // memo above and to the bottom edge.
    EXPECT_EQ(form.Button1->geometry(), QRect(350, 241, 75, 25));
}

TEST(RulesWindowTest, MemoHoldsTheFiftyThreeLinesExactly)
{
    TForm4 form;
    const QTextDocument* doc = form.Memo1->document();
    // Has to hold before single lines are read: a block number past the end gives an invalid block
    // with empty text, which could pass for an empty line.
    ASSERT_EQ(doc->blockCount(), 53);
    // Counts lines from 1, while blocks are numbered from 0.
    auto line = [doc](int n) { return doc->findBlockByNumber(n - 1).text(); };
    EXPECT_EQ(line(1), QStringLiteral("Игра: \"Orvanta\""));
    EXPECT_EQ(line(2), QString());
    // Text is compared to the character, including the space at the end of the line, the tabs and
    // the spelling.
    EXPECT_EQ(line(5), QStringLiteral("В игре требуется сбить все шарики. Для того, чтобы сбить шарики, "));
    EXPECT_EQ(line(27), QStringLiteral("\"Окружности\"."));
    EXPECT_EQ(line(36), QStringLiteral("\t\tПункт меню \"Редактор карт\":"));
    EXPECT_EQ(line(42), QStringLiteral("\tПункт меню \"Сорханить как...\" сохраняет карту под новым именем"));
    EXPECT_EQ(line(46), QStringLiteral("\tПункт меню \"Покинуть редактор карт\" или F10  закрывает "));
    EXPECT_EQ(line(53), QStringLiteral("о программе"));
    // Covers the lines not picked out above by comparing the whole text with its source list.
    EXPECT_EQ(form.Memo1->toPlainText(), RulesText().join(QLatin1Char('\n')));
}

TEST(RulesWindowTest, LongLinesWrapAndOnlyVerticalScrollingIsOffered)
{
    TForm4 form;
    // Shown first so that the memo is laid out at its real width, on which wrapping and the scroll
    // ranges depend.
    form.show();
    QPlainTextEdit* memo = form.Memo1;
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(memo->verticalScrollBar()->maximum(), 0);
    int wrapped = 0;
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next()) {
        // Called for its side effect, not its result: the plain text layout lays blocks out on
        // demand, and lineCount is meaningful only after that.
        memo->document()->documentLayout()->blockBoundingRect(b);
        wrapped += b.layout()->lineCount() > 1 ? 1 : 0;
    }
    EXPECT_GT(wrapped, 0);
}

class RulesCloseTest : public ::testing::TestWithParam<CloseBy> {};

TEST_P(RulesCloseTest, EveryWayOfClosingClosesIt)
{
    TForm4 form;
    form.show();
    // Without this, a window that never opened would pass the final check.
    ASSERT_TRUE(form.isVisible());
    Close(form, form.Button1, form.Memo1, GetParam());
    EXPECT_FALSE(form.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Ways, RulesCloseTest,
                         ::testing::Values(CloseBy::Button, CloseBy::Enter, CloseBy::EnterInMemo,
                                           CloseBy::Escape, CloseBy::TitleBar));

// Makes an icon with a red upper left quarter on green, so that two sample pixels are enough to
// recognise it.
QIcon TestIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(QColor(0x20, 0x90, 0x40));
    QPainter p(&pixmap);
    p.fillRect(0, 0, 16, 16, QColor(0xd0, 0x30, 0x30));
    return QIcon(pixmap);
}

TEST(AboutWindowTest, WindowShowsNameNoticeVersionAndCredits)
{
    TForm3 form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("О программе"));
    EXPECT_EQ(form.size(), QSize(363, 186));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_EQ(form.font().pixelSize(), 11);
    EXPECT_EQ(form.Label1->text(), QStringLiteral("Игра: Orvanta"));
    EXPECT_EQ(form.Label1->pos(), QPoint(47, 8));
    EXPECT_TRUE(form.Label2->text().contains(QStringLiteral("2026")));
    EXPECT_EQ(form.Label2->pos(), QPoint(47, 27));
    EXPECT_EQ(form.Label3->text(), QStringLiteral("Версия: 0.4.12.31 (Бета 4)"));
    EXPECT_EQ(form.Label3->pos(), QPoint(47, 46));
    // The label ends at 65 + 78 = 143, 8 pixels above the button.
    EXPECT_EQ(form.Label4->geometry(), QRect(8, 65, 333, 78));
    EXPECT_TRUE(form.Label4->wordWrap());
    EXPECT_EQ(form.Image1->geometry(), QRect(8, 16, 33, 33));
    EXPECT_EQ(form.Button1->text(), QStringLiteral("Хорошо"));
    EXPECT_EQ(form.Button1->geometry(), QRect(280, 151, 75, 25));
    // Every label's text fits the window, however the labels grew.
    for (QLabel* label : {form.Label1, form.Label2, form.Label3})
        EXPECT_LE(label->geometry().right(), 363) << label->objectName().toStdString();
    // Label4 wraps inside a fixed box, so its text has to fit in height at that width; the labels
    // above are checked by their right edge instead.
    EXPECT_LE(form.Label4->heightForWidth(333), 78);
}

TEST(AboutWindowTest, ImageShowsTheApplicationIconAtCreation)
{
    // The icon belongs to the whole application, so it is kept here and put back for the other
    // tests.
    const QIcon previous = QApplication::windowIcon();
    QApplication::setWindowIcon(TestIcon());
    TForm3 form;
    // Put back before any assertion can leave the test early. It also means that the form must
    // have taken the icon while it was being built.
    QApplication::setWindowIcon(previous);

    const QImage image = form.Image1->pixmap().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 32);
    // One sample from the red quarter and one from the opposite corner show that the picture is
    // neither blank nor turned round.
    EXPECT_EQ(QColor(image.pixel(2, 2)), QColor(0xd0, 0x30, 0x30));
    EXPECT_EQ(QColor(image.pixel(30, 30)), QColor(0x20, 0x90, 0x40));
}

class AboutCloseTest : public ::testing::TestWithParam<CloseBy> {};

TEST_P(AboutCloseTest, EveryWayOfClosingClosesIt)
{
    TForm3 form;
    form.show();
    ASSERT_TRUE(form.isVisible());
    // The about window has no memo to pass, which is why EnterInMemo is left out of the ways
    // listed below.
    Close(form, form.Button1, nullptr, GetParam());
    EXPECT_FALSE(form.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Ways, AboutCloseTest,
                         ::testing::Values(CloseBy::Button, CloseBy::Enter, CloseBy::Escape,
                                           CloseBy::TitleBar));

}  // namespace
