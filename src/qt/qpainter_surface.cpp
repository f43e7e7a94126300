// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/qpainter_surface.h"

#include "core/common/codepage.h"
#include "core/render/output_limits.h"
#include "qt/conversions.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace kestro {
namespace {

/// The face first, then a metric-compatible face for the common Windows ones.
QStringList families(const std::string& face) {
    static const std::pair<const char*, const char*> compatible[] = {
        {"Arial", "Liberation Sans"},
        {"Arial Narrow", "Liberation Sans Narrow"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
    };
    const QString name = QString::fromStdString(face);
    QStringList list{name};
    for (const auto& [windows, substitute] : compatible)
        if (name.compare(QLatin1String(windows), Qt::CaseInsensitive) == 0) list << substitute;
    return list;
}

/// Degrees from `from` counter-clockwise to `to`, in (0, 360]: equal angles are a full turn.
double sweepCcw(double from, double to) {
    const double d = std::fmod(to - from, 360.0);
    return d <= 0 ? d + 360.0 : d;
}

/// A line from one whole device pixel to another, stepped along its major axis: the steps
/// first <= step < end fall on the device, and step i has the pixel at origin + i * along,
/// nearest to minorOrigin + i * across / n across.
struct LineSteps {
    bool xMajor;
    double n, along, across, origin, minorOrigin, minorExtent, first, end;
};

LineSteps lineSteps(QPointF a, QPointF b, double width, double height) {
    const QPointF d = b - a;
    LineSteps l;
    l.xMajor = std::abs(d.x()) >= std::abs(d.y());
    l.n = l.xMajor ? std::abs(d.x()) : std::abs(d.y());
    l.along = (l.xMajor ? d.x() : d.y()) > 0 ? 1 : -1;
    l.across = l.xMajor ? d.y() : d.x();
    l.origin = l.xMajor ? a.x() : a.y();
    l.minorOrigin = l.xMajor ? a.y() : a.x();
    const double extent = l.xMajor ? width : height;
    l.minorExtent = l.xMajor ? height : width;
    l.first = std::max(0.0, l.along > 0 ? -l.origin : l.origin - (extent - 1));
    l.end = std::min(l.n, l.along > 0 ? extent - l.origin : l.origin + 1);
    return l;
}

/// Runs of steps with the same offset across, from nextOffset() called once per step in order;
/// each run on the device goes to fill(xMajor, lo, hi, minor), lo..hi along the major axis.
template <class Offsets, class Fill>
void emitRuns(const LineSteps& l, Offsets nextOffset, Fill fill) {
    double start = l.first, offset = nextOffset();
    for (double step = l.first + 1;; ++step) {
        const bool more = step < l.end;
        const double next = more ? nextOffset() : 0;
        if (more && next == offset) continue;
        const double minor = l.minorOrigin + offset;
        if (minor >= 0 && minor < l.minorExtent) {
            const double p = l.origin + start * l.along, q = l.origin + (step - 1) * l.along;
            fill(l.xMajor, static_cast<int>(std::min(p, q)), static_cast<int>(std::max(p, q)),
                 static_cast<int>(minor));
        }
        if (!more) return;
        start = step;
        offset = next;
    }
}

/// Fills the device pixels nearest to the line at each step along its major axis, from `a` up to
/// but not including `b` (both whole device pixels): at step i the offset across is
/// floor(i * across / n + 0.5). Pixels off the device are skipped.
template <class Fill>
void linePixelRuns(QPointF a, QPointF b, double width, double height, Fill fill) {
    const LineSteps l = lineSteps(a, b, width, height);
    if (!(l.first < l.end)) return;
    if (l.n < (1 << 20)) {
        // There the doubles are exact, and so is the same in whole numbers, one step at a time:
        // floor((2 i across + n) / 2n) with the remainder kept in 0 <= r < 2n.
        const int64_t twoN = 2 * static_cast<int64_t>(l.n);
        const int64_t rise = 2 * static_cast<int64_t>(l.across);
        const int64_t start = static_cast<int64_t>(l.first) * rise + static_cast<int64_t>(l.n);
        int64_t q = start / twoN, r = start % twoN;
        if (r < 0) {
            r += twoN;
            --q;
        }
        bool begun = false;
        const auto nextOffset = [&] {
            if (begun) {
                r += rise;
                if (r >= twoN) {
                    r -= twoN;
                    ++q;
                } else if (r < 0) {
                    r += twoN;
                    --q;
                }
            }
            begun = true;
            return static_cast<double>(q);
        };
        emitRuns(l, nextOffset, fill);
    } else {
        double step = l.first;
        const auto nextOffset = [&] { return std::floor(step++ * l.across / l.n + 0.5); };
        emitRuns(l, nextOffset, fill);
    }
}

/// Whether thin lines can be written straight into the image: opaque 32-bit pixels, one per
/// device unit.
/// The pen's width held to the range every output can hold.
double heldWidth(const Pen& pen) {
    return std::clamp(pen.width, 0, maxOutputCoordinate);
}

bool writablePixels(const QImage& image) {
    const QImage::Format f = image.format();
    return (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
            f == QImage::Format_ARGB32_Premultiplied) &&
           image.devicePixelRatio() == 1;
}

} // namespace

QFont qtFontOf(const Font& font) {
    QFont f;
    f.setFamilies(families(font.face));
    f.setPixelSize(std::clamp(font.height, 1, maxOutputFontHeight));
    // CreateFont's weight 0 means "don't care", drawn as normal.
    const int weight = font.weight == 0 ? 400 : std::clamp(font.weight, 1, 1000);
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeout);
    return f;
}

