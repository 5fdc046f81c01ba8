#pragma once

#include <QString>

// Deployment settings (compiled in from the build) and addresses derived from them.
namespace Const {
QString siteAddress();  // scheme and host, no trailing slash
QString siteHost();
QString apiBase();      // ends in "/"
QString storeUrl();
QString contactEmail();
QString siteDisplay();
QString siteTagline();

QString urlPostUpdates();
QString urlGetPosts();  // the caller appends the post numbers
QString urlAppUpdates();

double DEFAULT_FONT_SIZE();
QString DEFAULT_THEME();

// Test-only: point the API at another base (for the site simulator); "" restores.
void setApiBaseForTests(const QString &base);
}
