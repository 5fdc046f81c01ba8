#pragma once

// The notes screen ("/highlights"): every highlight and note.

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class HighlightListView;
class HighlightProvider;
class InputBox1;
class LoadingScaffold;
class QLabel;
class QLineEdit;
class ThemeProvider;
class xIconButton;
class xTapArea;

// "হাইলাইট ও নোট": every highlight, newest first, under its post's title and
// writer, each with its colour and note; detached ones and posts the content
// no longer has are marked. Filtered by colour and by text (in highlights and
// notes) as the reader types. A row opens its post scrolled to the highlight.
// All highlights, or one post's, leave as Markdown or JSON; a JSON export
// comes back merged. Keys: Ctrl+F the filter, Alt+0 to Alt+4 the colours,
// Ctrl+E export all, Ctrl+E on a row that post's, Ctrl+O import, Delete
// on a highlight removes it (after asking).
class PageHighlights : public QWidget {
    Q_OBJECT
public:
    PageHighlights(ThemeProvider *theme, HighlightProvider *highlights, QWidget *parent = nullptr);

    QLineEdit *filterField() const;
    // "সব", then one per colour.
    QList<xTapArea *> colorChips() const { return m_chips; }
    HighlightListView *list() const { return m_list; }
    QLabel *countLabel() const { return m_count; }
    // How many highlights are listed now.
    int shownCount() const { return m_shown; }

    void setTextFilter(const QString &text);
    // An empty key shows every colour.
    void setColorFilter(const QString &key);
    QString colorFilter() const { return m_color; }

    // Writes all highlights (or those of post `postId`) to `path`; the error
    // as the reader is told it, or empty.
    QCoro::Task<QString> exportTo(QString path, bool markdown, qint64 postId = 0);
    // Reads and merges a JSON export; what the reader is told.
    QCoro::Task<QString> importFrom(QString path);

    // Chooses a file (the system's dialog). Tests put their own in place: it
    // is given whether to save, a suggested path and the file filter, and
    // answers a path or nothing.
    using FileChooser = std::function<QString(bool save, const QString &suggested, const QString &filter)>;
    static void setFileChooserForTests(FileChooser chooser);

Q_SIGNALS:
    // The list was drawn anew (after a change, a filter or a colour).
    void listed();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void draw();
    void refill();
    void restyleChips();
    void openRow(int row);
    // Asks, then removes a listed highlight (the only way to one that is
    // detached or whose post is gone).
    void askRemove(int row);
    QCoro::Task<> openPost(qint64 postId, qint64 highlightId);
    void askExport(qint64 postId);
    QCoro::Task<> exportChosen(bool markdown, qint64 postId);
    QCoro::Task<> importChosen();
    QString choose(bool save, const QString &suggested, const QString &filter);

    QPointer<ThemeProvider> m_theme;
    QPointer<HighlightProvider> m_highlights;
    LoadingScaffold *m_scaffold = nullptr;
    InputBox1 *m_filter = nullptr;
    QList<xTapArea *> m_chips;
    QLabel *m_count = nullptr;
    QLabel *m_empty = nullptr;
    HighlightListView *m_list = nullptr;
    QString m_text;
    QString m_color;
    int m_shown = 0;
    quint64 m_revision = ~quint64(0);
};
