/*
 * Shows the progress of a SyncCheck in a modal sheet, then its outcome for a short time before the
 * sheet closes. The check's signals lead to showProgress() and showOutcome(); the latter is the
 * single end of the dialog, and m_finished lets it run only once. Cancel and Esc ask the check to
 * stop, and the sheet closes when the cancelled outcome comes back. A null or already finished
 * check ends the dialog inside its constructor, before it lies in a sheet, so open() sets up the
 * sheet according to isFinished().
 */
#include "sync/dialog-fetch.h"

#include "theme/theme-provider.h"
#include "widgets/tiles.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVariantAnimation>

namespace {
constexpr int kDefaultHoldMs = 3000;
// One value for the whole program; each dialog reads it when its outcome is shown.
int g_holdMs = kDefaultHoldMs;

// A thin bar: the share done in `accent`, or a sliding piece while nothing can be
// counted yet (connecting, waiting for the download).
class ProgressLine : public QWidget {
public:
    explicit ProgressLine(ThemeProvider *theme)
        : m_theme(theme)
    {
        setFixedHeight(4);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_sweep = new QVariantAnimation(this);
        m_sweep->setStartValue(0.0);
        m_sweep->setEndValue(1.0);
        m_sweep->setDuration(1200);
        m_sweep->setLoopCount(-1);
        connect(m_sweep, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
        connect(theme, &ThemeProvider::changed, this, qOverload<>(&QWidget::update));
        setValue(-1);
    }

    // A negative value means that the share is unknown and brings the sliding piece. Starting an
    // animation that already runs does nothing, so repeated progress reports do not make the piece
    // jump back. While the bar is hidden only the value is kept, and showEvent() starts the sweep.
    void setValue(qreal value)
    {
        m_value = value;
        if (value < 0 && isVisible())
            m_sweep->start();
        else if (value >= 0)
            m_sweep->stop();
        update();
    }
    qreal value() const { return m_value; }

protected:
    void showEvent(QShowEvent *event) override
    {
        if (m_value < 0)
            m_sweep->start();
        QWidget::showEvent(event);
    }
    void hideEvent(QHideEvent *event) override
    {
        // The sweep loops without end, so it is stopped here rather than ticking for a bar that
        // nobody sees.
        m_sweep->stop();
        QWidget::hideEvent(event);
    }
    void paintEvent(QPaintEvent *) override
    {
        if (!m_theme)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QRectF track = rect();
        const qreal r = track.height() / 2;
        QColor trackColor = m_theme->palette().accent;
        trackColor.setAlphaF(0.22);
        p.setBrush(trackColor);
        p.drawRoundedRect(track, r, r);
        p.setBrush(m_theme->palette().accent);
        if (m_value >= 0) {
            // Only the drawing is limited to 0 to 1; value() returns what was set.
            p.drawRoundedRect(QRectF(0, 0, track.width() * qBound(0.0, m_value, 1.0), track.height()), r, r);
        } else {
            const qreal piece = track.width() * 0.3;
            // The piece enters from beyond the left edge and leaves past the right one. On a track
            // 400 wide it measures 120, and x runs from -120 through 140 at half time to 400.
            const qreal x = -piece + (track.width() + piece) * m_sweep->currentValue().toReal();
            p.setClipRect(track);
            p.drawRoundedRect(QRectF(x, 0, piece, track.height()), r, r);
        }
    }

private:
    QPointer<ThemeProvider> m_theme;
    QVariantAnimation *m_sweep;
    qreal m_value = -1;
};
} // namespace

int DialogFetch::outcomeHoldMs()
{
    return g_holdMs;
}

void DialogFetch::setOutcomeHoldForTests(int ms)
{
    // Zero or a negative number brings back the default of 3000 ms.
    g_holdMs = ms > 0 ? ms : kDefaultHoldMs;
}

DialogFetch::DialogFetch(ThemeProvider *theme, SyncCheck *check, int width, QWidget *parent)
    : DialogBox(theme, 5, parent)
    , m_theme(theme)
    , m_check(check)
{
    setObjectName(QStringLiteral("fetchDialog"));
    // ModalSheet::place() takes a fixed width as the width of the box, limited only by the window.
    setFixedWidth(width);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);
    QLabel *title = theme->getText(QCoreApplication::translate("DialogFetch", "Fetch New Contents"), QStringLiteral("h4"),
                                   {.fontWeight = QFont::DemiBold});
    column->addWidget(title);
    m_bar = new ProgressLine(theme);
    m_bar->setObjectName(QStringLiteral("fetchProgress"));
    column->addWidget(m_bar);
    m_status = theme->getText(QString(), QStringLiteral("p"));
    m_status->setObjectName(QStringLiteral("fetchStatus"));
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Screen readers hear each change of the line.
    m_status->setAccessibleName(QCoreApplication::translate("DialogFetch", "আনার অবস্থা"));
    column->addWidget(m_status);

