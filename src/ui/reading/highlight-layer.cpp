/*
 * Draws a post's stored highlights over its text and keeps them in step with the layout and the
 * provider. takeHighlights filters and sorts the provider's list into m_usable, verify drops those
 * whose text doesn't match, and drawAll hands each run its marks and sets the note marks beside
 * the lines. Positions count characters over the whole post; offsetOf and viewAt translate between
 * these and a single run. Runs that appear later are attached, checked and drawn when the column
 * reports them. The bar's signals are wired here and act on m_target, which is emptied when the
 * bar closes.
 */
#include "reading/highlight-layer.h"

#include "highlights/anchoring.h"
#include "highlights/component-highlight-bar.h"
#include "highlights/highlight-colors.h"
#include "highlights/highlight-provider.h"
#include "post/html-view.h"
#include "reading/post-content.h"
#include "shell/notices.h"
#include "theme/icons.h"
#include "theme/theme-provider.h"
#include "widgets/tap-area.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>

namespace {

constexpr int kFlashSteps = 6;
constexpr int kFlashMs = 170;
constexpr int kMarkWidth = 12;
constexpr int kMarkHeight = 16;
// What a run's accessible description lists of its highlights, at most.
constexpr int kSpokenChars = 4000;
constexpr char32_t kNoteGlyph = 0xE0B9; // a speech bubble
// Dynamic property set on a piece once it is attached, so that a later piecesPlaced doesn't
// connect its signals a second time.
const char *const kAttached = "highlightLayerAttached";

// The small mark beside a line where a highlight with a note ends.
class NoteMark : public xTapArea {
public:
    NoteMark(ThemeProvider *theme, QWidget *parent) : xTapArea(theme, parent)
    {
        setObjectName(QStringLiteral("noteMark"));
        setFixedSize(kMarkWidth, kMarkHeight);
        setRadius(3);
    }

