#pragma once

// The offline-pictures screen ("/offline-pictures").

#include "pictures/picture-keeper.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class DialogConfirm;
class QLabel;
class QProgressBar;
class QVBoxLayout;
class ThemeProvider;
class xCardTile;
class xInk;
class xSwitch;

// Which pictures are kept for reading offline, and their download: per kind (and
// for the bookmarked posts) how many posts have pictures, how many of them are
// kept and their size, with a switch each; the total kept, the free disk space and
// the limit; the download's progress with pause and resume, and the pictures that
// could not be fetched with a retry.
class PageOfflinePictures : public QWidget {
    Q_OBJECT
public:
    PageOfflinePictures(ThemeProvider *theme, PictureKeeper *keeper, QWidget *parent = nullptr);
    ~PageOfflinePictures() override;

    // The limits the reader steps through.
    static const QList<qint64> &capSteps();
    // "12.5 MB", in Bengali digits.
    static QString sizeText(qint64 bytes);
    // "reason (n)" for the commonest reasons pictures could not be fetched.
    static QString reasonsText(const QHash<QString, QString> &reasons);

    xSwitch *kindSwitch(const QString &kind) const { return m_switches.value(kind); }
    QLabel *statusLabel() const { return m_status; }
    QLabel *countsLabel() const { return m_counts; }
    QLabel *failedLabel() const { return m_failed; }
    QLabel *totalsLabel() const { return m_totals; }
    QProgressBar *progressBar() const { return m_bar; }
    xInk *pauseButton() const { return m_pause; }
    xInk *retryButton() const { return m_retry; }
    bool isLoaded() const { return m_loaded; }

    // Reads the counts again.
    QCoro::Task<> reload();
    // A kind (or BOOKMARKS) switched; off asks whether to free its pictures.
    QCoro::Task<> flip(QString kind, bool on);
    // The last question asked (freeing a kind), for tests.
    DialogConfirm *lastQuestion() const;
    void stepCap(int direction);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void build(const PictureKeeper::Overview &overview);
    void showProgress();
    void showOverview();
    QString kindTitle(const QString &kind) const;

    QPointer<ThemeProvider> m_theme;
    QPointer<PictureKeeper> m_keeper;
    PictureKeeper::Overview m_overview;
    bool m_loaded = false;
    bool m_reloading = false;
    int m_lastDone = -1;
    QTimer m_reloadTimer;

    QWidget *m_loading = nullptr;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_kindsColumn = nullptr;
    QLabel *m_status = nullptr;
    QProgressBar *m_bar = nullptr;
    QLabel *m_counts = nullptr;
    xInk *m_pause = nullptr;
    QLabel *m_pauseLabel = nullptr;
    QLabel *m_failed = nullptr;
    QString m_reasons; // why pictures failed, for the line under the count
    int m_lastFailed = -1;
    xInk *m_retry = nullptr;
    QLabel *m_totals = nullptr;
    QLabel *m_capValue = nullptr;
    QHash<QString, xSwitch *> m_switches;
    QHash<QString, QLabel *> m_stats;
    QPointer<DialogConfirm> m_question;
};
