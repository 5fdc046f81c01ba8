#pragma once

// OS: facts and texts that differ by platform.

#include <QString>

// Platform flags and platform-dependent texts, fixed for the run.
namespace OS {
QString name(); // "linux", "windows", "macos", "android", "ios"
bool isLinux();
bool isWindows();
bool isIOS();
bool isDesktop();

// Where to get a newer build, and the text shared to recommend the app.
QString updateUrl();
QString shareText();

// Test-only: pretend to run on another platform ("" restores the real one).
void setNameForTests(const QString &name);
}
