#pragma once

// The app-update answer (Update) and whether it asks for a newer version.

#include <QString>

#include <stdexcept>

// An answer of the site that cannot be read (wrong JSON shape or types).
class MalformedAnswer : public std::runtime_error {
public:
    explicit MalformedAnswer(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// The site's answer about the newest build of the app for one platform.
struct Update {
    QString platform;
    int latestVersion = 1;
    QString updateInfo;
    bool shouldUpdate = false;

    // Reads the answer text. Throws MalformedAnswer when it is not a JSON object, when
    // "latest_version" is not a string or when "should_update" is missing or not a
    // boolean. A "latest_version" that is not a decimal integer reads as 1.
    static Update fromStr(const QString &text);
    // Whether the running build is to be told: the site asks for it, the answer is for
    // this platform and its build is newer than the running one.
    bool requireUpdates() const;
};
