/*
 * Builds the small widgets that present a post, such as its author row, date, picture and excerpt,
 * and the WrappedText widget that breaks and paints its own lines. The builders take no parent, so
 * the caller has to place or own what they return, and several return nullptr when the post has
 * nothing to show for that part. A null theme is replaced by the shared one before use. Wording is
 * worked out in separate text functions, so the spoken summary and the visible reading time cannot
 * drift apart.
 */
#include "model/post-ui.h"

#include "constants/site.h"
#include "constants/x-icons.h"
#include "helper/global.h"
#include "helper/router.h"
#include "helper/ui.h"
#include "helper/util.h"
#include "provider/theme-provider.h"
#include "widgets/network-image.h"
#include "widgets/widgets.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>
#include <QPointer>
#include <QRegularExpression>

namespace {
ThemeProvider *orShared(ThemeProvider *theme)
{
    return theme ? theme : ThemeProvider::of();
}

bool listed(const QStringList SiteConfig::*list, const QString &postType)
{
    // Without a loaded configuration no type counts as listed, so the parts that depend on a list
    // are left out.
    const SiteConfig *config = Site::configs();
    return config && (config->*list).contains(postType);
}

// A row holding `items` placed by `align`, vertically centred.
QHBoxLayout *alignedRow(QWidget *owner, Qt::Alignment align)
{
    auto *row = new QHBoxLayout(owner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    // Centred items get one stretch here and one from closeRow, which share the spare width
    // equally. Right-aligned items get only this one, left-aligned items only the later one.
    // closeRow therefore has to be called after the last item is added.
    if (align & (Qt::AlignHCenter | Qt::AlignRight))
        row->addStretch(1);
    return row;
}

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
    // The text is painted by hand, so assistive tools can only learn it from the accessible name.
    setAccessibleName(text);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Makes parent layouts ask heightForWidth, since the number of lines depends on the width
    // given.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    restyle();
    connect(theme, &ThemeProvider::changed, this, &WrappedText::restyle);
}

// Defined where QTextLayout is a complete type, which unique_ptr needs in order to delete it.
WrappedText::~WrappedText() = default;

void WrappedText::restyle()
{
    m_font = m_fontOf();
    // The old layout was built with the previous font, so it is dropped, and the next layoutFor
    // call builds a new one.
    m_layout.reset();
    m_layoutWidth = -1;
    updateGeometry();
    update();
}

// Breaks the text into lines for the given width and returns the total height. The result is kept
// for one width only, so asking for another width moves the lines of the shared layout.
int WrappedText::layoutFor(int width) const
{
    // Margins wider than the widget would otherwise give a zero or negative line width.
    width = qMax(1, width);
    if (m_layout && width == m_layoutWidth)
        return m_layoutHeight;
    if (!m_layout) {
        m_layout = std::make_unique<QTextLayout>(m_text, m_font);
        QTextOption option(Qt::AlignLeft | Qt::AlignTop);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_layout->setTextOption(option);
        m_layout->setCacheEnabled(true);
    }
    const QFontMetricsF metrics(m_font);
    const qreal step = metrics.height() * m_lineHeight;
    // Half of the extra spacing goes above each line and half below. With a font height of 20 and
    // a factor of 1.5, step is 30 and lead is 5, so lines start at 5, 35 and 65, and three lines
    // take 90.
    const qreal lead = (step - metrics.height()) / 2;
    qreal y = 0;
    m_layout->beginLayout();
    for (QTextLine line = m_layout->createLine(); line.isValid(); line = m_layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y + lead));
        y += step;
    }
    m_layout->endLayout();
    m_layoutWidth = width;
    // An empty text still gets one line from QTextLayout, so its height is set to 0 explicitly.
    m_layoutHeight = m_text.isEmpty() ? 0 : qCeil(y);
    return m_layoutHeight;
}

int WrappedText::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    return layoutFor(width - m.left() - m.right()) + m.top() + m.bottom();
}

QSize WrappedText::sizeHint() const
{
    // A nominal width: the grid gives the real one.
    constexpr int kNominal = 300;
    return {kNominal, heightForWidth(kNominal)};
}

QSize WrappedText::minimumSizeHint() const
{
    // Lets a layout make the widget narrower than the nominal width of the size hint.
    return {0, 0};
}

void WrappedText::paintEvent(QPaintEvent *)
{
    if (!m_theme)
        return;
    const QRect area = contentsRect();
    // The last measurement may have been for another width, such as the nominal one in sizeHint,
    // or restyle may have dropped the layout. Drawing without this call could use wrong line
    // breaks or a null layout.
    layoutFor(area.width());
    QPainter p(this);
    p.setPen(m_theme->palette().text);
    m_layout->draw(&p, area.topLeft());
}

// ---------------------------------------------------------------- pieces

