/*
 * Switches the translators of the running program and rewrites the texts already on screen.
 * apply() first maps each text as it is now shown to its catalogue entry, then exchanges the
 * translators, then goes through all widgets and replaces the texts found in the map with the
 * entry's new translation. The catalogue is parsed on first need and kept, since the map holds
 * pointers into it. Without open windows there is nothing to rewrite, and the catalogue is not
 * read.
 */
#include "shell/language.h"

#include "settings/user-pref.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTranslator>
#include <QWidget>
#include <QXmlStreamReader>

#include <memory>
#include <vector>

namespace {
// The three parts QCoreApplication::translate() looks a text up by, kept as UTF-8 bytes because it
// takes C strings.
struct Source {
    QByteArray context;
    QByteArray text;
    QByteArray comment;
};

// Owns the installed translators; Qt keeps only plain pointers to them, so they must live until
// removed.
std::vector<std::unique_ptr<QTranslator>> g_loaded;
// False until the first apply(), which must load its files even when its choice already equals
// current().
bool g_applied = false;

// Every translatable text of the program, read from the embedded catalogue (only
// when the language changes, never at start-up).
const std::vector<Source> &sources()
{
    static const std::vector<Source> all = [] {
        std::vector<Source> out;
        QFile file(QStringLiteral(":/i18n/velorin-sources.ts"));
        if (!file.open(QIODevice::ReadOnly))
            return out;
        QXmlStreamReader xml(&file);
        QByteArray context;
        Source current;
        // Relies on the element order of the catalogue: a context's name comes before its
        // messages, and a message's source before its comment, which is added to the entry stored
        // last. The name "AppBar" followed by the source "ফিরে যান" gives an entry with that
        // context, that text and an empty comment.
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            const auto name = xml.name();
            if (name == QLatin1String("name"))
                context = xml.readElementText().toUtf8();
            else if (name == QLatin1String("message"))
                current = Source{context, {}, {}};
            else if (name == QLatin1String("source")) {
                current.text = xml.readElementText().toUtf8();
                out.push_back(current);
            } else if (name == QLatin1String("comment") && !out.empty())
                out.back().comment = xml.readElementText().toUtf8();
        }
        return out;
    }();
    return all;
}

QString translated(const Source &s)
{
    // Gives the source text itself when no installed translator has an entry, which is what the
    // Original choice relies on.
    return QCoreApplication::translate(s.context.constData(), s.text.constData(), s.comment.isEmpty() ? nullptr : s.comment.constData());
}

// What each text shown now stands for, so it can be shown again in the new language.
QHash<QString, const Source *> shownTexts()
{
    QHash<QString, const Source *> out;
    for (const Source &s : sources()) {
        const QString now = translated(s);
        // If two entries show the same text, the later one replaces the earlier in the map.
        if (!now.isEmpty())
            out.insert(now, &s);
    }
    return out;
}

template <typename Get, typename Set> void swap(const QHash<QString, const Source *> &was, Get get, Set set)
{
    const QString text = get();
    if (text.isEmpty())
        return;
    // Only a match of the whole text is replaced, so a text composed from values stays as it is.
    if (const auto it = was.constFind(text); it != was.constEnd())
        set(translated(**it));
}

void retranslate(QObject *object, const QHash<QString, const Source *> &was)
{
    if (auto *w = qobject_cast<QWidget *>(object)) {
        swap(
            was, [w] { return w->toolTip(); }, [w](const QString &t) { w->setToolTip(t); });
        swap(
            was, [w] { return w->accessibleName(); }, [w](const QString &t) { w->setAccessibleName(t); });
        swap(
            was, [w] { return w->accessibleDescription(); }, [w](const QString &t) { w->setAccessibleDescription(t); });
        swap(
            was, [w] { return w->windowTitle(); }, [w](const QString &t) { w->setWindowTitle(t); });
        if (auto *label = qobject_cast<QLabel *>(w))
            swap(
                was, [label] { return label->text(); }, [label](const QString &t) { label->setText(t); });
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            swap(
                was, [button] { return button->text(); }, [button](const QString &t) { button->setText(t); });
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            swap(
                was, [edit] { return edit->placeholderText(); }, [edit](const QString &t) { edit->setPlaceholderText(t); });
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
            swap(
                was, [plain] { return plain->placeholderText(); }, [plain](const QString &t) { plain->setPlaceholderText(t); });
        for (QAction *action : w->actions()) {
            swap(
                was, [action] { return action->text(); }, [action](const QString &t) { action->setText(t); });
            swap(
                was, [action] { return action->toolTip(); }, [action](const QString &t) { action->setToolTip(t); });
        }
    }
}

void load(const QString &file)
{
    auto translator = std::make_unique<QTranslator>();
    // A file that fails to load is dropped along with its translator, and its texts fall back to
    // the source.
    if (translator->load(file)) {
        QCoreApplication::installTranslator(translator.get());
        g_loaded.push_back(std::move(translator));
    }
}
} // namespace

namespace Language {
void apply(UiLanguage::Choice choice)
{
    if (g_applied && choice == UiLanguage::current())
        return;
    const bool windowsOpen = !QApplication::topLevelWidgets().isEmpty();
    QHash<QString, const Source *> was;
    // Must come before the translators are removed, because it records the texts the old language
    // shows. A tooltip "ফিরে যান" shown under Original is found by that very text, and its entry
    // then yields the wording of the new language.
    if (windowsOpen)
        was = shownTexts();

    // Taken out of Qt's list before clear() destroys them.
    for (auto &t : g_loaded)
        QCoreApplication::removeTranslator(t.get());
    g_loaded.clear();
    UiLanguage::setCurrent(choice);
    g_applied = true;
    switch (choice) {
    case UiLanguage::Choice::AllBengali:
        load(QStringLiteral(":/i18n/velorin_bn.qm"));
        load(QStringLiteral(":/i18n/qt_bn.qm"));
        break;
    case UiLanguage::Choice::English:
        // Qt's own texts are English in its source, so they need no file here.
        load(QStringLiteral(":/i18n/velorin_en.qm"));
        break;
    case UiLanguage::Choice::Original:
        load(QStringLiteral(":/i18n/qt_bn.qm"));
        break;
    }
    if (!windowsOpen)
        return;
    const QWidgetList all = QApplication::allWidgets();
    for (QWidget *w : all)
        retranslate(w, was);
}

void applyStored()
{
    apply(UiLanguage::fromKey(UserPref::uiLanguage()));
}

QString displayName(UiLanguage::Choice choice)
{
    // Each choice in its own words, whatever the language shown: a reader lost in
    // one finds the way back.
    switch (choice) {
    case UiLanguage::Choice::AllBengali:
        return QStringLiteral("সব বাংলা"); // own name
    case UiLanguage::Choice::English:
        return QStringLiteral("English"); // own name
    case UiLanguage::Choice::Original:
        break;
    }
    return QStringLiteral("মূল"); // own name
}
} // namespace Language
