#include "settings/deployment.h"

#include "settings/environment.h"

#include <QUrl>

#ifndef VELO_SITE_ADDRESS
#error "VELO_SITE_ADDRESS must be defined by the build"
#endif

QString Const::siteAddress() { return QStringLiteral(VELO_SITE_ADDRESS); }
QString Const::siteHost() { return QUrl(siteAddress()).host(); }
QString Const::apiBase()
{
    const QString &base = Environment::current().apiBase;
    return base.isEmpty() ? QStringLiteral(VELO_API_BASE) : base;
}
QString Const::storeUrl() { return QStringLiteral(VELO_STORE_URL); }
QString Const::contactEmail() { return QStringLiteral(VELO_CONTACT_EMAIL); }
QString Const::siteDisplay() { return QStringLiteral(VELO_SITE_DISPLAY); }
QString Const::siteTagline() { return QStringLiteral(VELO_SITE_TAGLINE); }

void Const::setApiBaseForTests(const QString &base) { Environment::current().apiBase = base; }
