// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <optional>

#include <QString>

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

// Real modal windows, parented to the given window.
class QtPrompts : public Prompts {
public:
    explicit QtPrompts(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }

    Answer Message(const QString& text, const QString& caption, Buttons buttons) override;
    std::optional<QString> OpenFile(const QString& filter, const QString& initialName) override;
    std::optional<QString> SaveFile(const QString& filter, const QString& initialName,
                                    const QString& defaultSuffix) override;

private:
    // The window a message box belongs to: the parent, or a window of the parent's that is active.
    QWidget* Owner() const;

    QWidget* parent_;
    QString lastOpenName_;
};

// The prompts in use; QtPrompts unless a test has put in its own.
Prompts& UserPrompts();
void SetUserPrompts(Prompts* prompts);

// The map dialogs: one for every command that opens a map, one for saving it.
std::optional<QString> AskMapToOpen();
std::optional<QString> AskMapToSave(const QString& initialName);
