/*
 * Turns the reader's selection, tap or key command into a change of the stored highlights. A
 * selection or a tapped highlight becomes a target, with offsets counted over the whole post and
 * an id of 0 for text not yet stored, and showBar keeps it in m_target while the bar is open. What
 * the bar reports back then acts on m_target: chooseColor, saveNote, copy and removeTarget each
 * read it before they dismiss the bar, because closing resets it. Stored highlights are changed
 * through the provider and not in the layer's own list.
 */
#include "reading/highlight-layer.h"

// The highlight layer's side that acts on the reader's choices: the selection,
// the bar over it, and the changes made from the bar (colour, note, copy, removal).

#include "highlights/anchoring.h"
#include "highlights/component-highlight-bar.h"
#include "highlights/highlight-colors.h"
#include "highlights/highlight-provider.h"
#include "post/html-view.h"
#include "reading/post-content.h"
#include "shell/notices.h"
#include "theme/theme-provider.h"

#include <QCoreApplication>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>

namespace {
// A QTextDocument counts a closing paragraph separator that is not part of the text, so an empty
// run gives 0 here.
int viewChars(const HtmlView *view)
{
    return view->document()->characterCount() - 1;
}
} // namespace

// Gives the selection in offsets of the whole post, or nothing when no run holds one worth
// marking. A run with the focus goes to the front of the candidates, so it wins over a selection
// left in another run.
std::optional<HighlightLayer::Selection> HighlightLayer::selection() const
{
    if (!m_column)
        return std::nullopt;
    // The run with the keyboard first, then any run holding a selection.
    QList<HtmlView *> candidates;
    for (QWidget *piece : m_column->pieces())
        if (auto *view = qobject_cast<HtmlView *>(piece); view && view->textCursor().hasSelection())
            candidates.insert(view->hasFocus() ? 0 : candidates.size(), view);
    for (HtmlView *view : std::as_const(candidates)) {
        // A negative offset means the run's place in the post is not known, so its selection can't
        // be expressed in post offsets.
        const int start = offsetOf(view);
        if (start < 0)
            continue;
        const QTextCursor cursor = view->textCursor();
        const QString &text = textOf(view);
        const Anchoring::Spot spot = Anchoring::wholeCharacters(text, cursor.selectionStart(), cursor.selectionEnd());
        // Only blank space or line breaks selected: nothing to mark.
        if (spot.end <= spot.start || QStringView(text).mid(spot.start, spot.end - spot.start).trimmed().isEmpty())
            continue;
        // The spot is local to the run: in a run that begins at 100, a selection of 5 to 9 becomes
        // 105 to 109.
        return Selection{view, start + spot.start, start + spot.end};
    }
    return std::nullopt;
}

// Drops the selection in each run but `except`; null clears them all. Runs without a selection are
// left alone, so their cursors are not set again.
void HighlightLayer::clearSelections(HtmlView *except)
{
    if (!m_column)
        return;
    for (QWidget *piece : m_column->pieces()) {
        auto *view = qobject_cast<HtmlView *>(piece);
        if (!view || view == except || !view->textCursor().hasSelection())
            continue;
        QTextCursor cursor = view->textCursor();
        cursor.clearSelection();
        view->setTextCursor(cursor);
    }
}

void HighlightLayer::onSelection(HtmlView *view)
{
    // One selection in the body at a time.
    clearSelections(view);
    const std::optional<Selection> chosen = selection();
    if (!chosen || chosen->view != view) {
        // The selection is gone or blank, so a bar offered for it closes. A bar opened on a stored
        // highlight has a non-zero id and stays.
        if (m_bar && m_target.id == 0)
            m_bar->dismiss();
        return;
    }
    showBar({view, chosen->start, chosen->end, 0}, false);
}

void HighlightLayer::onTap(HtmlView *view, int position)
{
    const int start = offsetOf(view);
    // Remembered even when no highlight is hit, because openBar falls back on the last clicked
    // place.
    m_lastTap = Target{view, start + qMax(0, position), start + qMax(0, position), 0};
    const Highlight *h = position >= 0 && start >= 0 ? highlightAt(start + position) : nullptr;
    if (!h) {
        if (m_bar)
            m_bar->dismiss();
        return;
    }
    // A highlight can begin in an earlier run than the one tapped. The bar is tied to the run
    // holding its start, and to the tapped run only if that one can't be found.
    showBar({viewAt(h->start) ? viewAt(h->start) : view, h->start, h->end, h->id}, false);
}

