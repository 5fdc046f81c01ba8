#include "widgets/painting.h"

#include "theme/palettes.h"

#include <QPainter>

#include <QPainterPath>
#include <QRegion>
#include <cmath>

#include <QtMath>

QColor withAlpha(QColor c, qreal factor)
{
    c.setAlphaF(c.alphaF() * factor);
    return c;
}

namespace {
// The largest plain rectangle inside a rounded one, less a pixel for the
// smoothed edge.
QRectF innerRect(const QRectF &rounded, qreal radius)
{
    const qreal inset = radius * (1 - M_SQRT1_2) + 1;
    return rounded.adjusted(inset, inset, -inset, -inset);
}

bool onWholePixels(const QPainter &painter, const QRectF &rect)
{
    const QTransform &t = painter.deviceTransform();
    if (t.type() > QTransform::TxTranslate)
        return false;
    const QRectF device = rect.translated(t.dx(), t.dy());
    return device == QRectF(device.toRect());
}
} // namespace

void fillRoundedRect(QPainter &painter, const QRectF &rect, qreal radius, const QColor &color, const QRectF &covered)
{
    const int corner = qCeil(radius);
    if (rect.isEmpty() || !color.isValid())
        return;
    // A large smoothed shape is filled span by span, and the toolkit hands a
    // shape of many lines to its worker threads, which costs more than the fill
    // of a card. Whole-pixel straight edges need no smoothing: they are filled
    // as plain rectangles, and only the four corners are smoothed shapes.
    if (corner <= 0 || 2 * corner > qMin(rect.width(), rect.height()) || !onWholePixels(painter, rect)) {
        QPainterPath shape;
        shape.addRoundedRect(rect, radius, radius);
        painter.fillPath(shape, color);
        return;
    }
    const QRect r = rect.toRect();
    QRegion straight(r);
    for (const QRect &square : {QRect(r.left(), r.top(), corner, corner),
                                QRect(r.right() - corner + 1, r.top(), corner, corner),
                                QRect(r.left(), r.bottom() - corner + 1, corner, corner),
                                QRect(r.right() - corner + 1, r.bottom() - corner + 1, corner, corner)})
        straight -= square;
    if (covered.isValid())
        straight -= QRegion(QRect(qCeil(covered.left()), qCeil(covered.top()),
                                  qFloor(covered.right()) - qCeil(covered.left()),
                                  qFloor(covered.bottom()) - qCeil(covered.top())));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const QRect &part : straight)
        painter.fillRect(part, color);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Each corner: from the square's outer side to where the arc starts, the
    // arc, the other outer side, round the square's inner corner.
    const QRectF box = QRectF(r);
    const qreal L = box.left(), T = box.top(), R = box.right(), B = box.bottom(), k = corner, d = 2 * radius;
    struct Corner {
        QPointF from, to, inner;
        QRectF arc;
        qreal startAngle;
    };
    const Corner pieces[] = {
        {{L + k, T}, {L, T + k}, {L + k, T + k}, {L, T, d, d}, 90},
        {{R, T + k}, {R - k, T}, {R - k, T + k}, {R - d, T, d, d}, 0},
        {{L, B - k}, {L + k, B}, {L + k, B - k}, {L, B - d, d, d}, 180},
        {{R - k, B}, {R, B - k}, {R - k, B - k}, {R - d, B - d, d, d}, 270},
    };
    for (const Corner &c : pieces) {
        QPainterPath path(c.from);
        path.arcTo(c.arc, c.startAngle, 90);
        path.lineTo(c.to);
        path.lineTo(c.inner);
        path.closeSubpath();
        painter.fillPath(path, color);
    }
    painter.restore();
}

void paintBoxShadows(QPainter &painter, const QRectF &box, qreal radius, const QList<BoxShadow> &shadows)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    // The box is painted over its shadows, opaque: what lies inside it is left
    // out, so a tall card blends a thin band instead of its whole area twice.
    const QRectF covered = innerRect(box, radius);
    for (const BoxShadow &s : shadows) {
        const QRectF base = box.translated(s.offset).adjusted(-s.spreadRadius, -s.spreadRadius, s.spreadRadius,
                                                              s.spreadRadius);
        // Two layers stand in for the blur: the spread box at half strength and
        // the box grown by the blur radius at half strength, so the edge fades.
        const QColor half = withAlpha(s.color, 0.5);
        const qreal b = s.blurRadius;
        fillRoundedRect(painter, base.adjusted(-b, -b, b, b), radius + s.spreadRadius + b, half, covered);
        fillRoundedRect(painter, base, radius + s.spreadRadius, half, covered);
    }
    painter.restore();
}

QMargins boxShadowExtent(const QList<BoxShadow> &shadows)
{
    int left = 0, top = 0, right = 0, bottom = 0;
    for (const BoxShadow &s : shadows) {
        const qreal reach = s.spreadRadius + s.blurRadius;
        left = qMax(left, qCeil(reach - s.offset.x()));
        right = qMax(right, qCeil(reach + s.offset.x()));
        top = qMax(top, qCeil(reach - s.offset.y()));
        bottom = qMax(bottom, qCeil(reach + s.offset.y()));
    }
    return QMargins(left, top, right, bottom);
}

void paintFocusRing(QPainter &p, const QRectF &box, qreal radius, const ColorPalette &palette,
                    const std::optional<QColor> &fill)
{
    constexpr qreal w = kFocusRingWidth;
    const QColor outside = palette.backgroundCard;
    QColor ring = palette.focus;
    bool band = false;
    if (fill) {
        // The ring stands between the card outside and the box's own colour
        // inside: the colour of the palette that stands out from both, or,
        // when none does, the focus colour with a band of the card's colour
        // between it and the fill.
        QColor inside = *fill;
        if (inside.alpha() < 255) {
            const qreal a = inside.alphaF();
            inside = QColor::fromRgbF(float(inside.redF() * a + outside.redF() * (1 - a)),
                                      float(inside.greenF() * a + outside.greenF() * (1 - a)),
                                      float(inside.blueF() * a + outside.blueF() * (1 - a)));
        }
        const auto standsOut = [&](const QColor &c) {
            return qMin(xColor::contrastRatio(c, outside), xColor::contrastRatio(c, inside));
        };
        if (standsOut(ring) < 3) {
            for (const QColor &candidate : {palette.text, palette.textOnAccent, palette.link, palette.backgroundCard}) {
                if (standsOut(candidate) > standsOut(ring))
                    ring = candidate;
            }
            if (standsOut(ring) < 3) {
                ring = palette.focus;
                band = true;
            }
        }
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    if (band) {
        const qreal r = qMax<qreal>(0, radius - 1.5 * w);
        p.setPen(QPen(outside, w));
        p.drawRoundedRect(box.adjusted(1.5 * w, 1.5 * w, -1.5 * w, -1.5 * w), r, r);
    }
    const qreal r = qMax<qreal>(0, radius - w / 2);
    p.setPen(QPen(ring, w));
    p.drawRoundedRect(box.adjusted(w / 2, w / 2, -w / 2, -w / 2), r, r);
    p.restore();
}

void paintReadBar(QPainter &painter, const QRectF &track, double progress, const QColor &ink)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal r = track.height() / 2;
    painter.setBrush(withAlpha(ink, 0.25));
    painter.drawRoundedRect(track, r, r);
    const double part = std::isfinite(progress) ? qBound(0.0, progress, 1.0) : 0.0;
    painter.setBrush(ink);
    painter.drawRoundedRect(QRectF(track.left(), track.top(), qMax(track.height(), track.width() * part), track.height()), r, r);
    painter.restore();
}
