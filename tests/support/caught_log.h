// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <string>
#include <vector>

#include <QLoggingCategory>
#include <QString>

// Everything Qt logs while it lives, caught instead of written to stderr.
class CaughtLog {
public:
    CaughtLog() : previous_(qInstallMessageHandler(&Catch)) { Current() = this; }
    ~CaughtLog()
    {
        qInstallMessageHandler(previous_);
        Current() = nullptr;
    }
    CaughtLog(const CaughtLog&) = delete;
    CaughtLog& operator=(const CaughtLog&) = delete;

    std::vector<std::string> lines;  // "category: text"

private:
    static CaughtLog*& Current()
    {
        static CaughtLog* current = nullptr;
        return current;
    }
    static void Catch(QtMsgType, const QMessageLogContext& context, const QString& text)
    {
        if (Current())
            Current()->lines.push_back(std::string(context.category ? context.category : "") + ": " +
                                       text.toStdString());
    }

    QtMessageHandler previous_;
};
