#pragma once

// Opening links (inside the app or in the system) and the taps on a post's pictures.

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

class QUrl;
class QWidget;
class ThemeProvider;

namespace Util {
// Opens a link: a link to a post of the site that is stored locally opens on the
// reading screen, anything else goes to the system. A site link with a malformed
// post number opens nothing.
QCoro::Task<> launchURL(QWidget *context, QString address);
// Hands the address to the system (browser or mail program). Only http, https
// and mailto addresses are handed over; for anything else, or when the system
// declines, "Could not open " + address is printed and shown as a toast.
QCoro::Task<> launchURLInOS(QString address);

// Image taps on the reading screen: on a desktop a tap opens the image in the
// browser and a long tap does nothing; on a phone a long tap saves it to the
// gallery (one at a time).
void onImageTap(QWidget *context, ThemeProvider *theme, const QString &imageUrl);
QCoro::Task<> onImageLongTap(QWidget *context, ThemeProvider *theme, QString imageUrl);

// The platform's gallery service: true when saved, false when it failed,
// nothing for an answer of neither kind. Phone builds install theirs; an empty
// function restores the default, which has no gallery and answers nothing.
using GallerySaver = std::function<QCoro::Task<std::optional<bool>>(QString imageUrl)>;
void setGallerySaver(GallerySaver saver);

// Test-only: replace the system URL opener (an empty function restores it).
void setUrlOpenerForTests(std::function<bool(const QUrl &)> opener);
}
