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
// Latin letters typed into text fields become Bengali ("phonetic_typing", false).
bool phoneticTyping();
void setPhoneticTyping(bool on);

// Reading aloud: the speed (0.5 to 2), whether it reads on into the next
// post, and where it stopped in recent posts (the body offset, for an offer
// to go on when the post is opened again).
double speechSpeed(); // "speech_speed", 1
void setSpeechSpeed(double speed);
bool speechReadOn(); // "speech_read_on", false
void setSpeechReadOn(bool on);
std::optional<int> speechStoppedAt(qint64 postId); // "speech_stopped", none
void setSpeechStoppedAt(qint64 postId, std::optional<int> offset);

// The interface language ("ui_language"): absent, the system locale decides (UiLanguage::defaultFor).
QString uiLanguage();
void setUiLanguage(const QString &key);

// Test-only: forget the cached handle so the next use reopens the store.
void resetForTests();
}
