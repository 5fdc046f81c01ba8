/*
 * Checks the tables of a TrueType font, takes from them the metrics a PDF font dictionary needs,
 * and rebuilds a smaller font file around the glyphs in use. from() is the way in: it copies the
 * tables and refuses an unsuitable font, so advance(), glyphOffset() and subset() can rely on its
 * glyph count, metric count and loca format. The helpers at the top convert the big-endian numbers
 * of the file. Metrics leave in thousandths of the em, while the rebuilt font keeps its own units.
 */
#include "print/font-program.h"

#include <QtEndian>

#include <algorithm>

namespace {

quint16 u16(const QByteArray &data, qsizetype at)
{
    // A read outside the data gives 0 instead of failing, so a missing table reads as a table of
    // zero fields.
    if (at < 0 || at + 2 > data.size())
        return 0;
    return qFromBigEndian<quint16>(data.constData() + at);
}

qint16 s16(const QByteArray &data, qsizetype at)
{
    // 0xFF38 reads as -200, the way a descent is stored.
    return qint16(u16(data, at));
}

quint32 u32(const QByteArray &data, qsizetype at)
{
    if (at < 0 || at + 4 > data.size())
        return 0;
    return qFromBigEndian<quint32>(data.constData() + at);
}

void put16(QByteArray &data, qsizetype at, quint16 value)
{
    // There is no bounds check: the two bytes must already exist.
    qToBigEndian<quint16>(value, data.data() + at);
}

void put32(QByteArray &data, qsizetype at, quint32 value)
{
    qToBigEndian<quint32>(value, data.data() + at);
}

void append32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToBigEndian<quint32>(value, bytes);
    out.append(bytes, 4);
}

void append16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToBigEndian<quint16>(value, bytes);
    out.append(bytes, 2);
}

quint32 checksum(const QByteArray &data)
{
    // The sum is meant to wrap at 32 bits. The bytes 00 00 00 01 02 are padded to two words and
    // give 1 + 0x02000000.
    quint32 sum = 0;
    QByteArray padded = data;
    while (padded.size() % 4)
        padded.append('\0');
    for (qsizetype i = 0; i < padded.size(); i += 4)
        sum += u32(padded, i);
    return sum;
}

int perMille(int value, int unitsPerEm)
{
    return int(qRound64(double(value) * 1000.0 / unitsPerEm));
}

// The tables a TrueType font program in a PDF needs (the hinting ones when
// the font has them).
constexpr const char *kTables[] = {"head", "hhea", "maxp", "loca", "glyf", "hmtx", "cvt ", "fpgm", "prep"};

// Composite glyph flags.
constexpr quint16 kArgsAreWords = 0x0001;
constexpr quint16 kHaveScale = 0x0008;
constexpr quint16 kMoreComponents = 0x0020;
constexpr quint16 kHaveXYScale = 0x0040;
constexpr quint16 kHaveTwoByTwo = 0x0080;

} // namespace

std::optional<FontProgram> FontProgram::from(const QRawFont &font)
{
    if (!font.isValid())
        return std::nullopt;
    FontProgram program;
    for (const char *tag : kTables) {
        const QByteArray data = font.fontTable(tag);
        if (!data.isEmpty())
            program.m_tables.append({QByteArray(tag), data});
    }
    const QByteArray head = program.table("head");
    const QByteArray hhea = program.table("hhea");
    const QByteArray maxp = program.table("maxp");
    // The sizes cover each fixed offset read below from head, hhea and maxp, so those reads cannot
    // fall back to 0.
    if (head.size() < 54 || hhea.size() < 36 || maxp.size() < 6 || program.table("glyf").isEmpty()
        || program.table("loca").isEmpty() || program.table("hmtx").isEmpty())
        return std::nullopt; // not TrueType outlines (a CFF font, say)
    // Fonts whose licence allows no embedding, or only of bitmaps.
    const QByteArray os2 = font.fontTable("OS/2");
    const quint16 fsType = u16(os2, 8);
    // The low four bits are compared as a whole: 2 refuses the font, while 6, which also permits
    // preview and print, passes.
    if ((fsType & 0x000F) == 0x0002 || (fsType & 0x0200))
        return std::nullopt;

    // The floor of 16 also keeps perMille() from dividing by zero.
    program.m_unitsPerEm = qMax<int>(16, u16(head, 18));
    program.m_longLoca = s16(head, 50) != 0;
    program.m_glyphCount = u16(maxp, 4);
    program.m_longMetrics = u16(hhea, 34);
    const int upem = program.m_unitsPerEm;
    program.m_bbox = {perMille(s16(head, 36), upem), perMille(s16(head, 38), upem), perMille(s16(head, 40), upem),
                      perMille(s16(head, 42), upem)};
    program.m_ascent = perMille(s16(hhea, 4), upem);
    program.m_descent = perMille(s16(hhea, 6), upem);
    // Older OS/2 tables end before the cap height at byte 88, so the ascent stands in.
    program.m_capHeight = os2.size() >= 90 ? perMille(s16(os2, 88), upem) : program.m_ascent;
    program.m_italic = u16(head, 44) & 0x0002;
    // A glyph ends where the next one starts, so loca needs one entry more than there are glyphs:
    // 100 glyphs with short offsets take 202 bytes.
    const qsizetype locaEntries = program.table("loca").size() / (program.m_longLoca ? 4 : 2);
    if (program.m_glyphCount <= 0 || locaEntries < program.m_glyphCount + 1 || program.m_longMetrics <= 0)
        return std::nullopt;
    return program;
}

