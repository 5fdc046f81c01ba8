/*
 * Builds API request addresses and picks appearance defaults by platform, working each out anew on
 * every call so that a changed Environment takes effect.
 */
#include "settings/const.h"

#include "settings/live-configs.h"
#include "settings/os-specific.h"

QString Const::urlPostUpdates()
{
    // apiBase() ends in "/", so the path starts without one.
    return apiBase() + QStringLiteral("v1/app/post_update_dates?site=") + LiveConfigs::site();
}

QString Const::urlGetPosts()
{
    return apiBase() + QStringLiteral("v1/app/get_posts?site=") + LiveConfigs::site() + QStringLiteral("&ids=");
}

QString Const::urlAppUpdates()
{
    return apiBase() + QStringLiteral("v1/app/updates?app_name=velorin&platform=") + OS::name();
}

double Const::DEFAULT_FONT_SIZE() { return OS::isDesktop() ? 18.0 : 16.0; }
QString Const::DEFAULT_THEME() { return OS::isWindows() ? QStringLiteral("AUTO") : QStringLiteral("SYSTEM"); }
