#pragma once

// The bar at the top of every screen.

#include <QList>
#include <QString>

#include <functional>

class QWidget;
class ThemeProvider;

namespace Util {
// The app bar of every screen: a back button when the screen was pushed, the
// title (tappable when onTitleTap is given) and the actions at the end.
QWidget *defaultAppBar(ThemeProvider *theme, const QString &title = QString(),
                       const QList<QWidget *> &actions = {}, std::function<void()> onTitleTap = {});
// Something every app bar shows before its actions (the offline download's
// indicator); the root installs it. Empty: nothing.
void setAppBarExtra(std::function<QWidget *(ThemeProvider *theme)> make);
}
