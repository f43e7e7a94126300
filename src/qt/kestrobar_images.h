// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The Kestrobar's bitmaps, drawn through the QPainter surface at the screen's pixel
/// ratio, and the painting of a palette window from its list of draws.
#pragma once

#include "core/ui/kestrobar_paint.h"
#include "core/ui/kestrobar_table.h"

#include <QImage>

#include <array>
#include <cstdint>
#include <vector>

class QPainter;

namespace kestro {

/// Each bitmap is kept with its transparent colour already made transparent: white for the
/// enabled tool images, the grip, the marker and the header, black for the disabled images.
class KestrobarImages {
  public:
    explicit KestrobarImages(double pixelRatio = 1);

    /// Draws every image again when the ratio differs from the one they were drawn at: on a
    /// high-density screen they are drawn at its resolution, not enlarged.
    void useRatio(double pixelRatio);

    /// The image of a draw, at the ratio; tools without a button have blank images.
    const QImage& image(PaletteImage kind, Tool tool) const;

  private:
    void draw();

    double ratio_;
    std::array<QImage, toolCount> enabled_, disabled_;
    QImage grip_, header_, marker_, highlight_;
};

/// Draws the list in order onto the painter's device.
void paintPalette(QPainter& painter, const std::vector<PaletteDraw>& draws,
                  const KestrobarImages& images);

} // namespace kestro
