#include "settings/user-pref.h"

#include "base/log.h"
#include "base/ui-language.h"
#include "settings/const.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QStringDecoder>

#include <algorithm>
#include <limits>
#include <memory>

namespace {
std::unique_ptr<QSettings> g_prefs;

// Whether the file at `path` is no settings file this program could have written:
// one the reader refused, or one holding NULs or bytes that are not UTF-8 (the
// reader takes those without a word, but the next write fails on them).
bool isDamaged(const QString &path, const QSettings &settings)
{
    if (!QFileInfo(path).isFile())
        return false;
    if (settings.status() == QSettings::FormatError)
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false; // unreadable is not damaged: writes will say so
    const QByteArray bytes = file.readAll();
    if (bytes.contains('\0'))
        return true;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes); // (decoded when it becomes a text)
    Q_UNUSED(text);
    return utf8.hasError();
}
}

QSettings &UserPref::prefs()
{
    if (!g_prefs) {
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        QDir().mkpath(dir);
        const QString path = dir + QStringLiteral("/preferences.ini");
        g_prefs = std::make_unique<QSettings>(path, QSettings::IniFormat);
        // A file that does not read as settings (random bytes, NULs) would fail every
        // later write with a format error: it is kept beside, dated, and the settings
        // start again from the defaults in a clean file.
        if (isDamaged(path, *g_prefs)) {
            g_prefs.reset();
            const QString kept = path + QStringLiteral(".damaged-") +
                QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
            if (QFile::rename(path, kept))
                Log::print(QStringLiteral("The preferences file was damaged: kept as ") + kept + QStringLiteral(", the defaults are used."));
            else
                Log::print(QStringLiteral("The preferences file ") + path +
                           QStringLiteral(" is damaged and could not be moved aside: the defaults are used."));
            g_prefs = std::make_unique<QSettings>(path, QSettings::IniFormat);
        }
    }
    return *g_prefs;
}

void UserPref::resetForTests()
{
    g_prefs.reset();
}

int UserPref::launchCount()
{
    // Read wide and held in range: a value beyond int must not wrap round.
    bool ok = false;
    const qlonglong count = prefs().value(QStringLiteral("launch_count"), 0).toLongLong(&ok);
    return ok ? int(qBound(qlonglong(0), count, qlonglong(std::numeric_limits<int>::max()))) : 0;
}
int UserPref::dbVersion() { return prefs().value(QStringLiteral("database_version"), 1).toInt(); }

std::optional<QString> UserPref::updateStr()
{
    const QVariant v = prefs().value(QStringLiteral("update_string"));
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

QString UserPref::theme() { return prefs().value(QStringLiteral("theme"), Const::DEFAULT_THEME()).toString(); }
QString UserPref::appFont() { return prefs().value(QStringLiteral("app_font"), QStringLiteral("NotoSans")).toString(); }

QString UserPref::contentFont()
{
    return prefs().value(QStringLiteral("content_font"), QStringLiteral("NotoSans")).toString();
}

double UserPref::fontSize()
{
    // A text that is no number reads as the default, as NaN and infinity do.
    bool ok = false;
    const double size = prefs().value(QStringLiteral("font_size"), Const::DEFAULT_FONT_SIZE()).toDouble(&ok);
    return ok ? size : Const::DEFAULT_FONT_SIZE();
}
bool UserPref::loadImage() { return prefs().value(QStringLiteral("load_image"), true).toBool(); }
bool UserPref::isShuffleFirst() { return prefs().value(QStringLiteral("is_shuffle_first"), true).toBool(); }

double UserPref::speechSpeed()
{
    bool ok = false;
    const double speed = prefs().value(QStringLiteral("speech_speed"), 1.0).toDouble(&ok);
    return ok && speed >= 0.5 && speed <= 2.0 ? speed : 1.0;
}
void UserPref::setSpeechSpeed(double speed)
{
    prefs().setValue(QStringLiteral("speech_speed"), speed);
}
bool UserPref::speechReadOn()
{
    return prefs().value(QStringLiteral("speech_read_on"), false).toBool();
}
void UserPref::setSpeechReadOn(bool on)
{
    prefs().setValue(QStringLiteral("speech_read_on"), on);
}

namespace {
// "id:offset" entries, the latest first; only the last few posts are kept.
constexpr qsizetype kStoppedKept = 50;
}
std::optional<int> UserPref::speechStoppedAt(qint64 postId)
{
    const QString prefix = QString::number(postId) + QLatin1Char(':');
    for (const QString &entry : prefs().value(QStringLiteral("speech_stopped")).toStringList()) {
        if (!entry.startsWith(prefix))
            continue;
        bool ok = false;
        const int offset = entry.mid(prefix.size()).toInt(&ok);
        return ok && offset >= 0 ? std::optional<int>(offset) : std::nullopt;
    }
    return std::nullopt;
}
void UserPref::setSpeechStoppedAt(qint64 postId, std::optional<int> offset)
{
    const QString prefix = QString::number(postId) + QLatin1Char(':');
    QStringList entries = prefs().value(QStringLiteral("speech_stopped")).toStringList();
    entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const QString &e) { return e.startsWith(prefix); }), entries.end());
    if (offset)
        entries.prepend(prefix + QString::number(*offset));
    prefs().setValue(QStringLiteral("speech_stopped"), entries.mid(0, kStoppedKept));
}

QString UserPref::highlightColor()
{
    return prefs().value(QStringLiteral("highlight_color")).toString();
}
void UserPref::setHighlightColor(const QString &key)
{
    prefs().setValue(QStringLiteral("highlight_color"), key);
}

bool UserPref::shelfFolded()
{
    return prefs().value(QStringLiteral("shelf_folded"), false).toBool();
}
void UserPref::setShelfFolded(bool folded)
{
    prefs().setValue(QStringLiteral("shelf_folded"), folded);
}

bool UserPref::phoneticTyping()
{
    return prefs().value(QStringLiteral("phonetic_typing"), false).toBool();
}
void UserPref::setPhoneticTyping(bool on)
{
    prefs().setValue(QStringLiteral("phonetic_typing"), on);
}

bool UserPref::readingStats()
{
    return prefs().value(QStringLiteral("reading_stats"), false).toBool();
}
void UserPref::setReadingStats(bool on)
{
    prefs().setValue(QStringLiteral("reading_stats"), on);
}

QString UserPref::uiLanguage()
{
    const QVariant stored = prefs().value(QStringLiteral("ui_language"));
    if (stored.isValid())
        return UiLanguage::key(UiLanguage::fromKey(stored.toString()));
    return UiLanguage::key(UiLanguage::defaultFor(QLocale::system().name()));
}

void UserPref::setUiLanguage(const QString &key)
{
    prefs().setValue(QStringLiteral("ui_language"), key);
    prefs().sync();
}
