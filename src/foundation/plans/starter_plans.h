#pragma once
// The action plans a new data root starts with: APPRAISAL, LISTING, UNDER OFFER and SALE, kept as readable text in
// the program folder ("resources/plans.txt"), so that the office can read and change what a new agency gets.
#include <QList>
#include <QString>

namespace q::db {
class Database;
}

namespace q::foundation {

struct StarterStep {
    QString contact; // the timing, "2 WEEKS"
    QString action; // the kind of task, "Phone"
    QString letter; // a document of the letters folder, or empty
    QString activity; // the text of the task in the diary
    QString owner; // the role responsible, "Listing representative"
};

struct StarterPlan {
    QString name; // upper case
    QList<StarterStep> steps;
};

// The file of the shipped plans in a program folder.
QString shippedPlansFile(const QString& programDir);

// The plans of such a file: a line "[NAME]" opens a plan, each further line is a step of five fields separated by
// "|" (timing, kind, document, text, person responsible), blank lines and lines that start with ";" are passed
// over. Throws q::Error naming the line for a step outside a plan or without its five fields, and for a timing
// that cannot be read.
QList<StarterPlan> readStarterPlans(const QString& path);

// Adds the plans to `cyclename` and `cycle`, each step with its offset in days as SEQUENCE, in one transaction. A
// plan whose name the data root has already is left as the agency keeps it. Answers the names added.
QStringList addStarterPlans(db::Database& shared, const QList<StarterPlan>& plans);

} // namespace q::foundation
