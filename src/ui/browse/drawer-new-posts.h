#pragma once

// The drawer's view of what a sync brought: a count beside each kind with new
// posts, and an entry for the list of them all.

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QLabel;
class QWidget;
class ThemeProvider;
class xTile;

class DrawerNewPosts : public QObject {
    Q_OBJECT
public:
    DrawerNewPosts(ThemeProvider *theme, QWidget *context, QObject *parent = nullptr);

    // The "নতুন লেখা" entry, hidden while nothing is new; made once.
    xTile *entry();
    // The count shown at the end of a kind's entry (empty while none is new).
    QLabel *countFor(const QString &kind);
    int count(const QString &kind) const { return m_counts.value(kind); }
    // Colours of the counts: the kind on show has the accent background.
    void restyle(const QString &currentKind);
    // Reads the counts in one query.
    QCoro::Task<> refresh();

Q_SIGNALS:
    void refreshed();

private:
    QPointer<ThemeProvider> m_theme;
    QPointer<QWidget> m_context;
    QHash<QString, int> m_counts;
    QHash<QString, QPointer<QLabel>> m_labels;
    xTile *m_entry = nullptr;
    QLabel *m_entryCount = nullptr;
    QString m_current;
};
