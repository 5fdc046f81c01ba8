/*
 * Wraps plain text into lines with its own line breaking and builds the small widgets that show
 * parts of a post. The text is shaped once as a single long line; breaking it for a width is then
 * arithmetic on stored positions, and height and painting both read that one result. Text the
 * arithmetic can't handle goes to a second, ordinary Qt layout. A new font drops every cached
 * layout, while new marks drop only the Qt one. The builders return null for a piece the post
 * should not show, so callers must check; excerpts pass through the tag filter and the length cut
 * before they are wrapped.
 */
#include "post/post-ui.h"

#include "base/bengali-digits.h"
#include "base/letter-clusters.h"
#include "base/ui-language.h"
#include "pictures/network-image.h"
#include "shell/notices.h"
#include "shell/router.h"
#include "shell/screen-parts.h"
#include "site/site-config.h"
#include "theme/icons.h"
#include "theme/theme-provider.h"
#include "widgets/feather.h"
#include "widgets/icon-buttons.h"
#include "widgets/tiles.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QGlyphRun>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>

namespace {
// Takes a pointer to member so that one test serves every per-type list in the configuration.
// Without a configuration no type counts as listed, and the pieces that depend on it stay hidden.
bool listed(const QStringList SiteConfig::*list, const QString &postType)
{
    const SiteConfig *config = Site::configs();
    return config && (config->*list).contains(postType);
}

// A row holding `items` placed by `align`, vertically centred.
QHBoxLayout *alignedRow(QWidget *owner, Qt::Alignment align)
{
    auto *row = new QHBoxLayout(owner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    // Stretch before the items pushes them right; closeRow() adds the stretch after them. Centred
    // rows get both, right-aligned ones only this, left-aligned ones only the other.
    if (align & (Qt::AlignHCenter | Qt::AlignRight))
        row->addStretch(1);
    return row;
}

// Call it after the last item is added and with the alignment given to alignedRow(), or the
// stretches won't match and the items land elsewhere.
void closeRow(QHBoxLayout *row, Qt::Alignment align)
{
    if (align & (Qt::AlignHCenter | Qt::AlignLeft))
        row->addStretch(1);
}
} // namespace

// ---------------------------------------------------------------- WrappedText

WrappedText::WrappedText(ThemeProvider *theme, const QString &text, std::function<QFont()> fontOf, double lineHeight,
                         QWidget *parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_text(text)
    , m_fontOf(std::move(fontOf))
    , m_lineHeight(lineHeight)
{
    // The text is painted by hand, so assistive tools have no label to read it from.
    setAccessibleName(text);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Layouts ask heightForWidth() only when the policy carries this flag; without it the height
    // would come from the size hint's nominal width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Fetches the first font, which everything measured later depends on.
    restyle();
    connect(theme, &ThemeProvider::changed, this, &WrappedText::restyle);
}

// Defined here, where QTextLayout is a complete type, as destroying the layouts held by the
// members requires.
WrappedText::~WrappedText() = default;

// Marks reaching outside the text are dropped, so painting can use their positions unchecked: in a
// text of 10 characters a mark at 8 of length 3 would end at 11 and is left out. The shaped line
// and the remembered breaks stay, since that path applies marks only while painting.
void WrappedText::setMarks(const QList<Bengali::Span> &marks)
{
    m_marks.clear();
    for (const Bengali::Span &mark : marks)
        if (mark.start >= 0 && mark.length > 0 && mark.start + mark.length <= m_text.size())
            m_marks << mark;
    std::sort(m_marks.begin(), m_marks.end(), [](const Bengali::Span &a, const Bengali::Span &b) { return a.start < b.start; });
    // The Qt layout takes its formats only when it is created, so it has to be built anew to show
    // other marks.
    m_qtLayout.reset(); // its formats
    m_qtLayoutWidth = -1;
    update();
}

// Every cached position was measured in the old font, so all of them go together; keeping the
// remembered widths, for example, would draw the new glyphs with old breaks. Shaping waits until a
// height or a paint is asked for.
void WrappedText::restyle()
{
    m_font = m_fontOf();
    m_shaped.reset();
    m_widths.clear();
    m_qtLayout.reset();
    // Requested widths are raised to at least 1, so -1 never matches one.
    m_qtLayoutWidth = -1;
    updateGeometry();
    update();
}

namespace {
// What breaking at word boundaries by arithmetic would draw differently from
// QTextLayout: forced breaks, tabs, soft hyphens and right-to-left text.
bool needsQtWrapping(const QString &text)
{
    // One such character anywhere sends the whole text to Qt, not just the line it is on.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\n':
        case '\r':
        case '\t':
        case 0x00AD:
        case QChar::LineSeparator:
        case QChar::ParagraphSeparator:
            return true;
        default:
            break;
        }
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirFSI:
        case QChar::DirLRI:
        case QChar::DirPDF:
        case QChar::DirPDI:
            return true;
        default:
            break;
        }
    }
    return false;
}
// How far the ink of the glyph Qt measures for the character before `end`
// (its cluster's first glyph) reaches past its advance: Qt counts it when it
// decides whether a word still fits.
qreal overhang(const QTextLayout &layout, int end)
{
    if (end <= 0)
        return 0;
    // Asks for the glyphs of the last character alone; the first of them is the one measured.
    const QList<QGlyphRun> runs = layout.glyphRuns(end - 1, 1);
    if (runs.isEmpty() || runs.first().glyphIndexes().isEmpty())
        return 0;
    const QRawFont font = runs.first().rawFont();
    const quint32 glyph = runs.first().glyphIndexes().first();
    const QList<QPointF> advances = font.advancesForGlyphIndexes({glyph});
    // Negative when the ink passes the advance: with an advance of 8 and ink reaching 9.5 it is
    // -1.5, and the result is 1.5. Ink that stays inside gives 0.
    const qreal rightBearing = advances.value(0).x() - font.boundingRect(glyph).right();
    return qMax<qreal>(0, -rightBearing);
}
} // namespace

