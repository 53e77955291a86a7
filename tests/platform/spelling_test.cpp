// Spelling: the words of a text, the dictionary and the user dictionary, and the spelling window driven as a
// person drives it, through F7 in real boxes.
#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/ui/scripted_prompts.h"
#include "platform/ui/spell_dialog.h"
#include "platform/ui/spelling.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace q;

namespace {

QStringList wordsOf(const QString& text)
{
    QStringList out;
    qsizetype from = 0;
    while (const auto w = ui::nextWord(text, from)) {
        out << text.mid(w->start, w->length);
        from = w->start + w->length;
    }
    return out;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// One stop of the spelling window: the word it must show, the replacement to type (if any), the button to press
// ("Return" for the Enter key in the box that has the focus).
struct Step {
    QString word;
    const char* button;
    QString changeTo = {};
};

// Scripts the spelling window through the steps; seen collects what it showed, for a clear failure.
struct SpellScript {
    ui::ScriptedPrompts prompts;
    int shown = 0;
    QStringList seen;
    QList<QStringList> offered;

    void steps(QList<Step> script)
    {
        prompts.dialogs[QStringLiteral("SpellDlg")] = [this, script](QDialog* d) {
            ++shown;
            auto* dlg = qobject_cast<ui::SpellDialog*>(d);
            ASSERT_NE(dlg, nullptr);
            for (const Step& s : script) {
                ASSERT_TRUE(dlg->isVisible()) << "the window closed before " << s.word.toStdString();
                seen << dlg->word();
                offered << dlg->suggestions();
                if (!s.changeTo.isEmpty()) {
                    auto* to = d->findChild<QLineEdit*>(QStringLiteral("ChangeTo"));
                    to->selectAll();
                    QTest::keyClicks(to, s.changeTo);
                }
                if (QByteArray(s.button) == "Return")
                    QTest::keyClick(d->focusWidget(), Qt::Key_Return);
                else
                    QTest::mouseClick(d->findChild<QPushButton*>(QString::fromLatin1(s.button)), Qt::LeftButton);
            }
            EXPECT_FALSE(dlg->isVisible()) << "still open at " << dlg->word().toStdString();
        };
    }
};

} // namespace

TEST(Spelling, WordsOfATextTakeDigitsCapitalsAndInnerApostrophes)
{
    const struct {
        QString text;
        QStringList words;
    } cases[] = {
        {"Don't sell O'Brien's 3rd-floor unit.", {"Don't", "sell", "O'Brien's", "3rd", "floor", "unit"}},
        {"QLD 4000, e.g. 120m2 \u2018quiet\u2019", {"QLD", "4000", "e", "g", "120m2", "quiet"}},
        {"owners' 'tis it\u2019s", {"owners", "tis", "it\u2019s"}},
        {"caf\u00e9 na\u0308ive", {"caf\u00e9", "na\u0308ive"}}, // a combining mark stays inside its word
        {" --- ", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wordsOf(c.text), c.words) << c.text.toStdString();
}

TEST(Spelling, FindsUnknownWordsInOrderWithCapitalsAndDigitsChecked)
{
    QTemporaryDir user;
    ui::SpellChecker checker(user.path());
    ASSERT_TRUE(checker.isReady()) << checker.problem().toStdString();
    EXPECT_TRUE(checker.isCorrect("HOUSE")); // capitals of a known word
    EXPECT_TRUE(checker.isCorrect("colour")); // Australian spelling
    EXPECT_FALSE(checker.isCorrect("color"));

    QPlainTextEdit memo("The HOUSSE at 12 Smith St has 3brm, a recieve room,\n2nd lounge and 120 m2 of deck.");
    const QString before = memo.toPlainText();
    SpellScript s;
    s.steps({{"HOUSSE", "IgnoreBtn"}, {"3brm", "IgnoreBtn"}, {"recieve", "IgnoreBtn"}, {"m2", "IgnoreBtn"}});
    const ui::SpellCheckResult r = ui::checkSpelling(&memo, checker);
    EXPECT_EQ(s.seen, QStringList({"HOUSSE", "3brm", "recieve", "m2"}));
    ASSERT_EQ(s.offered.size(), 4);
    EXPECT_TRUE(s.offered[2].contains("receive"));
    EXPECT_EQ(s.offered[3].size(), 10); // the dictionary has more to offer, the window shows ten
    EXPECT_TRUE(r.completed);
    EXPECT_FALSE(r.changed);
    EXPECT_EQ(memo.toPlainText(), before);
    EXPECT_EQ(s.prompts.texts(), QStringList({"Spell check completed."}));

    // A text with nothing to correct says so at once.
    QLineEdit clean("A fine house");
    const ui::SpellCheckResult none = ui::checkSpelling(&clean, checker);
    EXPECT_TRUE(none.completed);
    EXPECT_EQ(s.shown, 1);
    EXPECT_EQ(s.prompts.texts().size(), 2);
}

TEST(Spelling, ChangeChangeAllAndIgnoreAllWorkInPlace)
{
    QTemporaryDir user;
    ui::SpellChecker checker(user.path());
    QPlainTextEdit memo("Teh agent met teh owner.\nTeh price was fair, zorp zorp.\nTeh end.");
    QTextCursor c = memo.textCursor();
    c.setPosition(int(memo.toPlainText().indexOf("price")));
    memo.setTextCursor(c);

    SpellScript s;
    s.steps({{"Teh", "ChangeAllBtn", "The"}, {"teh", "ChangeBtn", "the new"}, {"zorp", "IgnoreAllBtn"}});
    const ui::SpellCheckResult r = ui::checkSpelling(&memo, checker);
    EXPECT_EQ(s.seen, QStringList({"Teh", "teh", "zorp"}));
    EXPECT_EQ(memo.toPlainText(), "The agent met the new owner.\nThe price was fair, zorp zorp.\nThe end.");
    EXPECT_TRUE(r.changed);
    EXPECT_TRUE(r.completed);
    // The cursor is back where the person left it, moved along by the longer word before it, and marks nothing.
    EXPECT_EQ(memo.textCursor().position(), memo.toPlainText().indexOf("price"));
    EXPECT_FALSE(memo.textCursor().hasSelection());
    EXPECT_TRUE(checker.isCorrect("zorp")); // ignored for the rest of the run

    // Cancelled half way: what was changed stays, and there is no closing message.
    QLineEdit line("Teh recieve");
    SpellScript t;
    t.steps({{"Teh", "ChangeBtn", "The"}, {"recieve", "CancelBtn"}});
    const ui::SpellCheckResult cancelled = ui::checkSpelling(&line, checker);
    EXPECT_EQ(line.text(), "The recieve");
    EXPECT_TRUE(cancelled.changed);
    EXPECT_FALSE(cancelled.completed);
    EXPECT_TRUE(t.prompts.texts().isEmpty());
    line.undo();
    EXPECT_EQ(line.text(), "Teh recieve"); // a change is an edit of the box, which it can undo
}

TEST(Spelling, AddAsksFirstAndTheWordOutlivesARestart)
{
    QTemporaryDir user;
    // Written by another program: lower-case name, Windows-1252, no line end after the last word.
    writeBytes(user.filePath("custom.dic"), toWindows1252(QStringLiteral("Bront\u00eb\r\nKooyonga")));
    {
        ui::SpellChecker checker(user.path());
        EXPECT_TRUE(checker.isCorrect(QStringLiteral("Bront\u00eb")));
        QPlainTextEdit memo("Kooyonga met Zwoop at Zwoop Park");
        SpellScript s;
        s.prompts.answers = {ui::Answer::No, ui::Answer::Yes};
        s.steps({{"Zwoop", "AddBtn"}, {"Zwoop", "AddBtn"}}); // declined, then added: the second is known then
        const ui::SpellCheckResult r = ui::checkSpelling(&memo, checker);
        EXPECT_TRUE(r.completed);
        EXPECT_FALSE(r.changed);
        EXPECT_EQ(s.prompts.texts(),
            QStringList({"Add \"Zwoop\" to the user dictionary?", "Add \"Zwoop\" to the user dictionary?",
                "Spell check completed."}));
        EXPECT_THROW(checker.addWord(QStringLiteral("\u0416\u0443\u043a")), Error); // no Windows-1252 for it
    }
    EXPECT_EQ(
        fileBytes(user.filePath("custom.dic")), toWindows1252(QStringLiteral("Bront\u00eb\r\nKooyonga\r\nZwoop\r\n")));
    EXPECT_EQ(QDir(user.path()).entryList(QDir::Files), QStringList {"custom.dic"}); // the same file, not a second

    ui::SpellChecker restarted(user.path());
    EXPECT_TRUE(restarted.isCorrect("Zwoop"));
    EXPECT_TRUE(restarted.isCorrect("ZWOOP"));
    EXPECT_TRUE(restarted.isCorrect("Kooyonga"));

    // A new user dictionary gets the name the program gives it.
    QTemporaryDir fresh;
    ui::SpellChecker first(fresh.path());
    first.addWord("Quandrel");
    EXPECT_EQ(fileBytes(fresh.filePath("CUSTOM.DIC")), "Quandrel\r\n");
}

TEST(Spelling, F7InABoxChecksItAndReplacesInPlace)
{
    QTemporaryDir user;
    ui::SpellChecker checker(user.path());
    QWidget window;
    auto* memo = new QPlainTextEdit("A recieve room, a teh hall");
    auto* line = new QLineEdit("Teh house");
    auto* rich = new QTextEdit;
    rich->setHtml("<p>Fine words.</p><p>A <b>recieve</b> room.</p>");
    auto* locked = new QPlainTextEdit("A recieve room");
    locked->setReadOnly(true);
    auto* layout = new QVBoxLayout(&window);
    for (QWidget* w : std::initializer_list<QWidget*> {memo, line, rich, locked})
        layout->addWidget(w);
    QList<ui::SpellCheckResult> results;
    ui::enableSpellCheckKey(memo, checker, [&](const ui::SpellCheckResult& r) { results << r; });
    ui::enableSpellCheckKey(line, checker);
    ui::enableSpellCheckKey(rich, checker);
    ui::enableSpellCheckKey(locked, checker);
    int windowF7 = 0;
    auto* action = new QAction(&window);
    action->setShortcut(Qt::Key_F7);
    window.addAction(action);
    QObject::connect(action, &QAction::triggered, [&] { ++windowF7; });
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    SpellScript s;
    s.steps({{"recieve", "Return"}, {"teh", "IgnoreBtn"}}); // Enter in the list takes its first suggestion, once
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_F6);
    EXPECT_EQ(s.shown, 0);
    QTest::keyClick(memo, Qt::Key_F7);
    EXPECT_EQ(s.shown, 1);
    EXPECT_EQ(memo->toPlainText(), "A receive room, a teh hall");
    ASSERT_FALSE(results.isEmpty());
    EXPECT_TRUE(results.last().changed);
    EXPECT_EQ(windowF7, 0); // the box had the key, not the window

    s.steps({{"Teh", "ChangeBtn", "The"}});
    line->setFocus();
    QTest::keyClick(line, Qt::Key_F7);
    EXPECT_EQ(line->text(), "The house");

    // Positions in a formatted text run over its paragraph ends, and the new word keeps the old one's format.
    s.steps({{"recieve", "ChangeBtn"}});
    rich->setFocus();
    QTest::keyClick(rich, Qt::Key_F7);
    EXPECT_EQ(rich->toPlainText(), "Fine words.\nA receive room.");
    QTextCursor c(rich->document()->findBlockByNumber(1));
    c.setPosition(c.position() + 4);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);

