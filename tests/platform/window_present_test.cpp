// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include <gtest/gtest.h>

#include <QBackingStore>
#include <QCoreApplication>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <memory>
#include <string>

#include "platform/window_present.h"

namespace {

constexpr QRgb Untouched = 0xffff00ffu;  // what the widget's own paint leaves, where nothing was written
constexpr QRgb Black = 0xff000000u;

// A widget that paints one colour and counts its paints.
class PlainCanvas : public QWidget {
public:
    using QWidget::QWidget;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        QPainter(this).fillRect(rect(), QColor::fromRgb(Untouched));
    }
};

// A canvas at a margin inside its window, as a window's client lies under its menu bar, painted once
// through the usual path before each case writes to it.
class WindowPresentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_ = std::make_unique<QWidget>();
        window_->resize(120, 100);
        canvas_ = new PlainCanvas(window_.get());
        canvas_->setGeometry(7, 11, 100, 80);
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        ASSERT_EQ(CanvasPixel(0, 0), Untouched);
        paintsBefore_ = canvas_->paints;
    }

    // A picture whose every pixel differs from its neighbours.
    static QImage Picture(int width, int height)
    {
        QImage picture(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.setPixel(x, y, qRgb(x * 7 % 256, y * 11 % 256, (x + y) % 256));
        return picture;
    }

    QRgb CanvasPixel(int x, int y) const
    {
        const auto* store = dynamic_cast<const QImage*>(window_->backingStore()->paintDevice());
        return store ? store->pixel(canvas_->mapTo(window_.get(), QPoint(x, y))) : 0;
    }

    // Every pixel of the canvas: the picture's inside the area, black around the picture inside the
    // area, untouched outside it.
    void ExpectCanvas(const QImage& picture, QPoint corner, int multiple, const QRegion& area,
                      const std::string& what)
    {
        EXPECT_EQ(canvas_->paints, paintsBefore_) << what << ": a paint event ran";
        for (int y = 0; y < canvas_->height(); ++y)
            for (int x = 0; x < canvas_->width(); ++x) {
                QRgb expected = Untouched;
                if (area.contains(QPoint(x, y))) {
                    const QRect shown(corner, picture.size() * multiple);
                    expected = shown.contains(x, y)
                        ? picture.pixel((x - corner.x()) / multiple, (y - corner.y()) / multiple)
                        : Black;
                }
                if ((CanvasPixel(x, y) | 0xff000000u) != (expected | 0xff000000u)) {
                    ADD_FAILURE() << what << ": the canvas differs at " << x << "," << y;
                    return;
                }
            }
    }

    std::unique_ptr<QWidget> window_;
    PlainCanvas* canvas_ = nullptr;
    int paintsBefore_ = 0;
};

TEST_F(WindowPresentTest, WritesTheAreaAloneWithBlackAroundThePictureAndNoPaint)
{
    const QImage picture = Picture(40, 30);
    const struct {
        const char* what;
        QPoint corner;
        int multiple;
        QRegion area;
    } cases[] = {
        {"the picture whole at the corner", {0, 0}, 1, QRegion(0, 0, 40, 30)},
        {"a part inside, off the corner", {13, 9}, 1, QRegion(20, 15, 9, 7)},
        {"two parts across the picture's edges", {13, 9}, 1, QRegion(5, 5, 20, 10) + QRegion(45, 30, 30, 20)},
        {"the whole canvas, picture doubled", {10, 10}, 2, QRegion(0, 0, 100, 80)},
        {"a part of a doubled picture", {10, 10}, 2, QRegion(11, 13, 17, 9)},
    };
    for (const auto& c : cases) {
        SetUp();
        ASSERT_TRUE(PresentInBackingStore(*canvas_, picture, c.corner, c.multiple, c.area)) << c.what;
        ExpectCanvas(picture, c.corner, c.multiple, c.area, c.what);
        // Nothing is left to the event loop either.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        EXPECT_EQ(canvas_->paints, paintsBefore_) << c.what;
    }
}

TEST_F(WindowPresentTest, RefusesWhatItCannotShowExactlyAndWritesNothing)
{
    const QImage picture = Picture(40, 30);
    const QRegion area(0, 0, 50, 40);
    EXPECT_FALSE(PresentInBackingStore(*canvas_, picture, {0, 0}, 0, area))
        << "a picture scaled by a fraction";
    EXPECT_FALSE(PresentInBackingStore(*canvas_, QImage(), {0, 0}, 1, area)) << "no picture";
    EXPECT_FALSE(
        PresentInBackingStore(*canvas_, picture.convertToFormat(QImage::Format_RGB16), {0, 0}, 1, area))
        << "another pixel format";
    EXPECT_FALSE(PresentInBackingStore(*canvas_, picture, {0, 0}, 1, QRegion(90, 70, 20, 20)))
        << "an area past the canvas";

    // A visible child over the area paints itself; one elsewhere or hidden does not matter.
    auto* child = new QWidget(canvas_);
    child->setGeometry(60, 50, 10, 10);
    child->show();
    EXPECT_FALSE(PresentInBackingStore(*canvas_, picture, {0, 0}, 1, QRegion(55, 45, 10, 10)))
        << "a child over it";
    ExpectCanvas(picture, {0, 0}, 1, QRegion(), "after the refusals");
    EXPECT_TRUE(PresentInBackingStore(*canvas_, picture, {0, 0}, 1, area)) << "a child beside it";
    child->hide();
    EXPECT_TRUE(PresentInBackingStore(*canvas_, picture, {0, 0}, 1, QRegion(55, 45, 10, 10)))
        << "a hidden child";

    // A copy of the window's image that shares its pixels: writing would detach the window's own.
    {
        const auto* store = dynamic_cast<const QImage*>(window_->backingStore()->paintDevice());
        ASSERT_NE(store, nullptr);
        const QImage sharer = *store;
        EXPECT_FALSE(PresentInBackingStore(*canvas_, picture, {0, 0}, 1, QRegion(0, 0, 10, 10)))
            << "a shared image";
    }
    EXPECT_TRUE(PresentInBackingStore(*canvas_, picture, {0, 0}, 1, QRegion(0, 0, 10, 10)))
        << "no longer shared";

    canvas_->hide();
    EXPECT_FALSE(PresentInBackingStore(*canvas_, picture, {0, 0}, 1, area)) << "a hidden canvas";
    EXPECT_TRUE(PresentInBackingStore(*canvas_, picture, {0, 0}, 1, QRegion())) << "nothing to show";
}

}  // namespace
