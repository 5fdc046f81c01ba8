/*
 * Reads a font's tables into the figures a PDF needs, and cuts its outlines down to the glyphs
 * used. The checks and measurements are made once, when the program is created from a raw font; it
 * then keeps the metrics table and a HarfBuzz face rebuilt from selected tables. Each subset is
 * cut from that face without changing it, so one program can serve several. Where other advances
 * are asked for, the cut font is taken apart and put together again with new metrics.
 */
#include "print/font-program.h"

#include <QtEndian>

#include <hb-subset.h>
#include <hb.h>

namespace {

// Big-endian, as font files store numbers. A read outside the table gives 0, so a missing optional
// table reads as zeros.
quint16 u16(const QByteArray &data, qsizetype at)
{
    if (at < 0 || at + 2 > data.size())
        return 0;
    return qFromBigEndian<quint16>(data.constData() + at);
}

qint16 s16(const QByteArray &data, qsizetype at)
{
    return qint16(u16(data, at));
}

// For example, 1024 units in an em of 2048 give 500. The em must not be 0; from() keeps it at 16
// or more.
int perMille(int value, int unitsPerEm)
{
    return int(qRound64(double(value) * 1000.0 / unitsPerEm));
}

// The tables a font program in a PDF needs: outlines, metrics, names. The
// shaping tables stay out: the PDF names glyphs the shaper already chose.
constexpr const char *kTables[] = {"head", "hhea", "maxp", "hmtx", "OS/2", "name", "post",
                                   "cmap", "loca", "glyf", "cvt ", "fpgm", "prep", "CFF "};

hb_blob_t *blobOf(const QByteArray &data)
{
    // The blob points into this heap copy, which shares its bytes with the table and lives until
    // HarfBuzz drops the last reference and calls the deleter.
    auto *copy = new QByteArray(data);
    return hb_blob_create(copy->constData(), unsigned(copy->size()), HB_MEMORY_MODE_READONLY, copy,
                          [](void *owned) { delete static_cast<QByteArray *>(owned); });
}

// A face of the font's own tables, put together as one font file (the
// subsetter reads a file's table directory).
std::shared_ptr<hb_face_t> faceOf(const QRawFont &font)
{
    hb_face_t *builder = hb_face_builder_create();
    for (const char *tag : kTables) {
        // A font has either glyf and loca or CFF outlines, so some tables are normally absent and
        // are skipped.
        const QByteArray data = font.fontTable(tag);
        if (data.isEmpty())
            continue;
        hb_blob_t *blob = blobOf(data);
        hb_face_builder_add_table(builder, hb_tag_from_string(tag, 4), blob);
        // The builder holds its own reference to the table, so ours is given up here.
        hb_blob_destroy(blob);
    }
    hb_blob_t *file = hb_face_reference_blob(builder);
    hb_face_destroy(builder);
    hb_face_t *face = hb_face_create(file, 0);
    hb_blob_destroy(file);
    return std::shared_ptr<hb_face_t>(face, hb_face_destroy);
}

QByteArray tableOf(hb_face_t *face, hb_tag_t tag)
{
    hb_blob_t *blob = hb_face_reference_table(face, tag);
    unsigned length = 0;
    const char *data = hb_blob_get_data(blob, &length);
    QByteArray out(data, qsizetype(length));
    hb_blob_destroy(blob);
    return out;
}

// The font `face` again, with a long metric for every glyph and the
// advances of `advances` (thousandths of the em) in place of its own.
hb_face_t *withAdvances(hb_face_t *built, const QHash<quint32, int> &advances, int unitsPerEm)
{
    // Read back as a file: a face being built lists no tables.
    hb_blob_t *serialized = hb_face_reference_blob(built);
    // Freed on both ways out; the early return therefore hands back a reference of its own, and
    // the caller owns the result either way.
    const std::unique_ptr<hb_face_t, void (*)(hb_face_t *)> file(hb_face_create(serialized, 0), hb_face_destroy);
    hb_blob_destroy(serialized);
    hb_face_t *face = file.get();
    const hb_tag_t hheaTag = HB_TAG('h', 'h', 'e', 'a');
    const hb_tag_t hmtxTag = HB_TAG('h', 'm', 't', 'x');
    QByteArray hhea = tableOf(face, hheaTag);
    const QByteArray hmtx = tableOf(face, hmtxTag);
    const unsigned glyphs = hb_face_get_glyph_count(face);
    // Offset 34 of hhea counts the four-byte records (advance, bearing) at the start of hmtx;
    // glyphs after them have only a two-byte bearing.
    const unsigned longMetrics = u16(hhea, 34);
    if (hhea.size() < 36 || longMetrics == 0 || hmtx.size() < qsizetype(longMetrics) * 4)
        return hb_face_reference(face);
    QByteArray metrics(qsizetype(glyphs) * 4, '\0');
    for (unsigned g = 0; g < glyphs; ++g) {
        const quint16 last = u16(hmtx, qsizetype(longMetrics - 1) * 4);
        quint16 advance = g < longMetrics ? u16(hmtx, qsizetype(g) * 4) : last;
        // With 3 long records, glyph 5 takes the advance of record 2, at byte 8, and its own
        // bearing at 3 * 4 + (5 - 3) * 2 = byte 16.
        const qsizetype bearing = g < longMetrics ? qsizetype(g) * 4 + 2 : qsizetype(longMetrics) * 4 + (g - longMetrics) * 2;
        // Thousandths go back to font units: 600 in an em of 2048 is 1228.8, stored as 1229. The
        // bounds keep the value within the field's 16 bits.
        if (const auto it = advances.constFind(g); it != advances.cend())
            advance = quint16(qBound<qint64>(0, qRound64(double(*it) * unitsPerEm / 1000), qint64(0xFFFF)));
        qToBigEndian<quint16>(advance, metrics.data() + qsizetype(g) * 4);
        qToBigEndian<quint16>(u16(hmtx, bearing), metrics.data() + qsizetype(g) * 4 + 2);
    }
    // The count must match the new table, or a reader would take the added records for bare
    // bearings.
    qToBigEndian<quint16>(quint16(glyphs), hhea.data() + 34);
    hb_face_t *builder = hb_face_builder_create();
    unsigned count = 64;
    hb_tag_t tags[64];
    hb_face_get_table_tags(face, 0, &count, tags);
    for (unsigned i = 0; i < count; ++i) {
        // Each branch yields a reference we own, so the one destroy below fits all three.
        hb_blob_t *blob = tags[i] == hheaTag ? blobOf(hhea) : tags[i] == hmtxTag ? blobOf(metrics) : hb_face_reference_table(face, tags[i]);
        hb_face_builder_add_table(builder, tags[i], blob);
        hb_blob_destroy(blob);
    }
    hb_blob_t *widened = hb_face_reference_blob(builder);
    hb_face_destroy(builder);
    hb_face_t *out = hb_face_create(widened, 0);
    hb_blob_destroy(widened);
    return out;
}

} // namespace

