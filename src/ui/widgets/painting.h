#pragma once

// Painting rounded boxes, their shadows and the keyboard focus ring by hand.

#include "theme/color-palette.h"

#include <QColor>
#include <QList>
#include <QMargins>
#include <QRectF>

#include <optional>

class QPainter;

// `c` with its alpha multiplied by `factor`.
QColor withAlpha(QColor c, qreal factor);

// Fills a smoothed rounded rectangle; `covered`, when given, is an area that
// will be painted over opaque and may be left out.
void fillRoundedRect(QPainter &painter, const QRectF &rect, qreal radius, const QColor &color,
                     const QRectF &covered = {});
// Paints a box's drop shadows by hand (a few translucent rounded rectangles):
// far cheaper than a QGraphicsEffect on every card of a long list. The box
// itself is to be painted opaque over them: its inside is left unpainted.
void paintBoxShadows(QPainter &painter, const QRectF &box, qreal radius, const QList<BoxShadow> &shadows);
// How far the shadows reach outside the box, to reserve room for them.
QMargins boxShadowExtent(const QList<BoxShadow> &shadows);

// The ring that shows keyboard focus: 2 wide in the palette's `focus`, just
// inside `box`, at least 3:1 against the card around it. On a box filled with
// a colour of its own (a selected choice on the accent) the ring takes a
// colour of the palette that stands out from the fill as well, or, when none
// does, keeps the focus colour with a 2-wide band of the card's colour inside.
inline constexpr qreal kFocusRingWidth = 2;
void paintFocusRing(QPainter &painter, const QRectF &box, qreal radius, const ColorPalette &palette,
                    const std::optional<QColor> &fill = std::nullopt);

// How far something was read: `track` in `ink` at a quarter of its strength,
// the first `progress` (0..1) of it in `ink` itself, ends rounded.
void paintReadBar(QPainter &painter, const QRectF &track, double progress, const QColor &ink);
