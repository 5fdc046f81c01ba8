// Scenes of highlights and notes: a long post with a few highlights (one with
// a note) in the light and dark blue themes, the bar over a selection, and
// the notes screen.
#include "scenes.h"

#include "body/body-text.h"
#include "bookmarks/bookmark-provider.h"
#include "catalogue/lookups.h"
#include "highlights/anchoring.h"
#include "highlights/component-highlight-bar.h"
#include "highlights/highlight-provider.h"
#include "highlights/page-highlights.h"
#include "post/html-view.h"
#include "reading/highlight-layer.h"
#include "reading/page-single.h"
#include "reading/post-content.h"
#include "test-env.h"
#include "theme/theme-provider.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

namespace {
// Stores a few highlights and photographs the screens that show them. seed() fills the shared
// HighlightProvider once: sentence() picks a span of the post's plain text and keep() turns it
// into a stored highlight. The reading page and the notes page both call seed() before they are
// created, so whichever scene runs first does the work. The selection bar scene is the light
// reading scene with a further step after its scrolling.
constexpr qint64 kLongPost = 1360; // the longest body of the asset

// The sentence (up to "।") starting after the `n`th sentence end from `from`.
std::pair<int, int> sentence(const QString &text, int from, int n)
{
    // Each round moves just past the next sentence end, then the spaces are skipped. In "ab। cd।
    // ef।" with from 0 and n 1, start goes to 3, then over the space to 4; the next end is at 6,
    // so the result is {4, 7}, which is "cd।" with its mark.
    int start = from;
    for (int i = 0; i < n; ++i)
        start = int(text.indexOf(QChar(0x0964), start)) + 1;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    const int end = int(text.indexOf(QChar(0x0964), start)) + 1;
    // With no sentence end left, indexOf gives -1 and end becomes 0, so a span of 40 characters is
    // used.
    return {start, end > start ? end : start + 40};
}

// Everything is passed by value, as a coroutine may outlive its caller's variables. `text` must be
// the plain text in which `spot` was measured, because the anchor is made from both.
QCoro::Task<> keep(Post post, QString text, std::pair<int, int> spot, QString color, QString note, qint64 at)
{
    Highlight h;
    h.postId = post.ID;
    h.color = color;
    h.note = note;
    h.postTitle = post.postTitle;
    h.authorName = post.author.displayName;
    h.postModified = post.postModified;
    h.createdAt = at;
    h = Anchoring::place(h, text, spot.first, spot.second);
    co_await HighlightProvider::of()->add(h);
}

// A few highlights near the top of the long post's body and in a few other
// posts, made once.
void seed()
{
    HighlightProvider *highlights = HighlightProvider::of();
    // Until the provider has loaded, its list may look empty although highlights are stored, and
    // they would be added a second time.
    waitUntil([highlights] { return !highlights->isLoading(); });
    if (!highlights->all().isEmpty())
        return;
    // A fixed base time instead of the clock keeps times and order the same in each run.
    const qint64 at = 1717000000000;
    const Post post = *await(Methods::getSingleByID(kLongPost));
    const QString text = BodyText::plainText(post.postContent);
    // The body is counted from just after the first sentence end, so n = 1 below is the third
    // sentence of the text.
    const int body = int(text.indexOf(QChar(0x0964))) + 1;
    await(keep(post, text, sentence(text, body, 1), QStringLiteral("yellow"), {}, at + 5));
    const auto [start, end] = sentence(text, body, 3);
    await(keep(post, text, {start, end}, QStringLiteral("green"),
               QStringLiteral("এই কথাটা মনে রাখতে চাই। পরে আবার পড়ব।"), at + 6));
    // Starts four characters into the green sentence, so the picture also shows two highlights
    // that overlap.
    await(keep(post, text, {start + 4, start + 18}, QStringLiteral("blue"), {}, at + 7));
    await(keep(post, text, sentence(text, body, 6), QStringLiteral("pink"), {}, at + 8));
    // Some in other posts, for the notes screen.
    const QList<qint64> others{182, 231, 285};
    for (int i = 0; i < others.size(); ++i) {
        const std::optional<Post> other = await(Methods::getSingleByID(others.at(i)));
        if (!other)
            continue;
        const QString otherText = BodyText::plainText(other->postContent);
        const int first = int(otherText.indexOf(QChar(0x0964))) + 1;
        // These times lie before those of the long post: the first post gets at - 1000 and at -
        // 1001, the third at - 3000 and at - 3001. The colours of a pair are two places apart in
        // the list, so they differ.
        await(keep(*other, otherText, sentence(otherText, first, 1), Highlight::COLORS().at(i % 4),
                   i == 0 ? QStringLiteral("প্রিয় লাইন") : QString(), at - 1000 * (i + 1)));
        await(keep(*other, otherText, sentence(otherText, first, 4), Highlight::COLORS().at((i + 2) % 4), {},
                   at - 1000 * (i + 1) - 1));
    }
}

QWidget *readingScreen(ThemeProvider *theme)
{
    seed();
    const std::optional<Post> post = await(Methods::getSingleByID(kLongPost));
    return new PageSingle(post.value_or(Post{}), theme, BookmarkProvider::of(), HighlightProvider::of());
}

Scene post(const QString &name, const QString &theme)
{
    Scene scene;
    scene.name = name;
    scene.theme = theme;
    scene.size = {600, 1000};
    scene.build = [](ThemeProvider *t) { return readingScreen(t); };
    scene.ready = [](QWidget *content) {
        auto *page = static_cast<PageSingle *>(content);
        // Four is the number of highlights seeded in the long post, and one of them has a note; a
        // change in seed() has to be followed here.
        return page->highlightLayer() && page->highlightLayer()->drawnIds().size() >= 4
            && !page->highlightLayer()->noteMarks().isEmpty();
    };
    scene.prepare = [](QWidget *content) {
        // The body's top with its highlights.
        auto *page = static_cast<PageSingle *>(content);
        const QWidget *column = page->findChild<PostContentColumn *>();
        // The column's top is measured inside the scrolled widget, and 40 pixels are left above
        // it: a column at 620 scrolls to 580.
        page->scrollArea()->verticalScrollBar()->setValue(column->mapTo(page->scrollArea()->widget(), QPoint(0, 0)).y() - 40);
    };
    return scene;
}
} // namespace

