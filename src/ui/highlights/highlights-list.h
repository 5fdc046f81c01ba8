#pragma once

// The painted list of the notes screen: posts and their highlights.

#include "highlights/highlight.h"
#include "widgets/content-grid.h"

#include <QAbstractListModel>
#include <QListView>
#include <QPointer>

class ThemeProvider;

// One row of the list: a post's heading or one of its highlights.
struct HighlightRow {
    enum Kind { Heading, Item };
    Kind kind = Item;
    qint64 postId = 0;
    QString title;     // Heading: the post's title
    QString writer;    // Heading: its writer
    int count = 0;     // Heading: how many of its highlights are listed
    bool gone = false; // Heading: the content no longer has the post
    Highlight highlight; // Item
};

// The rows as a list model. DisplayRole: the title or the quote;
// AccessibleTextRole: what a screen reader says of the row (a highlight's
// colour, its text, its note, whether it is detached);
// AccessibleDescriptionRole: the note in full.
class HighlightListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setRows(QList<HighlightRow> rows);
    const QList<HighlightRow> &rows() const { return m_rows; }
    const HighlightRow &row(int i) const { return m_rows.at(i); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    static QString spoken(const HighlightRow &row);

private:
    QList<HighlightRow> m_rows;
};

// The list: headings in the content font, bold; each highlight's text on its
// own colour (as in the post) with its note below. Rows are measured word by
// word (each word of a font shaped once) and painted only in sight, so
// thousands open and filter at once. A click, Enter or Space opens a row; the
// heading's download button exports that post's highlights. Delete, or
// "মুছুন" in a highlight's context menu (right click, the menu key), asks to
// remove it.
class HighlightListView : public QListView {
    Q_OBJECT
public:
    explicit HighlightListView(ThemeProvider *theme, QWidget *parent = nullptr);
    HighlightListModel *rowsModel() const { return m_model; }
    // How many lines of a highlight's text and of its note are shown, at most.
    static constexpr int kQuoteLines = 6;
    static constexpr int kNoteLines = 4;
    // The heading's export button, in the row's rectangle.
    QRect exportButtonRect(const QRect &row) const;
    // The width the rows are laid out in (the list's, at most a column).
    int contentWidth() const;

Q_SIGNALS:
    void rowOpened(int row);
    void exportAsked(qint64 postId);
    void removeAsked(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<ThemeProvider> m_theme;
    HighlightListModel *m_model;
};
