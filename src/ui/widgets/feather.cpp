#include "widgets/feather.h"

#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

xFeather::xFeather(QColor color, int size, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
    , m_size(size)
{
    setFixedSize(size, size);
}

void xFeather::setColor(QColor color)
{
    m_color = color;
    update();
}

void xFeather::paintEvent(QPaintEvent *)
{
    // Every card shows the same feather: it is drawn and tinted once per size,
    // pixel ratio and colour, not parsed again for each card on each paint.
    const qreal dpr = devicePixelRatioF();
    const QString key = QStringLiteral("feather:%1:%2:%3").arg(m_size).arg(dpr).arg(m_color.rgba(), 0, 16);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        const QSize pixels = (QSizeF(m_size, m_size) * dpr).toSize();
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter draw(&image);
            QSvgRenderer(QStringLiteral(":/images/feather.svg")).render(&draw, QRectF(QPointF(0, 0), pixels));
            draw.setCompositionMode(QPainter::CompositionMode_SourceIn);
            draw.fillRect(image.rect(), m_color);
        }
        pixmap = QPixmap::fromImage(std::move(image));
        pixmap.setDevicePixelRatio(dpr);
        QPixmapCache::insert(key, pixmap);
    }
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(QRectF(rect()), pixmap, QRectF(pixmap.rect()));
}
