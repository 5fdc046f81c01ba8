/*
 * Builds one of two blocks from a ranked search answer, chosen by the part: a row of writer
 * buttons, or a spelling offer followed by cards for the posts found by sound. hasAny() tests the
 * same lists the constructor reads, so a caller can ask it first; without results the constructor
 * still makes a widget, empty or with a bare heading. Clicks leave through the router or the
 * search callback, and the widget keeps no state of its own. The snippet markup is separate from
 * all this and needs no instance.
 */
#include "browse/search-extras.h"

#include "base/bengali-digits.h"
#include "browse/component-archive.h"
#include "shell/router.h"
#include "theme/theme-provider.h"
#include "widgets/masonry-layout.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

QPushButton *linkButton(ThemeProvider *theme, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(theme->font(QStringLiteral("p")));
    // Starts from the button's own palette so that only the text role changes.
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, theme->palette().link);
    button->setPalette(palette);
    button->setAccessibleName(text);
    return button;
}

QLabel *heading(ThemeProvider *theme, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(theme->font(QStringLiteral("h4")));
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, theme->palette().text);
    label->setPalette(palette);
    return label;
}

} // namespace

bool SearchExtras::hasAny(const RankedSearch &ranked, Part part)
{
    if (part == Part::Writers)
        return !ranked.writers.isEmpty();
    // Either one is enough, as the constructor can show the offer without cards and the cards
    // without an offer.
    return !ranked.soundPosts.isEmpty() || !ranked.didYouMean.isEmpty();
}

// Walks the marks from left to right, with `at` as the end of the text already written. For
// "abcdef" with marks of start 1, length 2 and start 4, length 1 it writes a, bold bc, d, bold e,
// then f. Each piece is escaped on its own, so the only markup in the result is what is added
// here.
QString SearchExtras::snippetHtml(const SearchSnippet &snippet)
{
    QString html;
    if (snippet.startsCut)
        html += QStringLiteral("… ");
    qsizetype at = 0;
    for (const Bengali::Span &mark : snippet.marks) {
        // A mark that begins before `at` would repeat text already written, and one that runs past
        // the end has no text to show; both are skipped. The marks therefore need to be sorted by
        // start: after a mark ending at 5, one starting at 1 is dropped.
        if (mark.start < at || mark.start + mark.length > snippet.text.size())
            continue;
        html += snippet.text.mid(at, mark.start - at).toHtmlEscaped();
        html += QStringLiteral("<b>") + snippet.text.mid(mark.start, mark.length).toHtmlEscaped() + QStringLiteral("</b>");
        at = mark.start + mark.length;
    }
    // Without marks `at` is still 0 and this is the whole text.
    html += snippet.text.mid(at).toHtmlEscaped();
    if (snippet.endsCut)
        html += QStringLiteral(" …");
    return html;
}

QString SearchExtras::didYouMeanText(const QString &word)
{
    return tr("আপনি কি %1 খুঁজছেন?").arg(word);
}

SearchExtras::SearchExtras(ThemeProvider *theme, const RankedSearch &ranked, Part part,
                           std::function<void(QString)> search, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 10, 20, 10);
    column->setSpacing(6);
    if (part == Part::Writers) {
        setObjectName(QStringLiteral("searchWriters"));
        column->addWidget(heading(theme, tr("লেখক"), this));
        auto *row = new QHBoxLayout;
        row->setSpacing(10);
        for (const Author &writer : ranked.writers) {
            const QString text = writer.displayName + QStringLiteral(" (") + t_num(writer.postCount.value_or(0))
                                 + QLatin1Char(')');
            QPushButton *button = linkButton(theme, text, this);
            button->setObjectName(QStringLiteral("searchWriter"));
            button->setToolTip(tr("এই লেখকের সব লেখা"));
            // The writer is captured by value, because the click comes long after the reference
            // into `ranked` has ended.
            connect(button, &QPushButton::clicked, this, [this, writer] { xRoute::author(this, writer); });
            row->addWidget(button);
        }
        row->addStretch(1);
        column->addLayout(row);
        return;
    }
    setObjectName(QStringLiteral("searchBySound"));
    if (!ranked.didYouMean.isEmpty()) {
        QPushButton *offer = linkButton(theme, didYouMeanText(ranked.didYouMean), this);
        offer->setObjectName(QStringLiteral("searchDidYouMean"));
        const QString word = ranked.didYouMean;
        connect(offer, &QPushButton::clicked, this, [search, word] { search(word); });
        column->addWidget(offer, 0, Qt::AlignLeft);
    }
    if (ranked.soundPosts.isEmpty())
        return;
    // Collects each matched word once, in the order of the posts: posts matched by x, y and x give
    // "x, y". Posts without a word add nothing to the heading.
    QStringList words;
    for (const Post &post : ranked.soundPosts) {
        const QString word = ranked.soundWordOf.value(post.ID);
        if (!word.isEmpty() && !words.contains(word))
            words << word;
    }
    QLabel *title = heading(theme, tr("কাছাকাছি বানানে") + QStringLiteral(": ") + words.join(QStringLiteral(", ")), this);
    title->setObjectName(QStringLiteral("searchBySoundHeading"));
    column->addWidget(title);
    auto *grid = new QWidget(this);
    auto *masonry = new MasonryLayout(grid);
    for (const Post &post : ranked.soundPosts) {
        auto *card = new CardArchive(theme, post, ArchivePage::search);
        // The card marks the word this post was matched by, which can differ from card to card.
        card->setFindTerm(ranked.soundWordOf.value(post.ID));
        card->markInTitle(ranked.soundWordOf.value(post.ID));
        card->setToolTip(tr("মিলেছে: %1").arg(ranked.soundWordOf.value(post.ID)));
        masonry->addWidget(card);
    }
    column->addWidget(grid);
}
