// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "platform/fonts.h"

#include <QFont>
#include <QStringList>

void UseGameFonts()
{
    QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                               {QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Liberation Sans"),
                                QStringLiteral("DejaVu Sans")});
}
