#pragma once

#include "helper/util-core.h"

#include <QCoroTask>
#include <QLabel>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QUrl;
class QWidget;
class ThemeProvider;

// The half of Util that needs the window and widgets.
namespace Util {
// The boot task: counts the launch, sizes the window, starts the content check and
// makes sure the databases directory exists. Nothing waits for it.
QCoro::Task<> appBoot(QWidget *window);
void makeAppFullScreen();

// Opens a link: a link to a post of the site that is stored locally opens on the
// reading screen, anything else goes to the system. A site link with a malformed
// post number opens nothing.
QCoro::Task<> launchURL(QWidget *context, QString address);
// Hands the address to the system (browser or mail program). Only http, https
// and mailto addresses are handed over; for anything else, or when the system
// declines, "Could not open " + address is printed and shown as a toast.
QCoro::Task<> launchURLInOS(QString address);

// A transient notice at the bottom of the window, in the accent colours.
void snack(QWidget *context, ThemeProvider *theme, const QString &message);

struct CopyMessages {
    std::optional<QString> snackMsg;
    std::optional<QString> toastMsg;
};
// Puts `text` on the clipboard, then shows toastMsg as a toast when given, else
// snackMsg (or "Copied") as a notice.
void copyToCB(QWidget *context, ThemeProvider *theme, const QString &text, const CopyMessages &messages = {});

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

// The app bar of every screen: a back button when the screen was pushed, the
// title (tappable when onTitleTap is given) and the actions at the end.
QWidget *defaultAppBar(ThemeProvider *theme, const QString &title = QString(),
                       const QList<QWidget *> &actions = {}, std::function<void()> onTitleTap = {});

// The longest start of `text` that fits `width` with "…" after it, cut only
// between whole graphemes and never inside a conjunct (a cluster that ends in a
// virama or a zero-width joiner stays with what follows it). The text itself
// when it fits.
QString elideText(const QString &text, const QFont &font, qreal width);

// Test-only: replace the system URL opener (an empty function restores it).
void setUrlOpenerForTests(std::function<bool(const QUrl &)> opener);
}

// A one-line label that elides its text with "…" (see Util::elideText) when
// narrower than it. text() stays the full text, which is also the tooltip and
// the accessible name.
class xElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit xElidedLabel(const QString &text = QString(), QWidget *parent = nullptr);
    void setFullText(const QString &text);
    // What is painted at the current width.
    QString shownText() const;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
