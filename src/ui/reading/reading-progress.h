#pragma once

// Under the reading screen's app bar: how far the post is read and the time
// left, following the scrolling; and, for those who keep statistics, the time
// spent reading.

#include "catalogue/post.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

class QLabel;
class QScrollArea;
class ReadProgressLine;
class ThemeProvider;

class ReadingProgress : public QWidget {
    Q_OBJECT
public:
    ReadingProgress(ThemeProvider *theme, const Post &post, QScrollArea *scroll, QWidget *parent = nullptr);
    ~ReadingProgress() override;

    double progress() const;
    QString timeLeftText() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();
    // The time read since the screen came into sight is added to the day's figures.
    void stopClock();

    QPointer<ThemeProvider> m_theme;
    Post m_post;
    QPointer<QScrollArea> m_scroll;
    ReadProgressLine *m_line = nullptr;
    QLabel *m_left = nullptr;
    QElapsedTimer m_reading;
};

// Under an episode's title: "পর্ব ৩ / ১৬" and a link back to its series, once
// the series is found (nothing for a post that is not an episode).
class EpisodeLine : public QWidget {
    Q_OBJECT
public:
    EpisodeLine(ThemeProvider *theme, const Post &episode, QWidget *parent = nullptr);
    QString text() const;

Q_SIGNALS:
    void found();

private:
    QCoro::Task<> load(Post episode);

    QPointer<ThemeProvider> m_theme;
    QLabel *m_number = nullptr;
};
