// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <optional>

#include <QString>

class DataFolders;
class QWidget;

// Modal message boxes and file dialogs. The program talks to them through this
// interface only, so that tests can answer them without a modal window.
class Prompts {
public:
    enum class Buttons { Ok, YesNo, YesNoCancel };
    enum class Answer { Ok, Yes, No, Cancel };

    virtual ~Prompts() = default;
    virtual Answer Message(const QString& text, const QString& caption, Buttons buttons = Buttons::Ok) = 0;
    // filter is in the "Description|*.ext" form; the result is a full path.
    virtual std::optional<QString> OpenFile(const QString& filter, const QString& initialName) = 0;
    virtual std::optional<QString> SaveFile(const QString& filter, const QString& initialName,
                                            const QString& defaultSuffix) = 0;
};

// Real modal windows, parented to the given window. A new map is proposed in a folder of the player's,
// which depends on where the game is installed.
class QtPrompts : public Prompts {
public:
    explicit QtPrompts(const DataFolders& data, QWidget* parent = nullptr) : data_(data), parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    Answer Message(const QString& text, const QString& caption, Buttons buttons) override;
    std::optional<QString> OpenFile(const QString& filter, const QString& initialName) override;
    std::optional<QString> SaveFile(const QString& filter, const QString& initialName,
                                    const QString& defaultSuffix) override;

private:
    // The window a message box belongs to: the parent, or a window of the parent's that is active.
    QWidget* Owner() const;

    const DataFolders& data_;
    QWidget* parent_;
    QString lastOpenName_;
};

// The map dialogs: one for every command that opens a map, one for saving it.
std::optional<QString> AskMapToOpen(Prompts& prompts, const DataFolders& data);
std::optional<QString> AskMapToSave(Prompts& prompts, const QString& initialName);
