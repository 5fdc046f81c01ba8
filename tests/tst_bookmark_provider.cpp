// The shared bookmark state over a real bookmark.db.

#include "bookmarks/bookmark-provider.h"
#include "storage/connections.h"
#include "test-env.h"
#include "tst_bookmark_util.h"

#include <QPointer>
#include <QtTest>

#include <memory>

using namespace BookmarkTest;

namespace {
// Awaits a task, then notes its label, so a test can see which finished first.
QCoro::Task<> noteWhenDone(QCoro::Task<> task, QStringList *finished, QString label)
{
    co_await std::move(task);
    finished->append(label);
}

// Goes through the shared connection like a load does, so its statement is
// queued behind those of the calls made before it.
QCoro::Task<> deleteAllFolders()
{
    DatabasePtr db = co_await Repo::dbBookmark();
    co_await db->execute(QStringLiteral("DELETE FROM folders"));
}
} // namespace

class TstBookmarkProvider : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void firstLoadNotifiesAndEndsLoading();
    void loadReplacesFolders();
    void lastLoadToCompleteWins();
    void loadAddBookmarkData();
    void destroyedWhileLoading();
    void sharedInstance();

private:
    std::unique_ptr<TestEnv> env_;
};

void TstBookmarkProvider::init()
{
    env_ = std::make_unique<TestEnv>();
}

void TstBookmarkProvider::cleanup()
{
    env_.reset();
}

void TstBookmarkProvider::firstLoadNotifiesAndEndsLoading()
{
    storeFolder(QStringLiteral("open"), true, {182, 231});
    storeFolder(QStringLiteral("shut"), false, {285});

    BookmarkProvider provider;
    QSignalSpy changed(&provider, &BookmarkProvider::changed);
    QVERIFY(provider.isLoading());
    QVERIFY(provider.folders().isEmpty());
    QVERIFY(!provider.addBookmarkData());

    QVERIFY(waitUntil([&] { return !provider.isLoading(); }));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(namesOf(provider.folders()), (QStringList{QStringLiteral("shut"), QStringLiteral("open")}));
    QVERIFY(provider.folders().first().items.isEmpty());
    QCOMPARE(postIdsOf(provider.folders().last()), (IdList{231, 182}));
}

void TstBookmarkProvider::loadReplacesFolders()
{
    BookmarkProvider provider;
    QVERIFY(waitUntil([&] { return !provider.isLoading(); }));
    QVERIFY(provider.folders().isEmpty());

    storeFolder(QStringLiteral("new"));
    QSignalSpy changed(&provider, &BookmarkProvider::changed);
    await(provider.load());
    QCOMPARE(changed.size(), 1);
    QCOMPARE(namesOf(provider.folders()), QStringList{QStringLiteral("new")});
    QVERIFY(!provider.isLoading());
}

void TstBookmarkProvider::lastLoadToCompleteWins()
{
    // The older load reads the three folders before they are deleted; the newer
    // one reads after. Which of the two completes last depends on how their
    // statements interleave on the connection (the older needs more of them),
    // so the test reads the order off and checks that the answer of the load
    // that completed last is the one kept, whichever it was.
    for (const QString &name : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
        storeFolder(name, true, {182});
    BookmarkProvider provider;
    QVERIFY(waitUntil([&] { return !provider.isLoading(); }));
    QCOMPARE(provider.folders().size(), qsizetype(3));

    QList<qsizetype> seen; // folder count at each notification
    connect(&provider, &BookmarkProvider::changed, this, [&] { seen << provider.folders().size(); });
    QStringList finished;
    auto older = noteWhenDone(provider.load(), &finished, QStringLiteral("older"));
    auto wipe = deleteAllFolders();
    auto newer = noteWhenDone(provider.load(), &finished, QStringLiteral("newer"));
    await(std::move(older));
    await(std::move(wipe));
    await(std::move(newer));

    QCOMPARE(finished.size(), 2);
    const auto answerOf = [](const QString &load) { return qsizetype(load == QLatin1String("older") ? 3 : 0); };
    QCOMPARE(seen, (QList<qsizetype>{answerOf(finished.at(0)), answerOf(finished.at(1))}));
    QCOMPARE(provider.folders().size(), answerOf(finished.at(1)));
}

void TstBookmarkProvider::loadAddBookmarkData()
{
    storeFolder(QStringLiteral("with 182"), false, {182});
    storeFolder(QStringLiteral("with 231"), true, {231});
    BookmarkProvider provider;
    QVERIFY(waitUntil([&] { return !provider.isLoading(); }));

    QSignalSpy changed(&provider, &BookmarkProvider::changed);
    // Two overlapping loads for different posts: the answer kept says which post it is for.
    auto first = provider.loadAddBookmarkData(182);
    auto second = provider.loadAddBookmarkData(231);
    await(std::move(first));
    await(std::move(second));
    QCOMPARE(changed.size(), 2);
    const std::optional<AddBookmarkData> data = provider.addBookmarkData();
    QVERIFY(data);
    QCOMPARE(data->postId, qint64(231));
    QCOMPARE(namesOf(data->folders), (QStringList{QStringLiteral("with 231"), QStringLiteral("with 182")}));
    QCOMPARE(data->contains, (QList<bool>{true, false}));
    QVERIFY(data->folders.first().items.isEmpty());
}

void TstBookmarkProvider::destroyedWhileLoading()
{
    storeFolder(QStringLiteral("open"), true, {182});
    QPointer<BookmarkProvider> provider = new BookmarkProvider;
    auto pending = provider->load();
    delete provider;
    // Both loads finish after the provider is gone and must leave it alone.
    await(std::move(pending));
    QCOMPARE(await(Folder::getAll()).size(), qsizetype(1));
}

void TstBookmarkProvider::sharedInstance()
{
    BookmarkProvider *shared = BookmarkProvider::of();
    QVERIFY(shared);
    QCOMPARE(BookmarkProvider::of(), shared);
    // Created on first use, it has started loading by itself.
    QVERIFY(waitUntil([&] { return !shared->isLoading(); }));
}

QTEST_GUILESS_MAIN(TstBookmarkProvider)
#include "tst_bookmark_provider.moc"