// Fills three parallel lists, one entry per place where a line may end: the text position, its x
// in the shaped line, and the x where the ink before it ends. It runs at most once until restyle()
// drops the shaped line. When m_simple comes out false the lists must not be used for breaking.
void WrappedText::shape() const
{
    if (m_shaped)
        return;
    m_breaks.clear();
    m_breakX.clear();
    m_inkEndX.clear();
    m_shaped = std::make_unique<QTextLayout>(m_text, m_font);
    m_shaped->setCacheEnabled(true);
    m_simple = !m_text.isEmpty() && !needsQtWrapping(m_text);
    if (!m_simple)
        return;
    m_shaped->beginLayout();
    QTextLine line = m_shaped->createLine();
    if (line.isValid()) {
        // As many columns as there are characters keeps all the text on one line, whatever its
        // width, so each x is measured from the same origin.
        line.setNumColumns(int(m_text.size()));
        line.setPosition(QPointF(0, 0));
    }
    m_shaped->endLayout();
    if (!line.isValid()) {
        m_simple = false;
        return;
    }
    // Finds the positions where a line may break; toNextBoundary() gives -1 past the last one,
    // which ends the loop.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, m_text);
    int previous = 0;
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) {
        const int end = int(at);
        // Spaces before a break don't count when testing the fit. In "ab cd" the breaks are 3 and
        // 5 and the ink ends are 2 and 5, so the first word fits without room for its space.
        int ink = end;
        while (ink > previous && m_text.at(ink - 1).isSpace())
            --ink;
        m_breaks << end;
        m_breakX << line.cursorToX(end);
        m_inkEndX << line.cursorToX(ink) + overhang(*m_shaped, ink);
        previous = end;
    }
    // linesAt() moves from break to break until it reaches the end of the text, so the last break
    // has to be that end.
    if (m_breaks.isEmpty() || m_breaks.last() != m_text.size())
        m_simple = false;
}