QWidget *PostUi::uiPostSerial(const Post &post, ThemeProvider *theme)
{
    if (!listed(&SiteConfig::SHOW_POST_SERIALS, post.postType))
        return nullptr;
    theme = orShared(theme);
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("postSerial"));
    QHBoxLayout *row = alignedRow(box, Qt::AlignHCenter);
    row->addWidget(new xIcon(theme, xIcons::outlinedFlag, 16), 0, Qt::AlignVCenter);
    // A type without a display name shows its raw identifier instead.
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
    if (post.author.userNicename == QLatin1String("not-found"))
        return nullptr;
    theme = orShared(theme);
    auto *content = new QWidget;
    QHBoxLayout *row = alignedRow(content, options.mainAlign);
    auto *feather = new xFeather(theme->palette().text, 15);
    // The feather holds a fixed colour, so it is set again on each theme change. Using the feather
    // as context ends the connection when it is destroyed.
    QObject::connect(theme, &ThemeProvider::changed, feather,
                     [feather, theme] { feather->setColor(theme->palette().text); });
    row->addWidget(feather, 0, Qt::AlignVCenter);
    QLabel *name = theme->getText(post.author.displayName, QStringLiteral("p3"));
    name->setWordWrap(false);
    row->addWidget(name, 0, Qt::AlignVCenter);
    closeRow(row, options.mainAlign);

    // In the writer's own listing the row leads nowhere new.
    std::function<void()> onTap;
    if (options.page != ArchivePage::author) {
        // The tap can come long after this call, so the page is held weakly and the author is
        // copied instead of referring to the post.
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
    QWidget *w = xUI::iconLabelWrap(orShared(theme), xIcons::dateRange, post.getReadablePostDate());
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
    // Drops empty parts so that no stray separators are spoken: an empty title, author A and date
    // B give "A, B".
    parts.removeAll(QString());
    return parts.join(QStringLiteral(", "));
}

QString PostUi::estimatedText(const Post &post)
{
    // Zero or negative estimates are shown as one minute.
    return QString::number(post.postEstimated > 0 ? post.postEstimated : 1) + QStringLiteral(" MIN READ");
}

QWidget *PostUi::uiEstimated(const Post &post, ThemeProvider *theme)
{
    if (!listed(&SiteConfig::SHOW_POST_ESTIMATED, post.postType))
        return nullptr;
    QWidget *w = xUI::iconLabelWrap(orShared(theme), xIcons::timer, estimatedText(post));
    w->setObjectName(QStringLiteral("postEstimated"));
    return w;
}

QWidget *PostUi::uiPostId(const Post &post, ThemeProvider *theme, QWidget *context, const PostIdOptions &options)
{
    theme = orShared(theme);
    QWidget *row = xUI::iconLabelRow(theme, xIcons::link, 40.0, QString::number(post.ID), options.mainAlign);
    const QPointer<QWidget> ctx(context);
    const QPointer<ThemeProvider> th(theme);
    const QString link = post.shortLink();
    auto *ink = new xInk(
        theme, row,
        [ctx, th, link] {
            Util::copyToCB(ctx.data(), th.data(), link, {.snackMsg = QStringLiteral("Copied short url!")});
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
    auto *image = new NetworkImage(orShared(theme), post.thumbnailUrl);
    image->setObjectName(QStringLiteral("postImage"));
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

QString PostUi::_filterExcerpt(const QString &content)
{
    // The match is lazy, so each tag ends at its first closing bracket and the text between two
    // tags survives. For example, "<p>One<br>\nTwo</p>" becomes "One Two", while "One<br>Two"
    // becomes "OneTwo", because only newlines leave a space.
    static const QRegularExpression pattern(QStringLiteral("<.*?>|\n"));
    QString out;
    out.reserve(content.size());
    qsizetype from = 0;
    QRegularExpressionMatchIterator it = pattern.globalMatch(content);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(content).mid(from, m.capturedStart() - from);
        // The shortest tag match has two characters, so a match of length one is a newline.
        if (m.capturedLength() == 1 && content.at(m.capturedStart()) == QLatin1Char('\n'))
            out += QLatin1Char(' ');
        from = m.capturedEnd();
    }
    // Adds what follows the last match, or the whole content when nothing matched.
    out += QStringView(content).mid(from);
    return out;
}

// excerptText does not make this check itself, so code that calls it directly has to ask here
// first.
bool PostUi::hasExcerpt(const Post &post)
{
    return post.postType != QLatin1String("gallery") && post.postType != QLatin1String("poster");
}

QString PostUi::excerptText(const Post &post)
{
    QString text = _filterExcerpt(post.postContent);
    // Lengths count UTF-16 units after the tags are removed. A text of 200 stays whole, while one
    // of 201 is cut to at most 190 plus the dots.
    if (text.size() > 200) {
        qsizetype cut = 190;
        // Never leave half of a surrogate pair behind.
        if (text.at(cut - 1).isHighSurrogate())
            --cut;
        // Trimming comes before the dots are added, so a cut that falls after a space does not
        // leave a gap in front of them.
        text = text.left(cut).trimmed() + QStringLiteral("...");
    }
    return text;
}

QWidget *PostUi::uiExcerpt(const Post &post, ThemeProvider *theme)
{
    if (!hasExcerpt(post))
        return nullptr;
    theme = orShared(theme);
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("postExcerpt"));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(20, 5, 20, 10);
    const QPointer<ThemeProvider> th(theme);
    // The font is passed as a function because WrappedText asks for it again at each theme change,
    // which picks up a new size or family.
    auto *text = new WrappedText(
        theme, excerptText(post), [th] { return th->fontOfSize(th->fontSize(), th->contentFont()); },
        kBengaliLineHeight);
    text->setObjectName(QStringLiteral("excerptText"));
    layout->addWidget(text);
    return box;
}
