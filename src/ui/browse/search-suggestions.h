#pragma once

// Titles and writers under the search box as the term is typed.

#include "catalogue/ranked-search.h"

#include <QListWidget>
#include <QPointer>

class QLineEdit;
class ThemeProvider;

// Up to eight titles and writers holding the typed term, writers first. Down
// from the box enters the list, Up from its first row goes back; Enter or a
// click opens the title's post or the writer's posts; Esc goes back to the box.
class SearchSuggestions : public QListWidget {
    Q_OBJECT
public:
    SearchSuggestions(ThemeProvider *theme, QLineEdit *box, QWidget *parent = nullptr);

    // Asks for the suggestions of `term`; only the latest answer is shown.
    QCoro::Task<> suggest(QString term);
    // The shown suggestions.
    const QList<SearchSuggestion> &shown() const { return m_shown; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void openRow(int row);
    void fitHeight();

    QPointer<QLineEdit> m_box;
    const QObject *m_boxObject; // compared only, never used
    QList<SearchSuggestion> m_shown;
    quint64 m_latest = 0;
};
