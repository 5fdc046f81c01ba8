/*
 * Serves the compiled deployment values and lets a run-time site address, held in Environment,
 * redirect what is fetched. setRunTimeSiteAddress() checks and stores that address; apiBase() and
 * fetchAddress() then apply it through moved(). The addresses meant for display stay the compiled
 * ones.
 */
#include "settings/deployment.h"

#include "settings/environment.h"

#include <QUrl>

#ifndef VELO_SITE_ADDRESS
#error "VELO_SITE_ADDRESS must be defined by the build"
#endif

namespace {
// `address` with the scheme, host and port of `site`, its path, query and fragment kept.
QString moved(const QString &address, const QUrl &site)
{
    QUrl url(address);
    url.setScheme(site.scheme());
    url.setHost(site.host());
    // port() is -1 when the site names none, which also clears a port the address had.
    url.setPort(site.port());
    return url.toString(QUrl::FullyEncoded);
}
} // namespace

QString Const::siteAddress() { return QStringLiteral(VELO_SITE_ADDRESS); }
QString Const::siteHost() { return QUrl(siteAddress()).host(); }
QString Const::apiBase()
{
    const Environment &environment = Environment::current();
    // A base set directly wins over the run-time site, which wins over the compiled base.
    if (!environment.apiBase.isEmpty())
        return environment.apiBase;
    if (!environment.siteAddress.isEmpty())
        return moved(QStringLiteral(VELO_API_BASE), QUrl(environment.siteAddress));
    return QStringLiteral(VELO_API_BASE);
}
QString Const::storeUrl() { return QStringLiteral(VELO_STORE_URL); }
QString Const::contactEmail() { return QStringLiteral(VELO_CONTACT_EMAIL); }
QString Const::siteDisplay() { return QStringLiteral(VELO_SITE_DISPLAY); }
QString Const::siteTagline() { return QStringLiteral(VELO_SITE_TAGLINE); }

QString Const::setRunTimeSiteAddress(const QString &address)
{
    const QString text = address.trimmed();
    if (text.isEmpty()) {
        Environment::current().siteAddress.clear();
        return {};
    }
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // Each refusal returns before the assignment below, so an address set earlier stays in force.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QStringLiteral("the site address must start with http:// or https://");
    if (url.host().isEmpty())
        return QStringLiteral("the site address has no host");
    if (!url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment()
        || (!url.path().isEmpty() && url.path() != QLatin1String("/")))
        return QStringLiteral("the site address is a scheme, a host and a port only (such as http://127.0.0.1:8765)");
    // Rebuilt from its parts, which drops a closing "/" and stores the lower-case scheme.
    QUrl clean;
    clean.setScheme(scheme);
    clean.setHost(url.host());
    clean.setPort(url.port());
    Environment::current().siteAddress = clean.toString(QUrl::FullyEncoded);
    return {};
}

QString Const::runTimeSiteAddress() { return Environment::current().siteAddress; }

QString Const::fetchAddress(const QString &address)
{
    const QString &site = Environment::current().siteAddress;
    if (site.isEmpty())
        return address;
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    // Compared with the compiled host, not the run-time one, because content carries the compiled
    // address. The port is not compared.
    if ((scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || url.host().compare(siteHost(), Qt::CaseInsensitive) != 0)
        return address;
    return moved(address, QUrl(site));
}

void Const::setApiBaseForTests(const QString &base) { Environment::current().apiBase = base; }
