/*
 * Paints a folder's posts as rows of one fixed height in a single widget, with no child widget per
 * row. rowRect() and rowAt() translate between row numbers and pixels, and painting, mouse
 * handling and tooltips rely on them agreeing. Mouse, keyboard and context menu lead to activate()
 * or longActivate(), which call the functions given to the constructor; the view itself never
 * changes its list. The pressed and hovered rows are -1 when there is none, while the current row
 * is the one the keyboard acts on.
 */
#include "bookmarks/bookmark-items-view.h"

#include "base/bengali-digits.h"
#include "base/log.h"
#include "base/notifier.h"
#include "bookmarks/bookmark-provider.h"
#include "bookmarks/component-add-bookmark.h"
#include "bookmarks/component-demo-folders.h"
#include "shell/component-confirm.h"
#include "shell/dialog-confirm.h"
#include "shell/loading-scaffold.h"
#include "shell/notices.h"
#include "shell/router.h"
#include "shell/screen-parts.h"
#include "shell/size.h"
#include "theme/color-palette.h"
#include "theme/icons.h"
#include "theme/theme-provider.h"
#include "widgets/animated-card-surface.h"
#include "widgets/icon-buttons.h"
#include "widgets/input-box.h"
#include "widgets/masonry-layout.h"
#include "widgets/painting.h"
#include "widgets/tap-area.h"
#include "widgets/tiles.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>

#include <exception>
#include <memory>

namespace {
const QColor kRed = QColor::fromRgba(0xFFF44336);
constexpr int kPad = 16;     // inside a row, as in the list tiles
constexpr int kSpacing = 16; // between the number and the texts
} // namespace

