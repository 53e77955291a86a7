#pragma once
// What a field's instruction says, as a word processor reads it: the field's kind, the column it names, its
// switches (\b, \f, \* case, \# number picture, \@ date picture), and the comparison of an IF field. Pure
// functions of text, so that each rule can be checked on its own.
#include <QList>
#include <QString>
#include <QStringList>

namespace q::office::fields {

// One word of an instruction: quoted text (quotes dropped, \" and \\ inside read as the character) or a bare word.
// A switch ("\b", "\*") is a word of its own.
struct Token {
    QString text;
    bool quoted = false;
    bool isSwitch() const { return !quoted && text.startsWith(u'\\'); }
};

// An instruction as the field holds it: literal text, and the values of fields nested in it. A nested value is
// always a word or part of one, whatever blanks or quotes it holds, and an empty one still counts as a word.
struct Piece {
    QString text;
    bool isValue = false;
};
QList<Token> tokenize(const QList<Piece>& instruction);
QList<Token> tokenize(const QString& instruction);

// The kind of a field, in upper case ("MERGEFIELD", "NEXT", "IF"); empty when the instruction is empty.
QString kind(const QString& instruction);

struct Switches {
    QString before; // \b: text put before a value that is not empty
    QString after; // \f: text put after it
    QString textCase; // \*: "UPPER", "LOWER", "CAPS", "FIRSTCAP"; other \* formats are ignored
    QString numberPicture; // \#
    QString datePicture; // \@
};

struct MergeField {
    QString name; // the column as the field names it
    QStringList words; // the words after the name up to the first switch (for a name with blanks left unquoted)
    Switches switches;
};
// Reads "MERGEFIELD name switches" (the kind word included).
MergeField parseMergeField(const QString& instruction);

// The value as the switches show it: the pictures first, then the case, then the text before and after.
QString applySwitches(const QString& value, const Switches& switches);

// A number under a numeric picture such as "$#,##0.00" or "#,##0;(#,##0)"; a value that is no number comes back
// as it is.
QString formatNumber(const QString& value, const QString& picture);
// A date or time under a date picture such as "d MMMM yyyy" or "h:mm am/pm"; a value that is no date comes back as
// it is. Values are read in the forms the data files write ("05 March 2004", "2:30 PM", "05/03/2004").
QString formatDate(const QString& value, const QString& picture);

// An IF field: "IF expression operator expression true-text false-text", with the values of its nested fields in
// place. Numbers compare as numbers, other text as text (case counts); = and <> take * and ? in the second
// expression as wildcards. Answers the chosen text.
QString evaluateIf(const QList<Piece>& instruction);

} // namespace q::office::fields
