// The reading screen's keeping of the reader's place: which sentence is in
// view, writing it after a pause, and showing it again when the post reopens.

#include "reading/page-single.h"

#include "base/notifier.h"
#include "bookmarks/bookmark-provider.h"
#include "bookmarks/component-add-bookmark.h"
#include "catalogue/queries.h"
#include "post/html-view.h"
#include "post/post-ui.h"
#include "reading/component-author-box.h"
#include "reading/component-find-bar.h"
#include "reading/post-content.h"
#include "settings/os-specific.h"
#include "shell/after-paint.h"
#include "shell/app-bar.h"
#include "shell/links.h"
#include "shell/notices.h"
#include "shell/router.h"
#include "shell/screen-parts.h"
#include "shell/size.h"
#include "sync/net.h"
#include "theme/icons.h"
#include "theme/theme-provider.h"
#include "widgets/icon-buttons.h"
#include "widgets/tiles.h"
#include "widgets/wrap-layout.h"

#include <QAbstractTextDocumentLayout>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QtMath>

#include <exception>
#include <memory>
#include <utility>
namespace {

QString kPlaceNotice()
{
    return QCoreApplication::translate("SingleReadingPlace", "যেখানে থেমেছিলেন, সেখানে ফিরলেন");
}

// One block of the body: a paragraph of a rendered run, or a whole other piece.
struct BodyBlock {
    QWidget *widget = nullptr;
    HtmlView *view = nullptr; // set for a paragraph
    QTextBlock text;
};

QList<BodyBlock> bodyBlocks(const PostContentColumn *column)
{
    QList<BodyBlock> blocks;
    if (!column)
        return blocks;
    for (QWidget *w : column->pieces()) {
        if (auto *view = qobject_cast<HtmlView *>(w)) {
            for (QTextBlock b = view->document()->begin(); b.isValid(); b = b.next())
                blocks.append({w, view, b});
        } else {
            // A piece standing in for several blocks spans them all.
            for (int i = PostContentColumn::pieceBlocks(w); i > 0; --i)
                blocks.append({w, nullptr, {}});
        }
    }
    return blocks;
}


// The block's top and bottom in `page` coordinates.
std::pair<int, int> blockSpan(const BodyBlock &block, const QWidget *page)
{
    if (!block.view) {
        const int top = block.widget->mapTo(page, QPoint(0, 0)).y();
        return {top, top + block.widget->height()};
    }
    const QRectF r = block.view->document()->documentLayout()->blockBoundingRect(block.text);
    const int top = block.view->viewport()->mapTo(page, QPoint(0, qFloor(r.top()))).y();
    return {top, top + qCeil(r.height())};
}

} // namespace

ReadingPlace PageSingle::currentPlace() const
{
    // While stand-ins remain, pieces just put in place are measured where
    // they now are.
    if (m_content && m_content->hasStandIns() && isVisible())
        xUI::settleLayouts();
    ReadingPlace place;
    place.postId = m_post.ID;
    const QScrollBar *bar = m_scroll->verticalScrollBar();
    const int top = bar->value();
    const int bottom = top + m_scroll->viewport()->height();
    place.progress = bar->maximum() > 0 ? double(top) / bar->maximum() : 1.0;
    if (!m_body || !m_content)
        return place;
    const int contentEnd = m_content->mapTo(m_body, QPoint(0, m_content->height())).y();
    // The body's end is in sight: read to the end.
    if (m_content->isComplete() && bottom >= contentEnd && top > 0) {
        place.finished = true;
        place.progress = 1.0;
        return place;
    }
    const QList<BodyBlock> blocks = bodyBlocks(m_content);
    for (int i = 0; i < blocks.size(); ++i) {
        const auto [blockTop, blockBottom] = blockSpan(blocks.at(i), m_body);
        if (blockBottom <= top)
            continue;
        if (blockTop >= top) {
            // Still above the body (or at a block's very start).
            if (i > 0 || blockTop == top) {
                place.block = i;
                place.offset = 0;
            }
            return place;
        }
        place.block = i;
        if (const BodyBlock &b = blocks.at(i); b.view) {
            const QPoint local = b.view->viewport()->mapFrom(m_body, QPoint(0, top));
            const int position = b.view->cursorForPosition(QPoint(0, qMax(0, local.y()))).position();
            place.offset = qBound(0, position - b.text.position(), qMax(0, b.text.length() - 1));
        }
        return place;
    }
    return place;
}

