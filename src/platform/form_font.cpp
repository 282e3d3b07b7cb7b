// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "platform/form_font.h"

QFont FormFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    return font;
}
