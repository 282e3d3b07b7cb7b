// The main window's editor: entering and leaving it, its map files, its menu bar and the palette window.
#include "shell/tform1.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

#include <array>

#include "editor/map_editor.h"
#include "palette/tform2.h"
#include "engine/game_state.h"
#include "platform/file_names.h"
#include "platform/prompts.h"
#include "render/editor_screen.h"
#include "render/graphics.h"
#include "shell/tournament_search.h"
#include "shell/window_state.h"

namespace {

const QString Warning = QStringLiteral("Предупреждение");

// One item of the menu bar: a command, a separator ("-") or a submenu.
struct BarItem {
    const char* name;
    const char* caption;
    const char* keys;  // shortcuts, separated by ";"
    void (TForm1::*action)();
    bool checkable;
    std::vector<BarItem> children;
};

const BarItem Separator(const char* name) { return {name, "-", "", nullptr, false, {}}; }
const BarItem Command(const char* name, const char* caption, void (TForm1::*action)(), const char* keys = "")
{
    return {name, caption, keys, action, false, {}};
}
const BarItem Choice(const char* name, const char* caption, void (TForm1::*action)())
{
    return {name, caption, "", action, true, {}};
}

const std::vector<BarItem>& MenuBarTable()
{
    static const std::vector<BarItem> table = {
        {"nEditor",
         "Редактор карт",
         "",
         nullptr,
         false,
         {
             Command("N29", "Пустое поле", &TForm1::N29Click, "Shift+F4"),
             Command("N7", "Открыть карту", &TForm1::N7Click, "Shift+F3"),
             Command("N8", "Сохранить карту", &TForm1::N8Click, "Shift+F2"),
             Command("nUndo", "Отменить", &TForm1::UndoClick, "Ctrl+Z"),
             Command("nRedo", "Повторить", &TForm1::RedoClick, "Ctrl+Y;Ctrl+Shift+Z"),
             Separator("N9"),
             {"N10",
              "Панель инструментов",
              "",
              nullptr,
              false,
              {
                  Choice("nCircle", "Окружность", &TForm1::nCircleClick),
                  Choice("nBrush", "Кисть", &TForm1::nBrushClick),
                  Choice("nFillCircle", "Круг", &TForm1::nFillCircleClick),
                  Choice("nLine", "Линия", &TForm1::nLineClick),
                  Choice("nFill", "Заливка", &TForm1::nFillClick),
                  Separator("N16"),
                  {"N17",
                   "Выбрать цвет шарика",
                   "",
                   nullptr,
                   false,
                   {
                       Choice("nRed", "Красный", &TForm1::nRedClick),
                       Choice("nYellow", "Жёлтый", &TForm1::nYellowClick),
                       Choice("nGreen", "Зелёный", &TForm1::nGreenClick),
                       Choice("nCayn", "Бирюзовый", &TForm1::nCaynClick),
                       Choice("nBlue", "Синий", &TForm1::nBlueClick),
                       Choice("nMagenta", "Сиреневый", &TForm1::nMagentaClick),
                       Separator("N36"),
                       Choice("nRandom", "Случайный", &TForm1::nRandomClick),
                   }},
              }},
             Separator("N31"),
             Command("N24", "Покинуть редактор карт", &TForm1::N24Click, "F10"),
             Command("N30", "Выход", &TForm1::N30Click),
         }},
        {"nHelp",
         "Справка",
         "",
         nullptr,
         false,
         {
             Command("nRules", "Правила игры", &TForm1::ShowRulesFromMenu, "F1"),
             Command("nAbout", "О программе", &TForm1::ShowAboutFromMenu, "F6"),
         }},
    };
    return table;
}

// The tool items by EditorTool, and the colour items by colour index.
constexpr std::array<const char*, 5> ToolItems = {"nLine", "nCircle", "nFillCircle", "nFill", "nBrush"};
constexpr std::array<const char*, 7> ColorItems = {"nBlue", "nCayn",    "nGreen", "nYellow",
                                                   "nRed",  "nMagenta", "nRandom"};

}  // namespace

