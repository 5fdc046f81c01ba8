#include "pictures/network-image.h"

#include "base/log.h"
#include "body/data-pictures.h"
#include "pictures/near-view.h"
#include "pictures/picture-decode.h"
#include "pictures/picture-fetcher.h"
#include "pictures/picture-store.h"
#include "settings/deployment.h"
#include "theme/theme-provider.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QBuffer>
#include <QCache>
#include <QFile>
#include <QFutureWatcher>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QtConcurrent/QtConcurrentRun>
#include <QMouseEvent>
#include <QNetworkDiskCache>
#include <QPainter>
#include <QPixmapCache>
#include <QScreen>
#include <QThreadPool>
#include <QStandardPaths>
#include <QUrl>

#include <memory>
#include <utility>

namespace {
using PictureDecode::Decoded;
// A picture that failed is asked for again only after this long, so that a
// redraw of an offline listing does not show "loading" on every card again.
constexpr qint64 kRetryAfterMs = 60000;
constexpr int kPixmapCacheKb = 64 * 1024;
// The fetched bytes kept for decoding a picture again when it comes back into view,
// without asking the network a second time.
constexpr int kBytesCacheKb = 64 * 1024;
int g_held = 0; // pictures held decoded by widgets
enum Outcome { Failed = 0, Loaded = 1, NotKeptOffline = 2 };

QString addressKey(const QString &url)
{
    // A picture written into a post is keyed by its digest, not by megabytes of text.
    if (isDataAddress(url))
        return QStringLiteral("data-image:")
            + QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha1).toHex());
    return QStringLiteral("net-image:") + url;
}

// One decoded size of one address.
QString cacheKey(const QString &url, int width)
{
    return addressKey(url) + QLatin1Char('@') + QString::number(width);
}

// Asks the picture fetcher for each address once, decodes it, and tells every
// waiting widget when it is done.
class ImageFetcher : public QObject {
    Q_OBJECT
public:
    static ImageFetcher &instance()
    {
        static ImageFetcher fetcher;
        return fetcher;
    }

    // The application's fetcher, or one of these pictures' own until it is given.
    PictureFetcher *fetcher()
    {
        if (m_given)
            return m_given;
        if (!m_own) {
            m_own = new PictureFetcher(NetworkImage::cacheDirectory(), this);
            // Its thread ends while the application can still end it cleanly.
            qAddPostRoutine([] { delete std::exchange(instance().m_own, nullptr); });
        }
        return m_own;
    }
    void setFetcher(PictureFetcher *fetcher) { m_given = fetcher; }

    bool recentlyFailed(const QString &url) const
    {
        const auto it = m_failedAt.constFind(url);
        return it != m_failedAt.cend() && QDateTime::currentMSecsSinceEpoch() - it->first < kRetryAfterMs;
    }
    int lastOutcome(const QString &url) const { return m_failedAt.value(url).second; }

    QSize naturalSize(const QString &key) const { return m_natural.value(key); }

    // Asks for the picture of `url` decoded `width` device pixels wide; `key` is
    // cacheKey(url, width). fetched(key, outcome) follows, queued.
    void request(const QString &url, int width)
    {
        const QString key = cacheKey(url, width);
        if (m_pending.contains(key))
            return;
        m_pending.insert(key);
        // A picture written into the post needs no source at all.
        if (isDataAddress(url)) {
            decodeOff(url, key, width, decodeDataPicture(url));
            return;
        }
        if (source) {
            const QPixmap made = source(url);
            if (made.isNull()) {
                fail(url, key, Failed);
                return;
            }
            m_natural.insert(key, made.deviceIndependentSize().toSize());
            QPixmapCache::insert(key, made);
            done(key, Loaded);
            return;
        }
        const QUrl address(url);
        if (url.isEmpty() || !address.isValid() || address.scheme().isEmpty()) {
            fail(url, key, Failed);
            return;
        }
        if (store) {
            readKept(url, key, width, store->filePathOf(url));
            return;
        }
        fromNetwork(url, key, width);
    }

    void kept(const QString &url)
    {
        m_failedAt.remove(url);
        Q_EMIT available(url);
    }

