/*
 * Turns key presses in the main window into screen changes, font steps, scrolling and post
 * actions, along two paths. The constructor binds QShortcut objects, whose actions run after
 * isBlocked has agreed; other keys are handed to handleUnusedKey, whose result tells the caller
 * whether the key was used up. The event filter supports the first path by keeping text fields
 * from claiming the keys collected in m_global. Actions on a post or a scroller look up the
 * navigator's current widget at the moment of the key press, so no screen is remembered between
 * presses.
 */
#include "app-shortcuts.h"

#include "reading/page-single.h"
#include "shell/router.h"
#include "shell/velo-modals.h"
#include "theme/theme-provider.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QShortcut>
#include <QTextEdit>
#include <QVBoxLayout>

#include <functional>

namespace {

// Unscoped, so the values convert to the plain int that scroll() takes and the header need not
// know them. Bottom has no case in that switch: it is what the default branch does.
enum Scroll { PageDown, PageUp, LineDown, LineUp, Top, Bottom };

// Ties showSheet, which puts this name on the box, to openShortcutSheet, which finds the box by
// it.
const QString kSheetName = QStringLiteral("shortcutSheet");

// Finds the shortcut sheet among the sheets open over the window, or returns null. Both the "?"
// toggle and the guard against a second sheet rest on this lookup, so no separate flag has to be
// kept in step with the sheet's closing.
ModalSheet *openShortcutSheet(QWidget *window)
{
    const auto sheets = ModalSheet::openSheets(window);
    for (ModalSheet *sheet : sheets) {
        // A sheet may have no content, so the pointer is tested before its name is read.
        if (sheet->content() && sheet->content()->objectName() == kSheetName)
            return sheet;
    }
    return nullptr;
}

} // namespace

