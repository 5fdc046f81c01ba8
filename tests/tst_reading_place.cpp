// The reader's place in a post: kept in the user's store, put back on reopening
// (also after a size change and a new content file), the recent-read list.

#include "screen-world.h"

#include "bookmarks/reading-place.h"
#include "browse/page-recent.h"
#include "catalogue/lookups.h"
#include "post/html-view.h"
#include "reading/component-find-bar.h"
#include "reading/page-single.h"
#include "reading/post-content.h"
#include "shell/after-paint.h"
#include "shell/router.h"
#include "storage/connections.h"
#include "storage/database.h"
#include "theme/theme-provider.h"
#include "velo-app.h"
#include "widgets/tiles.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "asset-ids.h"

#include <QApplication>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

QList<qint64> postIdsByLength(int count)
{
    return assetIds(QByteArray("SELECT ID FROM posts ORDER BY length(post_content) DESC LIMIT "
                               + QByteArray::number(count))
                        .constData());
}

} // namespace

class TstReadingPlace : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_theme = openSharedWorld(m_env);
        QVERIFY(m_theme);
        m_long = *await(Methods::getSingleByID(postIdsByLength(1).first()));
    }
    void cleanupTestCase()
    {
        m_reference.reset();
        m_env.reset();
    }
    void init()
    {
        DatabasePtr db = await(Repo::dbBookmark());
        await(db->execute(QStringLiteral(R"(DELETE FROM "reading_places")")));
    }
    void cleanup()
    {
        m_app.reset();
        await(m_theme->changeFontSize(18));
    }

    void keptAcrossReopening_data();
    void keptAcrossReopening();
    void readToTheEndStartsAtTop();
    void placeShownBeforeWhatIsAbove_data();
    void placeShownBeforeWhatIsAbove();
    void savedWhileEstimatesRemain();
    void findGoesInBodyOrder();
    void badPlacesFallBack_data();
    void badPlacesFallBack();
    void survivesNewContentFile();
    void recentOrderLimitAndDeleted();
    void recentScreen();
    void coveredScreensGiveUpTheirBody();

private:
    // Opens `post` and waits until its stored place is shown. `whenShown` runs
    // at the moment it is shown: what only holds then (stand-ins above the
    // place) is checked there, since by the time the wait returns a fast
    // machine may have laid out the whole body.
    PageSingle *openPost(const Post &post, std::function<void(PageSingle *)> whenShown = {});
    // The text of body block `block` of the long post laid out whole.
    QString referenceText(int block);
    void closeTop();

    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<VeloApp> m_app;
    ThemeProvider *m_theme = nullptr;
    Post m_long;
    std::unique_ptr<PostContentColumn> m_reference;
};

namespace {

// The text of body block `block` as `column` holds it (null while a stand-in
// holds it).
QString blockText(const PostContentColumn *column, int block)
{
    int seen = 0;
    for (QWidget *piece : column->pieces()) {
        const int n = PostContentColumn::pieceBlocks(piece);
        if (block < seen + n) {
            auto *view = qobject_cast<HtmlView *>(piece);
            return view ? view->document()->findBlockByNumber(block - seen).text() : QString();
        }
        seen += n;
    }
    return QString();
}

int blockCount(const PostContentColumn *column)
{
    int n = 0;
    for (QWidget *piece : column->pieces())
        n += PostContentColumn::pieceBlocks(piece);
    return n;
}

// The body's piece at the top of the view.
QWidget *pieceAtTop(PageSingle *page)
{
    QScrollArea *scroll = page->scrollArea();
    const QPoint top = scroll->viewport()->mapTo(page, QPoint(scroll->viewport()->width() / 2, 0));
    for (QWidget *piece : page->findChild<PostContentColumn *>()->pieces())
        if (QRect(piece->mapTo(page, QPoint(0, 0)), piece->size()).contains(top))
            return piece;
    return nullptr;
}

} // namespace

QString TstReadingPlace::referenceText(int block)
{
    if (!m_reference) {
        m_reference.reset(uiPostContent(m_long, m_theme, nullptr, 500));
        if (!waitUntil([this] { return m_reference->isComplete(); }))
            return QStringLiteral("(incomplete)");
    }
    return blockText(m_reference.get(), block);
}