// The result refers to an entry of m_widths: it holds only until the next call for another width
// or a restyle, so use it at once or copy it. Calling qtLayoutFor() meanwhile is fine, as that
// leaves m_widths alone.
const WrappedText::Lines &WrappedText::linesAt(int width) const
{
    width = qMax(1, width);
    shape();
    // Most recently used first: a hit moves to the front, so the entry dropped when the list is
    // full is the one unused for longest.
    for (qsizetype i = 0; i < m_widths.size(); ++i) {
        if (m_widths.at(i).first == width) {
            if (i > 0)
                m_widths.move(i, 0);
            return m_widths.first().second;
        }
    }
    Lines lines;
    if (!m_simple) {
        // Empty text is not handed to Qt; it stays at zero lines.
        lines.byQt = !m_text.isEmpty();
    } else {
        // Greedy, as Qt does: as many words as fit, the spaces after the last
        // one hanging past the edge; QFixed's 1/64 pixel is the tolerance.
        constexpr qreal tolerance = 1.0 / 128;
        // The current line begins at text position start, which lies at startX in the shaped line;
        // next is the first break it may end at.
        int start = 0;
        qreal startX = 0;
        qsizetype next = 0;
        while (start < m_text.size()) {
            qsizetype chosen = -1;
            // Distances are taken from startX, as if the line began at 0. With a width of 100 and
            // ink ends at 40, 90 and 130, the second break is chosen; if that break lies at x 95,
            // the next line measures 130 - 95 = 35 and fits.
            for (qsizetype k = next; k < m_breaks.size() && m_inkEndX.at(k) - startX <= width + tolerance; ++k)
                chosen = k;
            if (chosen < 0) { // a word wider than the line: broken anywhere, Qt's way
                // The lines already found are thrown away too: Qt then breaks the whole text, so
                // the two ways are never mixed in one result.
                lines.byQt = true;
                lines.lengths.clear();
                break;
            }
            // Counted up to the break, so the trailing spaces belong to this line and the lengths
            // add up to the whole text.
            lines.lengths << m_breaks.at(chosen) - start;
            start = m_breaks.at(chosen);
            startX = m_breakX.at(chosen);
            next = chosen + 1;
        }
    }
    constexpr qsizetype kRemembered = 8;
    if (m_widths.size() >= kRemembered)
        m_widths.removeLast();
    m_widths.prepend({width, lines});
    return m_widths.first().second;
}

// One layout object serves all widths: text, font and marks are set when it is created, and a new
// width only makes its lines again. The layout remains owned by this widget, and its lines are
// those of the last width asked for.
QTextLayout *WrappedText::qtLayoutFor(int width) const
{
    width = qMax(1, width);
    if (m_qtLayout && width == m_qtLayoutWidth)
        return m_qtLayout.get();
    if (!m_qtLayout) {
        m_qtLayout = std::make_unique<QTextLayout>(m_text, m_font);
        QTextOption option(Qt::AlignLeft | Qt::AlignTop);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_qtLayout->setTextOption(option);
        m_qtLayout->setCacheEnabled(true);
        if (m_theme && !m_marks.isEmpty()) {
            QTextCharFormat marked;
            marked.setForeground(m_theme->palette().link);
            marked.setFontUnderline(true);
            QList<QTextLayout::FormatRange> formats;
            for (const Bengali::Span &mark : m_marks)
                formats.append({int(mark.start), int(mark.length), marked});
            m_qtLayout->setFormats(formats);
        }
    }
    const QFontMetricsF metrics(m_font);
    const qreal step = metrics.height() * m_lineHeight;
    // Half of the extra spacing goes above each line. With a font height of 20 and a line height
    // of 1.5 the step is 30 and the lead 5, so lines start at 5, 35 and 65. paintEvent() places
    // its own lines by the same sums.
    const qreal lead = (step - metrics.height()) / 2;
    qreal y = 0;
    m_qtLayout->beginLayout();
    for (QTextLine line = m_qtLayout->createLine(); line.isValid(); line = m_qtLayout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y + lead));
        y += step;
    }
    m_qtLayout->endLayout();
    m_qtLayoutWidth = width;
    return m_qtLayout.get();
}

int WrappedText::heightOf(int lineCount) const
{
    if (m_text.isEmpty())
        return 0;
    const qreal step = QFontMetricsF(m_font).height() * m_lineHeight;
    // Rounded up once for the whole block: three lines of 25.3 give 75.9 and so 76, where rounding
    // each line would give 78.
    return qCeil(step * lineCount);
}

