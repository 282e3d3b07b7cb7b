// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright The Orvanta authors
#include "shell/picture_fit.h"

#include <algorithm>
#include <cmath>

QPoint PictureFit::ToPicture(QPoint client) const
{
    const QPoint d = client - corner;
    if (multiple == 1)
        return d;
    return {static_cast<int>(std::floor(d.x() / scale)), static_cast<int>(std::floor(d.y() / scale))};
}

QRect PictureFit::ToClient(const QRect& area) const
{
    if (multiple == 1)
        return area.translated(corner);
    const int left = static_cast<int>(std::floor(area.left() * scale));
    const int top = static_cast<int>(std::floor(area.top() * scale));
    const int right = static_cast<int>(std::ceil((area.right() + 1) * scale));
    const int bottom = static_cast<int>(std::ceil((area.bottom() + 1) * scale));
    // A smooth scale blends each pixel with its neighbours: a pixel more on every side.
    const int blend = Smooth() ? 1 : 0;
    return QRect(QPoint(left - blend, top - blend), QPoint(right - 1 + blend, bottom - 1 + blend))
        .translated(corner);
}

PictureFit FitPicture(QSize picture, QSize client)
{
    PictureFit fit;
    if (picture.isEmpty() || client.isEmpty())
        return fit;
    const double wide = double(client.width()) / picture.width();
    const double high = double(client.height()) / picture.height();
    const double most = std::min(wide, high);
    if (most >= 1) {
        fit.multiple = static_cast<int>(most);
        fit.scale = fit.multiple;
        fit.size = picture * fit.multiple;
    } else {
        fit.multiple = 0;
        fit.scale = most;
        fit.size = QSize(std::max(1, static_cast<int>(std::lround(picture.width() * most))),
                         std::max(1, static_cast<int>(std::lround(picture.height() * most))));
    }
    fit.corner = QPoint((client.width() - fit.size.width()) / 2, (client.height() - fit.size.height()) / 2);
    return fit;
}

QSize ShrunkClient(QSize picture, QSize room)
{
    if (picture.isEmpty() || (room.width() >= picture.width() && room.height() >= picture.height()))
        return picture;
    // A window smaller than a tenth of the picture would show nothing anyone could play.
    const double scale = std::max(
        0.1, std::min(double(room.width()) / picture.width(), double(room.height()) / picture.height()));
    // The height decides and the width follows, rounded up, so that the picture fills the client's height.
    const int height = std::max(1, static_cast<int>(std::floor(picture.height() * scale)));
    return {std::max(1, static_cast<int>(std::ceil(double(picture.width()) * height / picture.height()))),
            height};
}
