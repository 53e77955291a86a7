#pragma once
// Conditions that the finds of the lists share, each a text with '?' marks and the values bound to them. Typed and
// chosen texts are only ever values: a quote, a SQL word or a column's name in them is searched as text, and a
// LIKE pattern made from them escapes their own '%', '_' and '\'.
//
//     db::Select st(propertyListColumns());
//     narrow(st.from("PROPERTY P"), streetStarts("P.STREET", typed));
#include "platform/base/value.h"
#include "platform/db/select.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace q::mainwindow {

struct Clause {
    QString text; // with '?' marks
    QList<Value> values; // one per mark, in order
    bool isEmpty() const { return text.isEmpty(); }
};

// Adds the clause as one condition (nothing for an empty clause).
db::Select& narrow(db::Select& statement, const Clause& clause);
// The clauses joined by OR or by AND, in parentheses; empty clauses are left out, and none gives an empty clause.
Clause anyOf(const QList<Clause>& clauses);
Clause allOf(const QList<Clause>& clauses);

// The clause marked as true for few rows (unlikely()): for a condition on a table joined to the list's that no
// index serves, so that the planner reads that table first and looks the list's rows up, rather than walk the
// whole list in the order of its index and look each row's joined row up.
Clause rare(const Clause& clause);

// LIKE patterns of a text whose own wildcards stand for themselves: "text%", "%text%", and the text itself.
QString likeStart(const QString& text);
QString likeAnywhere(const QString& text);
QString likeWhole(const QString& text);
// "field LIKE ? ESCAPE '\'" with the pattern.
Clause like(const QString& field, const QString& pattern);
Clause notLike(const QString& field, const QString& pattern);

// The field begins with the text in lower case, in upper case or as typed (the street finds). On a field that a
// case-insensitive index serves, the three are also held to that index's range of the text, which they all lie
// in, so that the index finds the rows.
Clause streetStarts(const QString& field, const QString& text);
// N."NAME 1" or N."NAME 2" begins with the surname in upper case or as typed (alias N); each held to its
// case-insensitive index's range, as the street is.
Clause surnameStarts(const QString& surname, const QString& alias = QStringLiteral("N"));
// The suburb rule of the lists: UPPER(field) equals the suburb in upper case for WEMBLEY and CANNINGTON, and
// begins with it otherwise; held to a case-insensitive index's value or range of the suburb too. A suburb that
// finds few rows (one a buyer wants) has its range rated so (see upperStarts).
Clause suburbIs(const QString& field, const QString& suburb, bool few = false);
bool isExactSuburb(const QString& upperSuburb);
// UPPER(field) begins with the text in upper case; held to a case-insensitive index's range of the text too. A
// typed beginning that finds few rows (a street) rates its range so, as streetStarts does, so that the index
// finds the rows before one of a date window.
Clause upperStarts(const QString& field, const QString& text, bool typed = false);
// The field holds every item, or one of them, anywhere (categories, preferred suburbs and styles).
Clause holdsAll(const QString& field, const QStringList& items);
Clause holdsAny(const QString& field, const QStringList& items);
// One of the fields equals the key (a branch or a representative in the agency fields).
Clause oneOfIs(const QStringList& fields, const Value& key);
// A plan held in CYCLE DESCRIPTION, ACTION PLAN 1 or ACTION PLAN 2 of the activity row (alias), compared in
// upper case.
Clause planIs(const QString& alias, const QString& upperPlan);

// An address typed as "12 Smith Street" or "3/12 Smith Street", in its parts: the number is the text before the
// first blank, the street the text after it (at most 200 characters), and an address without a blank is all
// street, with an empty number; a number holding "/" has the unit before it (a number after "/" at most 15
// characters). Unit and number are right-aligned in 10 characters, as they are stored.
struct EnteredAddress {
    QString unit; // empty when the address has none
    QString number;
    QString street;
};
EnteredAddress splitEnteredAddress(const QString& address);
// P.NUMBER, and P.UNIT when a unit was given, equal the padded parts.
Clause numberIs(const EnteredAddress& address, const QString& alias = QStringLiteral("P"));

} // namespace q::mainwindow