const QList<AppShortcuts::Entry> &AppShortcuts::table()
{
    // Built once, on the first call. These rows only feed showSheet and bind nothing: a new key
    // needs its own code as well as a row. An action with two keys has two rows, as N and
    // Alt+Right do. QT_TRANSLATE_NOOP only marks the text for translation; showSheet translates it
    // each time the sheet is made.
    static const QList<Entry> entries = {
        {QKeySequence(Qt::CTRL | Qt::Key_K), QStringLiteral(QT_TRANSLATE_NOOP("AppShortcuts", "খুঁজুন"))},
        {QKeySequence(Qt::CTRL | Qt::Key_B), QStringLiteral(QT_TRANSLATE_NOOP("AppShortcuts", "বুকমার্ক"))},
        {QKeySequence(Qt::CTRL | Qt::Key_Comma), QStringLiteral(QT_TRANSLATE_NOOP("AppShortcuts", "সেটিংস"))},
        {QKeySequence(Qt::CTRL | Qt::Key_H), QStringLiteral(QT_TRANSLATE_NOOP("AppShortcuts", "সম্প্রতি পড়া"))},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N), QStringLiteral(QT_TRANSLATE_NOOP("AppShortcuts", "হাইলাইট ও নোট"))},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_H),
         QStringLiteral(QT_TRANSLATE_NOOP("AppShortcuts", "বেছে নেওয়া অংশ হাইলাইট (শেষ রঙে)"))},
        {QKeySequence(Qt::SHIFT | Qt::Key_F10), QStringLiteral(QT_TRANSLATE_NOOP("AppShortcuts", "বেছে নেওয়া অংশ বা হাইলাইটের বার"))},
        {QKeySequence(Qt::CTRL | Qt::Key_Equal), QStringLiteral(QT_TRANSLATE_NOOP("AppShortcuts", "বড় লেখা"))},
        {QKeySequence(Qt::CTRL | Qt::Key_Minus), QStringLiteral(QT_TRANSLATE_NOOP("AppShortcuts", "ছোট লেখা"))},
        {QKeySequence(Qt::CTRL | Qt::Key_0), QStringLiteral(QT_TRANSLATE_NOOP("AppShortcuts", "লেখার আকার আবার ১৮"))},
        {QKeySequence(Qt::CTRL | Qt::Key_D), QStringLiteral(QT_TRANSLATE_NOOP("AppShortcuts", "খোলা লেখাটি ফোল্ডারে রাখুন"))},
        {QKeySequence(Qt::CTRL | Qt::Key_F), QStringLiteral(QT_TRANSLATE_NOOP("AppShortcuts", "খোলা লেখায় খুঁজুন"))},
        {QKeySequence(Qt::CTRL | Qt::Key_Space), QStringLiteral(QT_TRANSLATE_NOOP("AppShortcuts", "লেখার ঘরে বাংলা ফোনেটিক লেখা চালু বা বন্ধ"))},
        {QKeySequence(Qt::CTRL | Qt::Key_P), QStringLiteral(QT_TRANSLATE_NOOP("AppShortcuts", "খোলা লেখাটি প্রিন্ট করুন (বা PDF হিসেবে রাখুন)"))},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), QStringLiteral(QT_TRANSLATE_NOOP("AppShortcuts", "খোলা লেখাটি PDF হিসেবে রাখুন"))},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L),
         QStringLiteral(QT_TRANSLATE_NOOP("AppShortcuts", "খোলা লেখাটি শুনুন; শোনার সময় থামান বা চালিয়ে যান"))},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_J), QStringLiteral(QT_TRANSLATE_NOOP("AppShortcuts", "শোনার সময়: আগের বাক্য"))},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K), QStringLiteral(QT_TRANSLATE_NOOP("AppShortcuts", "শোনার সময়: পরের বাক্য"))},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up), QStringLiteral(QT_TRANSLATE_NOOP("AppShortcuts", "শোনার সময়: দ্রুত"))},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Down), QStringLiteral(QT_TRANSLATE_NOOP("AppShortcuts", "শোনার সময়: ধীরে"))},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), QStringLiteral(QT_TRANSLATE_NOOP("AppShortcuts", "শোনা বন্ধ করুন"))},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B), QStringLiteral(QT_TRANSLATE_NOOP("AppShortcuts", "শোনার সময়: কণ্ঠের কাছে ফিরুন"))},
        {QKeySequence(Qt::Key_N), QStringLiteral(QT_TRANSLATE_NOOP("AppShortcuts", "পরের লেখা"))},
        {QKeySequence(Qt::ALT | Qt::Key_Right), QStringLiteral(QT_TRANSLATE_NOOP("AppShortcuts", "পরের লেখা"))},
        {QKeySequence(Qt::Key_P), QStringLiteral(QT_TRANSLATE_NOOP("AppShortcuts", "আগের লেখা"))},
        {QKeySequence(Qt::Key_Space), QStringLiteral(QT_TRANSLATE_NOOP("AppShortcuts", "এক পর্দা নিচে"))},
        {QKeySequence(Qt::SHIFT | Qt::Key_Space), QStringLiteral(QT_TRANSLATE_NOOP("AppShortcuts", "এক পর্দা ওপরে"))},
        {QKeySequence(Qt::Key_PageDown), QStringLiteral(QT_TRANSLATE_NOOP("AppShortcuts", "এক পর্দা নিচে"))},
        {QKeySequence(Qt::Key_PageUp), QStringLiteral(QT_TRANSLATE_NOOP("AppShortcuts", "এক পর্দা ওপরে"))},
        {QKeySequence(Qt::Key_Down), QStringLiteral(QT_TRANSLATE_NOOP("AppShortcuts", "এক লাইন নিচে"))},
        {QKeySequence(Qt::Key_Up), QStringLiteral(QT_TRANSLATE_NOOP("AppShortcuts", "এক লাইন ওপরে"))},
        {QKeySequence(Qt::Key_Home), QStringLiteral(QT_TRANSLATE_NOOP("AppShortcuts", "একেবারে ওপরে"))},
        {QKeySequence(Qt::Key_End), QStringLiteral(QT_TRANSLATE_NOOP("AppShortcuts", "একেবারে শেষে"))},
        {QKeySequence(Qt::Key_Escape), QStringLiteral(QT_TRANSLATE_NOOP("AppShortcuts", "ফিরে যান"))},
        {QKeySequence(Qt::ALT | Qt::Key_Left), QStringLiteral(QT_TRANSLATE_NOOP("AppShortcuts", "ফিরে যান"))},
        {QKeySequence(Qt::ALT | Qt::Key_Home), QStringLiteral(QT_TRANSLATE_NOOP("AppShortcuts", "সোজা মূল পাতায় (মাঝের সব পাতা পেরিয়ে)"))},
        {QKeySequence(Qt::Key_F11), QStringLiteral(QT_TRANSLATE_NOOP("AppShortcuts", "পূর্ণ পর্দা চালু বা বন্ধ"))},
        {QKeySequence(Qt::CTRL | Qt::Key_Q), QStringLiteral(QT_TRANSLATE_NOOP("AppShortcuts", "বন্ধ করুন"))},
        {QKeySequence(Qt::Key_F1), QStringLiteral(QT_TRANSLATE_NOOP("AppShortcuts", "শর্টকাটের এই তালিকা"))},
        {QKeySequence(Qt::Key_Question), QStringLiteral(QT_TRANSLATE_NOOP("AppShortcuts", "শর্টকাটের এই তালিকা"))},
    };
    return entries;
}