QPainterSurface::QPainterSurface(QPaintDevice* device, Rendering rendering) : device_(device) {
    fontEntry_ = &entryFor(font());
    if (!painter_.begin(device)) return;
    pixelDevice_ = painter_.paintEngine()->type() == QPaintEngine::Raster;
    pixelRatio_ = pixelDevice_ ? device->devicePixelRatio() : 1.0;
    minPenWidth_ = pixelDevice_ ? 1.0 : device->logicalDpiX() / 96.0;
    painter_.setRenderHint(QPainter::Antialiasing, rendering == Rendering::Antialiased);
    painter_.setBackgroundMode(Qt::TransparentMode);
    paintedFont();
    painter_.setBrush(qtColor(brush().color));
    applyMapping();
    if (device->devType() == QInternal::Image) {
        // Beginning to paint has detached the image: these are the pixels the painter paints.
        QImage* image = static_cast<QImage*>(device);
        if (writablePixels(*image)) {
            pixels_ = image->bits();
            bytesPerLine_ = image->bytesPerLine();
        }
    }
}

QPainterSurface::~QPainterSurface() = default;

Pen QPainterSurface::selectPen(const Pen& pen) {
    Pen previous = DeviceContextSurface::selectPen(pen);
    if (!(pen == previous) || !pixelDevice_) penChanged();
    return previous;
}

Brush QPainterSurface::selectBrush(const Brush& brush) {
    Brush previous = DeviceContextSurface::selectBrush(brush);
    if (brush.style == Brush::Style::Null)
        painter_.setBrush(Qt::NoBrush);
    else
        painter_.setBrush(qtColor(brush.color));
    return previous;
}

Font QPainterSurface::selectFont(const Font& font) {
    if (font == this->font()) return font;
    fontEntry_ = &entryFor(font);
    return DeviceContextSurface::selectFont(font);
}

size_t QPainterSurface::FontHash::operator()(const Font& f) const {
    size_t h = std::hash<std::string>()(f.face);
    for (const int32_t v :
         {f.height, f.weight, f.charset, f.escapement,
          int32_t(f.italic) | int32_t(f.underline) << 1 | int32_t(f.strikeout) << 2})
        h = h * 1000003 ^ std::hash<int32_t>()(v);
    return h;
}

QPainterSurface::FontEntry& QPainterSurface::entryFor(const Font& font) {
    auto found = fonts_.find(font);
    if (found == fonts_.end()) {
        const QFont f = qtFontOf(font);
        const QFontMetrics metrics(f, device_);
        FontEntry entry{f, metrics, metrics.height(), {}};
        entry.advances.fill(-1);
        found = fonts_.emplace(font, std::move(entry)).first;
    }
    return found->second;
}

