#pragma once

// A writer (Author), read from the users table.

#include <QMetaType>
#include <QString>
#include <QVariantMap>

#include <optional>

// A writer (a row of `users`).
struct Author {
    qint64 ID = 0;
    QString displayName;
    QString userNicename;
    // Filled only by the writer list query.
    std::optional<qint64> postCount;

    bool isPlaceholder() const { return userNicename == QLatin1String("not-found"); }
    static Author fromMap(const QVariantMap &row);
    bool operator==(const Author &) const = default;
};
Q_DECLARE_METATYPE(Author)
