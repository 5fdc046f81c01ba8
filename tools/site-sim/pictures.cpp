/*
 * Turns an upload path into picture bytes and decides when a path answers with something else. A
 * number hashed from the path drives it all: its remainder by 4 picks the format, higher bits the
 * target size, and the number itself the colours, the digits drawn and the seed of the grain.
 * PictureBehaviour is filled by fromJson() and then asked through special(), which returns nothing
 * when the plain picture from make() is due. Apart from one cached check for WebP support no state
 * is kept between calls, so pictures can be made on several threads.
 */
#include "pictures.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>

#include <cmath>
#include <random>

namespace {

const QString kUploads = QStringLiteral("/wp-content/uploads/");

// The order matters: make() casts a remainder from 0 to 3 to this type, so moving or adding a
// format changes which paths get which pictures.
enum class Format { Jpeg, Png, Gif, Webp };

// Bytes each pixel of the noisy pictures below costs, measured once per format.
double bytesPerPixel(Format format)
{
    switch (format) {
    case Format::Jpeg:
        return 0.9;
    case Format::Png:
        return 3.0;
    case Format::Gif:
        return 1.15;
    case Format::Webp:
        return 0.45;
    }
    return 1;
}

// The number in seven-segment digits of plain rectangles: text drawn through the
// fonts is not the same from one making to the next when pictures are made on
// several threads at once, and the bytes must follow from the address alone.
void drawNumber(QPainter &p, const QRect &area, int height, quint64 number)
{
    // Segments a-g of each digit, as bits 0-6.
    static constexpr int kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    const QString digits = QString::number(number);
    const int w = height / 2;
    const int t = std::max(2, height / 8);
    const int gap = t * 2;
    // Each digit takes its width plus a gap, less the gap after the last. At height 40 a digit is
    // 20 wide, strokes are 5 and gaps 10, so two digits span 2 * 30 - 10 = 50.
    const int total = int(digits.size()) * (w + gap) - gap;
    int x = area.center().x() - total / 2;
    const int y = area.center().y() - height / 2;
    for (const QChar c : digits) {
        const int bits = kSegments[c.digitValue()];
        // Bit s of the digit's mask paints segments[s], so this order must stay in step with the
        // masks. The lower halves use height - height / 2 to take up the odd pixel.
        const QRect segments[7] = {{x, y, w, t},
                                   {x + w - t, y, t, height / 2},
                                   {x + w - t, y + height / 2, t, height - height / 2},
                                   {x, y + height - t, w, t},
                                   {x, y + height / 2, t, height - height / 2},
                                   {x, y, t, height / 2},
                                   {x, y + (height - t) / 2, w, t}};
        for (int s = 0; s < 7; ++s)
            if (bits & (1 << s))
                p.fillRect(segments[s], Qt::white);
        x += w + gap;
    }
}

// The picture itself: a gradient in a colour of its own, a disc, its number, and
// grain (which is what makes the bigger ones big, as in photographs).
QImage draw(QSize size, quint64 number, int grain)
{
    // Format_RGB32 stores one QRgb per pixel, which the cast of scanLine() below relies on.
    QImage image(size, QImage::Format_RGB32);
    const int hue = int(number % 360);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor::fromHsv(hue, 120, 230));
    gradient.setColorAt(1, QColor::fromHsv((hue + 140) % 360, 200, 120));
    QPainter p(&image);
    p.fillRect(image.rect(), gradient);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromHsv((hue + 60) % 360, 180, 250));
    const int d = std::min(size.width(), size.height()) / 2;
    p.drawEllipse(QRect(size.width() / 2 - d / 2, size.height() / 2 - d / 2, d, d));
    // The remainder keeps the label to five digits at most, and the minimum height of 10 keeps it
    // drawable on small pictures.
    drawNumber(p, image.rect(), std::max(10, d / 3), number % 100000);
    // Painting ends before the grain loop edits the pixels directly.
    p.end();
    if (grain > 0) {
        // The standard fixes the sequence of mt19937 for a given seed, so the grain repeats from
        // run to run. Its raw output is used because the standard distributions may differ between
        // libraries.
        std::mt19937 rng{quint32(number)};
        for (int y = 0; y < size.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < size.width(); ++x) {
                const quint32 r = rng();
                // One random value serves all three channels through different shifts. A grain of
                // 160 adds between -80 and 79: a channel of 100 with remainder 150 becomes 170,
                // and the clamp stops results from wrapping round.
                const auto shift = [&](int c, int bits) { return std::clamp(c + int((r >> bits) % grain) - grain / 2, 0, 255); };
                line[x] = qRgb(shift(qRed(line[x]), 0), shift(qGreen(line[x]), 8), shift(qBlue(line[x]), 16));
            }
        }
    }
    return image;
}

QByteArray encode(const QImage &image, const char *format, int quality = -1, int compression = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // Negative values leave the writer's own default in force.
    if (quality >= 0)
        writer.setQuality(quality);
    if (compression >= 0)
        writer.setCompression(compression);
    if (!writer.write(image))
        return {};
    return bytes;
}

