/*
 * Turns the scroll area's position into a progress line and a label of the time left, and measures
 * how long the parent widget stays shown. Changes of the scroll bar's value and of its range both
 * lead to follow(), which works everything out again from the bar, so no position is stored here.
 * Show and Hide events of the parent start and stop a timer, whose whole seconds are added to the
 * statistics under the post's type. The episode line works apart from this: it starts hidden,
 * looks up its series asynchronously and builds its row only when a place comes back.
 */
#include "reading/reading-progress.h"

#include "base/bengali-digits.h"
#include "bookmarks/read-state.h"
#include "bookmarks/reading-stats.h"
#include "bookmarks/series-place.h"
#include "post/read-mark.h"
#include "settings/user-pref.h"
#include "shell/route-args.h"
#include "shell/router.h"
#include "theme/color-palette.h"
#include "theme/theme-provider.h"
#include "widgets/tap-area.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <exception>

ReadingProgress::ReadingProgress(ThemeProvider *theme, const Post &post, QScrollArea *scroll, QWidget *parent)
    : QWidget(parent), m_theme(theme), m_post(post), m_scroll(scroll)
{
    setObjectName(QStringLiteral("readingProgress"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_line = new ReadProgressLine(theme);
    column->addWidget(m_line);
    m_left = theme->getText(QString(), QStringLiteral("p3"), {.align = Qt::AlignRight});
    m_left->setObjectName(QStringLiteral("readingTimeLeft"));
    m_left->setContentsMargins(20, 2, 20, 2);
    column->addWidget(m_left);
    QScrollBar *bar = scroll->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &ReadingProgress::follow);
    // The fraction changes with the range even when the value stays: 500 of 1000 is 0.5, but 500
    // of 2000 is 0.25.
    connect(bar, &QScrollBar::rangeChanged, this, &ReadingProgress::follow);
    // The screen comes into sight and leaves it (covered, closed): the reading clock.
    if (parent)
        parent->installEventFilter(this);
    follow();
}

ReadingProgress::~ReadingProgress()
{
    // Counts the stretch still running if no Hide came first; after a Hide the timer is already
    // invalid and this does nothing.
    stopClock();
}

double ReadingProgress::progress() const
{
    if (!m_scroll)
        return 0;
    const QScrollBar *bar = m_scroll->verticalScrollBar();
    // The maximum is 0 while everything fits the view, which reads as 0 and avoids the division.
    // Otherwise 300 of 1200 gives 0.25.
    return bar->maximum() > 0 ? double(bar->value()) / bar->maximum() : 0.0;
}

QString ReadingProgress::timeLeftText() const
{
    return m_left->text();
}

void ReadingProgress::follow()
{
    const double read = progress();
    m_line->setProgress(read);
    // A range of 0 does not count as the end, so a page not yet laid out is not announced as
    // finished.
    const bool atEnd = m_scroll && m_scroll->verticalScrollBar()->maximum() > 0 &&
        m_scroll->verticalScrollBar()->value() >= m_scroll->verticalScrollBar()->maximum();
    m_left->setText(atEnd ? tr("পড়া শেষ") : ReadMarkUi::minutesLeft(ReadState::minutesLeft(m_post, read)));
    m_line->setAccessibleName(tr("পড়ার অগ্রগতি"));
    m_line->setAccessibleDescription(ReadMarkUi::spoken({atEnd ? ReadMark::finished : ReadMark::started, read, false, 0}));
}

bool ReadingProgress::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent()) {
        // The setting is read here and again in stopClock(): switched on midway, it counts from
        // the next Show; switched off midway, the running stretch is dropped.
        if (event->type() == QEvent::Show && UserPref::readingStats())
            m_reading.start();
        else if (event->type() == QEvent::Hide)
            stopClock();
    }
    return QWidget::eventFilter(watched, event);
}

namespace {
// Takes the type by value: the coroutine may outlast the widget, whose destructor can start it.
// The caller does not await the task, so exceptions end here.
QCoro::Task<> addTime(QString postType, qint64 seconds)
{
    try {
        co_await ReadingStats::addTime(postType, seconds);
    } catch (const std::exception &) {
        // Only a figure of the statistics is lost.
    }
}
} // namespace

void ReadingProgress::stopClock()
{
    if (!m_reading.isValid())
        return;
    const qint64 seconds = m_reading.elapsed() / 1000;
    // Invalidated before anything is sent, so a Hide followed by destruction counts the stretch
    // once. Whole seconds only: 59900 ms gives 59, and 900 ms gives nothing.
    m_reading.invalidate();
    if (seconds > 0 && UserPref::readingStats())
        addTime(m_post.postType, seconds);
}

EpisodeLine::EpisodeLine(ThemeProvider *theme, const Post &episode, QWidget *parent) : QWidget(parent), m_theme(theme)
{
    setObjectName(QStringLiteral("episodeLine"));
    // An explicit hide keeps the line hidden when its parent is shown, until load() calls show().
    hide();
    load(episode);
}

QString EpisodeLine::text() const
{
    return m_number ? m_number->text() : QString();
}

QCoro::Task<> EpisodeLine::load(Post episode)
{
    const QPointer<EpisodeLine> self(this);
    std::optional<EpisodePlace> place;
    try {
        place = co_await SeriesPlace::ofEpisode(episode);
    } catch (const std::exception &) {
    }
    // The line may be destroyed during the await, so `self` is tested before the member m_theme is
    // touched.
    if (!self || !place || !m_theme)
        co_return;
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(20, 4, 20, 0);
    row->setSpacing(10);
    row->addStretch(1);
    m_number = m_theme->getText(tr("পর্ব %1 / %2").arg(t_num(place->number), t_num(place->count)), QStringLiteral("p3"));
    m_number->setObjectName(QStringLiteral("episodeNumber"));
    row->addWidget(m_number);
    auto *link = new xTapArea(m_theme);
    link->setObjectName(QStringLiteral("seriesLink"));
    link->setRadius(4);
    auto *inside = new QHBoxLayout(link);
    inside->setContentsMargins(6, 2, 6, 2);
    QLabel *name = m_theme->getText(tr("সিরিজ: %1").arg(place->series.postTitle), QStringLiteral("p3"), {.colorRole = &ColorPalette::link});
    // Lets clicks on the label through to the tap area around it.
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    inside->addWidget(name);
    link->setAccessibleName(tr("সিরিজে ফিরুন: %1").arg(place->series.postTitle));
    const Post series = place->series;
    link->setOnTap([self, series] {
        if (self)
            xRoute::pushNamed(self, QStringLiteral("/single-series"), QVariant::fromValue(ArgsPageSingle{series, QString(), 0}));
    });
    row->addWidget(link);
    row->addStretch(1);
    // Shown and filled before the signal, so a slot can already read text() and the line's size
    // hint.
    show();
    Q_EMIT found();
}
