#pragma once

// The filters of the search screen: one kind (or all), one writer (or all),
// or the reader's own highlights and notes.

#include "catalogue/ranked-search.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QComboBox;
class ThemeProvider;
class xChoiceChips;

class SearchFilters : public QWidget {
    Q_OBJECT
public:
    // The chip value that searches the reader's highlights and notes.
    static inline const QString kMine = QStringLiteral("mine");

    SearchFilters(ThemeProvider *theme, std::function<void()> changed, QWidget *parent = nullptr);

    // What the posts are narrowed to (kinds and writer).
    SearchFilter filter() const;
    // Whether the reader's highlights and notes are searched instead of posts.
    bool searchesMine() const;
    xChoiceChips *kinds() const { return m_kinds; }
    QComboBox *writers() const { return m_writers; }

private:
    QCoro::Task<> loadWriters();

    xChoiceChips *m_kinds;
    QComboBox *m_writers;
    std::function<void()> m_changed;
};
