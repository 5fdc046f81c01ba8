/*
 * Holds xTextLabel to the sizes a plain QLabel reports. A data row gives two texts and the layout
 * settings; both labels are set up alike and their hints and heights compared. Text, font, margins
 * and wrapping are then changed one after another on both labels, with a comparison after each
 * change, so that a remembered measurement which outlives a change shows up as a difference. A
 * separate test checks that ThemeProvider creates its labels as this class.
 */
#include "test-env.h"

#include "theme/theme-provider.h"
#include "theme/text-label.h"

#include <QLabel>
#include <QTest>

// The labels of the app measure their text fewer times than QLabel does: what
// they report must still be exactly what QLabel would, or cards and rows would
// change size.
class TestTextLabel : public QObject {
    Q_OBJECT

private:
    // A template, so that the setters are called on the concrete type. They are not virtual in Qt:
    // through a QLabel reference, one redeclared by xTextLabel would be bypassed.
    template <typename Label>
    static void configure(Label &label, const QFont &font, const QString &text, bool wrap, Qt::TextFormat format,
                          Qt::Alignment align, const QMargins &margins, int minimumWidth)
    {
        label.setFont(font);
        label.setTextFormat(format);
        label.setWordWrap(wrap);
        label.setAlignment(align);
        label.setContentsMargins(margins);
        label.setMinimumWidth(minimumWidth);
        label.setText(text);
    }

    // The size functions are virtual, so the QLabel references still reach the overrides of
    // xTextLabel. Without word wrap QLabel has no height for width, and the comparison ends after
    // the hints.
    static void compareHints(const QLabel &ours, const QLabel &qts)
    {
        QCOMPARE(ours.sizeHint(), qts.sizeHint());
        QCOMPARE(ours.minimumSizeHint(), qts.minimumSizeHint());
        QCOMPARE(ours.hasHeightForWidth(), qts.hasHeightForWidth());
        if (!qts.hasHeightForWidth())
            return;
        // Each width twice: the second answer comes from what was remembered.
        for (int round = 0; round < 2; ++round) {
            for (const int width : {20, 60, 90, 140, 220, 300, 460, 1000}) {
                QCOMPARE(ours.heightForWidth(width), qts.heightForWidth(width));
            }
        }
    }

private Q_SLOTS:
    void sameSizesAsQLabel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("then");
        // Format and alignment travel as int and are cast back in the test. The `content` flag
        // picks the theme's content font.
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<bool>("content");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("align");
        QTest::addColumn<QMargins>("margins");
        QTest::addColumn<int>("minimumWidth");

        const QString date = QStringLiteral("১২ সেপ্টেম্বর ২০২৩");
        const QString count = QStringLiteral("কবিতার সর্বমোট কনটেন্টঃ ১২৩৪টি");
        const QString longer = QStringLiteral("আমার সোনার বাংলা, আমি তোমায় ভালোবাসি। চিরদিন তোমার আকাশ, তোমার বাতাস");
        const int left = int(Qt::AlignLeft | Qt::AlignVCenter);
        const int centre = int(Qt::AlignHCenter | Qt::AlignVCenter);
        const int right = int(Qt::AlignRight | Qt::AlignVCenter);
        const int plain = int(Qt::PlainText);
        QTest::newRow("one line, Bengali") << date << count << false << true << plain << left << QMargins() << 0;
        QTest::newRow("one line, centred, margins")
            << count << date << false << true << plain << centre << QMargins(0, 20, 0, 0) << 0;
        // Four different margins: 3 + 4 = 7 pixels across and 1 + 2 = 3 down, so mixing up the two
        // directions changes the result.
        QTest::newRow("one line, right, Latin")
            << QStringLiteral("7 MIN READ") << QStringLiteral("12 MIN READ") << false << false << plain << right
            << QMargins(3, 1, 4, 2) << 0;
        QTest::newRow("one line, wider minimum")
            << QStringLiteral("১২") << QStringLiteral("...") << false << false << plain << centre << QMargins() << 16;
        QTest::newRow("one line, two lines of text")
            << QStringLiteral("প্রথম\nদ্বিতীয় সারি") << date << false << true << plain << left << QMargins() << 0;
        QTest::newRow("one line, tab (QLabel's own)")
            << QStringLiteral("ক\tখ") << date << false << true << plain << left << QMargins() << 0;
        // This row goes from a short text to a long one, the next from long to short, so the
        // remembered height has to both grow and shrink.
        QTest::newRow("wrapped, short") << date << longer << true << true << plain << left << QMargins() << 0;
        QTest::newRow("wrapped, long, centred")
            << longer << count << true << true << plain << centre << QMargins(0, 20, 0, 0) << 0;
        QTest::newRow("wrapped, rich text")
            << QStringLiteral("<p style=\"line-height:145%\">") + longer + QStringLiteral("</p>") << date << true
            << true << int(Qt::RichText) << left << QMargins() << 0;
        QTest::newRow("one line, rich text")
            << QStringLiteral("<b>") + count + QStringLiteral("</b>") << date << false << true << int(Qt::RichText)
            << left << QMargins() << 0;
    }

    void sameSizesAsQLabel()
    {
        QFETCH(QString, text);
        QFETCH(QString, then);
        QFETCH(bool, wrap);
        QFETCH(bool, content);
        QFETCH(int, format);
        QFETCH(int, align);
        QFETCH(QMargins, margins);
        QFETCH(int, minimumWidth);
        // The environment comes before the provider, which reads the stored preferences while it
        // is constructed.
        TestEnv env;
        ThemeProvider theme;
        const QFont font = theme.fontOfSize(15, content ? theme.contentFont() : QString());
        xTextLabel ours;
        QLabel qts;
        const auto format_ = Qt::TextFormat(format);
        const auto align_ = Qt::Alignment(align);
        configure(ours, font, text, wrap, format_, align_, margins, minimumWidth);
        configure(qts, font, text, wrap, format_, align_, margins, minimumWidth);
        compareHints(ours, qts);

        // Whatever was remembered follows the label's later changes.
        ours.setText(then);
        qts.setText(then);
        compareHints(ours, qts);
        const QFont bigger = theme.fontOfSize(22, content ? theme.contentFont() : QString());
        ours.setFont(bigger);
        qts.setFont(bigger);
        compareHints(ours, qts);
        // The changes pile up: by now the labels have the second text and the 22 pixel font.
        // Margins of 3, 1, 4, 2 become 8, 6, 9, 7.
        ours.setContentsMargins(margins + QMargins(5, 5, 5, 5));
        qts.setContentsMargins(margins + QMargins(5, 5, 5, 5));
        compareHints(ours, qts);
        // Flipping the wrap takes each row through both modes, so the rows that began on one line
        // get their heights compared here.
        ours.setWordWrap(!wrap);
        qts.setWordWrap(!wrap);
        compareHints(ours, qts);
    }

    // The labels the theme hands out are these.
    void themeLabels()
    {
        TestEnv env;
        ThemeProvider theme;
        std::unique_ptr<QLabel> label(theme.getText(QStringLiteral("সর্বমোট কনটেন্টঃ ১২৩৪টি"), QStringLiteral("p")));
        // The static type is QLabel, so the cast is what tells the class apart: it gives null for
        // a plain QLabel.
        QVERIFY(qobject_cast<xTextLabel *>(label.get()));
        QVERIFY(label->wordWrap());
    }
};

QTEST_MAIN(TestTextLabel)
#include "tst_text_label.moc"
