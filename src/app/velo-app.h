#pragma once

// The application root window, with its toast and notice hosts.

#include "base/notifier.h"

#include <QMainWindow>

class AppShortcuts;
class Navigator;
class OverlayMessage;

// The application root: one window holding the stack of screens, with the toast
// host and the notice host over it. It is the program's notifier, so messages
// raised by logic appear here.
class VeloApp : public QMainWindow, public Notifier {
    Q_OBJECT
public:
    explicit VeloApp(QWidget *parent = nullptr);
    ~VeloApp() override;

    // Starts opening the content and bookmark databases (not awaited), so that
    // it overlaps the building of the window; the first page's query finds them
    // open or joins the opening under way. Called before the root is built.
    static void startOpeningStores();

    Navigator *navigator() const { return m_navigator; }

    // Notifier: a toast (replacing the one shown), and a notice at the bottom.
    void toast(const QString &message, int durationMs = kDefaultToastMs) override;
    void notice(const QString &message) override;

    // The two overlays (hidden when nothing is shown).
    QWidget *toastView() const;
    QWidget *noticeView() const;

    // Un-minimises the window and asks for the focus (a later start asked for it).
    void bringToFront();
    // F11: full screen on or off.
    void toggleFullScreen();
    // The last windowed geometry (remembered across runs); invalid when none.
    QRect windowedGeometry() const { return m_windowed; }
    AppShortcuts *shortcuts() const { return m_shortcuts; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void rememberWindowedGeometry();

    Navigator *m_navigator;
    QRect m_windowed;
    // Set while leaving full screen until the remembered geometry is back, so the
    // sizes the window passes through on the way are not remembered.
    bool m_restoring = false;
    OverlayMessage *m_toast;
    OverlayMessage *m_notice;
    AppShortcuts *m_shortcuts;
};
