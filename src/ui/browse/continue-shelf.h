#pragma once

// The continue-reading shelf at the top of home: the last posts left unfinished.

#include "bookmarks/read-state.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

class QBoxLayout;
class QLabel;
class ThemeProvider;
class xIconButton;
class xTapArea;

// The newest unfinished posts, each with its title, writer, a progress line and
// the time left; a tap opens the post at its place, and a post can be taken
// off. It can be folded to its heading (remembered) and is hidden while nothing
// is unfinished. It reads itself again whenever a place is written.
class ContinueShelf : public QWidget {
    Q_OBJECT
public:
    explicit ContinueShelf(ThemeProvider *theme, QWidget *parent = nullptr);

    const QList<ShelfEntry> &entries() const { return m_entries; }
    bool isFolded() const { return m_folded; }
    void setFolded(bool folded);
    // The entries' tap areas, in order; and their "take off" buttons.
    QList<xTapArea *> items() const;
    QList<xIconButton *> removeButtons() const;
    xIconButton *foldButton() const { return m_fold; }

    QCoro::Task<> reload();
    // Off until the owner has put the shelf in place (it loads meanwhile).
    void setShowable(bool showable);

Q_SIGNALS:
    // Every answer drawn (also an empty one): tests and the benchmark wait for it.
    void loaded();

private:
    void draw();
    QWidget *entryWidget(const ShelfEntry &entry);
    QCoro::Task<> takeOff(qint64 postId);

    QPointer<ThemeProvider> m_theme;
    QList<ShelfEntry> m_entries;
    quint64 m_latest = 0;
    bool m_folded = false;
    bool m_showable = true;
    QLabel *m_heading = nullptr;
    xIconButton *m_fold = nullptr;
    QWidget *m_row = nullptr;
    QBoxLayout *m_column = nullptr;
};
