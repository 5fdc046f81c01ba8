/*
 * Turns a database row into a post and a post into the texts readers see: its date, its short
 * link, and the versions for copying and sharing. Both of those end with the short link, which is
 * made from the site address and the ID alone.
 */
#include "catalogue/post.h"

#include "base/ui-language.h"
#include "settings/const.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

// A column missing from the row gives 0 or an empty string, not an error. The writer comes from
// the caller; the row's own author column is not read.
Post Post::fromMapWithAuthor(const QVariantMap &row, const Author &author)
{
    Post p;
    p.ID = row.value(QStringLiteral("ID")).toLongLong();
    p.postDate = row.value(QStringLiteral("post_date")).toString();
    p.postTitle = row.value(QStringLiteral("post_title")).toString();
    p.postModified = row.value(QStringLiteral("post_modified")).toString();
    p.postType = row.value(QStringLiteral("post_type")).toString();
    p.author = author;
    p.postSerial = row.value(QStringLiteral("post_serial")).toInt();
    p.postEstimated = row.value(QStringLiteral("post_estimated")).toInt();
    p.thumbnailUrl = row.value(QStringLiteral("thumbnail_url")).toString();
    p.originalContentLink = row.value(QStringLiteral("original_content_link")).toString();
    p.postContent = row.value(QStringLiteral("post_content")).toString();
    p.postName = row.value(QStringLiteral("post_name")).toString();
    return p;
}

QString Post::getReadablePostDate() const
{
    QString text = postDate.trimmed();
    text.replace(QLatin1Char(' '), QLatin1Char('T'));
    QDateTime when = QDateTime::fromString(text, Qt::ISODateWithMs);
    // When the time part cannot be read, the first ten characters may still hold a valid date.
    if (!when.isValid())
        when = QDateTime::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!when.isValid())
        return {};
    // The long month-day-year form in US English; all-Bengali writes it as Bengali readers do.
    return UiLanguage::date(when.date());
}

QString Post::shortLink() const
{
    return Const::siteAddress() + QStringLiteral("/id/") + QString::number(ID);
}

QString Post::copyText() const
{
    static const QRegularExpression tag(QStringLiteral("<.*?>"));
    QString body = postContent;
    // Must come before the tags are removed, or the separator would vanish without leaving its
    // "***".
    body.replace(QStringLiteral("<sep></sep>"), QStringLiteral("***"));
    QString text = postTitle + QStringLiteral("\n\n") + body;
    text.remove(tag);
    return text + QStringLiteral("\n\n") + postTitle + QStringLiteral("\nBy ") + author.displayName
        + QLatin1Char('\n') + shortLink();
}

QString Post::shareText() const
{
    return postTitle + QStringLiteral(" by ") + author.displayName + QStringLiteral("\n\n") + shortLink();
}
