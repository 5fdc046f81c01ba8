#pragma once

// LoadingScaffold: a screen's frame with its app bar, shown loading until the theme is.

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QPropertyAnimation;
class QStackedLayout;
class ThemeProvider;
class xSpinner;

struct ScaffoldOptions {
    QList<QWidget *> actions;     // app bar actions, at the end of the bar
    QWidget *drawer = nullptr;    // side panel opened by the menu button
    std::function<void()> beforeDrawerOpens; // e.g. to make its content on first use
    QWidget *floatingButton = nullptr; // placed at the bottom right, above the body
    std::function<void()> onTitleTap;
};

// The frame of the main screens. Until the appearance state has loaded it shows
// only a centred indicator on a fixed translucent background; then the app bar,
// and either an indicator (while `loading`) or the body.
class LoadingScaffold : public QWidget {
    Q_OBJECT
public:
    LoadingScaffold(ThemeProvider *theme, bool loading, const QString &title, QWidget *body,
                    const ScaffoldOptions &options = {}, QWidget *parent = nullptr);
    ~LoadingScaffold() override;

    // The scaffold holding `widget`, if any.
    static LoadingScaffold *of(QWidget *widget);

    void setLoading(bool loading);
    bool isLoading() const { return m_loading; }
    void setTitle(const QString &title);
    QString title() const { return m_title; }
    // Replaces the body (the old one is deleted).
    void setBody(QWidget *body);
    QWidget *body() const { return m_body; }
    QWidget *appBar() const { return m_appBar; }

    void openDrawer();
    void closeDrawer();
    bool isDrawerOpen() const;

    // The fixed background shown before the appearance state has loaded.
    static QColor preloadBackground() { return QColor::fromRgba(0x3DFFFFFF); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onThemeChanged();
    void buildFrame();
    void rebuildAppBar();
    void showState();
    void placeOverlays();
    int drawerWidth() const;

    QPointer<ThemeProvider> m_theme;
    bool m_loading;
    QString m_title;
    ScaffoldOptions m_options;
    QPointer<QWidget> m_body;
    QWidget *m_appBar = nullptr;
    QWidget *m_content = nullptr;   // holds the body or the indicator
    QStackedLayout *m_stack = nullptr;
    QWidget *m_bodyIndicator = nullptr;
    QWidget *m_preload = nullptr;   // the indicator before the theme is loaded
    QWidget *m_scrim = nullptr;
    QWidget *m_drawerPanel = nullptr;
    QPropertyAnimation *m_drawerAnim = nullptr;
    bool m_built = false;
    bool m_menuByKeyboard = false; // the drawer was opened from the keyboard
};
