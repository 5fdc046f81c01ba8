#pragma once

// The writers screen ("/author").

#include "catalogue/author.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class InputBox1;
class InputListColumn;
class LoadingScaffold;
class MasonryLayout;
class QScrollArea;
class QTimer;
class ThemeProvider;
class xCardTile;

// Every writer with at least one post, with the number of posts, filtered by
// name (on desktops 200 ms after the last change of the filter, elsewhere on
// submit). A tap opens the writer. Only the answer to the latest filter is shown.
// A filter that matches nobody brings every writer back, under a line saying
// that nobody matched; a failed load says so over the writers shown before,
// with a button to try again.
class PageAuthorList : public QWidget {
    Q_OBJECT
public:
    // The query the screen runs; the catalogue's writer list unless given.
    using AuthorsQuery = std::function<QCoro::Task<QList<Author>>(QString filter)>;

    explicit PageAuthorList(ThemeProvider *theme, AuthorsQuery query = {}, QWidget *parent = nullptr);
    ~PageAuthorList() override;

    const QList<Author> &authors() const { return m_authors; }
    bool isLoading() const { return m_loading; }
    // How many requests the screen has made.
    int requestCount() const { return m_requests; }
    LoadingScaffold *scaffold() const { return m_scaffold; }
    InputBox1 *input() const { return m_input; }
    QScrollArea *scrollArea() const;
    QList<xCardTile *> cards() const;
    bool isTypingTimerActive() const;
    // The line over the list: that the filter matched nobody, or that the
    // load failed; empty when there is none.
    QString noticeText() const;

    // Loads the writers whose name contains `filter` (all for an empty one).
    QCoro::Task<> getAuthors(QString filter);

private:
    void draw();
    // A filter the reader typed (or submitted).
    void filterBy(const QString &filter);

    QPointer<ThemeProvider> m_theme;
    AuthorsQuery m_query;
    QList<Author> m_authors;
    bool m_loading = true;
    // Numbers the requests; an answer is taken only when it is the latest's.
    quint64 m_latest = 0;
    bool m_waiting = false; // the latest request has not answered yet
    // The unfiltered list came back empty: asking again would only repeat it.
    bool m_noWriters = false;
    // The filter that matched nobody while every writer is shown instead.
    QString m_noMatch;
    // The filter whose load failed (the list shown is an older one).
    std::optional<QString> m_failed;
    int m_requests = 0;
    QTimer *m_typing = nullptr; // desktops only
    LoadingScaffold *m_scaffold = nullptr;
    InputListColumn *m_list = nullptr;
    InputBox1 *m_input = nullptr;
    MasonryLayout *m_grid = nullptr;
};
