/*
 * Shows the picture behind an address, or a line of text while it is loading or has failed, and
 * reports taps and long presses on it. A widget looks in QPixmapCache first and otherwise asks the
 * one ImageFetcher shared by the process. The fetcher decodes, asks the installed source or
 * downloads, stores the pixmap in that cache and emits fetched(); the widget then takes the pixmap
 * from the cache under the same key. The signal carries only the address and success, so storing
 * must come before emitting. A widget leaves the loading state once and does not ask again by
 * itself.
 */
#include "widgets/network-image.h"

#include "body/data-pictures.h"
#include "shell/after-paint.h"
#include "theme/theme-provider.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QPainter>
#include <QPixmapCache>
#include <QStandardPaths>
#include <QUrl>

#include <memory>
#include <utility>

namespace {
// Passed to Qt as the transfer timeout: a stalled download is aborted and ends in onFinished() as
// an error.
constexpr int kTransferTimeoutMs = 20000;
// A picture that failed is asked for again only after this long, so that a
// redraw of an offline listing does not show "loading" on every card again.
constexpr qint64 kRetryAfterMs = 60000;
// In kilobytes, the unit QPixmapCache counts in: 64 MB.
constexpr int kPixmapCacheKb = 64 * 1024;

// Storing and looking up both go through this key. The prefixes keep these pictures apart from
// whatever else uses the process-wide QPixmapCache.
QString cacheKey(const QString &url)
{
    // A picture written into a post is keyed by its digest, not by megabytes of text.
    if (isDataAddress(url))
        return QStringLiteral("data-image:")
            + QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha1).toHex());
    return QStringLiteral("net-image:") + url;
}

// Fetches each address once and tells every waiting widget when it is done.
class ImageFetcher : public QObject {
    Q_OBJECT
public:
    static ImageFetcher &instance()
    {
        static ImageFetcher fetcher;
        return fetcher;
    }

    QNetworkAccessManager *network()
    {
        if (!m_network) {
            m_network = new QNetworkAccessManager(this);
            auto *cache = new QNetworkDiskCache(m_network);
            cache->setCacheDirectory(NetworkImage::cacheDirectory());
            cache->setMaximumCacheSize(200LL * 1024 * 1024);
            m_network->setCache(cache);
            // The fetcher outlives the application object; its network must not:
            // requests still under way are ended while their thread can still
            // finish cleanly.
            qAddPostRoutine([] { instance().stopNetwork(); });
        }
        return m_network;
    }

    void stopNetwork()
    {
        // Disconnected before the abort, because abort() emits finished() at once and onFinished()
        // would then remove entries from m_pending during this loop. Null entries are addresses
        // still waiting for the first paint.
        for (QNetworkReply *reply : std::as_const(m_pending)) {
            if (reply) {
                disconnect(reply, nullptr, this, nullptr);
                reply->abort();
            }
        }
        m_pending.clear();
        // Deleting the manager also deletes its disk cache and the replies it still owns.
        delete std::exchange(m_network, nullptr);
    }

    bool recentlyFailed(const QString &url) const
    {
        // An entry is not removed when its time is up; it just stops counting. A later failure
        // overwrites it and a successful download removes it.
        const auto it = m_failedAt.constFind(url);
        return it != m_failedAt.cend() && QDateTime::currentMSecsSinceEpoch() - *it < kRetryAfterMs;
    }

    void request(const QString &url)
    {
        // Also true for an address that waits with a null reply. The second asker needs no request
        // of its own, since fetched() reaches every connected widget.
        if (m_pending.contains(url))
            return;
        if (isDataAddress(url)) {
            requestLocal(url);
            return;
        }
        // An installed source replaces the network entirely: a null pixmap from it is a failure,
        // not a reason to download.
        if (source) {
            const QPixmap made = source(url);
            if (made.isNull()) {
                fail(url);
                return;
            }
            QPixmapCache::insert(cacheKey(url), made);
            // Queued, so the result comes after the asking widget's constructor has returned and
            // its owner has had a chance to connect to stateChanged().
            QMetaObject::invokeMethod(this, [this, url] { Q_EMIT fetched(url, true); }, Qt::QueuedConnection);
            return;
        }
        const QUrl address(url);
        // An address without a scheme, such as "pictures/a.png", fails here without a request.
        if (url.isEmpty() || !address.isValid() || address.scheme().isEmpty()) {
            fail(url);
            return;
        }
        // The first request loads the network and TLS libraries: that waits
        // until the frame that shows the asking widgets has been painted.
        m_pending.insert(url, nullptr);
        if (!m_networkStarted) {
            m_waiting << url;
            // Only the first waiting address schedules the callback; those that follow join the
            // list it will work through.
            if (m_waiting.size() == 1)
                xUI::afterNextPaint(this, [this] {
                    m_networkStarted = true;
                    for (const QString &waiting : std::exchange(m_waiting, {}))
                        fetch(waiting);
                });
            return;
        }
        fetch(url);
    }

