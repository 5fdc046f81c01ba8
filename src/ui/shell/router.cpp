#include "shell/router.h"

#include "base/log.h"
#include "base/notifier.h"
#include "catalogue/lookups.h"
#include "shell/after-paint.h"
#include "theme/theme-provider.h"
#include "widgets/modal-layer.h"
#include "widgets/tap-area.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextEdit>

#include <coroutine>
#include <utility>

namespace navigator_detail {
// The end of one pushed screen, awaited by its push.
struct Completion : std::enable_shared_from_this<Completion> {
    bool done = false;
    std::coroutine_handle<> waiter;

    // Resumes the waiting push from the event loop, so that whatever follows the
    // push does not run inside the pop (often inside the back button's own click).
    // Returns whether a resumption is now pending.
    bool complete()
    {
        if (done)
            return false;
        done = true;
        if (!waiter)
            return false;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [self = shared_from_this()] { self->resumeNow(); },
            Qt::QueuedConnection);
        return true;
    }

    // Resumes the waiting push at once (at most once, whoever comes first).
    void resumeNow()
    {
        done = true;
        if (auto handle = std::exchange(waiter, {}))
            handle.resume();
    }
};

struct PopAwaiter {
    std::shared_ptr<Completion> completion;
    bool await_ready() const noexcept { return completion->done; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { completion->waiter = handle; }
    void await_resume() const noexcept {}
};
} // namespace navigator_detail

namespace {

QPointer<Navigator> g_rootNavigator;

bool isTextInput(const QWidget *w)
{
    if (!w)
        return false;
    if (auto *edit = qobject_cast<const QLineEdit *>(w))
        return !edit->isReadOnly();
    if (auto *edit = qobject_cast<const QTextEdit *>(w))
        return !edit->isReadOnly();
    if (auto *edit = qobject_cast<const QPlainTextEdit *>(w))
        return !edit->isReadOnly();
    if (auto *combo = qobject_cast<const QComboBox *>(w))
        return combo->isEditable();
    return qobject_cast<const QAbstractSpinBox *>(w) != nullptr;
}

// The table the app installed, and the one in use (tests may replace entries).
QHash<QString, xRoute::Builder> &installedRoutes()
{
    static QHash<QString, xRoute::Builder> table;
    return table;
}

QHash<QString, xRoute::Builder> &routeTable()
{
    static QHash<QString, xRoute::Builder> table;
    return table;
}

} // namespace

Navigator::Navigator(QWidget *parent) : QStackedWidget(parent)
{
    if (!g_rootNavigator)
        g_rootNavigator = this;

    const auto addBackKey = [this](const QKeySequence &keys, bool isBackspace) {
        auto *shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, isBackspace] { backKey(isBackspace); });
    };
    addBackKey(QKeySequence(Qt::Key_Escape), false);
    addBackKey(QKeySequence(Qt::ALT | Qt::Key_Left), false);
    addBackKey(QKeySequence(Qt::Key_Back), false);
    addBackKey(QKeySequence(Qt::Key_Backspace), true);
    // The mouse back button goes to whatever widget is under the pointer, and
    // many widgets swallow it, so it is caught before delivery.
    qApp->installEventFilter(this);
}

Navigator::~Navigator()
{
    // Nothing may push onto a navigator on its way out.
    if (g_rootNavigator == this)
        g_rootNavigator = nullptr;
    // The screens go with the navigator and their pushes are over. The waiting
    // pushes resume now, not from the event loop: it may never turn again (the
    // app is closing), and a coroutine never resumed is never freed. The screens
    // are deleted first, so code after a push finds its screen gone.
    const QList<Entry> entries = std::exchange(m_entries, {});
    const QList<Leaving> leaving = std::exchange(m_leaving, {});
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        if (it->screen) {
            disconnect(it->screen, &QObject::destroyed, this, &Navigator::onScreenDestroyed);
            delete it->screen;
        }
    }
    for (const Leaving &left : leaving)
        delete left.screen;
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        if (it->done)
            it->done->resumeNow();
    }
    for (const Leaving &left : leaving)
        left.done->resumeNow();
}

void Navigator::finishPush(QWidget *screen, const std::shared_ptr<navigator_detail::Completion> &done)
{
    if (!done || !done->complete())
        return;
    m_leaving.removeIf([](const Leaving &left) { return !left.done->waiter; });
    m_leaving.append(Leaving{screen, done});
}

Navigator *Navigator::of(QWidget *context)
{
    for (QWidget *w = context; w; w = w->parentWidget()) {
        if (auto *nav = qobject_cast<Navigator *>(w))
            return nav;
    }
    return g_rootNavigator.data();
}

