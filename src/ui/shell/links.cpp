/*
 * Decides where a tapped address or image goes. launchURL() first asks whether the address is a
 * post of the site and, if so, shows that post in the program; other addresses go to
 * launchURLInOS(), which hands on only what isHandedToSystem() accepts and shows a toast when
 * opening fails. Images are opened by the system on a desktop; elsewhere a long tap saves them
 * through the installed gallery saver.
 */
#include "shell/links.h"

#include "base/log.h"
#include "base/notifier.h"
#include "catalogue/site-links.h"
#include "settings/environment.h"
#include "settings/os-specific.h"
#include "shell/notices.h"
#include "shell/router.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <exception>

namespace {

Util::GallerySaver g_gallerySaver;
// One gallery download at a time in the whole program.
bool g_isDownloadingImage = false;

bool openUrl(const QUrl &url)
{
    const auto &opener = Environment::current().openUrl;
    return opener ? opener(url) : QDesktopServices::openUrl(url);
}

// Only web and mail addresses leave the program: a file:, javascript: or custom
// scheme address in a post body must not reach the system's handlers.
bool isHandedToSystem(const QUrl &url)
{
    if (!url.isValid() || url.isRelative())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return false;
}

QCoro::Task<std::optional<bool>> noGallery(QString)
{
    // No value means neither saved nor failed, so no closing message is shown.
    co_return std::nullopt;
}

} // namespace

void Util::setUrlOpenerForTests(std::function<bool(const QUrl &)> opener)
{
    Environment::current().openUrl = std::move(opener);
}

void Util::setGallerySaver(GallerySaver saver)
{
    g_gallerySaver = std::move(saver);
}

QCoro::Task<> Util::launchURL(QWidget *context, QString address)
{
    // Remembered apart from the guard, which is null both for a caller without a widget and for
    // one whose widget is destroyed during the lookup; only the second case gives up.
    const bool hadContext = context != nullptr;
    QPointer<QWidget> guard(context);
    std::optional<Post> post;
    try {
        post = co_await _veloPostFromUrl(address);
    } catch (const std::exception &e) {
        // A site link with a broken post number, or a failed lookup: open nothing.
        Log::print(QStringLiteral("Could not open ") + address + QStringLiteral(": ") + QString::fromUtf8(e.what()));
        co_return;
    }
    if (hadContext && !guard)
        co_return;
    if (post)
        xRoute::singleById(guard.data(), post->ID);
    else
        launchURLInOS(address);
}

QCoro::Task<> Util::launchURLInOS(QString address)
{
    const QUrl url(address);
    if (isHandedToSystem(url) && openUrl(url))
        co_return;
    Log::print(QStringLiteral("Could not open ") + address);
    Notify::toast(QCoreApplication::translate("Links", "Could not open ") + address);
}

void Util::onImageTap(QWidget *context, ThemeProvider *theme, const QString &imageUrl)
{
    if (OS::isDesktop())
        launchURLInOS(imageUrl);
    else
        snack(context, theme, QStringLiteral("Long press on image to save in your gallery (requires internet)!"));
}

QCoro::Task<> Util::onImageLongTap(QWidget *context, ThemeProvider *theme, QString imageUrl)
{
    if (OS::isDesktop() || g_isDownloadingImage)
        co_return;
    // Set before the first wait, so a second long tap that arrives during the download returns
    // above.
    g_isDownloadingImage = true;
    Notify::toast(QCoreApplication::translate("Links", "Downloading..."));
    // A copy, so that replacing the installed saver during the download does not destroy the one
    // at work.
    const GallerySaver saver = g_gallerySaver ? g_gallerySaver : GallerySaver(noGallery);
    std::optional<bool> saved;
    try {
        saved = co_await saver(imageUrl);
    } catch (const std::exception &e) {
        // Counted as an answer of neither kind, so that later long taps still work.
        Log::print(QStringLiteral("Saving the image failed: ") + QString::fromUtf8(e.what()));
    }
    g_isDownloadingImage = false;
    if (saved.has_value())
        snack(context, theme,
              *saved ? QCoreApplication::translate("Links", "Saved!") : QCoreApplication::translate("Links", "Failed to save!"));
}
