#pragma once
// Which sale contracts a commission report of the Management panel covers. Each filter is "YES", "NO" or empty,
// stored as it stands; empty is no filter. The reports' statements say what each value selects.
#include <QString>

namespace q::sales {

struct ContractFilter {
    QString UnsettledOnly; // "YES": only unsettled contracts; "NO": only settled ones
    QString ConditionalOnly; // "YES": only conditional contracts; "NO": only unconditional ones
    bool operator==(const ContractFilter&) const = default;
};

} // namespace q::sales