void Navigator::settleBeforeHiding()
{
    // A hidden screen's layouts no longer act on their requests: what a screen
    // reads of itself as it hides (the reading place) is read from the
    // geometry the reader last saw, not from one half updated.
    xUI::settleLayouts();
}

void Navigator::setRoot(QWidget *screen, const QString &route)
{
    while (!m_entries.isEmpty()) {
        Entry entry = m_entries.takeLast();
        if (entry.screen) {
            disconnect(entry.screen, &QObject::destroyed, this, &Navigator::onScreenDestroyed);
            removeWidget(entry.screen);
            entry.screen->deleteLater();
        }
        finishPush(entry.screen, entry.done);
    }
    m_entries.append(Entry{screen, screen, route, {}, nullptr, {}, false});
    connect(screen, &QObject::destroyed, this, &Navigator::onScreenDestroyed);
    addWidget(screen);
    setCurrentWidget(screen);
    Q_EMIT changed();
}

QCoro::Task<> Navigator::push(QString route, QVariant arg)
{
    QWidget *screen = xRoute::build(route, arg);
    if (!screen) {
        // Screens name their routes in code: a name or an argument that builds
        // nothing is a mistake to see at once, not a tap that does nothing.
        if (!xRoute::routes().contains(route))
            Log::programmingError(QStringLiteral("route: no screen is named \"%1\"").arg(route));
        else
            Log::programmingError(QStringLiteral("route: \"%1\" refused its argument (%2)")
                                      .arg(route, arg.isValid() ? QString::fromLatin1(arg.typeName()) : QStringLiteral("none")));
        co_return;
    }
    auto done = std::make_shared<navigator_detail::Completion>();
    Entry entry{screen, screen, route, arg, done, {}, false};
    if (QWidget *focus = QApplication::focusWidget(); focus && currentWidget() && currentWidget()->isAncestorOf(focus)) {
        entry.focusBelow = focus;
        const auto *tap = qobject_cast<const xTapArea *>(focus);
        entry.focusByKeyboard = !tap || tap->hasKeyboardFocus();
    }
    m_entries.append(entry);
    connect(screen, &QObject::destroyed, this, &Navigator::onScreenDestroyed);
    addWidget(screen);
    settleBeforeHiding();
    setCurrentWidget(screen);
    Q_EMIT changed();
    // `this` may be gone when this resumes: touch nothing of it afterwards.
    co_await navigator_detail::PopAwaiter{done};
}

void Navigator::pop()
{
    if (!canPop())
        return;
    Entry entry = m_entries.takeLast();
    if (entry.screen) {
        disconnect(entry.screen, &QObject::destroyed, this, &Navigator::onScreenDestroyed);
        settleBeforeHiding();
        entry.screen->hide();
        removeWidget(entry.screen);
        // Later: the pop often comes from inside the screen (its back button).
        entry.screen->deleteLater();
    }
    if (QWidget *top = currentWidget(); top && !top->isAncestorOf(QApplication::focusWidget())) {
        QWidget *before = entry.focusBelow.data();
        if (before && top->isAncestorOf(before) && before->isVisibleTo(top) && before->isEnabled())
            before->setFocus(entry.focusByKeyboard ? Qt::TabFocusReason : Qt::OtherFocusReason);
        else
            top->setFocus();
    }
    Q_EMIT changed();
    finishPush(entry.screen, entry.done);
}

void Navigator::popToRoot()
{
    if (!canPop())
        return;
    // The top screen gives the focus back to what had it on the bottom one.
    m_entries.last().focusBelow = m_entries.at(1).focusBelow;
    m_entries.last().focusByKeyboard = m_entries.at(1).focusByKeyboard;
    while (m_entries.size() > 2) {
        QPointer<QWidget> below = m_entries.at(m_entries.size() - 2).screen;
        if (!below || !remove(below))
            break;
    }
    pop();
}

bool Navigator::remove(QWidget *screen)
{
    if (!screen || !canPop())
        return false;
    if (m_entries.constLast().screen == screen) {
        pop();
        return true;
    }
    for (qsizetype i = 1; i < m_entries.size(); ++i) {
        if (m_entries.at(i).screen != screen)
            continue;
        const Entry entry = m_entries.takeAt(i);
        disconnect(screen, &QObject::destroyed, this, &Navigator::onScreenDestroyed);
        settleBeforeHiding();
        screen->hide();
        removeWidget(screen);
        screen->deleteLater();
        Q_EMIT changed();
        finishPush(screen, entry.done);
        return true;
    }
    return false;
}

void Navigator::onScreenDestroyed(QObject *screen)
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).identity == screen) {
            const Entry entry = m_entries.takeAt(i);
            finishPush(nullptr, entry.done);
            Q_EMIT changed();
            return;
        }
    }
}

QString Navigator::currentRoute() const
{
    return m_entries.isEmpty() ? QString() : m_entries.constLast().route;
}