QByteArray FontProgram::table(const char *tag) const
{
    for (const auto &[name, data] : m_tables) {
        if (name == tag)
            return data;
    }
    return {};
}

int FontProgram::advance(quint32 glyph) const
{
    const QByteArray hmtx = table("hmtx");
    // Glyphs past the last full entry share its advance: with 3 entries, glyph 7 uses entry 2.
    const quint32 index = qMin<quint32>(glyph, quint32(m_longMetrics - 1));
    return perMille(u16(hmtx, qsizetype(index) * 4), m_unitsPerEm);
}

quint32 FontProgram::glyphOffset(quint32 glyph) const
{
    const QByteArray loca = table("loca");
    // Short offsets are stored halved, so a stored 150 means byte 300 of glyf.
    return m_longLoca ? u32(loca, qsizetype(glyph) * 4) : quint32(u16(loca, qsizetype(glyph) * 2)) * 2;
}

QByteArray FontProgram::subset(const QSet<quint32> &glyphs) const
{
    const QByteArray glyf = table("glyf");
    // The glyphs asked for, the empty glyph 0, and every glyph a composite one
    // is built from.
    QSet<quint32> keep;
    // A work list, so composites built from composites are followed to any depth; the test against
    // `keep` ends a cycle.
    QList<quint32> todo(glyphs.cbegin(), glyphs.cend());
    todo.append(0);
    while (!todo.isEmpty()) {
        const quint32 glyph = todo.takeLast();
        if (glyph >= quint32(m_glyphCount) || keep.contains(glyph))
            continue;
        keep.insert(glyph);
        const quint32 start = glyphOffset(glyph);
        const quint32 end = glyphOffset(glyph + 1);
        // Ten bytes are the glyph's header. A negative contour count marks a composite; other
        // glyphs have no components to follow.
        if (end <= start + 10 || end > quint32(glyf.size()) || s16(glyf, start) >= 0)
            continue;
        qsizetype at = start + 10;
        for (int guard = 0; guard < 256 && at + 4 <= qsizetype(end); ++guard) {
            const quint16 flags = u16(glyf, at);
            const quint16 component = u16(glyf, at + 2);
            if (!keep.contains(component))
                todo.append(component);
            // Steps over one component record: with word arguments and an x/y scale it is 4 + 4 +
            // 4 = 12 bytes.
            at += 4 + ((flags & kArgsAreWords) ? 4 : 2);
            if (flags & kHaveScale)
                at += 2;
            else if (flags & kHaveXYScale)
                at += 4;
            else if (flags & kHaveTwoByTwo)
                at += 8;
            if (!(flags & kMoreComponents))
                break;
        }
    }

    QByteArray newGlyf;
    QByteArray newLoca;
    // Dropped glyphs get a loca entry too, equal to the one after it, which means empty. That is
    // what keeps the glyph numbers unchanged.
    for (quint32 glyph = 0; glyph < quint32(m_glyphCount); ++glyph) {
        append32(newLoca, quint32(newGlyf.size()));
        if (!keep.contains(glyph))
            continue;
        const quint32 start = glyphOffset(glyph);
        const quint32 end = glyphOffset(glyph + 1);
        if (end > start && end <= quint32(glyf.size())) {
            newGlyf.append(glyf.constData() + start, end - start);
            while (newGlyf.size() % 4)
                newGlyf.append('\0');
        }
    }
    append32(newLoca, quint32(newGlyf.size()));

    QList<std::pair<QByteArray, QByteArray>> tables;
    for (const auto &[tag, data] : m_tables) {
        if (tag == "glyf")
            tables.append({tag, newGlyf});
        else if (tag == "loca")
            tables.append({tag, newLoca});
        else if (tag == "head") {
            // The adjustment has to be zero while the checksums are taken, and the loca built
            // above has 32-bit offsets whatever the font had.
            QByteArray head = data;
            put32(head, 8, 0);  // checkSumAdjustment, set below
            put16(head, 50, 1); // long offsets in loca
            tables.append({tag, head});
        } else
            tables.append({tag, data});
    }
    std::sort(tables.begin(), tables.end(), [](const auto &a, const auto &b) { return a.first < b.first; });

    const quint16 count = quint16(tables.size());
    quint16 entrySelector = 0;
    // Finds the largest power of two within the count: 9 tables give 3, a searchRange of 128 and a
    // remainder of 16.
    while ((2u << entrySelector) <= count)
        ++entrySelector;
    const quint16 searchRange = quint16(16u << entrySelector);
    QByteArray out;
    append32(out, 0x00010000);
    append16(out, count);
    append16(out, searchRange);
    append16(out, entrySelector);
    append16(out, quint16(count * 16 - searchRange));
    // Bodies follow the 12-byte header and the directory, so nine tables put the first at 156.
    quint32 offset = 12 + 16 * count;
    qsizetype headAt = -1;
    for (const auto &[tag, data] : tables) {
        out.append(tag.left(4));
        append32(out, checksum(data));
        append32(out, offset);
        // The directory gives the true length, but the offset moves on by the padded one: 54 bytes
        // take up 56.
        append32(out, quint32(data.size()));
        if (tag == "head")
            headAt = offset;
        offset += quint32((data.size() + 3) / 4 * 4);
    }
    for (const auto &[tag, data] : tables) {
        out.append(data);
        while (out.size() % 4)
            out.append('\0');
    }
    // This must come last, since it makes the checksum of the finished file come to 0xB1B0AFBA.
    if (headAt >= 0)
        put32(out, headAt + 8, 0xB1B0AFBA - checksum(out));
    return out;
}
