#include "app-instance.h"

#include "base/log.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <optional>

namespace {

const QByteArray kMagic = QByteArrayLiteral("VELORIN/1 ");
const QByteArray kShow = QByteArrayLiteral("show");
const QByteArray kOpen = QByteArrayLiteral("open ");
const QByteArray kAck = QByteArrayLiteral("ok\n");
constexpr int kConnectMs = 1000;
constexpr int kAnswerMs = 3000;

// Percent-encoding escapes spaces and newlines, so the final newline is the only one in the
// request: "a b" becomes "VELORIN/1 open a%20b\n".
QByteArray requestFor(const QString &argument)
{
    if (argument.isEmpty())
        return kMagic + kShow + '\n';
    return kMagic + kOpen + QUrl::toPercentEncoding(argument) + '\n';
}

// The argument of a well-formed request line (without its newline), or nothing.
std::optional<QString> parseRequest(const QByteArray &line)
{
    if (!line.startsWith(kMagic))
        return std::nullopt;
    const QByteArray body = line.mid(kMagic.size());
    // An empty string inside the optional means "only show the window"; nullopt means the line is
    // refused. The two must stay distinct.
    if (body == kShow)
        return QString();
    if (!body.startsWith(kOpen))
        return std::nullopt;
    const QByteArray encoded = body.mid(kOpen.size());
    // Percent-encoding leaves only printable ASCII; anything else is not ours.
    for (const char c : encoded) {
        // Bytes above ASCII are refused whether char is signed or not: as negative values they
        // fail the first test, as large ones the second.
        if (c <= ' ' || c > '~')
            return std::nullopt;
    }
    const QString argument = QUrl::fromPercentEncoding(encoded);
    // Bytes that are not valid UTF-8, such as %FF, decode to the replacement character and are
    // refused. An empty argument is refused as well, because that request has its own form,
    // "show".
    if (argument.isEmpty() || argument.contains(QChar::ReplacementCharacter))
        return std::nullopt;
    return argument;
}

} // namespace

AppInstance::AppInstance(QObject *parent) : QObject(parent) {}

AppInstance::~AppInstance()
{
    if (m_server)
        m_server->close(); // removes the socket file
}

QString AppInstance::socketPath()
{
    // Qt checks that the runtime folder belongs to the user and is closed to
    // others (and makes a private one when the system gives none).
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        return {};
    return dir + QStringLiteral("/velorin.socket");
}

AppInstance::Role AppInstance::start(const QString &argument)
{
    const QString path = socketPath();
    if (path.isEmpty()) {
        Log::print(QStringLiteral("No runtime folder: a second start will open a second window."));
        return Role::Primary;
    }
    // Two starts at once must not both decide the socket is stale: the check and
    // the listening happen under a lock (one a crashed holder leaves is taken over).
    QLockFile lock(path + QStringLiteral(".lock"));
    // Waits up to 1000 + 3000 + 1000 = 5000 ms. The lock object lives until start() returns, so
    // listening has already begun when the next process gets its turn.
    lock.tryLock(kConnectMs + kAnswerMs + 1000);

    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(kConnectMs)) {
        probe.abort();
        // The probe sends nothing; handOver() makes its own connection. A listener that accepts
        // but stays silent yields NoAnswer, and its socket is left in place.
        return handOver(path, argument, kAnswerMs) ? Role::HandedOver : Role::NoAnswer;
    }
    // Nobody listens: whatever is left at the path is from a run that ended badly.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        VELO_DEBUG << "instance: removing stale socket" << path;
        QLocalServer::removeServer(path);
    }
    if (!listen(path))
        Log::print(QStringLiteral("Could not listen on ") + path + QStringLiteral(": a second start will open a "
                                                                                   "second window."));
    // Still Primary when listening failed: the application runs, only without receiving later
    // starts.
    return Role::Primary;
}

bool AppInstance::listen(const QString &path)
{
    delete m_server;
    m_server = new QLocalServer(this);
    // The access option takes effect only if it is set before listen().
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    m_server->setMaxPendingConnections(kMaxConnections);
    if (!m_server->listen(path)) {
        VELO_DEBUG << "instance: cannot listen on" << path << m_server->errorString();
        delete m_server;
        m_server = nullptr;
        return false;
    }
    VELO_DEBUG << "instance: listening on" << path;
    connect(m_server, &QLocalServer::newConnection, this, &AppInstance::onNewConnection);
    return true;
}

// The timeout applies to each wait separately, so the whole call can last longer than timeoutMs.
bool AppInstance::handOver(const QString &path, const QString &argument, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(requestFor(argument));
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    QByteArray answer;
    // The three bytes of the answer may arrive in pieces; the loop asks only for those still
    // lacking and ends on a timeout or a closed connection.
    while (answer.size() < kAck.size() && socket.waitForReadyRead(timeoutMs))
        answer += socket.read(kAck.size() - answer.size());
    return answer == kAck;
}

void AppInstance::onNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        if (m_pending.size() >= kMaxConnections && !m_arrivals.isEmpty()) {
            // The oldest gives way, not the newcomer: connections left open
            // and idle by any program of this user never keep a real second
            // start from being heard.
            QLocalSocket *oldest = m_arrivals.takeFirst();
            m_pending.remove(oldest);
            oldest->abort();
            oldest->deleteLater();
        }
        m_pending.insert(socket, {});
        m_arrivals.append(socket);
        connect(socket, &QObject::destroyed, this, [this, socket] { m_arrivals.removeOne(socket); });
        socket->setReadBufferSize(kMaxRequestBytes);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            m_pending.remove(socket);
            socket->deleteLater();
        });
        // A client that neither finishes nor leaves is cut off.
        QTimer::singleShot(kRequestDeadlineMs, socket, [this, socket] {
            m_pending.remove(socket);
            socket->abort();
            socket->deleteLater();
        });
        onReadyRead(socket);
    }
}

void AppInstance::onReadyRead(QLocalSocket *socket)
{
    auto it = m_pending.find(socket);
    if (it == m_pending.end())
        return;
    QByteArray &buffer = it.value();
    // Reads at most one byte beyond the limit of 64 + 9 * 2048 = 18496, which is enough to
    // recognise an over-long request without storing more of it.
    buffer += socket->read(kMaxRequestBytes + 1 - buffer.size());
    const qsizetype newline = buffer.indexOf('\n');
    if (newline < 0) {
        if (buffer.size() > kMaxRequestBytes) {
            VELO_DEBUG << "instance: dropped an over-long request";
            // Erased before abort(), which can emit disconnected at once and run the handler that
            // also changes m_pending. The buffer reference is dead from here on.
            m_pending.erase(it);
            socket->abort();
            socket->deleteLater();
        }
        return;
    }
    const std::optional<QString> argument = parseRequest(buffer.left(newline));
    m_pending.erase(it);
    if (!argument) {
        VELO_DEBUG << "instance: dropped a malformed request";
        socket->abort();
        socket->deleteLater();
        return;
    }
    socket->write(kAck);
    // Closes after the queued answer has been written, where abort() would discard it. The answer
    // confirms a well-formed request, not that the post exists.
    socket->disconnectFromServer();
    Q_EMIT requested(*argument);
}
