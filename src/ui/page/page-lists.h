#pragma once

// The table of contents ("/lists").

#include "catalogue/content.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class ContentGridView;
class ContentListModel;
class InputBox1;
class LoadingScaffold;
class QScrollArea;
class QTimer;
class ThemeProvider;
class xInk;

// The table of contents ("/lists"): every title of one kind, newest first and
// numbered, with its writer and post number; a filter box over the titles and a
// row of buttons that switch the kind. A tap on a title opens the post.
class PageLists : public QWidget {
    Q_OBJECT
public:
    explicit PageLists(ThemeProvider *theme, QWidget *parent = nullptr);
    ~PageLists() override;

    QString currentKind() const { return m_kind; }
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

    // Loads the titles of `kind` filtered by `filter`. Only the answer to the
    // latest request is shown, so the kind tapped last is the one on screen.
    QCoro::Task<> _load(QString kind, QString filter);
    // The row of kind buttons, the current kind highlighted.
    QWidget *_rows();

private:
    void showState();
    void rebuildRows();
    void applyGrid();
    void openRow(const QModelIndex &index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<ThemeProvider> m_theme;
    QString m_kind = QStringLiteral("post");
    std::optional<Content> m_content;
    bool m_loading = true;
    QString m_filter;
    quint64 m_requests = 0; // the number of the latest request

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
