#pragma once
// The contract filters of the Management panel's commission items: "YES", "NO" or empty for no filter. What they
// select is settlement_register_figures.h's contractFilterClause.
#include <QString>

namespace q::sales {

struct ContractFilter {
    QString unsettledOnly;
    QString conditionalOnly;
};

} // namespace q::sales
