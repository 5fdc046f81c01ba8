#pragma once

// The table of contents ("/lists").

#include "catalogue/content.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class ContentGridView;
class ContentListModel;
class FailureLine;
class InputBox1;
class LoadingScaffold;
class QScrollArea;
class QTimer;
class ThemeProvider;
class xInk;

// The table of contents ("/lists"): every title of one kind, newest first and
// numbered, with its writer and post number; a filter box over the titles and a
// row of buttons that switch the kind. A tap on a title opens the post. A
// filter that matches nothing says so; a failed load says so over the titles
// shown before, with a button to try again.
class PageLists : public QWidget {
    Q_OBJECT
public:
    // The query the screen runs; the catalogue's lists unless given.
    using ListsQuery = std::function<QCoro::Task<Content>(QString kind, QString filter)>;

    explicit PageLists(ThemeProvider *theme, ListsQuery query = {}, QWidget *parent = nullptr);
    ~PageLists() override;

    QString currentKind() const { return m_kind; }
    // The kind asked for last (shown once its titles come).
    QString wantedKind() const { return m_wantedKind; }
    const std::optional<Content> &content() const { return m_content; }
    bool isLoading() const { return m_loading; }
    QString rememberedFilter() const { return m_filter; }

    LoadingScaffold *scaffold() const { return m_scaffold; }
    QScrollArea *scrollArea() const { return m_scroll; }
    InputBox1 *filterBox() const { return m_filterBox; }
    // Restarted by every change of the filter text on desktop systems.
    QTimer *typingTimer() const { return m_typing; }
    ContentGridView *grid() const { return m_grid; }
    ContentListModel *model() const { return m_model; }
    // The button of a kind, in the row of kinds.
    xInk *kindButton(const QString &kind) const;
    QList<xInk *> kindButtons() const;
    bool isKindHighlighted(const QString &kind) const;
    // The line of a failed load, or null.
    FailureLine *failureLine() const;
    // The text saying that no title matches, empty when it is not shown.
    QString emptyText() const;

    // Loads the titles of `kind` filtered by `filter`. Only the answer to the
    // latest request is shown, so the kind tapped last is the one on screen.
    QCoro::Task<> _load(QString kind, QString filter);
    // The row of kind buttons, the current kind highlighted.
    QWidget *_rows();

private:
    void showState();
    void rebuildRows();
    void applyGrid();
    // Opens the post of a title; a second activation while one is opening
    // (a click reported as clicked and activated) does nothing.
    QCoro::Task<> openRow(QModelIndex index);
    void tapKind(const QString &kind);
    // How far each title was read, for the model.
    QCoro::Task<> readMarks(Content content, bool relayout = false);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<ThemeProvider> m_theme;
    ListsQuery m_query;
    QString m_kind = QStringLiteral("post");
    QString m_wantedKind = QStringLiteral("post");
    std::optional<Content> m_content;
    QString m_shownFilter; // the filter of the titles shown
    bool m_loading = true;
    QString m_filter;
    quint64 m_requests = 0; // the number of the latest request
    bool m_opening = false;
    QWidget *m_failure = nullptr;
    QWidget *m_empty = nullptr;

    LoadingScaffold *m_scaffold = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_list = nullptr;
    InputBox1 *m_filterBox = nullptr;
    QTimer *m_typing = nullptr;
    QWidget *m_rows = nullptr;
    QWidget *m_indicator = nullptr;
    ContentGridView *m_grid = nullptr;
    ContentListModel *m_model = nullptr;
};
