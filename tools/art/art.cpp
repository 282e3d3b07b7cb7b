// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "tools/art/art.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr int MenuWidth = MenuElementWidth;
constexpr int MenuHeight = MenuElementHeight;

// Pictures with soft edges are cut out where at least this much of a pixel is covered.
constexpr int CoverThreshold = 128;

// The dark the AND art is blended against at its edges: the pictures sit on the background.
const QColor Backdrop(16, 20, 38);

const QString FontFamily = QStringLiteral("DejaVu Sans");

struct BallLook {
    QColor base;
    bool lightMark;  // light symbol on a dark ball, dark symbol on a light one
};

// Blue, turquoise, green, yellow, red, lilac. Chosen to stay apart for eyes that confuse red and green
// too (red is dark, green light, blue dark, lilac light), and each carries its own symbol.
const std::array<BallLook, 6> BallLooks = {{
    {QColor(34, 82, 212), true},
    {QColor(64, 222, 222), false},
    {QColor(80, 194, 66), false},
    {QColor(250, 214, 46), false},
    {QColor(196, 30, 34), true},
    {QColor(194, 130, 242), false},
}};

QColor Mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

QColor WithAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

QImage Blank(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void Paste(QImage& sheet, int x, int y, const QImage& part)
{
    QPainter p(&sheet);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(x, y, part);
}

// QImage::pixel gives ARGB32_Premultiplied pixels as stored, still premultiplied.
QRgb OverColor(QRgb premultiplied, const QColor& under)
{
    const int a = qAlpha(premultiplied);
    const auto blend = [a](int top, int bottom) { return top + bottom * (255 - a) / 255; };
    return qRgb(blend(qRed(premultiplied), under.red()), blend(qGreen(premultiplied), under.green()),
                blend(qBlue(premultiplied), under.blue()));
}

// A soft-edged picture made into a colour-keyed one: pure black outside the footprint, never pure black
// inside, so the key colour cannot punch holes into it.
QImage KeyedOnBlack(const QImage& art, const QImage& footprint)
{
    QImage out(art.size(), QImage::Format_RGB32);
    for (int y = 0; y < art.height(); ++y)
        for (int x = 0; x < art.width(); ++x) {
            QRgb c = qRgb(0, 0, 0);
            if (qAlpha(footprint.pixel(x, y)) >= CoverThreshold) {
                c = OverColor(art.pixel(x, y), Qt::black);
                if ((c & 0xffffff) == 0)
                    c = qRgb(1, 1, 1);
            }
            out.setPixel(x, y, c);
        }
    return out;
}

// An OR/AND pair: the AND picture on white and its silhouette, white exactly where the picture is not.
void PastePair(QImage& sheet, int andX, int andY, int orX, int orY, const QImage& art)
{
    QImage andArt(art.size(), QImage::Format_RGB32);
    QImage orArt(art.size(), QImage::Format_RGB32);
    for (int y = 0; y < art.height(); ++y)
        for (int x = 0; x < art.width(); ++x) {
            QRgb c = qRgb(255, 255, 255);
            if (qAlpha(art.pixel(x, y)) >= CoverThreshold) {
                c = OverColor(art.pixel(x, y), Backdrop);
                if ((c & 0xffffff) == 0xffffff)
                    c = qRgb(254, 254, 254);
            }
            andArt.setPixel(x, y, c);
            orArt.setPixel(x, y, (c & 0xffffff) == 0xffffff ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    Paste(sheet, andX, andY, andArt);
    Paste(sheet, orX, orY, orArt);
}

QImage BallFootprint()
{
    QImage image = Blank(BallSize, BallSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(0, 0, BallSize, BallSize));
    return image;
}

QPainterPath StarPath(QPointF centre, double outer, double inner, int points)
{
    QPainterPath path;
    for (int i = 0; i < 2 * points; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        const double a = Pi * i / points - Pi / 2;
        const QPointF pt(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

// The small symbol of each colour, about s pixels across, centred on c.
QPainterPath MarkPath(int colour, QPointF c, double s)
{
    QPainterPath path;
    const double h = s / 2;
    switch (colour) {
    case 0: {  // ring
        path.addEllipse(c, h, h);
        path.addEllipse(c, h * 0.5, h * 0.5);
        path.setFillRule(Qt::OddEvenFill);
        break;
    }
    case 1:  // diamond
        path.moveTo(c.x(), c.y() - h * 1.1);
        path.lineTo(c.x() + h * 0.8, c.y());
        path.lineTo(c.x(), c.y() + h * 1.1);
        path.lineTo(c.x() - h * 0.8, c.y());
        path.closeSubpath();
        break;
    case 2:  // triangle
        path.moveTo(c.x(), c.y() - h);
        path.lineTo(c.x() + h * 1.05, c.y() + h * 0.8);
        path.lineTo(c.x() - h * 1.05, c.y() + h * 0.8);
        path.closeSubpath();
        break;
    case 3:  // star
        path = StarPath(c, h * 1.15, h * 0.5, 5);
        break;
    case 4:  // square
        path.addRect(QRectF(c.x() - h * 0.8, c.y() - h * 0.8, h * 1.6, h * 1.6));
        break;
    default: {  // plus
        const double t = h * 0.36;
        const std::array<QPointF, 12> outline = {{{-t, -h},
                                                  {t, -h},
                                                  {t, -t},
                                                  {h, -t},
                                                  {h, t},
                                                  {t, t},
                                                  {t, h},
                                                  {-t, h},
                                                  {-t, t},
                                                  {-h, t},
                                                  {-h, -t},
                                                  {-t, -t}}};
        path.moveTo(c + outline[0]);
        for (std::size_t i = 1; i < outline.size(); ++i)
            path.lineTo(c + outline[i]);
        path.closeSubpath();
        break;
    }
    }
    return path;
}

// A glossy ball filling rect. With a symbol, the colour's mark is pressed into it.
void PaintBall(QPainter& p, const QRectF& rect, const QColor& base, int markColour, bool lightMark)
{
    const double r = rect.width() / 2;
    const QPointF c = rect.center();
    const double u = r / 16;  // the art is laid out for radius 16

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    QPainterPath disc;
    disc.addEllipse(rect);
    p.setClipPath(disc);

    QRadialGradient body(c, r, QPointF(c.x() - 5 * u, c.y() - 6 * u));
    body.setColorAt(0.0, Mix(base, Qt::white, 0.55));
    body.setColorAt(0.3, Mix(base, Qt::white, 0.12));
    body.setColorAt(0.7, base);
    body.setColorAt(0.92, Mix(base, Qt::black, 0.45));
    body.setColorAt(1.0, Mix(base, Qt::black, 0.62));
    p.setBrush(body);
    p.drawEllipse(rect);

    // Light bounced back from below keeps the lower rim from going flat.
    QRadialGradient bounce(QPointF(c.x() + 3 * u, c.y() + 13 * u), 10 * u);
    bounce.setColorAt(0.0, WithAlpha(Mix(base, Qt::white, 0.35), 150));
    bounce.setColorAt(1.0, WithAlpha(Mix(base, Qt::white, 0.35), 0));
    p.setBrush(bounce);
    p.drawEllipse(rect);

    if (markColour >= 0) {
        const QPointF at(c.x() + 0.5 * u, c.y() + 1.5 * u);
        const QPainterPath mark = MarkPath(markColour, at, 11 * u);
        const QColor face = lightMark ? Mix(base, Qt::white, 0.45) : Mix(base, Qt::black, 0.32);
        const QColor edge = lightMark ? Mix(base, Qt::black, 0.45) : Mix(base, Qt::white, 0.5);
        p.setBrush(WithAlpha(edge, 200));
        p.drawPath(mark.translated(0.8 * u, 0.8 * u));
        p.setBrush(WithAlpha(face, 235));
        p.drawPath(mark);
    }

    QRadialGradient shine(QPointF(c.x() - 5 * u, c.y() - 7 * u), 7 * u);
    shine.setColorAt(0.0, QColor(255, 255, 255, 235));
    shine.setColorAt(0.45, QColor(255, 255, 255, 120));
    shine.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(shine);
    p.save();
    p.translate(c.x() - 5 * u, c.y() - 7 * u);
    p.rotate(-35);
    p.drawEllipse(QRectF(-7 * u, -4.5 * u, 14 * u, 9 * u));
    p.restore();
    p.setBrush(QColor(255, 255, 255, 245));
    p.drawEllipse(QPointF(c.x() - 6.5 * u, c.y() - 8 * u), 1.6 * u, 1.2 * u);
    p.restore();
}

QImage BallArt(int colour)
{
    QImage image = Blank(BallSize, BallSize);
    QPainter p(&image);
    const BallLook& look = BallLooks[static_cast<std::size_t>(colour)];
    PaintBall(p, QRectF(0, 0, BallSize, BallSize), look.base, colour, look.lightMark);
    return image;
}

// The editor's "random colour": a ball of all six colours with a question mark on it.
QImage RandomBallArt()
{
    QImage image = Blank(BallSize, BallSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF rect(0, 0, BallSize, BallSize);
    const QPointF c = rect.center();
    for (int i = 0; i < 6; ++i) {
        p.setBrush(BallLooks[static_cast<std::size_t>(i)].base);
        p.drawPie(rect, (90 - 60 * i) * 16, -60 * 16);
    }
    QRadialGradient shade(c, 16, QPointF(c.x() - 5, c.y() - 6));
    shade.setColorAt(0.0, QColor(255, 255, 255, 140));
    shade.setColorAt(0.35, QColor(255, 255, 255, 0));
    shade.setColorAt(0.75, QColor(0, 0, 0, 20));
    shade.setColorAt(1.0, QColor(0, 0, 0, 150));
    p.setBrush(shade);
    p.drawEllipse(rect);

    QFont font(FontFamily);
    font.setBold(true);
    font.setPixelSize(22);
    QPainterPath q;
    q.addText(0, 0, font, QStringLiteral("?"));
    const QRectF box = q.boundingRect();
    q.translate(c.x() - box.center().x(), c.y() - box.center().y() + 0.5);
    p.setPen(QPen(QColor(30, 24, 48), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(q);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 250));
    p.drawPath(q);
    return image;
}

QImage BallMaskArt(const QImage& footprint)
{
    QImage mask(BallSize, BallSize, QImage::Format_RGB32);
    for (int y = 0; y < BallSize; ++y)
        for (int x = 0; x < BallSize; ++x)
            mask.setPixel(
                x, y, qAlpha(footprint.pixel(x, y)) >= CoverThreshold ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return mask;
}

QImage FromRows(int width, const std::initializer_list<QColor>& rows)
{
    QImage image(width, static_cast<int>(rows.size()), QImage::Format_RGB32);
    int y = 0;
    for (const QColor& c : rows) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, c.rgb());
        ++y;
    }
    return image;
}

// A polished steel rail with a rivet in the middle of every piece.
QImage BarPieceArt()
{
    QImage bar = FromRows(32,
                          {QColor(96, 104, 126), QColor(196, 204, 222), QColor(150, 160, 182),
                           QColor(106, 115, 138), QColor(52, 57, 74)});
    bar.setPixel(15, 1, QColor(120, 128, 150).rgb());
    bar.setPixel(16, 1, QColor(235, 240, 250).rgb());
    bar.setPixel(15, 2, QColor(210, 216, 232).rgb());
    bar.setPixel(16, 2, QColor(120, 128, 150).rgb());
    bar.setPixel(15, 3, QColor(80, 86, 104).rgb());
    bar.setPixel(16, 3, QColor(70, 76, 94).rgb());
    return bar;
}

// Ribbed steel; the top row alone is the pusher's rod, a rounded bar seen from the front.
QImage WallPieceArt()
{
    const std::array<QColor, 5> across = {QColor(62, 68, 88), QColor(150, 160, 182), QColor(206, 214, 230),
                                          QColor(128, 138, 160), QColor(58, 63, 82)};
    QImage wall(5, 3, QImage::Format_RGB32);
    for (int x = 0; x < 5; ++x) {
        const QColor c = across[static_cast<std::size_t>(x)];
        wall.setPixel(x, 0, c.rgb());
        wall.setPixel(x, 1, Mix(c, Qt::black, 0.08).rgb());
        wall.setPixel(x, 2, Mix(c, Qt::black, 0.32).rgb());
    }
    return wall;
}

// The ceiling pusher: a brass plate with warning stripes. The stripes repeat every 8 pixels so the plates
// join into one bar.
QImage PusherPlateArt()
{
    QImage plate = FromRows(32,
                            {QColor(120, 92, 36), QColor(236, 196, 96), QColor(200, 160, 70),
                             QColor(150, 114, 44), QColor(86, 64, 24)});
    for (int y = 1; y <= 3; ++y)
        for (int x = 0; x < 32; ++x) {
            if (((x + y) & 7) < 4)
                continue;
            const QColor under(plate.pixel(x, y));
            plate.setPixel(x, y, Mix(under, QColor(40, 32, 30), 0.78).rgb());
        }
    return plate;
}

// A deep indigo lattice of diamonds with a faint glow in each. Everything is periodic in 32 pixels, so the
// tile joins itself on every side; the darkest pixel stays well above black.
QImage BackgroundTileArt()
{
    constexpr int Samples = 4;
    QImage tile(32, 32, QImage::Format_RGB32);
    const auto wrap = [](double v) { return std::fabs(v - 32.0 * std::floor(v / 32.0 + 0.5)); };
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            double glow = 0;
            double line = 0;
            double dot = 0;
            for (int sy = 0; sy < Samples; ++sy)
                for (int sx = 0; sx < Samples; ++sx) {
                    const double px = x + (sx + 0.5) / Samples;
                    const double py = y + (sy + 0.5) / Samples;
                    glow += 0.5 + 0.5 * std::cos(2 * Pi * px / 32) * std::cos(2 * Pi * py / 32);
                    const double d = std::min(wrap(px + py - 16), wrap(px - py - 16)) / std::sqrt(2.0);
                    line += std::exp(-(d / 0.55) * (d / 0.55));
                    const double cx = wrap(px - 16), cy = wrap(py - 16);
                    dot += std::exp(-(cx * cx + cy * cy) / 0.9);
                }
            constexpr double n = Samples * Samples;
            glow /= n;
            line /= n;
            dot /= n;
            const double r = 13 + 11 * glow * glow + 16 * line + 40 * dot;
            const double g = 17 + 13 * glow * glow + 20 * line + 48 * dot;
            const double b = 33 + 24 * glow * glow + 34 * line + 70 * dot;
            tile.setPixel(x, y,
                          qRgb(static_cast<int>(std::lround(r)), static_cast<int>(std::lround(g)),
                               static_cast<int>(std::lround(b))));
        }
    return tile;
}

// The used-up colour: the ghost of a ball, a dashed ring.
QImage EmptyArt()
{
    QImage image = Blank(BallSize, BallSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor(118, 130, 172), 1.6);
    pen.setDashPattern({3.2, 2.4});
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(16, 16), 13.2, 13.2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(96, 108, 148));
    p.drawEllipse(QPointF(16, 16), 1.5, 1.5);
    return image;
}

// The start of a line in the editor: an amber crosshair with a dark edge, readable on balls too.
QImage LineStartArt()
{
    QImage image = Blank(BallSize, BallSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath sight;
    sight.addEllipse(QPointF(16, 16), 10.5, 10.5);
    for (int i = 0; i < 4; ++i) {
        const double a = Pi / 2 * i;
        sight.moveTo(16 + 6 * std::cos(a), 16 + 6 * std::sin(a));
        sight.lineTo(16 + 15 * std::cos(a), 16 + 15 * std::sin(a));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(48, 26, 6), 4.2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(sight);
    p.setPen(QPen(QColor(255, 192, 64), 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(sight);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(48, 26, 6));
    p.drawEllipse(QPointF(16, 16), 2.6, 2.6);
    p.setBrush(QColor(255, 220, 120));
    p.drawEllipse(QPointF(16, 16), 1.5, 1.5);
    return image;
}

enum class MenuLook { Normal, Lit, Pressed };

// A rounded glass plate; the caption goes on its light middle in black.
QImage MenuElement(MenuLook look)
{
    QImage image(MenuWidth, MenuHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // As wide as the picture allows: the longest caption, lit, needs nearly all of it. Pressed, the plate
    // sinks a little to the lower right.
    const double shift = look == MenuLook::Pressed ? 1 : 0;
    const QRectF plate(1.5 + shift, 1.5 + shift, MenuWidth - 3 - shift, MenuHeight - 4 - shift);
    const double radius = 14;

    QColor top, middle, bottom, rim, glow;
    switch (look) {
    case MenuLook::Normal:
        top = QColor(236, 241, 252);
        middle = QColor(186, 200, 228);
        bottom = QColor(118, 138, 190);
        rim = QColor(58, 74, 128);
        glow = QColor(60, 100, 200);
        break;
    case MenuLook::Lit:
        top = QColor(255, 250, 226);
        middle = QColor(255, 218, 120);
        bottom = QColor(232, 150, 46);
        rim = QColor(138, 74, 16);
        glow = QColor(255, 160, 40);
        break;
    case MenuLook::Pressed:
        top = QColor(126, 138, 170);
        middle = QColor(162, 176, 206);
        bottom = QColor(186, 197, 222);
        rim = QColor(40, 50, 90);
        glow = QColor(40, 60, 120);
        break;
    }

    // A soft halo on the black around the plate.
    for (int i = 2; i >= 1; --i) {
        p.setPen(QPen(WithAlpha(glow, look == MenuLook::Lit ? 70 - 15 * i : 40 - 10 * i), 2.0 * i));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(plate, radius, radius);
    }

    QLinearGradient body(plate.topLeft(), plate.bottomLeft());
    body.setColorAt(0.0, top);
    body.setColorAt(0.5, middle);
    body.setColorAt(1.0, bottom);
    p.setPen(QPen(rim, 2.0));
    p.setBrush(body);
    p.drawRoundedRect(plate, radius, radius);

    if (look == MenuLook::Pressed) {
        // Pressed in: the shadow of the upper edge falls inside.
        QLinearGradient shade(plate.topLeft(), plate.topLeft() + QPointF(0, 12));
        shade.setColorAt(0.0, QColor(20, 26, 50, 150));
        shade.setColorAt(1.0, QColor(20, 26, 50, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(shade);
        p.drawRoundedRect(plate.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    } else {
        const QRectF gloss = plate.adjusted(5, 3, -5, -plate.height() / 2 - 1);
        QLinearGradient shine(gloss.topLeft(), gloss.bottomLeft());
        shine.setColorAt(0.0, QColor(255, 255, 255, 200));
        shine.setColorAt(1.0, QColor(255, 255, 255, 30));
        p.setPen(Qt::NoPen);
        p.setBrush(shine);
        p.drawRoundedRect(gloss, radius - 5, 9);
    }

    return image;
}

// The gun seen from above, pointing up: a turret ring whose hollow shows the loaded ball, a barrel and two
// fins. The pivot pixel holds the ring's hub pin.
QImage GunArt()
{
    QImage image = Blank(GunArtSize, GunArtSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(GunPivot + 0.5, GunPivot + 0.5);
    const double inner = 18.6;
    const double outer = 25.0;
    const QColor outline(22, 26, 36);

    QPainterPath fins;
    for (const double angle : {-128.0, 128.0}) {
        QPainterPath fin;
        fin.moveTo(-5.5, -outer + 3);
        fin.lineTo(-3.5, -outer - 8);
        fin.lineTo(3.5, -outer - 8);
        fin.lineTo(5.5, -outer + 3);
        fin.closeSubpath();
        fins.addPath(QTransform().translate(c.x(), c.y()).rotate(angle).map(fin));
    }
    QPainterPath ring;
    ring.addEllipse(c, outer, outer);
    ring.addEllipse(c, inner, inner);
    ring.setFillRule(Qt::OddEvenFill);
    const QRectF barrel(c.x() - 6, 8, 12, c.y() - outer - 8 + 4);
    const QRectF muzzle(c.x() - 8.5, 2.5, 17, 8);

    // The dark outline first, so that the gun reads on any background.
    QPainterPath whole = fins.united(ring);
    QPainterPath body;
    body.addRect(barrel);
    body.addRoundedRect(muzzle, 2, 2);
    whole = whole.united(body);
    p.setPen(QPen(outline, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(whole);
    p.setPen(Qt::NoPen);

    QLinearGradient finShade(c.x() - outer - 8, 0, c.x() + outer + 8, 0);
    finShade.setColorAt(0.0, QColor(70, 78, 98));
    finShade.setColorAt(0.5, QColor(150, 160, 182));
    finShade.setColorAt(1.0, QColor(70, 78, 98));
    p.setBrush(finShade);
    p.drawPath(fins);

    QRadialGradient tube(c, outer, QPointF(c.x() - 3, c.y() - 4));
    tube.setColorAt(inner / outer, QColor(64, 72, 92));
    tube.setColorAt((inner + 2.2) / outer, QColor(150, 160, 184));
    tube.setColorAt((inner + 3.6) / outer, QColor(214, 222, 238));
    tube.setColorAt(0.93, QColor(112, 122, 146));
    tube.setColorAt(1.0, QColor(58, 64, 84));
    p.setBrush(tube);
    p.drawPath(ring);

    // A teal running light on the inner edge and four bolts on the ring.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(70, 214, 226), 1.3));
    p.drawEllipse(c, inner + 0.9, inner + 0.9);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        const double a = Pi / 4 + Pi / 2 * i;
        const QPointF bolt(c.x() + (outer - 2.6) * std::cos(a), c.y() + (outer - 2.6) * std::sin(a));
        p.setBrush(QColor(44, 50, 66));
        p.drawEllipse(bolt, 1.7, 1.7);
        p.setBrush(QColor(226, 232, 244));
        p.drawEllipse(bolt - QPointF(0.4, 0.4), 0.8, 0.8);
    }

    QLinearGradient steel(barrel.left(), 0, barrel.right(), 0);
    steel.setColorAt(0.0, QColor(60, 66, 86));
    steel.setColorAt(0.3, QColor(206, 214, 232));
    steel.setColorAt(0.55, QColor(146, 156, 180));
    steel.setColorAt(1.0, QColor(56, 62, 80));
    p.setBrush(steel);
    p.drawRect(barrel);
    p.setBrush(QColor(70, 214, 226));
    p.drawRoundedRect(QRectF(c.x() - 1.1, 13, 2.2, barrel.bottom() - 15), 1, 1);

    QLinearGradient brightSteel(muzzle.left(), 0, muzzle.right(), 0);
    brightSteel.setColorAt(0.0, QColor(74, 80, 102));
    brightSteel.setColorAt(0.3, QColor(236, 240, 250));
    brightSteel.setColorAt(0.6, QColor(160, 170, 194));
    brightSteel.setColorAt(1.0, QColor(64, 70, 90));
    p.setBrush(brightSteel);
    p.drawRoundedRect(muzzle, 2, 2);
    p.setBrush(QColor(40, 46, 62));
    p.drawRect(QRectF(muzzle.left() + 0.5, muzzle.bottom() - 2.2, muzzle.width() - 1, 1.2));

    // The hub pin on the pivot, small enough to leave the loaded ball in view.
    p.setBrush(outline);
    p.drawEllipse(c, 2.6, 2.6);
    p.setBrush(QColor(200, 210, 228));
    p.drawEllipse(c, 1.5, 1.5);
    p.end();

    // Edge pixels that only just miss the cut on one side take their mirror's: the outline stays exactly
    // symmetric about the pivot's column, so the gun aims where the barrel points.
    for (int y = 0; y < GunArtSize; ++y)
        for (int x = 0; x < GunPivot; ++x) {
            const int mirror = 2 * GunPivot - x;
            const bool left = qAlpha(image.pixel(x, y)) >= CoverThreshold;
            const bool right = qAlpha(image.pixel(mirror, y)) >= CoverThreshold;
            if (left && !right)
                image.setPixel(mirror, y, image.pixel(x, y));
            else if (right && !left)
                image.setPixel(x, y, image.pixel(mirror, y));
        }
    return image;
}

// "Orvanta" in glossy gold over a row of the six balls.
QImage TitleArt()
{
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QFont font(FontFamily);
    font.setBold(true);
    font.setPixelSize(48);
    QPainterPath word;
    word.addText(0, 0, font, QStringLiteral("Orvanta"));
    const QRectF box = word.boundingRect();
    const double scale = std::min(1.0, 186.0 / box.width());
    word = QTransform().scale(scale, scale).map(word);
    const QRectF fitted = word.boundingRect();
    word.translate(100 - fitted.center().x(), 36 - fitted.center().y());
    const QRectF area = word.boundingRect();

    for (int i = 4; i >= 1; --i) {
        p.setPen(QPen(QColor(40, 90, 220, 34), 2.0 * i + 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(word);
    }
    p.setPen(QPen(QColor(56, 26, 8), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(word);

    QLinearGradient gold(0, area.top(), 0, area.bottom());
    gold.setColorAt(0.0, QColor(255, 248, 196));
    gold.setColorAt(0.45, QColor(255, 206, 72));
    gold.setColorAt(0.55, QColor(236, 150, 30));
    gold.setColorAt(1.0, QColor(176, 74, 18));
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawPath(word);

    p.save();
    p.setClipPath(word);
    QLinearGradient shine(0, area.top(), 0, area.center().y());
    shine.setColorAt(0.0, QColor(255, 255, 255, 170));
    shine.setColorAt(1.0, QColor(255, 255, 255, 20));
    p.setBrush(shine);
    p.drawEllipse(
        QRectF(area.left() - 20, area.top() - area.height() * 0.9, area.width() + 40, area.height() * 1.35));
    p.restore();

    for (int i = 0; i < 6; ++i) {
        const QRectF ball(37 + 22 * i, 68, 18, 18);
        p.setPen(Qt::NoPen);
        PaintBall(p, ball, BallLooks[static_cast<std::size_t>(i)].base, -1, false);
    }
    return image;
}

}  // namespace

QImage DrawSpriteSheet()
{
    QImage sheet(SheetWidth, SheetHeight, QImage::Format_RGB32);
    sheet.fill(Qt::black);

    const QImage footprint = BallFootprint();
    for (int c = 0; c < 6; ++c)
        Paste(sheet, BallPicture(c).x, BallPicture(c).y, KeyedOnBlack(BallArt(c), footprint));
    Paste(sheet, RandomBallPicture.x, RandomBallPicture.y, KeyedOnBlack(RandomBallArt(), footprint));
    Paste(sheet, BallMask.x, BallMask.y, BallMaskArt(footprint));
    Paste(sheet, BarPiece.x, BarPiece.y, BarPieceArt());
    Paste(sheet, WallPiece.x, WallPiece.y, WallPieceArt());
    Paste(sheet, BackgroundTile.x, BackgroundTile.y, BackgroundTileArt());
    Paste(sheet, PusherPlate.x, PusherPlate.y, PusherPlateArt());
    PastePair(sheet, EmptyMarkPicture.x, EmptyMarkPicture.y, EmptyMarkSilhouette.x, EmptyMarkSilhouette.y,
              EmptyArt());
    PastePair(sheet, LineMarkPicture.x, LineMarkPicture.y, LineMarkSilhouette.x, LineMarkSilhouette.y,
              LineStartArt());
    for (int look = 0; look < 3; ++look)
        Paste(sheet, MenuElementNormal.x, MenuElementNormal.y + look * MenuElementHeight,
              MenuElement(static_cast<MenuLook>(look)));
    PastePair(sheet, GunArtX, GunArtY, GunArtX, GunArtY + GunArtSize, GunArt());
    Paste(sheet, Title.x, Title.y, TitleArt());
    return sheet;
}

QImage DrawProgramIcon(int size)
{
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    if (size <= 0)
        return icon;
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);
    // Three balls in a pyramid, the top one in front.
    const std::array<std::pair<QPointF, int>, 3> balls = {
        {{QPointF(17.5, 44), 4}, {QPointF(46.5, 44), 3}, {QPointF(32, 19.5), 0}}};
    for (const auto& [centre, colour] : balls) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(10, 12, 24, 150));
        p.drawEllipse(centre + QPointF(1, 1.3), 15.5, 15.5);
        PaintBall(p, QRectF(centre.x() - 15.5, centre.y() - 15.5, 31, 31),
                  BallLooks[static_cast<std::size_t>(colour)].base, -1, false);
    }
    return icon;
}

namespace {

// A small glossy ball for the tool pictures, centred at c.
void ToolBall(QPainter& p, QPointF c, double radius, int colour)
{
    PaintBall(p, QRectF(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius),
              BallLooks[static_cast<std::size_t>(colour)].base, -1, false);
}

constexpr int Blue = 0, Green = 2, Yellow = 3, Red = 4;

}  // namespace

QImage DrawToolPicture(int tool)
{
    QImage image(ToolPictureSize, ToolPictureSize, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    switch (tool) {
    case ToolLine:  // three green balls on a diagonal
        for (int i = 0; i < 3; ++i)
            ToolBall(p, QPointF(4.5 + 5.5 * i, 15.5 - 5.5 * i), 3.6, Green);
        break;
    case ToolCircle:  // six red balls in a ring
        for (int i = 0; i < 6; ++i) {
            const double a = Pi / 3 * i;
            ToolBall(p, QPointF(10 + 6.4 * std::cos(a), 10 + 6.4 * std::sin(a)), 3.2, Red);
        }
        break;
    case ToolDisc:  // seven blue balls: a ring of six about a centre ball
        for (int i = 0; i < 6; ++i) {
            const double a = Pi / 3 * i;
            ToolBall(p, QPointF(10 + 6.4 * std::cos(a), 10 + 6.4 * std::sin(a)), 3.2, Blue);
        }
        ToolBall(p, QPointF(10, 10), 3.2, Blue);
        break;
    case ToolFill: {  // a dark-red paint bucket, tipped, with red drops beside it
        p.save();
        p.translate(8.5, 11);
        p.rotate(-28);
        QPainterPath bucket;
        bucket.moveTo(-5.5, -5);
        bucket.lineTo(5.5, -5);
        bucket.lineTo(4.2, 6.5);
        bucket.lineTo(-4.2, 6.5);
        bucket.closeSubpath();
        QLinearGradient side(QPointF(-5.5, 0), QPointF(5.5, 0));
        side.setColorAt(0, QColor(96, 14, 18));
        side.setColorAt(0.45, QColor(170, 36, 40));
        side.setColorAt(1, QColor(80, 10, 14));
        p.setBrush(side);
        p.drawPath(bucket);
        p.setBrush(QColor(230, 50, 50));
        p.drawEllipse(QPointF(0, -5), 5.5, 1.6);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(200, 200, 210), 0.9));
        p.drawArc(QRectF(-5, -10.5, 10, 9), 0, 180 * 16);
        p.restore();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(236, 44, 44));
        for (const QPointF& drop : {QPointF(16.2, 10.5), QPointF(14.2, 15.5), QPointF(17.6, 16.8)}) {
            QPainterPath tear;
            tear.moveTo(drop + QPointF(0, -2.6));
            tear.cubicTo(drop + QPointF(1.9, 0), drop + QPointF(1.4, 1.6), drop + QPointF(0, 1.6));
            tear.cubicTo(drop + QPointF(-1.4, 1.6), drop + QPointF(-1.9, 0), drop + QPointF(0, -2.6));
            p.drawPath(tear);
        }
        break;
    }
    case ToolBrush:  // a brush with an olive handle and yellow bristles, a red and a green ball
    default: {
        ToolBall(p, QPointF(4.2, 15.6), 3.2, Red);
        ToolBall(p, QPointF(10.2, 16.4), 3.2, Green);
        p.save();
        p.translate(11, 8.5);
        p.rotate(45);
        p.setBrush(QColor(128, 128, 40));
        p.drawRoundedRect(QRectF(-1.4, -10, 2.8, 9.5), 1.2, 1.2);
        p.setBrush(QColor(190, 190, 200));
        p.drawRect(QRectF(-1.8, -0.8, 3.6, 2.2));
        QPainterPath bristles;
        bristles.moveTo(-1.9, 1.4);
        bristles.lineTo(1.9, 1.4);
        bristles.quadTo(2.0, 5.5, 0, 7.2);
        bristles.quadTo(-2.0, 5.5, -1.9, 1.4);
        p.setBrush(QColor(250, 214, 40));
        p.drawPath(bristles);
        p.restore();
        break;
    }
    }
    return image;
}
