// Highlights on the reading screen and the notes screen, as a reader meets
// them: text selected by keyboard, mouse or double click, the bar, the keys,
// drawing in every palette, overlaps, the jump from the notes screen with its
// flash, filters, export and import through the screen, and what a screen
// reader is given.

#include "asset-ids.h"
#include "odd-files.h"
#include "screen-world.h"

#include "base/notifier.h"
#include "body/body-text.h"
#include "catalogue/lookups.h"
#include "highlights/anchoring.h"
#include "highlights/component-highlight-bar.h"
#include "highlights/highlight-colors.h"
#include "highlights/highlight-provider.h"
#include "highlights/highlight-store.h"
#include "highlights/highlight-transfer.h"
#include "highlights/highlights-list.h"
#include "highlights/page-highlights.h"
#include "post/html-view.h"
#include "reading/highlight-layer.h"
#include "reading/page-single.h"
#include "reading/post-content.h"
#include "shell/dialog-confirm.h"
#include "shell/router.h"
#include "storage/connections.h"
#include "theme/palettes.h"
#include "theme/theme-provider.h"
#include "widgets/tap-area.h"
#include "widgets/tiles.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <memory>

namespace {

// WCAG's contrast ratio of two opaque colours.
double contrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double x = luminance(a), y = luminance(b);
    return (qMax(x, y) + 0.05) / (qMin(x, y) + 0.05);
}

// The run of the open body whose text holds `text`.
HtmlView *viewWith(PageSingle *page, const QString &text)
{
    for (QWidget *piece : page->findChild<PostContentColumn *>()->pieces())
        if (auto *view = qobject_cast<HtmlView *>(piece); view && view->document()->toPlainText().contains(text))
            return view;
    return nullptr;
}

// Selects [from, to) of a run as a reader does from the keyboard: the caret
// put there (as a click does), then Shift+Right until the end is reached.
void selectByKeys(HtmlView *view, int from, int to)
{
    QTextCursor cursor(view->document());
    cursor.setPosition(from);
    view->setTextCursor(cursor);
    view->setFocus();
    for (int i = 0; i < 400 && view->textCursor().selectionEnd() < to; ++i)
        QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
}

void clearHighlights()
{
    DatabasePtr db = await(Repo::dbBookmark());
    await(db->execute(QStringLiteral("DELETE FROM highlights")));
}

QPoint pointAt(HtmlView *view, int position)
{
    QTextCursor cursor(view->document());
    cursor.setPosition(position);
    const QRect r = view->cursorRect(cursor);
    return QPoint(r.left() + 1, r.center().y());
}

} // namespace