    NetworkImage::PictureSource source;

Q_SIGNALS:
    void fetched(const QString &url, bool ok);

private:
    void fetch(const QString &url)
    {
        QNetworkRequest request{QUrl(url)};
        // A copy on disk is used even when it is stale; the network is asked only when there is
        // none.
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        request.setTransferTimeout(kTransferTimeoutMs);
        QNetworkReply *reply = network()->get(request);
        // Replaces the null placeholder, so that stopNetwork() can find the reply and abort it.
        m_pending.insert(url, reply);
        connect(reply, &QNetworkReply::finished, this, [this, url, reply] { onFinished(url, reply); });
    }

    void onFinished(const QString &url, QNetworkReply *reply)
    {
        // Not deleted directly: the reply is still emitting the signal that led here.
        reply->deleteLater();
        m_pending.remove(url);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        QImage image;
        // The status is 0 when the reply carries no HTTP status. An error, a status outside 200 to
        // 299 and bytes that are no picture all leave the image null and share the failure path
        // below.
        if (reply->error() == QNetworkReply::NoError && (status == 0 || (status >= 200 && status < 300)))
            image.loadFromData(reply->readAll());
        if (image.isNull()) {
            fail(url);
            return;
        }
        m_failedAt.remove(url);
        QPixmapCache::insert(cacheKey(url), QPixmap::fromImage(std::move(image)));
        Q_EMIT fetched(url, true);
    }

    // A data: address is decoded here, never fetched.
    void requestLocal(const QString &url)
    {
        QImage image;
        const QByteArray data = decodeDataPicture(url);
        if (!data.isEmpty())
            image.loadFromData(data);
        if (image.isNull()) {
            fail(url);
            return;
        }
        QPixmapCache::insert(cacheKey(url), QPixmap::fromImage(std::move(image)));
        QMetaObject::invokeMethod(this, [this, url] { Q_EMIT fetched(url, true); }, Qt::QueuedConnection);
    }

    void fail(const QString &url)
    {
        // Noted at once, while the signal waits: a widget built in between already finds the
        // failure and does not ask again.
        m_failedAt.insert(url, QDateTime::currentMSecsSinceEpoch());
        // Later, so that a widget asking from its constructor is connected first.
        QMetaObject::invokeMethod(this, [this, url] { Q_EMIT fetched(url, false); }, Qt::QueuedConnection);
    }

    QNetworkAccessManager *m_network = nullptr;
    // Set in the callback after the first paint and never reset; from then on request() fetches
    // directly.
    bool m_networkStarted = false;
    QStringList m_waiting; // asked for before the network was started
    QHash<QString, QNetworkReply *> m_pending; // null while waiting
    QHash<QString, qint64> m_failedAt;
};
} // namespace

NetworkImage::NetworkImage(ThemeProvider *theme, const QString &url, QWidget *parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_url(url)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The height depends on the width, so layouts have to ask heightForWidth().
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_longPress.setSingleShot(true);
    m_longPress.setInterval(kLongPressMs);
    connect(&m_longPress, &QTimer::timeout, this, [this] {
        // Tells the release that follows not to count as a tap as well.
        m_longFired = true;
        Q_EMIT longPressed();
    });
    connect(m_theme, &ThemeProvider::changed, this, qOverload<>(&QWidget::update));

    static bool cacheSized = false;
    if (!cacheSized) {
        // Done once per process, and only ever raises the limit.
        QPixmapCache::setCacheLimit(qMax(QPixmapCache::cacheLimit(), kPixmapCacheKb));
        cacheSized = true;
    }
    if (QPixmapCache::find(cacheKey(url), &m_pixmap)) {
        // Set directly, without setState(): no stateChanged() is emitted from the constructor, so
        // the owner has to read the state itself.
        m_state = State::Loaded;
        return;
    }
    ImageFetcher &fetcher = ImageFetcher::instance();
    // Connected before the request, so that no answer can be missed.
    connect(&fetcher, &ImageFetcher::fetched, this, &NetworkImage::onFetched);
    if (fetcher.recentlyFailed(url)) {
        m_state = State::Failed;
        return;
    }
    fetcher.request(url);
}

NetworkImage::~NetworkImage() = default;

QNetworkAccessManager *NetworkImage::network()
{
    // The manager is shared with the picture downloads, together with its disk cache, and belongs
    // to the fetcher. The first call creates it.
    return ImageFetcher::instance().network();
}

void NetworkImage::setPictureSource(PictureSource source)
{
    ImageFetcher::instance().source = std::move(source);
}

QString NetworkImage::cacheDirectory()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("images"));
}

QImage NetworkImage::pictureAtHand(const QString &url)
{
    if (url.isEmpty())
        return {};
    if (isDataAddress(url)) {
        QImage image;
        image.loadFromData(decodeDataPicture(url));
        return image;
    }
    // The source's answer is final here too: when it has no picture, the caches below are not
    // tried.
    if (const PictureSource &source = ImageFetcher::instance().source)
        return source(url).toImage();
    QPixmap shown;
    if (QPixmapCache::find(cacheKey(url), &shown))
        return shown.toImage();
    const QUrl address(url);
    if (!address.isValid() || address.scheme().isEmpty())
        return {};
    // Read straight from the disk cache: no network, no waiting.
    QNetworkDiskCache cache;
    cache.setCacheDirectory(cacheDirectory());
    // The caller owns the device that data() returns; it is null when the address is not in the
    // cache.
    std::unique_ptr<QIODevice> data(cache.data(address));
    QImage image;
    if (data)
        image.loadFromData(data->readAll());
    return image;
}