PageSingle *TstReadingPlace::openPost(const Post &post, std::function<void(PageSingle *)> whenShown)
{
    if (!m_app) {
        m_app = shownRoot({900, 750});
        if (!m_app)
            return nullptr;
    }
    Navigator *nav = m_app->navigator();
    const int depth = nav->depth();
    QMetaObject::Connection pushed;
    if (whenShown) {
        // The screen is on the stack before its place is looked up, so the
        // hook is in place before the place can be shown.
        pushed = connect(nav, &Navigator::changed, this, [nav, whenShown] {
            auto *page = qobject_cast<PageSingle *>(nav->currentWidget());
            if (!page || page->property("veloTestHooked").toBool())
                return;
            page->setProperty("veloTestHooked", true);
            connect(page, &PageSingle::placeRestored, page, [page, whenShown] { whenShown(page); },
                    Qt::SingleShotConnection);
        });
    }
    xRoute::single(nav->currentWidget(), post);
    if (!waitUntil([nav, depth] { return nav->depth() == depth + 1; }))
        return nullptr;
    auto *page = qobject_cast<PageSingle *>(nav->currentWidget());
    const bool restored = page && waitUntil([page] { return page->isPlaceRestored(); });
    disconnect(pushed);
    return restored ? page : nullptr;
}

void TstReadingPlace::closeTop()
{
    Navigator *nav = m_app->navigator();
    const int depth = nav->depth();
    nav->pop();
    QVERIFY(waitUntil([nav, depth] { return nav->depth() == depth - 1; }));
}

void TstReadingPlace::keptAcrossReopening_data()
{
    QTest::addColumn<double>("sizeAfter");
    QTest::newRow("same size") << 18.0;
    QTest::newRow("larger text") << 26.0;
    QTest::newRow("smaller text") << 12.0;
}

void TstReadingPlace::keptAcrossReopening()
{
    QFETCH(double, sizeAfter);
    PageSingle *page = openPost(m_long);
    QVERIFY(page);
    QScrollBar *bar = page->scrollArea()->verticalScrollBar();
    QVERIFY(waitUntil([bar] { return bar->maximum() > 3000; }));
    // The whole body in place first: a place read while pieces above it are
    // still being put in place is one a loaded machine has moved past.
    QVERIFY(waitUntil([page] { return page->findChild<PostContentColumn *>()->isComplete(); }));
    bar->setValue(bar->maximum() / 2);
    xUI::settleLayouts(); // as the screen is seen (and as it is before it hides)
    const ReadingPlace left = page->currentPlace();
    QVERIFY(left.block > 0);
    QVERIFY(!left.finished);
    closeTop();

    const std::optional<ReadingPlace> stored = await(ReadingPlace::get(m_long.ID));
    QVERIFY(stored);
    QCOMPARE(stored->block, left.block);
    QCOMPARE(stored->offset, left.offset);

    await(m_theme->changeFontSize(sizeAfter));
    page = openPost(m_long);
    QVERIFY(page);
    // Held there while the body settles: the line holding the old first
    // character is at the top again once pieces above stop changing height
    // (between a change and the next turn the top may show a later line).
    const auto atPlace = [page, &left] {
        const ReadingPlace now = page->currentPlace();
        return now.block == left.block && now.offset <= left.offset && left.offset - now.offset < 120;
    };
    waitUntil(atPlace, 3000);
    const ReadingPlace back = page->currentPlace();
    QCOMPARE(back.block, left.block);
    QVERIFY2(back.offset <= left.offset && left.offset - back.offset < 120,
             qPrintable(QStringLiteral("%1 vs %2").arg(back.offset).arg(left.offset)));
    QCOMPARE(m_app->toastView()->findChild<QLabel *>()->text(), QStringLiteral("যেখানে থেমেছিলেন, সেখানে ফিরলেন"));
}

void TstReadingPlace::readToTheEndStartsAtTop()
{
    PageSingle *page = openPost(m_long);
    QVERIFY(page);
    QScrollBar *bar = page->scrollArea()->verticalScrollBar();
    QVERIFY(waitUntil([bar] { return bar->maximum() > 3000; }));
    auto *body = page->findChild<PostContentColumn *>();
    QVERIFY(waitUntil([body] { return body->isComplete(); }));
    QTest::qWait(50);
    bar->setValue(bar->maximum());
    closeTop();
    const std::optional<ReadingPlace> stored = await(ReadingPlace::get(m_long.ID));
    QVERIFY(stored && stored->finished);
    QCOMPARE(stored->progress, 1.0);

    page = openPost(m_long);
    QCOMPARE(page->scrollArea()->verticalScrollBar()->value(), 0);
}

