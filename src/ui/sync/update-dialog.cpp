/*
 * Builds the update notice, opens it in a modal sheet and holds the calling coroutine until that
 * sheet closes. The box is built by one function in two forms, a spinner or the full notice,
 * depending on whether the theme has loaded. When the theme loads while the sheet is up, the
 * second form replaces the first in the same sheet. A shared holder points at the box now in use,
 * so the button's callback can reach the sheet whichever form was opened first.
 */
#include "sync/update-dialog.h"

#include "settings/os-specific.h"
#include "shell/links.h"
#include "shell/screen-parts.h"
#include "shell/velo-modals.h"
#include "theme/theme-provider.h"
#include "widgets/spinner.h"
#include "widgets/tiles.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLabel>
#include <QScrollArea>

#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace {
// The spinner form returns early, adds no QLabel and leaves `onUpdate` unused. showUpdateModal
// tells the two forms apart by looking for a QLabel, so a label added to the spinner form would
// stop the full notice from replacing it.
QWidget *updateBox(ThemeProvider *theme, const Update &update, std::function<void()> onUpdate)
{
    auto *box = new DialogBox(theme);
    box->setObjectName(QStringLiteral("updateModal"));
    box->setFixedWidth(420);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(24, 20, 24, 12);
    column->setSpacing(12);
    if (!theme->isLoaded()) {
        auto *spinner = new xSpinner(QColor::fromRgb(0x21, 0x96, 0xF3), std::nullopt, 4);
        column->addWidget(spinner, 0, Qt::AlignCenter);
        return box;
    }
    QLabel *title = theme->getText(QCoreApplication::translate("UpdateDialog", "New version (") + QString::number(update.latestVersion) +
                                       QCoreApplication::translate("UpdateDialog", ") available!"),
                                   QStringLiteral("h4"), {.fontWeight = QFont::DemiBold});
    title->setObjectName(QStringLiteral("updateTitle"));
    column->addWidget(title);

    auto *notes = new QWidget;
    auto *notesColumn = new QVBoxLayout(notes);
    notesColumn->setContentsMargins(0, 0, 0, 0);
    notesColumn->setSpacing(0);
    notesColumn->addWidget(theme->getText(QCoreApplication::translate("UpdateDialog", "What's new in there?\n"), QStringLiteral("p2")));
    QLabel *info = theme->getText(update.updateInfo, QStringLiteral("p"));
    info->setObjectName(QStringLiteral("updateInfo"));
    info->setTextInteractionFlags(Qt::TextSelectableByMouse);
    notesColumn->addWidget(info);
    notesColumn->addWidget(theme->getText(QCoreApplication::translate("UpdateDialog", "\nPlease update..."), QStringLiteral("p2")));
    auto *scroll = xUI::scrollArea(false);
    notes->setAutoFillBackground(false);
    scroll->setWidget(notes);
    scroll->setMaximumHeight(360);
    // Short notes get their own height plus 4, so 200 becomes a minimum of 204. Notes of 500 give
    // a minimum of 360, equal to the maximum, and scroll.
    scroll->setMinimumHeight(qMin(360, notes->sizeHint().height() + 4));
    column->addWidget(scroll, 1);

    auto *row = new QHBoxLayout;
    row->addStretch(1);
    auto *button = new xInk(theme,
                            theme->getText(QCoreApplication::translate("UpdateDialog", "Update"), QStringLiteral("p"),
                                           {.colorRole = &ColorPalette::accent, .fontWeight = QFont::DemiBold}),
                            std::move(onUpdate), {.padding = QMargins(16, 8, 16, 8)});
    button->setObjectName(QStringLiteral("updateButton"));
    row->addWidget(button);
    column->addLayout(row);
    return box;
}
} // namespace

namespace {
// Waits for a sheet's `closed`, taken directly from the emission. A queued wait
// would be dropped with the sheet when its window deletes it, and the waiting
// coroutine would then never end (nor be freed).
struct SheetClosed {
    QPointer<ModalSheet> sheet;
    QMetaObject::Connection connection;

    // A sheet that is already gone will not emit `closed`, so waiting for it would never end; the
    // coroutine goes straight on instead.
    bool await_ready() const noexcept { return !sheet; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        connection = QObject::connect(sheet.data(), &ModalSheet::closed, [this, handle] {
            // Disconnected before resuming, so that a second `closed` cannot resume the same
            // handle again.
            QObject::disconnect(connection);
            handle.resume(); // last: the resumed coroutine may free this awaiter
        });
    }
    void await_resume() const noexcept {}
};
} // namespace

QCoro::Task<> VeloModals::showUpdateModal(QWidget *context, ThemeProvider *theme, Update update)
{
    const QPointer<QWidget> ctx(context);
    // The button finds its dialog through the box it sits in.
    const auto holder = std::make_shared<QPointer<QWidget>>();
    // Made before any box exists, so it captures the shared holder and not a box. The context is
    // held weakly because it may be gone by the time of the click.
    const auto onUpdate = [holder, ctx] {
        if (ModalSheet *sheet = ModalSheet::of(holder->data()))
            sheet->close();
        Util::launchURL(ctx.data(), OS::updateUrl());
    };
    QWidget *box = updateBox(theme, update, onUpdate);
    *holder = box;
    const QPointer<ModalSheet> sheet = ModalSheet::open(context, box);
    if (!sheet)
        co_return;
    // Until the appearance state has loaded only an indicator shows.
    if (!theme->isLoaded()) {
        QObject::connect(theme, &ThemeProvider::changed, sheet.data(), [sheet, theme, update, holder, onUpdate] {
            // `changed` can fire many times: nothing happens until the theme is loaded, and a box
            // that already has a label is the full notice and is kept.
            if (!sheet || !theme->isLoaded() || !holder->data() || holder->data()->findChild<QLabel *>())
                return;
            QWidget *loaded = updateBox(theme, update, onUpdate);
            *holder = loaded;
            sheet->setContent(loaded);
        });
    }
    co_await SheetClosed{sheet, {}};
}