void NetworkImage::onFetched(const QString &url, bool ok)
{
    // The signal goes to all waiting widgets, whatever their address, so each picks out its own.
    if (url != m_url || m_state != State::Loading)
        return;
    // The cache may have refused or already dropped the pixmap; the widget then shows the failure
    // text although the fetch went well.
    if (ok && QPixmapCache::find(cacheKey(url), &m_pixmap)) {
        setState(State::Loaded);
        return;
    }
    setState(State::Failed);
}

void NetworkImage::setState(State state)
{
    m_state = state;
    // The state is final now, so the answers for other addresses no longer concern this widget.
    disconnect(&ImageFetcher::instance(), nullptr, this, nullptr);
    // The height changes from the placeholder's to the picture's, so the layout has to measure
    // again.
    updateGeometry();
    update();
    Q_EMIT stateChanged(state);
}

QString NetworkImage::placeholderText() const
{
    switch (m_state) {
    case State::Loading:
        return QStringLiteral("loading image...");
    case State::Failed:
        return QStringLiteral("image not loaded...");
    case State::Loaded:
        break;
    }
    return {};
}

void NetworkImage::setMaxImageWidth(int width)
{
    // 0 means no limit, and a negative width is taken as 0.
    m_maxImageWidth = qMax(0, width);
    updateGeometry();
    update();
}

void NetworkImage::setFitWidth(bool fit)
{
    m_fitWidth = fit;
    updateGeometry();
    update();
}

QRect NetworkImage::imageRect() const
{
    if (m_state != State::Loaded || m_pixmap.isNull())
        return {};
    const QSize size = shownSize(width());
    // Centred both ways: a picture shown 200 wide in a widget of 300 starts at x = 50. In a widget
    // lower than the picture y is negative, and the top and bottom are cut off equally.
    return {QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size};
}

QSize NetworkImage::shownSize(int width) const
{
    if (m_state != State::Loaded || m_pixmap.isNull())
        return {width, kPlaceholderHeight};
    // Measured in device-independent pixels, so a pixmap with a pixel ratio of 2 counts half its
    // pixels each way.
    const QSizeF natural = m_pixmap.deviceIndependentSize();
    // A 400 x 200 picture at width 300 is shown as 300 x 150. At width 600 it stays 400 x 200, or
    // becomes 600 x 300 when fitting the width; a maximum of 240 then makes it 240 x 120.
    double w = m_fitWidth ? double(width) : qMin<double>(width, natural.width());
    if (m_maxImageWidth > 0)
        w = qMin<double>(w, m_maxImageWidth);
    // Keeps the division below from meeting a zero width.
    if (natural.width() <= 0 || w <= 0)
        return {0, 0};
    return {qRound(w), qRound(natural.height() * w / natural.width())};
}

int NetworkImage::heightForWidth(int width) const
{
    return shownSize(width).height();
}

QSize NetworkImage::sizeHint() const
{
    if (m_state != State::Loaded || m_pixmap.isNull())
        return {200, kPlaceholderHeight};
    const QSize natural = m_pixmap.deviceIndependentSize().toSize();
    return shownSize(natural.width());
}

QSize NetworkImage::minimumSizeHint() const
{
    // Lets a layout make the widget narrower than the picture, which then scales down.
    return {0, 0};
}

void NetworkImage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_state == State::Loaded && !m_pixmap.isNull()) {
        p.setClipRect(rect());
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(imageRect(), m_pixmap);
        return;
    }
    if (!m_theme)
        return;
    p.setFont(m_theme->font(QStringLiteral("p2")));
    p.setPen(m_theme->palette().text);
    p.drawText(rect(), Qt::AlignCenter, placeholderText());
}

void NetworkImage::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    m_longFired = false;
    m_pressPos = event->position().toPoint();
    m_longPress.start();
    event->accept();
}

void NetworkImage::mouseMoveEvent(QMouseEvent *event)
{
    // A drag is no press: it cancels both the tap and the long press.
    if (m_pressed && (event->position().toPoint() - m_pressPos).manhattanLength() > 12) {
        // The limit is the sum of both distances: 6 across and 6 down is still a press, 7 and 6 is
        // a drag. With m_pressed cleared, the release emits no tap.
        m_pressed = false;
        m_longPress.stop();
    }
    QWidget::mouseMoveEvent(event);
}

void NetworkImage::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_pressed = false;
    m_longPress.stop();
    // A press yields a long press or a tap, not both, and letting go outside the widget yields no
    // tap.
    if (!m_longFired && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
    event->accept();
}

#include "network-image.moc"
