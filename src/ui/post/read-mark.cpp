/*
 * Turns a post's mark into colours, short words and spoken text, and paints it over a card or as a
 * slim line. The text functions hold no state and work from their arguments alone. The overlay
 * keeps the last mark it was given and reads the theme afresh at each paint, so a theme change
 * needs only a repaint. Setting a mark updates both the picture and the host's accessible
 * description.
 */
#include "post/read-mark.h"

#include "base/bengali-digits.h"
#include "theme/color-palette.h"
#include "theme/palettes.h"
#include "theme/theme-provider.h"
#include "widgets/painting.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
QString tr(const char *text)
{
    return QCoreApplication::translate("ReadMarkUi", text);
}
} // namespace

QColor ReadMarkUi::ink(const ColorPalette &palette)
{
    return xColor::markInk(palette);
}

QColor ReadMarkUi::onInk(const ColorPalette &palette)
{
    return xColor::inkOn(ink(palette));
}

QString ReadMarkUi::label(const PostMark &mark)
{
    // Finished is tested first, so a finished post that is also new reads as finished.
    if (mark.state == ReadMark::finished)
        return tr("পড়া শেষ");
    if (mark.isNew)
        return tr("নতুন");
    return {};
}

QString ReadMarkUi::spoken(const PostMark &mark)
{
    switch (mark.state) {
    case ReadMark::finished:
        return tr("পড়া শেষ");
    case ReadMark::started:
        // Rounded down and held at 99, so a post not yet finished is not said to be wholly read:
        // 0.426 gives 42, and 0.999 or 1.0 gives 99.
        return tr("%1% পড়া হয়েছে").arg(t_num(qBound(0, int(std::floor(mark.progress * 100)), 99)));
    case ReadMark::unread:
        break;
    }
    return mark.isNew ? tr("নতুন, পড়া হয়নি") : tr("পড়া হয়নি");
}

QString ReadMarkUi::minutesLeft(int minutes)
{
    return tr("আর %1 মিনিট").arg(t_num(qMax(1, minutes)));
}

QString ReadMarkUi::lastRead(qint64 readAtMs, qint64 nowMs)
{
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(qMin(readAtMs, nowMs));
    // Days are compared by the local calendar, not by hours passed: a post read at 23:50 and
    // listed at 00:10 was read yesterday.
    const QDate today = QDateTime::fromMSecsSinceEpoch(nowMs).date();
    const QString time = t_num(at.toString(QStringLiteral("HH:mm")));
    if (at.date() == today)
        return tr("আজ %1").arg(time);
    if (at.date() == today.addDays(-1))
        return tr("গতকাল %1").arg(time);
    return t_num(at.toString(QStringLiteral("dd/MM/yyyy")));
}

ReadMarkOverlay::ReadMarkOverlay(ThemeProvider *theme, QWidget *host) : QWidget(host), m_theme(theme), m_host(host)
{
    setObjectName(QStringLiteral("readMark"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    // The overlay is a plain child outside any layout, so it learns of the host's new size only
    // through this filter. The host must not be null; the theme may be.
    host->installEventFilter(this);
    setGeometry(host->rect());
    if (theme)
        connect(theme, &ThemeProvider::changed, this, qOverload<>(&QWidget::update));
    host->setAccessibleDescription(ReadMarkUi::spoken(m_mark));
}

void ReadMarkOverlay::setMark(const PostMark &mark)
{
    m_mark = mark;
    if (m_host)
        m_host->setAccessibleDescription(ReadMarkUi::spoken(mark));
    // Siblings added to the host after the overlay would otherwise be drawn above it.
    raise();
    update();
}

bool ReadMarkOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host && event->type() == QEvent::Resize) {
        setGeometry(m_host->rect());
        raise();
    }
    return QWidget::eventFilter(watched, event);
}

void ReadMarkOverlay::paintEvent(QPaintEvent *)
{
    if (!m_theme)
        return;
    const ColorPalette &pal = m_theme->palette();
    const QColor ink = ReadMarkUi::ink(pal);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int side = 10;
    if (m_mark.state == ReadMark::started)
        paintReadBar(p, QRectF(side, height() - kBarHeight - 6, width() - 2 * side, kBarHeight), m_mark.progress, ink);
    const QString word = ReadMarkUi::label(m_mark);
    if (word.isEmpty())
        return;
    QFont font = m_theme->font(QStringLiteral("p3"));
    font.setWeight(QFont::Bold);
    p.setFont(font);
    const QFontMetrics metrics(font);
    const QSize text = metrics.size(Qt::TextSingleLine, word);
    // The pill is the text plus 8 on each side and 3 above and below, 10 in from the right and
    // bottom edges. On a card 200 wide, a word 40 wide gives a pill from x 134 to 190.
    const QRectF pill(width() - side - text.width() - 16, height() - 10 - text.height() - 6, text.width() + 16, text.height() + 6);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    p.setPen(ReadMarkUi::onInk(pal));
    p.drawText(pill, Qt::AlignCenter, word);
}

ReadProgressLine::ReadProgressLine(ThemeProvider *theme, QWidget *parent) : QWidget(parent), m_theme(theme)
{
    setObjectName(QStringLiteral("readProgressLine"));
    setFixedHeight(3);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (theme)
        connect(theme, &ThemeProvider::changed, this, qOverload<>(&QWidget::update));
}

void ReadProgressLine::setProgress(double progress)
{
    // A NaN would pass through the bounds, so anything not finite counts as nothing read.
    progress = std::isfinite(progress) ? qBound(0.0, progress, 1.0) : 0.0;
    // qFuzzyCompare is relative and does not work against 0; adding 1 to both sides lets a line at
    // 0 be compared too, and spares a repaint when nothing moved.
    if (qFuzzyCompare(1 + progress, 1 + m_progress))
        return;
    m_progress = progress;
    update();
}

void ReadProgressLine::paintEvent(QPaintEvent *)
{
    if (!m_theme)
        return;
    QPainter p(this);
    // The whole length shows, so the part read reads as a share of it.
    paintReadBar(p, QRectF(rect()), m_progress, ReadMarkUi::ink(m_theme->palette()));
}
