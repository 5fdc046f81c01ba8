/*
 * Works out what a listing page shows around its posts: the row of page buttons and the Bengali
 * count line. The constructor fills the fields and then has setPages derive the buttons from them,
 * so code that later changes the current page, the totals or the kind must call setPages again.
 * The count line is built on request from the two lookup tables, the first of which is also read
 * backwards, from kind to post type.
 */
#include "catalogue/archive.h"

#include "base/bengali-digits.h"
#include "site/site-config.h"

#include <QCoreApplication>

const QHash<QString, ArchivePage> &ArchivePages()
{
    static const QHash<QString, ArchivePage> pages{
        {QStringLiteral("post"), ArchivePage::post},
        {QStringLiteral("poster"), ArchivePage::poster},
        {QStringLiteral("gallery"), ArchivePage::gallery},
        {QStringLiteral("history"), ArchivePage::history},
        {QStringLiteral("pearl"), ArchivePage::pearl},
        {QStringLiteral("series"), ArchivePage::series},
        {QStringLiteral("parenting"), ArchivePage::parenting},
        {QStringLiteral("poem"), ArchivePage::poem},
        {QStringLiteral("drive"), ArchivePage::drive},
    };
    return pages;
}

const QHash<QString, QString> &ArchiveCountBivokti()
{
    // The endings are stored untranslated and only marked for extraction; contentCountStr
    // translates them at each use.
    static const QHash<QString, QString> endings{
        {QStringLiteral("post"), QStringLiteral(QT_TRANSLATE_NOOP("Archive", "য়"))},
        {QStringLiteral("poster"), QStringLiteral(QT_TRANSLATE_NOOP("Archive", "ে"))},
        {QStringLiteral("gallery"), QStringLiteral(QT_TRANSLATE_NOOP("Archive", "তে"))},
        {QStringLiteral("history"), QStringLiteral(QT_TRANSLATE_NOOP("Archive", "য়"))},
        {QStringLiteral("pearl"), QStringLiteral(QT_TRANSLATE_NOOP("Archive", "য়"))},
        {QStringLiteral("series"), QStringLiteral(QT_TRANSLATE_NOOP("Archive", "ে"))},
        {QStringLiteral("parenting"), QStringLiteral(QT_TRANSLATE_NOOP("Archive", "-এ"))},
        {QStringLiteral("poem"), QStringLiteral(QT_TRANSLATE_NOOP("Archive", "য়"))},
        {QStringLiteral("drive"), QStringLiteral(QT_TRANSLATE_NOOP("Archive", "ে"))},
    };
    return endings;
}

Archive::Archive(std::optional<ArchivePage> archivePage, QList<Post> posts, int currentPage, int currentPagePostsCount,
                 int maxPage, int totalPosts, std::optional<QString> postType, std::optional<Author> author)
    : archivePage(archivePage)
    , posts(std::move(posts))
    , currentPage(currentPage)
    , currentPagePostsCount(currentPagePostsCount)
    , maxPage(maxPage)
    , totalPosts(totalPosts)
    , postType(std::move(postType))
    , author(std::move(author))
{
    setPages();
}

void Archive::setPages()
{
    pages.clear();
    if (totalPosts == 0)
        return;
    // Two pages either side of the current one. Page 5 of 10 gives 3 to 7, and the steps below
    // turn that into 0, 1, -1, 3, 4, 5, 6, 7, -1, 10. A shuffle page (0) starts at 1 and ends at 2
    // at most.
    const int start = currentPage - 2 >= 1 ? currentPage - 2 : 1;
    const int end = std::min(maxPage, currentPage + 2);
    for (int p = start; p <= end; ++p)
        pages << p;
    if (!pages.contains(1)) {
        pages.prepend(1);
        // A gap is put in only when page 2 is missing too: on page 4 the window starts at 2, so 1
        // joins it directly.
        if (!pages.contains(2))
            pages.insert(1, -1);
    }
    if (!pages.contains(maxPage)) {
        if (!pages.contains(maxPage - 1))
            pages << -1;
        pages << maxPage;
    }
    // Added last because the gap above is inserted at index 1, which counts on page 1 being first.
    // An absent kind also gets the shuffle button.
    if (archivePage != ArchivePage::search && archivePage != ArchivePage::author)
        pages.prepend(0);
}

QString Archive::contentCountStr() const
{
    const QString base = QCoreApplication::translate("Archive", "সর্বমোট কনটেন্টঃ %1টি").arg(t_num(totalPosts));
    if (archivePage == ArchivePage::episode)
        return QCoreApplication::translate("Archive", "সর্বমোট পর্বঃ %1টি").arg(t_num(totalPosts));
    // Episode, author and search are not in the table, so author and search listings, like those
    // without a kind, get the plain total.
    if (archivePage && ArchivePages().values().contains(*archivePage)) {
        const QString type = postType.value_or(ArchivePages().key(*archivePage));
        const QString ending = ArchiveCountBivokti().value(type);
        return Site::postTypeName(type).value_or(QString()) +
            (ending.isEmpty() ? ending : QCoreApplication::translate("Archive", ending.toUtf8().constData())) + QLatin1Char(' ') + base;
    }
    return base;
}

const Archive &Archive::dummy()
{
    // A total of 0 leaves it without page buttons.
    static const Archive placeholder(ArchivePage::post, {}, 1, 0, 0, 0, QStringLiteral("post"));
    return placeholder;
}
