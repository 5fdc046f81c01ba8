#pragma once

// "পড়ার পরিসংখ্যান" ("/reading-stats"): minutes read and posts finished per
// day for the last 30 days, and per kind. Off until the reader turns it on;
// nothing leaves the machine.

#include "bookmarks/reading-stats.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class LoadingScaffold;
class QLabel;
class ThemeProvider;
class xSwitch;

// A small bar chart of one figure per day.
class DayBars : public QWidget {
    Q_OBJECT
public:
    DayBars(ThemeProvider *theme, QList<int> values, QWidget *parent = nullptr);
    const QList<int> &values() const { return m_values; }
    QSize sizeHint() const override { return {300, 90}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<ThemeProvider> m_theme;
    QList<int> m_values;
};

class PageReadingStats : public QWidget {
    Q_OBJECT
public:
    explicit PageReadingStats(ThemeProvider *theme, QWidget *parent = nullptr);

    xSwitch *keepSwitch() const { return m_switch; }
    const ReadingFigures &figures() const { return m_figures; }
    QCoro::Task<> reload();

Q_SIGNALS:
    void loaded();

private:
    void draw();

    QPointer<ThemeProvider> m_theme;
    LoadingScaffold *m_scaffold = nullptr;
    xSwitch *m_switch = nullptr;
    ReadingFigures m_figures;
    quint64 m_latest = 0;
};
