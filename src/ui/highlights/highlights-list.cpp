/*
 * Shows highlights grouped under headings in one flat, scrolling list, and turns clicks, keys and
 * menu choices into signals that carry a row number or a post id. The model holds the rows and
 * replaces them all at once; the view handles input and theme changes; the delegate measures and
 * paints. Measuring and painting wrap the text with the same fonts and widths, so their arithmetic
 * has to stay in step. Heights are cached by row number and dropped when the rows, the fonts or
 * the column width change.
 */
#include "highlights/highlights-list.h"

#include "base/bengali-digits.h"
#include "highlights/highlight-colors.h"
#include "theme/icons.h"
#include "theme/theme-provider.h"
#include "widgets/painting.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

// The row: 16 beside the column, 10 above and below a highlight, 18 above a
// heading, a 4-wide colour bar 10 before the text.
constexpr int kSide = 16;
// measure and the paint methods both use these distances, so a change here moves the text and the
// row heights together.
constexpr int kPadY = 10;
constexpr int kHeadingTop = 18;
constexpr int kBar = 4;
constexpr int kBarGap = 10;
constexpr int kLineGap = 3;
// The side of the square that holds the export icon and also takes its clicks.
constexpr int kButton = 32;
// In a wider window the column stops growing and is centred in the row.
constexpr int kMaxColumn = 760;
constexpr int kTitleLines = 2;

// A function and not a constant, so the text is translated when it is needed, not at program start
// before a translator can be installed.
QString kDetached()
{
    return QCoreApplication::translate("HighlightsList", "বিচ্ছিন্ন: লেখায় এই অংশটি আর পাওয়া যায়নি");
}
QString kGone()
{
    return QCoreApplication::translate("HighlightsList", "লেখাটি আর নেই");
}

QString dateText(qint64 ms)
{
    // A missing time gives an empty text. paintItem still draws it as a line, so the row keeps the
    // height measure gave it.
    if (ms <= 0)
        return {};
    static const QLocale bengali(QLocale::Bengali, QLocale::Bangladesh);
    return bengali.toString(QDateTime::fromMSecsSinceEpoch(ms).date(), QStringLiteral("d MMMM yyyy"));
}

// Joins writer, count and, if the post is gone, a notice, with dots between them. An empty writer
// leaves no stray dot in front. It serves both the painted heading and the one read aloud.
QString headingLine(const HighlightRow &row)
{
    QString line = row.writer;
    const QString count = t_num(row.count) + QCoreApplication::translate("HighlightsList", "টি হাইলাইট");
    line = line.isEmpty() ? count : line + QStringLiteral(" · ") + count;
    if (row.gone)
        line += QStringLiteral(" · ") + kGone();
    return line;
}

// At most `max` lines of `text` at `width`, paragraph by paragraph; the last
// one ends in "…" when there was more.
QStringList wrapped(WordWrapper &wrap, const QString &text, qreal width, int max)
{
    QStringList out;
    bool more = false;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        if (out.size() >= max) {
            more = true;
            break;
        }
        const QString simple = paragraph.simplified();
        if (simple.isEmpty())
            continue;
        const QStringList lines = wrap.lines(simple, width);
        for (const QString &line : lines) {
            if (out.size() >= max) {
                more = true;
                break;
            }
            out << line;
        }
    }
    // The ellipsis is added without wrapping again, so the number of lines stays as counted. If it
    // makes the line too wide, drawLines shortens it.
    if (more && !out.isEmpty())
        out.last() += QStringLiteral(" …");
    return out;
}

// Paints and measures rows for the view, which is also its parent and so outlives it. It takes
// widths, rows and the button's place from the view instead of working them out a second time.
class RowDelegate : public QStyledItemDelegate {
public:
    RowDelegate(ThemeProvider *theme, HighlightListView *view) : QStyledItemDelegate(view), m_theme(theme), m_view(view)
    {
        // The cache is keyed by row number, so after a reset an old height would be given to
        // whatever row now has that number.
        connect(view->rowsModel(), &QAbstractItemModel::modelReset, this, [this] { m_heights.clear(); });
    }

