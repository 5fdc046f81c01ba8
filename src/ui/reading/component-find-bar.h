#pragma once

// Find in the open post.

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class HtmlView;
class QLabel;
class QLineEdit;
class ThemeProvider;
class xIconButton;

// The find bar of the reading screen: every match of the term in the title and
// the body highlighted in the palette's colours (the current one in `accent`),
// "n / m" in Bengali digits, Enter or F3 for the next match, Shift+Enter or
// Shift+F3 for the previous one (both wrap around), Esc closes. Text is matched
// folded: the same Bengali letters in any encoding, Latin in any case.
class FindBar : public QWidget {
    Q_OBJECT
public:
    struct Sources {
        std::function<QLabel *()> title;  // shows `titleText`
        QString titleText;
        std::function<QList<HtmlView *>()> body;
        // Brings a rectangle of `widget` into sight.
        std::function<void(QWidget *widget, const QRect &rect)> reveal;
        // Where the focus goes when the bar closes (empty: back to the
        // control it came from).
        std::function<void()> focusAfter;
    };

    FindBar(ThemeProvider *theme, Sources sources, QWidget *parent = nullptr);

    // Shows the bar with the focus in its field; a given term replaces the
    // field's and is found at once (scrolled to its first match).
    void open(const QString &term = QString());
    void close();
    // The title or body was drawn again: the highlights are put back.
    void refresh();
    void next();
    void previous();
    // Scrolls the current match into sight.
    void revealCurrent() { step(0); }

    QLineEdit *input() const { return m_input; }
    int matchCount() const { return int(m_matches.size()); }
    int currentIndex() const { return m_current; } // -1: none
    QString countText() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Match {
        QPointer<QWidget> target; // the title label or a body view
        int start = 0;
        int length = 0;
    };
    void find(bool reveal);
    void paintMatches();
    void clearHighlights();
    void step(int by);
    void restyle();

    QPointer<ThemeProvider> m_theme;
    Sources m_sources;
    QLineEdit *m_input;
    QLabel *m_count;
    xIconButton *m_previous;
    xIconButton *m_next;
    xIconButton *m_close;
    QPointer<QWidget> m_focusBefore; // where Esc gives the keyboard back
    QList<Match> m_matches;
    int m_current = -1;
    QList<QPointer<HtmlView>> m_painted; // views holding highlights now
};
