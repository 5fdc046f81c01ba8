#pragma once

// The window's keyboard shortcuts.

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QKeyEvent;
class Navigator;

// The window's keyboard shortcuts. Keys with Ctrl or Alt (and F1) are window
// shortcuts; the single keys (N, P, ?, Space, Page Up and Down, the arrows up
// and down, Home, End) act only when no control has used them, so a focused
// button still takes Space and a grid its Home and End (the reading screen
// takes Page Up and Down and the arrows for its post itself). None of them acts
// while a dialog, sheet or panel is open over the window (the sheet of
// shortcuts itself closes on "?"); while a text field has the focus only the
// keys that go to another screen (and F1) act, the rest stay with the field.
class AppShortcuts : public QObject {
    Q_OBJECT
public:
    struct Entry {
        QKeySequence keys;
        QString description; // as the sheet of shortcuts lists it
    };

    AppShortcuts(QWidget *window, Navigator *navigator);

    // Every shortcut in the order of the sheet (F11 and the back keys included).
    static const QList<Entry> &table();

    // A key that reached the window unused; true when it was a shortcut.
    bool handleUnusedKey(QKeyEvent *event);
    // Opens the sheet of all shortcuts over the window.
    void showSheet();

    // One step of Ctrl+= / Ctrl+- in pixels; Ctrl+0 goes back to the default.
    static constexpr double kFontStep = 1.0;
    static constexpr double kDefaultFontSize = 18.0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // `global`: one of the keys that act from a text field too.
    bool isBlocked(bool global = false) const;
    QWidget *currentScreen() const;
    void openRoute(const QString &route);
    void stepFontSize(int direction);
    bool scroll(int how);
    bool neighbour(bool next);
    void fileOpenPost();

    QPointer<QWidget> m_window;
    QPointer<Navigator> m_navigator;
    QList<QKeySequence> m_global;
};