class TstHighlights : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<VeloApp> m_app;
    ThemeProvider *m_theme = nullptr;
    HighlightProvider *m_highlights = nullptr;
    std::unique_ptr<RecordingNotifier> m_notices;
    qint64 m_customId = 0;

    // A post whose body is `body` in the content file (its stamp bumped).
    Post customPost(const QString &body)
    {
        DatabasePtr main = await(Repo::dbMain());
        static int stamp = 0;
        await(main->execute(QStringLiteral("UPDATE posts SET post_content = ?, post_modified = ? WHERE ID = ?"),
                            {body, QStringLiteral("2030-01-01 00:00:%1").arg(++stamp % 60, 2, 10, QLatin1Char('0')),
                             m_customId}));
        return *await(Methods::getSingleByID(m_customId));
    }

    // The root window; the notices it would show are recorded instead.
    bool showRoot()
    {
        if (!m_app) {
            m_app = shownRoot({900, 760});
            Notifier::install(m_notices.get());
        }
        return bool(m_app);
    }

    PageSingle *openPost(const Post &post, qint64 highlightId = 0)
    {
        if (!showRoot())
            return nullptr;
        Navigator *nav = m_app->navigator();
        const int depth = nav->depth();
        ArgsPageSingle args;
        args.post = post;
        args.highlightId = highlightId;
        xRoute::pushNamed(nav->currentWidget(), QStringLiteral("/single"), QVariant::fromValue(args));
        if (!waitUntil([nav, depth] { return nav->depth() == depth + 1; }))
            return nullptr;
        auto *page = qobject_cast<PageSingle *>(nav->currentWidget());
        if (!page || !waitUntil([page] { return page->findChild<PostContentColumn *>()->isComplete(); }))
            return nullptr;
        QTest::qWait(20);
        return page;
    }

    PageHighlights *openNotes()
    {
        if (!showRoot())
            return nullptr;
        Navigator *nav = m_app->navigator();
        const int depth = nav->depth();
        xRoute::pushNamed(nav->currentWidget(), QStringLiteral("/highlights"));
        if (!waitUntil([nav, depth] { return nav->depth() == depth + 1; }))
            return nullptr;
        return qobject_cast<PageHighlights *>(nav->currentWidget());
    }

    void closeAll()
    {
        if (!m_app)
            return;
        Navigator *nav = m_app->navigator();
        while (nav->canPop())
            nav->pop();
        QTest::qWait(10);
    }

    // Keeps a highlight of `quote` (its first occurrence) in `post`'s plain text.
    Highlight keep(const Post &post, const QString &quote, const QString &color = QStringLiteral("yellow"),
                   const QString &note = {})
    {
        const QString text = BodyText::plainText(post.postContent);
        return keepAt(post, int(text.indexOf(quote)), int(quote.size()), color, note);
    }
    Highlight keepAt(const Post &post, int at, int length, const QString &color, const QString &note = {})
    {
        const QString text = BodyText::plainText(post.postContent);
        Highlight h;
        h.postId = post.ID;
        h.color = color;
        h.note = note;
        h.postTitle = post.postTitle;
        h.authorName = post.author.displayName;
        h.postModified = post.postModified;
        h = Anchoring::place(h, text, at, at + length);
        return *await(m_highlights->add(h));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_theme = openSharedWorld(m_env);
        QVERIFY(m_theme);
        m_highlights = HighlightProvider::of();
        m_customId = assetIds("SELECT ID FROM posts WHERE post_type = 'post' ORDER BY ID LIMIT 1").value(0);
        QVERIFY(m_customId > 0);
    }
    void init()
    {
        m_notices = std::make_unique<RecordingNotifier>();
        clearHighlights();
        await(m_highlights->load());
        await(m_theme->changeTheme(QStringLiteral("LIGHT")));
        await(m_theme->changeFontSize(18));
    }
    void cleanup()
    {
        closeAll();
        m_app.reset();
        PageHighlights::setFileChooserForTests({});
        m_notices.reset();
    }
    void cleanupTestCase() { m_env.reset(); }

    // Text selected from the keyboard (in a run after a separator, so that
    // the run's place in the post counts) is kept at the offsets of the post's
    // plain text, with whole characters; opened again, the same text is marked.
    void selectionToOffsetsAndBack_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("target");
        QTest::newRow("Bengali with conjuncts") << QStringLiteral("সে বলল ক্ষমা ও স্বপ্নের কথা।")
                                                << QStringLiteral("ক্ষমা ও স্বপ্নের");
        QTest::newRow("zero-width joiners") << QStringLiteral("দেখো র‍্যাব আর জ্ঞান এক নয়।")
                                            << QStringLiteral("র‍্যাব আর জ্ঞান");
        QTest::newRow("emoji") << QStringLiteral("হাসি 😀 আর পরিবার 👩‍👩‍👧 আর পতাকা 🇧🇩 শেষ")
                               << QStringLiteral("😀 আর পরিবার 👩‍👩‍👧 আর পতাকা 🇧🇩");
        QTest::newRow("Latin") << QStringLiteral("The quick brown fox, naïve café.")
                               << QStringLiteral("brown fox, naïve");
    }
    void selectionToOffsetsAndBack()
    {
        QFETCH(QString, line);
        QFETCH(QString, target);
        const Post post = customPost(QStringLiteral("<p>প্রথম অনুচ্ছেদ।</p><sep></sep><p>") + line
                                     + QStringLiteral("</p><p>শেষ অনুচ্ছেদ।</p>"));
        PageSingle *page = openPost(post);
        QVERIFY(page);
        HtmlView *view = viewWith(page, line);
        QVERIFY(view);
        const int local = int(view->document()->toPlainText().indexOf(target));
        selectByKeys(view, local, local + int(target.size()));
        QCOMPARE(view->textCursor().selectedText(), target);
        QTest::keyClick(view, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(waitUntil([this] { return m_highlights->all().size() == 1; }));
        const Highlight h = m_highlights->all().first();
        const QString text = BodyText::plainText(post.postContent);
        QCOMPARE(h.quote, target);
        QCOMPARE(h.start, int(text.indexOf(target)));
        QCOMPARE(text.mid(h.start, h.end - h.start), target);
        QCOMPARE(h.color, m_highlights->lastColor());

        closeAll();
        page = openPost(post);
        QVERIFY(page);
        view = viewWith(page, line);
        QCOMPARE(view->marks().size(), 1);
        const HtmlView::Mark mark = view->marks().first();
        QCOMPARE(view->document()->toPlainText().mid(mark.start, mark.end - mark.start), target);
        QCOMPARE(page->highlightLayer()->drawnIds(), QList<qint64>{h.id});
    }

    // A drag and a double click select too, and bring the bar above the
    // selection: a colour keeps it; a tap on it brings the bar for it, with
    // its note and remove; the note gets a mark beside its line.
    void mouseBarNoteAndRemove()
    {
        const Post post = customPost(QStringLiteral("<p>নদীর ধারে বসে থাকি, নদী কথা বলে। আকাশ ভরা সূর্য তারা।</p>"));
        PageSingle *page = openPost(post);
        QVERIFY(page);
        HtmlView *view = viewWith(page, QStringLiteral("আকাশ"));
        const QString text = view->document()->toPlainText();
        const int from = int(text.indexOf(QStringLiteral("নদী কথা")));
        const int to = from + 7;
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, pointAt(view, from));
        QTest::mouseMove(view->viewport(), pointAt(view, to));
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, pointAt(view, to));
        QVERIFY(view->textCursor().hasSelection());
        HighlightBar *bar = page->highlightLayer()->bar();
        QVERIFY(waitUntil([bar] { return bar->isVisible(); }));
        QVERIFY(!bar->target().existing);
        QVERIFY(bar->removeButton()->isHidden());
        // Above the text it is for.
        const QRect selected(view->viewport()->mapTo(page, view->cursorRect(view->textCursor()).topLeft()), QSize(1, 1));
        QVERIFY(bar->geometry().bottom() < selected.top());
        bar->swatches().at(1)->tap(); // green
        QVERIFY(waitUntil([this] { return m_highlights->all().size() == 1; }));
        Highlight h = m_highlights->all().first();
        QCOMPARE(h.color, QStringLiteral("green"));
        QVERIFY(h.quote.startsWith(QStringLiteral("নদী")));
        QVERIFY(!bar->isVisible());

        // A double click on a word.
        const int word = int(text.indexOf(QStringLiteral("সূর্য")));
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, pointAt(view, word + 2));
        QVERIFY(waitUntil([bar] { return bar->isVisible(); }));
        QCOMPARE(view->textCursor().selectedText(), QStringLiteral("সূর্য"));
        QTest::keyClick(view, Qt::Key_Escape);
        QVERIFY(!bar->isVisible());
        QCOMPARE(m_app->navigator()->currentWidget(), page); // Esc closed the bar, not the screen

        // A tap on the highlight: its bar, its note written and kept.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, pointAt(view, h.start + 2));
        QVERIFY(waitUntil([bar] { return bar->isVisible(); }));
        QVERIFY(bar->target().existing);
        QVERIFY(bar->removeButton()->isVisible());
        bar->noteButton()->tap();
        QVERIFY(bar->isNoteOpen());
        typeText(bar->noteEdit(), QStringLiteral("মনে রাখার মতো <b>কথা</b>"));
        QTest::keyClick(bar->noteEdit(), Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(waitUntil([this, &h] { return m_highlights->byId(h.id)->note == QStringLiteral("মনে রাখার মতো <b>কথা</b>"); }));
        QVERIFY(waitUntil([page] { return page->highlightLayer()->noteMarks().size() == 1; }));
        xTapArea *mark = page->highlightLayer()->noteMarks().first();
        QVERIFY(mark->isVisible());
        QVERIFY(mark->accessibleName().contains(QStringLiteral("মনে রাখার মতো")));
        // Beside the text, on the line where the highlight ends.
        const QRect line(view->viewport()->mapTo(mark->parentWidget(), pointAt(view, h.end - 1)), QSize(1, 1));
        QVERIFY(mark->x() >= page->findChild<PostContentColumn *>()->geometry().right() - 3);
        QVERIFY(qAbs(mark->geometry().center().y() - line.center().y()) < 20);
        // The note shows as written, never as markup.
        QVERIFY(mark->toolTip().contains(QStringLiteral("&lt;b&gt;")));
        // A tap on the mark opens the note.
        mark->tap();
        QVERIFY(bar->isNoteOpen());
        QCOMPARE(bar->noteEdit()->toPlainText(), QStringLiteral("মনে রাখার মতো <b>কথা</b>"));
        QTest::keyClick(bar->noteEdit(), Qt::Key_Escape);
        QVERIFY(!bar->isNoteOpen());

        // Delete in the bar removes it; its mark goes with it.
        bar->swatches().first()->setFocus();
        QTest::keyClick(bar->swatches().first(), Qt::Key_Delete);
        QVERIFY(waitUntil([this] { return m_highlights->all().isEmpty(); }));
        QVERIFY(waitUntil([page] { return page->highlightLayer()->noteMarks().isEmpty(); }));
        QVERIFY(view->marks().isEmpty());
    }

    // Shift+F10 brings the bar with the keyboard in it; digits choose the
    // colour; Ctrl+Shift+H without a selection says what to do.
    void keysOnTheReadingScreen()
    {
        const Post post = customPost(QStringLiteral("<p>এক দুই তিন চার পাঁচ ছয়।</p>"));
        PageSingle *page = openPost(post);
        QVERIFY(page);
        HtmlView *view = viewWith(page, QStringLiteral("তিন"));
        view->setFocus();
        QTest::keyClick(view, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(m_notices->toasts.value(0), QStringLiteral("আগে লেখার কিছু অংশ বেছে নিন"));
        const int at = int(view->document()->toPlainText().indexOf(QStringLiteral("তিন")));
        selectByKeys(view, at, at + 3);
        QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier);
        HighlightBar *bar = page->highlightLayer()->bar();
        QVERIFY(bar->isVisible());
        QCOMPARE(QApplication::focusWidget(), bar->swatches().first());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_3);
        QVERIFY(waitUntil([this] { return m_highlights->all().size() == 1; }));
        QCOMPARE(m_highlights->all().first().color, QStringLiteral("blue"));
        QCOMPARE(m_highlights->lastColor(), QStringLiteral("blue"));
        // The keyboard is back in the text; the caret in the highlight and
        // Shift+F10 bring its bar.
        QTextCursor cursor(view->document());
        cursor.setPosition(at + 1);
        view->setTextCursor(cursor);
        view->setFocus();
        QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier);
        QVERIFY(bar->isVisible());
        QVERIFY(bar->target().existing);
        QVERIFY(bar->accessibleName().contains(QStringLiteral("তিন")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!bar->isVisible());

        // A note written on a fresh selection keeps it, in the last colour,
        // with that note; Esc in a note leaves nothing behind.
        const int five = int(view->document()->toPlainText().indexOf(QStringLiteral("পাঁচ")));
        selectByKeys(view, five, five + 4);
        QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N);
        QVERIFY(bar->isNoteOpen());
        typeText(bar->noteEdit(), QStringLiteral("ভুলে যাব"));
        QTest::keyClick(bar->noteEdit(), Qt::Key_Escape);
        QTest::qWait(20);
        QCOMPARE(m_highlights->all().size(), 1);
        selectByKeys(view, five, five + 4);
        QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N);
        typeText(bar->noteEdit(), QStringLiteral("পাঁচের কথা"));
        QTest::keyClick(bar->noteEdit(), Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(waitUntil([this] { return m_highlights->all().size() == 2; }));
        const QList<Highlight> kept = m_highlights->forPost(post.ID);
        const auto withNote = std::find_if(kept.cbegin(), kept.cend(), [](const Highlight &k) { return k.hasNote(); });
        QVERIFY(withNote != kept.cend());
        QCOMPARE(withNote->quote, QStringLiteral("পাঁচ"));
        QCOMPARE(withNote->note, QStringLiteral("পাঁচের কথা"));
        QCOMPARE(withNote->color, QStringLiteral("blue"));
    }

    // Drawn behind the text in every palette and at every size, in a tint
    // the palette's text keeps its contrast on.
    void drawnInEveryPaletteAndSize_data()
    {
        QTest::addColumn<QString>("palette");
        QTest::addColumn<double>("size");
        for (const QString &name : xColor::PALETTE_NAMES())
            for (const double size : {12.0, 18.0, 30.0})
                QTest::addRow("%s at %g", qPrintable(name), size) << name << size;
    }
    void drawnInEveryPaletteAndSize()
    {
        QFETCH(QString, palette);
        QFETCH(double, size);
        const ColorPalette &colors = *xColor::PALETTES().value(palette);
        for (const QString &key : Highlight::COLORS()) {
            QVERIFY2(contrast(HighlightColors::seen(key, colors), colors.text) >= 4.5, qPrintable(key));
            QVERIFY2(contrast(HighlightColors::seen(key, colors), colors.backgroundCard) >= 1.2, qPrintable(key));
            // A mark stands out 3 to 1 from what it sits on: its edge
            // everywhere, and the tint itself on a dark page whose text is
            // bright enough to leave room for it (the grey text of the "2.0"
            // palettes is not).
            if (xColor::isDarkPalette(colors) && !palette.contains(QStringLiteral("2.0")))
                QVERIFY2(contrast(HighlightColors::seen(key, colors), colors.backgroundCard) >= 3.0, qPrintable(key));
            QVERIFY2(contrast(HighlightColors::edge(key, colors), colors.backgroundCard) >= 3.0, qPrintable(key));
            QVERIFY2(contrast(HighlightColors::edge(key, colors), HighlightColors::seen(key, colors)) >= 3.0, qPrintable(key));
        }
        await(m_theme->changeTheme(palette));
        await(m_theme->changeFontSize(size));
        const Post post = customPost(QStringLiteral("<p>সাধারণ লেখা, তারপর চিহ্নিত অংশটি এখানে, তারপর আবার সাধারণ।</p>"));
        const Highlight h = keep(post, QStringLiteral("চিহ্নিত অংশটি এখানে"), QStringLiteral("pink"));
        PageSingle *page = openPost(post);
        QVERIFY(page);
        HtmlView *view = viewWith(page, QStringLiteral("চিহ্নিত"));
        QCOMPARE(view->marks().size(), 1);
        // Behind the marked words (between and around their letters) the
        // tint is what shows most.
        const QImage shot = view->viewport()->grab().toImage();
        QTextCursor cursor(view->document());
        cursor.setPosition(h.start);
        const QRect r = view->cursorRect(cursor);
        QHash<QRgb, int> seen;
        for (int x = r.left() + 1; x < r.left() + 40; ++x)
            for (int y = r.top(); y < r.bottom(); ++y)
                ++seen[shot.pixel(x, y)];
        QRgb most = 0;
        for (auto it = seen.cbegin(); it != seen.cend(); ++it)
            if (it.value() > seen.value(most))
                most = it.key();
        const QColor drawn = QColor::fromRgb(most);
        const QColor expected = HighlightColors::seen(h.color, colors);
        QVERIFY2(qAbs(drawn.red() - expected.red()) <= 3 && qAbs(drawn.green() - expected.green()) <= 3
                     && qAbs(drawn.blue() - expected.blue()) <= 3,
                 qPrintable(drawn.name() + QStringLiteral(" != ") + expected.name()));
        // Outside it, the card colour.
        QCOMPARE(shot.pixelColor(1, r.top() + 1).rgb(), colors.backgroundCard.rgb());
    }

    // Overlapping and nested highlights, one over the whole post (its runs
    // and the separator between them), and one in a table: each run draws its
    // part, outer ones first; a tap in a nested one opens the innermost.
    void overlapsNestingWholePostAndTable()
    {
        const Post post = customPost(
            QStringLiteral("<p>প্রথম অনুচ্ছেদে অনেক কথা আছে এখানে।</p><sep></sep>"
                           "<table><tr><td>ঘর এক</td><td>ঘর দুই</td></tr><tr><td>ঘর তিন</td><td>ঘর চার</td></tr></table>"
                           "<p>শেষে আরো কথা।</p>"));
        const QString text = BodyText::plainText(post.postContent);
        keep(post, QStringLiteral("অনেক কথা আছে এখানে"));
        const Highlight inner = keep(post, QStringLiteral("কথা আছে"), QStringLiteral("blue"));
        keep(post, QStringLiteral("আছে এখানে।"), QStringLiteral("green"));
        keep(post, QStringLiteral("ঘর দুই\nঘর তিন"), QStringLiteral("pink"));
        Highlight whole;
        whole.postId = post.ID;
        whole.color = QStringLiteral("yellow");
        whole.postModified = post.postModified;
        whole = *await(m_highlights->add(Anchoring::place(whole, text, 0, int(text.size()))));
        PageSingle *page = openPost(post);
        QVERIFY(page);
        QCOMPARE(page->highlightLayer()->drawnIds().size(), 5);
        HtmlView *first = viewWith(page, QStringLiteral("প্রথম"));
        HtmlView *table = viewWith(page, QStringLiteral("ঘর এক"));
        QVERIFY(first && table && first != table);
        // The whole post in each run, from its start to its end.
        QCOMPARE(first->marks().first().start, 0);
        QCOMPARE(first->marks().first().end, first->document()->characterCount() - 1);
        QVERIFY(table->marks().size() >= 2);
        QCOMPARE(table->marks().first().end, table->document()->characterCount() - 1);
        // Outer before inner in the first run.
        QCOMPARE(first->marks().size(), 4);
        QVERIFY(first->marks().at(1).end - first->marks().at(1).start > first->marks().at(2).end - first->marks().at(2).start);
        // The table's cells: the highlight's text read back across them.
        const HtmlView::Mark cellMark = table->marks().last();
        QCOMPARE(table->document()->toPlainText().mid(cellMark.start, cellMark.end - cellMark.start),
                 QStringLiteral("ঘর দুই\nঘর তিন"));

        // The first run starts the post: its positions are the post's.
        QTest::mouseClick(first->viewport(), Qt::LeftButton, {}, pointAt(first, inner.start + 2));
        HighlightBar *bar = page->highlightLayer()->bar();
        QVERIFY(waitUntil([bar] { return bar->isVisible(); }));
        QCOMPARE(bar->target().color, QStringLiteral("blue"));
    }

    // The notes screen: newest first by post, the text with its colour and
    // note, detached ones and deleted posts marked; filters by text and
    // colour; a tap opens the post at the highlight, which flashes.
    void notesScreen()
    {
        const QList<qint64> ids = assetIds("SELECT ID FROM posts WHERE length(post_content) > 6000 ORDER BY ID LIMIT 3");
        QCOMPARE(ids.size(), 3);
        const Post longPost = *await(Methods::getSingleByID(ids.at(0)));
        const Post other = *await(Methods::getSingleByID(ids.at(1)));
        const Post doomed = *await(Methods::getSingleByID(ids.at(2)));
        const QString longText = BodyText::plainText(longPost.postContent);
        const Highlight early = keep(longPost, longText.mid(20, 15).trimmed(), QStringLiteral("green"));
        const Highlight deep = keepAt(longPost, int(longText.size()) - 60, 20, QStringLiteral("blue"),
                                      QStringLiteral("গভীরে একটি ভাবনা"));
        const QString otherText = BodyText::plainText(other.postContent);
        keep(other, otherText.mid(10, 20).trimmed(), QStringLiteral("yellow"));
        keep(doomed, BodyText::plainText(doomed.postContent).mid(5, 10).trimmed());
        DatabasePtr main = await(Repo::dbMain());
        await(main->execute(QStringLiteral("DELETE FROM posts WHERE ID = ?"), {doomed.ID}));

        PageHighlights *notes = openNotes();
        QVERIFY(notes);
        QVERIFY(waitUntil([&] { return m_highlights->isPostGone(doomed.ID); }));
        HighlightListModel *model = notes->list()->rowsModel();
        QVERIFY(waitUntil([model] { return model->rowCount() == 7; }));
        // Newest first: the deleted post's, then the other post's, then the long post's.
        QCOMPARE(model->row(0).postId, doomed.ID);
        QVERIFY(model->row(0).gone);
        QCOMPARE(model->row(2).postId, other.ID);
        QCOMPARE(model->row(4).kind, HighlightRow::Heading);
        QCOMPARE(model->row(4).title, longPost.postTitle);
        QCOMPARE(model->row(4).writer, longPost.author.displayName);
        QCOMPARE(model->row(5).highlight.id, deep.id);
        QCOMPARE(notes->countLabel()->text(), QStringLiteral("৪টি হাইলাইট"));
        // What a screen reader reads of a row: colour, text and note.
        const QString spoken = model->data(model->index(5), Qt::AccessibleTextRole).toString();
        QVERIFY(spoken.contains(QStringLiteral("নীল")));
        QVERIFY(spoken.contains(deep.quote.simplified()));
        QVERIFY(spoken.contains(QStringLiteral("গভীরে একটি ভাবনা")));
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(notes->list());
        QVERIFY(list && list->childCount() >= 7);
        bool heard = false;
        for (int i = 0; i < list->childCount(); ++i)
            heard = heard || list->child(i)->text(QAccessible::Name).contains(QStringLiteral("গভীরে একটি ভাবনা"));
        QVERIFY(heard);

        // Filters: text in notes, then a colour, as the reader types.
        typeText(notes->filterField(), QStringLiteral("গভীরে"));
        QCOMPARE(notes->shownCount(), 1);
        QCOMPARE(model->rowCount(), 2);
        notes->filterField()->clear();
        typeText(notes->filterField(), QStringLiteral("গভী\u200Dরে")); // a stray joiner is no letter
        QCOMPARE(notes->shownCount(), 1);
        notes->filterField()->clear();
        QCOMPARE(notes->shownCount(), 4);
        QTest::keyClick(notes->list(), Qt::Key_2, Qt::AltModifier);
        QCOMPARE(notes->colorFilter(), QStringLiteral("green"));
        QCOMPARE(notes->shownCount(), 1);
        QCOMPARE(model->row(1).highlight.id, early.id);
        notes->colorChips().first()->tap();
        QCOMPARE(notes->shownCount(), 4);

        // A tap on the deleted post's highlight: said, nothing opens.
        Navigator *nav = m_app->navigator();
        const int depth = nav->depth();
        Q_EMIT notes->list()->rowOpened(1);
        QTest::qWait(50);
        QCOMPARE(nav->depth(), depth);
        QVERIFY(!m_notices->notices.isEmpty());

        // Delete on it asks, then removes it: the only way to one whose post
        // is gone (or that is detached).
        notes->list()->setCurrentIndex(model->index(1));
        notes->list()->setFocus();
        QTest::keyClick(notes->list(), Qt::Key_Delete);
        QPointer<DialogConfirm> dialog = m_app->findChild<DialogConfirm *>();
        QVERIFY(dialog);
        QVERIFY(dialog->findChild<QLabel *>(QStringLiteral("confirmMessage"))->text().contains(model->row(1).highlight.quote.left(5)));
        dialog->yesButton()->tap();
        QVERIFY(waitUntil([model] { return model->rowCount() == 5; }));
        QCOMPARE(notes->countLabel()->text(), QStringLiteral("৩টি হাইলাইট"));
        QCOMPARE(model->row(0).postId, other.ID);

        // The deep one: its post opens scrolled to it, and it flashes. What is
        // in sight is read as the flash starts (it lasts a moment only).
        struct Flash {
            qint64 id = 0;
            int scrolled = 0;
            bool inSight = false;
        };
        auto flashes = std::make_shared<QList<Flash>>();
        const QMetaObject::Connection watch = connect(nav, &Navigator::changed, this, [nav, flashes] {
            auto *opened = qobject_cast<PageSingle *>(nav->currentWidget());
            if (!opened || !opened->highlightLayer() || opened->property("watched").toBool())
                return;
            opened->setProperty("watched", true);
            HighlightLayer *layer = opened->highlightLayer();
            connect(layer, &HighlightLayer::flashStarted, opened, [opened, layer, flashes](qint64 id) {
                QScrollArea *area = opened->scrollArea();
                const QRect shown = layer->rectOf(id, area->viewport());
                flashes->append({id, area->verticalScrollBar()->value(), area->viewport()->rect().contains(shown.topLeft())});
            });
        });
        Q_EMIT notes->list()->rowOpened(3);
        QVERIFY(waitUntil([nav, depth] { return nav->depth() == depth + 1; }));
        auto *page = qobject_cast<PageSingle *>(nav->currentWidget());
        QVERIFY(page);
        QVERIFY(waitUntil([flashes] { return !flashes->isEmpty(); }));
        disconnect(watch);
        QCOMPARE(flashes->first().id, deep.id);
        QVERIFY(flashes->first().scrolled > 0);
        QVERIFY(flashes->first().inSight);
        QVERIFY(waitUntil([page] { return !page->highlightLayer()->isFlashing(); }, 5000));
    }

    // Export through the screen and import back: the same highlights; a
    // huge, malformed or hostile file is refused with a reason and leaves
    // everything as it was.
    void exportAndImportThroughTheScreen()
    {
        const Post post = customPost(QStringLiteral("<p>এক দুই তিন চার পাঁচ ছয় সাত আট নয় দশ।</p>"));
        keep(post, QStringLiteral("দুই তিন"), QStringLiteral("green"), QStringLiteral("নোট এক"));
        keep(post, QStringLiteral("সাত আট"), QStringLiteral("pink"));
        const QList<Highlight> made = m_highlights->all();
        PageHighlights *notes = openNotes();
        QVERIFY(notes);
        QTemporaryDir dir;
        const QString json = dir.filePath(QStringLiteral("h.json"));
        const QString md = dir.filePath(QStringLiteral("h.md"));
        QCOMPARE(await(notes->exportTo(json, false)), QString());
        QCOMPARE(await(notes->exportTo(md, true, post.ID)), QString());
        QFile mdFile(md);
        QVERIFY(mdFile.open(QIODevice::ReadOnly));
        const QString markdown = QString::fromUtf8(mdFile.readAll());
        QVERIFY(markdown.contains(QStringLiteral("> দুই তিন")));
        QVERIFY(markdown.contains(QStringLiteral("নোট এক")));
        // Onto a pipe, or a link to one: refused, and the pipe stays a pipe.
        for (const QString &kind : {QStringLiteral("fifo"), QStringLiteral("link to fifo")}) {
            const QString name = QStringLiteral("odd ") + kind;
            QVERIFY(OddFiles::make(QDir(dir.path()), name, kind));
            const QString refused = await(notes->exportTo(dir.filePath(name), false));
            QVERIFY2(refused.contains(QStringLiteral("সাধারণ ফাইল নয়")), qPrintable(refused));
            QCOMPARE(OddFiles::kindOf(dir.filePath(name)), QStringLiteral("fifo"));
        }

        // The menu's JSON entry and the chooser: the file the reader picked.
        QString asked;
        PageHighlights::setFileChooserForTests([&](bool save, const QString &suggested, const QString &) {
            asked = suggested;
            return save ? dir.filePath(QStringLiteral("menu.json")) : json;
        });
        QTest::keyClick(notes, Qt::Key_E, Qt::ControlModifier);
        auto *menu = notes->findChild<QMenu *>(QStringLiteral("exportMenu"));
        QVERIFY(menu);
        menu->findChild<QAction *>(QStringLiteral("exportJson"))->trigger();
        QVERIFY(waitUntil([&] { return QFile::exists(dir.filePath(QStringLiteral("menu.json"))); }));
        QVERIFY(asked.endsWith(QStringLiteral(".json")));

        // Everything gone, then imported back.
        clearHighlights();
        await(m_highlights->load());
        QString message = await(notes->importFrom(json));
        QVERIFY2(message.contains(QStringLiteral("২টি নতুন")), qPrintable(message));
        QList<Highlight> back = m_highlights->all();
        QCOMPARE(back.size(), made.size());
        // Compared by place: two made in the same moment may list in either order.
        QList<Highlight> before = made;
        const auto byStart = [](const Highlight &a, const Highlight &b) { return a.start < b.start; };
        std::sort(before.begin(), before.end(), byStart);
        std::sort(back.begin(), back.end(), byStart);
        for (int i = 0; i < back.size(); ++i) {
            QCOMPARE(back.at(i).quote, before.at(i).quote);
            QCOMPARE(back.at(i).note, before.at(i).note);
            QCOMPARE(back.at(i).color, before.at(i).color);
            QCOMPARE(back.at(i).start, before.at(i).start);
        }
        QVERIFY(waitUntil([notes] { return notes->shownCount() == 2; }));
        message = await(notes->importFrom(json));
        QVERIFY2(message.contains(QStringLiteral("নতুন কিছু নেই")), qPrintable(message));

        // Bad files.
        const QList<QByteArray> bad{QByteArray(20 * 1024 * 1024, '{'), QByteArray("{\"format\": \"velorin-highlights\""),
                                    QByteArray("[1, 2, 3]")};
        for (const QByteArray &bytes : bad) {
            QFile file(dir.filePath(QStringLiteral("bad.json")));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
            file.close();
            message = await(notes->importFrom(file.fileName()));
            QVERIFY2(message.contains(QStringLiteral("কিছুই যোগ করা হয়নি")), qPrintable(message));
            QCOMPARE(m_highlights->all().size(), 2);
        }
        QVERIFY(await(notes->importFrom(dir.filePath(QStringLiteral("missing.json")))).contains(QStringLiteral("খোলা গেল না")));
    }

    // What the renderer lays out of a body is the post's plain text, run by
    // run: the offsets highlights are kept by are the same on both sides.
    void renderedTextIsThePlainText()
    {
        const QList<qint64> ids = assetIds(
            "SELECT ID FROM posts WHERE post_content LIKE '%<p>%' ORDER BY length(post_content) DESC LIMIT 5");
        QCOMPARE(ids.size(), 5);
        int checked = 0;
        for (const qint64 id : ids) {
            // (Another test may have deleted one from the content.)
            const std::optional<Post> found = await(Methods::getSingleByID(id));
            if (!found)
                continue;
            const Post &post = *found;
            ++checked;
            const QString text = BodyText::plainText(post.postContent);
            PageSingle *page = openPost(post);
            QVERIFY(page);
            HighlightLayer *layer = page->highlightLayer();
            int views = 0;
            for (QWidget *piece : page->findChild<PostContentColumn *>()->pieces()) {
                const int at = layer->offsetOf(piece);
                QVERIFY(at >= 0);
                if (auto *view = qobject_cast<HtmlView *>(piece)) {
                    const QString shown = view->document()->toPlainText();
                    QCOMPARE(text.mid(at, shown.size()), shown);
                    ++views;
                }
            }
            QVERIFY(views > 0);
            closeAll();
        }
        QVERIFY(checked >= 3);
    }
};

QTEST_MAIN(TstHighlights)
#include "tst_highlights.moc"