    const int before = s.shown;
    QApplication::setActiveWindow(&window); // the spelling window had it
    locked->setFocus();
    QTest::keyClick(locked, Qt::Key_F7);
    EXPECT_EQ(s.shown, before);
    EXPECT_EQ(locked->toPlainText(), "A recieve room");
    EXPECT_EQ(windowF7, 1); // a box that cannot change leaves the key to the window
}

TEST(Spelling, AMissingDictionaryIsReportedAndNothingIsChecked)
{
    QTemporaryDir user;
    QTemporaryDir empty;
    writeBytes(empty.filePath("en_AU.aff"), "SET UTF-8\n"); // half a dictionary is none
    ui::SpellChecker checker(user.path(), empty.path());
    EXPECT_FALSE(checker.isReady());
    EXPECT_TRUE(checker.problem().contains(QDir::toNativeSeparators(empty.path())));
    EXPECT_FALSE(checker.isCorrect("house"));
    EXPECT_TRUE(checker.suggestions("hose").isEmpty());

    ui::ScriptedPrompts prompts; // no script for the spelling window: opening it would throw
    QPlainTextEdit memo("A recieve room");
    ui::SpellCheckResult r;
    EXPECT_NO_THROW(r = ui::checkSpelling(&memo, checker));
    EXPECT_FALSE(r.completed);
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].text, checker.problem());
    EXPECT_EQ(prompts.messages[0].icon, ui::Icon::Warning);
    EXPECT_EQ(memo.toPlainText(), "A recieve room");
}