std::optional<FontProgram> FontProgram::from(const QRawFont &font)
{
    if (!font.isValid())
        return std::nullopt;
    const QByteArray head = font.fontTable("head");
    const QByteArray hhea = font.fontTable("hhea");
    const QByteArray maxp = font.fontTable("maxp");
    FontProgram program;
    program.m_hmtx = font.fontTable("hmtx");
    program.m_cff = !font.fontTable("CFF ").isEmpty();
    const bool trueType = !font.fontTable("glyf").isEmpty() && !font.fontTable("loca").isEmpty();
    // The smallest sizes that hold the head, hhea and maxp fields read below.
    if (head.size() < 54 || hhea.size() < 36 || maxp.size() < 6 || program.m_hmtx.isEmpty() || (!program.m_cff && !trueType))
        return std::nullopt;
    // Fonts whose licence allows no embedding, or only of bitmaps.
    const QByteArray os2 = font.fontTable("OS/2");
    const quint16 fsType = u16(os2, 8);
    // The low four bits must equal 2 exactly to refuse the font; with another of them set as well,
    // such as 6, it passes this test.
    if ((fsType & 0x000F) == 0x0002 || (fsType & 0x0200))
        return std::nullopt;

    program.m_unitsPerEm = qMax<int>(16, u16(head, 18));
    program.m_glyphCount = u16(maxp, 4);
    program.m_longMetrics = u16(hhea, 34);
    const int upem = program.m_unitsPerEm;
    program.m_bbox = {perMille(s16(head, 36), upem), perMille(s16(head, 38), upem), perMille(s16(head, 40), upem),
                      perMille(s16(head, 42), upem)};
    program.m_ascent = perMille(s16(hhea, 4), upem);
    program.m_descent = perMille(s16(hhea, 6), upem);
    // An OS/2 table too short to hold a cap height leaves the ascent to stand in for it.
    program.m_capHeight = os2.size() >= 90 ? perMille(s16(os2, 88), upem) : program.m_ascent;
    program.m_italic = u16(head, 44) & 0x0002;
    // advance() relies on this: at least one long record exists, and all of those counted lie
    // inside the table.
    if (program.m_glyphCount <= 0 || program.m_longMetrics <= 0 || program.m_hmtx.size() < qsizetype(program.m_longMetrics) * 4)
        return std::nullopt;
    program.m_face = faceOf(font);
    // A rebuilt file that HarfBuzz cannot read shows itself as a face without glyphs.
    if (hb_face_get_glyph_count(program.m_face.get()) == 0)
        return std::nullopt;
    return program;
}

int FontProgram::advance(quint32 glyph) const
{
    // Glyphs past the long records share the last one's advance: with 3 records, glyph 7 reads
    // record 2.
    const quint32 index = qMin<quint32>(glyph, quint32(m_longMetrics - 1));
    return perMille(u16(m_hmtx, qsizetype(index) * 4), m_unitsPerEm);
}

QByteArray FontProgram::subset(const QSet<quint32> &glyphs, const QHash<quint32, int> &advances) const
{
    hb_subset_input_t *input = hb_subset_input_create_or_fail();
    if (!input)
        return {};
    hb_set_t *keep = hb_subset_input_glyph_set(input);
    // Glyph 0 is the one shown for a missing character, and a font file is expected to have it.
    hb_set_add(keep, 0);
    for (const quint32 glyph : glyphs) {
        if (glyph < quint32(m_glyphCount))
            hb_set_add(keep, glyph);
    }
    // Glyphs keep their numbers (the page names them so); hinting is of no
    // use at print sizes.
    hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NO_HINTING);
    hb_face_t *cut = hb_subset_or_fail(m_face.get(), input);
    hb_subset_input_destroy(input);
    if (!cut)
        return {};
    if (!advances.isEmpty()) {
        // The advances are looked up by the original glyph numbers, which works only because the
        // subset retains them.
        hb_face_t *widened = withAdvances(cut, advances, m_unitsPerEm);
        hb_face_destroy(cut);
        cut = widened;
    }
    hb_blob_t *blob = hb_face_reference_blob(cut);
    unsigned length = 0;
    const char *data = hb_blob_get_data(blob, &length);
    // A deep copy, since the bytes belong to the blob released next.
    QByteArray file(data, qsizetype(length));
    hb_blob_destroy(blob);
    hb_face_destroy(cut);
    return file;
}