int WrappedText::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    // Lines are counted at the width inside the margins, the same one paintEvent() takes from
    // contentsRect(), so the height given matches the lines drawn.
    const int inner = width - m.left() - m.right();
    const Lines &lines = linesAt(inner);
    const int count = lines.byQt ? qtLayoutFor(inner)->lineCount() : int(lines.lengths.size());
    return heightOf(count) + m.top() + m.bottom();
}

// The width here is that of the text itself: contents margins are not taken off, unlike in
// heightForWidth().
QStringList WrappedText::linesFor(int width) const
{
    QStringList texts;
    const Lines &lines = linesAt(width);
    if (lines.byQt) {
        const QTextLayout *layout = qtLayoutFor(width);
        for (int i = 0; i < layout->lineCount(); ++i)
            texts << m_text.mid(layout->lineAt(i).textStart(), layout->lineAt(i).textLength());
        return texts;
    }
    int start = 0;
    for (const int length : lines.lengths) {
        texts << m_text.mid(start, length);
        start += length;
    }
    return texts;
}

QSize WrappedText::sizeHint() const
{
    // A nominal width: the grid gives the real one.
    constexpr int kNominal = 300;
    return {kNominal, heightForWidth(kNominal)};
}

QSize WrappedText::minimumSizeHint() const
{
    // Lets a layout squeeze the text as narrow as it needs; the height then follows from
    // heightForWidth().
    return {0, 0};
}

void WrappedText::paintEvent(QPaintEvent *)
{
    if (!m_theme)
        return;
    const QRect area = contentsRect();
    // Also makes sure the shaped line exists before it is used below, since linesAt() shapes the
    // text even when the width is remembered.
    const Lines &lines = linesAt(area.width());
    QPainter p(this);
    p.setPen(m_theme->palette().text);
    if (lines.byQt) {
        qtLayoutFor(area.width())->draw(&p, area.topLeft());
        return;
    }
    const QFontMetricsF metrics(m_font);
    const qreal step = metrics.height() * m_lineHeight;
    const qreal lead = (step - metrics.height()) / 2;
    int start = 0;
    qsizetype breakIndex = 0;
    qreal startX = 0;
    const QTextLine shapedLine = m_shaped->lineAt(0);
    const QColor plain = m_theme->palette().text;
    const QColor marked = m_theme->palette().link;
    const qreal rule = qMax<qreal>(1, metrics.lineWidth());
    for (qsizetype i = 0; i < lines.lengths.size(); ++i) {
        const int length = lines.lengths.at(i);
        // The glyphs keep their x in the one shaped line, so the origin moves left by startX to
        // bring this line's first glyph to the left edge.
        const QPointF origin(area.left() - startX, area.top() + lead + step * qreal(i));
        // The line in pieces at the marks' edges (whole letter clusters, so
        // no glyph is split), the marked ones in the link colour over a rule.
        for (int at = start; at < start + length;) {
            // A piece runs to the nearest of the line's end, the end of a mark around it, or the
            // start of a later mark. In a line from 0 to 20 with a mark from 5 to 9 the pieces are
            // 0-5, 5-9 and 9-20. A mark that crosses a line's end simply goes on in the next line.
            int end = start + length;
            bool inMark = false;
            for (const Bengali::Span &mark : std::as_const(m_marks)) {
                const int from = int(mark.start), to = int(mark.start + mark.length);
                if (from <= at && at < to) {
                    inMark = true;
                    end = std::min(end, to);
                } else if (from > at) {
                    end = std::min(end, from);
                }
            }
            p.setPen(inMark ? marked : plain);
            for (const QGlyphRun &run : m_shaped->glyphRuns(at, end - at))
                p.drawGlyphRun(origin, run);
            if (inMark) {
                // The rule stops at the last letter, so it doesn't run on under the spaces at a
                // line's end.
                int ink = end;
                while (ink > at && m_text.at(ink - 1).isSpace())
                    --ink;
                const qreal left = shapedLine.cursorToX(at), right = shapedLine.cursorToX(ink);
                // The underline position is counted downwards from the baseline, hence the ascent
                // first.
                const qreal y = origin.y() + shapedLine.ascent() + metrics.underlinePos();
                p.fillRect(QRectF(origin.x() + left, y, right - left, rule), marked);
            }
            at = end;
        }
        start += length;
        // Lines end only at breaks, so this stops at the break where the next line starts, and its
        // x becomes the next startX. The index never goes back, so the breaks are walked once per
        // paint.
        while (breakIndex < m_breaks.size() && m_breaks.at(breakIndex) < start)
            ++breakIndex;
        startX = breakIndex < m_breakX.size() ? m_breakX.at(breakIndex) : startX;
    }
}

