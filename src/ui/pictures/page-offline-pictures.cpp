/*
 * Shows how far the offline picture download has come, what is kept on disk, the size limit, and a
 * switch for each kind of post whose pictures are to be kept. The page starts as a loading mark;
 * reload() awaits the keeper's overview, builds the rows on its first pass, then fills them
 * through showOverview() and showProgress(). The keeper's change signal refreshes the progress
 * part directly, and rereads the costlier overview through a timer when the done or failed counts
 * move. The buttons and switches act on the keeper, whose state the page then shows again. The
 * coroutines may resume after the page is gone, so they hold a guarded pointer to it and test that
 * pointer after a wait before touching members.
 */
#include "pictures/page-offline-pictures.h"

#include "base/bengali-digits.h"
#include "shell/app-bar.h"
#include "shell/dialog-confirm.h"
#include "shell/screen-parts.h"
#include "shell/size.h"
#include "site/site-config.h"
#include "theme/color-palette.h"
#include "theme/theme-provider.h"
#include "widgets/tiles.h"
#include "widgets/x-switch.h"

#include <QCoreApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>

#include <cmath>

namespace {

// The 64-bit type matters: 100 * kGB is 107374182400, far beyond a 32-bit int.
constexpr qint64 kMB = 1024 * 1024;
constexpr qint64 kGB = 1024 * kMB;
// How long after a count moves the overview is read again; further changes within that time share
// the one reload.
constexpr int kReloadMs = 1500;

// Turns a number of seconds into a rough phrase: 45 gives "less than a minute", 61 gives 2
// minutes, 5400 gives 1.5 hours. An empty result means there is no estimate, and showProgress()
// then leaves the part out.
QString timeLeft(qint64 seconds)
{
    // A negative number stands for an unknown time.
    if (seconds < 0)
        return {};
    if (seconds < 60)
        return PageOfflinePictures::tr("এক মিনিটের কম বাকি");
    // Rounded up, so that the time is not understated: (61 + 59) / 60 is 2, while 120 seconds stay
    // 2 minutes. The last value before hours take over, 3599, reads as 60 minutes.
    if (seconds < 3600)
        return PageOfflinePictures::tr("প্রায় %1 মিনিট বাকি").arg(t_num(qint64((seconds + 59) / 60)));
    return PageOfflinePictures::tr("প্রায় %1 ঘণ্টা বাকি").arg(t_num(QString::number(double(seconds) / 3600.0, 'f', 1)));
}

// A line that may come and go keeps its place, so that what is below never moves.
void keepPlace(QWidget *widget)
{
    // sizePolicy() hands back a copy, so the changed policy has to be set on the widget again to
    // take effect.
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

// A button made of a word.
xInk *textButton(ThemeProvider *theme, const QString &text, QLabel **label, std::function<void()> onTap)
{
    // Builds a bordered button around a centred label. `label`, when not null, receives that inner
    // label, for a caller that changes the word later as the pause button does. Such a caller must
    // change the accessible name too, because it is set here once from the first text.
    QLabel *l = theme->getText(text, QStringLiteral("p"), {.align = Qt::AlignCenter});
    l->setWordWrap(false);
    InkOptions options;
    options.border = theme->palette().border;
    options.padding = QMargins(14, 6, 14, 6);
    auto *button = new xInk(theme, l, std::move(onTap), options);
    button->setAccessibleName(text);
    if (label)
        *label = l;
    return button;
}

} // namespace

PageOfflinePictures::PageOfflinePictures(ThemeProvider *theme, PictureKeeper *keeper, QWidget *parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_keeper(keeper)
{
    setObjectName(QStringLiteral("pageOfflinePictures"));
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    frame->addWidget(Util::defaultAppBar(theme, QCoreApplication::translate("PageOfflinePictures", "অফলাইনে ছবি")));
    m_loading = xUI::loadingCenter(theme);
    // The loading mark and the scroll area have the same stretch and take turns: one is hidden
    // while the other shows, so the visible one gets all the room below the app bar. build() makes
    // the swap.
    frame->addWidget(m_loading, 1);
    m_body = xUI::scrollArea(true);
    m_body->setObjectName(QStringLiteral("offlinePicturesScroll"));
    m_body->hide();
    frame->addWidget(m_body, 1);
    connect(theme, &ThemeProvider::changed, this, qOverload<>(&QWidget::update));

    m_reloadTimer.setSingleShot(true);
    m_reloadTimer.setInterval(kReloadMs);
    // A single shot, so a burst of finished pictures leads to one reload.
    connect(&m_reloadTimer, &QTimer::timeout, this, [this] { reload(); });
    if (m_keeper)
        connect(m_keeper, &PictureKeeper::changed, this, [this] {
            // Cheap enough for every change, as it reads the keeper's progress without waiting;
            // before the rows exist it returns at once.
            showProgress();
            // The counts follow the download, not every byte of it.
            if (m_keeper && (m_keeper->progress().done != m_lastDone || m_keeper->progress().failed != m_lastFailed)
                && !m_reloadTimer.isActive())
                m_reloadTimer.start();
        });
    // Runs up to its first wait inside the constructor and goes on later from the event loop.
    // Without a keeper it returns at once and the loading mark stays.
    reload();
}

PageOfflinePictures::~PageOfflinePictures() = default;

// The limits the − and + buttons walk through. They must stay in ascending order: stepCap() takes
// the first larger step from the front and the first smaller one from the back.
const QList<qint64> &PageOfflinePictures::capSteps()
{
    static const QList<qint64> steps = {256 * kMB, 512 * kMB, 1 * kGB, 2 * kGB, 5 * kGB, 10 * kGB, 20 * kGB, 50 * kGB, 100 * kGB};
    return steps;
}

QString PageOfflinePictures::sizeText(qint64 bytes)
{
    return PictureKeeper::sizeText(bytes);
}

void PageOfflinePictures::paintEvent(QPaintEvent *)
{
    // The rows' holder does not fill its own background, so this colour is what lies behind them.
    if (m_theme)
        QPainter(this).fillRect(rect(), m_theme->palette().backgroundCard);
}

QString PageOfflinePictures::kindTitle(const QString &kind) const
{
    // The bookmarks are a choice of their own and no post type, so they are named before the
    // site's types are asked. A type the site has no name for shows its raw key rather than an
    // empty title.
    if (kind == PictureKeeper::BOOKMARKS)
        return tr("আমার বুকমার্ক করা লেখার ছবি");
    const QString name = Site::postTypeName(kind).value_or(QString());
    return name.isEmpty() ? kind : name;
}

// Sums up the failures by reason and names at most four, the most frequent first. With reasons A,
// B, B the counts are A 1 and B 2, and the text lists B with 2, then A with 1. An empty reason is
// counted under "not known"; with no failures the text is empty.
QString PageOfflinePictures::reasonsText(const QHash<QString, QString> &reasons)
{
    QHash<QString, int> counts;
    for (const QString &reason : reasons)
        ++counts[reason.isEmpty() ? tr("জানা নেই") : reason];
    QList<std::pair<QString, int>> sorted;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        sorted.append({it.key(), it.value()});
    // Ties are broken by the text, because a hash has no fixed order and equal counts could
    // otherwise swap places from one reload to the next.
    std::sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    QStringList parts;
    for (qsizetype i = 0; i < sorted.size() && i < 4; ++i)
        parts << tr("%1 (%2টি)").arg(sorted.at(i).first, t_num(sorted.at(i).second));
    return parts.join(QStringLiteral("; "));
}

// Rereads the overview and the failure reasons, then refreshes the whole page. A call made while
// another still waits for its overview returns without doing anything. If a read throws, the error
// is logged and the page is still filled, with an empty overview or no reasons.
QCoro::Task<> PageOfflinePictures::reload()
{
    if (!m_keeper || m_reloading)
        co_return;
    const QPointer<PageOfflinePictures> self(this);
    m_reloading = true;
    PictureKeeper::Overview overview;
    try {
        overview = co_await m_keeper->overview();
    } catch (const std::exception &e) {
        qWarning("offline pictures: %s", e.what());
    }
    // The page may have been deleted during the wait; from here on `this` may be used only because
    // the guarded pointer still holds.
    if (!self)
        co_return;
    m_reloading = false;
    m_overview = overview;
    // The counts the change handler compares with: the timer starts again only once done or failed
    // differs from these. With the keeper gone, -1 matches no real count.
    m_lastDone = m_keeper ? m_keeper->progress().done : -1;
    m_lastFailed = m_keeper ? m_keeper->progress().failed : -1;
    // Why pictures could not be fetched, the commonest first.
    QHash<QString, QString> reasons;
    if (m_keeper && m_keeper->progress().failed > 0) {
        try {
            reasons = co_await m_keeper->failureReasons();
        } catch (const std::exception &e) {
            qWarning("offline pictures: %s", e.what());
        }
        if (!self)
            co_return;
    }
    // Stored before showProgress(), which adds the reasons to the line about failed pictures.
    m_reasons = reasonsText(reasons);
    // Tested after the last wait, so that when two reloads overlap the rows are still built once.
    if (!m_loaded)
        build(overview);
    showOverview();
    showProgress();
}

// Makes all the rows once, mostly with empty texts that showOverview() and showProgress() fill in.
// The kinds listed in this first overview decide which switches exist; later reloads change texts
// and switch values, not rows.
void PageOfflinePictures::build(const PictureKeeper::Overview &overview)
{
    ThemeProvider *theme = m_theme;
    const QPointer<PageOfflinePictures> self(this);
    auto *holder = new QWidget;
    auto *centre = new QHBoxLayout(holder);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addStretch(1);
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("offlinePicturesList"));
    list->setMaximumWidth(qRound(xSize::_maxWidthSingle));
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(8);
    // The stretch of 100 against 1 on either side gives the list nearly the whole width until it
    // meets its maximum; beyond that the side stretches share the rest and keep it centred.
    centre->addWidget(list, 100);
    centre->addStretch(1);

    // The download.
    m_status = theme->getText(QString(), QStringLiteral("h4"));
    m_status->setObjectName(QStringLiteral("downloadStatus"));
    m_status->setWordWrap(true);
    // Room for two lines whatever the state says: the rows below stay where they are.
    m_status->setMinimumHeight(m_status->fontMetrics().lineSpacing() * 2 + 4);
    m_status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(m_status);
    m_bar = new QProgressBar;
    m_bar->setObjectName(QStringLiteral("downloadProgress"));
    m_bar->setAccessibleName(tr("রাখা ছবি"));
    // The bar, the counts, the pause button and the failure row are the widgets showProgress()
    // hides, so they all keep their place.
    keepPlace(m_bar);
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(10);
    column->addWidget(m_bar);
    m_counts = theme->getText(QString(), QStringLiteral("p2"));
    m_counts->setObjectName(QStringLiteral("downloadCounts"));
    m_counts->setWordWrap(true);
    keepPlace(m_counts);
    column->addWidget(m_counts);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    m_pause = textButton(theme, tr("বিরতি"), &m_pauseLabel, [self] {
        if (!self || !self->m_keeper)
            return;
        // The state is read at the moment of the tap, not taken from the word on the button.
        // Paused and Stopped resume, the same two states for which showProgress() writes the
        // resume word; the two places must agree.
        const PictureKeeper::State state = self->m_keeper->progress().state;
        if (state == PictureKeeper::State::Paused || state == PictureKeeper::State::Stopped)
            self->m_keeper->resume();
        else
            self->m_keeper->pause();
    });
    m_pause->setObjectName(QStringLiteral("pauseButton"));
    keepPlace(m_pause);
    buttons->addWidget(m_pause);
    buttons->addStretch(1);
    column->addLayout(buttons);
    auto *failedRow = new QHBoxLayout;
    m_failed = theme->getText(QString(), QStringLiteral("p2"));
    m_failed->setObjectName(QStringLiteral("couldNotFetch"));
    m_failed->setWordWrap(true);
    keepPlace(m_failed);
    failedRow->addWidget(m_failed, 1);
    m_retry = textButton(theme, tr("আবার চেষ্টা"), nullptr, [self] {
        if (self && self->m_keeper)
            self->m_keeper->retryFailed();
    });
    m_retry->setObjectName(QStringLiteral("retryButton"));
    m_retry->setAccessibleName(tr("যে ছবিগুলো আনা যায়নি সেগুলো আবার চেষ্টা করুন"));
    keepPlace(m_retry);
    failedRow->addWidget(m_retry, 0, Qt::AlignVCenter);
    column->addLayout(failedRow);

    // What is kept, the disk and the limit.
    m_totals = theme->getText(QString(), QStringLiteral("p2"));
    m_totals->setObjectName(QStringLiteral("keptTotals"));
    m_totals->setWordWrap(true);
    column->addSpacing(8);
    column->addWidget(m_totals);
    auto *capBox = new QWidget;
    auto *capRow = new QHBoxLayout(capBox);
    capRow->setContentsMargins(0, 0, 0, 0);
    capRow->setSpacing(6);
    xInk *less = textButton(theme, QStringLiteral("−"), nullptr, [self] {
        if (self)
            self->stepCap(-1);
    });
    less->setObjectName(QStringLiteral("capLess"));
    less->setAccessibleName(tr("সীমা কমান"));
    m_capValue = theme->getText(QString(), QStringLiteral("p"), {.align = Qt::AlignCenter});
    m_capValue->setObjectName(QStringLiteral("capValue"));
    m_capValue->setWordWrap(false);
    // Keeps the + button from shifting between short values as the limit changes.
    m_capValue->setMinimumWidth(70);
    xInk *more = textButton(theme, QStringLiteral("+"), nullptr, [self] {
        if (self)
            self->stepCap(+1);
    });
    more->setObjectName(QStringLiteral("capMore"));
    more->setAccessibleName(tr("সীমা বাড়ান"));
    capRow->addWidget(less);
    capRow->addWidget(m_capValue);
    capRow->addWidget(more);
    CardTileOptions capOptions;
    capOptions.title = theme->getText(tr("অফলাইন ছবির সীমা"), QStringLiteral("p"));
    capOptions.trailing = capBox;
    auto *capTile = new xCardTile(theme, capOptions);
    capTile->setObjectName(QStringLiteral("capRow"));
    capTile->tile()->setAccessibleName(tr("অফলাইন ছবির সীমা"));
    column->addWidget(capTile);

    // A switch per kind, then the bookmarked posts.
    column->addSpacing(8);
    column->addWidget(theme->getText(tr("যেগুলোর ছবি রাখা হবে"), QStringLiteral("h4")));
    QList<QString> kinds;
    for (const PictureKeeper::KindStats &stats : overview.kinds)
        kinds << stats.kind;
    // Added last, after the post types, under its own key; from here on it is handled like any
    // other kind.
    kinds << PictureKeeper::BOOKMARKS;
    for (const QString &kind : std::as_const(kinds)) {
        // Given its value before the signal is connected below, so that building the page does not
        // run flip().
        auto *toggle = new xSwitch(theme, m_keeper && m_keeper->isChosen(kind));
        toggle->setObjectName(QStringLiteral("keep:") + kind);
        toggle->setAccessibleName(kindTitle(kind));
        connect(toggle, &QAbstractButton::toggled, this, [self, kind](bool on) {
            if (self)
                self->flip(kind, on);
        });
        QLabel *stats = theme->getText(QString(), QStringLiteral("p3"));
        stats->setObjectName(QStringLiteral("stats:") + kind);
        stats->setWordWrap(true);
        CardTileOptions options;
        options.title = theme->getText(kindTitle(kind), QStringLiteral("p"));
        options.subtitle = stats;
        options.trailing = toggle;
        // A tap anywhere on the row clicks the switch instead of calling flip() itself, so the
        // drawn switch and the keeper's choice change together by one path.
        options.onTap = [toggle] { toggle->click(); };
        auto *row = new xCardTile(theme, options);
        row->setObjectName(QStringLiteral("kind:") + kind);
        row->tile()->setAccessibleName(kindTitle(kind));
        // One stop per kind: the switch, which a screen reader hears with its counts.
        row->tile()->setFocusPolicy(Qt::NoFocus);
        column->addWidget(row);
        // Looked up by kind in showOverview() when counts and choices are refreshed.
        m_switches.insert(kind, toggle);
        m_stats.insert(kind, stats);
    }
    column->addStretch(1);
    static_cast<QScrollArea *>(m_body)->setWidget(holder);
    // Must come after setWidget(), which turns the widget's background filling on; otherwise the
    // holder would cover the card colour painted by the page.
    holder->setAutoFillBackground(false);
    m_loading->hide();
    m_body->show();
    // Set last: until now showOverview() and showProgress() return early, since the labels they
    // write to did not exist.
    m_loaded = true;
}

void PageOfflinePictures::showOverview()
{
    if (!m_loaded)
        return;
    const auto statsText = [](const PictureKeeper::KindStats &s) -> QString {
        // All values go into one arg() call, which replaces the places in a single pass, so a
        // value can never be mistaken for a place number.
        return tr("ছবিসহ লেখা %1টি · %2টির মধ্যে %3টি ছবি রাখা · %4")
            .arg(t_num(s.posts), t_num(s.pictures), t_num(s.kept), sizeText(s.keptBytes));
    };
    // A screen reader on a switch hears its counts too, not only the kind's name.
    const auto showStats = [this, &statsText](const QString &kind, const PictureKeeper::KindStats &s) {
        // A kind that had no row when the page was built gives null here and is passed over.
        if (QLabel *label = m_stats.value(kind))
            label->setText(statsText(s));
        if (xSwitch *toggle = m_switches.value(kind))
            toggle->setAccessibleDescription(statsText(s));
    };
    for (const PictureKeeper::KindStats &s : std::as_const(m_overview.kinds))
        showStats(s.kind, s);
    showStats(PictureKeeper::BOOKMARKS, m_overview.bookmarks);
    // The keeper holds the choice and the switches follow it, so a choice changed elsewhere shows
    // up at the next refresh.
    for (auto it = m_switches.cbegin(); it != m_switches.cend(); ++it) {
        if (m_keeper)
            it.value()->setValue(m_keeper->isChosen(it.key()));
    }
    QString totals = tr("রাখা আছে: %1টি ছবি, %2 · ডিস্কে খালি: %3 · সীমা: %4")
                         .arg(t_num(m_overview.keptCount), sizeText(m_overview.keptBytes), sizeText(m_overview.freeBytes),
                              sizeText(m_overview.effectiveCap));
    // The totals show the limit in force, while the stepper shows the chosen one. When the first
    // is lower the suffix explains why the two sizes differ.
    if (m_overview.effectiveCap < m_overview.cap)
        totals += tr(" (খালি জায়গা থেকে ১ GB কম)");
    m_totals->setText(totals);
    m_capValue->setText(sizeText(m_overview.cap));
    m_capValue->setAccessibleName(tr("সীমা %1").arg(sizeText(m_overview.cap)));
}

void PageOfflinePictures::showProgress()
{
    if (!m_loaded || !m_keeper)
        return;
    const PictureKeeper::Progress p = m_keeper->progress();
    QString status;
    // The word for the states in which a tap pauses; Paused and Stopped replace it below.
    QString pauseText = tr("বিরতি");
    switch (p.state) {
    case PictureKeeper::State::Idle:
        status = tr("কিছুই বেছে নেওয়া হয়নি: ছবি রাখতে নিচে কোনো ধরন চালু করুন।");
        break;
    case PictureKeeper::State::Planning:
        status = tr("কোন ছবি রাখা হবে খোঁজা হচ্ছে…");
        break;
    case PictureKeeper::State::Running:
        status = tr("ছবি নামানো হচ্ছে…");
        break;
    case PictureKeeper::State::Paused:
        status = tr("বিরতি চলছে।");
        pauseText = tr("আবার চালু");
        break;
    case PictureKeeper::State::Waiting:
        // The keeper's own message says what is being waited for.
        status = p.message;
        break;
    case PictureKeeper::State::Stopped:
        status = tr("থেমেছে: %1").arg(p.message);
        pauseText = tr("আবার চালু");
        break;
    case PictureKeeper::State::Done:
        // With failures left, the text claims only that what could be fetched is kept, not that
        // everything is.
        status = p.failed > 0 ? tr("যত ছবি আনা গেছে সব রাখা আছে।") : tr("বেছে নেওয়া সব ছবি রাখা আছে।");
        break;
    }
    m_status->setText(status);
    m_status->setAccessibleName(status);
    // A range of 0 to 0 would turn the bar into a busy animation, so an empty plan gets 0 to 1 and
    // stands at 0.
    m_bar->setRange(0, std::max(1, p.total));
    // A value above the range would be ignored and leave the bar at its old place, so it is
    // capped: 12 done of 10 is set as 10.
    m_bar->setValue(std::min(p.done, std::max(1, p.total)));
    m_bar->setAccessibleDescription(tr("%1টির মধ্যে %2টি").arg(t_num(p.total), t_num(p.done)));
    const ColorPalette &palette = m_theme->palette();
    // Set on every call, so the bar takes up the current palette; HexArgb keeps the colours'
    // transparency.
    m_bar->setStyleSheet(QStringLiteral("QProgressBar { border: none; border-radius: 5px; background: %1; }"
                                        "QProgressBar::chunk { border-radius: 5px; background: %2; }")
                             .arg(palette.divider.name(QColor::HexArgb), palette.accent.name(QColor::HexArgb)));
    QStringList counts;
    counts << tr("%1টির মধ্যে %2টি ছবি").arg(t_num(p.total), t_num(p.done));
    counts << sizeText(p.bytesDone);
    // Speed and time left mean something only while pictures are coming in; in other states the
    // line ends with the size.
    if (p.state == PictureKeeper::State::Running && p.bytesPerSecond > 0) {
        counts << tr("%1/সেকেন্ড").arg(sizeText(p.bytesPerSecond));
        if (const QString left = timeLeft(p.secondsLeft); !left.isEmpty())
            counts << left;
    }
    m_counts->setText(counts.join(QStringLiteral(" · ")));
    m_pauseLabel->setText(pauseText);
    m_pause->setAccessibleName(pauseText);
    // Nothing can be paused when nothing is chosen or all is finished. The bar and counts stay for
    // the finished state and go only when nothing is chosen.
    m_pause->setVisible(p.state != PictureKeeper::State::Idle && p.state != PictureKeeper::State::Done);
    m_bar->setVisible(p.state != PictureKeeper::State::Idle);
    m_counts->setVisible(p.state != PictureKeeper::State::Idle);
    QString failed = tr("আনা যায়নি: %1টি ছবি। পরে নিজে থেকেই আবার চেষ্টা হবে।").arg(t_num(p.failed));
    // The count above is current, while the reasons are those the last reload() read.
    if (!m_reasons.isEmpty())
        failed += QLatin1Char('\n') + tr("কারণ: %1").arg(m_reasons);
    m_failed->setText(failed);
    m_failed->setVisible(p.failed > 0);
    m_retry->setVisible(p.failed > 0);
}

// Stores the choice at once, then, for a kind switched off, offers to delete what was kept for it.
// The kind is taken by value because the coroutine outlives the caller's string. Declining the
// question leaves the files in place and the kind switched off.
QCoro::Task<> PageOfflinePictures::flip(QString kind, bool on)
{
    if (!m_keeper)
        co_return;
    const QPointer<PageOfflinePictures> self(this);
    m_keeper->setChosen(kind, on);
    showProgress();
    if (on)
        co_return;
    const qint64 bytes = co_await m_keeper->bytesToFree(kind);
    // With nothing to free there is nothing to ask.
    if (!self || bytes <= 0 || !window())
        co_return;
    // Nothing kept goes without the reader's word.
    ThemeProvider *theme = m_theme;
    QLabel *content = theme->getText(
        tr("\"%1\"-এর জন্য রাখা ছবিগুলো মুছে দেবেন? এতে %2 খালি হবে। পরে আবার আনা যাবে।").arg(kindTitle(kind), sizeText(bytes)),
        QStringLiteral("p"));
    content->setObjectName(QStringLiteral("freeMessage"));
    // Guarded apart from the page: the answer may come when the keeper is gone, and a page that
    // goes away during the deletion only skips the reload.
    const QPointer<PictureKeeper> keeper(m_keeper);
    auto *dialog = new DialogConfirm(theme, theme->getText(tr("ছবিগুলো মুছে দেবেন?"), QStringLiteral("p")),
                                     content, [self, keeper, kind] {
                                         if (!keeper)
                                             return;
                                         // The coroutine captures nothing and takes its values as
                                         // parameters. Parameters are copied into the coroutine's
                                         // frame, whereas captures live in the lambda object,
                                         // which is destroyed at the end of this statement while
                                         // freeKind() may still be running.
                                         [](QPointer<PageOfflinePictures> page, QPointer<PictureKeeper> k,
                                            QString which) -> QCoro::Task<> {
                                             co_await k->freeKind(which);
                                             if (page)
                                                 co_await page->reload();
                                         }(self, keeper, kind);
                                     },
                                     window());
    dialog->setObjectName(QStringLiteral("confirmFree"));
    dialog->setAccessibleName(tr("ছবিগুলো মুছে দেবেন?"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_question = dialog;
    dialog->open();
}

DialogConfirm *PageOfflinePictures::lastQuestion() const
{
    return m_question;
}

// Moves the limit to the next step up or down. A limit between two steps goes to its neighbour:
// from 3 GB, + gives 5 GB and − gives 2 GB. At 256 MB − finds no step and at 100 GB + finds none,
// so the limit stays.
void PageOfflinePictures::stepCap(int direction)
{
    if (!m_keeper)
        return;
    const QList<qint64> &steps = capSteps();
    const qint64 cap = m_keeper->cap();
    qint64 next = cap;
    if (direction > 0) {
        for (qint64 step : steps) {
            if (step > cap) {
                next = step;
                break;
            }
        }
    } else {
        for (auto it = steps.crbegin(); it != steps.crend(); ++it) {
            if (*it < cap) {
                next = *it;
                break;
            }
        }
    }
    if (next == cap)
        return;
    m_keeper->setCap(next);
    // Updated in the page's copy so that the new limit shows at once, without awaiting a fresh
    // overview; the kept and free sizes used here are those of the last reload.
    m_overview.cap = next;
    m_overview.effectiveCap = PictureKeeper::effectiveCap(next, m_overview.keptBytes, m_overview.freeBytes);
    showOverview();
}
