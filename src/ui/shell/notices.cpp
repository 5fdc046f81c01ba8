/*
 * Passes short messages to the notifier; a copy fills the clipboard first, then announces itself
 * once, as a toast or a notice.
 */
#include "shell/notices.h"

#include "base/notifier.h"

#include <QClipboard>
#include <QGuiApplication>

void Util::snack(QWidget *context, ThemeProvider *theme, const QString &message)
{
    Q_UNUSED(context) // one window: the installed notifier is its notice host
    Q_UNUSED(theme)
    Notify::notice(message);
}

void Util::copyToCB(QWidget *context, ThemeProvider *theme, const QString &text, const CopyMessages &messages)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    // The optional is tested, not its string: a toastMsg set to empty text still counts as given.
    if (messages.toastMsg)
        Notify::toast(*messages.toastMsg);
    else
        snack(context, theme, messages.snackMsg.value_or(QStringLiteral("Copied")));
}
