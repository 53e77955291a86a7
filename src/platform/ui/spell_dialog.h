#pragma once
// The spelling window ("SpellDlg"): walks a text box's words from its start and stops at each one the dictionary
// does not know, showing it in its sentence with up to ten words offered in its place. checkSpelling (spelling.h)
// is the way in; tests reach the window through the prompts.
#include "platform/ui/spelling.h"

#include <QDialog>
#include <QHash>

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;

namespace q::ui {

// The text of a box, as the spelling window reads and changes it.
class SpellTarget {
public:
    virtual ~SpellTarget() = default;
    virtual QString text() const = 0;
    // Replaces part of the text as one edit that the box can undo.
    virtual void replace(qsizetype start, qsizetype length, const QString& with) = 0;
    // Marks part of the text and brings it into view; a length of 0 only places the cursor.
    virtual void select(qsizetype start, qsizetype length) = 0;
    virtual qsizetype cursor() const = 0;

    // The target of a QLineEdit, QPlainTextEdit or QTextEdit; nullptr for any other widget.
    static std::unique_ptr<SpellTarget> of(QWidget* edit);
};

class SpellDialog : public QDialog {
    Q_OBJECT
public:
    SpellDialog(SpellTarget& target, SpellChecker& checker, QWidget* parent = nullptr);

    // Moves on to the next unknown word, making the Change All replacements on the way; false at the end.
    bool findNext();

    // The unknown word shown, and what is offered in its place.
    const QString& word() const { return word_; }
    QStringList suggestions() const;
    // A word of the text was replaced.
    bool changed() const { return changed_; }
    // Where the box's cursor stood when the check began, moved along with the replacements before it.
    qsizetype home() const { return home_; }

private:
    void ignore();
    void ignoreAll();
    void add();
    void change();
    void changeAll();
    void advance();
    void replace(qsizetype start, qsizetype length, const QString& with);
    void showWord(const QString& text);
    void updateButtons();

    SpellTarget& target_;
    SpellChecker& checker_;
    QString word_;
    WordSpan span_;
    qsizetype next_ = 0; // where the search goes on
    qsizetype home_ = 0;
    bool changed_ = false;
    QHash<QString, QString> changeAll_; // for the rest of this check

    QTextEdit* context_;
    QLineEdit* changeTo_;
    QListWidget* list_;
    QPushButton* changeBtn_;
    QPushButton* changeAllBtn_;
    QPushButton* addBtn_;
};

} // namespace q::ui