    // Must run before rows are measured and again after a theme change. The cached heights rest on
    // the old line heights, so they are cleared too.
    void setFonts()
    {
        if (!m_theme)
            return;
        QFont title = m_theme->fontOfSize(18, m_theme->contentFont());
        title.setBold(true);
        m_title.setFont(title);
        m_quote.setFont(m_theme->fontOfSize(16, m_theme->contentFont()));
        m_note.setFont(m_theme->fontOfSize(14, m_theme->appFont()));
        m_small.setFont(m_theme->fontOfSize(12, m_theme->appFont()));
        m_heights.clear();
    }

    // Wrapping text is costly and the view asks for sizes often, so a row is measured once per
    // width. The width is compared before the lookup, because a new width makes all the stored
    // heights wrong.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        const int width = m_view->contentWidth();
        if (width != m_width) {
            m_heights.clear();
            m_width = width;
        }
        auto it = m_heights.constFind(index.row());
        if (it == m_heights.cend())
            it = m_heights.insert(index.row(), measure(m_view->rowsModel()->row(index.row()), index.row(), width));
        return QSize(width, *it);
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (!m_theme)
            return;
        const HighlightRow &row = m_view->rowsModel()->row(index.row());
        const ColorPalette &pal = m_theme->palette();
        const int width = m_view->contentWidth();
        // Centres the column when the row is wider: in a row 1000 wide the 760 column starts 120
        // in.
        const int left = option.rect.left() + qMax(0, (option.rect.width() - width) / 2);
        QRect box(left, option.rect.top(), width, option.rect.height());
        // The row painters change font and pen, and restoring afterwards keeps that from leaking
        // into the next row.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        // State_HasFocus marks the current row. The ring also needs the view itself to have the
        // focus, so it disappears when the keyboard is elsewhere.
        const bool current = option.state & QStyle::State_HasFocus;
        if (option.state & QStyle::State_MouseOver || (current && m_view->hasFocus()))
            fillRoundedRect(*p, QRectF(box).adjusted(2, 1, -2, -1), 5, pal.hoverCard);
        if (current && m_view->hasFocus())
            paintFocusRing(*p, QRectF(box).adjusted(2, 1, -2, -1), 5, pal);
        if (row.kind == HighlightRow::Heading)
            paintHeading(p, row, box, index.row() == 0);
        else
            paintItem(p, row, box);
        p->restore();
    }

