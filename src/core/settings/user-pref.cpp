#include "settings/user-pref.h"

#include "settings/const.h"

#include <QDir>
#include <QStandardPaths>

#include <memory>

namespace {
std::unique_ptr<QSettings> g_prefs;
}

QSettings &UserPref::prefs()
{
    if (!g_prefs) {
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        QDir().mkpath(dir);
        g_prefs = std::make_unique<QSettings>(dir + QStringLiteral("/preferences.ini"), QSettings::IniFormat);
    }
    return *g_prefs;
}

void UserPref::resetForTests()
{
    g_prefs.reset();
}

int UserPref::launchCount() { return prefs().value(QStringLiteral("launch_count"), 0).toInt(); }
int UserPref::dbVersion() { return prefs().value(QStringLiteral("database_version"), 1).toInt(); }

std::optional<QString> UserPref::updateStr()
{
    const QVariant v = prefs().value(QStringLiteral("update_string"));
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

QString UserPref::theme() { return prefs().value(QStringLiteral("theme"), Const::DEFAULT_THEME()).toString(); }
QString UserPref::appFont() { return prefs().value(QStringLiteral("app_font"), QStringLiteral("NotoSans")).toString(); }

QString UserPref::contentFont()
{
    return prefs().value(QStringLiteral("content_font"), QStringLiteral("NotoSans")).toString();
}

double UserPref::fontSize() { return prefs().value(QStringLiteral("font_size"), Const::DEFAULT_FONT_SIZE()).toDouble(); }
bool UserPref::loadImage() { return prefs().value(QStringLiteral("load_image"), true).toBool(); }
bool UserPref::isShuffleFirst() { return prefs().value(QStringLiteral("is_shuffle_first"), true).toBool(); }

QString UserPref::highlightColor()
{
    return prefs().value(QStringLiteral("highlight_color")).toString();
}
void UserPref::setHighlightColor(const QString &key)
{
    prefs().setValue(QStringLiteral("highlight_color"), key);
}
