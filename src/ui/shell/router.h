#pragma once

// The navigator (a stack of screens) and xRoute, navigation by route name.

#include "catalogue/author.h"
#include "catalogue/post.h"
#include "shell/route-args.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStackedWidget>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace navigator_detail {
struct Completion;
}

// The stack of screens. Every navigation pushes a screen on top; the back action
// (Esc, Alt+Left, Backspace outside text inputs, the mouse back button, the app
// bar's back button) pops it. The bottom screen is never popped. While a dialog
// or sheet lies over the window, the back action closes that instead. The
// focus comes back to the control that had it when the screen was pushed.
// A screen or overlay that wants one of these keys for itself accepts the
// QEvent::ShortcutOverride for it.
class Navigator : public QStackedWidget {
    Q_OBJECT
public:
    explicit Navigator(QWidget *parent = nullptr);
    ~Navigator() override;

    // The navigator holding `context` (walking up its parents), else the root
    // window's navigator; null when there is none.
    static Navigator *of(QWidget *context);

    // Puts the bottom screen in place (replacing any stack). `route` is its name.
    void setRoot(QWidget *screen, const QString &route);

    // Builds the screen of `route` with `arg` and shows it on top. Completes when
    // that screen is popped (or the navigator goes away). A route without a
    // builder, or a builder that declines the argument, pushes nothing and
    // completes at once.
    QCoro::Task<> push(QString route, QVariant arg = {});
    void pop();
    // Back to the bottom screen at once, through every screen above it (none
    // of them is shown on the way); the focus comes back to where it was on
    // the bottom screen.
    void popToRoot();
    // Takes `screen` off the stack wherever it stands: a pop when it is on top,
    // else the screens above it stay (the bottom screen is never removed). False
    // when it was not taken off.
    bool remove(QWidget *screen);
    bool canPop() const { return m_entries.size() > 1; }
    int depth() const { return int(m_entries.size()); }

    QString currentRoute() const;
    // The route name and argument a screen on this stack was opened with.
    QString routeOf(const QWidget *screen) const;
    QVariant argumentOf(const QWidget *screen) const;
    // True unless `widget` lies inside a screen that another one covers.
    bool isOnTop(const QWidget *widget) const;
    // True when `widget` lies inside a screen above the bottom one.
    bool isInPushedScreen(const QWidget *widget) const;

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void settleBeforeHiding();
    struct Entry {
        QPointer<QWidget> screen;
        const QObject *identity = nullptr; // still comparable while it is destroyed
        QString route;
        QVariant arg;
        std::shared_ptr<navigator_detail::Completion> done;
        // The control of the screen below that had the focus when this one
        // was pushed: it has it again when this one is popped.
        QPointer<QWidget> focusBelow;
        bool focusByKeyboard = false;
    };
    // A screen that left the stack and the push waiting for it, until that push
    // has resumed.
    struct Leaving {
        QPointer<QWidget> screen;
        std::shared_ptr<navigator_detail::Completion> done;
    };
    void finishPush(QWidget *screen, const std::shared_ptr<navigator_detail::Completion> &done);
    void onScreenDestroyed(QObject *screen);
    void backKey(bool isBackspace);
    // The back action: closes the dialog or sheet on top, else pops.
    void back();
    const Entry *entryOf(const QWidget *widget) const;

    QList<Entry> m_entries;
    QList<Leaving> m_leaving;
};

// The route table and the navigation operations screens call. Each operation
// takes the calling screen's widget first and completes when the pushed screen
// is popped. A screen that is covered by another pushes nothing: so one tap
// opens one screen, even when it is reported twice (a click that also
// activates, a double click) or its lookup answers after another screen opened.
namespace xRoute {
using Builder = std::function<QWidget *(const QVariant &arg)>;

// Sets the route table (the app's, see app/routes.h). Screens navigate by name
// only, so nothing below the app depends on every screen.
void install(QHash<QString, Builder> table);
// Route name -> screen builder.
const QHash<QString, Builder> &routes();
// The screen of `route` built with `arg`, or null when there is no such route.
QWidget *build(const QString &route, const QVariant &arg = {});

QCoro::Task<> pushNamed(QWidget *context, QString route, QVariant arg = {});
QCoro::Task<> single(QWidget *context, Post post);
// Look the post up first; when there is none nothing is pushed and the notice
// "Not found!" is shown.
QCoro::Task<> singleById(QWidget *context, qint64 id);
// Always looks up a post of type "page" (the drawer's fixed pages).
QCoro::Task<> singleByPostTypeSlug(QWidget *context, QString postType, QString slug);
QCoro::Task<> author(QWidget *context, Author author);
QCoro::Task<> bookmarks(QWidget *context);
QCoro::Task<> settings(QWidget *context);
QCoro::Task<> search(QWidget *context);

// True for a widget that takes typed text (an editable line, text or spin box):
// single keys and the app's shortcuts leave such a widget alone.
bool isTextInput(const QWidget *widget);

// Test-only: add or replace a route (an empty builder restores the real table).
void setRouteForTests(const QString &route, Builder builder);
}