TEST(Spelling, DictionariesInOtherEncodingsAreReadAndAnswered)
{
    const struct {
        QByteArray set; // the SET line's encoding; empty for none
        const char* codec; // the same for the converters
        QString word;
    } cases[] = {
        {"UTF-8", "UTF-8", QStringLiteral("\u0153uvre")},
        {"ISO8859-15", "ISO8859-15", QStringLiteral("\u0153uvre")},
        {"ISO8859-1", "ISO8859-1", QStringLiteral("caf\u00e9")},
        {"", "ISO8859-1", QStringLiteral("caf\u00e9")}, // Hunspell's own default
        {"microsoft-cp1251", "windows-1251", QStringLiteral("\u0434\u043e\u043c")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set.toStdString());
        QTemporaryDir folder;
        QStringEncoder encode(c.codec);
        const QByteArray word = encode(c.word);
        const QByteArray aff
            = (c.set.isEmpty() ? QByteArray() : QByteArray("SET " + c.set + "\n")) + "TRY " + word + "\n";
        writeBytes(folder.filePath("ENGLISH.aff"), aff);
        writeBytes(folder.filePath("ENGLISH.dic"), "1\n" + word + "\n");
        ui::SpellChecker checker({}, folder.path());
        ASSERT_TRUE(checker.isReady()) << checker.problem().toStdString();
        EXPECT_TRUE(checker.isCorrect(c.word));
        EXPECT_FALSE(checker.isCorrect(c.word.mid(1)));
        EXPECT_EQ(checker.suggestions(c.word.mid(1)), QStringList {c.word});
        EXPECT_FALSE(checker.isCorrect(QStringLiteral("\u65e5"))); // no such letter in the encoding: unknown
    }

    QTemporaryDir odd;
    writeBytes(odd.filePath("en_AU.aff"), "SET NO-SUCH-CODE\n");
    writeBytes(odd.filePath("en_AU.dic"), "0\n");
    ui::SpellChecker checker({}, odd.path());
    EXPECT_FALSE(checker.isReady());
    EXPECT_TRUE(checker.problem().contains("NO-SUCH-CODE"));
}