void TstReadingPlace::placeShownBeforeWhatIsAbove_data()
{
    // Where in the body (in eighths of its blocks) and in the block (in
    // eighths of its text).
    QTest::addColumn<int>("eighth");
    QTest::addColumn<int>("within");
    QTest::newRow("middle, start of a paragraph") << 4 << 0;
    QTest::newRow("three quarters, inside a paragraph") << 6 << 4;
    QTest::newRow("near the end, late in a paragraph") << 7 << 7;
}

// Reopened deep in a long body, the place is on screen before the pieces
// above it are laid out; as they are, the text in view does not move.
void TstReadingPlace::placeShownBeforeWhatIsAbove()
{
    QFETCH(int, eighth);
    QFETCH(int, within);
    referenceText(0);
    const int total = blockCount(m_reference.get());
    QVERIFY(total > 40);
    // A paragraph of some length, so that an offset inside it means a line.
    int block = total * eighth / 8;
    while (block < total - 1 && referenceText(block).size() < 200)
        ++block;
    const int offset = int(referenceText(block).size()) * within / 8;
    await(ReadingPlace::save({.postId = m_long.ID, .block = block, .offset = offset, .progress = 0.5}));

    bool standIns = false;
    PageSingle *page = openPost(m_long, [&standIns](PageSingle *shown) {
        standIns = shown->findChild<PostContentColumn *>()->hasStandIns();
    });
    QVERIFY(page);
    auto *column = page->findChild<PostContentColumn *>();
    QVERIFY2(standIns, "the pieces above the place were all laid out first");
    const ReadingPlace shown = page->currentPlace();
    QCOMPARE(shown.block, block);
    QVERIFY2(shown.offset <= offset && offset - shown.offset < 120, qPrintable(QStringLiteral("%1 vs %2").arg(shown.offset).arg(offset)));
    // Numbered as the whole body numbers its blocks.
    QCOMPARE(blockText(column, block), referenceText(block));
    QVERIFY(qobject_cast<HtmlView *>(pieceAtTop(page)));

    // The reader moves a little (the place is no longer held); the pieces
    // above then replace their estimates without moving what is in view.
    QScrollBar *bar = page->scrollArea()->verticalScrollBar();
    bar->setValue(bar->value() + 40);
    const ReadingPlace moved = page->currentPlace();
    const int before = bar->value();
    QVERIFY(waitUntil([column] { return column->isComplete(); }));
    QVERIFY(!column->hasStandIns());
    const ReadingPlace after = page->currentPlace();
    QCOMPARE(after.block, moved.block);
    QCOMPARE(after.offset, moved.offset);
    QCOMPARE(blockText(column, block), referenceText(block));
    QVERIFY2(bar->value() != before || eighth == 7, "no estimate was replaced");

    // A screen reader (the widgets' order) and the Tab key (the focus chain)
    // meet the pieces in the body's order, replaced ones too.
    const QList<QWidget *> pieces = column->pieces();
    QList<QWidget *> byChildren;
    for (QObject *group : column->children())
        for (QObject *child : group->children())
            if (pieces.contains(child))
                byChildren << static_cast<QWidget *>(child);
    QCOMPARE(byChildren, pieces);
    QList<QWidget *> tabbable;
    for (QWidget *piece : pieces)
        if (piece->focusPolicy() & Qt::TabFocus)
            tabbable << piece;
    QVERIFY(tabbable.size() > 2);
    QList<QWidget *> byTab;
    QWidget *w = tabbable.first();
    do {
        if (tabbable.contains(w) && !byTab.contains(w))
            byTab << w;
        w = w->nextInFocusChain();
    } while (w != tabbable.first() && byTab.size() < tabbable.size());
    QCOMPARE(byTab, tabbable);
}

