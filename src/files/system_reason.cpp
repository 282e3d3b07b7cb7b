// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "files/system_reason.h"

#include <cerrno>
#include <cstring>

#include "files/player_text.h"

// Turns an errno value into a short reason in the player's language, so that callers such as
// ReplaceFile can put it in their messages; the codes listed here go through PlayerText and the
// rest fall back to the system's own words.
std::string SystemReason(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return PlayerText("SystemReason", "нет доступа");
    case ENOENT:
        return PlayerText("SystemReason", "нет такого файла или папки");
    case ENOTDIR:
        return PlayerText("SystemReason", "путь проходит не через папку");
    // ReplaceFileWith passes EISDIR for any target that is not a regular file, a device as well as
    // a folder, so the words do not speak of a folder.
    case EISDIR:
        return PlayerText("SystemReason", "это не обычный файл");
    case ENOSPC:
        return PlayerText("SystemReason", "на диске нет места");
    case EDQUOT:
        return PlayerText("SystemReason", "превышена дисковая квота");
    case EFBIG:
        return PlayerText("SystemReason", "файл слишком велик");
    case EROFS:
        return PlayerText("SystemReason", "диск доступен только для чтения");
    case EIO:
        return PlayerText("SystemReason", "ошибка ввода-вывода");
    case ENAMETOOLONG:
        return PlayerText("SystemReason", "слишком длинное имя файла");
    case EMFILE:
    case ENFILE:
        return PlayerText("SystemReason", "открыто слишком много файлов");
    case ETXTBSY:
        return PlayerText("SystemReason", "файл занят");
    // These words skip PlayerText, so the game's translator has no say in them.
    default:
        return std::strerror(error);
    }
}