void TForm1::BuildMenuBar()
{
    const std::function<void(QWidget*, const BarItem&)> add = [&](QWidget* parent, const BarItem& item) {
        QAction* action = nullptr;
        if (!item.children.empty()) {
            QMenu* menu = new QMenu(QString::fromUtf8(item.caption), parent);
            for (const BarItem& child : item.children)
                add(menu, child);
            action = menu->menuAction();
        } else {
            const bool separator = QByteArray(item.caption) == "-";
            action = new QAction(separator ? QString() : QString::fromUtf8(item.caption), parent);
            action->setSeparator(separator);
            QList<QKeySequence> keys;
            for (const QString& k : QString::fromLatin1(item.keys).split(u';', Qt::SkipEmptyParts))
                keys.append(QKeySequence(k));
            action->setShortcuts(keys);
            action->setCheckable(item.checkable);
            if (item.action) {
                const auto command = item.action;
                connect(action, &QAction::triggered, this, [this, command] { EditorCommand(command); });
            }
        }
        action->setObjectName(QString::fromLatin1(item.name));
        parent->addAction(action);
    };
    for (const BarItem& item : MenuBarTable())
        add(MainMenu1, item);
    // The shortcuts work as well while the palette window has the focus.
    for (QAction* action : MainMenu1->findChildren<QAction*>())
        if (!action->shortcuts().isEmpty())
            Form2->addAction(action);
    SetEditorMenus(false);
}

QAction* TForm1::MenuItem(const QString& name) const
{
    for (QAction* action : MainMenu1->findChildren<QAction*>())
        if (action->objectName() == name)
            return action;
    return nullptr;
}

void TForm1::SetEditorMenus(bool active)
{
    for (QAction* action : MainMenu1->findChildren<QAction*>())
        action->setEnabled(active);
    for (const char* top : {"nEditor", "nHelp"}) {
        QAction* item = MenuItem(QString::fromLatin1(top));
        item->setVisible(active);
        item->setEnabled(active);
    }
    MainMenu1->setVisible(active);
    UpdateUndoItems();
}

void TForm1::EditorCommand(void (TForm1::*command)())
{
    if (Shell.EditorMode)
        (this->*command)();
}

void TForm1::UpdateUndoItems()
{
    if (QAction* undo = MenuItem(QStringLiteral("nUndo")))
        undo->setEnabled(Shell.EditorMode && CanUndo());
    if (QAction* redo = MenuItem(QStringLiteral("nRedo")))
        redo->setEnabled(Shell.EditorMode && CanRedo());
}

void TForm1::PlacePalette()
{
    Form2->show();
    const QRect outer = frameGeometry();
    Form2->move(outer.left() + outer.width(), outer.top());
}

void TForm1::EnterEditor()
{
    HideScorePanel();
    if (Shell.FullScreen) {
        UserPrompts().Message(QStringLiteral("Редактор карт в полноэкранном режиме не работает"),
                              QStringLiteral("Ошибка"));
        return;
    }
    Shell.MainMenuShown = false;
    if (Shell.TournamentMode)
        CloseSearch(Shell.TournamentSearch);
    Shell.TournamentMode = false;
    SetEditorMenus(true);
    Shell.EditorMode = true;
    EditorLoad(false, Shell.MapFileName);
    ComposeFrame(true);
    SizeWindow();
    PlacePalette();
    MenuItem(QStringLiteral("nRed"))->setChecked(true);
    MenuItem(QStringLiteral("nBrush"))->setChecked(true);
    nRedClick();
    nBrushClick();
    Shell.GameTypeMenuShown = false;
    StartScreen();
}

void TForm1::N24Click()
{
    AskSaveMap();
    SetEditorMenus(false);
    Shell.EditorMode = false;
    Shell.MainMenuShown = true;
    Shell.GameTypeMenuShown = true;
    ShowMainMenu();
    ComposeFrame(true);
    Form2->hide();
    StartScreen();
}

void TForm1::N29Click()
{
    AskSaveMap();
    Shell.MapFileName = NoMapName;
    StartScreen();
}

