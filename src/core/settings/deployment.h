#pragma once

// Deployment settings compiled in: the site's addresses, contact and footer texts.

#include <QString>

// Deployment settings, compiled in from the build.
namespace Const {
QString siteAddress();  // scheme and host, no trailing slash
QString siteHost();
QString apiBase();      // ends in "/"
QString storeUrl();
QString contactEmail();
QString siteDisplay();
QString siteTagline();

// Test-only: point the API at another base (for the site simulator); "" restores.
void setApiBaseForTests(const QString &base);
}
