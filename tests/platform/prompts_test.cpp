// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "platform/prompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/data_files.h"

namespace {

// What a real message box showed, read while it is open and then closed with its first button.
struct SeenBox {
    bool found = false;
    Qt::TextFormat format = Qt::AutoText;
    QString text;
};

SeenBox ShowAndRead(const QString& text)
{
    SeenBox seen;
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            seen.found = true;
            seen.format = label->textFormat();
            seen.text = label->text();
        }
        box->buttons().first()->click();
    });
    const DataFolders data;
    QtPrompts prompts(data);
    prompts.Message(text, QStringLiteral("Ошибка"), Prompts::Buttons::Ok);
    return seen;
}

TEST(PromptsTest, AFileNameInAMessageIsShownAsPlainTextNeverAsMarkup)
{
    // A map's name may be anything the file system allows, markup included.
    const QString name = QStringLiteral("<h1>BIG<img src=new.bmp width=300>.tsl");
    const QString text = QStringLiteral("Карта «%1» не загружена.").arg(name);
    ASSERT_TRUE(Qt::mightBeRichText(text));
    const SeenBox seen = ShowAndRead(text);
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_EQ(seen.text, text);
}

}  // namespace
