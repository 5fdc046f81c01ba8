#pragma once

// A post body's highlights: drawn in its runs, made from a selection, changed from a bar.

#include "catalogue/post.h"
#include "highlights/highlight.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>

#include <optional>

class HighlightBar;
class HighlightProvider;
class HtmlView;
class PostContentColumn;
class QScrollArea;
class ThemeProvider;
class xTapArea;

// The highlights of one rendered body. Each run of the body draws the parts of
// the highlights that fall in it, as each run is put in place (a post without
// highlights costs nothing more). Text selected in a run (by mouse, a double
// click or Shift with the arrows) brings up the HighlightBar above it; a tap
// on a highlight brings it up for that highlight. A highlight with a note has a
// small mark at the end of its last line, beside the text: hovering shows the
// note, a tap opens it. Highlights not placed in this version of the post are
// drawn once the highlight state has placed them again (HighlightProvider::checkPost).
class HighlightLayer : public QObject {
    Q_OBJECT
public:
    // `page` holds the bar; `scroll` is the area the body scrolls in.
    HighlightLayer(PostContentColumn *column, const Post &post, HighlightProvider *highlights, ThemeProvider *theme,
                   QWidget *page, QScrollArea *scroll);
    ~HighlightLayer() override;

    // Ctrl+Shift+H: the selection highlighted in the last colour used; false
    // when no text is selected.
    bool highlightSelection();
    // Shift+F10 or the menu key: the bar for the selection, or for the
    // highlight where the text was last clicked, with the keyboard in it.
    bool openBar();
    HighlightBar *bar() const;

    // Where a piece of the body starts in the post's plain text (-1: unknown).
    int offsetOf(const QWidget *piece) const;
    // The selected text as a spot of the post's plain text, if any.
    struct Selection {
        HtmlView *view = nullptr;
        int start = 0; // in the post's plain text
        int end = 0;
    };
    std::optional<Selection> selection() const;
    // The highlight's first line in `to`'s coordinates; empty while its run is
    // not in place (or it is not drawn).
    QRect rectOf(qint64 id, const QWidget *to) const;
    // Makes a highlight flash a few times (to be found after a jump to it).
    void flash(qint64 id);
    bool isFlashing() const { return m_flashSteps > 0; }
    // The highlights drawn (in place in this version of the post), by id.
    QList<qint64> drawnIds() const;
    QList<xTapArea *> noteMarks() const;

Q_SIGNALS:
    // The highlights drawn changed (after a change of the state or a piece
    // put in place).
    void drawn();
    // A highlight began to flash (it has just been scrolled into sight).
    void flashStarted(qint64 id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Target {
        QPointer<HtmlView> view;
        int start = 0;
        int end = 0;
        qint64 id = 0; // 0: a new selection
    };

    void attach(QWidget *piece);
    void takeHighlights();
    void drawAll();
    void drawView(HtmlView *view);
    bool verify(const Highlight &h);
    void placeMarks();
    void scheduleMarks();
    void onSelection(HtmlView *view);
    void onTap(HtmlView *view, int position);
    void showBar(const Target &target, bool takeFocus);
    void followBar();
    QRect anchorRect(const Target &target) const;
    QRect barArea() const;
    const Highlight *highlightAt(int position) const;
    QString quoteOf(const Target &target) const;
    void clearSelections(HtmlView *except);
    void chooseColor(const QString &key);
    void saveNote(const QString &note);
    void copy();
    void removeTarget();
    void openNoteOf(qint64 id);
    HtmlView *viewAt(int position) const;
    const QString &textOf(const HtmlView *view) const;

    QPointer<PostContentColumn> m_column;
    Post m_post;
    QPointer<HighlightProvider> m_highlights;
    QPointer<ThemeProvider> m_theme;
    QPointer<QWidget> m_page;
    QPointer<QScrollArea> m_scroll;
    QPointer<HighlightBar> m_bar;
    // The highlights drawn: placed in this version of the post and found
    // where they say, outer ones before those inside them.
    QList<Highlight> m_usable;
    quint64 m_revision = 0;
    mutable QHash<const QWidget *, int> m_offsets;
    mutable bool m_offsetsDirty = true;
    mutable QHash<const HtmlView *, QString> m_texts;
    Target m_target;
    std::optional<Target> m_lastTap;
    bool m_forcedCheck = false;
    qint64 m_flashId = 0;
    bool m_flashOn = false;
    int m_flashSteps = 0;
    QTimer m_flashTimer;
    QTimer m_marksDue;
    QHash<qint64, QPointer<xTapArea>> m_marks;
};