// A place saved while stand-ins remain above it is the place the reader sees.
void TstReadingPlace::savedWhileEstimatesRemain()
{
    referenceText(0);
    const int block = blockCount(m_reference.get()) * 3 / 4;
    await(ReadingPlace::save({.postId = m_long.ID, .block = block, .offset = 0, .progress = 0.75}));
    // While the stand-ins are still there: up by two screens, into what
    // stood in a moment ago, and the place written from there.
    bool hadStandIns = false;
    bool topIsRun = false;
    QString topClass;
    ReadingPlace seen;
    QString seenText;
    PageSingle *page = openPost(m_long, [&](PageSingle *shown) {
        auto *column = shown->findChild<PostContentColumn *>();
        hadStandIns = column->hasStandIns();
        QScrollBar *bar = shown->scrollArea()->verticalScrollBar();
        bar->setValue(bar->value() - 2 * shown->scrollArea()->viewport()->height());
        // Only the layouts the scroll asked for, not the slices that lay out
        // the rest: the place is read from the geometry the reader sees.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QWidget *top = pieceAtTop(shown);
        topIsRun = qobject_cast<HtmlView *>(top) != nullptr;
        topClass = top ? QString::fromLatin1(top->metaObject()->className()) : QStringLiteral("nothing");
        seen = shown->currentPlace();
        seenText = blockText(column, seen.block);
        shown->savePlace();
    });
    QVERIFY(page);
    QVERIFY(hadStandIns);
    QVERIFY2(topIsRun, qPrintable(topClass));
    QVERIFY(seen.block > 0 && seen.block < block);
    QCOMPARE(seenText, referenceText(seen.block));
    closeTop();

    const std::optional<ReadingPlace> stored = await(ReadingPlace::get(m_long.ID));
    QVERIFY(stored);
    QCOMPARE(stored->block, seen.block);
    QCOMPARE(stored->offset, seen.offset);
}

