#pragma once

// The offline download's small indicator in the app bar.

#include "widgets/tap-area.h"

class PictureKeeper;

// A ring that fills as the offline pictures come in, shown in the app bar while
// the download runs (or waits, or stopped and needs the reader); a tap opens the
// offline-pictures screen. Hidden when there is nothing to tell.
class PictureDownloadIndicator : public xTapArea {
    Q_OBJECT
public:
    PictureDownloadIndicator(ThemeProvider *theme, PictureKeeper *keeper, QWidget *parent = nullptr);
    QSize sizeHint() const override { return {40, 40}; }
    // The fraction shown (0 to 1).
    double fraction() const { return m_fraction; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void follow();

    QPointer<PictureKeeper> m_keeper;
    double m_fraction = 0;
    bool m_alert = false;
};
