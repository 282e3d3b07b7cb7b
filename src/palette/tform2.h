// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#pragma once

#include <QDialog>

#include <array>
#include <functional>

#include "editor/map_editor.h"
#include "platform/bitmap.h"

struct PlayGraphicsState;
class QPushButton;
class PaletteImage;

// The editor's palette window: the current ball, which opens into a strip of the seven colour pictures
// to pick from, and the five tool buttons. The window shows the editor's choices and passes the player's
// on; the editor's commands choose and keep the menu items and this window in step.
class TForm2 : public QDialog {
    Q_OBJECT

public:
    // Shows editor's colour in the pictures of graphics; both outlive the window.
    TForm2(const MapEditor& editor, const PlayGraphicsState& graphics, QWidget* parent = nullptr);

    // Shows the picture of the current colour.
    void FormCreate();
    // The colour picker: a release on the closed picture opens the strip, one on the open strip picks
    // the colour under x.
    void Image1MouseUp(Qt::MouseButton button, int x, int y);
    // Closes the strip and shows the ball of color.
    void ShowColor(BallHue color);
    // Gives the active tool's button the default frame, and no other button.
    void MarkTool(PaintTool tool);
    // The tool buttons' and the ball's hints name the keys that choose the same.
    void ShowToolKey(PaintTool tool, const QString& key);
    void ShowColorKeys(const QString& first, const QString& last, const QString& random);
    // The picture Image1 shows: 32 pixels wide, or 224 with the strip open.
    const Bitmap& Picture() const { return picture_; }

    bool PickerOpen = false;
    PaletteImage* Image1 = nullptr;
    std::array<QPushButton*, 5> BitBtn{};  // BitBtn1 .. BitBtn5: line, circle, filled circle, fill, brush

    // Set by the editor's commands: a tool button was clicked; a colour was picked from the strip.
    std::function<void(PaintTool tool)> ToolClicked;
    std::function<void(BallHue color)> ColorPicked;

protected:
    // Keys belong to the main window, and the palette is hidden only when the editor is left.
    void keyPressEvent(QKeyEvent* event) override;
    // Tab is a key of the main window too.
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override {}

private:
    void ShowPicture(int width, int sheetX);

    const MapEditor& editor_;
    const PlayGraphicsState& graphics_;
    Bitmap picture_;
    int pictureSheetX_ = 0;
};