bool PageSingle::showPlace(int block, int offset)
{
    if (!m_body || !m_content)
        return false;
    // Its piece first: those above it may wait.
    m_content->bringForward(block);
    const QList<BodyBlock> blocks = bodyBlocks(m_content);
    // The block and the one after it must be in place (the last one present
    // may still grow), unless the body is all there.
    if (blocks.isEmpty() || (!m_content->isComplete() && blocks.size() - 1 <= block))
        return false;
    // A place past the end of an edited post: the nearest earlier block.
    const BodyBlock &b = blocks.at(qBound(0, block, int(blocks.size()) - 1));
    if (block >= blocks.size())
        offset = 0;
    xUI::settleLayouts();
    m_body->layout()->activate();
    int y = blockSpan(b, m_body).first;
    if (b.view && offset > 0) {
        QTextCursor cursor(b.view->document());
        cursor.setPosition(b.text.position() + qBound(0, offset, qMax(0, b.text.length() - 1)));
        y = b.view->viewport()->mapTo(m_body, b.view->cursorRect(cursor).topLeft()).y();
    }
    QScrollBar *bar = m_scroll->verticalScrollBar();
    m_scrolling = true;
    bar->setValue(y);
    m_scrolling = false;
    // Near the end the bar stops short: what shows above the place is put
    // in place too.
    realizeInSight();
    return true;
}

void PageSingle::realizeInSight()
{
    if (!m_content || !m_content->hasStandIns() || m_realizing)
        return;
    m_realizing = true;
    const QScrollBar *bar = m_scroll->verticalScrollBar();
    // Each pass may move what is in sight (the anchor keeps the reader's text
    // still, so the estimates above it make room or close up).
    for (int pass = 0; pass < 100 && m_content && m_body; ++pass) {
        xUI::settleLayouts();
        const int top = bar->value() - m_content->mapTo(m_body, QPoint(0, 0)).y();
        if (!m_content->realize(top, top + m_scroll->viewport()->height()))
            break;
    }
    m_realizing = false;
}

void PageSingle::takeAnchor()
{
    // The first piece of the body still in sight (or below the top of the
    // view): it keeps its place on screen while the heights above change.
    m_anchor = {};
    if (!m_content || !m_body)
        return;
    xUI::settleLayouts();
    const int top = m_scroll->verticalScrollBar()->value();
    if (m_content->mapTo(m_body, QPoint(0, 0)).y() >= top)
        return; // the body starts in sight: nothing above the view changes
    for (QWidget *piece : m_content->pieces()) {
        if (PostContentColumn::pieceBlocks(piece) <= 0 || PostContentColumn::isStandIn(piece))
            continue;
        const int y = piece->mapTo(m_body, QPoint(0, 0)).y();
        if (y + piece->height() > top) {
            m_anchor = piece;
            m_anchorOffset = y - top;
            return;
        }
    }
}

void PageSingle::keepAnchor()
{
    if (!m_anchor || !m_body)
        return;
    xUI::settleLayouts();
    if (!m_anchor)
        return;
    QScrollBar *bar = m_scroll->verticalScrollBar();
    const int value = m_anchor->mapTo(m_body, QPoint(0, 0)).y() - m_anchorOffset;
    m_anchor = {};
    if (value == bar->value())
        return;
    m_scrolling = true;
    bar->setValue(value);
    m_scrolling = false;
}

