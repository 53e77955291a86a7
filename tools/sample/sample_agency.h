#pragma once
// A made-up agency for development and measurement: properties of every type with their owners, titles,
// listings, appraisals, sales and contracts, and buyers, salespeople, tasks and expenses in proportion. The seed is
// fixed, so the same count makes the same agency; its dates lie around today. It has no users, so the program
// starts without a login.
#include <QString>

namespace q::sample {

// Raised whenever the generator makes different data for the same count, so that cached samples are made again.
constexpr int SampleFormat = 5;

// Makes the data root DIR/root of a program folder and fills it with an agency of `properties` properties, and
// points the workstation settings in DIR/Local Data at it, recorded as checked for this program version. Throws
// q::Error when the data root already holds properties, or when anything cannot be written.
void makeSampleAgency(const QString& programDir, int properties);

// The folder of the data root inside a program folder.
QString sampleDataRoot(const QString& programDir);

} // namespace q::sample
