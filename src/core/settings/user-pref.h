#pragma once

// UserPref: typed access to the preference store.

#include <QSettings>
#include <QString>

#include <optional>

// Typed access to the preference store; one getter per key with its default.
// The store is a QSettings file, so reads and writes are immediate.
namespace UserPref {
// The store handle: an INI file in the per-user config folder, opened on first use.
QSettings &prefs();

int launchCount();                     // "launch_count", 0
int dbVersion();                       // "database_version", 1
std::optional<QString> updateStr();    // "update_string", absent
QString theme();                       // "theme", Const::DEFAULT_THEME()
QString appFont();                     // "app_font", "NotoSans"
QString contentFont();                 // "content_font", "NotoSans"
double fontSize();                     // "font_size", Const::DEFAULT_FONT_SIZE()
bool loadImage();                      // "load_image", true
bool isShuffleFirst();                 // "is_shuffle_first", true
QString highlightColor(); // "highlight_color", empty (the first colour)
void setHighlightColor(const QString &key);
// The home's continue-reading shelf folded away ("shelf_folded", false), and
// whether reading time is kept for the statistics ("reading_stats", false).
bool shelfFolded();
void setShelfFolded(bool folded);
bool readingStats();
void setReadingStats(bool on);

// The interface language ("ui_language"): absent, the system locale decides (UiLanguage::defaultFor).
QString uiLanguage();
void setUiLanguage(const QString &key);

// Test-only: forget the cached handle so the next use reopens the store.
void resetForTests();
}
