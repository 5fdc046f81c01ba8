#include "reading/post-content.h"

#include "body/body-text.h"
#include "post/html-view.h"
#include "reading/body-pieces.h"
#include "theme/theme-provider.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A piece put in place of its stand-in joins its group last: it takes the
// stand-in's place among its siblings, so a screen reader meets the body in
// its order.
void takePlaceOf(QWidget *standIn, QWidget *piece)
{
    piece->stackUnder(standIn);
}

// A piece of the body not put in place yet, as tall as it is estimated to be.
class StandIn : public QWidget {
public:
    StandIn(PostContentSegment segment, int blocks, int height) : segment(std::move(segment)), blocks(blocks)
    {
        setObjectName(QStringLiteral("postStandIn"));
        setFixedHeight(qMax(1, height));
    }

    // Read only when asked (a highlight further down needs it).
    int chars() const
    {
        if (m_chars < 0)
            m_chars = int(BodyText::pieceText(segment).size());
        return m_chars;
    }

    const PostContentSegment segment;
    const int blocks;

private:
    mutable int m_chars = -1;
};

// What a piece other than a run is in the body's plain text.
const char *const kPieceCharsProperty = "bodyChars";

} // namespace

namespace {

// About a window's height of text and how long a column that is not painted
// waits before it goes on.
constexpr qsizetype kFirstChars = 2500;
constexpr int kUnpaintedMs = 100;
// How long one turn of the event loop may spend putting pieces in place: the
// window answers input between turns.
constexpr qint64 kSliceMs = 25;

} // namespace

