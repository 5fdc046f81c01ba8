#pragma once

// The navigation drawer.

#include "site/nav-item.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class DrawerNewPosts;
class ThemeProvider;
class xTile;

// The home screen's side panel: every kind of post, the app's own pages and a
// few actions, the footer and the version line. The kind on show is highlighted.
// Its entries are made when it is first shown or asked about (or when the home
// screen has an idle moment): the first page of cards does not wait for them.
class AppDrawer : public QWidget {
    Q_OBJECT
public:
    AppDrawer(QWidget *context, const QString &currentPostType, std::function<void(const QString &)> onPostType,
              ThemeProvider *theme, QWidget *parent = nullptr);

    // Moves the highlight to the kind now on show.
    void setCurrentPostType(const QString &postType);
    QString currentPostType() const { return m_current; }
    // The entry of `key` (the first one for "divider"), or null.
    xTile *entry(const QString &key);
    int entryCount();
    // Makes the entries now, if not made yet.
    void ensureBuilt();
    bool isBuilt() const { return m_built; }
    // Runs an entry as a tap would.
    void activate(const NavItem &item);

    // The counts of new posts beside the kinds, and the entry of their list.
    DrawerNewPosts *newPosts() const { return m_new; }

    static QString versionLine();
    static QString contactMailLink();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void build();
    void restyle();
    void _loadPage(const QString &key);
    void _customNavEvent(const QString &key);

    QPointer<QWidget> m_context;
    QString m_current;
    std::function<void(const QString &)> m_onPostType;
    QPointer<ThemeProvider> m_theme;
    QHash<QString, xTile *> m_entries;
    int m_entryCount = 0;
    bool m_built = false;
    DrawerNewPosts *m_new = nullptr;
};
