// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "palette/tform2.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "platform/form_font.h"
#include "editor/map_editor.h"
#include "render/editor_screen.h"
#include "render/play_graphics_state.h"
#include "platform/sheet_layout.h"

// Image1: shows the palette's picture and reports releases with their position.
class PaletteImage : public QWidget {
public:
    explicit PaletteImage(TForm2* owner) : QWidget(owner), owner_(owner) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The widget can be larger than the picture, and the picture can be null; the button
        // colour fills whatever the picture does not cover.
        painter.fillRect(rect(), palette().button());
        const QImage& image = owner_->Picture().Image();
        if (!image.isNull())
            painter.drawImage(0, 0, image);
    }

    // Qt sends the release to the widget where the press began, so x and y may lie outside it;
    // Image1MouseUp checks x for that reason.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const QPoint p = event->position().toPoint();
        owner_->Image1MouseUp(event->button(), p.x(), p.y());
    }

private:
    TForm2* owner_;
};

namespace {

struct ToolButton {
    int left;
    int top;
    const char* hint;
};

// The order is that of PaintTool: the index is cast to a tool and also picks the icon. The hints
// are only marked for translation here and go through tr() when they are shown.
constexpr std::array<ToolButton, 5> ToolButtons = {{
    {8, 47, QT_TRANSLATE_NOOP("TForm2", "Линия шариков")},
    {39, 47, QT_TRANSLATE_NOOP("TForm2", "Окружность из шариков")},
    {70, 47, QT_TRANSLATE_NOOP("TForm2", "Круг из шариков")},
    {101, 47, QT_TRANSLATE_NOOP("TForm2", "Заливка из шариков")},
    {132, 48, QT_TRANSLATE_NOOP("TForm2", "Кисточка")},
}};

// Also how ShowPicture tells the open colour strip from a single ball.
constexpr int StripWidth = 224;

}  // namespace

TForm2::TForm2(const MapEditor& editor, const PlayGraphicsState& graphics, QWidget* parent)
    : QDialog(parent), editor_(editor), graphics_(graphics)
{
    setWindowTitle(tr("Редактор уровней"));
    // A tool window with a small caption and no buttons in it.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(FormFont());
    setFixedSize(241, 81);
    setModal(false);

    Image1 = new PaletteImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(8, 8, 33, 33);
    Image1->setToolTip(tr("Текущий шарик"));

    for (std::size_t i = 0; i < BitBtn.size(); ++i) {
        QPushButton* button = new QPushButton(this);
        button->setGeometry(ToolButtons[i].left, ToolButtons[i].top, 25, 25);
        button->setToolTip(tr(ToolButtons[i].hint));
        button->setIcon(QIcon(QStringLiteral(":/palette/tool%1.png").arg(i)));
        button->setIconSize(QSize(20, 20));
        button->setAutoDefault(false);
        // With no focus on the buttons, keys go to the form, whose keyPressEvent hands them to the
        // main window.
        button->setFocusPolicy(Qt::NoFocus);
        const PaintTool tool = static_cast<PaintTool>(i);
        // ToolClicked is looked at on each click, so it may be set after the palette is made, or
        // left empty.
        connect(button, &QPushButton::clicked, this, [this, tool] {
            if (ToolClicked)
                ToolClicked(tool);
        });
        BitBtn[i] = button;
    }
    // Comes after Image1 is made, because ShowPicture resizes it.
    FormCreate();
}

// The width, held by picture_, and sheetX are kept even when nothing is drawn, so that showEvent
// can draw the same part of the sheet later.
void TForm2::ShowPicture(int width, int sheetX)
{
    picture_.SetSize(width, BallSize);
    pictureSheetX_ = sheetX;
    // The palette is made at start, before the pictures are read; drawing it then would make the
    // stand-in pictures for nothing. It is drawn when first shown.
    if (isVisible() || !graphics_.SpriteSheet.IsEmpty())
        picture_.Blt(0, 0, width, BallSize, EditorSheet(graphics_), sheetX, 0);
    Image1->resize(width == StripWidth ? StripWidth : 33, 33);
    Image1->update();
}

void TForm2::FormCreate() { ShowColor(editor_.EditorColor); }

// The first release opens the strip and the next one picks from it. Whole ball widths are counted
// from the left, so x from 0 to BallSize - 1 gives hue 0 and x = BallSize gives hue 1; the strip
// must therefore follow the order of BallHue.
void TForm2::Image1MouseUp(Qt::MouseButton, int x, int)
{
    if (!PickerOpen) {
        ShowPicture(StripWidth, ColorStrip.x);
        PickerOpen = true;
        return;
    }
    // Pressed on the strip and released beside it: the strip closes and the colour stays.
    if (x >= 0 && x < StripWidth && ColorPicked)
        ColorPicked(static_cast<BallHue>(x / BallSize));
    // Shows the colour the editor holds after ColorPicked has run, not the one clicked, and closes
    // the strip.
    ShowColor(editor_.EditorColor);
}

// Closes an open strip as well, whoever calls it, as the picture shrinks back to one ball.
void TForm2::ShowColor(BallHue color)
{
    PickerOpen = false;
    ShowPicture(BallSize, BallSize * ColorIndex(color));
}

void TForm2::MarkTool(PaintTool tool)
{
    // The default button's frame serves as the mark. A tool without a button here leaves none
    // marked.
    for (std::size_t i = 0; i < BitBtn.size(); ++i)
        BitBtn[i]->setDefault(static_cast<PaintTool>(i) == tool);
}

void TForm2::ShowToolKey(PaintTool tool, const QString& key)
{
    // A negative value becomes a very large one in this cast, so the single comparison below turns
    // it away too.
    const std::size_t i = static_cast<std::size_t>(tool);
    if (i >= BitBtn.size())
        return;
    // Built from the table's hint, not from the present tooltip, so a second call replaces the key
    // instead of adding another.
    BitBtn[i]->setToolTip(QStringLiteral("%1 (%2)").arg(tr(ToolButtons[i].hint), key));
}

void TForm2::ShowColorKeys(const QString& first, const QString& last, const QString& random)
{
    Image1->setToolTip(tr("Текущий шарик (%1–%2, случайный: %3)").arg(first, last, random));
}

// With false Qt does not move the focus on Tab, and the key goes on to keyPressEvent like any
// other.
bool TForm2::focusNextPrevChild(bool) { return false; }

// QDialog's own handling is left out: there Escape would close the palette and Enter would click
// the default button, which here is the marked tool.
void TForm2::keyPressEvent(QKeyEvent* event)
{
    if (parentWidget())
        QApplication::sendEvent(parentWidget(), event);
}

void TForm2::closeEvent(QCloseEvent* event)
{
    // Refused only while the main window is there: a window that refuses to close stops the
    // application from quitting.
    if (parentWidget() && parentWidget()->isVisible())
        event->ignore();
}

void TForm2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Draws what an earlier ShowPicture may have skipped: the window counts as visible by now, so
    // the Blt is done.
    ShowPicture(picture_.Width(), pictureSheetX_);
}