    // placeMarks calls this on every pass, so an unchanged note returns early and leaves the names
    // and tooltip alone.
    void setNote(const Highlight &h)
    {
        if (h.note == m_note && h.quote == m_quote)
            return;
        m_note = h.note;
        m_quote = h.quote;
        setAccessibleName(QCoreApplication::translate("HighlightLayer", "নোট: ") + Highlight::excerpt(h.note, 300));
        setAccessibleDescription(QCoreApplication::translate("HighlightLayer", "হাইলাইট: ") + Highlight::excerpt(h.quote, 300));
        // Shown as written, line breaks and all, never read as markup.
        const QString note = h.note.size() > 1200 ? h.note.left(1200) + QStringLiteral("…") : h.note;
        setToolTip(QStringLiteral("<p style='white-space:pre-wrap'>") + note.toHtmlEscaped() + QStringLiteral("</p>"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        paintTapArea(p);
        if (!theme())
            return;
        QFont font(QStringLiteral("MaterialIcons"));
        font.setPixelSize(kMarkWidth);
        p.setFont(font);
        p.setPen(theme()->palette().link);
        p.drawText(rect(), Qt::AlignCenter, xIcons::text(kNoteGlyph));
    }

private:
    QString m_note;
    QString m_quote;
};

// Sort order that puts an enclosing highlight before those inside it: 10 to 50 comes before 10 to
// 20, which comes before 15 to 18. Equal spans go by age.
bool outerFirst(const Highlight &a, const Highlight &b)
{
    if (a.start != b.start)
        return a.start < b.start;
    if (a.end != b.end)
        return a.end > b.end;
    return a.createdAt < b.createdAt;
}

// Leaves out the document's closing paragraph separator, so a run's local positions go from 0 up
// to, but not including, this number.
int viewChars(const HtmlView *view)
{
    return view->document()->characterCount() - 1;
}

} // namespace

// The column is the parent, so the layer goes when the column does. Pieces already there are
// attached first, and the provider's signal is connected before its list is taken and checked, so
// that changes from the check are heard.
HighlightLayer::HighlightLayer(PostContentColumn *column, const Post &post, HighlightProvider *highlights,
                               ThemeProvider *theme, QWidget *page, QScrollArea *scroll)
    : QObject(column)
    , m_column(column)
    , m_post(post)
    , m_highlights(highlights)
    , m_theme(theme)
    , m_page(page)
    , m_scroll(scroll)
{
    m_bar = new HighlightBar(theme, page);
    connect(m_bar, &HighlightBar::colorChosen, this, &HighlightLayer::chooseColor);
    connect(m_bar, &HighlightBar::noteSaved, this, &HighlightLayer::saveNote);
    connect(m_bar, &HighlightBar::copyAsked, this, &HighlightLayer::copy);
    connect(m_bar, &HighlightBar::removeAsked, this, &HighlightLayer::removeTarget);
    // The view is read before m_target is emptied. Focus is moved only if nothing has it or it is
    // still inside the bar; a control the reader went to keeps it.
    connect(m_bar, &HighlightBar::closed, this, [this] {
        HtmlView *view = m_target.view;
        m_target = {};
        // The keyboard goes back to the text it was for.
        if (view && m_page && m_page->isVisible() && (!QApplication::focusWidget() || m_bar->isAncestorOf(QApplication::focusWidget())))
            view->setFocus(Qt::OtherFocusReason);
    });

    m_flashTimer.setInterval(kFlashMs);
    connect(&m_flashTimer, &QTimer::timeout, this, [this] {
        // flash() starts with the colour on and 6 steps. Ticks 1 to 5 switch it off, on, off, on,
        // off, and the sixth ends it off whatever the toggle gave: three blinks in about a second
        // (6 × 170 ms).
        m_flashOn = !m_flashOn;
        if (--m_flashSteps <= 0) {
            m_flashTimer.stop();
            m_flashOn = false;
            m_flashId = 0;
        }
        drawAll();
    });
    // A single shot of 0 ms gathers the many layout events of one pass into one placeMarks after
    // they have been handled.
    m_marksDue.setSingleShot(true);
    m_marksDue.setInterval(0);
    connect(&m_marksDue, &QTimer::timeout, this, &HighlightLayer::placeMarks);

    for (QWidget *piece : column->pieces())
        attach(piece);
    connect(column, &PostContentColumn::piecesPlaced, this, [this] {
        // New pieces may shift whatever lies below them, so the cached starts are worked out again
        // on the next offsetOf.
        m_offsetsDirty = true;
        if (!m_column)
            return;
        // Drawn before they are first painted, once the text they mark there
        // is checked to be theirs.
        QList<HtmlView *> added;
        for (QWidget *piece : m_column->pieces()) {
            if (piece->property(kAttached).toBool())
                continue;
            attach(piece);
            if (auto *view = qobject_cast<HtmlView *>(piece))
                added << view;
        }
        if (added.isEmpty() || m_usable.isEmpty())
            return;
        // A highlight that fails the check may already be drawn in other runs, so everything is
        // redrawn. If all pass, drawing the new runs is enough.
        const qsizetype before = m_usable.size();
        m_usable.removeIf([this](const Highlight &h) { return !verify(h); });
        if (m_usable.size() != before) {
            drawAll();
            return;
        }
        for (HtmlView *view : std::as_const(added))
            drawView(view);
        scheduleMarks();
        Q_EMIT drawn();
    });
    column->installEventFilter(this);
    if (m_scroll)
        connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &HighlightLayer::followBar);
    if (m_highlights) {
        connect(m_highlights, &HighlightProvider::changed, this, [this] {
            // The same revision means the list was already taken, and redrawing would change
            // nothing.
            if (m_highlights && m_highlights->revision() != m_revision)
                takeHighlights();
        });
        takeHighlights();
        // Placed again if the post changed since they were made.
        m_highlights->checkPost(m_post);
    }
}

// The bar is a child of the page and the marks are children of the column's parent, so neither
// goes with this object by itself. A mark deleted earlier reads as null through its QPointer, and
// deleting null does nothing.
HighlightLayer::~HighlightLayer()
{
    delete m_bar;
    for (const QPointer<xTapArea> &mark : std::as_const(m_marks))
        delete mark.data();
}

HighlightBar *HighlightLayer::bar() const
{
    return m_bar;
}

void HighlightLayer::attach(QWidget *piece)
{
    // Set on pieces that are not text runs too, so they are not looked at again.
    piece->setProperty(kAttached, true);
    auto *view = qobject_cast<HtmlView *>(piece);
    if (!view)
        return;
    connect(view, &HtmlView::selectionMade, this, [this, view] { onSelection(view); });
    connect(view, &HtmlView::tapped, this, [this, view](int position) { onTap(view, position); });
    view->installEventFilter(this);
}

// Rebuilds m_usable from the provider. Detached highlights, and those placed against another
// modification of the post, are left out because their offsets don't belong to this text.
void HighlightLayer::takeHighlights()
{
    m_revision = m_highlights->revision();
    m_usable.clear();
    for (const Highlight &h : m_highlights->forPost(m_post.ID)) {
        if (!h.detached && h.postModified == m_post.postModified)
            m_usable << h;
    }
    std::sort(m_usable.begin(), m_usable.end(), outerFirst);
    m_usable.removeIf([this](const Highlight &h) { return !verify(h); });
    // The bar's highlight was removed meanwhile.
    if (m_target.id != 0 && !m_highlights->byId(m_target.id) && m_bar)
        m_bar->dismiss();
    drawAll();
}

// Plain text has one UTF-16 unit for each document position, so an index here equals a cursor
// position in the run. The result refers into the cache; a caller that needs it across further
// calls should copy it, as chooseColor does.
const QString &HighlightLayer::textOf(const HtmlView *view) const
{
    // A run's text stays as it is (drawn again, it is read from the same markup).
    auto it = m_texts.find(view);
    if (it == m_texts.end())
        it = m_texts.insert(view, view->document()->toPlainText());
    return *it;
}

// Start of a piece in the whole post, or -1 if it can't be told yet. Starts are cached as the walk
// goes down; a -1 is not, so a later call tries again.
int HighlightLayer::offsetOf(const QWidget *piece) const
{
    if (m_offsetsDirty) {
        m_offsets.clear();
        m_offsetsDirty = false;
    }
    if (const auto it = m_offsets.constFind(piece); it != m_offsets.cend())
        return *it;
    if (!m_column)
        return -1;
    // Counted from the top down to this piece only: a stand-in below it is
    // not read for its text (that is most of the body on opening).
    int at = 0;
    for (QWidget *p : m_column->pieces()) {
        m_offsets.insert(p, at);
        if (p == piece)
            return at;
        const int chars = PostContentColumn::pieceChars(p);
        // A piece of unknown length leaves everything below it without a known start.
        if (chars < 0)
            return -1;
        // Pieces of 100 and 40 characters followed by a third start at 0, 101 and 142.
        at += chars + 1; // a line break between two pieces
    }
    return -1;
}

// Passes a highlight unless a run in place contradicts it. Parts in runs that can't be located yet
// are skipped, which is why the check is repeated when new pieces are placed.
bool HighlightLayer::verify(const Highlight &h)
{
    // Every part in a run in place must read as the quote does there: text
    // laid out otherwise than when it was placed is not marked wrongly.
    if (!m_column)
        return false;
    for (QWidget *piece : m_column->pieces()) {
        auto *view = qobject_cast<HtmlView *>(piece);
        const int start = view ? offsetOf(view) : -1;
        if (start < 0)
            continue;
        const int chars = viewChars(view);
        if (h.end <= start || h.start >= start + chars)
            continue;
        // Only the overlap is compared. For a highlight 95 to 110 and a run starting at 101, 9
        // characters from index 0 of the run must equal 9 from index 6 of the quote.
        const int from = qMax(h.start, start);
        const int to = qMin(h.end, start + chars);
        const QString &text = textOf(view);
        if (QStringView(text).mid(from - start, to - from) != QStringView(h.quote).mid(from - h.start, to - from)) {
            // The state places it again against this very text, once.
            if (!m_forcedCheck && m_highlights) {
                // Set before the call, so a check that leads back here doesn't ask for another.
                m_forcedCheck = true;
                m_highlights->checkPost(m_post, true);
            }
            return false;
        }
    }
    return true;
}

void HighlightLayer::drawAll()
{
    if (!m_column)
        return;
    for (QWidget *piece : m_column->pieces())
        if (auto *view = qobject_cast<HtmlView *>(piece))
            drawView(view);
    // Placed at once and not through the timer, so the marks are set when `drawn` is sent.
    placeMarks();
    Q_EMIT drawn();
}

// Gives the run a complete new list of marks, so a removed highlight disappears by not being in
// it. For that reason an empty m_usable still goes on when the run has old marks or a description
// to clear.
void HighlightLayer::drawView(HtmlView *view)
{
    if (!m_theme)
        return;
    // A post without highlights costs nothing here.
    if (m_usable.isEmpty() && view->marks().isEmpty() && view->accessibleDescription().isEmpty())
        return;
    const int start = offsetOf(view);
    if (start < 0)
        return;
    const int chars = viewChars(view);
    QList<HtmlView::Mark> marks;
    QStringList spoken;
    qsizetype spokenChars = 0;
    for (qsizetype i = 0; i < m_usable.size(); ++i) {
        const Highlight &h = m_usable.at(i);
        if (h.end <= start || h.start >= start + chars)
            continue;
        const QColor color = h.id == m_flashId && m_flashOn ? HighlightColors::flash(h.color, m_theme->palette())
                                                            : HighlightColors::background(h.color, m_theme->palette());
        // Cut to this run and made local: a highlight 95 to 110 in a run starting at 101 is marked
        // from 0 to 9. The run before it draws the rest.
        marks.append(
            {qMax(h.start, start) - start, qMin(h.end, start + chars) - start, color, HighlightColors::edge(h.color, m_theme->palette())});
        // Tested before a line is added, so the last one may go past the limit but is never cut
        // short. The marks themselves have no limit.
        if (spokenChars < kSpokenChars) {
            QString line = HighlightColors::name(h.color) + QCoreApplication::translate("HighlightLayer", " হাইলাইট: ") +
                Highlight::excerpt(h.quote, 300);
            if (h.hasNote())
                line += QCoreApplication::translate("HighlightLayer", ". নোট: ") + Highlight::excerpt(h.note, 300);
            spokenChars += line.size();
            spoken << line;
        }
    }
    view->setMarks(marks);
    // A screen reader finds the run's highlights and notes with the run.
    view->setAccessibleDescription(spoken.join(QStringLiteral("; ")));
}

// In the order of m_usable, including highlights whose run is not in place yet.
QList<qint64> HighlightLayer::drawnIds() const
{
    QList<qint64> ids;
    for (const Highlight &h : m_usable)
        ids << h.id;
    return ids;
}

// Null for the line break between two pieces: a run of 100 characters starting at 0 holds 0 to 99,
// and position 100 belongs to no run.
HtmlView *HighlightLayer::viewAt(int position) const
{
    if (!m_column)
        return nullptr;
    for (QWidget *piece : m_column->pieces()) {
        auto *view = qobject_cast<HtmlView *>(piece);
        const int start = view ? offsetOf(view) : -1;
        if (start >= 0 && position >= start && position < start + viewChars(view))
            return view;
    }
    return nullptr;
}

QList<xTapArea *> HighlightLayer::noteMarks() const
{
    QList<xTapArea *> out;
    for (const QPointer<xTapArea> &mark : m_marks)
        if (mark)
            out << mark;
    return out;
}

void HighlightLayer::scheduleMarks()
{
    m_marksDue.start();
}

// Puts a mark beside the line where each highlight with a note ends. Marks are kept by highlight
// id and moved on later passes; coordinates are those of the column's parent, which holds them.
void HighlightLayer::placeMarks()
{
    if (!m_column || !m_theme)
        return;
    QWidget *holder = m_column->parentWidget();
    if (!holder)
        return;
    QSet<qint64> placed;
    QList<std::pair<QWidget *, int>> rows; // marks placed per line, to set side by side
    for (const Highlight &h : std::as_const(m_usable)) {
        if (!h.hasNote())
            continue;
        // The end is exclusive, so the last character is one before it. The end itself may fall on
        // the break between pieces, where viewAt finds nothing.
        HtmlView *view = viewAt(h.end - 1);
        if (!view)
            continue;
        const int local = h.end - 1 - offsetOf(view);
        const QTextBlock block = view->document()->findBlock(local);
        const QTextLayout *layout = block.layout();
        // A block without laid out lines has no position to offer; its highlight gets no mark in
        // this pass.
        if (!layout || layout->lineCount() == 0)
            continue;
        // A text layout counts from the start of its block, not of the document.
        const QTextLine line = layout->lineForTextPosition(local - block.position());
        if (!line.isValid())
            continue;
        const QRectF blockRect = view->document()->documentLayout()->blockBoundingRect(block);
        const int lineTop = qRound(blockRect.top() + line.y());
        const int lineHeight = qRound(line.height());
        const QPoint at = view->viewport()->mapTo(holder, QPoint(0, lineTop));
        // Counts the marks already set on this line of this run; each moves the next one right by
        // a mark's width and a gap of 2, so the second stands 14 pixels further.
        int beside = 0;
        for (const auto &[w, y] : std::as_const(rows))
            if (y == at.y() && w == view)
                ++beside;
        rows.append({view, at.y()});
        QPointer<xTapArea> &mark = m_marks[h.id];
        if (!mark) {
            auto *created = new NoteMark(m_theme, holder);
            // The tap handler keeps the id and not the highlight, because m_usable is rebuilt
            // while the mark lives on.
            const qint64 id = h.id;
            created->setOnTap([this, id] { openNoteOf(id); });
            mark = created;
        }
        static_cast<NoteMark *>(mark.data())->setNote(h);
        // In the margin beside the text, where nothing else is drawn.
        const int x = m_column->geometry().right() - 2 + beside * (kMarkWidth + 2);
        // Centred on the line: one 24 high shifts the 16 high mark down by 4. On a lower line it
        // starts at the top.
        mark->move(x, at.y() + qMax(0, (lineHeight - kMarkHeight) / 2));
        mark->show();
        mark->raise();
        placed.insert(h.id);
    }
    // Marks not placed in this pass lost their highlight, note or line. erase() returns the next
    // entry, so the iterator advances only in the other branch.
    for (auto it = m_marks.begin(); it != m_marks.end();) {
        if (!placed.contains(it.key())) {
            delete it.value().data();
            it = m_marks.erase(it);
        } else {
            ++it;
        }
    }
}

// Points into m_usable and holds only until that list is rebuilt. Of two equally short highlights
// the first in order wins.
const Highlight *HighlightLayer::highlightAt(int position) const
{
    // The innermost: the shortest holding the place.
    const Highlight *best = nullptr;
    for (const Highlight &h : m_usable) {
        if (position >= h.start && position < h.end && (!best || h.end - h.start < best->end - best->start))
            best = &h;
    }
    return best;
}

// The first line of the highlight, from its first character to the right edge of the run, in the
// coordinates of `to`, which has to be an ancestor of the view. Empty if the highlight isn't
// usable or its run isn't in place.
QRect HighlightLayer::rectOf(qint64 id, const QWidget *to) const
{
    for (const Highlight &h : m_usable) {
        if (h.id != id)
            continue;
        HtmlView *view = viewAt(h.start);
        if (!view || !to)
            return {};
        const int start = offsetOf(view);
        QTextCursor cursor(view->document());
        cursor.setPosition(h.start - start);
        const QRect r = view->cursorRect(cursor);
        return QRect(view->viewport()->mapTo(to, r.topLeft()), QSize(qMax(1, view->viewport()->width() - r.left()), r.height()));
    }
    return {};
}

// A call during another flash takes over with the full number of steps; redrawing everything also
// removes the earlier highlight's flash colour.
void HighlightLayer::flash(qint64 id)
{
    m_flashId = id;
    m_flashOn = true;
    m_flashSteps = kFlashSteps;
    m_flashTimer.start();
    drawAll();
    Q_EMIT flashStarted(id);
}

bool HighlightLayer::eventFilter(QObject *watched, QEvent *event)
{
    // The column is this layer's parent. Compared as an object: while it is
    // being destroyed it is no longer a column, and its last events still pass here.
    if (watched == parent()) {
        if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest || event->type() == QEvent::Move) {
            if (!m_marks.isEmpty() || !m_usable.isEmpty())
                scheduleMarks();
            // A filter runs before the column handles the event itself, so the bar follows only
            // after control is back in the event loop.
            if (m_bar && m_bar->isActive())
                QTimer::singleShot(0, this, &HighlightLayer::followBar);
        }
        return false;
    }
    // Esc in the text closes an open bar before it leaves the screen.
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) && m_bar && m_bar->isActive()) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            // Accepting the ShortcutOverride makes Qt deliver Esc as a plain key press and not as
            // a shortcut. That press then comes through here again and closes the bar.
            event->accept();
            if (event->type() == QEvent::KeyPress)
                m_bar->dismiss();
            return true;
        }
    }
    return false;
}
