// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <QAction>
#include <QActionGroup>
#include <QPushButton>

#include "engine/map_file.h"
#include "screen_flow_fixture.h"
#include "palette/tform2.h"

namespace {

const QString NotSaved = QStringLiteral("Файл не сохранён. Хотите ли вы сохранить его?");

class EditorCommandsTest : public ScreenFlowTest {
protected:
    // The base has to run first, since flow_ is used right after it. Startup is reported done
    // before the editor is entered.
    void SetUp() override
    {
        ScreenFlowTest::SetUp();
        flow_->StartupDone();
        flow_->EnterEditor();
    }

    // The names of the checked items among names.
    QStringList Checked(std::initializer_list<const char*> names) const
    {
        // The result keeps the order of names and holds all checked items, so comparing it with a
        // one-element list proves both which item is checked and that no second one is.
        QStringList checked;
        for (const char* name : names)
            if (Item(name)->isChecked())
                checked << QString::fromLatin1(name);
        return checked;
    }
};

// The list's array lives as long as this namespace-scope object. Copies of the list, as in the
// group test below, point to the same array and stay valid.
const std::initializer_list<const char*> ToolItems = {"nLine", "nCircle", "nFillCircle", "nFill", "nBrush"};
const std::initializer_list<const char*> ColorItems = {"nBlue", "nCayn",    "nGreen", "nYellow",
                                                       "nRed",  "nMagenta", "nRandom"};

// Each way of choosing a colour leads to SelectColor: the editor's colour, one checked item, the
// palette's ball.
TEST_F(EditorCommandsTest, EveryWayOfChoosingAColourChoosesItOnce)
{
    TForm2& palette = *commands_->Palette();
    struct Case {
        const char* how;
        std::function<void()> choose;
        BallHue color;
        const char* item;
    };
    // The cases run in this order and each starts from the state the last one left. The two
    // refused colours at the end expect Turquoise because the strip case before them chose it, so
    // moving a case changes what they must expect.
    const Case cases[] = {
        {"menu item", [&] { Item("nBlue")->trigger(); }, BallHue::Blue, "nBlue"},
        {"menu item", [&] { Item("nRandom")->trigger(); }, BallHue::Random, "nRandom"},
        {"call", [&] { commands_->SelectColor(BallHue::Lilac); }, BallHue::Lilac, "nMagenta"},
        {"strip, first ball",
         [&] {
             // The first release opens the strip and the second picks from it. A ball is 32 pixels
             // wide: x = 31 is still the first ball, 32 is already the second, and 223 is the last
             // pixel of the seventh.
             palette.Image1MouseUp(Qt::LeftButton, 5, 5);
             palette.Image1MouseUp(Qt::LeftButton, 31, 16);
         },
         BallHue::Blue, "nBlue"},
        {"strip, last ball",
         [&] {
             palette.Image1MouseUp(Qt::LeftButton, 5, 5);
             palette.Image1MouseUp(Qt::LeftButton, 223, 16);
         },
         BallHue::Random, "nRandom"},
        {"strip, between balls",
         [&] {
             palette.Image1MouseUp(Qt::LeftButton, 5, 5);
             palette.Image1MouseUp(Qt::LeftButton, 32, 16);
         },
         BallHue::Turquoise, "nCayn"},
        {"the fill's empty target", [&] { commands_->SelectColor(BallHue::EmptyTarget); }, BallHue::Turquoise,
         "nCayn"},
        {"negative number", [&] { commands_->SelectColor(static_cast<BallHue>(-1)); }, BallHue::Turquoise,
         "nCayn"},
    };
    for (const Case& c : cases) {
        c.choose();
        EXPECT_EQ(Editor.EditorColor, c.color) << c.how;
        EXPECT_EQ(Checked(ColorItems), QStringList{QString::fromLatin1(c.item)}) << c.how;
        EXPECT_FALSE(palette.PickerOpen) << c.how;
        // A closed strip shows one ball, 32 pixels wide, so the picture must have shrunk back
        // after a pick.
        EXPECT_EQ(palette.Picture().Width(), 32) << c.how;
    }
}

TEST_F(EditorCommandsTest, EveryWayOfChoosingAToolChoosesItOnce)
{
    TForm2& palette = *commands_->Palette();
    struct Case {
        const char* how;
        std::function<void()> choose;
        PaintTool tool;
        const char* item;
    };
    // These also build on each other: number 5 is the first past the five tools, and refusing it
    // leaves the Circle chosen by the case before.
    const Case cases[] = {
        {"button", [&] { palette.BitBtn[0]->click(); }, PaintTool::Line, "nLine"},
        {"menu item", [&] { Item("nFill")->trigger(); }, PaintTool::Fill, "nFill"},
        {"the checked item again", [&] { Item("nFill")->trigger(); }, PaintTool::Fill, "nFill"},
        {"call", [&] { commands_->SelectTool(PaintTool::Circle); }, PaintTool::Circle, "nCircle"},
        {"number out of range", [&] { commands_->SelectTool(static_cast<PaintTool>(5)); }, PaintTool::Circle,
         "nCircle"},
    };
    for (const Case& c : cases) {
        c.choose();
        EXPECT_EQ(Editor.EditorTool, c.tool) << c.how;
        EXPECT_EQ(Checked(ToolItems), QStringList{QString::fromLatin1(c.item)}) << c.how;
        // The default mark shows the chosen tool, and a button's index equals the tool's number.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(palette.BitBtn[static_cast<std::size_t>(i)]->isDefault(), i == static_cast<int>(c.tool))
                << c.how << i;
    }
}

// The check marks are the actions' own: each of the two groups lets one item be checked.
TEST_F(EditorCommandsTest, ToolsAndColoursAreTwoExclusiveGroups)
{
    for (const auto& names : {ToolItems, ColorItems}) {
        QActionGroup* group = Item(*names.begin())->actionGroup();
        ASSERT_NE(group, nullptr);
        EXPECT_TRUE(group->isExclusive());
        for (const char* name : names)
            EXPECT_EQ(Item(name)->actionGroup(), group) << name;
    }
    // The loop has tied each list to one group, so a single item from each is enough to show that
    // the groups differ.
    EXPECT_NE(Item("nLine")->actionGroup(), Item("nRed")->actionGroup());
}

TEST_F(EditorCommandsTest, FileCommandsAskFirstAndStartTheScreenAgain)
{
    BallGrid grid{};
    grid[1][1].Present = true;
    ASSERT_TRUE(WriteMap(grid, (folder_.path() + QStringLiteral("/m.tsl")).toStdString(), messages_));
    prompts_.openAnswer = folder_.path() + QStringLiteral("/m.tsl");
    commands_->OpenMap();
    EXPECT_EQ(prompts_.openRequests.back(),
              std::make_pair(QStringLiteral("Tessalies|*.tsl"), QStringLiteral("level1.tsl")));
    EXPECT_EQ(commands_->MapFileName(), *prompts_.openAnswer);
    EXPECT_EQ(window_.restarts, 1);
    // An empty answer stands for a cancelled dialog: the name and the restart count must stay.
    prompts_.openAnswer.reset();
    commands_->OpenMap();
    EXPECT_EQ(commands_->MapFileName(), folder_.path() + QStringLiteral("/m.tsl"));
    EXPECT_EQ(window_.restarts, 1);
    commands_->NewField();
    EXPECT_EQ(commands_->MapFileName(), NoMapName);
    EXPECT_EQ(window_.restarts, 2);
    // One question for each call so far: the open, the cancelled open and the new field.
    int asked = 0;
    for (const auto& shown : prompts_.shown)
        asked += shown.text == NotSaved;
    EXPECT_EQ(asked, 3);
    // A file that cannot be read leaves the map in hand and its caption as they were.
    prompts_.openAnswer = folder_.path() + QStringLiteral("/missing.tsl");
    commands_->OpenMap();
    EXPECT_EQ(commands_->MapFileName(), NoMapName);
    EXPECT_EQ(window_.caption, QStringLiteral("Редактор карт [*noname*]"));
    commands_->Quit();
    EXPECT_EQ(window_.closed, 1);
}

TEST_F(EditorCommandsTest, TheMenuBarRunsNothingOutsideTheEditor)
{
    Item("N24")->trigger();
    EXPECT_EQ(window_.leaves, 1);
    EXPECT_EQ(flow_->ScreenInFront(), ScreenFlow::Screen::Menu);
    // Taken after leaving, so that anything shown on the way out does not count against the items
    // triggered below.
    const std::size_t shown = prompts_.shown.size();
    const BallHue color = Editor.EditorColor;
    // N24 is in the list too: a second leave outside the editor must not be counted.
    for (const char* name : {"N29", "N7", "N8", "N24", "N30", "nRules", "nAbout", "nBlue", "nLine"})
        Item(name)->trigger();
    EXPECT_EQ(prompts_.shown.size(), shown);
    EXPECT_EQ(window_.leaves, 1);
    EXPECT_EQ(window_.closed, 0);
    EXPECT_TRUE(window_.modals.empty());
    EXPECT_EQ(Editor.EditorColor, color);
    EXPECT_EQ(Editor.EditorTool, PaintTool::Brush);
}

}  // namespace
