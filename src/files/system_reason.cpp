// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "files/system_reason.h"

#include <cerrno>
#include <cstring>

std::string SystemReason(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return "нет доступа";
    case ENOENT:
        return "нет такого файла или папки";
    case ENOTDIR:
        return "путь проходит не через папку";
    case EISDIR:
        return "это не обычный файл";
    case ENOSPC:
        return "на диске нет места";
    case EDQUOT:
        return "превышена дисковая квота";
    case EFBIG:
        return "файл слишком велик";
    case EROFS:
        return "диск доступен только для чтения";
    case EIO:
        return "ошибка ввода-вывода";
    case ENAMETOOLONG:
        return "слишком длинное имя файла";
    case EMFILE:
    case ENFILE:
        return "открыто слишком много файлов";
    case ETXTBSY:
        return "файл занят";
    default:
        return std::strerror(error);
    }
}
