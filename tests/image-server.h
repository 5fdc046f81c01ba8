/*
 * Answers picture requests from inside the test's own thread, so it makes progress only while that
 * thread's event loop runs. Each new connection gets a handler that gathers bytes until the
 * request head is complete, counts the path, and then picks the answer from the path's prefix.
 * Tests build addresses with url() and read the counts back with hits(), both taking the path
 * without its leading slash.
 */
#pragma once

// A tiny HTTP server on 127.0.0.1 for picture tests. Paths:
//   /ok-<anything>.png   a generated PNG (600x400)
//   /broken-<anything>   200 with bytes that are no picture
//   /hang-<anything>     never answered (the picture stays loading)
//   anything else        404

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

class ImageServer : public QObject {
public:
    ImageServer()
    {
        // Port 0 lets the system pick a free port, so the address is known only through url().
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, hence the loop.
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }

    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_server.serverPort()).arg(path);
    }
    int hits(const QString &path) const { return m_hits.value(QLatin1Char('/') + path); }

    static QByteArray png()
    {
        QImage image(600, 400, QImage::Format_RGB32);
        image.fill(QColor(0x3D, 0xA6, 0xFF));
        QPainter p(&image);
        p.fillRect(60, 60, 480, 280, QColor(0xF4, 0x43, 0x36));
        p.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

private:
    void serve(QTcpSocket *socket)
    {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            // A request may arrive in pieces; they are joined per socket until the blank line that
            // ends the head.
            QByteArray &request = m_requests[socket];
            request += socket->readAll();
            if (!request.contains("\r\n\r\n"))
                return;
            const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
            // This ends the life of the entry `request` refers to; the request line has already
            // been copied out of it.
            m_requests.remove(socket);
            const QString path = line.size() > 1 ? QString::fromLatin1(line.at(1)) : QString();
            // Counted before the hang check, so a request that is never answered still shows in
            // hits().
            m_hits[path] += 1;
            if (path.startsWith(QLatin1String("/hang-")))
                return;
            QByteArray status = "200 OK";
            QByteArray type = "image/png";
            QByteArray body;
            if (path.startsWith(QLatin1String("/ok-"))) {
                body = png();
            } else if (path.startsWith(QLatin1String("/broken-"))) {
                body = "this is no picture";
            } else {
                status = "404 Not Found";
                type = "text/plain";
                body = "missing";
            }
            socket->write("HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: "
                          + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            // Closes only after the pending bytes are written; the disconnected signal then frees
            // the socket.
            socket->disconnectFromHost();
        });
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_requests;
    QHash<QString, int> m_hits;
};
