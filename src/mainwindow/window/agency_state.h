#pragma once
// Which members' data service serves the agency, by the state its agency row names. The start-up of the main
// window and the scheduled update decide by it which downloads they offer.
#include <QString>

namespace q::mainwindow {

enum class DataService {
    Qorva, // the institute's own service: the KVX downloads are put away
    Kvx, // the KVX service's state: the institute's downloads and its web, market-analysis and map buttons go
    Either, // a state that names neither: both are offered
};

// STATE, upper-cased, tested as substrings. The KVX state is tested first and alone, because its name written
// out ("NEW SOUTH WALES") holds the letters of the other ("WA"). An empty state is the institute's.
DataService serviceOfState(const QString& state);

} // namespace q::mainwindow
