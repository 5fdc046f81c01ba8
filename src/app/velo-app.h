#pragma once

#include "helper/notifier.h"

#include <QMainWindow>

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

    Navigator *navigator() const { return m_navigator; }

    // Notifier: a toast (replacing the one shown), and a notice at the bottom.
    void toast(const QString &message, int durationMs = kDefaultToastMs) override;
    void notice(const QString &message) override;

    // The two overlays (hidden when nothing is shown).
    QWidget *toastView() const;
    QWidget *noticeView() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    Navigator *m_navigator;
    OverlayMessage *m_toast;
    OverlayMessage *m_notice;
};