    NetworkImage::PictureSource source;
    PictureStore *store = nullptr;

Q_SIGNALS:
    void fetched(const QString &key, int outcome);
    void available(const QString &url);

private:
    // The kept copy, decoded off the event loop; a file that no longer decodes
    // is dropped from the store (the keeper fetches it again) and the picture
    // is taken from the cache or the network instead.
    void readKept(const QString &url, const QString &key, int width, const QString &path)
    {
        auto *watcher = new QFutureWatcher<Decoded>(this);
        connect(watcher, &QFutureWatcher<Decoded>::finished, this, [this, watcher, url, key, width] {
            watcher->deleteLater();
            const Decoded decoded = watcher->result();
            if (!decoded.image.isNull()) {
                deliver(url, key, decoded);
                return;
            }
            if (!decoded.missing && store) {
                Log::print(QStringLiteral("A kept picture no longer decodes, fetching it again: ") + url);
                store->forget(url);
            }
            fromNetwork(url, key, width);
        });
        watcher->setFuture(QtConcurrent::run(&PictureDecode::pool(), PictureDecode::decodeFile, path, width, PictureDecode::pixelLimit()));
    }

    // Each address once, however many widths are asked for meanwhile.
    void fromNetwork(const QString &url, const QString &key, int width)
    {
        if (const QByteArray *bytes = m_bytes.object(url)) {
            decodeOff(url, key, width, *bytes);
            return;
        }
        QList<std::pair<QString, int>> &asking = m_fetching[url];
        asking.append({key, width});
        if (asking.size() > 1)
            return;
        PictureRequest request;
        request.address = url;
        request.cache = true;
        request.urgent = true;
        fetcher()->fetch(request, this, [this, url](const PictureReply &reply) {
            const QList<std::pair<QString, int>> asking = m_fetching.take(url);
            if (reply.ok())
                m_bytes.insert(url, new QByteArray(reply.bytes), std::max<qsizetype>(1, reply.bytes.size() / 1024));
            for (const auto &[key, width] : asking) {
                if (reply.ok())
                    decodeOff(url, key, width, reply.bytes);
                else
                    // Nothing kept and no answer from the site: the reader is told the
                    // picture is not offline rather than that it is broken.
                    fail(url, key, reply.outcome == PictureReply::Outcome::Unreachable ? NotKeptOffline : Failed);
            }
        });
    }

    void decodeOff(const QString &url, const QString &key, int width, QByteArray bytes)
    {
        if (bytes.isEmpty()) {
            fail(url, key, Failed);
            return;
        }
        auto *watcher = new QFutureWatcher<Decoded>(this);
        connect(watcher, &QFutureWatcher<Decoded>::finished, this, [this, watcher, url, key] {
            watcher->deleteLater();
            const Decoded decoded = watcher->result();
            if (decoded.image.isNull())
                fail(url, key, Failed);
            else
                deliver(url, key, decoded);
        });
        watcher->setFuture(QtConcurrent::run(&PictureDecode::pool(), PictureDecode::decodeBytes, std::move(bytes), width, PictureDecode::pixelLimit()));
    }

    void deliver(const QString &url, const QString &key, const Decoded &decoded)
    {
        m_failedAt.remove(url);
        m_natural.insert(key, decoded.natural);
        QPixmapCache::insert(key, QPixmap::fromImage(decoded.image));
        done(key, Loaded);
    }

    void fail(const QString &url, const QString &key, int outcome)
    {
        m_failedAt.insert(url, {QDateTime::currentMSecsSinceEpoch(), outcome});
        done(key, outcome);
    }

    void done(const QString &key, int outcome)
    {
        // Later, so that a widget asking from its constructor is connected first.
        QMetaObject::invokeMethod(this, [this, key, outcome] {
            m_pending.remove(key);
            Q_EMIT fetched(key, outcome);
        }, Qt::QueuedConnection);
    }

    QPointer<PictureFetcher> m_given;
    PictureFetcher *m_own = nullptr;
    QSet<QString> m_pending;
    QHash<QString, QList<std::pair<QString, int>>> m_fetching; // address -> (key, width) waiting for it
    QHash<QString, std::pair<qint64, int>> m_failedAt; // url -> when, outcome
    QHash<QString, QSize> m_natural;
    QCache<QString, QByteArray> m_bytes{kBytesCacheKb};
};
} // namespace

