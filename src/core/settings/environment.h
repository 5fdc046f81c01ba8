#pragma once

// What the program takes from the world around it, replaceable whole by tests.

#include <QString>
#include <QTime>
#include <QUrl>

#include <functional>

// What the program takes from the world around it, gathered in one place: the
// app starts with the defaults, and tests replace the whole of it (TestEnv
// installs a fresh one for every test) instead of resetting hooks one by one.
// An empty member means "the real thing".
struct Environment {
    // The clock of the automatic day and night theme.
    std::function<QTime()> clock;
    // The platform's light or dark brightness.
    std::function<bool()> platformIsDark;
    // Hands a checked web or mail address to the system; false when it refused.
    std::function<bool(const QUrl &)> openUrl;
    // The API base address, ending in "/".
    QString apiBase;
    // The site address to talk to instead of the compiled one (scheme, host and
    // port): the sync, the update check and the site's own pictures go there.
    QString siteAddress;
    // The platform name ("linux", "windows", "macos", "android", "ios").
    QString osName;
    // The folder holding the shipped content asset.
    QString assetDir;
    // Limits of one network request: silence, the whole request, the answer's size.
    int requestTimeoutMs = 30000;
    int requestDeadlineMs = 120000;
    qint64 maxBodyBytes = 64 * 1024 * 1024;
    // Whether the start builds the search index in the background after the
    // first frame (tests that do not search leave the content file alone).
    bool indexSearchAtStart = true;

    static Environment &current();
    static void install(Environment environment);
};