// Once the stand-ins are replaced, find still steps through the body from
// top to bottom.
void TstReadingPlace::findGoesInBodyOrder()
{
    referenceText(0);
    const int total = blockCount(m_reference.get());
    // The body's most frequent word.
    QHash<QString, int> counts;
    for (int b = 0; b < total; ++b)
        for (const QString &word : referenceText(b).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (word.size() >= 3)
                ++counts[word];
    QString term;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (term.isEmpty() || it.value() > counts.value(term))
            term = it.key();
    await(ReadingPlace::save({.postId = m_long.ID, .block = total * 3 / 4, .offset = 0, .progress = 0.75}));
    PageSingle *page = openPost(m_long);
    QVERIFY(page);
    auto *column = page->findChild<PostContentColumn *>();
    QVERIFY(column->hasStandIns());
    QVERIFY(waitUntil([column] { return column->isComplete(); }));

    FindBar *find = page->findBar();
    find->open(term);
    QVERIFY2(find->matchCount() > 5, qPrintable(term));
    QScrollBar *bar = page->scrollArea()->verticalScrollBar();
    bar->setValue(0);
    find->revealCurrent();
    int last = bar->value();
    for (int i = 1; i < find->matchCount(); ++i) {
        find->next();
        QVERIFY2(bar->value() >= last,
                 qPrintable(QStringLiteral("match %1 of %2 is above the one before it").arg(i).arg(find->matchCount())));
        last = bar->value();
    }
}

void TstReadingPlace::badPlacesFallBack_data()
{
    QTest::addColumn<QString>("row"); // the values of block, offset as stored
    QTest::addColumn<bool>("atLastBlock");
    QTest::newRow("block past an edited post's end") << "100000, 5" << true;
    QTest::newRow("offset past the block's end") << "3, 100000" << false;
    QTest::newRow("negative block") << "-4, 0" << false;
    QTest::newRow("text instead of numbers") << "'abc', 'x'" << false;
    QTest::newRow("nulls") << "NULL, NULL" << false;
    // The top of int: no arithmetic on it may wrap (the sanitized run stops on that).
    QTest::newRow("largest int block") << "2147483647, 0" << true;
    QTest::newRow("largest int block and offset") << "2147483647, 2147483647" << true;
    QTest::newRow("largest int offset") << "3, 2147483647" << false;
    QTest::newRow("beyond int") << "9223372036854775807, 0" << false;
}

void TstReadingPlace::badPlacesFallBack()
{
    QFETCH(QString, row);
    QFETCH(bool, atLastBlock);
    DatabasePtr db = await(Repo::dbBookmark());
    // Written around the checks, as a damaged or foreign file could hold it.
    await(db->execute(QStringLiteral("DROP TABLE reading_places")));
    await(db->execute(QStringLiteral(
        R"(CREATE TABLE "reading_places" ("post_id" INTEGER, "block", "offset", "progress", "finished", "read_at"))")));
    await(db->execute(QStringLiteral(R"(INSERT INTO "reading_places" VALUES (?, %1, 0.5, 0, 1))").arg(row),
                      QVariantList{m_long.ID}));

    PageSingle *page = openPost(m_long);
    QVERIFY(page);
    QScrollBar *bar = page->scrollArea()->verticalScrollBar();
    if (atLastBlock)
        QVERIFY(waitUntil([bar] { return bar->value() > 0; }));
    else if (row.startsWith(QLatin1Char('3')))
        QVERIFY(page->currentPlace().block == 3 || bar->value() > 0);
    else
        QCOMPARE(bar->value(), 0);

    // Leave the table as the store creates it.
    m_app.reset();
    await(db->execute(QStringLiteral("DROP TABLE reading_places")));
    for (const QString &ddl : Repo::bookmarkSchema())
        await(db->execute(ddl));
}

void TstReadingPlace::survivesNewContentFile()
{
    await(ReadingPlace::save({.postId = m_long.ID, .block = 7, .offset = 12, .progress = 0.4}));
    // A new content file (as an upgrade puts in place) leaves the store alone.
    Repo::resetForTests();
    const QString main = QDir(m_env->databasesDir()).filePath(QStringLiteral("velo.db"));
    QVERIFY(QFile::exists(main));
    QVERIFY(QFile::remove(main));
    QVERIFY(QFile::copy(QStringLiteral(VELO_SMALL_ASSET_DB), main));
    QFile(main).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    Repo::resetForTests();

    const std::optional<ReadingPlace> place = await(ReadingPlace::get(m_long.ID));
    QVERIFY(place);
    QCOMPARE(place->block, 7);
    QCOMPARE(place->offset, 12);
    const auto recent = await(ReadingPlace::recent());
    QCOMPARE(recent.size(), 1);
    QCOMPARE(recent.first().second.ID, m_long.ID);
}

void TstReadingPlace::recentOrderLimitAndDeleted()
{
    const QList<qint64> ids = postIdsByLength(ReadingPlace::kKept + 5);
    QCOMPARE(ids.size(), ReadingPlace::kKept + 5);
    for (int i = 0; i < ids.size(); ++i)
        await(ReadingPlace::save({.postId = ids.at(i), .block = i, .readAt = 1000 + i}));
    // A post the site has deleted since.
    const qint64 gone = 987654321;
    await(ReadingPlace::save({.postId = gone, .block = 1, .readAt = 5000}));

    const auto recent = await(ReadingPlace::recent());
    // The store kept the newest 100; the deleted post is not listed.
    QCOMPARE(recent.size(), ReadingPlace::kKept - 1);
    for (int i = 0; i < recent.size(); ++i) {
        QCOMPARE(recent.at(i).first.postId, ids.at(ids.size() - 1 - i));
        QCOMPARE(recent.at(i).second.ID, recent.at(i).first.postId);
    }
    QVERIFY(!await(ReadingPlace::get(ids.first())));           // dropped as the oldest
    QVERIFY(await(ReadingPlace::get(ids.last())).has_value()); // kept
    QCOMPARE(await(ReadingPlace::recent(3)).size(), 3);
}

void TstReadingPlace::recentScreen()
{
    const QList<qint64> ids = postIdsByLength(2);
    await(ReadingPlace::save({.postId = ids.at(1), .progress = 0.5, .readAt = 10}));
    await(ReadingPlace::save({.postId = ids.at(0), .progress = 1, .finished = true, .readAt = 20}));
    m_app = std::make_unique<VeloApp>();
    m_app->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_app.get()));
    Navigator *nav = m_app->navigator();
    xRoute::pushNamed(nav->currentWidget(), QStringLiteral("/recent"));
    QVERIFY(waitUntil([nav] { return nav->currentRoute() == QStringLiteral("/recent"); }));
    auto *page = qobject_cast<PageRecent *>(nav->currentWidget());
    QVERIFY(waitUntil([page] { return !page->isLoading(); }));
    const auto cards = page->cards();
    QCOMPARE(cards.size(), 2);
    QVERIFY(cards.at(0)->tile()->accessibleName().endsWith(QStringLiteral("পড়া শেষ")));
    QVERIFY(cards.at(1)->tile()->accessibleName().endsWith(QStringLiteral("৫০% পড়া")));

    // Opening one and coming back puts it on top.
    cards.at(1)->tile()->tap();
    QVERIFY(waitUntil([nav] { return nav->currentRoute() == QStringLiteral("/single"); }));
    auto *single = qobject_cast<PageSingle *>(nav->currentWidget());
    QCOMPARE(single->post().ID, ids.at(1));
    QVERIFY(waitUntil([single] { return single->isPlaceRestored(); }));
    nav->pop();
    QVERIFY2(waitUntil([page, id = ids.at(1)] {
                 return page->entries().size() == 2 && page->entries().first().first.postId == id
                     && page->cards().size() == 2;
             }),
             qPrintable(QStringLiteral("%1 entries, first %2, %3 cards")
                            .arg(page->entries().size())
                            .arg(page->entries().value(0).first.postId)
                            .arg(page->cards().size())));
    QCOMPARE(page->entries().first().second.ID, ids.at(1));
}

