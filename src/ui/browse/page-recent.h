#pragma once

// The recently read posts ("/recent").

#include "bookmarks/reading-place.h"
#include "catalogue/post.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

class DialogConfirm;
class LoadingScaffold;
class ThemeProvider;
class xCardTile;

// "সম্প্রতি পড়া": the posts read lately, newest first, each with how far it was
// read; a tap opens the post at its place. Read again whenever the screen comes
// back into view, so a post just read is on top.
class PageRecent : public QWidget {
    Q_OBJECT
public:
    explicit PageRecent(ThemeProvider *theme, QWidget *parent = nullptr);

    const QList<std::pair<ReadingPlace, Post>> &entries() const { return m_entries; }
    bool isLoading() const { return m_loading; }
    // The cards on show, newest first.
    QList<xCardTile *> cards() const;
    QCoro::Task<> reload();
    // The question before the list is cleared (the read marks stay).
    DialogConfirm *askClear();

    // "৪৫% পড়া" or, read to the end, "পড়া শেষ".
    static QString progressText(const ReadingPlace &place);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void draw();

    QPointer<ThemeProvider> m_theme;
    LoadingScaffold *m_scaffold = nullptr;
    QList<std::pair<ReadingPlace, Post>> m_entries;
    bool m_loading = true;
    quint64 m_latest = 0;
};
