#pragma once

// Deployment settings compiled in: the site's addresses, contact and footer texts.

#include <QString>

// Deployment settings, compiled in from the build.
namespace Const {
QString siteAddress();  // scheme and host, no trailing slash (links shown and shared)
QString siteHost();
QString apiBase();      // ends in "/"
QString storeUrl();
QString contactEmail();
QString siteDisplay();
QString siteTagline();

// The site address given at run time (--site-address or VELORIN_SITE_ADDRESS), which
// replaces the compiled one for everything fetched: the API base and the pictures
// on the site's own host keep their paths and take its scheme, host and port.
inline constexpr const char *SITE_ADDRESS_VARIABLE = "VELORIN_SITE_ADDRESS";
// Checks and sets it; an empty text restores the compiled one. Returns what is wrong
// with the address (empty when it was taken): http or https, a host, no query or
// fragment, no path other than "/".
QString setRunTimeSiteAddress(const QString &address);
QString runTimeSiteAddress(); // empty when none
// The address to fetch for an address from the content: on the site's own host it is
// moved to the run-time site address; anything else comes back unchanged.
QString fetchAddress(const QString &address);

// Test-only: point the API at another base (for the site simulator); "" restores.
void setApiBaseForTests(const QString &base);
}