NetworkImage::NetworkImage(ThemeProvider *theme, const QString &url, QWidget *parent)
    : QWidget(parent)
    , m_theme(theme)
    , m_url(url)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // A screen reader hears a picture as one, and what its placeholder says.
    setAccessibleName(tr("ছবি"));
    m_longPress.setSingleShot(true);
    m_longPress.setInterval(kLongPressMs);
    connect(&m_longPress, &QTimer::timeout, this, [this] {
        m_longFired = true;
        Q_EMIT longPressed();
    });
    connect(m_theme, &ThemeProvider::changed, this, qOverload<>(&QWidget::update));

    static bool cacheSized = false;
    if (!cacheSized) {
        QPixmapCache::setCacheLimit(qMax(QPixmapCache::cacheLimit(), kPixmapCacheKb));
        cacheSized = true;
    }
    m_decodeWidth = qRound(kDecodeWidth * qGuiApp->devicePixelRatio());
    ImageFetcher &fetcher = ImageFetcher::instance();
    // A picture kept later (by the offline download) shows without reopening.
    connect(&fetcher, &ImageFetcher::available, this, [this](const QString &kept) {
        if (kept == m_url && m_state == State::Failed) {
            m_failure = Failure::None;
            setState(State::Loading);
            request();
        }
    });
    m_key = cacheKey(url, m_decodeWidth);
    if (QPixmap cached; QPixmapCache::find(m_key, &cached)) {
        m_natural = fetcher.naturalSize(m_key);
        hold(cached);
        m_state = State::Loaded;
        return;
    }
    if (fetcher.recentlyFailed(url)) {
        m_state = State::Failed;
        m_failure = fetcher.lastOutcome(url) == NotKeptOffline ? Failure::NotKeptOffline : Failure::NotLoaded;
        return;
    }
    // A widget in a screen asks once it is shown, at the width it is shown at (a
    // card's picture decodes at a card's width); one on its own asks now.
    if (!parent)
        QMetaObject::invokeMethod(this, [this] {
            if (!m_requested && !m_anchor)
                request();
        }, Qt::QueuedConnection);
}

void NetworkImage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_requested || m_state != State::Loading || (m_anchor && !m_near))
        return;
    if (width() > 0) {
        const int wanted = qRound(width() * devicePixelRatioF());
        m_decodeWidth = std::min(m_decodeWidth, std::max(wanted, 64));
        m_key = cacheKey(m_url, m_decodeWidth);
        if (QPixmap cached; QPixmapCache::find(m_key, &cached)) {
            m_natural = ImageFetcher::instance().naturalSize(m_key);
            hold(cached);
            m_requested = true;
            setState(State::Loaded);
            return;
        }
    }
    request();
}

NetworkImage::~NetworkImage()
{
    hold({});
    if (m_nearView)
        m_nearView->forget(this);
}

int NetworkImage::decodedHeld()
{
    return g_held;
}

void NetworkImage::hold(const QPixmap &pixmap)
{
    g_held += int(!pixmap.isNull()) - int(!m_pixmap.isNull());
    m_pixmap = pixmap;
    if (!m_natural.isValid() && !pixmap.isNull())
        m_natural = pixmap.deviceIndependentSize().toSize();
}

void NetworkImage::request()
{
    m_requested = true;
    ImageFetcher &fetcher = ImageFetcher::instance();
    connect(&fetcher, &ImageFetcher::fetched, this, &NetworkImage::onFetched, Qt::UniqueConnection);
    fetcher.request(m_url, m_decodeWidth);
}

void NetworkImage::setFetcher(PictureFetcher *fetcher)
{
    ImageFetcher::instance().setFetcher(fetcher);
}

void NetworkImage::setPictureSource(PictureSource source)
{
    ImageFetcher::instance().source = std::move(source);
}

void NetworkImage::setKeptPictures(PictureStore *store)
{
    ImageFetcher::instance().store = store;
}

void NetworkImage::pictureKept(const QString &url)
{
    ImageFetcher::instance().kept(url);
}

QString NetworkImage::cacheDirectory()
{
    return PictureFetcher::defaultCacheDirectory();
}