    auto *row = new QHBoxLayout;
    row->addStretch(1);
    m_ok = new xInk(theme,
                    theme->getText(QCoreApplication::translate("DialogFetch", "ঠিক আছে"), QStringLiteral("p"),
                                   {.color = theme->palette().accent, .fontWeight = QFont::DemiBold}),
                    [this] { closeSheet(); }, {.padding = QMargins(16, 8, 16, 8)});
    m_ok->setObjectName(QStringLiteral("fetchOk"));
    m_ok->setAccessibleName(QCoreApplication::translate("DialogFetch", "ঠিক আছে"));
    // Hidden until there is an outcome; showOutcome() swaps it with the Cancel button.
    m_ok->hide();
    m_cancel = new xInk(theme,
                        theme->getText(QCoreApplication::translate("DialogFetch", "বাতিল"), QStringLiteral("p"),
                                       {.color = theme->palette().accent, .fontWeight = QFont::DemiBold}),
                        [this] { cancel(); }, {.padding = QMargins(16, 8, 16, 8)});
    m_cancel->setObjectName(QStringLiteral("fetchCancel"));
    m_cancel->setAccessibleName(QCoreApplication::translate("DialogFetch", "বাতিল"));
    row->addWidget(m_cancel);
    row->addWidget(m_ok);
    column->addLayout(row);

    m_hold.setSingleShot(true);
    connect(&m_hold, &QTimer::timeout, this, &DialogFetch::closeSheet);

    // Without a check the dialog opens as failed. finished() is emitted here before a caller can
    // connect to it, so callers have to ask isFinished() after building the dialog.
    if (!check) {
        SyncOutcome none;
        none.result = SyncOutcome::Result::Failed;
        showOutcome(none);
        return;
    }
    connect(check, &SyncCheck::progressed, this, &DialogFetch::showProgress);
    connect(check, &SyncCheck::finished, this, &DialogFetch::showOutcome);
    // A check taken away without an end (the program closing) still ends the dialog.
    connect(check, &QObject::destroyed, this, [this] {
        if (!m_finished) {
            SyncOutcome gone;
            gone.result = SyncOutcome::Result::Failed;
            showOutcome(gone);
        }
    });
    // A check that ended earlier sent its signal before the connection above existed, so its
    // stored outcome is shown directly.
    if (check->isFinished())
        showOutcome(check->outcome());
    else
        showProgress();
}

ModalSheet *DialogFetch::open(QWidget *context, ThemeProvider *theme, SyncCheck *check)
{
    const int width = ModalSheet::boxWidth(context);
    auto *dialog = new DialogFetch(theme, check, width);
    ModalSheet *sheet = ModalSheet::open(context, dialog);
    // On a null result ModalSheet::open() has already deleted the dialog, so it is used only
    // inside this branch.
    if (sheet) {
        // While the check runs the sheet must not be dismissed from outside the dialog. A dialog
        // that ended in its constructor found no sheet to release then, so that is made up for
        // here.
        sheet->setDismissible(dialog->isFinished());
        if (!dialog->isFinished())
            dialog->m_cancel->setFocus(Qt::OtherFocusReason);
    }
    return sheet;
}

QString DialogFetch::statusText() const
{
    return m_status->text();
}

qreal DialogFetch::progress() const
{
    // The cast holds because the constructor puts a ProgressLine there; the type is local to this
    // file, which is why the member is not declared with it.
    return static_cast<ProgressLine *>(m_bar)->value();
}

void DialogFetch::showProgress()
{
    if (m_finished || !m_check)
        return;
    const qsizetype total = m_check->total();
    // Stays at -1, the sliding piece, unless the stage can be counted and the total is above 0,
    // which also avoids a division by zero. While comparing, 50 done of 200 gives 0.25.
    qreal value = -1;
    if (total > 0 && (m_check->stage() == SyncCheck::Stage::Comparing || m_check->stage() == SyncCheck::Stage::Writing))
        value = qreal(m_check->done()) / qreal(total);
    static_cast<ProgressLine *>(m_bar)->setValue(value);
    m_status->setText(m_check->progressText());
}

void DialogFetch::showOutcome(const SyncOutcome &outcome)
{
    // An end can be reported by the check's signal, by its destruction and by the constructor; the
    // first one counts.
    if (m_finished)
        return;
    // Set before any signal goes out, so a slot that leads back here, or into cancel(), changes
    // nothing.
    m_finished = true;
    m_outcome = outcome;
    if (outcome.result == SyncOutcome::Result::Cancelled) {
        // The reader asked for it: nothing to read before the dialog goes.
        m_status->setText(outcome.message());
        // Listeners get the outcome before the sheet emits closed().
        Q_EMIT finished(outcome);
        closeSheet();
        return;
    }
    m_bar->hide();
    m_cancel->hide();
    m_status->setText(outcome.message());
    m_ok->show();
    // Null while the constructor is still running; open() then releases the sheet.
    if (ModalSheet *sheet = ModalSheet::of(this)) {
        sheet->setDismissible(true);
        m_ok->setFocus(Qt::OtherFocusReason);
    }
    // The sheet closes by itself after this time unless the OK button closes it sooner.
    m_hold.start(g_holdMs);
    Q_EMIT finished(outcome);
}

void DialogFetch::cancel()
{
    if (m_finished)
        return;
    if (m_check)
        m_check->cancel(); // finishes it: showOutcome closes the dialog
    else
        closeSheet();
}

void DialogFetch::keyPressEvent(QKeyEvent *event)
{
    // Esc while the check runs is the Cancel button (the sheet ignores it then).
    if (event->key() == Qt::Key_Escape && !m_finished) {
        cancel();
        return;
    }
    DialogBox::keyPressEvent(event);
}

// Used by the OK button, the timer and the cancel path. The timer is stopped first so that it
// cannot fire for a sheet already on its way out. The sheet deletes itself later from the event
// loop and takes this dialog along as its child, so the calling button handler can still return.
// Outside a sheet nothing more happens.
void DialogFetch::closeSheet()
{
    m_hold.stop();
    if (ModalSheet *sheet = ModalSheet::of(this))
        sheet->close();
}
