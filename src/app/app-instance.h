#pragma once

// One running window per user, and the hand-over from a later start.

#include "app-cli.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;
class QTimer;

// One window per user: the first start listens on a local socket in the user's
// runtime folder; a later start hands its argument over that socket and exits.
//
// The request is one line, "VELORIN/1 show\n" or "VELORIN/1 open <percent-encoded
// argument>\n", answered by "ok\n". Anything else (too long, too slow, not that
// shape) is dropped without an answer. Requests are read as they arrive, never
// waited for, so no other program can stall the window.
class AppInstance : public QObject {
    Q_OBJECT
public:
    enum class Role {
        Primary,    // no window was running: this process shows one (and listens)
        HandedOver, // the running window took the request: exit
        NoAnswer,   // a window is listening but did not answer in time: exit
    };

    explicit AppInstance(QObject *parent = nullptr);
    ~AppInstance() override;

    // <runtime folder>/velorin.socket; empty when the system gives no runtime folder.
    static QString socketPath();

    // Hands `argument` (empty: just come to the front) to a running window, or
    // becomes the one that listens, removing a socket a crashed run left behind.
    Role start(const QString &argument);

    // The server half alone (start() uses it). False when it cannot listen.
    bool listen(const QString &path);
    // The client half alone: true when the window at `path` acknowledged.
    static bool handOver(const QString &path, const QString &argument, int timeoutMs);

    // Limits on what one connection may send or take. A request holds the longest
    // argument the command line takes, percent-encoded: at most 9 bytes a character
    // (a Bengali letter is 3 bytes of UTF-8, each written as %XX).
    static constexpr int kMaxRequestBytes = 64 + 9 * AppCli::kMaxArgumentLength;
    static constexpr int kRequestDeadlineMs = 3000;
    static constexpr int kMaxConnections = 16;

Q_SIGNALS:
    // A later start asked for `argument` (empty: only bring the window to the front).
    void requested(const QString &argument);

private:
    void onNewConnection();
    void onReadyRead(QLocalSocket *socket);

    QLocalServer *m_server = nullptr;
    QHash<QLocalSocket *, QByteArray> m_pending;
    QList<QLocalSocket *> m_arrivals; // the pending ones, oldest first
};
