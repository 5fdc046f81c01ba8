#pragma once

// Painting rounded boxes, their shadows and the keyboard focus ring by hand.

#include "theme/color-palette.h"

#include <QColor>
#include <QList>
#include <QMargins>
#include <QRectF>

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

// The ring that shows keyboard focus: 2 wide in the palette's `accent`, just
// inside `box`.
void paintFocusRing(QPainter &painter, const QRectF &box, qreal radius, const ColorPalette &palette);