bool canWriteWebp()
{
    // Looked up once; initialising a local static is thread-safe, which matters when pictures are
    // made on several threads.
    static const bool can = QImageWriter::supportedImageFormats().contains("webp");
    return can;
}

} // namespace

std::optional<PictureBehaviour> PictureBehaviour::fromJson(const QJsonObject &o, QString *error)
{
    static const QStringList known = {QStringLiteral("missing_every"), QStringLiteral("slow_every"),
                                      QStringLiteral("slow_ms"), QStringLiteral("huge"),
                                      QStringLiteral("not_image"), QStringLiteral("answers")};
    static const QStringList answerKeys = {QStringLiteral("status"), QStringLiteral("retry_after"),
                                           QStringLiteral("redirect"), QStringLiteral("body"),
                                           QStringLiteral("truncate"), QStringLiteral("drip_ms"),
                                           QStringLiteral("delay_ms"), QStringLiteral("endless")};
    // Unknown keys are refused so that a misspelt setting is reported, but a known key with a
    // value of the wrong type quietly falls back to its default.
    for (const QString &key : o.keys()) {
        if (!known.contains(key)) {
            *error = QStringLiteral("unknown setting ") + key;
            return std::nullopt;
        }
    }
    PictureBehaviour b;
    b.missingEvery = o.value(QStringLiteral("missing_every")).toInt(0);
    b.slowEvery = o.value(QStringLiteral("slow_every")).toInt(0);
    b.slowMs = o.value(QStringLiteral("slow_ms")).toInt(2000);
    b.huge = o.value(QStringLiteral("huge")).toString();
    b.notImage = o.value(QStringLiteral("not_image")).toString();
    const QJsonObject answers = o.value(QStringLiteral("answers")).toObject();
    for (auto it = answers.begin(); it != answers.end(); ++it) {
        const QJsonObject a = it.value().toObject();
        for (const QString &key : a.keys()) {
            if (!answerKeys.contains(key)) {
                *error = QStringLiteral("unknown answer setting ") + key;
                return std::nullopt;
            }
        }
        PictureAnswer answer;
        answer.status = a.value(QStringLiteral("status")).toInt(200);
        // Going through QVariant accepts both the number 30 and the text "30".
        answer.retryAfter = a.value(QStringLiteral("retry_after")).toVariant().toString();
        answer.redirect = a.value(QStringLiteral("redirect")).toString();
        // Set only when the key is there, so that an empty body can be told from no body.
        if (a.contains(QStringLiteral("body")))
            answer.body = a.value(QStringLiteral("body")).toString();
        answer.truncate = a.value(QStringLiteral("truncate")).toInteger(-1);
        answer.dripMs = a.value(QStringLiteral("drip_ms")).toInt(0);
        answer.delayMs = a.value(QStringLiteral("delay_ms")).toInt(0);
        answer.endless = a.value(QStringLiteral("endless")).toBool(false);
        if (answer.status < 100 || answer.status > 599) {
            *error = QStringLiteral("status out of range");
            return std::nullopt;
        }
        b.answers.insert(it.key(), answer);
    }
    return b;
}

std::optional<PictureAnswer> PictureBehaviour::special(const QString &path) const
{
    // First match wins: an answer given for the exact path, then the web page, then the 404s, then
    // the delays.
    if (const auto it = answers.constFind(path); it != answers.cend())
        return *it;
    if (path == notImage) {
        PictureAnswer a;
        a.body = QStringLiteral("<!DOCTYPE html><html><body><p>Not a picture</p></body></html>");
        return a;
    }
    const quint64 n = SimPictures::numberOf(path);
    // The test for > 0 also guards the remainder against division by zero.
    if (missingEvery > 0 && n % quint64(missingEvery) == 0) {
        PictureAnswer a;
        a.status = 404;
        return a;
    }
    // Remainder 1, not 0, keeps the slow addresses apart from the missing ones when both settings
    // are equal: with 5 and 5, number 10 is a 404 and number 11 is late.
    if (slowEvery > 0 && n % quint64(slowEvery) == 1) {
        PictureAnswer a;
        a.delayMs = slowMs;
        return a;
    }
    return std::nullopt;
}

bool SimPictures::isPicturePath(const QString &path)
{
    // The bare folder does not count, and two dots anywhere refuse the path, even inside a file
    // name.
    return path.startsWith(kUploads) && path.size() > kUploads.size() && !path.contains(QLatin1String(".."));
}

quint64 SimPictures::numberOf(const QString &path)
{
    // qHash() would not do here, since its seed can change from one process to the next. The first
    // 8 of the digest's 20 bytes are read as big-endian, so the number does not depend on the
    // machine.
    const QByteArray digest = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1);
    return qFromBigEndian<quint64>(digest.constData());
}

