#pragma once

// The titles of the content lists.

#include <QList>
#include <QMetaType>
#include <QString>

// One title of the content lists.
struct ContentData {
    QString title;
    qint64 ID = 0;
    QString authorName;

    bool operator==(const ContentData &) const = default;
};

// Every title of one kind, in display order.
struct Content {
    int contentCount = 0;
    QList<ContentData> dataArr;

    bool operator==(const Content &) const = default;
};
Q_DECLARE_METATYPE(ContentData)
Q_DECLARE_METATYPE(Content)