QImage NetworkImage::pictureAtHand(const QString &url, int maxWidth)
{
    if (url.isEmpty())
        return {};
    if (isDataAddress(url))
        return PictureDecode::decodeBytes(decodeDataPicture(url), maxWidth, PictureDecode::pixelLimit()).image;
    if (const PictureSource &source = ImageFetcher::instance().source)
        return source(url).toImage();
    // Kept for reading offline: the whole picture, as it was fetched.
    if (const PictureStore *store = ImageFetcher::instance().store) {
        const Decoded kept = PictureDecode::decodeFile(store->filePathOf(url), maxWidth, PictureDecode::pixelLimit());
        if (!kept.image.isNull())
            return kept.image;
    }
    QPixmap shown;
    if (QPixmapCache::find(cacheKey(url, kDecodeWidth), &shown))
        return shown.toImage();
    const QUrl address(url);
    if (!address.isValid() || address.scheme().isEmpty())
        return {};
    // Read straight from the disk cache: no network, no waiting.
    QNetworkDiskCache cache;
    cache.setCacheDirectory(cacheDirectory());
    std::unique_ptr<QIODevice> data(cache.data(address));
    if (!data || data->size() > PictureFetcher::kMaxPictureBytes)
        return {};
    return PictureDecode::decode(data.get(), maxWidth, PictureDecode::pixelLimit()).image;
}

void NetworkImage::onFetched(const QString &key, int outcome)
{
    if (key != m_key)
        return;
    disconnect(&ImageFetcher::instance(), &ImageFetcher::fetched, this, &NetworkImage::onFetched);
    if (QPixmap decoded; outcome == Loaded && QPixmapCache::find(key, &decoded)) {
        m_natural = ImageFetcher::instance().naturalSize(key);
        if (!m_natural.isValid())
            m_natural = decoded.deviceIndependentSize().toSize();
        // Gone far from the view while it was decoded: only its size is kept.
        hold(m_anchor && !m_near ? QPixmap() : decoded);
        m_failure = Failure::None;
        if (m_state == State::Loaded) {
            update();
            return;
        }
        setState(State::Loaded);
        return;
    }
    if (m_state == State::Loaded)
        return; // a sharper decode that did not come: the one shown stays
    m_failure = outcome == NotKeptOffline ? Failure::NotKeptOffline : Failure::NotLoaded;
    setState(State::Failed);
}

void NetworkImage::setState(State state)
{
    m_state = state;
    setAccessibleDescription(placeholderText());
    updateGeometry();
    update();
    Q_EMIT stateChanged(state);
}

void NetworkImage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Shown much wider than decoded (a wide window): decoded again, sharper.
    const int wanted = qRound(width() * devicePixelRatioF());
    if (m_state == State::Loaded && m_natural.width() > m_decodeWidth && wanted > m_decodeWidth * 5 / 4) {
        m_decodeWidth = std::min(wanted, m_natural.width());
        m_key = cacheKey(m_url, m_decodeWidth);
        QPixmap sharper;
        if (QPixmapCache::find(m_key, &sharper)) {
            hold(sharper);
            update();
            return;
        }
        request();
    }
}

QString NetworkImage::placeholderText() const
{
    switch (m_state) {
    case State::Loading:
        return QStringLiteral("loading image...");
    case State::Failed:
        return m_failure == Failure::NotKeptOffline ? QCoreApplication::translate("NetworkImage", "ছবিটি অফলাইনে নেই")
                                                    : QStringLiteral("image not loaded...");
    case State::Loaded:
        break;
    }
    return {};
}

void NetworkImage::setCaption(const QString &caption)
{
    setAccessibleName(caption.trimmed().isEmpty() ? tr("ছবি") : caption.trimmed());
}

void NetworkImage::setMaxImageWidth(int width)
{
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
    if (m_state != State::Loaded || !m_natural.isValid())
        return {};
    const QSize size = shownSize(width());
    return {QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size};
}

QSize NetworkImage::shownSize(int width) const
{
    if (m_state != State::Loaded || !m_natural.isValid())
        return {width, kPlaceholderHeight};
    const QSizeF natural = QSizeF(m_natural);
    double w = m_fitWidth ? double(width) : qMin<double>(width, natural.width());
    if (m_maxImageWidth > 0)
        w = qMin<double>(w, m_maxImageWidth);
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
    if (m_state != State::Loaded || !m_natural.isValid())
        return {200, kPlaceholderHeight};
    return shownSize(m_natural.width());
}

QSize NetworkImage::minimumSizeHint() const
{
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
    if (!m_longFired && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
    event->accept();
}

#include "network-image.moc"