void registerHighlightsScenes(QList<Scene> &scenes)
{
    scenes << post(QStringLiteral("highlights-light"), QStringLiteral("LIGHT"));
    scenes << post(QStringLiteral("highlights-darkblue"), QStringLiteral("DARK BLUE"));

    // The bar over a selection.
    Scene bar = post(QStringLiteral("highlight-bar-light"), QStringLiteral("LIGHT"));
    // The scrolling step is copied first, since the assignment below replaces it and the new step
    // has to call it.
    const auto scroll = bar.prepare;
    bar.prepare = [scroll](QWidget *content) {
        scroll(content);
        auto *page = static_cast<PageSingle *>(content);
        for (QWidget *piece : page->findChild<PostContentColumn *>()->pieces()) {
            auto *view = qobject_cast<HtmlView *>(piece);
            if (!view)
                continue;
            const QString text = view->document()->toPlainText();
            // Looks for a sentence end from a third of the text onward and steps over the mark and
            // the space after it. With 900 characters the search starts at 300; a mark at 340 puts
            // the cursor at 342, from where three words are selected.
            const int from = int(text.indexOf(QChar(0x0964), int(text.size()) / 3)) + 2;
            QTextCursor cursor(view->document());
            cursor.setPosition(from);
            cursor.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor, 3);
            view->setTextCursor(cursor);
            // The selection is made from code, not by a mouse, so its signal is sent by hand. Only
            // the first text piece is treated this way.
            Q_EMIT view->selectionMade();
            break;
        }
    };
    scenes << bar;

    Scene notes;
    notes.name = QStringLiteral("notes-light");
    notes.size = {600, 1000};
    notes.build = [](ThemeProvider *t) {
        seed();
        return new PageHighlights(t, HighlightProvider::of());
    };
    notes.ready = [](QWidget *content) { return static_cast<PageHighlights *>(content)->shownCount() > 0; };
    scenes << notes;
    Scene notesDark = notes;
    notesDark.name = QStringLiteral("notes-darkblue");
    notesDark.theme = QStringLiteral("DARK BLUE");
    scenes << notesDark;
}
