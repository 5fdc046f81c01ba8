#pragma once

// One post (Post), a plain value built from a row.

#include "catalogue/author.h"

#include <QCoroTask>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

// One item of content (a row of `posts` with its writer resolved). A plain value.
struct Post {
    qint64 ID = 0;
    QString postDate;
    QString postTitle;
    QString postModified;
    QString postType;
    Author author;
    int postSerial = 0;
    int postEstimated = 0;
    QString thumbnailUrl;
    QString originalContentLink;
    QString postContent;
    QString postName;

    // Builds the post from a full `posts` row with its writer already read.
    static Post fromMapWithAuthor(const QVariantMap &row, const Author &author);

    // "March 5, 2021" for a post_date of 2021-03-05 09:30:00; empty when unparsable.
    QString getReadablePostDate() const;
    // The site's short link of this post.
    QString shortLink() const;
    // The whole post as plain text, and the short text shared to recommend it.
    QString copyText() const;
    QString shareText() const;

    bool operator==(const Post &) const = default;
};
Q_DECLARE_METATYPE(Post)