FolderItemsView::FolderItemsView(ThemeProvider *theme, const QList<FolderItem> &items,
                                 std::function<void(const FolderItem &)> onTap,
                                 std::function<void(const FolderItem &)> onLongTap, QWidget *parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_items(items)
    , m_onTap(std::move(onTap))
    , m_onLongTap(std::move(onLongTap))
{
    setObjectName(QStringLiteral("folderItems"));
    // The height is fixed to that of sizeHint(), which covers all the rows, so the view does not
    // scroll by itself.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Without tracking, move events come only while a button is down, and the hover fill would not
    // follow the pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QCoreApplication::translate("BookmarkItemsView", "ফোল্ডারের লেখাগুলো"));
    m_longTimer.setSingleShot(true);
    m_longTimer.setInterval(xTapArea::kLongTapMs);
    // The pressed row is cleared before the callback runs, and m_longFired is set, so the release
    // that follows a long press does not also count as a tap.
    connect(&m_longTimer, &QTimer::timeout, this, [this] {
        if (m_pressed >= 0) {
            m_longFired = true;
            const int row = std::exchange(m_pressed, -1);
            update();
            longActivate(row);
        }
    });
    setCurrent(0);
}

QString FolderItemsView::numberText(int row) const
{
    // Numbers count down: with 5 posts, row 0 shows 5 and row 4 shows 1.
    return t_num(count() - row);
}

QSize FolderItemsView::sizeHint() const
{
    // A gap follows each row, the last one included, matching the step used in rowRect() and
    // rowAt().
    return {200, count() * (kRowHeight + kGap)};
}

QRect FolderItemsView::rowRect(int row) const
{
    return {kInset, row * (kRowHeight + kGap), qMax(0, width() - 2 * kInset), kRowHeight};
}

int FolderItemsView::rowAt(const QPoint &pos) const
{
    // A negative y has to be refused before the division: integer division rounds toward zero, so
    // -1 would land in row 0.
    if (pos.x() < kInset || pos.x() >= width() - kInset || pos.y() < 0)
        return -1;
    const int row = pos.y() / (kRowHeight + kGap);
    // The second test refuses the gap below a row. If rows were 60 high with a gap of 8, y = 130
    // gives row 1, and 130 - 68 = 62 is past its 60 pixels, so the result is -1.
    if (row >= count() || pos.y() - row * (kRowHeight + kGap) >= kRowHeight)
        return -1;
    return row;
}

QString FolderItemsView::rowText(int row) const
{
    if (row < 0 || row >= count())
        return {};
    const FolderItem &it = m_items.at(row);
    return numberText(row) + QStringLiteral(". ") + it.postTitle + QStringLiteral(", ") + it.authorName;
}

// Takes any number and clamps it to the list, leaving an empty list alone. Accessibility is told
// only when the row really changes, but the repaint is always asked for.
void FolderItemsView::setCurrent(int row)
{
    if (count() == 0)
        return;
    const int previous = m_current;
    m_current = qBound(0, row, count() - 1);
    if (m_current != previous)
        xAccessible::rowFocused(this, m_current);
    update();
}

// False means that nothing was done, either because there is no long-tap function or because the
// row is out of range.
bool FolderItemsView::longActivateAccessibleRow(int row)
{
    if (!m_onLongTap || row < 0 || row >= count())
        return false;
    longActivate(row);
    return true;
}

void FolderItemsView::activate(int row)
{
    if (row < 0 || row >= count() || !m_onTap)
        return;
    // The local copy keeps the function object alive while it runs, even if the call leads to this
    // view being deleted. No member is touched after the call.
    const auto onTap = m_onTap;
    onTap(m_items.at(row));
}

void FolderItemsView::longActivate(int row)
{
    if (row < 0 || row >= count() || !m_onLongTap)
        return;
    // Copied for the same reason as in activate().
    const auto onLongTap = m_onLongTap;
    onLongTap(m_items.at(row));
}

void FolderItemsView::paintEvent(QPaintEvent *event)
{
    if (!m_theme || count() == 0)
        return;
    const ColorPalette &pal = m_theme->palette();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont numberFont = m_theme->font(QStringLiteral("p2"));
    const QFont titleFont = m_theme->font(QStringLiteral("p"));
    const QFont authorFont = m_theme->font(QStringLiteral("p3"));
    const QFontMetrics numberMetrics(numberFont);
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics authorMetrics(authorFont);
    // One width for every number, so the titles line up.
    const int numberWidth = numberMetrics.horizontalAdvance(t_num(count())) + 2;
    // Title, 2 pixels, author: the block that is centred in each row below.
    const int textHeight = titleMetrics.height() + 2 + authorMetrics.height();

    // Only rows touching the exposed area are drawn, so the cost of a repaint follows what is
    // visible and not the length of the list.
    const int first = qMax(0, event->rect().top() / (kRowHeight + kGap));
    const int last = qMin(count() - 1, event->rect().bottom() / (kRowHeight + kGap));
    for (int row = first; row <= last; ++row) {
        const QRect box = rowRect(row);
        if (row == m_pressed || row == m_hover) {
            QPainterPath path;
            path.addRoundedRect(QRectF(box), 5, 5);
            QColor fill = pal.hoverCard;
            // A pressed row gets a stronger hover fill: an alpha of 0.5 becomes 0.8, while 0.7
            // would give 1.12 and is capped at 1.0.
            if (row == m_pressed)
                fill.setAlphaF(qMin(1.0, fill.alphaF() * 1.6));
            p.fillPath(path, fill);
        }
        if (row == m_current && hasFocus())
            paintFocusRing(p, QRectF(box), 5, pal);
        const FolderItem &it = m_items.at(row);
        const QRect inner = box.adjusted(kPad, 8, -kPad, -8);
        p.setFont(numberFont);
        // Set again for each row, because the author line of the row before leaves the link colour
        // in the painter.
        p.setPen(pal.text);
        p.drawText(QRect(inner.left(), inner.top(), numberWidth, inner.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   numberText(row));
        const int textLeft = inner.left() + numberWidth + kSpacing;
        // In a very narrow view this would go negative; zero leaves no room for the texts.
        const int textWidth = qMax(0, inner.right() - textLeft);
        // With 44 pixels inside the row and a text block of 40, the title starts 2 pixels down.
        const int top = inner.top() + (inner.height() - textHeight) / 2;
        p.setFont(titleFont);
        p.drawText(QRect(textLeft, top, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   titleMetrics.elidedText(it.postTitle, Qt::ElideRight, textWidth));
        p.setFont(authorFont);
        p.setPen(pal.link);
        p.drawText(QRect(textLeft, top + titleMetrics.height() + 2, textWidth, authorMetrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, authorMetrics.elidedText(it.authorName, Qt::ElideRight, textWidth));
    }
}

void FolderItemsView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // This is -1 for a press in a gap or margin; the timer then stays off and the release
    // activates nothing.
    m_pressed = rowAt(event->position().toPoint());
    // Cleared with each press, or an earlier long press would swallow this tap.
    m_longFired = false;
    if (m_pressed >= 0) {
        setCurrent(m_pressed);
        m_longTimer.start();
    }
    update();
    event->accept();
}

void FolderItemsView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_longTimer.stop();
    // Taken and cleared before activate(), so the view is no longer in a pressed state when the
    // callback runs.
    const int pressed = std::exchange(m_pressed, -1);
    update();
    // A tap counts only if the button comes up on the row where it went down and the long press
    // has not fired.
    if (!m_longFired && pressed >= 0 && rowAt(event->position().toPoint()) == pressed)
        activate(pressed);
    event->accept();
}

void FolderItemsView::mouseMoveEvent(QMouseEvent *event)
{
    const int row = rowAt(event->position().toPoint());
    // Leaving the pressed row cancels both the tap and the long press; coming back with the button
    // still down does not revive them.
    if (m_pressed >= 0 && row != m_pressed) {
        m_longTimer.stop();
        m_pressed = -1;
    }
    if (row != m_hover) {
        m_hover = row;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void FolderItemsView::leaveEvent(QEvent *event)
{
    // No move event comes once the pointer is outside, so the hover fill has to be removed here.
    m_hover = -1;
    update();
    QWidget::leaveEvent(event);
}

void FolderItemsView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        if (m_current == 0) {
            event->ignore(); // let the scroll area have it
            return;
        }
        setCurrent(m_current - 1);
        break;
    case Qt::Key_Down:
        // On the last row the key is passed on as well, so the scroll area can move further down.
        if (m_current >= count() - 1) {
            event->ignore();
            return;
        }
        setCurrent(m_current + 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        activate(m_current);
        break;
    case Qt::Key_Delete:
        // Delete takes the same path as a long press, so the callback decides what happens to the
        // post.
        longActivate(m_current);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void FolderItemsView::contextMenuEvent(QContextMenuEvent *event)
{
    // A menu first (open, remove): a right click alone never starts a removal.
    const int row = event->reason() == QContextMenuEvent::Mouse ? rowAt(event->pos()) : m_current;
    // Accepted before the row is checked, so a right click in a gap does not travel on to the
    // parent widget.
    event->accept();
    if (row < 0 || row >= count())
        return;
    setCurrent(row);
    // popup() returns at once, so the menu has to outlive this function; it deletes itself when
    // closed.
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("folderItemMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setAccessibleName(rowText(row));
    if (m_theme)
        menu->setFont(m_theme->fontOfSize(15));
    const QPointer<FolderItemsView> self(this);
    QAction *open = menu->addAction(tr("খুলুন"), this, [self, row] {
        if (self)
            self->activate(row);
    });
    open->setObjectName(QStringLiteral("openItem"));
    // Without a long-tap function there is nothing to call, so the menu offers only opening.
    if (m_onLongTap) {
        QAction *remove = menu->addAction(tr("মুছুন"), this, [self, row] {
            if (self)
                self->longActivate(row);
        });
        remove->setShortcut(QKeySequence(Qt::Key_Delete));
        remove->setObjectName(QStringLiteral("removeItem"));
    }
    // Opened from the keyboard, the menu belongs to the current row, so it appears at that row's
    // centre and not at the pointer.
    menu->popup(event->reason() == QContextMenuEvent::Mouse ? event->globalPos() : mapToGlobal(rowRect(row).center()));
}

void FolderItemsView::focusInEvent(QFocusEvent *event)
{
    // The focus ring is drawn only while the view has focus, so gaining or losing it needs a
    // repaint.
    update();
    QWidget::focusInEvent(event);
    // setCurrent() reports only changes, so the row that is already current has to be announced
    // when focus arrives.
    if (count() > 0)
        xAccessible::rowFocused(this, m_current);
}

void FolderItemsView::focusOutEvent(QFocusEvent *event)
{
    update();
    QWidget::focusOutEvent(event);
}

bool FolderItemsView::event(QEvent *event)
{
    // The tooltip gives title and author in full, since the painted ones may be cut. Passing the
    // row's rectangle makes Qt hide the tip once the pointer leaves that row.
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int row = rowAt(help->pos());
        if (row >= 0)
            QToolTip::showText(help->globalPos(), m_items.at(row).postTitle + QLatin1Char('\n') + m_items.at(row).authorName,
                               this, rowRect(row));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}
