// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "dialogs/rules_and_manual.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/form_font.h"

QStringList RulesText()
{
    // Spaces at the ends of lines belong to the text.
    return {
        QStringLiteral("Игра: \"Orvanta\""),
        QString(),
        QStringLiteral("Правила игры:"),
        QStringLiteral("В игре даётся три шанса пройти карту."),
        QStringLiteral("В игре требуется сбить все шарики. Для того, чтобы сбить шарики, "),
        QStringLiteral("требуется собрать три и более шариков одного цвета. Все шарики, которые "),
        QStringLiteral("будут не прикреплены к верху сами или через другие шарики, упадут "),
        QStringLiteral("вместе с группой одинаковых шариков."),
        QStringLiteral("За три одинаковых шарика вам даётся 10 очков. За каждый следующий "),
        QStringLiteral("шарик такого же цвета даётся по 7 очков."),
        QStringLiteral("За каждый шарик другого цвета или такого же цвета, но не имеющего "),
        QStringLiteral("прямой связи с группой даётся по 4 очка."),
        QString(),
        QStringLiteral("Управление в игре:"),
        QStringLiteral("Для поворота пушки влево требуется нажать клавишу Left или двинуть "),
        QStringLiteral("курсор к левому краю игрового поля."),
        QStringLiteral("Для поворота пушки вправо требуется нажать клавишу Right или двинуть "),
        QStringLiteral("курсор к правому краю игрового поля."),
        QStringLiteral("Для выстрела используется клавиша Up или левая кнопка мыши."),
        QStringLiteral("Внимание! Через 2.5 секунды шарик сам вылетает из пушки."),
        QString(),
        QStringLiteral("Управление в редакторе карт:"),
        QStringLiteral("Левая кнопка мыши рисует выбранным цветом, а правая кнопка стирает."),
        QStringLiteral("Инструмент \"Окружность\" рисует окружность из 6 шариков. Центр "),
        QStringLiteral("окружности - место нажатия кнопки мыши."),
        QStringLiteral("Инструмент \"Круг\" рисует круг из 7 шариков. Центр расположен аналогично "),
        QStringLiteral("\"Окружности\"."),
        QStringLiteral("Инструмент \"Кисть\" рисует шарики там, где провели мышью с нажатой "),
        QStringLiteral("кнопкой."),
        QStringLiteral("Инструмент \"Линия\" рисует линию от места первого нажатия мыши до "),
        QStringLiteral("второго."),
        QStringLiteral("Инструмент \"Заливка\" закрашивает область одного цвета начиная с места "),
        QStringLiteral("нажатия кнопки мыши."),
        QString(),
        QStringLiteral("Обзор пунктов меню:"),
        QStringLiteral("\t\tПункт меню \"Редактор карт\":"),
        QStringLiteral("\tПункт меню \"Пустое поле\" или Shift+F4 позволяет пустое поле для "),
        QStringLiteral("создания карты"),
        QStringLiteral("\tПункт меню \"Открыть карту\" или Shift+F3 открывает раннее "),
        QStringLiteral("созданную карту для изменения"),
        QStringLiteral("\tПункт меню \"Сохранить карту\" или Shift+F2 сохраняет карту"),
        QStringLiteral("\tПункт меню \"Сорханить как...\" сохраняет карту под новым именем"),
        QStringLiteral("\tПункт меню \"Панель инструментов\" содержит набор инструметов "),
        QStringLiteral("для создания карты (кисть, окружность, круг, линия, заливка), а также "),
        QStringLiteral("выбор цвета кисти"),
        QStringLiteral("\tПункт меню \"Покинуть редактор карт\" или F10  закрывает "),
        QStringLiteral("редактор карт и открывает игру"),
        QStringLiteral("\tПункт меню \"Выход\" или Esc закрывает программу."),
        QString(),
        QStringLiteral("\t\tПункт меню \"Справка\":"),
        QStringLiteral("\tПункт меню \"Правила игры\" или F1 показывает это окно"),
        QStringLiteral("\tПункт меню \"О программе\" или F6 показывает общую информацию "),
        QStringLiteral("о программе"),
    };
}

TForm4::TForm4(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Правила игры"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(FormFont());
    setFixedSize(425, 274);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(0, 0, 425, 233);
    Memo1->setReadOnly(true);
    Memo1->setLayoutDirection(Qt::LeftToRight);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A word longer than the box is broken too, so nothing ever sticks out sideways.
    Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Memo1->setPlainText(RulesText().join(QLatin1Char('\n')));

    Button1 = new QPushButton(QStringLiteral("Хорошо"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(350, 241, 75, 25);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}