void TForm1::N7Click()
{
    AskSaveMap();
    const std::optional<QString> chosen = AskMapToOpen();
    if (!chosen)
        return;
    Shell.MapFileName = *chosen;
    StartScreen();
}

void TForm1::N8Click() { AskSaveMap(); }

void TForm1::N30Click()
{
    AskSaveMap();
    close();
}

void TForm1::AskSaveMap()
{
    Prompts::Answer answer = Prompts::Answer::No;
    if (!Editor.EditorSaved)
        answer = UserPrompts().Message(QStringLiteral("Файл не сохранён. Хотите ли вы сохранить его?"), Warning,
                                       Prompts::Buttons::YesNo);
    if (answer != Prompts::Answer::Yes)
        return;
    for (;;) {
        const std::optional<QString> chosen = AskMapToSave(Shell.MapFileName);
        if (!chosen)
            return;
        QString name = *chosen;
        if (!name.contains(MapExtension))
            name += MapExtension;
        if (QFileInfo::exists(name)) {
            const Prompts::Answer overwrite = UserPrompts().Message(
                QStringLiteral("Файл уже существует. Перезаписать?"), Warning, Prompts::Buttons::YesNoCancel);
            if (overwrite == Prompts::Answer::No)
                continue;
            if (overwrite != Prompts::Answer::Yes)
                return;
        }
        // A map whose writing failed is still unsaved: the next command asks again.
        Editor.EditorSaved = EditorSave(LocalPath(name)) != EditorSaveResult::Failed;
        return;
    }
}

void TForm1::EditorLoad(bool fromFile, const QString& fileName)
{
    SizeEditorBitmap();
    ReloadSpriteSheet();
    EditorLoadField(fromFile, LocalPath(fileName));
    UpdateUndoItems();
}

void TForm1::UndoClick()
{
    if (EditorUndo())
        ComposeFrame(true);
    UpdateUndoItems();
}

void TForm1::RedoClick()
{
    if (EditorRedo())
        ComposeFrame(true);
    UpdateUndoItems();
}

void TForm1::ShowRulesFromMenu() { ShowRules(); }
void TForm1::ShowAboutFromMenu() { ShowAbout(); }

void TForm1::UncheckToolItems()
{
    for (const char* name : ToolItems)
        MenuItem(QString::fromLatin1(name))->setChecked(false);
}

void TForm1::UncheckColorItems()
{
    for (const char* name : ColorItems)
        MenuItem(QString::fromLatin1(name))->setChecked(false);
}

void TForm1::ChooseTool(int tool)
{
    UncheckToolItems();
    MenuItem(QString::fromLatin1(ToolItems[static_cast<std::size_t>(tool)]))->setChecked(true);
    Form2->MarkTool(tool);
    Editor.EditorTool = static_cast<std::uint8_t>(tool);
}

void TForm1::nLineClick() { ChooseTool(EditorToolLine); }
void TForm1::nCircleClick() { ChooseTool(EditorToolCircle); }
void TForm1::nFillCircleClick() { ChooseTool(EditorToolFilledCircle); }
void TForm1::nFillClick() { ChooseTool(EditorToolFill); }
void TForm1::nBrushClick() { ChooseTool(EditorToolBrush); }

void TForm1::MarkColorItem(int color)
{
    UncheckColorItems();
    MenuItem(QString::fromLatin1(ColorItems[static_cast<std::size_t>(color)]))->setChecked(true);
}

// A colour item picks as a release on the open colour strip at x would.
void TForm1::ChooseColorItem(int x)
{
    Form2->PickerOpen = true;
    Form2->Image1MouseUp(Qt::LeftButton, x, 16);
}

void TForm1::nBlueClick() { ChooseColorItem(16); }
void TForm1::nCaynClick() { ChooseColorItem(32); }
void TForm1::nGreenClick() { ChooseColorItem(64); }
void TForm1::nYellowClick() { ChooseColorItem(96); }
void TForm1::nRedClick() { ChooseColorItem(128); }
void TForm1::nMagentaClick() { ChooseColorItem(160); }
void TForm1::nRandomClick() { ChooseColorItem(193); }
