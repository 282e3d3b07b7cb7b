// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "platform/fonts.h"

#include <vector>

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

#include "files/regular_file.h"
#include "platform/file_names.h"
#include "platform/form_font.h"

namespace {

const QString GameFace = QStringLiteral("Tahoma");

// Far larger than any face of the family; a bigger file is not what we look for.
constexpr std::size_t MaxFontFileSize = 16u << 20;

// Only a regular file is read, so that a pipe put in the font's place cannot make the start wait.
bool AddFontFile(const QString& path)
{
    RegularFile file(LocalPath(path));
    std::vector<std::uint8_t> bytes;
    if (!file.IsOpen() || file.Size() > MaxFontFileSize || !file.ReadUpTo(bytes, MaxFontFileSize))
        return false;
    const int id = QFontDatabase::addApplicationFontFromData(
        QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    if (id < 0)
        return false;
    if (QFontDatabase::applicationFontFamilies(id).contains(GameFace))
        return true;
    QFontDatabase::removeApplicationFont(id);
    return false;
}

}  // namespace

QString WineFontFolder() { return QStringLiteral("/usr/share/wine/fonts"); }

bool UseGameFonts(const QString& folder)
{
    const bool regular = AddFontFile(folder + QStringLiteral("/tahoma.ttf"));
    if (regular) {
        // Bold comes from its own file when there is one, else Qt thickens the regular face.
        AddFontFile(folder + QStringLiteral("/tahomabd.ttf"));
        QFont::removeSubstitutions(GameFace);
        QApplication::setFont(FormFont());
        return true;
    }
    // A condensed face's widths come closest to Tahoma's, so the captions stay nearest to their places.
    QFont::insertSubstitutions(GameFace,
                               {QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Liberation Sans"),
                                QStringLiteral("DejaVu Sans")});
    return false;
}