const QPainterSurface::FontEntry& QPainterSurface::paintedFont() {
    if (painterFont_ != fontEntry_) {
        painter_.setFont(fontEntry_->font);
        painterFont_ = fontEntry_;
    }
    return *fontEntry_;
}

void QPainterSurface::setMapMode(MapMode mode) {
    DeviceContextSurface::setMapMode(mode);
    if (mode == MapMode::Isotropic) fixIsotropic();
    applyMapping();
}

void QPainterSurface::setWindowOrg(int32_t x, int32_t y) {
    DeviceContextSurface::setWindowOrg(x, y);
    applyMapping();
}

// Extents mean nothing in the text mode, and zero extents are refused.
void QPainterSurface::setWindowExt(int32_t cx, int32_t cy) {
    if (mapMode() == MapMode::Text || cx == 0 || cy == 0) return;
    DeviceContextSurface::setWindowExt(cx, cy);
    if (mapMode() == MapMode::Isotropic) fixIsotropic();
    applyMapping();
}

void QPainterSurface::setViewportOrg(int32_t x, int32_t y) {
    DeviceContextSurface::setViewportOrg(x, y);
    applyMapping();
}

void QPainterSurface::setViewportExt(int32_t cx, int32_t cy) {
    if (mapMode() == MapMode::Text || cx == 0 || cy == 0) return;
    DeviceContextSurface::setViewportExt(cx, cy);
    if (mapMode() == MapMode::Isotropic) fixIsotropic();
    applyMapping();
}

// Shrinks the viewport extent of the axis with the larger scale until both scales are equal.
void QPainterSurface::fixIsotropic() {
    const Point window = windowExt();
    Point viewport = viewportExt();
    const double xScale = std::abs(double(viewport.x) / window.x);
    const double yScale = std::abs(double(viewport.y) / window.y);
    auto shrink = [](int extent, double factor) {
        const int shrunk = static_cast<int>(std::floor(extent * factor + 0.5));
        return shrunk != 0 ? shrunk : (extent > 0 ? 1 : -1);
    };
    if (xScale > yScale)
        viewport.x = shrink(viewport.x, yScale / xScale);
    else
        viewport.y = shrink(viewport.y, xScale / yScale);
    shrinkViewportExt(viewport);
}

void QPainterSurface::applyMapping() {
    const Point window = windowExt(), viewport = viewportExt();
    const Point windowOrigin = windowOrg(), viewportOrigin = viewportOrg();
    const double sx = double(viewport.x) / window.x;
    const double sy = double(viewport.y) / window.y;
    transform_ = QTransform(sx, 0, 0, sy, viewportOrigin.x - windowOrigin.x * sx,
                            viewportOrigin.y - windowOrigin.y * sy);
    inverse_ = transform_.inverted();
    painter_.setWorldTransform(transform_);
    penChanged();
}

void QPainterSurface::penChanged() {
    const double deviceWidth = heldWidth(pen()) * std::hypot(transform_.m11(), transform_.m12());
    thinPen_ = deviceWidth <= minPenWidth_;
    painterHasPen_ = false;
    // In pixels of the device's own coordinates, which on a high-density image are larger than
    // its pixels.
    centring_ = 0;
    outline_ = 0;
    if (pen().style != Pen::Style::Null && pixelDevice_ &&
        (painter_.testRenderHint(QPainter::Antialiasing) || pixelRatio_ != 1)) {
        outline_ =
            std::max(1, static_cast<int32_t>(std::lround(thinPen_ ? minPenWidth_ : deviceWidth)));
        if (outline_ % 2 == 1) centring_ = 0.5;
    }
    // Vector devices write out each change of state, so they are given each one as it comes.
    if (!pixelDevice_) usePen();
}

