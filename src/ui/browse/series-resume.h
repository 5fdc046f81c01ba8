#pragma once

// "Where I stopped" at the top of a series: the first episode not finished.

#include "catalogue/post.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class ThemeProvider;
class xTapArea;

// Hidden until an episode of the series has been opened, and once all are
// finished; a tap opens the episode at its place. Reads the marks again when
// a place is written.
class SeriesResume : public QWidget {
    Q_OBJECT
public:
    SeriesResume(ThemeProvider *theme, const QList<Post> &episodes, QWidget *parent = nullptr);

    // The episode offered, or null.
    const Post *episode() const;
    xTapArea *tapArea() const { return m_tap; }
    QCoro::Task<> reload();

Q_SIGNALS:
    void loaded();

private:
    QPointer<ThemeProvider> m_theme;
    QList<Post> m_episodes;
    int m_index = -1;
    quint64 m_latest = 0;
    xTapArea *m_tap = nullptr;
    QLabel *m_label = nullptr;
};
