#pragma once

// The highlight state: every highlight, loaded once and kept in step with the store.

#include "catalogue/post.h"
#include "highlights/highlight-store.h"
#include "highlights/highlight.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QSet>

#include <optional>

// The highlights shared by the screens: all of them in memory (a reading
// screen draws its post's at once, the notes screen lists and filters
// thousands without a query per key). Every change is written to the store
// first, then made here, then told with changed(). A change that cannot be
// written is told as a toast and leaves everything as it was.
class HighlightProvider : public QObject {
    Q_OBJECT
public:
    // Starts load() at once. Tests make their own; the app uses of().
    explicit HighlightProvider(QObject *parent = nullptr);
    static HighlightProvider *of();

    bool isLoading() const { return m_loading; }
    // The store could not be read (a damaged bookmark file): nothing is listed
    // and nothing can be kept this run.
    bool isUnavailable() const { return m_unavailable; }
    // Newest first.
    const QList<Highlight> &all() const { return m_all; }
    QList<Highlight> forPost(qint64 postId) const;
    std::optional<Highlight> byId(qint64 id) const;
    // Posts the content no longer has (known once check() has run).
    bool isPostGone(qint64 postId) const { return m_gone.contains(postId); }
    // Bumped by every change: a screen redraws only when it moved.
    quint64 revision() const { return m_revision; }

    // The colour of the last highlight made or recoloured (kept across runs).
    QString lastColor() const;

    QCoro::Task<> load();
    // Keeps a new highlight; none when it could not be written.
    QCoro::Task<std::optional<Highlight>> add(Highlight highlight);
    QCoro::Task<bool> setColor(qint64 id, QString color);
    QCoro::Task<bool> setNote(qint64 id, QString note);
    QCoro::Task<bool> remove(qint64 id);

    struct ImportResult {
        MergeOutcome merged;
        QString error; // empty on success; then everything was taken
    };
    // Reads a JSON export and merges it; a file that does not read whole is
    // refused with the reason and nothing of it is kept.
    QCoro::Task<ImportResult> importJson(QByteArray bytes);

    // Places the post's highlights in its text again when the post changed
    // since they were placed (or always, with `force`): found again, or detached.
    QCoro::Task<> checkPost(Post post, bool force = false);
    // The same for every post with highlights, and which posts are gone.
    QCoro::Task<> checkAll();

Q_SIGNALS:
    void changed();

private:
    void replaceAll(QList<Highlight> all);
    QCoro::Task<bool> writeMark(Highlight changed, HighlightStore::MarkPart part);
    void touch();
    void failed(const std::exception &error);

    QList<Highlight> m_all;
    QSet<qint64> m_gone;
    bool m_loading = true;
    bool m_unavailable = false;
    quint64 m_revision = 0;
    QSet<qint64> m_checking; // posts being placed again now
};
