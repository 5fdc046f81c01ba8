// The reading screen: what it shows for a post, its copy and share texts, the
// picture rules, the author box, the neighbour cards, and redraws on changes.

#include "image-server.h"
#include "screen-world.h"

#include "catalogue/lookups.h"
#include "pictures/network-image.h"
#include "post/html-view.h"
#include "reading/component-author-box.h"
#include "reading/page-single.h"
#include "settings/user-pref.h"
#include "shell/links.h"
#include "shell/router.h"
#include "theme/theme-provider.h"
#include "velo-app.h"
#include "widgets/tiles.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QUrl>

#include <sqlite3.h>

namespace {
// The address comes from the build as a macro. The copy and share texts are compared with it plus
// "/id/" and the post's ID.
const QString kSite = QStringLiteral(VELO_TEST_SITE_ADDRESS);

// The ID of the post of `type` with the smallest (or largest) serial.
qint64 edgePostId(const QString &type, bool last)
{
    // The handle starts as null and is closed outside the if, because SQLite can hand back a
    // handle even when the open fails, and closing null does nothing.
    sqlite3 *db = nullptr;
    // 0 is what the caller gets when the file does not open or holds no post of this type.
    qint64 id = 0;
    if (sqlite3_open_v2(VELO_SMALL_ASSET_DB, &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // A sort direction cannot be bound as a parameter, so it is one of two fixed words put
        // into the text; the type is bound.
        const QByteArray sql = "SELECT ID FROM posts WHERE post_type = ? ORDER BY post_serial "
            + QByteArray(last ? "DESC" : "ASC") + " LIMIT 1";
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
        const QByteArray t = type.toUtf8();
        sqlite3_bind_text(stmt, 1, t.constData(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW)
            id = sqlite3_column_int64(stmt, 0);
        // The statement must go before the connection: sqlite3_close refuses to close while a
        // statement is still open.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return id;
}

// The smallest post the tests can work with. The nicename is not "not-found", so it counts as a
// known writer, and the picture address and original link stay unset for the tests that need them
// to add.
Post examplePost()
{
    Post post;
    post.ID = 42;
    post.postTitle = QStringLiteral("T");
    post.postType = QStringLiteral("post");
    post.postContent = QStringLiteral("<p>a</p><sep></sep><p>b</p>");
    post.author.displayName = QStringLiteral("A");
    post.author.userNicename = QStringLiteral("a");
    post.postDate = QStringLiteral("2021-03-05 09:30:00");
    return post;
}

void click(QWidget *w)
{
    // A failed QVERIFY returns from this helper alone. The test is marked as failed, but its next
    // lines still run.
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}
} // namespace

// The tests share one environment and one theme, but each gets its own app window. init() leaves a
// blank root page at depth 1, open() pushes the reading screen to depth 2, and a neighbour card
// goes to depth 3. Since the theme outlives the window, cleanup() has to put back what a test
// changed in it.
class TestSingle : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Fills m_env and hands back the theme. If this check fails, Qt Test runs none of the test
        // functions, so they may use m_theme unchecked.
        m_theme = openSharedWorld(m_env);
        QVERIFY(m_theme);
    }

    void cleanupTestCase() { m_env.reset(); }

    void init()
    {
        // The window is wider than the 550 column, which leaves free space at both sides for the
        // centring and background checks.
        m_app = shownRoot({900, 1000});
        QVERIFY(m_app);
        m_app->navigator()->setRoot(new QWidget, QStringLiteral("/"));
    }

    void cleanup()
    {
        m_notes.reset();
        m_app.reset();
        // The test hooks are global and may hold references to a test's local variables, so they
        // are dropped as soon as the test is over, failed or not.
        Util::setUrlOpenerForTests({});
        NetworkImage::setPictureSource({});
        // redrawsOnAppearanceChange leaves DARK BLUE and 18.25 behind. Both changes are awaited so
        // that the next window opens with the settled values.
        await(m_theme->changeTheme(QStringLiteral("LIGHT")));
        await(m_theme->changeFontSize(18));
    }

    // Share and copy put the texts of the post on the clipboard with their notices.
    void copyAndShare()
    {
        PageSingle *page = open(examplePost());
        m_notes = std::make_unique<RecordingNotifier>();
        const QString shortLink = kSite + QStringLiteral("/id/42");

        click(page->findChild<QWidget *>(QStringLiteral("copy")));
        // The body "<p>a</p><sep></sep><p>b</p>" comes out as "a***b": the separator turns into
        // three stars and the paragraph tags leave no line break. Title, author and short link
        // follow.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("T\n\na***b\n\nT\nBy A\n") + shortLink);
        click(page->findChild<QWidget *>(QStringLiteral("share")));
        // Sharing overwrites the clipboard, so the copied text had to be compared before this
        // click.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("T by A\n\n") + shortLink);
        QCOMPARE(m_notes->notices,
                 (QStringList{QStringLiteral("Full content copied!"), QStringLiteral("URL copied in clipboard!")}));
    }

    // Every piece in its place, in order, and the column centred at 550.
    void layoutAndOrder()
    {
        Post post = *await(Methods::getSingleByID(edgePostId(QStringLiteral("poem"), false)));
        PageSingle *page = open(post);
        QWidget *body = page->scrollArea()->widget();
        const QStringList order = {QStringLiteral("postSerial"),   QStringLiteral("postTitle"),
                                   QStringLiteral("authorRow"),    QStringLiteral("dateRow"),
                                   QStringLiteral("actionTiles"),  QStringLiteral("postContent"),
                                   QStringLiteral("authorBox"),    QStringLiteral("nextSlot")};
        // Starts below zero so that a first piece at y 0 passes. The comparison is strict, so two
        // pieces at the same height fail.
        int lastY = -1;
        for (const QString &name : order) {
            auto *w = body->findChild<QWidget *>(name);
            QVERIFY2(w, qPrintable(name));
            // The pieces may sit in different parents, so their own y() values cannot be compared;
            // mapping to the body gives one common scale.
            const int y = w->mapTo(body, QPoint(0, 0)).y();
            QVERIFY2(y > lastY, qPrintable(name));
            lastY = y;
        }
        auto *title = body->findChild<QLabel *>(QStringLiteral("postTitle"));
        QCOMPARE(title->font().bold(), true);
        QCOMPARE(title->font().family(), m_theme->contentFont());

        const int viewport = page->scrollArea()->viewport()->width();
        auto *content = body->findChild<QWidget *>(QStringLiteral("postContent"));
        const QRect r(content->mapTo(body, QPoint(0, 0)), content->size());
        QCOMPARE(r.width(), 550 - 20);
        // QRect::right() is left + width - 1, hence the extra 1. In a viewport of 900 a column of
        // 530 starts at 185 and ends at 714, leaving 900 - 714 - 1 = 185 on the right. One pixel
        // is allowed for an odd remainder.
        QVERIFY(qAbs(r.left() - (viewport - r.right() - 1)) <= 1); // centred
        const auto tiles = body->findChild<QWidget *>(QStringLiteral("actionTiles"))->findChildren<xCardTile *>();
        QCOMPARE(tiles.size(), 2);
        // Two tiles share the column: 550 / 2 - 10 = 265 for each.
        QCOMPARE(tiles.at(0)->width(), 550 / 2 - 10);
        // The page is the one thing that scrolls; the post's body must not bring a scroll area of
        // its own.
        QCOMPARE(page->findChildren<QScrollArea *>().size(), 1);
    }

    // The post's picture shows only with an address and loadImage on; pictures
    // of the body load either way.
    void picture_data()
    {
        QTest::addColumn<bool>("withAddress");
        QTest::addColumn<bool>("loadImage");
        QTest::addColumn<bool>("shown");
        QTest::newRow("no address, loading on") << false << true << false;
        QTest::newRow("address, loading off") << true << false << false;
        QTest::newRow("address, loading on") << true << true << true;
    }

    void picture()
    {
        QFETCH(bool, withAddress);
        QFETCH(bool, loadImage);
        QFETCH(bool, shown);
        // The value goes into the preferences first, since changeLoadImage takes no argument, and
        // both come before the page is built.
        UserPref::prefs().setValue(QStringLiteral("load_image"), loadImage);
        await(m_theme->changeLoadImage());
        ImageServer server;
        Post post = examplePost();
        post.thumbnailUrl = withAddress ? server.url(QStringLiteral("ok-thumb.png")) : QString();
        post.postContent = QStringLiteral("<p>a</p><img src=\"%1\"><p>b</p>").arg(server.url(QStringLiteral("ok-inbody.png")));
        PageSingle *page = open(post);

        QCOMPARE(page->findChild<QWidget *>(QStringLiteral("postImage")) != nullptr, shown);
        auto *bodyImage = page->findChild<QWidget *>(QStringLiteral("bodyImage"))->findChild<NetworkImage *>();
        QVERIFY(bodyImage);
        // This wait also serves the check below. Once the body picture has made its way from the
        // server, a thumbnail request would have had time to show up; without the wait, a count of
        // 0 would prove little.
        QTRY_COMPARE(bodyImage->state(), NetworkImage::State::Loaded);
        if (shown)
            QTRY_VERIFY(server.hits(QStringLiteral("ok-thumb.png")) > 0);
        else
            QCOMPARE(server.hits(QStringLiteral("ok-thumb.png")), 0);
    }

    // A body picture fills the 300 × 250 box's width: a narrower one is scaled
    // up, a taller one is cut at top and bottom.
    void bodyPictureFitsWidth_data()
    {
        // The scale is 300 divided by the natural width. 100 × 50 grows three times to 300 × 150,
        // 600 × 400 halves to 300 × 200, and 100 × 200 grows to 300 × 600, of which the 250 high
        // box cuts off 175 at the top and 175 at the bottom.
        QTest::addColumn<QSize>("natural");
        QTest::addColumn<QSize>("shown");
        QTest::newRow("narrow") << QSize(100, 50) << QSize(300, 150);
        QTest::newRow("wide") << QSize(600, 400) << QSize(300, 200);
        QTest::newRow("tall") << QSize(100, 200) << QSize(300, 600);
    }

    void bodyPictureFitsWidth()
    {
        QFETCH(QSize, natural);
        QFETCH(QSize, shown);
        // Answers any address with a plain red picture, so no server is needed. The size is
        // captured by value because the source stays installed until cleanup().
        NetworkImage::setPictureSource([natural](const QString &) {
            QPixmap picture(natural);
            picture.fill(Qt::red);
            return picture;
        });
        Post post = examplePost();
        // The size in the address makes it differ from row to row, so a picture remembered by
        // address could not stand in for the next one.
        const QString src = QStringLiteral("https://pictures.example/%1x%2.png").arg(natural.width()).arg(natural.height());
        post.postContent = QStringLiteral("<p>a</p><img src=\"%1\"><p>b</p>").arg(src);
        PageSingle *page = open(post);
        auto *image = page->findChild<QWidget *>(QStringLiteral("bodyImage"))->findChild<NetworkImage *>();
        QVERIFY(image);
        QTRY_COMPARE(image->state(), NetworkImage::State::Loaded);
        QCOMPARE(image->size(), QSize(300, 250));
        // imageRect() is the whole scaled picture and may be larger than the widget, as in the
        // tall row.
        QCOMPARE(image->imageRect().size(), shown);
        // Half of 250 is 125, but QRect::center() rounds: the tall picture spans -175 to 424 and
        // gives 124.
        QVERIFY(qAbs(image->imageRect().center().y() - 125) <= 1);
        const QImage shot = image->grab().toImage();
        // Probes both side edges at mid height. A 100 wide picture left at its own size would
        // cover only 100 to 199 and miss both points.
        QCOMPARE(shot.pixelColor(1, 125), QColor(Qt::red));
        QCOMPARE(shot.pixelColor(298, 125), QColor(Qt::red));
    }

    // At the narrowest window a long date and reading time stay whole inside
    // their row; where both do not fit on one line the reading time wraps below.
    void dateRowWraps()
    {
        m_app->resize(450, 1000);
        // Lets the new window size take effect before the page is laid out in it.
        QCoreApplication::processEvents();
        Post post = examplePost();
        post.postDate = QStringLiteral("2023-09-30 10:00:00");
        post.postEstimated = 120;
        PageSingle *page = open(post);
        auto *row = page->findChild<QWidget *>(QStringLiteral("dateRow"));
        QVERIFY(row);
        auto *date = row->findChild<QWidget *>(QStringLiteral("postDate"));
        auto *estimated = row->findChild<QWidget *>(QStringLiteral("postEstimated"));
        QVERIFY(date && estimated);
        for (QLabel *label : row->findChildren<QLabel *>()) {
            const QRect r(label->mapTo(row, QPoint(0, 0)), label->size());
            QVERIFY2(row->rect().contains(r), qPrintable(label->text()));
            // A label can lie inside the row and still cut its text, so its width is also measured
            // against the text in its own font.
            QVERIFY(label->width() >= QFontMetrics(label->font()).horizontalAdvance(label->text()));
        }
        const QMargins m = row->layout()->contentsMargins();
        // Wide enough for the wider of the two labels with 5 pixels to spare, so each fits alone
        // but not both side by side. The layout is given this width directly, without going
        // through the window.
        const int narrow = m.left() + m.right() + qMax(date->sizeHint().width(), estimated->sizeHint().width()) + 5;
        row->layout()->setGeometry(QRect(0, 0, narrow, row->layout()->heightForWidth(narrow)));
        QVERIFY(estimated->y() >= date->y() + date->height());
        QVERIFY(row->layout()->heightForWidth(narrow) >= date->height() + estimated->height());
    }

    // "Unknown Author" for the placeholder writer, and no author row; the
    // original link from three characters on.
    void authorBox_data()
    {
        // Two and three characters lie on either side of the border from which the original link
        // is shown.
        QTest::addColumn<QString>("nicename");
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("linkShown");
        QTest::newRow("writer, link of 2") << "a" << "ab" << false;
        QTest::newRow("writer, link of 3") << "a" << "abc" << true;
        QTest::newRow("placeholder writer, no link") << "not-found" << "" << false;
    }

    void authorBox()
    {
        QFETCH(QString, nicename);
        QFETCH(QString, link);
        QFETCH(bool, linkShown);
        Post post = examplePost();
        post.author.userNicename = nicename;
        post.originalContentLink = link;
        PageSingle *page = open(post);
        auto *box = page->findChild<AuthorBox *>();
        QVERIFY(box);
        QCOMPARE(box->findChild<QWidget *>(QStringLiteral("originalContentLink")) != nullptr, linkShown);
        auto *name = box->findChild<QWidget *>(QStringLiteral("authorName"));
        QVERIFY(name);
        // The nicename decides, not the display name: the post still says "A" here, yet the box
        // must show "Unknown Author".
        const bool unknown = nicename == QLatin1String("not-found");
        QCOMPARE(page->findChild<QWidget *>(QStringLiteral("authorRow")) == nullptr, unknown);
        // For a known writer "authorName" is a tappable xInk with the label inside; for the
        // placeholder the named widget is the label itself.
        auto *label = unknown ? qobject_cast<QLabel *>(name) : name->findChild<QLabel *>();
        QVERIFY(label);
        QCOMPARE(label->text(), unknown ? QStringLiteral("Unknown Author") : QStringLiteral("A"));
        QCOMPARE(qobject_cast<xInk *>(name) != nullptr, !unknown); // the placeholder is not tappable
    }

    void originalLinkOpens()
    {
        Post post = examplePost();
        post.originalContentLink = QStringLiteral("https://elsewhere.example/first");
        PageSingle *page = open(post);
        QStringList opened;
        // The opener writes into a local list by reference; cleanup() removes it once the test has
        // returned.
        Util::setUrlOpenerForTests([&opened](const QUrl &url) {
            opened << url.toString();
            return true;
        });
        click(page->findChild<QWidget *>(QStringLiteral("originalContentLink")));
        QTRY_COMPARE(opened, QStringList{post.originalContentLink});
    }

    // No "Previous" on the first post of a kind, no "Next" on the last; a
    // neighbour card opens its post on top, and back returns.
    void neighbours_data()
    {
        QTest::addColumn<bool>("last");
        QTest::newRow("first") << false;
        QTest::newRow("last") << true;
    }

    void neighbours()
    {
        QFETCH(bool, last);
        Post post = *await(Methods::getSingleByID(edgePostId(QStringLiteral("poem"), last)));
        PageSingle *page = open(post);
        const QString present = last ? QStringLiteral("previousPost") : QStringLiteral("nextPost");
        const QString absent = last ? QStringLiteral("nextPost") : QStringLiteral("previousPost");
        // The cards come in after the page opens. Waiting for the expected one first gives the
        // next check its meaning, since before that both would be missing.
        QTRY_VERIFY(page->findChild<xCardTile *>(present));
        QVERIFY(!page->findChild<xCardTile *>(absent));
        auto *card = page->findChild<xCardTile *>(present);
        const QStringList texts = [card] {
            QStringList out;
            for (QLabel *l : card->findChildren<QLabel *>())
                out << l->text();
            return out;
        }();
        QVERIFY(texts.contains(last ? QStringLiteral("Previous") : QStringLiteral("Next")));

        Navigator *nav = m_app->navigator();
        click(card->tile());
        QTRY_COMPARE(nav->depth(), 3);
        auto *neighbour = qobject_cast<PageSingle *>(nav->currentWidget());
        QVERIFY(neighbour);
        QCOMPARE(neighbour->post().postType, post.postType);
        // The neighbour is exactly one serial away: one less for the last poem, one more for the
        // first.
        QCOMPARE(neighbour->post().postSerial, post.postSerial + (last ? -1 : 1));
        nav->pop();
        // Compares the pointers, so back must return to the same page object and not to a new one
        // for the same post.
        QCOMPARE(nav->currentWidget(), page);
    }

    // A theme or size change redraws the open screen: new colours, the body
    // at the new size and the title at 1.3 times it, the place kept.
    void redrawsOnAppearanceChange()
    {
        Post post = *await(Methods::getSingleByID(1732)); // a long body
        PageSingle *page = open(post);
        QScrollBar *bar = page->scrollArea()->verticalScrollBar();
        // A scroll bar clamps its value to the maximum, so a short body would make the position of
        // 800 meaningless.
        QVERIFY(bar->maximum() > 1000);
        bar->setValue(800);
        // Builds are counted from here, so that exactly one rebuild per change can be asked for.
        const int builds = page->buildCount();

        await(m_theme->changeTheme(QStringLiteral("DARK BLUE")));
        QCOMPARE(page->buildCount(), builds + 1);
        QCOMPARE(bar->value(), 800);
        const QImage shot = page->grab().toImage();
        // Two pixels from the left edge is outside the centred column, so this point shows the
        // page's background.
        QCOMPARE(shot.pixelColor(2, shot.height() - 2), m_theme->palette().backgroundCard);

        await(m_theme->changeFontSize(18.25));
        auto *title = page->findChild<QLabel *>(QStringLiteral("postTitle"));
        // 18.25 × 1.3 = 23.725. The expected size goes through fontOfSize() as well, so any
        // rounding done there is the same on both sides.
        QCOMPARE(title->font().pointSizeF(), m_theme->fontOfSize(18.25 * 1.3).pointSizeF());
        QCOMPARE(page->buildCount(), builds + 2);
    }

private:
    // Opens a post through the app's own route and waits for the page. It counts on the root page
    // from init() being alone at depth 1, and returns null when depth 2 is not reached in time or
    // the top page is not a PageSingle.
    PageSingle *open(const Post &post)
    {
        Navigator *nav = m_app->navigator();
        xRoute::single(nav, post);
        if (!QTest::qWaitFor([nav] { return nav->depth() == 2; }))
            return nullptr;
        auto *page = qobject_cast<PageSingle *>(nav->currentWidget());
        QCoreApplication::processEvents(); // laid out at the window's size
        return page;
    }

    // Members are destroyed in reverse order, so the notifier and the app go before the
    // environment, as they do in cleanup().
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<VeloApp> m_app;
    std::unique_ptr<RecordingNotifier> m_notes;
    ThemeProvider *m_theme = nullptr;
};

QTEST_MAIN(TestSingle)
#include "tst_single.moc"