// Pens no wider than the thinnest line are cosmetic with flat ends; wider ones scale with the
// mapping and have round ends and joins, as GDI's wide pens do.
void QPainterSurface::usePen() {
    if (painterHasPen_) return;
    painterHasPen_ = true;
    if (pen().style == Pen::Style::Null) {
        painter_.setPen(Qt::NoPen);
        return;
    }
    // Cosmetic widths are in the device's own pixels.
    QPen qtPen(qtColor(pen().color), thinPen_ ? minPenWidth_ * pixelRatio_ : heldWidth(pen()),
               Qt::SolidLine, thinPen_ ? Qt::FlatCap : Qt::RoundCap, Qt::RoundJoin);
    qtPen.setCosmetic(thinPen_);
    painter_.setPen(qtPen);
}

bool QPainterSurface::exactPixels() const {
    return pixelDevice_ && pixelRatio_ == 1 && !painter_.testRenderHint(QPainter::Antialiasing);
}

QPointF QPainterSurface::devicePoint(QPoint p) const {
    const QPointF d = transform_.map(QPointF(p));
    return QPointF(heldCoordinate(d.x()), heldCoordinate(d.y()));
}

QPointF QPainterSurface::devicePixel(QPoint p) const {
    const QPointF d = devicePoint(p) * pixelRatio_;
    return QPointF(std::round(d.x()), std::round(d.y())) / pixelRatio_;
}

QPointF QPainterSurface::snapped(QPoint p) const {
    return inverse_.map(devicePixel(p));
}

QPointF QPainterSurface::stroked(QPointF device) const {
    return inverse_.map(device + QPointF(centring_, centring_));
}

std::optional<QRectF> QPainterSurface::innerBox(int32_t left, int32_t top, int32_t right,
                                                int32_t bottom) const {
    const QPointF a = devicePixel(QPoint(left, top)), b = devicePixel(QPoint(right, bottom));
    const double x0 = std::min(a.x(), b.x()), x1 = std::max(a.x(), b.x());
    const double y0 = std::min(a.y(), b.y()), y1 = std::max(a.y(), b.y());
    if (x0 == x1 || y0 == y1) return std::nullopt;
    // In whole pixels the outline and the fill leave out the right and bottom pixel; else an
    // outline runs half its width inside the box's edges.
    const bool inside = outline_ != 0 && !exactPixels();
    const double in = inside ? outline_ / 2.0 : 0, out = inside ? outline_ / 2.0 : 1;
    return QRectF(inverse_.map(QPointF(x0 + in, y0 + in)),
                  inverse_.map(QPointF(x1 - out, y1 - out)));
}

void QPainterSurface::lineTo(int32_t x, int32_t y) {
    const QPoint points[] = {QPoint(position().x, position().y), QPoint(x, y)};
    strokeSegments(points);
    setPosition({x, y});
}

// One-pixel lines on pixel devices are set pixel by pixel, as GDI does, leaving out the end
// pixel whichever way the line runs: into the image's memory when it allows, else one
// rectangle per run; smoothed, level and upright ones too, as they need no smoothing. Other
// lines are Qt's.
void QPainterSurface::strokeSegments(std::span<const QPoint> points) {
    if (pen().style == Pen::Style::Null) return;
    const bool smooth = painter_.testRenderHint(QPainter::Antialiasing);
    const bool byPixel = thinPen_ && pixelDevice_ && pixelRatio_ == 1;
    const double width = byPixel ? device_->width() : 0, height = byPixel ? device_->height() : 0;
    const Rgb c = pen().color;
    const uint32_t value = 0xff000000u | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
    const auto writeRun = [&](bool xMajor, int lo, int hi, int minor) {
        if (xMajor) {
            std::fill_n(reinterpret_cast<uint32_t*>(pixels_ + minor * bytesPerLine_) + lo,
                        hi - lo + 1, value);
        } else {
            for (int y = lo; y <= hi; ++y)
                reinterpret_cast<uint32_t*>(pixels_ + y * bytesPerLine_)[minor] = value;
        }
    };
    const auto fillRun = [&](bool xMajor, int lo, int hi, int minor) {
        painter_.fillRect(xMajor ? QRect(QPoint(lo, minor), QPoint(hi, minor))
                                 : QRect(QPoint(minor, lo), QPoint(minor, hi)),
                          qtColor(c));
    };
    const bool runsOnPainter = byPixel && !pixels_;
    if (runsOnPainter) painter_.setWorldTransform(QTransform());
    for (size_t i = 1; i < points.size(); ++i) {
        const QPointF a = devicePixel(points[i - 1]), b = devicePixel(points[i]);
        if (a == b) continue;
        if (byPixel && (!smooth || a.x() == b.x() || a.y() == b.y())) {
            if (pixels_)
                linePixelRuns(a, b, width, height, writeRun);
            else
                linePixelRuns(a, b, width, height, fillRun);
            continue;
        }
        usePen();
        if (runsOnPainter) painter_.setWorldTransform(transform_);
        // Across its run only: its ends stay where they are.
        const bool level = std::abs(b.x() - a.x()) >= std::abs(b.y() - a.y());
        const QPointF across = level ? QPointF(0, centring_) : QPointF(centring_, 0);
        painter_.drawLine(inverse_.map(a + across), inverse_.map(b + across));
        if (runsOnPainter) painter_.setWorldTransform(QTransform());
    }
    if (runsOnPainter) painter_.setWorldTransform(transform_);
}

