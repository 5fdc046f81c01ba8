/*
 * Runs dialogs as child widgets laid over the window rather than as windows of their own. A sheet
 * is built, shown and focused by open(), and keeps its box centred through place(), which runs
 * again on window changes, on layout requests from the box and after a content swap. Its end is
 * announced by `closed`, from close() or else from the destructor, and the update dialog is a
 * coroutine that sleeps until that signal. Sheets delete themselves, so code that holds on to one
 * keeps a QPointer.
 */
#include "widgets/velo-modals.h"

#include "settings/os-specific.h"
#include "shell/links.h"
#include "shell/screen-parts.h"
#include "shell/size.h"
#include "theme/theme-provider.h"
#include "widgets/spinner.h"
#include "widgets/tiles.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

#include <coroutine>
#include <memory>
#include <utility>

DialogBox::DialogBox(ThemeProvider *theme, qreal radius, QWidget *parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_radius(radius)
{
    connect(theme, &ThemeProvider::changed, this, qOverload<>(&QWidget::update));
}

void DialogBox::paintEvent(QPaintEvent *)
{
    // Nothing is drawn before the theme has loaded; its `changed` signal then brings the first
    // real paint.
    if (!m_theme || !m_theme->isLoaded())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_theme->palette().backgroundCard);
    p.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
}

ModalSheet::ModalSheet(QWidget *window, QWidget *content) : ModalLayer(window), m_content(content)
{
    setObjectName(QStringLiteral("modalSheet"));
    content->setParent(this);
    // Lets the sheet see the box's layout requests and centre it again when its content changes
    // size.
    content->installEventFilter(this);
    place();
}

// After close() the signal is already out, and the check keeps it from being emitted twice.
ModalSheet::~ModalSheet()
{
    // Whoever waits for the dialog is released also when the window takes it away.
    if (!isClosing())
        Q_EMIT closed();
}

void ModalSheet::setContent(QWidget *content)
{
    // The member is switched before the old box is hidden, so a late layout request from the old
    // one no longer matches in eventFilter().
    QWidget *old = std::exchange(m_content, content);
    content->setParent(this);
    content->installEventFilter(this);
    content->show();
    if (old != content) {
        // Hidden first: a focus inside it moves on to the new box, not out of the sheet.
        old->hide();
        old->deleteLater();
    }
    place();
}

// Takes `content` over even when it fails: without a window the box is deleted and null returned,
// so the caller must not touch the box after a null result.
ModalSheet *ModalSheet::open(QWidget *context, QWidget *content)
{
    QWidget *window = context ? context->window() : nullptr;
    if (!window) {
        delete content;
        return nullptr;
    }
    auto *sheet = new ModalSheet(window, content);
    sheet->setAccessibleName(content->accessibleName());
    sheet->show();
    sheet->raise();
    content->show();
    // The constructor placed the box before it was shown. Showing applies the final style and
    // fonts, which can change the size hint, so it is measured again.
    sheet->place();
    sheet->takeFocus();
    return sheet;
}

ModalSheet *ModalSheet::of(QWidget *widget)
{
    // The search starts at the widget itself, so a sheet finds itself, and null gives null.
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *sheet = qobject_cast<ModalSheet *>(w))
            return sheet;
    }
    return nullptr;
}

QList<ModalSheet *> ModalSheet::openSheets(QWidget *context)
{
    QList<ModalSheet *> out;
    if (!context)
        return out;
    for (ModalSheet *sheet : context->window()->findChildren<ModalSheet *>(Qt::FindDirectChildrenOnly)) {
        // A closed sheet stays a child of the window until its deferred deletion runs, so it is
        // left out here.
        if (!sheet->isClosing())
            out << sheet;
    }
    return out;
}

int ModalSheet::boxWidth(QWidget *context)
{
    const int single = qRound(xSize::getSpaceSingle(context).width);
    QWidget *window = context ? context->window() : nullptr;
    // The same 40 pixels as in place(): with a single-column width of 600, a window 500 wide gives
    // 460. Without a window the column width is returned as it is.
    return window ? qMax(0, qMin(single, window->width() - 40)) : single;
}

void ModalSheet::close()
{
    if (isClosing())
        return;
    // Closing begins before the signal goes out, so a listener that calls close() again is stopped
    // by the check above. The deletion is deferred because the call may come from a button inside
    // this very sheet.
    beginClosing();
    hide();
    Q_EMIT closed();
    deleteLater();
}