// ---------------------------------------------------------------- pieces

QWidget *PostUi::uiPostSerial(const Post &post, ThemeProvider *theme)
{
    // Null means no serial for this type of post. Otherwise the box comes without a parent, and
    // the caller has to place it in one.
    if (!listed(&SiteConfig::SHOW_POST_SERIALS, post.postType))
        return nullptr;
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("postSerial"));
    QHBoxLayout *row = alignedRow(box, Qt::AlignHCenter);
    row->addWidget(new xIcon(theme, xIcons::outlinedFlag, 16), 0, Qt::AlignVCenter);
    // A type without a configured name shows its raw type string.
    const QString text = Site::postTypeName(post.postType).value_or(post.postType) + QLatin1Char(' ')
        + t_num(post.postSerial);
    QLabel *label = theme->getText(text, QStringLiteral("p3"), {.align = Qt::AlignHCenter});
    label->setWordWrap(false);
    row->addWidget(label, 0, Qt::AlignVCenter);
    closeRow(row, Qt::AlignHCenter);
    return box;
}

QWidget *PostUi::uiAuthor(const Post &post, ThemeProvider *theme, QWidget *context, const AuthorOptions &options)
{
    // This nicename marks a post whose author is unknown; spokenSummary() leaves the name out on
    // the same test.
    if (post.author.userNicename == QLatin1String("not-found"))
        return nullptr;
    auto *content = new QWidget;
    QHBoxLayout *row = alignedRow(content, options.mainAlign);
    auto *feather = new xFeather(theme->palette().text, 15);
    // The feather was given a plain colour, so a changed palette has to be handed to it again.
    // With the feather as context object the connection ends with it.
    QObject::connect(theme, &ThemeProvider::changed, feather,
                     [feather, theme] { feather->setColor(theme->palette().text); });
    row->addWidget(feather, 0, Qt::AlignVCenter);
    QLabel *name = theme->getText(post.author.displayName, QStringLiteral("p3"));
    name->setWordWrap(false);
    row->addWidget(name, 0, Qt::AlignVCenter);
    closeRow(row, options.mainAlign);

    // In the writer's own listing the row leads nowhere new.
    std::function<void()> onTap;
    // Left empty on the author's own page, so the row is built with no action.
    if (options.page != ArchivePage::author) {
        // The tap may come long after this call: the guarded pointer turns null if the context
        // widget is gone by then, and the author is copied because the post is only borrowed.
        const QPointer<QWidget> ctx(context);
        const Author author = post.author;
        onTap = [ctx, author] { xRoute::author(ctx.data(), author); };
    }
    auto *ink = new xInk(theme, content, onTap, {.margin = options.margin, .padding = options.padding, .radius = 0});
    ink->setObjectName(QStringLiteral("postAuthor"));
    return ink;
}

QWidget *PostUi::uiDate(const Post &post, ThemeProvider *theme)
{
    QWidget *w = xUI::iconLabelWrap(theme, xIcons::dateRange, post.getReadablePostDate());
    w->setObjectName(QStringLiteral("postDate"));
    return w;
}

QString PostUi::spokenSummary(const Post &post)
{
    QStringList parts{post.postTitle};
    if (post.author.userNicename != QLatin1String("not-found") && !post.author.displayName.isEmpty())
        parts << post.author.displayName;
    parts << post.getReadablePostDate();
    if (listed(&SiteConfig::SHOW_POST_ESTIMATED, post.postType))
        parts << estimatedText(post);
    // An empty title or date would otherwise be read as a stray ", ". A null QString equals an
    // empty one, so this removes both.
    parts.removeAll(QString());
    return parts.join(QStringLiteral(", "));
}

