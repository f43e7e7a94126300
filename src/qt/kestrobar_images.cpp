// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/kestrobar_images.h"

#include "core/ui/kestrobar_pictures.h"
#include "qt/qpainter_surface.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kestro {

namespace {

// Renders the palette's pictures once per pixel ratio and hands them out by reference at paint
// time. Tool pictures pass through `drawn`, `monochrome` and `keyedOut`, with `disabledFrom` in
// between for the disabled look; the other pictures skip the reduction to two colours. The
// constants carry full alpha because `keyedOut` compares whole pixels, alpha included.
constexpr QRgb white = 0xffffffff, black = 0xff000000, grey = 0xff808080;

/// A picture `width` × `height` screen pixels large, at the ratio's resolution: smoothed there,
/// so that slopes and curves come out fine when the ink is taken from it.
template <class Draw>
QImage drawn(int width, int height, double ratio, QRgb background, Draw draw) {
    // The size is in physical pixels: 16 × 16 at ratio 1.5 gives 24 × 24. Setting the ratio on the
    // image lets `draw` keep working in unscaled coordinates.
    QImage image(QSize(width, height) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(background);
    {
        QPainterSurface s(&image, ratio == 1 ? QPainterSurface::Rendering::Aliased
                                             : QPainterSurface::Rendering::Antialiased);
        draw(s);
    }
    return image;
}

bool inked(QRgb pixel) {
    // The limit is exclusive: the grey 0xff808080 has a value of 128 and counts as background,
    // while pure red comes to 87 and counts as ink.
    return qGray(pixel) < 128;
}

/// The picture in black and white only.
QImage monochrome(QImage picture) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, inked(picture.pixel(x, y)) ? black : white);
    return picture;
}

/// The picture's ink in grey with a white shadow one screen pixel down and to the right, on
/// black.
QImage disabledFrom(const QImage& picture) {
    QImage out(picture.size(), QImage::Format_RGB32);
    out.setDevicePixelRatio(picture.devicePixelRatio());
    out.fill(black);
    const QRect area = picture.rect();
    // One screen pixel in image pixels: 1 at ratio 1.25, 2 at 1.5 and at 2, and never less than 1.
    const int d = std::max(1, int(std::lround(picture.devicePixelRatio())));
    // A shadow falls only on background inside the picture. With an offset of 1, ink at (3, 3)
    // whitens (4, 4) unless that is ink too, and ink in the last row or column casts none.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (inked(picture.pixel(x, y)) && area.contains(x + d, y + d) &&
                !inked(picture.pixel(x + d, y + d)))
                out.setPixel(x + d, y + d, white);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (inked(picture.pixel(x, y))) out.setPixel(x, y, grey);
    return out;
}

/// The bitmap as a transparent-colour blit shows it: pixels of `key` see-through.
QImage keyedOut(const QImage& bitmap, QRgb key) {
    // The conversion gives the pixels an alpha channel. Only exact matches of `key` become
    // transparent; an intermediate shade stays opaque.
    QImage out = bitmap.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            if (out.pixel(x, y) == key) out.setPixel(x, y, 0);
    return out;
}

} // namespace

KestrobarImages::KestrobarImages(double pixelRatio) : ratio_(pixelRatio) {
    draw();
}

void KestrobarImages::useRatio(double pixelRatio) {
    // Both paint handlers call this before each painting, so an unchanged ratio has to cost
    // nothing.
    if (pixelRatio == ratio_) return;
    ratio_ = pixelRatio;
    draw();
}

void KestrobarImages::draw() {
    const double r = ratio_;
    for (int32_t tool = 1; tool <= toolCount; ++tool) {
        // Reducing to pure black and white first leaves no smoothed edge shades, so the exact
        // match in `keyedOut` removes the whole background.
        const QImage picture =
            monochrome(drawn(pictureSize, pictureSize, r, white,
                             [tool](Surface& s) { drawToolPicture(s, toolNumbered(tool)); }));
        // Tool numbers start at 1 and array slots at 0, so tool 1 is kept in slot 0.
        enabled_[static_cast<size_t>(tool - 1)] = keyedOut(picture, white);
        disabled_[static_cast<size_t>(tool - 1)] = keyedOut(disabledFrom(picture), black);
    }
    grip_ = keyedOut(drawn(gripWidth, gripHeight, r, white, drawGrip), white);
    marker_ = keyedOut(drawn(markerWidth, markerHeight, r, white, drawGroupMarker), white);
    header_ = keyedOut(drawn(headerWidth, headerHeight, r, white, drawFlyoutHeader), white);
    // Not keyed, so this one stays opaque, white parts included.
    highlight_ = drawn(pictureSize, pictureSize, r, white, drawHighlight);
}

const QImage& KestrobarImages::image(PaletteImage kind, Tool t) const {
    // Static because a reference to it is returned; drawing a null image paints nothing.
    static const QImage none;
    const int32_t tool = toolNumber(t);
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
    // Later entries cover earlier ones. Positions are unscaled, as each image carries its own
    // ratio.
    for (const PaletteDraw& d : draws)
        painter.drawImage(d.at.x, d.at.y, images.image(d.image, d.tool));
}

} // namespace kestro