AppShortcuts::AppShortcuts(QWidget *window, Navigator *navigator)
    : QObject(window)
    , m_window(window)
    , m_navigator(navigator)
{
    // Binds one key to one action. The check runs at each press rather than here, because focus
    // and open dialogs change. It also covers a navigator that has been destroyed, which is why
    // the Alt+Home action can use m_navigator without a test of its own.
    const auto add = [this, window](const QKeySequence &keys, std::function<void()> action, bool global = false) {
        auto *shortcut = new QShortcut(keys, window);
        // Fires while the window is active, whichever of its widgets has the focus.
        shortcut->setContext(Qt::WindowShortcut);
        // eventFilter looks keys up in this list; without the entry, a text field could claim the
        // key before the shortcut ran.
        if (global)
            m_global << keys;
        connect(shortcut, &QShortcut::activated, this, [this, action, global] {
            if (!isBlocked(global))
                action();
        });
    };
    // The screens a reader goes to from anywhere, also from a text field
    // (which is where the writers, contents and search screens open).
    add(QKeySequence(Qt::CTRL | Qt::Key_K), [this] { openRoute(QStringLiteral("/search")); }, true);
    add(QKeySequence(Qt::CTRL | Qt::Key_B), [this] { openRoute(QStringLiteral("/bookmarks")); }, true);
    add(QKeySequence(Qt::CTRL | Qt::Key_Comma), [this] { openRoute(QStringLiteral("/settings")); }, true);
    add(QKeySequence(Qt::CTRL | Qt::Key_H), [this] { openRoute(QStringLiteral("/recent")); }, true);
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N), [this] { openRoute(QStringLiteral("/highlights")); }, true);
    add(QKeySequence(Qt::ALT | Qt::Key_Home), [this] { m_navigator->popToRoot(); }, true);
    // Ctrl+= and Ctrl++ are the same key on most layouts.
    add(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { stepFontSize(1); });
    // Bound as well as Ctrl+= for layouts and keypads where plus is a key of its own; the sheet
    // lists only Ctrl+=.
    add(QKeySequence(Qt::CTRL | Qt::Key_Plus), [this] { stepFontSize(1); });
    add(QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { stepFontSize(-1); });
    add(QKeySequence(Qt::CTRL | Qt::Key_0), [this] { stepFontSize(0); });
    add(QKeySequence(Qt::CTRL | Qt::Key_D), [this] { fileOpenPost(); });
    add(QKeySequence(Qt::ALT | Qt::Key_Right), [this] { neighbour(true); });
    // An open dialog (a fetch waiting for the site, say) does not hold quitting
    // back; only a text field keeps the key.
    auto *quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), window);
    // Made without add(), whose isBlocked check would refuse the key while a dialog is open.
    quit->setContext(Qt::WindowShortcut);
    connect(quit, &QShortcut::activated, this, [] {
        if (!xRoute::isTextInput(QApplication::focusWidget()))
            QApplication::closeAllWindows();
    });
    add(QKeySequence(Qt::Key_F1), [this] { showSheet(); }, true);
    // Installed on the application, the filter sees an event before the widget it is meant for, so
    // fields created later are covered too.
    qApp->installEventFilter(this);
}