void ModalSheet::place()
{
    if (QWidget *w = parentWidget())
        setGeometry(w->rect());
    // The box keeps its own width when it asks for one; otherwise it takes what
    // its content wants, within the window less a margin.
    const int maxWidth = qMax(0, width() - 40);
    // Equal minimum and maximum widths are what setFixedWidth() leaves behind. A box fixed at 420
    // in a window 800 wide keeps its 420 and starts at x = 190.
    int w = m_content->minimumWidth() > 0 && m_content->minimumWidth() == m_content->maximumWidth()
        ? m_content->minimumWidth()
        : m_content->sizeHint().width();
    w = qMin(w, maxWidth);
    const int maxHeight = qMax(0, height() - 80);
    // Asked for the width after clamping, since wrapped text grows taller in a narrower box.
    int h = m_content->hasHeightForWidth() ? m_content->heightForWidth(w) : m_content->sizeHint().height();
    h = qMin(h, maxHeight);
    m_content->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
}

bool ModalSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_content && event->type() == QEvent::LayoutRequest)
        place();
    return ModalLayer::eventFilter(watched, event);
}

void ModalSheet::mousePressEvent(QMouseEvent *event)
{
    if (!m_content->geometry().contains(event->position().toPoint()))
        dismiss();
    // Accepted in either case, so a press on the dimmed layer or on an empty spot of the box does
    // not travel on to the window underneath.
    event->accept();
}

namespace {
// Returns a box without a parent, which the caller has to hand to a sheet. Before the theme has
// loaded it holds a spinner and no QLabel, and showUpdateModal() tells the two kinds apart by
// that.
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
    QLabel *title = theme->getText(
        QStringLiteral("New version (") + QString::number(update.latestVersion) + QStringLiteral(") available!"),
        QStringLiteral("h4"), {.fontWeight = QFont::DemiBold});
    title->setObjectName(QStringLiteral("updateTitle"));
    column->addWidget(title);

    auto *notes = new QWidget;
    auto *notesColumn = new QVBoxLayout(notes);
    notesColumn->setContentsMargins(0, 0, 0, 0);
    notesColumn->setSpacing(0);
    notesColumn->addWidget(theme->getText(QStringLiteral("What's new in there?\n"), QStringLiteral("p2")));
    QLabel *info = theme->getText(update.updateInfo, QStringLiteral("p"));
    info->setObjectName(QStringLiteral("updateInfo"));
    info->setTextInteractionFlags(Qt::TextSelectableByMouse);
    notesColumn->addWidget(info);
    notesColumn->addWidget(theme->getText(QStringLiteral("\nPlease update..."), QStringLiteral("p2")));
    auto *scroll = xUI::scrollArea(false);
    notes->setAutoFillBackground(false);
    scroll->setWidget(notes);
    scroll->setMaximumHeight(360);
    // Short notes get their full height and need no scrolling: a hint of 200 gives 204, while one
    // of 500 stops at 360 and scrolls.
    scroll->setMinimumHeight(qMin(360, notes->sizeHint().height() + 4));
    column->addWidget(scroll, 1);

    auto *row = new QHBoxLayout;
    row->addStretch(1);
    auto *button = new xInk(
        theme,
        theme->getText(QStringLiteral("Update"), QStringLiteral("p"), {.colorRole = &ColorPalette::accent, .fontWeight = QFont::DemiBold}),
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

    // A sheet that is already gone will not emit again, so there is nothing to wait for.
    bool await_ready() const noexcept { return !sheet; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        // The awaiter lives in the suspended coroutine's frame, so `this` stays valid until the
        // resume. Disconnecting first makes sure that the handle is resumed only once.
        connection = QObject::connect(sheet.data(), &ModalSheet::closed, [this, handle] {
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
    // close() emits `closed`, which resumes and ends the coroutine before the link is opened. The
    // closure therefore uses only what it holds itself, with the context guarded in case it is
    // gone.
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
        // `changed` can come many times. A label in the current box means the full notice is
        // already in place, so the swap happens once. With the sheet as context, the connection
        // ends with it.
        QObject::connect(theme, &ThemeProvider::changed, sheet.data(), [sheet, theme, update, holder, onUpdate] {
            if (!sheet || !theme->isLoaded() || !holder->data() || holder->data()->findChild<QLabel *>())
                return;
            QWidget *loaded = updateBox(theme, update, onUpdate);
            *holder = loaded;
            sheet->setContent(loaded);
        });
    }
    co_await SheetClosed{sheet, {}};
}
