/*
 * Turns a users row map into a writer; a missing column gives 0 or empty text.
 */
#include "catalogue/author.h"

Author Author::fromMap(const QVariantMap &row)
{
    Author a;
    a.ID = row.value(QStringLiteral("ID")).toLongLong();
    a.displayName = row.value(QStringLiteral("display_name")).toString();
    a.userNicename = row.value(QStringLiteral("user_nicename")).toString();
    return a;
}
