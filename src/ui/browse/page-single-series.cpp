/*
 * Builds the screen of one series in two steps: the constructor puts up the scaffold and starts
 * the fetch, and the body is made only once the fetch has ended. A failed fetch takes the same
 * path with the dummy archive, so loading ends either way. Until then the archive is absent and
 * the heading, scroll area and episode list are null.
 */
#include "browse/page-single-series.h"

#include "browse/component-archive.h"
#include "browse/series-resume.h"
#include "catalogue/queries.h"
#include "shell/loading-scaffold.h"
#include "shell/screen-parts.h"
#include "theme/theme-provider.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDebug>
#include <QLabel>
#include <QScrollArea>

#include <exception>

PageSingleSeries::PageSingleSeries(const Post &series, ThemeProvider *theme, QWidget *parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_series(series)
{
    setObjectName(QStringLiteral("singleSeriesPage"));
    ScaffoldOptions options;
    options.actions = {xUI::btnSearch(m_theme), xUI::btnSettings(m_theme)};
    m_scaffold = new LoadingScaffold(m_theme, true, title(), nullptr, options);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scaffold);
    // Not awaited, so the constructor may return before the episodes are there. The scaffold has
    // to exist by now, because the task ends in showArchive(), which fills it.
    _load(m_series.postName);
}

QString PageSingleSeries::title() const
{
    return QCoreApplication::translate("PageSingleSeries", "সিরিজ: ") + m_series.postTitle;
}

// The slug is taken by value so that the coroutine owns a copy: the catch block prints it after
// the wait, when the screen may be gone.
QCoro::Task<> PageSingleSeries::_load(QString slug)
{
    const QPointer<PageSingleSeries> self(this);
    Archive archive = Archive::dummy();
    try {
        auto task = Methods::getEpisodes(slug);
        archive = co_await std::move(task);
    } catch (const std::exception &error) {
        // Shown as a series without episodes rather than a screen that loads forever.
        qDebug() << "series: episodes of" << slug << "failed:" << error.what();
    }
    // Tested before any member is touched, since the screen can be closed during the wait.
    if (!self)
        co_return;
    m_archive = archive;
    showArchive();
}

void PageSingleSeries::showArchive()
{
    m_scroll = xUI::scrollArea(true);
    m_scroll->setObjectName(QStringLiteral("seriesScroll"));
    auto *list = new QWidget;
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_heading = m_theme->getText(title(), QStringLiteral("h4"), {.align = Qt::AlignHCenter, .fontWeight = QFont::Bold});
    m_heading->setObjectName(QStringLiteral("seriesHeading"));
    m_heading->setContentsMargins(20, 20, 20, 0);
    column->addWidget(m_heading);
    column->addWidget(new SeriesResume(m_theme, m_archive->posts));
    ArchiveOptions options;
    options.hasParentListView = true;
    options.hidePagination = true;
    m_episodes = new ComponentArchive(m_theme, *m_archive, options);
    column->addWidget(m_episodes);
    column->addStretch(1);
    m_scroll->setWidget(list);
    // Must follow setWidget(), which switches the widget's background filling on.
    list->setAutoFillBackground(false);
    m_scaffold->setBody(m_scroll);
    m_scaffold->setLoading(false);
}