namespace {
// A place that cannot be written is lost, never the reading.
QCoro::Task<> writePlace(ReadingPlace place)
{
    try {
        co_await ReadingPlace::save(place);
    } catch (const std::exception &error) {
        qWarning("reading place not kept: %s", error.what());
    }
}
} // namespace

void PageSingle::savePlace()
{
    if (!m_placeRestored || m_post.ID <= 0)
        return;
    m_placePause->stop();
    const ReadingPlace place = currentPlace();
    // Only a change is written (the opening itself was, to list the post).
    if (m_lastSaved && m_lastSaved->block == place.block && m_lastSaved->offset == place.offset
        && m_lastSaved->finished == place.finished && qFuzzyCompare(1 + m_lastSaved->progress, 1 + place.progress))
        return;
    m_lastSaved = place;
    writePlace(place);
}

QCoro::Task<> PageSingle::restorePlace()
{
    QPointer<PageSingle> self(this);
    std::optional<ReadingPlace> place;
    try {
        place = co_await ReadingPlace::get(m_post.ID);
    } catch (const std::exception &) {
        place.reset(); // an unreadable store: start at the top
    }
    if (!self)
        co_return;
    // A post read to its end opens at the top again.
    if (place && place->finished)
        place.reset();
    putPlaceBack(place, true);
}

void PageSingle::putPlaceBack(const std::optional<ReadingPlace> &place, bool notice)
{
    QPointer<PageSingle> self(this);
    const auto done = [self] {
        self->m_placeRestored = true;
        // The opening goes on the recent list at once.
        self->savePlace();
        Q_EMIT self->placeRestored();
    };
    if (!place || (!place->finished && place->block == 0 && place->offset == 0) || !m_find->isHidden() || m_revealHighlight || !m_content) {
        done();
        return;
    }
    const ReadingPlace at = *place;
    const auto apply = [self, at, notice, done] {
        if (!self || self->m_placeRestored)
            return;
        if (at.finished) {
            // The end was in sight: it is again, once the body is all there.
            if (!self->m_content || self->m_content->isComplete()) {
                QScrollBar *bar = self->m_scroll->verticalScrollBar();
                self->m_scrolling = true;
                bar->setValue(bar->maximum());
                self->m_scrolling = false;
                done();
            }
            return;
        }
        if (self->showPlace(at.block, at.offset)) {
            if (notice)
                Notify::toast(kPlaceNotice(), 1500);
            self->holdFor([page = self.data(), at] { page->showPlace(at.block, at.offset); });
            done();
        } else if (!self->m_content || self->m_content->isComplete()) {
            done(); // nothing to show it in: the top
        }
    };
    // As soon as the place's piece of the body is there and laid out: the
    // pieces arrive one per turn of the event loop, each growing the range.
    const auto later = [this, apply] { QTimer::singleShot(0, this, apply); };
    // At once: the place's piece is put in place before the next frame.
    apply();
    if (m_placeRestored)
        return;
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, m_body, [this, later] {
        if (!m_placeRestored)
            later();
    });
    connect(m_content, &PostContentColumn::completed, this, later);
}

void PageSingle::releaseBody()
{
    auto *nav = Navigator::of(this);
    if (isVisible() || !m_body || m_released || !nav || nav->isOnTop(this) || !m_find->isHidden() || m_revealHighlight || m_revealFind)
        return;
    if (!m_placeRestored) {
        // Given up once its place is known, never before (it would be lost).
        connect(this, &PageSingle::placeRestored, this, &PageSingle::releaseBody, Qt::SingleShotConnection);
        return;
    }
    savePlace();
    m_released = currentPlace();
    // Nothing is written until the body is back at this place.
    m_placeRestored = false;
    m_hold = {};
    m_placePause->stop();
    m_halfTiles.clear();
    delete m_scroll->takeWidget();
}

void PageSingle::rebuildReleased()
{
    if (!m_released)
        return;
    const ReadingPlace place = *std::exchange(m_released, std::nullopt);
    build();
    putPlaceBack(place, false);
}
