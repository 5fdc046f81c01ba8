#pragma once

// "নতুন লেখা" ("/new-posts"): the posts a sync brought that are not read yet.

#include "catalogue/post.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

class ComponentArchive;
class LoadingScaffold;
class ThemeProvider;

// Across kinds, newest first, as cards marked "নতুন"; an app bar action marks
// them all seen. Read again whenever the screen comes back into view.
class PageNewPosts : public QWidget {
    Q_OBJECT
public:
    explicit PageNewPosts(ThemeProvider *theme, QWidget *parent = nullptr);

    const QList<Post> &posts() const { return m_posts; }
    bool isLoading() const { return m_loading; }
    ComponentArchive *listing() const;
    QCoro::Task<> reload();
    QCoro::Task<> dismissAll();

Q_SIGNALS:
    void loaded();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void draw();

    QPointer<ThemeProvider> m_theme;
    LoadingScaffold *m_scaffold = nullptr;
    QList<Post> m_posts;
    bool m_loading = true;
    quint64 m_latest = 0;
};
