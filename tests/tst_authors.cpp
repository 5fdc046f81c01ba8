// The writer screens: the list with its counts and filter (desktop timer and
// phone submit, no match, nobody at all, latest filter wins), a writer's pages
// and titles, and every writer name leading to the writer's screen except
// inside that writer's own listing.

#include "content-fixture.h"
#include "held-answer.h"
#include "screen-world.h"

#include "base/bengali-digits.h"
#include "bookmarks/bookmark-provider.h"
#include "browse/component-archive.h"
#include "browse/page-author-list.h"
#include "browse/page-single-author.h"
#include "catalogue/queries.h"
#include "highlights/highlight-provider.h"
#include "reading/component-author-box.h"
#include "reading/page-single.h"
#include "settings/os-specific.h"
#include "shell/loading-scaffold.h"
#include "shell/route-args.h"
#include "shell/router.h"
#include "theme/theme-provider.h"
#include "widgets/input-box.h"
#include "widgets/tiles.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {
// Name and count as each writer card shows them.
QStringList cardTexts(const PageAuthorList *page)
{
    QStringList out;
    for (xCardTile *card : page->cards()) {
        QStringList labels;
        for (const QLabel *label : card->findChildren<QLabel *>())
            labels << label->text();
        out << labels.join(QLatin1Char('|'));
    }
    return out;
}

// The same, computed straight from the content file.
QStringList expectedTexts(const QString &filter = QString())
{
    QString sql = QStringLiteral("SELECT u.display_name || '|' || COUNT(p.ID) FROM users u JOIN posts p ON "
                                 "p.post_author = u.ID ");
    QVariantList args;
    if (!filter.isEmpty()) {
        sql += QStringLiteral("WHERE u.display_name LIKE ? OR u.user_nicename LIKE ? ");
        args << QString(QLatin1Char('%') + filter + QLatin1Char('%')) << QString(QLatin1Char('%') + filter + QLatin1Char('%'));
    }
    sql += QStringLiteral("GROUP BY u.ID ORDER BY u.display_name");
    QStringList out;
    for (const QVariant &row : directColumn(QStringLiteral(VELO_SMALL_ASSET_DB), sql, args)) {
        const QString text = row.toString();
        const qsizetype bar = text.lastIndexOf(QLatin1Char('|'));
        out << text.left(bar + 1) + t_num(text.mid(bar + 1).toInt());
    }
    return out;
}

// Whether a widget of that name is on screen (replaced ones may linger hidden
// until deleted).
bool showing(const QWidget *root, const QString &name)
{
    const QList<QWidget *> found = root->findChildren<QWidget *>(name);
    return std::any_of(found.cbegin(), found.cend(), [](const QWidget *w) { return w->isVisible(); });
}

Post writersPost(qint64 authorId)
{
    Post post;
    post.ID = 77;
    post.postType = QStringLiteral("post");
    post.postTitle = QStringLiteral("শিরোনাম");
    post.author.ID = authorId;
    post.author.displayName = QStringLiteral("হাসান করিম");
    post.author.userNicename = QStringLiteral("hasan-karim");
    return post;
}

// Types `text` a character at a time (each one a change of the text).
void type(QLineEdit *edit, const QString &text)
{
    for (const QChar c : text)
        edit->insert(QString(c));
}

void click(QWidget *w)
{
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}
} // namespace

class TestAuthors : public QObject {
    Q_OBJECT

private:
    template<typename Screen>
    Screen *show(Screen *screen)
    {
        m_nav = std::make_unique<Navigator>();
        m_nav->setRoot(screen, QStringLiteral("/"));
        m_nav->resize(1000, 800);
        m_nav->show();
        return screen;
    }
    PageAuthorList *openList(PageAuthorList::AuthorsQuery query = {})
    {
        return show(new PageAuthorList(m_theme.get(), std::move(query)));
    }
    static bool settled(PageAuthorList *page) { return !page->isLoading(); }
    // Records the writer screens pushed.
    void recordWriterPushes()
    {
        xRoute::setRouteForTests(QStringLiteral("/single-author"), [this](const QVariant &arg) -> QWidget * {
            m_pushed << arg.value<ArgsOfSingleAuthorPage>().author;
            return new QWidget;
        });
    }

    QTemporaryDir m_dir;
    QString m_fixture;
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<ThemeProvider> m_theme;
    std::unique_ptr<Navigator> m_nav;
    QList<Author> m_pushed;

private Q_SLOTS:
    void initTestCase()
    {
        // Writers of exactly nine and ten posts, which the small content lacks.
        m_fixture = m_dir.filePath(QStringLiteral("writers.db"));
        ContentFixture f(m_fixture);
        f.addAuthor(2, QStringLiteral("নয় লেখা"), QStringLiteral("nine"));
        f.addAuthor(3, QStringLiteral("দশ লেখা"), QStringLiteral("ten"));
        for (int i = 0; i < 19; ++i) {
            FixturePost p;
            p.id = 100 + i;
            p.serial = i + 1;
            p.author = i < 9 ? 2 : 3;
            f.addPost(p);
        }
    }
    void init()
    {
        QVERIFY(openOwnWorld(m_env, m_theme));
        m_pushed.clear();
    }
    void cleanup() { closeOwnWorld(m_nav, m_theme, m_env); }

