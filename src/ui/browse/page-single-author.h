#pragma once

// One writer's posts ("/single-author").

#include "catalogue/archive.h"
#include "catalogue/author.h"
#include "shell/route-args.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

class ComponentArchive;
class LoadingScaffold;
class ThemeProvider;

// One writer's posts, newest first, nine to a page. Inside this listing the
// writer's name on the cards leads nowhere (it would open this same screen).
class PageSingleAuthor : public QWidget {
    Q_OBJECT
public:
    explicit PageSingleAuthor(const Author &author, ThemeProvider *theme, QWidget *parent = nullptr);
    ~PageSingleAuthor() override;

    const Author &author() const { return m_author; }
    QString title() const { return m_title; }
    const Archive &archive() const { return m_archive; }
    LoadingScaffold *scaffold() const { return m_scaffold; }
    ComponentArchive *listing() const;

    // One page of the writer's posts; only the latest page asked for is shown.
    QCoro::Task<> _load(int page);

private:
    void setArchive(const Archive &archive);

    QPointer<ThemeProvider> m_theme;
    Author m_author;
    QString m_title;
    Archive m_archive;
    quint64 m_latest = 0;
    LoadingScaffold *m_scaffold = nullptr;
};