QByteArray SimPictures::make(const QString &path, QByteArray *mediaType)
{
    const quint64 n = numberOf(path);
    Format format = Format(n % 4);
    // Replaced before the sizes are worked out, so the fallback gets the JPEG range and bytes per
    // pixel.
    if (format == Format::Webp && !canWriteWebp())
        format = Format::Jpeg;
    // Sizes spread evenly on a log scale: 20 KB to 3 MB for photographs (JPEG), less
    // for the formats that are slow to write or rarely large.
    const double top = format == Format::Jpeg ? 3.0e6 : format == Format::Png ? 1.0e6 : 4.0e5;
    const double low = 2.0e4;
    // u runs from 0 to 0.9999 and uses bits above those that chose the format. For a JPEG, u = 0.5
    // gives 20,000 * sqrt(150), about 245,000 bytes; at 0.9 bytes per pixel that is some 272,000
    // pixels, so the picture is 602 by 451.
    const double u = double((n >> 16) % 10000) / 10000.0;
    const double target = low * std::pow(top / low, u);
    const double pixels = target / bytesPerPixel(format);
    const int width = std::max(64, int(std::sqrt(pixels * 4.0 / 3.0)));
    const QImage image = draw(QSize(width, width * 3 / 4), n, 160);
    switch (format) {
    case Format::Jpeg:
        *mediaType = "image/jpeg";
        // bytesPerPixel() goes with the quality and compression set here and with the grain of
        // 160; changing one of them shifts the sizes away from their targets.
        return encode(image, "jpeg", 92);
    case Format::Png:
        *mediaType = "image/png";
        return encode(image, "png", -1, 1);
    case Format::Gif:
        *mediaType = "image/gif";
        return gif(image);
    case Format::Webp:
        *mediaType = "image/webp";
        return encode(image, "webp", 90);
    }
    return {};
}

QByteArray SimPictures::padded(qsizetype bytes)
{
    // Without grain the JPEG stays small. When `bytes` is less than its own size it is returned
    // whole, so the result can be longer than asked.
    QByteArray out = encode(draw(QSize(320, 240), 50, 0), "jpeg", 80);
    // Whatever follows the end-of-picture marker is no part of the picture.
    if (out.size() < bytes)
        out.append(bytes - out.size(), '\0');
    return out;
}

QByteArray SimPictures::gif(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int w = image.width();
    const int h = image.height();
    QByteArray out = "GIF89a";
    // GIF stores 16-bit numbers low byte first: 600 goes out as 0x58, 0x02. Sides above 65535
    // would lose their upper bits.
    const auto put16 = [&out](int v) {
        out += char(v & 0xFF);
        out += char((v >> 8) & 0xFF);
    };
    put16(w);
    put16(h);
    out += char(0xF7); // a global table of 256 colours
    out += char(0);
    out += char(0);
    for (int i = 0; i < 256; ++i) { // a 6x6x6 cube, then greys
        if (i < 216) {
            out += char((i / 36) * 51);
            out += char((i / 6 % 6) * 51);
            out += char((i % 6) * 51);
        } else {
            // 40 greys from 0 (i = 216) to 255 (i = 255) fill the table up to its declared 256
            // entries.
            const char g = char((i - 216) * 255 / 39);
            out += g;
            out += g;
            out += g;
        }
    }
    out += ',';
    put16(0);
    put16(0);
    put16(w);
    put16(h);
    out += char(0);
    out += char(8); // LZW minimum code size
    // Nine-bit codes with a clear code often enough that the table never grows
    // past them: plain, valid and quick to write.
    QByteArray data;
    quint32 bits = 0;
    int count = 0;
    // Packs codes lowest bit first. At most 7 bits are left over between calls, so no more than 16
    // are ever held in `bits`.
    const auto code = [&](int c) {
        bits |= quint32(c) << count;
        count += 9;
        while (count >= 8) {
            data += char(bits & 0xFF);
            bits >>= 8;
            count -= 8;
        }
    };
    int run = 0;
    code(256);
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            // After a clear, each code but the first adds a table entry, starting at 258. 250
            // codes reach 506, short of 512, where the decoder would switch to ten-bit codes.
            if (run == 250) {
                code(256);
                run = 0;
            }
            const QRgb c = line[x];
            // Rounds each channel to the nearest of six levels, matching the order of the cube
            // above: (255, 128, 0) gives 5, 3, 0 and so index 5 * 36 + 3 * 6 + 0 = 198.
            code((qRed(c) + 25) / 51 * 36 + (qGreen(c) + 25) / 51 * 6 + (qBlue(c) + 25) / 51);
            ++run;
        }
    }
    // 257 ends the data; the bits still waiting then go out as a last byte, padded with zeros.
    code(257);
    if (count > 0)
        data += char(bits & 0xFF);
    // Picture data travels in blocks of at most 255 bytes, each after its length: 600 bytes become
    // 255, 255 and 90. The zero length written afterwards ends the list.
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const qsizetype n = std::min<qsizetype>(255, data.size() - at);
        out += char(n);
        out += data.mid(at, n);
    }
    out += char(0);
    out += ';';
    return out;
}
