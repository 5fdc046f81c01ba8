// Listening to a post on the reading screen with the real Bengali voice (its
// sound going to a sink that plays at a set pace): the marked sentence and
// word, the player bar and its keys, reading on into the next post, the offer
// to go on where it stopped, and what a missing voice says.

#include "screen-world.h"

#include "app-speech.h"
#include "body/body-text.h"
#include "catalogue/lookups.h"
#include "post/html-view.h"
#include "reading/page-single.h"
#include "reading/post-content.h"
#include "reading/reading-aloud.h"
#include "reading/speech-bar.h"
#include "settings/user-pref.h"
#include "shell/router.h"
#include "speech/espeak-engine.h"
#include "speech/sound-sink.h"
#include "speech/speech-player.h"
#include "speech/speech-service.h"
#include "speech/speech-voice.h"
#include "theme/palettes.h"
#include "theme/theme-provider.h"
#include "widgets/tap-area.h"

#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

#include <sqlite3.h>

namespace {

constexpr int kRate = 22050;

std::unique_ptr<SpeechService> makeService(std::unique_ptr<SpeechEngine> engine = std::make_unique<EspeakEngine>())
{
    auto voice = std::make_unique<SpeechVoice>(std::move(engine));
    QSignalSpy opened(voice.get(), &SpeechVoice::opened);
    if (!voice->isOpened())
        opened.wait(20000);
    // 100 ms of sound every 5 ms: twenty times faster than heard.
    return std::make_unique<SpeechService>(std::move(voice), std::make_unique<PacedSoundSink>(kRate / 10, 5, kRate / 5));
}

// The shortest post of a kind that has a next post (by serial), in the small asset.
qint64 shortPostWithNext()
{
    sqlite3 *db = nullptr;
    qint64 id = 0;
    if (sqlite3_open_v2(VELO_SMALL_ASSET_DB, &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT p.ID FROM posts p WHERE p.post_type = 'post' AND EXISTS (SELECT 1 FROM posts n "
                           "WHERE n.post_type = p.post_type AND n.post_serial > p.post_serial) "
                           "ORDER BY length(p.post_content) LIMIT 1",
                           -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW)
            id = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return id;
}

// The post with the longest body in the small asset.
qint64 longestPost()
{
    sqlite3 *db = nullptr;
    qint64 id = 0;
    if (sqlite3_open_v2(VELO_SMALL_ASSET_DB, &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "SELECT ID FROM posts ORDER BY length(post_content) DESC LIMIT 1", -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW)
            id = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return id;
}

void tap(QWidget *w)
{
    QVERIFY(w);
    if (auto *area = qobject_cast<xTapArea *>(w))
        area->tap();
    else
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

} // namespace

class TestListen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_theme = openSharedWorld(m_env);
        QVERIFY(m_theme);
        m_service = makeService();
        QCOMPARE(m_service->voice()->reason(), QString());
        AppSpeech::setServiceForTests(m_service.get());
    }

    void cleanupTestCase()
    {
        AppSpeech::setServiceForTests(nullptr);
        m_app.reset();
        m_service.reset();
        m_env.reset();
    }

    void init()
    {
        m_app = shownRoot({900, 1000});
        QVERIFY(m_app);
        m_app->navigator()->setRoot(new QWidget, QStringLiteral("/"));
        UserPref::setSpeechSpeed(1.0);
        UserPref::setSpeechReadOn(false);
    }

    void cleanup() { m_app.reset(); }

    // The sentence heard is tinted in its run and the word heard marked in it;
    // pause, speed and stop from the bar; stopping keeps where it was.
    void marksSentenceAndWord()
    {
        const Post post = *await(Methods::getSingleByID(shortPostWithNext()));
        PageSingle *page = open(post);
        QVERIFY(page && page->readingAloud());
        SpeechPlayer *player = page->readingAloud()->player();
        const QString plain = BodyText::plainText(post.postContent);

        // What the run shows at the moment a word is announced.
        struct Seen {
            QString sentence;
            QString word;
            QString heardSentence;
            QString heardWord;
        };
        QList<Seen> seen;
        connect(player, &SpeechPlayer::wordStarted, this, [&](SpeechSentence::Part part, int start, int length) {
            if (part != SpeechSentence::Body || seen.size() >= 3)
                return;
            const auto sentence = player->sentence();
            for (auto *view : page->findChildren<HtmlView *>()) {
                const auto &marks = view->voiceSelections();
                if (marks.size() == 2)
                    seen << Seen{marks.at(0).cursor.selectedText(), marks.at(1).cursor.selectedText(),
                                 plain.mid(sentence->start, sentence->length), plain.mid(start, length)};
            }
        });
        tap(page->findChild<QWidget *>(QStringLiteral("listen")));
        QTRY_VERIFY_WITH_TIMEOUT(seen.size() >= 3, 60000);
        for (const Seen &s : seen) {
            QCOMPARE(s.sentence, s.heardSentence);
            QCOMPARE(s.word, s.heardWord);
        }

        auto *bar = page->findChild<SpeechBar *>();
        QVERIFY(bar && bar->isVisible());
        for (const char *name : {"speechPrevious", "speechPlay", "speechNext", "speechSlower", "speechFaster", "speechStop"})
            QVERIFY2(!bar->findChild<QWidget *>(QLatin1String(name))->accessibleName().isEmpty(), name);

        QWidget *focus = page->findChild<HtmlView *>();
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(player->state(), SpeechPlayer::Paused);
        tap(bar->findChild<QWidget *>(QStringLiteral("speechFaster")));
        QCOMPARE(player->speed(), 1.25);
        QCOMPARE(UserPref::speechSpeed(), 1.25);
        QCOMPARE(bar->findChild<QLabel *>(QStringLiteral("speechSpeed"))->text(), u"১.২৫×"_qs);
        QCOMPARE(player->state(), SpeechPlayer::Paused);
        tap(bar->findChild<QWidget *>(QStringLiteral("speechPlay")));
        QCOMPARE(player->state(), SpeechPlayer::Playing);

        const int at = player->sentence()->start;
        tap(bar->findChild<QWidget *>(QStringLiteral("speechStop")));
        QCOMPARE(player->state(), SpeechPlayer::Stopped);
        QVERIFY(!bar->isVisible());
        for (auto *view : page->findChildren<HtmlView *>())
            QVERIFY(view->voiceSelections().isEmpty());
        QCOMPARE(UserPref::speechStoppedAt(post.ID), std::optional<int>(at));

        // Opened again, the post offers to go on from there, and does.
        m_app->navigator()->pop();
        page = open(post);
        auto *goOn = page->findChild<QWidget *>(QStringLiteral("speechGoOn"));
        QVERIFY(goOn && goOn->isVisible());
        QList<int> starts;
        connect(page->readingAloud()->player(), &SpeechPlayer::sentenceStarted, this, [&](const SpeechSentence &s) { starts << s.start; });
        tap(goOn);
        QTRY_VERIFY_WITH_TIMEOUT(!starts.isEmpty(), 60000);
        QCOMPARE(starts.first(), at);
        QCOMPARE(page->readingAloud()->player()->speed(), 1.25);
        page->readingAloud()->stop();
    }

    // Started far down a long post (its pieces there not yet in place), the
    // page brings the voice's sentence into sight and tints it there.
    void followsIntoALongPost()
    {
        const std::optional<Post> found = await(Methods::getSingleByID(longestPost()));
        QVERIFY(found);
        const Post post = *found;
        PageSingle *page = open(post);
        QVERIFY(page && page->readingAloud());
        const QString plain = BodyText::plainText(post.postContent);
        QList<bool> inSight;
        SpeechPlayer *player = page->readingAloud()->player();
        connect(player, &SpeechPlayer::wordStarted, this, [&] {
            for (auto *view : page->findChildren<HtmlView *>()) {
                if (view->voiceSelections().isEmpty())
                    continue;
                const QRect word = view->cursorRect(view->voiceSelections().last().cursor);
                const QPoint at = view->viewport()->mapTo(page->scrollArea()->viewport(), word.center());
                inSight << page->scrollArea()->viewport()->rect().contains(at);
            }
        });
        QTRY_VERIFY(page->isPlaceRestored()); // the page has settled, as when a reader presses play
        page->readingAloud()->listenFrom(int(plain.size()) * 4 / 5);
        QTRY_VERIFY_WITH_TIMEOUT(inSight.size() >= 6, 60000);
        QVERIFY(inSight.last());
        QVERIFY(page->scrollArea()->verticalScrollBar()->value() > 0);
        page->readingAloud()->stop();
    }

    // With "পরেরটাও শুনুন" on, the end of a post opens the next one, which reads.
    void readsOnIntoTheNext()
    {
        const Post post = *await(Methods::getSingleByID(shortPostWithNext()));
        PageSingle *page = open(post);
        QVERIFY(page);
        auto *readOn = page->findChild<QCheckBox *>(QStringLiteral("speechReadOn"));
        QVERIFY(readOn);
        readOn->setChecked(true);
        QVERIFY(UserPref::speechReadOn());
        Navigator *nav = m_app->navigator();
        page->readingAloud()->listenFrom(0);
        QTRY_VERIFY_WITH_TIMEOUT(nav->depth() == 3, 120000);
        auto *next = qobject_cast<PageSingle *>(nav->currentWidget());
        QVERIFY(next && next->post().ID != post.ID);
        QTRY_VERIFY_WITH_TIMEOUT(next->readingAloud()->player()->place().has_value(), 60000);
        next->readingAloud()->stop();
    }

    // Every theme: the text stays readable on the tints, which show.
    void tintsReadable_data()
    {
        QTest::addColumn<QString>("theme");
        for (const QString &name : xColor::PALETTE_NAMES())
            QTest::newRow(qPrintable(name)) << name;
    }
    void tintsReadable()
    {
        QFETCH(QString, theme);
        const ColorPalette &p = xColor::paletteOf(theme);
        const double page = xColor::contrastRatio(p.text, p.backgroundCard);
        for (const QColor &tint : {ReadingAloud::sentenceTint(p), ReadingAloud::wordTint(p)}) {
            QVERIFY2(xColor::contrastRatio(p.text, tint) >= std::min(4.5, page) - 0.01, qPrintable(tint.name()));
            QVERIFY(tint != p.backgroundCard);
        }
        QVERIFY(ReadingAloud::wordTint(p) != ReadingAloud::sentenceTint(p));
    }

    // The voice's tints sit over the highlights and under the find bar's matches.
    void tintsWithHighlights()
    {
        HtmlView view(m_theme);
        view.setBodyHtml(u"<p>নদীর ধারে ঘর। ঘরে চিঠি।</p>"_qs);
        view.setMarks({{0, 8, QColor(Qt::yellow), QColor()}});
        QTextEdit::ExtraSelection voice;
        voice.cursor = QTextCursor(view.document());
        voice.cursor.setPosition(0);
        voice.cursor.setPosition(14, QTextCursor::KeepAnchor);
        voice.format.setBackground(QColor(Qt::green));
        QTextEdit::ExtraSelection find = voice;
        find.format.setBackground(QColor(Qt::red));
        view.setVoiceSelections({voice});
        view.setFindSelections({find});
        QList<QColor> order;
        for (const auto &s : view.extraSelections())
            order << s.format.background().color();
        QCOMPARE(order, (QList<QColor>{Qt::yellow, Qt::green, Qt::red}));
        view.setVoiceSelections({});
        QCOMPARE(view.extraSelections().size(), 2);
    }

    // No voice installed: the button says what to install; nothing else changes.
    void noVoice()
    {
        // One voice at a time in a process: the real one goes first.
        AppSpeech::setServiceForTests(nullptr);
        m_service.reset();
        QTemporaryDir empty;
        auto service = makeService(std::make_unique<EspeakEngine>(empty.path()));
        AppSpeech::setServiceForTests(service.get());
        RecordingNotifier notes;
        const Post post = *await(Methods::getSingleByID(shortPostWithNext()));
        PageSingle *page = open(post);
        auto *listen = page->findChild<QWidget *>(QStringLiteral("listen"));
        tap(listen);
        QCOMPARE(notes.notices.size(), 1);
        QVERIFY(notes.notices.first().contains(u"espeak-ng-data"_qs));
        QCOMPARE(listen->toolTip(), notes.notices.first());
        QVERIFY(!page->findChild<SpeechBar *>()->isVisible());
        QCOMPARE(page->readingAloud()->player()->state(), SpeechPlayer::Stopped);
        m_app.reset();
        AppSpeech::setServiceForTests(nullptr);
        service.reset();
        // The real voice is had again for the tests after this one.
        m_service = makeService();
        AppSpeech::setServiceForTests(m_service.get());
    }

private:
    PageSingle *open(const Post &post)
    {
        Navigator *nav = m_app->navigator();
        const int depth = nav->depth();
        xRoute::single(nav, post);
        if (!QTest::qWaitFor([nav, depth] { return nav->depth() == depth + 1; }))
            return nullptr;
        auto *page = qobject_cast<PageSingle *>(nav->currentWidget());
        QCoreApplication::processEvents();
        return page;
    }

    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<VeloApp> m_app;
    std::unique_ptr<SpeechService> m_service;
    ThemeProvider *m_theme = nullptr;
};

QTEST_MAIN(TestListen)
#include "tst_listen.moc"