private:
    // Adds up the same parts, in the same order, as paintHeading and paintItem draw. A gap changed
    // there but not here makes rows overlap or leaves empty space.
    int measure(const HighlightRow &row, int rowIndex, int width) const
    {
        if (row.kind == HighlightRow::Heading) {
            // Leaves room for the export button and 8 before it: a width of 760 gives 760 - 32 -
            // 32 - 8 = 688 for the title.
            const int titleWidth = width - 2 * kSide - kButton - 8;
            const int titleLines = int(wrapped(m_title, row.title, titleWidth, kTitleLines).size());
            // The first heading needs less space above it, as no row comes before it. An empty
            // title still counts as one line.
            return (rowIndex == 0 ? kPadY : kHeadingTop) + qMax(1, titleLines) * m_title.lineHeight() + kLineGap
                + m_small.lineHeight() + kPadY;
        }
        const Highlight &h = row.highlight;
        const int textWidth = width - 2 * kSide - kBar - kBarGap;
        // With two quote lines of 20 this gives 10 + 2 * 23 = 56. Without a note or a detached
        // notice, a small line of 14 then brings the row to 56 + 4 + 14 + 10 = 84.
        int height = kPadY + int(wrapped(m_quote, h.quote, textWidth, HighlightListView::kQuoteLines).size())
                * (m_quote.lineHeight() + kLineGap);
        if (h.hasNote())
            height += 4 + int(wrapped(m_note, h.note, textWidth, HighlightListView::kNoteLines).size())
                    * (m_note.lineHeight() + 1);
        if (h.detached)
            height += 4 + m_small.lineHeight();
        return height + 4 + m_small.lineHeight() + kPadY;
    }

    // Draws lines downward from y and leaves y below the last one, gap included, so callers can
    // stack one part under another. An empty list draws nothing and leaves y as it was.
    void drawLines(QPainter *p, WordWrapper &wrap, const QStringList &lines, int x, int &y, int width, int gap,
                   const QColor &color, const std::optional<QColor> &behind = std::nullopt) const
    {
        p->setFont(wrap.font());
        const QFontMetrics fm(wrap.font());
        for (const QString &line : lines) {
            const QString shown = fm.elidedText(line, Qt::ElideRight, width);
            if (behind) {
                // The tint reaches 3 past the text on both sides, so text 100 wide at x 50 is
                // backed from 47 to 153. Its height includes the gap, so the tints of neighbouring
                // lines meet without a stripe between them.
                const qreal w = qMin<qreal>(width, wrap.width(shown)) + 6;
                p->fillRect(QRectF(x - 3, y, w, wrap.lineHeight() + gap), *behind);
            }
            p->setPen(color);
            p->drawText(QRect(x, y, width, wrap.lineHeight()), Qt::AlignLeft | Qt::AlignVCenter, shown);
            y += wrap.lineHeight() + gap;
        }
    }

    void paintHeading(QPainter *p, const HighlightRow &row, const QRect &box, bool first) const
    {
        const ColorPalette &pal = m_theme->palette();
        int y = box.top() + (first ? kPadY : kHeadingTop);
        const int x = box.left() + kSide;
        const int titleWidth = box.width() - 2 * kSide - kButton - 8;
        drawLines(p, m_title, wrapped(m_title, row.title, titleWidth, kTitleLines), x, y, titleWidth, 0, pal.text);
        y += kLineGap;
        drawLines(p, m_small, {headingLine(row)}, x, y, titleWidth, 0, row.gone ? pal.accent : pal.text);
        // The post's export button.
        const QRect button = m_view->exportButtonRect(box);
        // Icons are characters of an icon font, so the glyph is drawn as text with the link colour
        // as its pen.
        QFont icons(QStringLiteral("MaterialIcons"));
        icons.setPixelSize(22);
        p->setFont(icons);
        p->setPen(pal.link);
        p->drawText(button, Qt::AlignCenter, xIcons::text(xIcons::download));
    }

    void paintItem(QPainter *p, const HighlightRow &row, const QRect &box) const
    {
        const ColorPalette &pal = m_theme->palette();
        const Highlight &h = row.highlight;
        const int x = box.left() + kSide + kBar + kBarGap;
        const int textWidth = box.width() - 2 * kSide - kBar - kBarGap;
        int y = box.top() + kPadY;
        const int top = y;
        // seen gives the tint already composed over the card colour, so the quote looks the same
        // when the row behind it has the hover colour.
        drawLines(p, m_quote, wrapped(m_quote, h.quote, textWidth, HighlightListView::kQuoteLines), x, y, textWidth,
                  kLineGap, pal.text, HighlightColors::seen(h.color, pal));
        // Drawn after the quote, because only then does y tell how tall the bar has to be.
        p->fillRect(QRect(box.left() + kSide, top, kBar, y - top), HighlightColors::swatch(h.color));
        if (h.hasNote()) {
            y += 4;
            drawLines(p, m_note, wrapped(m_note, h.note, textWidth, HighlightListView::kNoteLines), x, y, textWidth, 1,
                      pal.text);
        }
        // The date is drawn in the text colour at 70 percent, so it stays in the background in any
        // palette.
        QColor quiet = pal.text;
        quiet.setAlphaF(0.7f);
        if (h.detached) {
            y += 4;
            drawLines(p, m_small, {kDetached()}, x, y, textWidth, 0, pal.accent);
        }
        y += 4;
        drawLines(p, m_small, {dateText(h.changedAt)}, x, y, textWidth, 0, quiet);
    }

    QPointer<ThemeProvider> m_theme;
    HighlightListView *m_view;
    // The wrappers and the cache are mutable because Qt's sizeHint and paint are const, while
    // wrapping takes a non-const wrapper and measuring fills the cache.
    mutable WordWrapper m_title;
    mutable WordWrapper m_quote;
    mutable WordWrapper m_note;
    mutable WordWrapper m_small;
    mutable QHash<int, int> m_heights;
    // No column is this wide, so the first sizeHint call always records the real width.
    mutable int m_width = -1;
};

} // namespace

