// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "dialogs/about.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

#include "platform/form_font.h"

namespace {

// One pixel less than the 33 by 33 of Image1, so the icon is not cut.
constexpr int IconSize = 32;

// A label as the form lays it out: it grows to fit its text, never shrinks below its place.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    // The parent owns the label and deletes it.
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    // Only the width can grow: a place 97 wide with a text needing 120 becomes 120 wide at the
    // same height. The hint depends on the font, so the form's font has to be set before its
    // labels are made.
    label->resize(std::max(geometry.width(), label->sizeHint().width()), geometry.height());
    return label;
}

}  // namespace

TForm3::TForm3(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("О программе"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(FormFont());
    // The children sit at absolute positions and no layout would move them, so the size must not
    // change.
    setFixedSize(363, 186);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(8, 16, 33, 33);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Label1 = MakeLabel(this, "Label1", tr("Игра: Orvanta"), {47, 8, 97, 13});
    Label2 = MakeLabel(this, "Label2", tr("© 2026 Авторы Orvanta. Лицензия GNU GPL 3+."), {47, 27, 140, 13});
    Label3 = MakeLabel(this, "Label3", tr("Версия: 0.4.12.31 (Бета 4)"), {47, 46, 134, 13});
    // Made without MakeLabel, which would widen the label to its hint; this text has to wrap
    // inside its fixed 333 by 78 place.
    Label4 = new QLabel(tr("Игру проверяли и не давали нам покоя: Алина, Борис, Варвара, Глеб, "
                           "Дарья, Ефим, Злата и Тимофей. Спасибо им за каждый найденный "
                           "недочёт и за терпение к нашим шарикам."),
                        this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(8, 65, 333, 78);
    Label4->setWordWrap(true);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Button1 = new QPushButton(tr("Хорошо"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(280, 151, 75, 25);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

    // Comes after Image1 is made, because it puts the icon there.
    FormCreate();
}

void TForm3::FormCreate()
{
    // The icon is null when the application has set none; Image1 then stays empty.
    const QIcon icon = QApplication::windowIcon();
    if (!icon.isNull())
        Image1->setPixmap(icon.pixmap(IconSize, IconSize));
}
