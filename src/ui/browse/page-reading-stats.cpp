/*
 * Reads the reading figures and draws them as a summary, two bar charts and a line per kind, under
 * a switch that turns the keeping of figures on or off. reload fetches the figures and draw
 * rebuilds the whole body from them. Flipping the switch saves the preference and queues a reload,
 * which in turn creates a new switch; a theme change runs draw alone on the figures already held.
 */
#include "browse/page-reading-stats.h"

#include "base/bengali-digits.h"
#include "post/read-mark.h"
#include "settings/user-pref.h"
#include "shell/loading-scaffold.h"
#include "shell/screen-parts.h"
#include "site/site-config.h"
#include "theme/color-palette.h"
#include "theme/theme-provider.h"
#include "widgets/x-switch.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>

#include <algorithm>
#include <exception>

DayBars::DayBars(ThemeProvider *theme, QList<int> values, QWidget *parent) : QWidget(parent), m_theme(theme), m_values(std::move(values))
{
    setMinimumHeight(90);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Scales the bars to the largest value. At height 90 the base line is at 88 and the tallest bar
// takes 84: with a maximum of 60, a value of 30 gives 42, and a value of 1 gives 1.4, raised to 2
// so that it stays visible.
void DayBars::paintEvent(QPaintEvent *)
{
    if (!m_theme || m_values.isEmpty())
        return;
    QPainter p(this);
    const ColorPalette &pal = m_theme->palette();
    const int most = qMax(1, *std::max_element(m_values.cbegin(), m_values.cend()));
    const double slot = double(width()) / m_values.size();
    const double base = height() - 2;
    p.fillRect(QRectF(0, base, width(), 1), pal.divider);
    const QColor ink = ReadMarkUi::ink(pal);
    for (int i = 0; i < m_values.size(); ++i) {
        if (m_values.at(i) <= 0)
            continue;
        const double h = qMax(2.0, (base - 4) * m_values.at(i) / most);
        // Each bar fills the middle 70 per cent of its slot: at width 300 with 30 values a slot is
        // 10 wide, and a bar 7 wide starts 1.5 in.
        p.fillRect(QRectF(i * slot + slot * 0.15, base - h, slot * 0.7, h), ink);
    }
}

PageReadingStats::PageReadingStats(ThemeProvider *theme, QWidget *parent) : QWidget(parent), m_theme(theme)
{
    setObjectName(QStringLiteral("pageReadingStats"));
    m_scaffold = new LoadingScaffold(theme, false, tr("পড়ার পরিসংখ্যান"), new QWidget);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scaffold);
    connect(theme, &ThemeProvider::changed, this, &PageReadingStats::draw);
    reload();
}

// With the preference off nothing is read, and empty figures replace those held before; a failed
// read ends the same way. If the switch goes on and then off while the first read is waiting,
// m_latest has moved on and the late figures are dropped.
QCoro::Task<> PageReadingStats::reload()
{
    const quint64 request = ++m_latest;
    const QPointer<PageReadingStats> self(this);
    ReadingFigures figures;
    if (UserPref::readingStats()) {
        try {
            figures = co_await ReadingStats::lastDays();
        } catch (const std::exception &) {
        }
    }
    if (!self || request != m_latest)
        co_return;
    m_figures = figures;
    draw();
    Q_EMIT loaded();
}

void PageReadingStats::draw()
{
    if (!m_theme)
        return;
    auto *scroll = xUI::scrollArea(false);
    auto *list = new QWidget;
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);

    auto *row = new QHBoxLayout;
    QLabel *keep = m_theme->getText(tr("পরিসংখ্যান রাখুন"), QStringLiteral("p"));
    row->addWidget(keep, 1);
    // Made anew by each draw, so a pointer taken from keepSwitch must not be used after the next
    // one. Its state is set before toggled is connected, so building it doesn't save the
    // preference.
    m_switch = new xSwitch(m_theme, UserPref::readingStats());
    m_switch->setObjectName(QStringLiteral("keepStatsSwitch"));
    m_switch->setAccessibleName(tr("পরিসংখ্যান রাখুন"));
    const QPointer<PageReadingStats> self(this);
    connect(m_switch, &QAbstractButton::toggled, this, [self](bool on) {
        UserPref::setReadingStats(on);
        // Not from inside the switch's own signal: the drawing replaces the switch.
        QTimer::singleShot(0, self, [self] {
            if (self)
                self->reload();
        });
    });
    row->addWidget(m_switch);
    column->addLayout(row);
    QLabel *note = m_theme->getText(tr("পড়ার সময় শুধু এই কম্পিউটারেই থাকে, কোথাও পাঠানো হয় না।"), QStringLiteral("p3"));
    note->setWordWrap(true);
    column->addWidget(note);

    // The check for days also guards the charts, which dereference the maximum of their list: for
    // an empty list that would be the end iterator.
    if (UserPref::readingStats() && !m_figures.days.isEmpty()) {
        QList<int> minutes, finished;
        int totalMinutes = 0, totalFinished = 0;
        for (const ReadingDay &d : std::as_const(m_figures.days)) {
            minutes << d.minutes;
            finished << d.finished;
            totalMinutes += d.minutes;
            totalFinished += d.finished;
        }
        const QString summary = tr("গত ৩০ দিনে %1টি লেখা পড়া শেষ, %2 মিনিট পড়া").arg(t_num(totalFinished), t_num(totalMinutes));
        QLabel *total = m_theme->getText(summary, QStringLiteral("h4"));
        total->setObjectName(QStringLiteral("statsSummary"));
        total->setWordWrap(true);
        column->addWidget(total);
        const auto chart = [&](const QString &name, const QList<int> &values, const QString &unit) {
            column->addWidget(m_theme->getText(name, QStringLiteral("p")));
            auto *bars = new DayBars(m_theme, values);
            bars->setObjectName(QStringLiteral("statsBars"));
            bars->setAccessibleName(name);
            const int most = *std::max_element(values.cbegin(), values.cend());
            bars->setAccessibleDescription(tr("সবচেয়ে বেশি এক দিনে %1 %2").arg(t_num(most), unit));
            column->addWidget(bars);
        };
        chart(tr("দিনে পড়ার মিনিট"), minutes, tr("মিনিট"));
        chart(tr("দিনে পড়া শেষ লেখা"), finished, tr("টি"));
        if (!m_figures.kinds.isEmpty())
            column->addWidget(m_theme->getText(tr("ধরন অনুযায়ী"), QStringLiteral("h4")));
        for (const ReadingKind &kind : std::as_const(m_figures.kinds)) {
            // A kind without a known name is shown by its raw key.
            const QString name = Site::postTypeName(kind.postType).value_or(kind.postType);
            QLabel *line = m_theme->getText(tr("%1: %2টি শেষ, %3 মিনিট").arg(name, t_num(kind.finished), t_num(kind.minutes)),
                                            QStringLiteral("p"));
            line->setObjectName(QStringLiteral("statsKind"));
            column->addWidget(line);
        }
    }
    column->addStretch(1);
    scroll->setWidget(list);
    // Has to follow setWidget, which switches the background fill on.
    list->setAutoFillBackground(false);
    m_scaffold->setBody(scroll);
}