QString PostUi::estimatedText(const Post &post)
{
    // A missing or zero estimate, or a negative one, counts as one minute.
    return UiLanguage::plainNumber(post.postEstimated > 0 ? post.postEstimated : 1) + QCoreApplication::translate("PostUi", " MIN READ");
}

QWidget *PostUi::uiEstimated(const Post &post, ThemeProvider *theme)
{
    if (!listed(&SiteConfig::SHOW_POST_ESTIMATED, post.postType))
        return nullptr;
    QWidget *w = xUI::iconLabelWrap(theme, xIcons::timer, estimatedText(post));
    w->setObjectName(QStringLiteral("postEstimated"));
    return w;
}

QWidget *PostUi::uiPostId(const Post &post, ThemeProvider *theme, QWidget *context, const PostIdOptions &options)
{
    QWidget *row = xUI::iconLabelRow(theme, xIcons::link, 40.0, UiLanguage::plainNumber(post.ID), options.mainAlign);
    // Both pointers are guarded and the link is held by value, since the click can come after the
    // context, the theme or the post has gone.
    const QPointer<QWidget> ctx(context);
    const QPointer<ThemeProvider> th(theme);
    const QString link = post.shortLink();
    auto *ink = new xInk(theme, row,
                         [ctx, th, link] {
                             Util::copyToCB(ctx.data(), th.data(), link,
                                            {.snackMsg = QCoreApplication::translate("PostUi", "Copied short url!")});
                         },
                         {.margin = options.margin, .padding = options.padding, .radius = 0});
    ink->setObjectName(QStringLiteral("postId"));
    ink->setToolTip(link);
    return ink;
}

QWidget *PostUi::uiImage(const Post &post, bool hide, ThemeProvider *theme, const ImageOptions &options)
{
    if (hide)
        return nullptr;
    auto *image = new NetworkImage(theme, post.thumbnailUrl);
    image->setObjectName(QStringLiteral("postImage"));
    // The image itself is the context object, so the callbacks are disconnected when it is
    // destroyed.
    if (options.onTap)
        QObject::connect(image, &NetworkImage::tapped, image, options.onTap);
    if (options.onLongPress)
        QObject::connect(image, &NetworkImage::longPressed, image, options.onLongPress);
    // Without actions of its own the picture lets taps through to what holds it
    // (a card reacts to a tap anywhere on it).
    if (!options.onTap && !options.onLongPress)
        image->setAttribute(Qt::WA_TransparentForMouseEvents);
    else
        image->setCursor(Qt::PointingHandCursor);
    return image;
}

