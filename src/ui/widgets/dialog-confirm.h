#pragma once

// DialogConfirm: a yes/no dialog box.

#include <QDialog>
#include <QPointer>

#include <functional>

class ThemeProvider;
class xInk;

// A yes/no question. "না" closes it; "হ্যাঁ" runs the confirm action when one is
// given, and closes it either way. Show it with exec() or open().
class DialogConfirm : public QDialog {
    Q_OBJECT
public:
    DialogConfirm(ThemeProvider *theme, QWidget *title, QWidget *content, std::function<void()> onConfirm = {},
                  QWidget *parent = nullptr);

    xInk *yesButton() const { return m_yes; }
    xInk *noButton() const { return m_no; }

private:
    void applyStyle();

    QPointer<ThemeProvider> m_theme;
    std::function<void()> m_onConfirm;
    xInk *m_yes;
    xInk *m_no;
};
