// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/kestrobar_images.h"

#include "core/ui/kestrobar_pictures.h"
#include "qt/qpainter_surface.h"

#include <QPainter>

namespace kestro {

namespace {

constexpr QRgb white = 0xffffffff, black = 0xff000000, grey = 0xff808080;

template <class Draw> QImage drawn(int width, int height, QRgb background, Draw draw) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(background);
    {
        QPainterSurface s(&image);
        draw(s);
    }
    return image;
}

bool inked(QRgb pixel) {
    return qGray(pixel) < 128;
}

/// The picture in black and white only.
QImage monochrome(QImage picture) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, inked(picture.pixel(x, y)) ? black : white);
    return picture;
}

/// The picture's ink in grey with a white shadow one pixel down and to the right, on black.
QImage disabledFrom(const QImage& picture) {
    QImage out(picture.size(), QImage::Format_RGB32);
    out.fill(black);
    const QRect area = picture.rect();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (inked(picture.pixel(x, y)) && area.contains(x + 1, y + 1) &&
                !inked(picture.pixel(x + 1, y + 1)))
                out.setPixel(x + 1, y + 1, white);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (inked(picture.pixel(x, y))) out.setPixel(x, y, grey);
    return out;
}

/// The bitmap as a transparent-colour blit shows it: pixels of `key` see-through.
QImage keyedOut(const QImage& bitmap, QRgb key) {
    QImage out = bitmap.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            if (out.pixel(x, y) == key) out.setPixel(x, y, 0);
    return out;
}

} // namespace

KestrobarImages::KestrobarImages() {
    for (int32_t tool = 1; tool <= toolCount; ++tool) {
        const QImage picture = monochrome(drawn(pictureSize, pictureSize, white,
                                                [tool](Surface& s) { drawToolPicture(s, tool); }));
        enabled_[static_cast<size_t>(tool - 1)] = keyedOut(picture, white);
        disabled_[static_cast<size_t>(tool - 1)] = keyedOut(disabledFrom(picture), black);
    }
    grip_ = keyedOut(drawn(gripWidth, gripHeight, white, drawGrip), white);
    marker_ = keyedOut(drawn(markerWidth, markerHeight, white, drawGroupMarker), white);
    header_ = keyedOut(drawn(headerWidth, headerHeight, white, drawFlyoutHeader), white);
    highlight_ = drawn(pictureSize, pictureSize, white, drawHighlight);
}

const QImage& KestrobarImages::image(PaletteImage kind, int32_t tool) const {
    static const QImage none;
    const bool known = tool >= 1 && tool <= toolCount;
    switch (kind) {
    case PaletteImage::Grip:
        return grip_;
    case PaletteImage::Header:
        return header_;
    case PaletteImage::Marker:
        return marker_;
    case PaletteImage::Highlight:
        return highlight_;
    case PaletteImage::Enabled:
        return known ? enabled_[static_cast<size_t>(tool - 1)] : none;
    case PaletteImage::Disabled:
        return known ? disabled_[static_cast<size_t>(tool - 1)] : none;
    }
    return none;
}

void paintPalette(QPainter& painter, const std::vector<PaletteDraw>& draws,
                  const KestrobarImages& images) {
    for (const PaletteDraw& d : draws)
        painter.drawImage(d.at.x, d.at.y, images.image(d.image, d.tool));
}

} // namespace kestro
