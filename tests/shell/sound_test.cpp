// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <QApplication>
#include <QKeyEvent>
#include <QSettings>

#include "shell_fixture.h"
#include "sound/sound_switch.h"
#include "support/recording_output.h"

namespace {

// The window with a sound switch over a recording output, its choice kept in
// the test's own settings file.
class SoundShellTest : public ShellTest {
protected:
    // The switch is built over output_ and the settings object, so the settings must exist before
    // it. The same switch then goes both to sounds_ and to the form.
    void SetUp() override
    {
        ShellTest::SetUp();
        settings_ = std::make_unique<QSettings>(folder_.path() + QStringLiteral("/orvanta.conf"),
                                                QSettings::IniFormat);
        switch_ = std::make_unique<SoundSwitch>(output_, *settings_);
        sounds_.Use(switch_.get());
        Form().SetSoundSwitch(switch_.get());
    }
    // form_ and sounds_ are not members of this class and would outlive switch_, so the form is
    // destroyed and sounds_ is unhooked while the switch still exists.
    void TearDown() override
    {
        form_.reset();
        sounds_.Use(nullptr);
        ShellTest::TearDown();
    }

    // sendEvent delivers the event before it returns, so the result can be checked at once. Unlike
    // a direct FormKeyDown call, the event also carries the typed text.
    void Press(Qt::Key key, const QString& text)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(&Form(), &press);
    }

    int Heard(SoundEffect effect) const
    {
        int n = 0;
        for (SoundEffect e : output_.Effects())
            n += e == effect;
        return n;
    }

    // Members are destroyed in reverse order, so the switch goes before the settings and the
    // output it was built over.
    RecordingOutput output_;
    std::unique_ptr<QSettings> settings_;
    std::unique_ptr<SoundSwitch> switch_;
};

TEST_F(SoundShellTest, MenuElementsClick)
{
    Click(0);  // "Новая игра"
    EXPECT_EQ(Heard(SoundEffect::MenuClick), 1);
    // A release beside every element runs nothing and is silent.
    Form().HighlightItem(-1);
    Form().FormMouseUp(TForm1::Button::Left, 0, 0);
    EXPECT_EQ(Heard(SoundEffect::MenuClick), 1);
    Click(0);  // "Случайная карта"
    EXPECT_EQ(Heard(SoundEffect::MenuClick), 2);
}

TEST_F(SoundShellTest, MTogglesTheSoundWithoutDisturbingThePlay)
{
    Click(0);
    Click(0);
    for (int i = 0; i < 10; ++i)
        Form().Timer1Timer();
    // Both values are taken just before M, so the equalities below show that the key itself moved
    // neither.
    const int ticks = Shell.AutoFireTicks;
    const double angle = Game.GunAngle;

    Form().FormKeyDown(TForm1::VkM);
    EXPECT_FALSE(switch_->On());
    EXPECT_TRUE(Form().PlayInFront());
    EXPECT_FALSE(Game.Paused);
    EXPECT_TRUE(Form().Timer1.isActive());
    EXPECT_EQ(Shell.AutoFireTicks, ticks);
    EXPECT_EQ(Game.GunAngle, angle);

    // Emptied so that the check after the shot sees only what was played while the sound was off.
    output_.played.clear();
    Form().FormKeyDown(TForm1::VkUp);
    EXPECT_TRUE(Game.ShotFlying());
    EXPECT_TRUE(output_.played.empty());

    // The sound comes back with the shot still in flight: its start was silent, its landing is
    // heard.
    Form().FormKeyDown(TForm1::VkM);
    EXPECT_TRUE(switch_->On());
    while (Game.ShotFlying())
        Form().Timer1Timer();
    EXPECT_EQ(Heard(SoundEffect::Stuck), 1);
}

TEST_F(SoundShellTest, MAndTheRussianSoftSignToggleInTheMenusToo)
{
    // Both soft sign rows share one key code, that of the capital letter, and differ only in text.
    const struct {
        Qt::Key key;
        QString text;
    } presses[] = {{Qt::Key_M, QStringLiteral("m")},
                   {Qt::Key_M, QStringLiteral("M")},
                   {static_cast<Qt::Key>(0x42c), QStringLiteral("ь")},
                   {static_cast<Qt::Key>(0x42c), QStringLiteral("Ь")}};
    // Four presses give off, on, off, on, so the click after the loop is heard.
    bool on = true;
    for (const auto& p : presses) {
        Press(p.key, p.text);
        on = !on;
        EXPECT_EQ(switch_->On(), on) << p.text.toStdString();
        EXPECT_TRUE(Form().Flags().MainMenuShown);
    }
    Click(0);
    EXPECT_EQ(Heard(SoundEffect::MenuClick), 1);
}

TEST_F(SoundShellTest, TheChoiceOutlivesTheWindow)
{
    Form().FormKeyDown(TForm1::VkM);
    form_.reset();
    // QSettings objects on one file share their changes within a process, so the choice is visible
    // here though settings_ is still open.
    QSettings again(folder_.path() + QStringLiteral("/orvanta.conf"), QSettings::IniFormat);
    EXPECT_FALSE(SoundSwitch(output_, again).On());
}

TEST_F(SoundShellTest, WithoutASwitchMDoesNothing)
{
    Form().SetSoundSwitch(nullptr);
    Press(Qt::Key_M, QStringLiteral("m"));
    EXPECT_TRUE(switch_->On());
    EXPECT_TRUE(Form().Flags().MainMenuShown);
}

}  // namespace
