#pragma once
// Spelling: an Australian English dictionary with the workstation's own words beside it, and the check that F7
// runs in a text box.
//
//   SpellChecker spelling(programDir);           // CUSTOM.DIC lives in the program folder
//   enableSpellCheckKey(notes, spelling, [&](const SpellCheckResult& r) { if (r.changed) save(); });
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace q::ui {

// A word of a text: where it starts and how many characters it takes.
struct WordSpan {
    qsizetype start = 0;
    qsizetype length = 0;
};

// The first word of the text at or after from. A word is a run of letters and digits, with an apostrophe inside it
// ("don't", "O'Brien"); hyphens, full stops and every other sign part words. Words in capitals and words with
// digits are words like any other.
std::optional<WordSpan> nextWord(const QString& text, qsizetype from);

// Hunspell with the en_AU dictionary and the user dictionary "CUSTOM.DIC". The dictionary is read on first use,
// so a checker costs nothing until someone checks a text; one that cannot be read says why in problem() and finds
// every word unknown.
class SpellChecker {
public:
    // The user dictionary lives in userFolder (empty: words added last only until the program ends). The
    // dictionary is looked for in dictionaryFolder, or in the system's folder when that is empty, as en_AU.aff
    // and en_AU.dic, or ENGLISH.aff and ENGLISH.dic, in any letter case.
    explicit SpellChecker(const QString& userFolder, const QString& dictionaryFolder = {});
    ~SpellChecker();
    SpellChecker(const SpellChecker&) = delete;
    SpellChecker& operator=(const SpellChecker&) = delete;

    // The folder where the system keeps its dictionaries.
    static QString systemDictionaryFolder();
    static inline const QString userDictionaryName = QStringLiteral("CUSTOM.DIC");

    // False when the dictionary could not be read; problem() then says why, for the user.
    bool isReady() const;
    QString problem() const;

    // A word of the dictionary, of the user dictionary, or one ignored for the rest of the run.
    bool isCorrect(const QString& word) const;
    // Up to max words the dictionary offers in its place, best first.
    QStringList suggestions(const QString& word, int max = 10) const;

    // Adds the word to the user dictionary: it is correct from now on, and after a restart. Throws q::Error when
    // the file cannot be written or cannot hold the word.
    void addWord(const QString& word);
    // Takes the word as correct until the program ends.
    void ignoreAll(const QString& word);

    // The user dictionary's file; empty without a user folder.
    QString userDictionaryPath() const;

private:
    struct Engine;
    Engine& engine() const;

    QString userFolder_;
    QString dictionaryFolder_;
    QSet<QString> ignored_;
    mutable std::unique_ptr<Engine> engine_;
};

// What a check did to the text, and whether it went to the end of it or was cancelled.
struct SpellCheckResult {
    bool changed = false;
    bool completed = false;
};

// Checks the text of a QLineEdit, QPlainTextEdit or QTextEdit from its start in the spelling window ("SpellDlg"),
// replacing words in place, and says "Spell check completed." at the end. A dictionary that cannot be read is
// reported and nothing is checked. Any other widget is left alone.
SpellCheckResult checkSpelling(QWidget* edit, SpellChecker& checker);

// Makes F7 in the box run checkSpelling; afterCheck, when given, learns what the check did. A read-only box
// ignores the key. The checker must outlive the box.
void enableSpellCheckKey(
    QWidget* edit, SpellChecker& checker, std::function<void(const SpellCheckResult&)> afterCheck = {});

} // namespace q::ui