namespace {
// Tags that end a line of text where they stand: each reads as one space
// between the words on either side; every other tag reads as nothing.
bool isBlockTag(QStringView name)
{
    // Built once, on first use. The comparison ignores case, so "BR" matches; an empty name, as a
    // comment such as "<!-- x -->" gives, matches nothing and that tag leaves no space.
    static const QStringList blocks = {
        QStringLiteral("p"),          QStringLiteral("h1"),      QStringLiteral("h2"),      QStringLiteral("h3"), QStringLiteral("h4"),
        QStringLiteral("h5"),         QStringLiteral("h6"),      QStringLiteral("li"),      QStringLiteral("ul"), QStringLiteral("ol"),
        QStringLiteral("blockquote"), QStringLiteral("div"),     QStringLiteral("br"),      QStringLiteral("hr"), QStringLiteral("figure"),
        QStringLiteral("figcaption"), QStringLiteral("table"),   QStringLiteral("tr"),      QStringLiteral("td"), QStringLiteral("th"),
        QStringLiteral("pre"),        QStringLiteral("section"), QStringLiteral("article"), QStringLiteral("ar"), QStringLiteral("sep")};
    for (const QString &block : blocks)
        if (name.compare(block, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
} // namespace

// For example "<p>One </p>\n<p>two" becomes "One two": the space after "One" is chopped, the line
// break is skipped while a block is pending, and one space is written before the "t". "a<b>b</b>"
// becomes "ab". Character entities are left as they stand.
QString PostUi::_filterExcerpt(const QString &content)
{
    // A tag is "<" to the next ">" on the same line; a "<" with no ">" before
    // the line ends is text. A line break is a space; a block tag is one space
    // between the words on either side, taking the white space around it in.
    QString out;
    // Capped so that a long post doesn't reserve its full size at once; the string still grows
    // beyond this when needed.
    out.reserve(qMin<qsizetype>(content.size(), 4096));
    bool blockPending = false; // a block ended or began since the last letter
    bool blockSpaced = false; // the last character out is a block's space
    const qsizetype n = content.size();
    for (qsizetype i = 0; i < n; ++i) {
        QChar c = content.at(i);
        if (c == QLatin1Char('<')) {
            qsizetype close = i + 1;
            while (close < n && content.at(close) != QLatin1Char('>') && content.at(close) != QLatin1Char('\n'))
                ++close;
            if (close < n && content.at(close) == QLatin1Char('>')) {
                qsizetype from = i + 1;
                // Opening and closing tags count alike. The name ends at the first character that
                // is neither letter nor digit, so "</p>", "<br/>" and "<p class=...>" give "p",
                // "br" and "p".
                if (from < close && content.at(from) == QLatin1Char('/'))
                    ++from;
                qsizetype to = from;
                while (to < close && content.at(to).isLetterOrNumber())
                    ++to;
                if (isBlockTag(QStringView(content).mid(from, to - from))) {
                    blockPending = true;
                    while (!out.isEmpty() && out.back().isSpace() && !blockSpaced)
                        out.chop(1); // the block's one space stands for these
                }
                // The loop's own step then moves past the ">".
                i = close;
                continue;
            }
        }
        if (c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
        // White space after a block tag is held back, so several tags with line breaks between
        // them still make a single space.
        if (c.isSpace() && (blockPending || blockSpaced))
            continue;
        // The space is written only once a letter follows: text that opens with a block tag gets
        // none in front, and a closing tag at the end leaves none behind.
        if (blockPending && !out.isEmpty()) {
            out += QLatin1Char(' ');
            blockSpaced = true;
            if (c.isSpace())
                continue;
        }
        blockPending = false;
        blockSpaced = false;
        out += c;
    }
    return out;
}

// excerptText() doesn't ask this itself, so a caller that uses the text directly has to check here
// first.
bool PostUi::hasExcerpt(const Post &post)
{
    return post.postType != QLatin1String("gallery") && post.postType != QLatin1String("poster");
}

QString PostUi::excerptText(const Post &post)
{
    QString text = _filterExcerpt(post.postContent);
    // Text of up to 200 characters is shown whole, and longer text is cut at 190 or a little
    // before. The gap keeps the dots from replacing only a few characters: 195 stay as they are,
    // while 201 become at most 190 plus "...".
    if (text.size() > 200) {
        // Cut at the last whole letter (a vowel sign, a nukta or the rest of a
        // conjunct is never left behind or cut off).
        const qsizetype cut = LetterClusters::cutAtOrBefore(text, 190);
        // Trimmed first, so the dots follow the last word and not a space.
        text = text.left(cut).trimmed() + QStringLiteral("...");
    }
    return text;
}

QWidget *PostUi::uiExcerpt(const Post &post, ThemeProvider *theme)
{
    if (!hasExcerpt(post))
        return nullptr;
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("postExcerpt"));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(20, 5, 20, 10);
    // The font function is kept by the text widget and called again on each theme change, so a new
    // font or size reaches the excerpt without rebuilding it.
    const QPointer<ThemeProvider> th(theme);
    // Set as the reading page's lines are by default, whatever the reader
    // chose for that page: a card is not the page.
    auto *text = new WrappedText(
        theme, excerptText(post), [th] { return th->fontOfSize(th->fontSize(), th->contentFont()); },
        kExcerptLineHeight);
    text->setObjectName(QStringLiteral("excerptText"));
    layout->addWidget(text);
    return box;
}
