/*
 * Opens the delete question and ties its yes button to an asynchronous action. A tap marks the
 * dialog busy and starts runConfirmed(), which awaits the action, clears the mark and accepts the
 * dialog only on true.
 */
#include "shell/component-confirm.h"

#include "base/log.h"
#include "shell/dialog-confirm.h"
#include "theme/theme-provider.h"
#include "widgets/tiles.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>

#include <exception>

namespace {

QCoro::Task<> runConfirmed(QPointer<DialogConfirm> dialog, ComponentConfirm::Action action)
{
    bool done = false;
    try {
        // The action is held by value in this coroutine: if it is a coroutine lambda, its captures
        // live in the closure, which must outlast the wait.
        done = co_await action();
    } catch (const std::exception &e) {
        Log::print(QStringLiteral("Deleting failed: ") + QString::fromUtf8(e.what()));
    }
    if (!dialog)
        co_return;
    // Cleared after a failure too, so the question can be answered again.
    dialog->setProperty("busy", false);
    if (done)
        dialog->accept();
}

} // namespace

DialogConfirm *ComponentConfirm::askDelete(QWidget *context, ThemeProvider *theme, const QString &message, Action action)
{
    QWidget *window = context ? context->window() : nullptr;
    if (!window)
        return nullptr;
    QLabel *content = theme->getText(message, QStringLiteral("p"));
    content->setObjectName(QStringLiteral("confirmMessage"));
    auto *dialog = new DialogConfirm(theme, theme->getText(QCoreApplication::translate("ComponentConfirm", "ডিলিট?"), QStringLiteral("p")),
                                     content, {}, window);
    dialog->setObjectName(QStringLiteral("confirmDelete"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAccessibleName(QCoreApplication::translate("ComponentConfirm", "ডিলিট?"));
    // The action closes the dialog itself, and only once it has succeeded.
    const QPointer<DialogConfirm> guard(dialog);
    dialog->yesButton()->setOnTap([guard, action] {
        // The mark turns away a second tap while the first action still runs.
        if (!guard || guard->property("busy").toBool())
            return;
        guard->setProperty("busy", true);
        runConfirmed(guard, action);
    });
    dialog->open();
    return dialog;
}
