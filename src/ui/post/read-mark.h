#pragma once

// How a post's read mark is drawn on a card or a title row, and spoken.

#include "bookmarks/read-state.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

class ColorPalette;
class ThemeProvider;

namespace ReadMarkUi {
// The colour of a mark: the accent, made to stand out at least 3:1 from the
// card, plain and hovered.
QColor ink(const ColorPalette &palette);
// The text drawn on the ink: white or black, whichever stands out more.
QColor onInk(const ColorPalette &palette);
// The word on the mark ("নতুন", "পড়া শেষ"); empty for a started or unread post.
QString label(const PostMark &mark);
// What a screen reader says about the mark.
QString spoken(const PostMark &mark);
// "আর ৭ মিনিট"
QString minutesLeft(int minutes);
// When a post was last read, as the recent list says it: "আজ ০৯:৩০",
// "গতকাল ১৮:০২", else the date. A time later than `now` (a clock that ran
// ahead) reads as now.
QString lastRead(qint64 readAtMs, qint64 nowMs);
}

// Drawn over a card (it follows the card's size and takes no input): a thin
// progress bar along the bottom of a started post, a word for a new or
// finished one. It also tells the card's accessible description.
class ReadMarkOverlay : public QWidget {
    Q_OBJECT
public:
    ReadMarkOverlay(ThemeProvider *theme, QWidget *host);

    void setMark(const PostMark &mark);
    const PostMark &mark() const { return m_mark; }

    static constexpr int kBarHeight = 4;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<ThemeProvider> m_theme;
    QPointer<QWidget> m_host;
    PostMark m_mark;
};

// A slim progress line for a post being read (the reading screen, the shelf).
class ReadProgressLine : public QWidget {
    Q_OBJECT
public:
    explicit ReadProgressLine(ThemeProvider *theme, QWidget *parent = nullptr);
    void setProgress(double progress);
    double progress() const { return m_progress; }
    QSize sizeHint() const override { return {100, 3}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<ThemeProvider> m_theme;
    double m_progress = 0;
};
