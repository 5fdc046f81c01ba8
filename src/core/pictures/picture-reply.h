#pragma once

// What the picture fetcher is asked for, and what it answers.

#include <QByteArray>
#include <QString>

// What to fetch, and where the bytes go.
struct PictureRequest {
    QString address;   // as the post names it; the site's own host is rewritten here
    QString partial;   // the bytes are written here...
    QString target;    // ...and, checked whole, renamed to here; empty: kept in memory
    qint64 maxBytes = 0; // a body past this is cut (0: the fetcher's cap)
    bool cache = false;  // through the disk cache (a picture seen once shows offline)
    bool urgent = false; // ahead of the queue: someone is looking at it
};

struct PictureReply {
    enum class Outcome {
        Ok,          // a whole 2xx answer (written, checked and in place for a file)
        Refused,     // an answer that is no picture: an error status, not a picture, cut short
        TooLarge,    // past the cap the request named
        Throttled,   // 429 or 503: the host asked to wait
        Unreachable, // no answer from the host: refused, timed out, unknown host
        WriteFailed, // the disk refused the bytes
        Cancelled,
    };
    QString address;
    Outcome outcome = Outcome::Refused;
    int status = 0;
    QString error;          // why not, in plain words (empty when Ok)
    QByteArray bytes;       // the body, for a request kept in memory
    qint64 received = 0;    // body bytes that came
    qint64 announced = -1;  // the length the answer announced, -1 when none
    qint64 retryAfterMs = -1; // Throttled: how long the host asked for, clamped
    bool attempted = true;  // false: the host was known to be out of reach, nothing was sent
    bool timedOut = false;  // Unreachable: the host took the connection and said nothing
    bool fromCache = false; // an offline read of the disk cache
    bool ok() const { return outcome == Outcome::Ok; }
};