void QPainterSurface::polyline(std::span<const Point> points) {
    std::vector<QPoint> qpoints;
    qpoints.reserve(points.size());
    for (const Point& p : points)
        qpoints.emplace_back(p.x, p.y);
    strokeSegments(qpoints);
}

void QPainterSurface::polygon(std::span<const Point> points) {
    if (points.size() < 2) return;
    usePen();
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const Point& p : points)
        polygon << stroked(devicePixel(QPoint(p.x, p.y)));
    painter_.drawPolygon(polygon, Qt::OddEvenFill);
}

// A box's edges are level and upright: with a thin pen or none it needs no smoothing, and on a
// device of whole pixels it is drawn as unsmoothed.
void QPainterSurface::rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const bool unsmoothed = pixelDevice_ && pixelRatio_ == 1 &&
                            painter_.testRenderHint(QPainter::Antialiasing) &&
                            (thinPen_ || pen().style == Pen::Style::Null);
    if (unsmoothed) painter_.setRenderHint(QPainter::Antialiasing, false);
    if (const std::optional<QRectF> box = innerBox(left, top, right, bottom)) {
        const QPolygonF corners{box->topLeft(), box->topRight(), box->bottomRight(),
                                box->bottomLeft()};
        usePen();
        painter_.drawPolygon(corners);
    }
    if (unsmoothed) painter_.setRenderHint(QPainter::Antialiasing, true);
}

void QPainterSurface::ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    if (const std::optional<QRectF> box = innerBox(left, top, right, bottom)) {
        usePen();
        painter_.drawEllipse(*box);
    }
}

// Qt's arc angles are the ellipse's parametric angles, counter-clockwise positive as seen with
// y down; the angle of the point where a radial (dx, dy) meets the ellipse is
// atan2(-dy / ry, dx / rx).
void QPainterSurface::arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xs,
                          int32_t ys, int32_t xe, int32_t ye) {
    if (pen().style == Pen::Style::Null) return;
    const std::optional<QRectF> box = innerBox(left, top, right, bottom);
    if (!box) return;
    const QPointF c = box->center();
    const double rx = box->width() / 2, ry = box->height() / 2;
    auto angle = [&](int32_t x, int32_t y) {
        return std::atan2(-(y - c.y()) * rx, (x - c.x()) * ry) * 180 / std::numbers::pi;
    };
    const double start = angle(xs, ys), end = angle(xe, ye);
    const double sweep = arcDirection() == ArcDirection::CounterClockwise ? sweepCcw(start, end)
                                                                          : -sweepCcw(end, start);
    QPainterPath path;
    path.arcMoveTo(*box, start);
    path.arcTo(*box, start, sweep);
    usePen();
    painter_.strokePath(path, painter_.pen());
}

