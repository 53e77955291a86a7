#pragma once
// The lists of the main window and what each shows.
#include <QList>
#include <QString>
#include <QStringList>

namespace q::mainwindow {

// The five lists; each has its own query (Properties `QueryProperty`, Appraisals `Queryappraisal`, Owners
// `QueryOwners`, Contacts `QueryBuyers`, Tasks `ALLtasks`).
enum class ListKind { Properties, Appraisals, Owners, Contacts, Tasks };

// What a list's rows stand for: property IDs or people's NAMEIDs.
enum class Subject { Properties, People };
Subject subjectOf(ListKind kind);
// The field that holds a row's record: ID, or NAMEID for the people lists.
QString keyFieldOf(ListKind kind);

// One column of a list grid after the mark column.
struct ListColumn {
    QString title;
    QString field; // shown field; ADDRESS is calculated
    int width = 0; // pixels; 0 sizes to the title
    bool right = false;
    QStringList sortFields; // what a header click orders by; the field itself when empty
    bool link = false; // shown as an e-mail link
    bool twoLines = false; // "Names": NAME 1 over NAME 2
    QStringList orderFields() const { return sortFields.isEmpty() ? QStringList {field} : sortFields; }
    bool operator==(const ListColumn&) const = default;
};

// The columns of a list as the window's definition gives them. The contact list's columns 2 to 5 change with
// the fill (buyersColumns).
QList<ListColumn> listColumns(ListKind kind);
QList<ListColumn> buyersColumns();

} // namespace q::mainwindow