// A stored highlight gives its saved quote, which may reach over several runs. A selection lies in
// one run and is cut from that run's text: 105 to 109 in a run starting at 100 takes 4 characters
// from index 5.
QString HighlightLayer::quoteOf(const Target &target) const
{
    if (target.id != 0 && m_highlights) {
        if (const std::optional<Highlight> h = m_highlights->byId(target.id))
            return h->quote;
    }
    if (!target.view)
        return {};
    const int start = offsetOf(target.view);
    return textOf(target.view).mid(target.start - start, target.end - target.start);
}

// The visible part of the scroll area in page coordinates, the same system anchorRect uses, so the
// bar can compare the two.
QRect HighlightLayer::barArea() const
{
    if (!m_scroll || !m_page)
        return {};
    return QRect(m_scroll->viewport()->mapTo(m_page, QPoint(0, 0)), m_scroll->viewport()->size());
}

// Where the target's text stands, in page coordinates; an empty rectangle when its run is gone or
// can't be located.
QRect HighlightLayer::anchorRect(const Target &target) const
{
    if (!target.view || !m_page)
        return {};
    HtmlView *view = target.view;
    const int start = offsetOf(view);
    if (start < 0)
        return {};
    QTextCursor from(view->document());
    // Clamped because a highlight may run past this view: with a run of 50 characters starting at
    // 100, an end of 170 gives 70 and is cut to 50. A cursor can't be set beyond its document.
    from.setPosition(qBound(0, target.start - start, viewChars(view)));
    QTextCursor to(view->document());
    to.setPosition(qBound(0, target.end - start, viewChars(view)));
    const QRect a = view->cursorRect(from);
    const QRect b = view->cursorRect(to);
    // Text on one line gets its own left and right edges. Over several lines the first and last
    // edges say nothing of the lines between, so the full width is taken.
    QRect r(QPoint(a.top() == b.top() ? a.left() : 0, a.top()),
            QPoint(a.top() == b.top() ? b.right() : view->viewport()->width(), b.bottom()));
    return QRect(view->viewport()->mapTo(m_page, r.topLeft()), r.size());
}

void HighlightLayer::showBar(const Target &target, bool takeFocus)
{
    if (!m_bar)
        return;
    // Set before the bar is shown, since the bar's signals carry no target and their handlers read
    // this one.
    m_target = target;
    HighlightBar::Target what;
    what.existing = target.id != 0;
    what.quote = quoteOf(target);
    if (target.id != 0 && m_highlights) {
        if (const std::optional<Highlight> h = m_highlights->byId(target.id)) {
            what.color = h->color;
            what.note = h->note;
        }
    }
    m_bar->showFor(what, anchorRect(target), barArea(), takeFocus);
}

// Works the rectangles out afresh from m_target, as scrolling or a new layout moves the text under
// an open bar.
void HighlightLayer::followBar()
{
    if (m_bar && m_bar->isActive())
        m_bar->follow(anchorRect(m_target), barArea());
}

bool HighlightLayer::highlightSelection()
{
    const std::optional<Selection> chosen = selection();
    if (!chosen || !m_highlights)
        return false;
    // chooseColor works on m_target, so the selection is put there without opening the bar. The
    // true returned below says that a selection was found, not that a new highlight was stored.
    m_target = {chosen->view, chosen->start, chosen->end, 0};
    chooseColor(m_highlights->lastColor());
    return true;
}

// A selection comes first, then a stored highlight at the caret or the last tap. Returns false
// when there is neither, and the bar is left as it was.
bool HighlightLayer::openBar()
{
    if (const std::optional<Selection> chosen = selection()) {
        showBar({chosen->view, chosen->start, chosen->end, 0}, true);
        return true;
    }
    // Where the text was clicked last, or where the keyboard is in a run.
    std::optional<int> at;
    if (m_lastTap && m_lastTap->view)
        at = m_lastTap->start;
    // Runs after the last tap was read, so the caret of a focused run overrides it.
    if (auto *focused = qobject_cast<HtmlView *>(QApplication::focusWidget()); focused && offsetOf(focused) >= 0)
        at = offsetOf(focused) + focused->textCursor().position();
    const Highlight *h = at ? highlightAt(*at) : nullptr;
    if (!h)
        return false;
    showBar({viewAt(h->start), h->start, h->end, h->id}, true);
    return true;
}