    // Only writers with posts, by display name, counts in Bengali digits; a
    // tap opens the writer.
    void writerList()
    {
        recordWriterPushes();
        PageAuthorList *page = openList();
        QCOMPARE(page->scaffold()->title(), QStringLiteral("লেখকগণ"));
        QVERIFY(waitUntil([page] { return settled(page); }));
        const QStringList expected = expectedTexts();
        QCOMPARE(expected.size(), 18); // two of the twenty have no posts
        QVERIFY(expected.contains(QStringLiteral("হাসান করিম|১২")));
        QCOMPARE(cardTexts(page), expected);
        QCOMPARE(page->requestCount(), 1);

        xCardTile *card = page->cards().at(3);
        click(card->tile());
        QTRY_COMPARE(m_pushed.size(), 1);
        QCOMPARE(m_pushed.first(), page->authors().at(3));
        QVERIFY(m_pushed.first().postCount > 0);
    }

    // Desktops follow typing 200 ms after the last change, phones only the
    // submit. A filter that matches nobody brings the whole list back, the
    // filter staying in the box.
    void filter_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("matches");
        QTest::newRow("desktop, by display name") << QStringLiteral("linux") << QStringLiteral("হক") << true;
        QTest::newRow("desktop, by short name") << QStringLiteral("linux") << QStringLiteral("karim") << true;
        QTest::newRow("desktop, no match") << QStringLiteral("linux") << QStringLiteral("zzq") << false;
        QTest::newRow("phone, by display name") << QStringLiteral("android") << QStringLiteral("হক") << true;
        QTest::newRow("phone, no match") << QStringLiteral("android") << QStringLiteral("zzq") << false;
    }
    void filter()
    {
        QFETCH(QString, platform);
        QFETCH(QString, filter);
        QFETCH(bool, matches);
        OS::setNameForTests(platform);
        const bool desktop = platform == QLatin1String("linux");
        PageAuthorList *page = openList();
        QVERIFY(waitUntil([page] { return settled(page); }));
        type(page->input()->controller(), filter);
        QCOMPARE(page->isTypingTimerActive(), desktop);
        if (desktop) {
            QVERIFY(waitUntil([page] { return page->requestCount() > 1; }));
        } else {
            QTest::qWait(350); // well past the desktop's delay: still nothing asked
            QVERIFY(page->requestCount() <= 1);
        }
        if (!desktop)
            QTest::keyClick(page->input()->controller(), Qt::Key_Return);
        QVERIFY(waitUntil([page] { return settled(page); }));
        if (matches) {
            QVERIFY(!expectedTexts(filter).isEmpty());
            QCOMPARE(cardTexts(page), expectedTexts(filter));
            QCOMPARE(page->requestCount(), 2);
        } else {
            QVERIFY(waitUntil([page] { return page->requestCount() == 3 && settled(page); }));
            QCOMPARE(cardTexts(page), expectedTexts());
            QCOMPARE(page->input()->text(), filter);
        }
        QTest::qWait(100);
        QCOMPARE(page->requestCount(), matches ? 2 : 3);
    }

    // When nobody has a post (or the list cannot be read), the empty answer
    // is shown and not asked for again and again.
    void noWritersAsksOnce_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("empty answer") << false;
        QTest::newRow("failing query") << true;
    }
    void noWritersAsksOnce()
    {
        QFETCH(bool, fails);
        PageAuthorList *page = openList([fails](QString) -> QCoro::Task<QList<Author>> {
            if (fails)
                throw std::runtime_error("no such table: users");
            co_return QList<Author>{};
        });
        QVERIFY(waitUntil([page] { return settled(page); }));
        QTest::qWait(100);
        QCOMPARE(page->requestCount(), 1);
        QVERIFY(page->cards().isEmpty());
        QVERIFY(!showing(page, QStringLiteral("authorsLoading")));
        // A theme change redraws without asking again.
        await(m_theme->changeTheme(QStringLiteral("DARK")));
        QCOMPARE(page->requestCount(), 1);
    }

    // An older filter's late answer never replaces the newer one's.
    void latestFilterWins()
    {
        auto hold = std::make_shared<Hold>();
        PageAuthorList *page = openList([hold](QString filter) -> QCoro::Task<QList<Author>> {
            if (filter == QStringLiteral("হ"))
                return heldBack(hold, Methods::getAuthors(filter));
            return Methods::getAuthors(filter);
        });
        QVERIFY(waitUntil([page] { return settled(page); }));
        page->getAuthors(QStringLiteral("হ"));
        page->getAuthors(QStringLiteral("হক"));
        QVERIFY(waitUntil([page] { return settled(page); }));
        QCOMPARE(cardTexts(page), expectedTexts(QStringLiteral("হক")));
        hold->released = true;
        QVERIFY(waitUntil([hold] { return hold->answered; }));
        QCoreApplication::processEvents();
        QCOMPARE(cardTexts(page), expectedTexts(QStringLiteral("হক")));
    }

    // Nine posts make one page, ten make two; the title follows the page.
    void writerPages_data()
    {
        QTest::addColumn<qint64>("writer");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("pages");
        QTest::newRow("nine posts") << qint64(2) << QStringLiteral("নয় লেখা") << QList<int>{1};
        QTest::newRow("ten posts") << qint64(3) << QStringLiteral("দশ লেখা") << QList<int>{1, 2};
    }
    void writerPages()
    {
        QFETCH(qint64, writer);
        QFETCH(QString, name);
        QFETCH(QList<int>, pages);
        m_env = std::make_unique<TestEnv>(m_fixture);
        Author author;
        author.ID = writer;
        author.displayName = name;
        auto *page = show(new PageSingleAuthor(author, m_theme.get()));
        QCOMPARE(page->title(), name);
        QVERIFY(page->listing()->cards().isEmpty());
        QVERIFY(waitUntil([page] { return page->archive().totalPosts > 0; }));
        const QString title = QStringLiteral("লেখক - ") + name;
        QCOMPARE(page->title(), title);
        QCOMPARE(page->listing()->cards().size(), 9);
        QList<int> shown;
        for (PaginationButton *b : page->listing()->pageButtons())
            shown << b->thePage();
        QCOMPARE(shown, pages);
        QVERIFY(page->listing()->pageButtons().first()->isCurrent());
        if (pages.size() < 2)
            return;
        page->listing()->pageButtons().at(1)->tap();
        QVERIFY(waitUntil([page] { return page->archive().currentPage == 2; }));
        QCOMPARE(page->title(), QStringLiteral("পৃষ্ঠা ২, ") + title);
        QCOMPARE(page->listing()->cards().size(), 1);
    }

    // Every writer name opens the writer, except on the cards of the writer's
    // own listing.
    void writerNamesLead_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("opens");
        QTest::newRow("card of a kind") << QStringLiteral("post") << true;
        QTest::newRow("search card") << QStringLiteral("search") << true;
        QTest::newRow("card in the writer's listing") << QStringLiteral("author") << false;
        QTest::newRow("reading screen author row") << QStringLiteral("authorRow") << true;
        QTest::newRow("author box") << QStringLiteral("authorName") << true;
    }
    void writerNamesLead()
    {
        QFETCH(QString, where);
        QFETCH(bool, opens);
        recordWriterPushes();
        xRoute::setRouteForTests(QStringLiteral("/single"), [](const QVariant &) { return new QWidget; });
        const Post post = writersPost(5);
        QWidget *name = nullptr;
        if (where == QLatin1String("authorRow") || where == QLatin1String("authorName")) {
            auto *single = show(new PageSingle(post, m_theme.get(), BookmarkProvider::of(), HighlightProvider::of()));
            name = single->findChild<QWidget *>(where);
        } else {
            const ArchivePage kind = where == QLatin1String("post")     ? ArchivePage::post
                                   : where == QLatin1String("search") ? ArchivePage::search
                                                                      : ArchivePage::author;
            auto *card = show(new CardArchive(m_theme.get(), post, kind));
            name = card->findChild<QWidget *>(QStringLiteral("postAuthor"));
        }
        QVERIFY(name);
        QVERIFY(QTest::qWaitForWindowExposed(name->window()));
        click(name);
        if (opens) {
            QTRY_COMPARE(m_pushed.size(), 1);
            QCOMPARE(m_pushed.first(), post.author);
        } else {
            // The tap goes to the card under it: the post opens, not the writer.
            QTRY_COMPARE(m_nav->depth(), 2);
            QCOMPARE(m_nav->currentRoute(), QStringLiteral("/single"));
            QVERIFY(m_pushed.isEmpty());
        }
    }

    // The real routes: the writer list and a writer's screen from the table.
    void routes()
    {
        QWidget *list = xRoute::build(QStringLiteral("/author"));
        QVERIFY(qobject_cast<PageAuthorList *>(list));
        delete list;
        QVERIFY(!xRoute::build(QStringLiteral("/single-author")));
        QWidget *writer = xRoute::build(QStringLiteral("/single-author"),
                                        QVariant::fromValue(ArgsOfSingleAuthorPage{writersPost(5).author}));
        QVERIFY(qobject_cast<PageSingleAuthor *>(writer));
        delete writer;
    }
};

QTEST_MAIN(TestAuthors)
#include "tst_authors.moc"
