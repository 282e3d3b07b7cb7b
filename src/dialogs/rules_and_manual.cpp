// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "dialogs/rules_and_manual.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/form_font.h"

// Looks the whole text up as one string and only then cuts it into lines, so the number of lines
// depends on the language and no caller should count on a line's index. Empty lines stay in the
// list as empty strings. The Russian text is itself the lookup key under "TForm4": a change to
// even one space or letter parts it from its translations, and the Russian text is shown until
// they are updated. The scores, the 2.5 seconds and the shortcuts are plain text here, so a change
// to them in the program has to be repeated by hand.
QStringList RulesText()
{
    // Spaces at the ends of lines belong to the text. The rules are translated whole: another language
    // tells them in lines of its own.
    return QCoreApplication::translate(
               "TForm4",
               "Игра: \"Orvanta\"\n"
               "\n"
               "Правила игры:\n"
               "В игре даётся три шанса пройти карту.\n"
               "В игре требуется сбить все шарики. Для того, чтобы сбить шарики, \n"
               "требуется собрать три и более шариков одного цвета. Все шарики, которые \n"
               "будут не прикреплены к верху сами или через другие шарики, упадут \n"
               "вместе с группой одинаковых шариков.\n"
               "За три одинаковых шарика вам даётся 10 очков. За каждый следующий \n"
               "шарик такого же цвета даётся по 7 очков.\n"
               "За каждый шарик другого цвета или такого же цвета, но не имеющего \n"
               "прямой связи с группой даётся по 4 очка.\n"
               "\n"
               "Управление в игре:\n"
               "Для поворота пушки влево требуется нажать клавишу Left или двинуть \n"
               "курсор к левому краю игрового поля.\n"
               "Для поворота пушки вправо требуется нажать клавишу Right или двинуть \n"
               "курсор к правому краю игрового поля.\n"
               "Для выстрела используется клавиша Up или левая кнопка мыши.\n"
               "Внимание! Через 2.5 секунды шарик сам вылетает из пушки.\n"
               "\n"
               "Управление в редакторе карт:\n"
               "Левая кнопка мыши рисует выбранным цветом, а правая кнопка стирает.\n"
               "Инструмент \"Окружность\" рисует окружность из 6 шариков. Центр \n"
               "окружности - место нажатия кнопки мыши.\n"
               "Инструмент \"Круг\" рисует круг из 7 шариков. Центр расположен аналогично \n"
               "\"Окружности\".\n"
               "Инструмент \"Кисть\" рисует шарики там, где провели мышью с нажатой \n"
               "кнопкой.\n"
               "Инструмент \"Линия\" рисует линию от места первого нажатия мыши до \n"
               "второго.\n"
               "Инструмент \"Заливка\" закрашивает область одного цвета начиная с места \n"
               "нажатия кнопки мыши.\n"
               "\n"
               "Обзор пунктов меню:\n"
               "\t\tПункт меню \"Редактор карт\":\n"
               "\tПункт меню \"Пустое поле\" или Shift+F4 позволяет пустое поле для \n"
               "создания карты\n"
               "\tПункт меню \"Открыть карту\" или Shift+F3 открывает раннее \n"
               "созданную карту для изменения\n"
               "\tПункт меню \"Сохранить карту\" или Shift+F2 сохраняет карту\n"
               "\tПункт меню \"Сорханить как...\" сохраняет карту под новым именем\n"
               "\tПункт меню \"Панель инструментов\" содержит набор инструметов \n"
               "для создания карты (кисть, окружность, круг, линия, заливка), а также \n"
               "выбор цвета кисти\n"
               "\tПункт меню \"Покинуть редактор карт\" или F10  закрывает \n"
               "редактор карт и открывает игру\n"
               "\tПункт меню \"Выход\" или Esc закрывает программу.\n"
               "\n"
               "\t\tПункт меню \"Справка\":\n"
               "\tПункт меню \"Правила игры\" или F1 показывает это окно\n"
               "\tПункт меню \"О программе\" или F6 показывает общую информацию \n"
               "о программе")
        .split(QLatin1Char('\n'));
}

TForm4::TForm4(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Правила игры"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Memo1 and Button1 set no font of their own and take this one from the dialog.
    setFont(FormFont());
    // The heights add up to this size: the text ends at 233, the button runs from 241 to 266, and
    // 8 pixels remain below it. A change to one of these numbers needs the others changed too.
    setFixedSize(425, 274);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(0, 0, 425, 233);
    // The text cannot be edited but can still be selected and copied.
    Memo1->setReadOnly(true);
    // Keeps the vertical scroll bar on the right even when the application runs in a right-to-left
    // layout.
    Memo1->setLayoutDirection(Qt::LeftToRight);
    // The bar is shown for a short translation as well, so the width left for the text, and with
    // it the wrapping, does not depend on the text's length.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Works together with the wrapping below: without it the end of a long line could not be
    // reached by a scroll bar.
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Each line of the rules is wrapped separately: one that is too wide continues on the next
    // row, while the line breaks of the text itself stay.
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A word longer than the box is broken too, so nothing ever sticks out sideways.
    Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Joining with the same character the list was split at gives back the translated string
    // exactly, blank lines and trailing spaces included. As plain text it is shown literally, with
    // nothing read as markup.
    Memo1->setPlainText(RulesText().join(QLatin1Char('\n')));

    Button1 = new QPushButton(tr("Хорошо"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(350, 241, 75, 25);
    // Enter presses this button.
    Button1->setDefault(true);
    // accept() closes the dialog by hiding it; it does not delete the object, whose lifetime stays
    // with its owner.
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}