namespace {
// Keeps a highlight from a selection; a task of its own, so the layer may go meanwhile.
QCoro::Task<> keep(QPointer<HighlightProvider> highlights, Highlight highlight)
{
    // Both parameters are taken by value and live in the coroutine's frame, so the highlight
    // outlasts the caller's locals across the wait.
    if (highlights)
        co_await highlights->add(highlight);
}
} // namespace

// Recolours a stored target, or makes a new highlight from a selection.
void HighlightLayer::chooseColor(const QString &key)
{
    if (!m_highlights)
        return;
    // A copy, because the handler for the bar's closed signal empties m_target.
    const Target target = m_target;
    if (target.id != 0) {
        m_highlights->setColor(target.id, key);
        if (m_bar)
            m_bar->dismiss();
        return;
    }
    HtmlView *view = target.view;
    const int start = view ? offsetOf(view) : -1;
    if (start < 0)
        return;
    const QString text = textOf(view);
    Highlight h;
    h.postId = m_post.ID;
    h.color = key;
    h.note = m_bar && m_bar->isActive() ? m_bar->target().note : QString();
    h.postTitle = m_post.postTitle;
    h.authorName = m_post.author.displayName;
    h.postModified = m_post.postModified;
    // Surroundings from the run it is in; offsets in the whole post.
    h = Anchoring::place(h, text, target.start - start, target.end - start);
    // place() was given offsets within the run; adding the run's start turns 5 to 9 in a run at
    // 200 into 205 to 209.
    h.start += start;
    h.end += start;
    // Marked already: nothing to add.
    for (const Highlight &o : std::as_const(m_usable))
        if (o.sameSpot(h)) {
            // The highlight already there takes the colour, and emptying h makes the postId test
            // below skip the add. The loop must end at once, as a change reported by the provider
            // rebuilds m_usable.
            m_highlights->setColor(o.id, key);
            h = {};
            break;
        }
    if (h.postId != 0)
        keep(m_highlights, h);
    clearSelections(nullptr);
    if (m_bar)
        m_bar->dismiss();
}

// For a new selection the note is not handed on: chooseColor reads it from the bar's target, so
// the bar must still be active then. A blank note on a selection stores nothing and just closes
// the bar.
void HighlightLayer::saveNote(const QString &note)
{
    if (m_target.id != 0) {
        if (m_highlights)
            m_highlights->setNote(m_target.id, note);
        if (m_bar)
            m_bar->dismiss();
        return;
    }
    // A note on a selection keeps it as a highlight of the last colour.
    if (m_highlights && !note.trimmed().isEmpty())
        chooseColor(m_highlights->lastColor());
    else if (m_bar)
        m_bar->dismiss();
}

void HighlightLayer::copy()
{
    // Read before the bar is dismissed, since closing empties m_target.
    const QString quote = quoteOf(m_target);
    if (!quote.isEmpty())
        Util::copyToCB(m_page, m_theme, quote, {.snackMsg = QCoreApplication::translate("HighlightEdits", "কপি হয়েছে")});
    if (m_bar)
        m_bar->dismiss();
}

// With an id of 0 nothing is stored yet, so only the bar closes.
void HighlightLayer::removeTarget()
{
    if (m_target.id != 0 && m_highlights)
        m_highlights->remove(m_target.id);
    if (m_bar)
        m_bar->dismiss();
}

void HighlightLayer::openNoteOf(qint64 id)
{
    const std::optional<Highlight> h = m_highlights ? m_highlights->byId(id) : std::nullopt;
    if (!h || !viewAt(h->start))
        return;
    // The bar must have its target before the note field is opened on it.
    showBar({viewAt(h->start), h->start, h->end, h->id}, false);
    if (m_bar)
        m_bar->openNote();
}