void QPainterSurface::textOut(int32_t x, int32_t y, std::string_view bytes) {
    const QString text = decode(bytes);
    const QPointF at = snapped(QPoint(x, y));
    const FontEntry& f = paintedFont();
    if (bkMode() == BkMode::Opaque)
        painter_.fillRect(QRectF(at, QSizeF(textAdvance(bytes), f.height)), qtColor(bkColor()));
    painter_.setPen(qtColor(textColor()));
    painterHasPen_ = false;
    // On pixels a byte alone is drawn from the glyphs Qt shaped for it the first time: the
    // same pixels without shaping it again. Lines under and through text are Qt's, and so is a
    // soft hyphen, which a layout shows at the end of its line.
    const bool shapedOnce = pixelDevice_ && bytes.size() == 1 && text[0] != QChar(0x00ad) &&
                            !font().underline && !font().strikeout && font().escapement == 0;
    if (shapedOnce) {
        for (const QGlyphRun& run : glyphsOf(static_cast<uint8_t>(bytes[0])))
            painter_.drawGlyphRun(at + QPointF(0, f.metrics.ascent()), run);
    } else if (font().escapement == 0) {
        painter_.drawText(at + QPointF(0, f.metrics.ascent()), text);
    } else {
        // The line turns about the reference point, counter-clockwise on the screen.
        painter_.save();
        painter_.translate(at);
        painter_.rotate(-font().escapement / 10.0);
        painter_.drawText(QPointF(0, f.metrics.ascent()), text);
        painter_.restore();
    }
    if (!pixelDevice_) usePen();
}

const QList<QGlyphRun>& QPainterSurface::glyphsOf(uint8_t byte) {
    std::optional<QList<QGlyphRun>>& glyphs = fontEntry_->glyphs[byte];
    if (!glyphs) {
        const char c = static_cast<char>(byte);
        QTextLayout layout(decode(std::string_view(&c, 1)), fontEntry_->font, device_);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        glyphs = layout.glyphRuns();
        for (QGlyphRun& run : *glyphs) {
            QList<QPointF> positions = run.positions();
            for (QPointF& p : positions)
                p.ry() -= line.ascent();
            run.setPositions(positions);
        }
    }
    return *glyphs;
}

ClipBox QPainterSurface::clipBox() const {
    const QPaintDevice* device = painter_.device();
    if (!device) return ClipBox::unbounded();
    const double grow = minPenWidth_ + 1;
    // In the device's own coordinates: on a high-density image, fewer than its pixels.
    const double width = device->width() / pixelRatio_, height = device->height() / pixelRatio_;
    const QRectF area = inverse_.mapRect(QRectF(-grow, -grow, width + 2 * grow, height + 2 * grow));
    return {area.left(), area.top(), area.right(), area.bottom()};
}

int32_t QPainterSurface::charHeight() {
    return fontEntry_->height;
}

int32_t QPainterSurface::charAscent() {
    return fontEntry_->metrics.ascent();
}

// Whole strings are measured as Qt lays them out, kerning included.
int32_t QPainterSurface::textAdvance(std::string_view bytes) {
    if (bytes.size() != 1) return fontEntry_->metrics.horizontalAdvance(decode(bytes));
    int32_t& advance = fontEntry_->advances[static_cast<uint8_t>(bytes[0])];
    if (advance < 0) advance = fontEntry_->metrics.horizontalAdvance(decode(bytes));
    return advance;
}

QString QPainterSurface::decode(std::string_view bytes) const {
    const CodePage page = codePageForCharset(font().charset);
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    for (size_t i = 0; i < bytes.size(); ++i)
        text[static_cast<qsizetype>(i)] =
            QChar(static_cast<char16_t>(displayChar(page, static_cast<uint8_t>(bytes[i]))));
    return text;
}

namespace {

struct ScratchImage {
    QImage image{1, 1, QImage::Format_RGB32};
};

// The image is a base so that it exists before the surface paints on it and after it ends.
class ScratchSurface : private ScratchImage, public QPainterSurface {
  public:
    ScratchSurface() : QPainterSurface(&image) {}
};

} // namespace

std::unique_ptr<Surface> makeMeasuringSurface() {
    return std::make_unique<ScratchSurface>();
}

} // namespace kestro
