#pragma once

// The API addresses and the appearance defaults.

#include "settings/deployment.h"

#include <QString>

// Addresses and defaults derived from the deployment settings and the platform.
namespace Const {
QString urlPostUpdates();
QString urlGetPosts();  // the caller appends the post numbers
QString urlAppUpdates();

double DEFAULT_FONT_SIZE();
QString DEFAULT_THEME();
}
