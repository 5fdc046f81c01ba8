#pragma once

// WholeFile: a file the reader asked for, written whole or not at all, and
// only where a file belongs.

#include <QByteArray>
#include <QString>

namespace WholeFile {

// Empty when `path` may be written: a regular file (or a link to one), or a
// name not yet taken. Else why not, in one line: a device, a pipe, a socket or
// a folder is never replaced.
QString refusal(const QString &path);

// Writes `bytes` to `path` through a file beside it that takes the name only
// when complete: a file that was there stays as it was until then, and on
// any failure. Empty when done, else why not, in one line (a full disk says
// so).
QString write(const QString &path, const QByteArray &bytes);

// The reason for a failed system call's error number, in one line.
QString reason(int error);
}