// N after N: every screen stays on the stack, but only the one on top keeps a
// drawn body; the first, shown again, is drawn anew at the place it was left.
void TstReadingPlace::coveredScreensGiveUpTheirBody()
{
    PageSingle *first = openPost(m_long);
    QVERIFY(first);
    QScrollBar *bar = first->scrollArea()->verticalScrollBar();
    QVERIFY(waitUntil([bar] { return bar->maximum() > 3000; }));
    // The whole body in place first: a place read while pieces above it are
    // still being put in place is one a loaded machine has moved past.
    QVERIFY(waitUntil([first] { return first->findChild<PostContentColumn *>()->isComplete(); }));
    bar->setValue(bar->maximum() / 2);
    xUI::settleLayouts(); // as the screen is seen (and as it is before it hides)
    const ReadingPlace left = first->currentPlace();
    QVERIFY(left.block > 0 && !left.finished);

    Navigator *nav = m_app->navigator();
    const int depth = nav->depth();
    constexpr int kPresses = 6;
    for (int i = 0; i < kPresses; ++i) {
        auto *top = qobject_cast<PageSingle *>(nav->currentWidget());
        QVERIFY(top);
        // The next post, or the previous one where the kind ends.
        QVERIFY(waitUntil([top] {
            return top->findChild<QWidget *>(QStringLiteral("nextPost")) || top->findChild<QWidget *>(QStringLiteral("previousPost"));
        }));
        const bool next = top->findChild<QWidget *>(QStringLiteral("nextPost"));
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : m_app.get();
        QTest::keyClick(target, next ? Qt::Key_N : Qt::Key_P);
        QVERIFY(waitUntil([nav, depth, i] { return nav->depth() == depth + i + 1; }));
        auto *opened = qobject_cast<PageSingle *>(nav->currentWidget());
        QVERIFY(opened && opened != top);
        QVERIFY(waitUntil([opened] { return opened->isPlaceRestored(); }));
    }
    const QList<PageSingle *> pages = m_app->findChildren<PageSingle *>();
    QCOMPARE(pages.size(), kPresses + 1);
    auto *top = qobject_cast<PageSingle *>(nav->currentWidget());
    QVERIFY(waitUntil([&pages, top] {
        return std::all_of(pages.cbegin(), pages.cend(), [top](PageSingle *p) { return p == top || p->isBodyReleased(); });
    }));
    // Drawn bodies: the top screen's only.
    const QList<PostContentColumn *> bodies = m_app->findChildren<PostContentColumn *>();
    QCOMPARE(bodies.size(), 1);
    QVERIFY(top->isAncestorOf(bodies.first()));
    for (HtmlView *view : m_app->findChildren<HtmlView *>())
        QVERIFY(!qobject_cast<PageSingle *>(view->window()) || top->isAncestorOf(view));

    // Back to the first: its place is what is shown when it says so.
    std::optional<ReadingPlace> shown;
    connect(
        first, &PageSingle::placeRestored, first, [first, &shown] { shown = first->currentPlace(); }, Qt::SingleShotConnection);
    for (int i = 0; i < kPresses; ++i)
        closeTop();
    QCOMPARE(nav->currentWidget(), first);
    QVERIFY(waitUntil([&shown] { return shown.has_value(); }));
    QVERIFY(!first->isBodyReleased());
    QCOMPARE(shown->block, left.block);
    QVERIFY2(shown->offset <= left.offset && left.offset - shown->offset < 120,
             qPrintable(QStringLiteral("%1 vs %2").arg(shown->offset).arg(left.offset)));
}

QTEST_MAIN(TstReadingPlace)
#include "tst_reading_place.moc"
