#pragma once

// DialogConfirm: a yes/no question inside the window.

#include "shell/velo-modals.h"

#include <QPointer>

#include <functional>

class ThemeProvider;
class xInk;

// A yes/no question, shown by open() as a sheet over the window of its parent
// (never a window of its own). "না" closes it and has the focus when it opens,
// so a key pressed by habit answers the safe way; "হ্যাঁ" runs the confirm
// action when one is given, and closes it either way. A tap outside or Esc is
// a "না". The sheet deletes the question once it is closed.
class DialogConfirm : public DialogBox {
    Q_OBJECT
public:
    enum DialogCode { Rejected, Accepted };

    DialogConfirm(ThemeProvider *theme, QWidget *title, QWidget *content, std::function<void()> onConfirm = {}, QWidget *parent = nullptr);

    xInk *yesButton() const { return m_yes; }
    xInk *noButton() const { return m_no; }

    // Shows the question over the parent's window.
    void open();
    void accept() { done(Accepted); }
    void reject() { done(Rejected); }
    // Closes with `result` (once; later answers are ignored).
    void done(int result);
    int result() const { return m_result; }
    // The sheet showing it, while it is open.
    ModalSheet *sheet() const { return m_sheet; }

Q_SIGNALS:
    void finished(int result);
    void accepted();
    void rejected();

private:
    QPointer<ThemeProvider> m_theme;
    std::function<void()> m_onConfirm;
    QPointer<QWidget> m_context;
    QPointer<ModalSheet> m_sheet;
    xInk *m_yes;
    xInk *m_no;
    int m_result = Rejected;
    bool m_finished = false;
};
