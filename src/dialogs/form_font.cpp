/*
 * Builds the font the dialogs share, with a fallback family.
 */
#include "form_font.h"

#include <QStringList>

QFont FormFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed")});
    // 8 points at 96 dots per inch are 8 * 96 / 72 = 10.67 pixels, rounded up.
    font.setPixelSize(11);
    return font;
}