// Qt sends ShortcutOverride to the focused widget before it tries shortcuts, and a widget that
// accepts it gets the key as ordinary input. Returning true here stops the event before the field
// can accept it. Fields in other windows are left alone, and so are keys outside m_global.
bool AppShortcuts::eventFilter(QObject *watched, QEvent *event)
{
    // A text field claims some of these keys (Ctrl+K deletes to the end of
    // the line on some desktops): the window's own go to it first.
    if (event->type() == QEvent::ShortcutOverride && m_window && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == m_window && xRoute::isTextInput(static_cast<QWidget *>(watched))) {
        const auto *press = static_cast<QKeyEvent *>(event);
        const QKeySequence keys(press->keyCombination());
        // With a dialog open the shortcut would do nothing, so the field is left free to use the
        // key.
        if (m_global.contains(keys) && !isBlocked(true))
            return true; // left unclaimed: the shortcut runs
    }
    return QObject::eventFilter(watched, event);
}

// Decides at the time of the key press whether a shortcut must hold back. With the focus in a text
// field, Ctrl+K (global) passes and Ctrl+D does not; an open modal layer stops both.
bool AppShortcuts::isBlocked(bool global) const
{
    if (!m_window || !m_navigator || (!global && xRoute::isTextInput(QApplication::focusWidget())))
        return true;
    return ModalLayer::topmost(m_window) != nullptr;
}

QWidget *AppShortcuts::currentScreen() const
{
    return m_navigator ? m_navigator->currentWidget() : nullptr;
}

bool AppShortcuts::handleUnusedKey(QKeyEvent *event)
{
    // Keypad keys carry an extra modifier flag; with it removed, the keypad's arrows and Page Down
    // match the Qt::NoModifier test below.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::KeypadModifier);
    const int key = event->key();
    // Shift is let through because many layouts need it to type "?".
    if (key == Qt::Key_Question && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        // "?" also closes its own sheet.
        if (ModalSheet *open = openShortcutSheet(m_window)) {
            open->close();
            return true;
        }
        // Comes after the search for the open sheet: that sheet is itself a modal layer, so an
        // earlier check would keep "?" from closing it.
        if (isBlocked())
            return false;
        showSheet();
        return true;
    }
    if (isBlocked())
        return false;
    // An exact match, so that a combination such as Ctrl+N is not taken for N.
    if (mods == Qt::NoModifier) {
        switch (key) {
        case Qt::Key_N:
            return neighbour(true);
        case Qt::Key_P:
            return neighbour(false);
        case Qt::Key_Space:
        case Qt::Key_PageDown:
            return scroll(PageDown);
        case Qt::Key_PageUp:
            return scroll(PageUp);
        case Qt::Key_Down:
            return scroll(LineDown);
        case Qt::Key_Up:
            return scroll(LineUp);
        case Qt::Key_Home:
            return scroll(Top);
        case Qt::Key_End:
            return scroll(Bottom);
        default:
            return false;
        }
    }
    if (mods == Qt::ShiftModifier && key == Qt::Key_Space)
        return scroll(PageUp);
    return false;
}

void AppShortcuts::openRoute(const QString &route)
{
    Navigator *nav = m_navigator;
    // Pressing the key of the screen already in front must not stack a second copy of it.
    if (!nav || nav->currentRoute() == route)
        return;
    xRoute::pushNamed(nav->currentWidget(), route);
}

// A direction of 1 or -1 moves one step and 0 restores the default: from 20, the results are 21,
// 19 and 18. Steps pass through boundedFontSize, and when the size comes out unchanged the theme
// is not called.
void AppShortcuts::stepFontSize(int direction)
{
    ThemeProvider *theme = ThemeProvider::of();
    const double now = theme->fontSize();
    const double next = direction == 0 ? kDefaultFontSize
                                       : ThemeProvider::boundedFontSize(now + direction * kFontStep);
    if (next != now)
        theme->changeFontSize(next, true);
}

