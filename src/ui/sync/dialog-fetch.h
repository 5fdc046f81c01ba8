#pragma once

// The dialog that shows a content fetch under way and how it ended.

#include "shell/velo-modals.h"
#include "sync/sync-check.h"

#include <QPointer>
#include <QTimer>

class QLabel;
class ThemeProvider;
class xInk;

// The dialog of the reader's content fetch. It watches one SyncCheck and shows how
// far it has got (a bar and a line: waiting for the site, entries compared, then
// posts fetched of the total); when the check ends it shows the outcome in plain
// words and closes by itself a moment later. While the check runs, "Cancel" (or
// Esc) ends the check and closes the dialog at once, and a tap outside does
// nothing; once it has ended, "OK", Esc or a tap outside close it at once.
class DialogFetch : public DialogBox {
    Q_OBJECT
public:
    DialogFetch(ThemeProvider *theme, SyncCheck *check, int width, QWidget *parent = nullptr);

    // Opens the dialog over the window of `context`, watching `check`.
    static ModalSheet *open(QWidget *context, ThemeProvider *theme, SyncCheck *check);

    bool isFinished() const { return m_finished; }
    const SyncOutcome &outcome() const { return m_outcome; }
    // The line under the bar: the progress, then the outcome.
    QString statusText() const;
    // The bar's share done, 0..1; negative while there is nothing to count.
    qreal progress() const;

    // How long the outcome stays up before the dialog closes by itself.
    static int outcomeHoldMs();
    static void setOutcomeHoldForTests(int ms); // 0 restores the default

Q_SIGNALS:
    void finished(const SyncOutcome &outcome);

private:
    void showProgress();
    void showOutcome(const SyncOutcome &outcome);
    void closeSheet();
    void cancel();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPointer<ThemeProvider> m_theme;
    QPointer<SyncCheck> m_check;
    QWidget *m_bar;
    QLabel *m_status;
    xInk *m_ok;
    xInk *m_cancel;
    bool m_finished = false;
    SyncOutcome m_outcome;
    QTimer m_hold;
};
