#pragma once

#include "pictures.h"

#include <QAbstractHttpServer>
#include <QCache>
#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class QTcpSocket;

// How one endpoint answers; the defaults answer like the site.
struct EndpointBehaviour {
    int status = 200;
    std::optional<QString> body;                   // sent instead of the generated body
    QJsonArray append;                             // values added after a generated array's entries
    int limit = -1;                                // change list: only the first N entries
    QJsonObject stamps;                            // change list: ID -> stamp sent instead of post_modified
    QJsonObject replace;                           // ID -> value sent in place of that post's entry
    int truncate = -1;                             // cut the body after this many bytes
    QString charset = QStringLiteral("utf-8");     // "utf-8", "latin1", "none" or a name sent as it is
    int delayMs = 0;                               // answer this much later
    bool hang = false;                             // never answer
};

// Answers the site's API from a content database file, which it reads again for every
// request so that tests can edit the file between requests. Failure modes are set per
// endpoint through /_control/ requests.
class SiteSim : public QAbstractHttpServer {
public:
    explicit SiteSim(QString dbPath, QObject *parent = nullptr);

    static const QStringList &endpoints();

    // What the pictures do until changed by a control request (and again after a reset).
    void setPictureDefaults(const PictureBehaviour &behaviour);
    // How many bytes of generated pictures are kept to answer again without making them anew.
    void setPictureCacheBytes(qint64 bytes);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    struct Answer {
        int status = 200;
        QByteArray contentType;
        QByteArray body;
    };

    Answer control(const QString &path, const QHttpServerRequest &request);
    Answer answer(const QString &endpoint, const QHttpServerRequest &request, const EndpointBehaviour &b) const;
    Answer changeList(const EndpointBehaviour &b) const;
    Answer posts(const QString &ids, const EndpointBehaviour &b) const;
    Answer pdf(const QString &id) const;
    static Answer text(int status, const QString &body, const EndpointBehaviour &b);
    static Answer plain(int status, const QByteArray &body);
    static void send(QTcpSocket *socket, const Answer &answer);
    void picture(const QString &path, QTcpSocket *socket);
    void sendPicture(QTcpSocket *socket, const QString &path, const QByteArray &bytes, const QByteArray &type,
                     const PictureAnswer &how);

    QString m_dbPath;
    QHash<QString, EndpointBehaviour> m_behaviour;
    QStringList m_requests;
    QList<QPointer<QTcpSocket>> m_hung;

    struct Made {
        QByteArray bytes;
        QByteArray type;
    };
    PictureBehaviour m_pictureDefaults;
    PictureBehaviour m_pictures;
    QCache<QString, Made> m_made; // cost in KB
    QHash<QString, QList<std::pair<QPointer<QTcpSocket>, PictureAnswer>>> m_making;
    QHash<QString, int> m_pictureHits;
};
