/*
 * Offers the episode to go on with, picked from the saved reading marks, and hides when there is
 * none. The constructor and each saved place start reload(), the one method that changes m_index;
 * the label, the visibility and the tap all follow from it through episode().
 */
#include "browse/series-resume.h"

#include "base/bengali-digits.h"
#include "bookmarks/read-state.h"
#include "shell/router.h"
#include "theme/color-palette.h"
#include "theme/theme-provider.h"
#include "widgets/tap-area.h"

#include <QBoxLayout>
#include <QLabel>

#include <exception>

SeriesResume::SeriesResume(ThemeProvider *theme, const QList<Post> &episodes, QWidget *parent)
    : QWidget(parent), m_theme(theme), m_episodes(episodes)
{
    setObjectName(QStringLiteral("seriesResume"));
    hide();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(40, 16, 40, 0);
    m_tap = new xTapArea(theme);
    m_tap->setRadius(10);
    m_tap->setBackground(&ColorPalette::accent);
    m_tap->setFeedbackColors(&ColorPalette::hoverCard, &ColorPalette::hoverCard);
    auto *inside = new QVBoxLayout(m_tap);
    inside->setContentsMargins(16, 10, 16, 10);
    m_label = theme->getText(QString(), QStringLiteral("p"), {.align = Qt::AlignHCenter, .colorRole = &ColorPalette::textOnAccent});
    // The label covers part of the tap area, so presses on the text have to pass through to it.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    inside->addWidget(m_label);
    outer->addWidget(m_tap);
    const QPointer<SeriesResume> self(this);
    m_tap->setOnTap([self] {
        if (self && self->episode())
            xRoute::single(self, *self->episode());
    });
    connect(ReadingPlaceEvents::instance(), &ReadingPlaceEvents::saved, this, &SeriesResume::reload);
    reload();
}

// Points into m_episodes, which is not changed after construction, so the pointer holds as long as
// this widget does.
const Post *SeriesResume::episode() const
{
    return m_index >= 0 && m_index < m_episodes.size() ? &m_episodes.at(m_index) : nullptr;
}

QCoro::Task<> SeriesResume::reload()
{
    const quint64 request = ++m_latest;
    const QPointer<SeriesResume> self(this);
    QList<qint64> ids;
    // Same order as m_episodes, so the index found among the IDs fits both lists; index 2 is shown
    // as episode 3.
    for (const Post &p : std::as_const(m_episodes))
        ids << p.ID;
    // Stays -1 when the marks cannot be read, which hides the offer.
    int index = -1;
    try {
        index = ReadState::resumeIndex(ids, co_await ReadState::marksFor(ids));
    } catch (const std::exception &) {
    }
    // A newer reload() may have started during the wait; only the latest may set the index.
    if (!self || request != m_latest)
        co_return;
    m_index = index;
    if (const Post *p = episode()) {
        const QString text = tr("যেখানে থেমেছিলেন: পর্ব %1 — %2").arg(t_num(m_index + 1), p->postTitle);
        m_label->setText(text);
        m_tap->setAccessibleName(text);
    }
    setVisible(episode() != nullptr);
    Q_EMIT loaded();
}