// Replaces all rows in a reset, which also clears the delegate's heights and the view's current
// row. Row numbers sent in earlier signals no longer need to match afterwards.
void HighlightListModel::setRows(QList<HighlightRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int HighlightListModel::rowCount(const QModelIndex &parent) const
{
    // Rows have no children, so a valid parent has none to count, as Qt expects of a flat list.
    return parent.isValid() ? 0 : int(m_rows.size());
}

// Builds the one text a screen reader gets for a row, used by the model's accessible text and as
// the name of the row's menu. Line breaks in quote and note are folded into spaces so it reads as
// one sentence.
QString HighlightListModel::spoken(const HighlightRow &row)
{
    if (row.kind == HighlightRow::Heading)
        return row.title + QStringLiteral(", ") + headingLine(row);
    const Highlight &h = row.highlight;
    QString text = HighlightColors::name(h.color) + QCoreApplication::translate("HighlightsList", " হাইলাইট: ") + h.quote.simplified();
    if (h.hasNote())
        text += QCoreApplication::translate("HighlightsList", ". নোট: ") + h.note.simplified();
    if (h.detached)
        text += QStringLiteral(". ") + kDetached();
    return text;
}

QVariant HighlightListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const HighlightRow &row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return row.kind == HighlightRow::Heading ? row.title : row.highlight.quote;
    case Qt::AccessibleTextRole:
        return spoken(row);
    case Qt::AccessibleDescriptionRole:
        return row.kind == HighlightRow::Item ? row.highlight.note : QString();
    case Qt::ToolTipRole:
        // The note is cut to 1200 characters before it is escaped, so the cut cannot fall inside
        // an entity. Escaping keeps characters such as < in the note from being read as markup,
        // and pre-wrap keeps its line breaks.
        return row.kind == HighlightRow::Item && row.highlight.hasNote()
            ? QVariant(QStringLiteral("<p style='white-space:pre-wrap'>")
                       + row.highlight.note.left(1200).toHtmlEscaped() + QStringLiteral("</p>"))
            : QVariant();
    default:
        return {};
    }
}

// The model is created in the initialiser list because the delegate connects to it in its own
// constructor.
HighlightListView::HighlightListView(ThemeProvider *theme, QWidget *parent)
    : QListView(parent)
    , m_theme(theme)
    , m_model(new HighlightListModel(this))
{
    setObjectName(QStringLiteral("highlightList"));
    setModel(m_model);
    auto *delegate = new RowDelegate(theme, this);
    delegate->setFonts();
    setItemDelegate(delegate);
    // Laid out a batch at a time: the first screen at once, the rest between frames.
    setLayoutMode(QListView::Batched);
    setBatchSize(60);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFrameShape(QFrame::NoFrame);
    // Without tracking, mouse moves arrive only while a button is held, and the row under the
    // pointer would not light up.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    // Headings and highlights differ in height, so Qt must ask for the size of each row instead of
    // reusing one.
    setUniformItemSizes(false);
    setAccessibleName(QCoreApplication::translate("HighlightsList", "হাইলাইট ও নোট"));
    // Runs once below and on each theme change. The fonts are set before the new layout is
    // scheduled, so that layout measures with them.
    const auto restyle = [this, delegate] {
        if (!m_theme)
            return;
        delegate->setFonts();
        const ColorPalette &pal = m_theme->palette();
        QPalette p = palette();
        p.setColor(QPalette::Base, pal.backgroundCard);
        p.setColor(QPalette::Window, pal.backgroundCard);
        p.setColor(QPalette::Text, pal.text);
        p.setColor(QPalette::Highlight, pal.hoverCard);
        p.setColor(QPalette::HighlightedText, pal.text);
        setPalette(p);
        viewport()->setPalette(p);
        QColor handle = pal.text;
        handle.setAlpha(0x50);
        // The handle is partly transparent, so the colours are written with HexArgb; the plain
        // form would lose the alpha.
        verticalScrollBar()->setStyleSheet(
            QStringLiteral("QScrollBar:vertical { background: %1; width: 10px; margin: 0; }"
                           "QScrollBar::handle:vertical { background: %2; border-radius: 3px; min-height: 40px;"
                           " margin: 2px; }"
                           "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                           "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
                .arg(pal.backgroundCard.name(QColor::HexArgb), handle.name(QColor::HexArgb)));
        scheduleDelayedItemsLayout();
    };
    connect(theme, &ThemeProvider::changed, this, restyle);
    restyle();
}

// The column follows the viewport between 200 and 760: a viewport of 500 gives 500, one of 1000
// gives 760 and one of 150 gives 200.
int HighlightListView::contentWidth() const
{
    return qMin(kMaxColumn, qMax(200, viewport()->width()));
}

// Used for both drawing and clicking, so the icon and its active area cannot drift apart. It
// accepts the full row or the centred column: a row 1000 wide starting at 0 gives 120 + 760 - 16 -
// 32 = 832, and the column at 120, already 760 wide, gives 832 as well.
QRect HighlightListView::exportButtonRect(const QRect &row) const
{
    const int width = contentWidth();
    const int left = row.left() + qMax(0, (row.width() - width) / 2);
    return QRect(left + width - kSide - kButton, row.top() + kHeadingTop - 6, kButton, kButton);
}

void HighlightListView::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    // Rows wrap at the new width.
    scheduleDelayedItemsLayout();
}