// Moves the current screen's main scroller. False means there was nothing to scroll, so the key
// counts as unused; true is returned even when the bar already stands at its end.
bool AppShortcuts::scroll(int how)
{
    QWidget *screen = currentScreen();
    if (!screen)
        return false;
    // The screen's main scroller: the tallest visible one that can scroll
    // (bodies rendered as text views are never scrollers of their own).
    QAbstractScrollArea *best = nullptr;
    const auto areas = screen->findChildren<QAbstractScrollArea *>();
    for (QAbstractScrollArea *area : areas) {
        // A maximum of 0 or less means the content fits and there is nothing to scroll.
        if (!area->isVisible() || qobject_cast<QTextEdit *>(area) || area->verticalScrollBar()->maximum() <= 0)
            continue;
        // Compares viewports by height times width: 600 x 800 (480000) wins over 900 x 300
        // (270000). On a tie the one found first stays.
        if (!best || area->viewport()->height() * area->viewport()->width()
                         > best->viewport()->height() * best->viewport()->width())
            best = area;
    }
    if (!best)
        return false;
    // For a viewport 800 pixels high the page step below is 800 * 9 / 10 = 720. The lower bound of
    // 1 matters at a height of 1 or less, where the integer division gives 0.
    QScrollBar *bar = best->verticalScrollBar();
    // A page keeps a tenth of the last screen in sight.
    const int page = qMax(1, best->viewport()->height() * 9 / 10);
    switch (how) {
    case PageDown:
        // setValue keeps to the bar's range: with a maximum of 1000, going from 600 by 720 stops
        // at 1000.
        bar->setValue(bar->value() + page);
        break;
    case PageUp:
        bar->setValue(bar->value() - page);
        break;
    case LineDown:
        // Steps at least 40 pixels, since a scroll area's own single step can be smaller; a larger
        // one is kept.
        bar->setValue(bar->value() + qMax(bar->singleStep(), 40));
        break;
    case LineUp:
        bar->setValue(bar->value() - qMax(bar->singleStep(), 40));
        break;
    case Top:
        bar->setValue(bar->minimum());
        break;
    default:
        bar->setValue(bar->maximum());
        break;
    }
    return true;
}

// The cast gives null when there is no screen or it is not a PageSingle. The result is then false,
// and N or P counts as unused.
bool AppShortcuts::neighbour(bool next)
{
    auto *single = qobject_cast<PageSingle *>(currentScreen());
    return single && single->openNeighbour(next);
}

// Does nothing on screens other than PageSingle.
void AppShortcuts::fileOpenPost()
{
    if (auto *single = qobject_cast<PageSingle *>(currentScreen()))
        single->fileIntoFolders();
}

void AppShortcuts::showSheet()
{
    // F1 is already blocked by an open sheet, but this method is public and may be called without
    // that check.
    if (!m_window || openShortcutSheet(m_window))
        return;
    ThemeProvider *theme = ThemeProvider::of();
    auto *box = new DialogBox(theme);
    box->setObjectName(kSheetName);
    box->setAccessibleName(QCoreApplication::translate("AppShortcuts", "কিবোর্ড শর্টকাট"));
    box->setFixedWidth(ModalSheet::boxWidth(m_window));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    column->addWidget(theme->getText(QCoreApplication::translate("AppShortcuts", "কিবোর্ড শর্টকাট"), QStringLiteral("h3")));
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(4);
    int row = 0;
    for (const Entry &entry : table()) {
        const QString keys = entry.keys.toString(QKeySequence::NativeText);
        QLabel *key = theme->getText(keys, QStringLiteral("p"), {.colorRole = &ColorPalette::accent});
        // The context must be the one used in table(), or the translation is not found and the
        // source text is shown.
        const QString description = QCoreApplication::translate("AppShortcuts", entry.description.toUtf8().constData());
        QLabel *what = theme->getText(description, QStringLiteral("p"));
        what->setWordWrap(true);
        // Gives a screen reader the key and its meaning together, although they are two labels.
        key->setAccessibleName(keys + QStringLiteral(": ") + description);
        grid->addWidget(key, row, 0, Qt::AlignLeft | Qt::AlignTop);
        grid->addWidget(what, row, 1);
        ++row;
    }
    // The description column takes the spare width, so the keys stay narrow and long texts wrap
    // beside them.
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    ModalSheet::open(m_window, box);
}
