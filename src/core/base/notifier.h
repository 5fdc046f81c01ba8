#pragma once

// Toasts and notices raised by logic, shown by whatever window is installed.

#include <QString>

// Messages raised by logic (sync, upgrade, import ...) reach the user through this
// interface, which the main window implements and tests record, so logic never
// depends on widgets.
class Notifier {
public:
    virtual ~Notifier() = default;
    // A toast over the whole window.
    virtual void toast(const QString &message, int durationMs) = 0;
    // A transient notice at the bottom of the current screen, in the accent colours.
    virtual void notice(const QString &message) = 0;

    static constexpr int kDefaultToastMs = 2000;

    // The notifier in use; null when none is installed (messages are then dropped).
    static Notifier *current();
    static void install(Notifier *notifier);
};

namespace Notify {
void toast(const QString &message, int durationMs = Notifier::kDefaultToastMs);
void notice(const QString &message);
}
