/*
 * Returns the build's macros as strings and derives the host from the site address. Only the API
 * base can change at run time, through an override.
 */
#include "constants/deployment.h"

#include <QUrl>

#ifndef VELO_SITE_ADDRESS
#error "VELO_SITE_ADDRESS must be defined by the build"
#endif

namespace {
QString g_apiBaseOverride;
}

QString Const::siteAddress() { return QStringLiteral(VELO_SITE_ADDRESS); }
// Takes the host alone, without scheme, port or path.
QString Const::siteHost() { return QUrl(siteAddress()).host(); }
QString Const::apiBase() { return g_apiBaseOverride.isEmpty() ? QStringLiteral(VELO_API_BASE) : g_apiBaseOverride; }
QString Const::storeUrl() { return QStringLiteral(VELO_STORE_URL); }
QString Const::contactEmail() { return QStringLiteral(VELO_CONTACT_EMAIL); }
QString Const::siteDisplay() { return QStringLiteral(VELO_SITE_DISPLAY); }
QString Const::siteTagline() { return QStringLiteral(VELO_SITE_TAGLINE); }

void Const::setApiBaseForTests(const QString &base) { g_apiBaseOverride = base; }
