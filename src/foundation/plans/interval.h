#pragma once
// The timing of an action-plan step ("2 WEEKS", "3 MONTHS") as a date. The start-up turns each step's CONTACT into
// its offset from day zero, and the diary dates a plan's tasks from the plan's start with the same rule.
#include <QDate>
#include <QString>

namespace q::foundation {

// The start date plus n days for a text holding DAY, 7n for WEEK, 30n for MONTH, 365n for YEAR, where n is the
// whole number before the text's first blank. The words are tested in that order on the upper-cased text and the
// last one found decides. Day zero when none of them occurs. Throws q::Error when a word occurs and the text before
// the first blank (all of it, when there is no blank) is not a whole number.
QDate IntervalToDate(const QString& timing, const QDate& start);

} // namespace q::foundation