// The base class goes first, so its own click handling is done before a signal goes out. A left
// click on the export button asks for the export and nothing else; elsewhere on a row, headings
// included, it opens the row.
void HighlightListView::mouseReleaseEvent(QMouseEvent *event)
{
    QListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid())
        return;
    const HighlightRow &row = m_model->row(index.row());
    if (row.kind == HighlightRow::Heading && exportButtonRect(visualRect(index)).contains(event->position().toPoint())) {
        Q_EMIT exportAsked(row.postId);
        return;
    }
    Q_EMIT rowOpened(index.row());
}

void HighlightListView::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex index = currentIndex();
    // Enter on the number pad carries KeypadModifier, which would otherwise fail the test for no
    // modifiers.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (index.isValid() && mods == Qt::NoModifier
        && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
        Q_EMIT rowOpened(index.row());
        return;
    }
    // Delete works on highlights only; on a heading it falls through to the base class.
    if (index.isValid() && mods == Qt::NoModifier && event->key() == Qt::Key_Delete
        && m_model->row(index.row()).kind == HighlightRow::Item) {
        Q_EMIT removeAsked(index.row());
        return;
    }
    QListView::keyPressEvent(event);
}

void HighlightListView::contextMenuEvent(QContextMenuEvent *event)
{
    // From the keyboard the menu is for the current row, beside it.
    const QModelIndex index = event->reason() == QContextMenuEvent::Mouse ? indexAt(event->pos()) : currentIndex();
    if (!index.isValid())
        return;
    // The row the menu is for becomes the current one, so the user can see which row the actions
    // apply to.
    setCurrentIndex(index);
    const HighlightRow &row = m_model->row(index.row());
    // The actions capture copies of the row number and post id, so they do not depend on this
    // function's reference to the row.
    const int at = index.row();
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("highlightRowMenu"));
    menu.setAccessibleName(HighlightListModel::spoken(row));
    menu.addAction(QCoreApplication::translate("HighlightsList", "খুলুন"), this, [this, at] { Q_EMIT rowOpened(at); });
    if (row.kind == HighlightRow::Item) {
        QAction *remove = menu.addAction(QCoreApplication::translate("HighlightsList", "মুছুন"), this, [this, at] { Q_EMIT removeAsked(at); });
        remove->setShortcut(QKeySequence(Qt::Key_Delete));
        remove->setObjectName(QStringLiteral("removeHighlight"));
    } else {
        const qint64 postId = row.postId;
        menu.addAction(QCoreApplication::translate("HighlightsList", "এই লেখার হাইলাইট এক্সপোর্ট"), this,
                       [this, postId] { Q_EMIT exportAsked(postId); });
    }
    // A menu opened from the keyboard has no pointer position to go by, so it opens at the middle
    // of the row.
    const QPoint where = event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                                     : viewport()->mapToGlobal(visualRect(index).center());
    menu.exec(where);
}