PostContentColumn::PostContentColumn(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("postContent"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

bool PostContentColumn::isStandIn(const QWidget *piece)
{
    return dynamic_cast<const StandIn *>(piece) != nullptr;
}

int PostContentColumn::pieceBlocks(const QWidget *piece)
{
    if (!piece)
        return 0;
    if (const auto *view = qobject_cast<const HtmlView *>(piece))
        return view->document()->blockCount();
    if (const auto *standIn = dynamic_cast<const StandIn *>(piece))
        return standIn->blocks;
    return 1;
}

int PostContentColumn::pieceChars(const QWidget *piece)
{
    if (!piece)
        return -1;
    if (const auto *view = qobject_cast<const HtmlView *>(piece))
        return view->document()->characterCount() - 1;
    if (const auto *standIn = dynamic_cast<const StandIn *>(piece))
        return standIn->chars();
    bool ok = false;
    const int chars = piece->property(kPieceCharsProperty).toInt(&ok);
    return ok ? chars : -1;
}

QList<QWidget *> PostContentColumn::pieces() const
{
    QList<QWidget *> out;
    for (int i = 0; i < layout()->count(); ++i) {
        // The pieces come in groups, a group per turn of the event loop.
        QWidget *group = layout()->itemAt(i)->widget();
        if (!group || !group->layout())
            continue;
        for (int j = 0; j < group->layout()->count(); ++j)
            if (QWidget *w = group->layout()->itemAt(j)->widget())
                out << w;
    }
    return out;
}

void PostContentColumn::restyle(int width, int top, int bottom)
{
    m_width = width;
    const bool all = top > bottom;
    // A screen above and below the reader's rows is rendered now as well, so
    // that a small scroll meets no stand-in.
    const int reach = all ? 0 : bottom - top;
    const QWidget *focused = QApplication::focusWidget();
    bool parked = false;
    for (QWidget *piece : pieces()) {
        auto *view = qobject_cast<HtmlView *>(piece);
        if (!view)
            continue;
        const int y = view->mapTo(this, QPoint(0, 0)).y();
        const bool inSight = all || (y < bottom + reach && y + view->height() > top - reach);
        const bool holdsFocus = focused && (focused == view || view->isAncestorOf(focused));
        if (inSight || holdsFocus || !view->parentWidget() || !view->parentWidget()->layout()) {
            view->restyle(width);
            continue;
        }
        // Out of sight: a stand-in as tall as the run was, rendered again by
        // the slices that follow (its height settles then, the reader's
        // place kept as when the body first fills in).
        auto *standIn = new StandIn(PostContentSegment(PostContentSegment::Html, view->bodyHtml()),
                                    pieceBlocks(view), view->height());
        standIn->stackUnder(view);
        delete view->parentWidget()->layout()->replaceWidget(view, standIn);
        delete view;
        if (isVisible())
            standIn->show();
        m_standIns << standIn;
        parked = true;
    }
    if (!parked)
        return;
    // Top to bottom, as the list is kept.
    std::sort(m_standIns.begin(), m_standIns.end(), [this](const QPointer<QWidget> &a, const QPointer<QWidget> &b) {
        return (a ? a->mapTo(this, QPoint(0, 0)).y() : -1) < (b ? b->mapTo(this, QPoint(0, 0)).y() : -1);
    });
    m_complete = false;
    if (!m_next)
        m_next = [this] {
            m_next = {};
            step(false);
        };
    continueLater();
}

QWidget *PostContentColumn::newGroup() const
{
    // Each turn's pieces go into a group of their own: the column then lays
    // out a few groups, never again each of thousands of pieces.
    auto *group = new QWidget;
    group->setObjectName(QStringLiteral("postPieces"));
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->setContentsMargins(0, 0, 0, 0);
    groupLayout->setSpacing(0);
    // At the column's width from the start, so that nothing in it is laid out
    // at a stand-in width first.
    if (m_width > 0)
        group->resize(m_width, 0);
    return group;
}

QWidget *PostContentColumn::makePiece(const PostContentSegment &segment, QVBoxLayout *into, QWidget *replacing)
{
    QWidget *w = bodyPiece(segment, m_theme, m_context, m_width, m_verse);
    if (!w)
        return nullptr;
    if (segment.kind != PostContentSegment::Html)
        w->setProperty(kPieceCharsProperty, int(BodyText::pieceText(segment).size()));
    if (replacing && replacing->parentWidget() && replacing->parentWidget()->layout()) {
        delete replacing->parentWidget()->layout()->replaceWidget(replacing, w);
        takePlaceOf(replacing, w);
    } else if (into)
        into->addWidget(w);
    // Measured now, in this slice, rather than all at once by the next layout
    // pass (the layout keeps what it measured).
    QLayout *holder = w->parentWidget() ? w->parentWidget()->layout() : nullptr;
    if (QLayoutItem *item = holder ? holder->itemAt(holder->indexOf(w)) : nullptr) {
        item->sizeHint();
        item->minimumSize();
        if (m_width > 0 && item->hasHeightForWidth()) {
            const int height = item->heightForWidth(m_width);
            if (segment.kind == PostContentSegment::Html) {
                m_measuredChars += segment.text.size();
                m_measuredArea += qint64(height) * m_width;
            }
        }
    }
    return w;
}

int PostContentColumn::htmlBlocks(const QString &html) const
{
    // Parsed as the run's view parses it, without laying it out.
    QTextDocument doc;
    doc.setDefaultStyleSheet(m_theme ? m_theme->htmlCss() : QString());
    doc.setHtml(QStringLiteral("<html><body>") + html + QStringLiteral("</body></html>"));
    return doc.blockCount();
}

QWidget *PostContentColumn::makeStandIn(const PostContentSegment &segment, int blocks) const
{
    // Only the scroll bar shows the estimate: the stand-in is put in place
    // before it comes into sight.
    int height = 60;
    switch (segment.kind) {
    case PostContentSegment::Html:
        height = m_measuredChars > 0 && m_width > 0 ? int(segment.text.size() * m_measuredArea / m_measuredChars / m_width)
                                                    : int(segment.text.size() / 2);
        break;
    case PostContentSegment::Ar:
        height = 30 * int(segment.text.count(QLatin1Char('\n')) + 1);
        break;
    case PostContentSegment::Img:
        height = kBodyPictureBox.height() + 20;
        break;
    case PostContentSegment::Sep:
    case PostContentSegment::Embed:
        break;
    }
    return new StandIn(segment, blocks, height);
}

void PostContentColumn::addPieces(QList<PostContentSegment> pending, ThemeProvider *theme, QPointer<QWidget> ctx, int width, bool first)
{
    m_pending = std::move(pending);
    m_theme = theme;
    m_context = ctx;
    m_width = width;
    step(first);
}

void PostContentColumn::step(bool first)
{
    if (!m_theme)
        return;
    // The first pieces fill a screen at once; the rest follow in slices of
    // the event loop once that screen has been painted, so the reader sees
    // the post without waiting for all of it to be laid out, and the window
    // keeps answering however many pieces the body has.
    QElapsedTimer slice;
    slice.start();
    if (!m_pending.isEmpty()) {
        qsizetype budget = kFirstChars;
        QWidget *group = newGroup();
        auto *groupLayout = static_cast<QVBoxLayout *>(group->layout());
        qsizetype next = 0;
        while (next < m_pending.size() && (first ? budget > 0 : next == 0 || slice.elapsed() < kSliceMs)) {
            const PostContentSegment &segment = m_pending.at(next++);
            budget -= segment.kind == PostContentSegment::Html ? segment.text.size()
                : segment.kind == PostContentSegment::Ar       ? 400 * (segment.text.count(QLatin1Char('\n')) + 1)
                                                               : 400;
            makePiece(segment, groupLayout);
        }
        m_pending.remove(0, next);
        layout()->addWidget(group);
        Q_EMIT piecesPlaced();
        // A first screenful shown now rather than at the next turn: a place
        // deep in the body is looked up in it at once.
        if (first && isVisible())
            group->show();
    } else if (!first && !m_standIns.isEmpty()) {
        // Those nearest the reader's place first, after its first frame.
        Q_EMIT aboutToRealize();
        int done = 0;
        while (!m_standIns.isEmpty() && (done++ == 0 || slice.elapsed() < kSliceMs)) {
            if (QWidget *standIn = m_standIns.takeLast())
                realizeStandIn(standIn);
        }
        Q_EMIT realized();
    }
    if (m_pending.isEmpty() && m_standIns.isEmpty()) {
        m_complete = true;
        m_next = {};
        Q_EMIT completed();
        return;
    }
    m_next = [this] {
        m_next = {};
        step(false);
    };
    // After the first paint; a column that is not painted soon goes on anyway.
    QTimer::singleShot(first ? kUnpaintedMs : 0, this, [this] { continueLater(); });
}

void PostContentColumn::realizeStandIn(QWidget *standIn)
{
    m_standIns.removeAll(standIn);
    auto *placeholder = dynamic_cast<StandIn *>(standIn);
    if (!placeholder)
        return;
    QWidget *w = makePiece(placeholder->segment, nullptr, placeholder);
    if (!w)
        placeholder->hide(); // nothing to show after all
    else {
        delete placeholder;
        if (isVisible())
            w->show();
        Q_EMIT piecesPlaced();
    }
    if (m_standIns.isEmpty())
        restoreTabOrder();
}

void PostContentColumn::restoreTabOrder()
{
    // Pieces put in place of stand-ins joined the window's Tab order last, the
    // nearest to the reading place first. The order is set between widgets that
    // take focus, after the last one before the body.
    QWidget *before = previousInFocusChain();
    while (before != this && before->focusPolicy() == Qt::NoFocus)
        before = before->previousInFocusChain();
    if (before == this)
        before = nullptr;
    for (QWidget *piece : pieces()) {
        QList<QWidget *> inPiece{piece};
        inPiece << piece->findChildren<QWidget *>();
        for (QWidget *w : std::as_const(inPiece)) {
            if (w->focusPolicy() == Qt::NoFocus)
                continue;
            if (before)
                QWidget::setTabOrder(before, w);
            before = w;
        }
    }
}

void PostContentColumn::bringForward(int block)
{
    if (block < 0 || !m_theme)
        return;
    int seen = 0;
    const QList<QWidget *> placed = pieces();
    for (QWidget *piece : placed) {
        const int n = pieceBlocks(piece);
        if (block < seen + n) {
            if (m_standIns.contains(piece)) {
                Q_EMIT aboutToRealize();
                realizeStandIn(piece);
                Q_EMIT realized();
            } else if (piece == placed.last() && !m_pending.isEmpty()) {
                step(true); // a screenful after it
            }
            return;
        }
        seen += n;
    }
    if (m_blocks >= 0 && block >= m_blocks)
        return; // past the end, as counted before
    // Among the pieces still to come: those above it stand in for now.
    QList<int> counts;
    qsizetype at = 0;
    for (; at < m_pending.size(); ++at) {
        const PostContentSegment &segment = m_pending.at(at);
        counts << (segment.kind == PostContentSegment::Html ? htmlBlocks(segment.text) : 1);
        if (block < seen + counts.last())
            break;
        seen += counts.last();
    }
    if (at == m_pending.size()) {
        m_blocks = seen;
        return;
    }
    if (at > 0) {
        QWidget *group = newGroup();
        for (qsizetype i = 0; i < at; ++i) {
            QWidget *standIn = makeStandIn(m_pending.at(i), counts.at(i));
            group->layout()->addWidget(standIn);
            m_standIns << standIn;
        }
        layout()->addWidget(group);
        if (isVisible())
            group->show();
        m_pending.remove(0, at);
        Q_EMIT piecesPlaced();
    }
    // The place's piece, then a screenful after it (the place may be at its
    // end), so that the view can be scrolled to the place at once.
    QWidget *group = newGroup();
    makePiece(m_pending.takeFirst(), static_cast<QVBoxLayout *>(group->layout()));
    layout()->addWidget(group);
    if (isVisible())
        group->show();
    Q_EMIT piecesPlaced();
    step(true);
}

bool PostContentColumn::realize(int top, int bottom)
{
    QList<QWidget *> inSight;
    for (const QPointer<QWidget> &standIn : std::as_const(m_standIns)) {
        if (!standIn)
            continue;
        const int y = standIn->mapTo(this, QPoint(0, 0)).y();
        if (y < bottom && y + standIn->height() > top)
            inSight << standIn;
    }
    if (inSight.isEmpty())
        return false;
    Q_EMIT aboutToRealize();
    for (QWidget *standIn : std::as_const(inSight))
        realizeStandIn(standIn);
    Q_EMIT realized();
    return true;
}

void PostContentColumn::continueLater()
{
    if (!m_next || m_scheduled)
        return;
    m_scheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_scheduled = false;
        if (auto next = std::exchange(m_next, {}))
            next();
    });
}

void PostContentColumn::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    continueLater();
}

void PostContentColumn::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A column below the fold is not painted with the first frame: the rest
    // follows that frame all the same.
    if (!m_complete && window() != this)
        window()->installEventFilter(this);
}

bool PostContentColumn::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::UpdateRequest) {
        watched->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] { continueLater(); });
    }
    return QWidget::eventFilter(watched, event);
}

PostContentColumn *uiPostContent(const Post &post, ThemeProvider *theme, QWidget *context, int width)
{
    auto *column = new PostContentColumn;
    column->setVerse(post.postType == QLatin1String("poem"));
    column->addPieces(BodyText::pieces(post.postContent), theme, QPointer<QWidget>(context), width, true);
    return column;
}