const Navigator::Entry *Navigator::entryOf(const QWidget *widget) const
{
    for (const Entry &entry : m_entries) {
        if (entry.screen && (entry.screen == widget || entry.screen->isAncestorOf(widget)))
            return &entry;
    }
    return nullptr;
}

QString Navigator::routeOf(const QWidget *screen) const
{
    const Entry *entry = entryOf(screen);
    return entry ? entry->route : QString();
}

QVariant Navigator::argumentOf(const QWidget *screen) const
{
    const Entry *entry = entryOf(screen);
    return entry ? entry->arg : QVariant();
}

bool Navigator::isOnTop(const QWidget *widget) const
{
    const Entry *entry = entryOf(widget);
    return !entry || entry == &m_entries.constLast();
}

bool Navigator::isInPushedScreen(const QWidget *widget) const
{
    const Entry *entry = entryOf(widget);
    return entry && entry != &m_entries.constFirst();
}

void Navigator::backKey(bool isBackspace)
{
    if (isBackspace && isTextInput(QApplication::focusWidget()))
        return;
    back();
}

void Navigator::back()
{
    // A dialog or sheet over the window is what the back action leaves first.
    if (ModalLayer *layer = ModalLayer::topmost(this)) {
        layer->dismiss();
        return;
    }
    pop();
}

bool Navigator::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()
        && static_cast<QMouseEvent *>(event)->button() == Qt::BackButton && isVisible()
        && static_cast<QWidget *>(watched)->window() == window()) {
        back();
        return true;
    }
    return QStackedWidget::eventFilter(watched, event);
}

void xRoute::install(QHash<QString, Builder> table)
{
    installedRoutes() = table;
    routeTable() = std::move(table);
}

const QHash<QString, xRoute::Builder> &xRoute::routes()
{
    return routeTable();
}

QWidget *xRoute::build(const QString &route, const QVariant &arg)
{
    const auto it = routeTable().constFind(route);
    if (it == routeTable().cend() || !*it)
        return nullptr;
    return (*it)(arg);
}

void xRoute::setRouteForTests(const QString &route, Builder builder)
{
    if (builder) {
        routeTable().insert(route, std::move(builder));
        return;
    }
    const auto &builtin = installedRoutes();
    if (builtin.contains(route))
        routeTable().insert(route, builtin.value(route));
    else
        routeTable().remove(route);
}

QCoro::Task<> xRoute::pushNamed(QWidget *context, QString route, QVariant arg)
{
    Navigator *nav = Navigator::of(context);
    if (!nav || !nav->isOnTop(context))
        co_return;
    co_await nav->push(std::move(route), std::move(arg));
}

QCoro::Task<> xRoute::single(QWidget *context, Post post)
{
    const QVariant arg = QVariant::fromValue(ArgsPageSingle{std::move(post), {}});
    co_await pushNamed(context, QStringLiteral("/single"), arg);
}

namespace {
// Pushes the reading screen once a lookup has answered, unless the screen that
// asked has gone meanwhile.
QCoro::Task<> singleAfterLookup(QWidget *context, QCoro::Task<std::optional<Post>> lookup)
{
    const bool hadContext = context != nullptr;
    QPointer<QWidget> guard(context);
    const std::optional<Post> post = co_await std::move(lookup);
    if (hadContext && !guard)
        co_return;
    if (!post) {
        Notify::notice(QCoreApplication::translate("Router", "Not found!"));
        co_return;
    }
    co_await xRoute::single(guard.data(), *post);
}
} // namespace

QCoro::Task<> xRoute::singleById(QWidget *context, qint64 id)
{
    return singleAfterLookup(context, Methods::getSingleByID(id));
}

QCoro::Task<> xRoute::singleByPostTypeSlug(QWidget *context, QString postType, QString slug)
{
    Q_UNUSED(postType) // its one caller, the drawer, means the site's fixed pages
    return singleAfterLookup(context, Methods::getSingle(QStringLiteral("page"), slug));
}

QCoro::Task<> xRoute::author(QWidget *context, Author author)
{
    const QVariant arg = QVariant::fromValue(ArgsOfSingleAuthorPage{std::move(author)});
    co_await pushNamed(context, QStringLiteral("/single-author"), arg);
}

bool xRoute::isTextInput(const QWidget *widget)
{
    return ::isTextInput(widget);
}

QCoro::Task<> xRoute::bookmarks(QWidget *context)
{
    return pushNamed(context, QStringLiteral("/bookmarks"));
}

QCoro::Task<> xRoute::settings(QWidget *context)
{
    return pushNamed(context, QStringLiteral("/settings"));
}

QCoro::Task<> xRoute::search(QWidget *context)
{
    return pushNamed(context, QStringLiteral("/search"));
}
