#pragma once

// The home screen ("/"): the listings of every kind.

#include "catalogue/archive.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class AppDrawer;
class ContinueShelf;
class LoadingScaffold;
class QAbstractScrollArea;
class ThemeProvider;

// The first screen: one kind of post at a time, page by page, with the drawer
// to switch kinds, search and settings in the app bar, and the floating buttons
// for the jump to a post number and the bookmarks.
class MyHomePage : public QWidget {
    Q_OBJECT
public:
    explicit MyHomePage(ThemeProvider *theme, QWidget *parent = nullptr);
    ~MyHomePage() override;

    QString title() const { return m_title; }
    const Archive &archive() const { return m_archive; }
    bool isLoading() const { return m_loading; }
    LoadingScaffold *scaffold() const { return m_scaffold; }
    AppDrawer *drawer() const { return m_drawer; }
    QWidget *floatingButtons() const { return m_floating; }
    ContinueShelf *shelf() const;

    // The first page of a kind: a shuffle page when shuffle-first is on, else page 1.
    void _loadFirstPage(const QString &postType = QStringLiteral("post"), bool withLoading = false);
    // One page of a kind; the answer replaces the archive and the title when it arrives.
    QCoro::Task<> _load(int page, QString postType, bool withLoading);
    // The drawer's listing entries: that kind's first page, titled with its name.
    void showPostType(const QString &postType);
    // The update notice, once per screen.
    QCoro::Task<> _showUpdateModalIF();

private:
    void draw();
    void setArchive(const Archive &archive);

    QPointer<ThemeProvider> m_theme;
    QString m_title;
    Archive m_archive;
    bool m_updateChecked = false;
    bool m_loading = true;
    bool m_firstPageRequested = false;
    LoadingScaffold *m_scaffold = nullptr;
    AppDrawer *m_drawer = nullptr;
    QWidget *m_floating = nullptr;
    QPointer<ContinueShelf> m_shelf; // above every listing; moves from one page's list to the next
};

// The home screen's interface operations.
namespace xUI {
// The jump button over the bookmarks button; nothing until the theme has loaded.
QWidget *getFloatingBtn(QWidget *context, ThemeProvider *theme, std::function<void()> onJump);
// The dialog that opens a post by its number. Returns the dialog's box.
QWidget *openJumpModal(QWidget *context, ThemeProvider *theme);
// The post number typed, in either digit set (white space around it aside);
// none for anything else, never the digits picked out of it.
std::optional<qint64> _jumpNumber(const QString &text);
// What is wrong with a typed post number, in words; empty when nothing is.
QString _jumpProblem(const QString &text);
// Opens the post whose number is typed (toasts tell how it went).
QCoro::Task<> _pushSingleFromJumpId(QWidget *context, QString text);
}
