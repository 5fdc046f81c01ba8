/*
 * Turns a JSON update answer into an Update and decides whether it calls for updating the running
 * build. Wrongly typed required fields throw, while unreadable version text does not.
 */
#include "sync/app-update.h"

#include "base/app-version.h"
#include "settings/os-specific.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

Update Update::fromStr(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        throw MalformedAnswer(QStringLiteral("update answer is not a JSON object"));
    const QJsonObject o = doc.object();
    const QJsonValue latest = o.value(QStringLiteral("latest_version"));
    const QJsonValue should = o.value(QStringLiteral("should_update"));
    // A missing key yields an undefined value, so it throws here just as a bare number does.
    if (!latest.isString())
        throw MalformedAnswer(QStringLiteral("update answer: latest_version is not a string"));
    if (!should.isBool())
        throw MalformedAnswer(QStringLiteral("update answer: should_update is missing or not a boolean"));

    Update u;
    // Optional: missing or non-string values become empty strings.
    u.platform = o.value(QStringLiteral("platform")).toString();
    u.updateInfo = o.value(QStringLiteral("update_info")).toString();
    u.shouldUpdate = should.toBool();
    // Decimal digits with an optional sign; anything else (or a number too big) is build 1.
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
    // Stays false when the pattern fails, as toInt is then skipped: "+12" gives 12, "1.2" and
    // "99999999999" give 1, "0" stays 0.
    bool ok = false;
    const QString version = latest.toString().trimmed();
    const int parsed = digits.match(version).hasMatch() ? version.toInt(&ok, 10) : 0;
    u.latestVersion = ok ? parsed : 1;
    return u;
}

bool Update::requireUpdates() const
{
    if (!shouldUpdate)
        return false;
    if (platform != OS::name())
        return false;
    // Strictly greater, so an equal build needs no update.
    return latestVersion > AppVersion::build;
}
