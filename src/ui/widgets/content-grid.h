#pragma once

// The painted list of titles of the table of contents.

#include "catalogue/content.h"
#include "widgets/accessible.h"

#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QFont>
#include <QHash>
#include <QPointer>
#include <QTimer>

class ThemeProvider;

// Text broken into lines at spaces, measured word by word: each distinct word
// of a font is shaped once, so laying out thousands of titles at any width is
// arithmetic. Painting uses the same lines, so it always fits what was measured.
class WordWrapper {
public:
    void setFont(const QFont &font);
    const QFont &font() const { return m_font; }
    qreal width(const QString &word);
    int lineCount(const QString &text, qreal width);
    // The lines of `text` at `width`; a word wider than a line stands alone.
    QStringList lines(const QString &text, qreal width);
    int lineHeight() const { return m_lineHeight; }

private:
    QFont m_font;
    QHash<QString, qreal> m_widths;
    qreal m_space = 0;
    int m_lineHeight = 0;
};

// How far a title was read, as its tile shows and says it.
struct TitleMark {
    double progress = -1; // 0..1 for a started post; -1 none
    QString word; // beside the post number ("পড়া শেষ"), or empty
    QString spoken; // added to what a screen reader says
};

// The titles of the content lists as a list model: each row is one title,
// numbered from the count down to 1 in Bengali digits.
class ContentListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        IdRole = Qt::UserRole + 1, // the post number (qint64)
        AuthorRole, // the writer's display name
        TrailingRole, // "(#" + ID + ")", after the mark's word when it has one
        ReadProgressRole, // double: how far a started post was read, -1 otherwise
    };

    explicit ContentListModel(QObject *parent = nullptr);

    void setContent(const Content &content);
    // The marks of the titles by post number, kept for the next content too;
    // with `relayout` the tiles are placed anew at once (a word changes a
    // tile's room for text), else they show with the next content.
    void setMarks(QHash<qint64, TitleMark> marks, bool relayout = false);
    const Content &content() const { return m_content; }

    int rowCount(const QModelIndex &parent = {}) const override;
    // DisplayRole: the numbered title; ToolTipRole: the title alone;
    // AccessibleTextRole: number, title, writer and post number in one line.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    static QString trailingText(qint64 id);

private:
    Content m_content;
    QStringList m_numbered; // built once per content, painted many times
    QHash<qint64, TitleMark> m_marks;
};

// A grid of title tiles over a ContentListModel, in as many columns as it is
// given, each tile placed in the shortest column. It paints only the tiles in
// sight and makes no widget per title, so thousands of titles open and filter
// quickly. It does not scroll by itself: it is as tall as its tiles and sits in
// its owner's scrolling list, which it scrolls to keep the current tile in view.
// Arrow keys move between tiles; Enter and a click emit activated()/clicked().
// A screen reader meets it as a list of its titles, each a list item made when
// asked for.
class ContentGridView : public QAbstractItemView, public AccessibleRows {
    Q_OBJECT
    Q_INTERFACES(AccessibleRows)
public:
    explicit ContentGridView(ThemeProvider *theme, QWidget *parent = nullptr);

    // Column count, space between columns and between tiles of one column.
    void setGrid(int columns, int crossSpacing, int mainSpacing);
    int columns() const { return m_columns; }
    // The padding around the tiles.
    static constexpr int kPadding = 20;

    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;
    QSize sizeHint() const override;
    // The column a row is placed in (-1 for none).
    int columnOf(int row) const;
    // Every title placed (the layout goes on from the event loop after the
    // tiles in sight).
    bool isComplete() const { return m_rects.size() >= m_rows; }
    // Times the tiles have been painted (a finished frame each).
    int paintCount() const { return m_paints; }

    void setModel(QAbstractItemModel *model) override;
    void reset() override;

    int accessibleRowCount() const override;
    QString accessibleRowText(int row) const override;
    QRect accessibleRowRect(int row) const override;
    int accessibleRowAt(const QPoint &point) const override;
    int accessibleCurrentRow() const override;
    void setAccessibleCurrentRow(int row) override;
    void activateAccessibleRow(int row) override;
    quint64 accessibleRowsGeneration() const override { return m_generation; }

Q_SIGNALS:
    // A frame of tiles has been painted.
    void painted();

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override { return 0; }
    bool isIndexHidden(const QModelIndex &) const override { return false; }
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags flags) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void updateGeometries() override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    // Starts the layout anew: the tiles in sight at once, the rest from the event loop.
    void relayout();
    void placeNext();
    void layoutUntil(int y);
    void ensureRow(int row) const;
    void continueLayout();
    void updateHeight();
    int tileHeight(int row, int textWidth);
    // The width left for title and writer beside the trailing number.
    qreal textWidthBeside(const QString &trailing, int textWidth);
    int textWidth() const;
    int rowNear(int column, int y) const;
    void setHovered(int row);

    QPointer<ThemeProvider> m_theme;
    int m_columns = 1;
    int m_crossSpacing = 0;
    int m_mainSpacing = 0;
    int m_rows = 0;
    // The placed tiles, rows 0 to m_rects.size() - 1.
    QList<QRect> m_rects;
    QList<int> m_nextTop; // where each column's next tile goes
    qint64 m_placedHeight = 0;
    QTimer m_more;
    QTimer m_heightDue;
    QList<int> m_columnOf;
    QList<QList<int>> m_columnRows; // the rows of each column, top to bottom
    int m_height = 2 * kPadding;
    int m_layoutWidth = -1;
    WordWrapper m_title;
    WordWrapper m_small;
    int m_hovered = -1;
    int m_pressed = -1;
    int m_paints = 0;
    quint64 m_generation = 0; // counts the times the rows were replaced
};
