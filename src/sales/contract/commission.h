#pragma once
// The split of a sale's commission, as functions of the figures on exact money: the gross commission less the
// conjunctional agents, the group or franchise fee and the referral fee is the company's gross; less the four
// representatives' nets it is the company's net. The contract window collects the figures and stores what these
// answer.
#include "platform/base/money.h"

#include <QString>

#include <array>
#include <optional>

namespace q::db {
class DataSet;
}

namespace q::sales {

// The figures of the rule, as the sale record holds them; an empty amount counts as 0.
struct CommissionFigures {
    Money grossSelling; // GROSS SELLING
    Money conjunctionFee, conjunctionFee1; // CONJUNCTION FEE, CONJUNCTION FEE1
    Money referral; // REF
    Money groupFee; // COMCB
    Money rep1, rep2, rep3, rep4; // the nets REP1 to REP4
};

struct CompanyTotals {
    Money COMPANYG, COMPANYN;
};

// The company totals rule. VENDOR CONTRIBUTION and GST take no part.
CompanyTotals companyTotals(const CommissionFigures& f);

// The figures of a sale record's current row, and the rule applied to it: COMPANYG and COMPANYN set in its edit
// buffer (the row is put into edit; the caller posts).
CommissionFigures commissionFigures(const db::DataSet& sett);
void applyCompanyTotals(db::DataSet& sett);

// `percent` per cent of `base`, exact to the four decimals of money (half to even), unrounded to cents. Throws
// q::Error, as for a percentage that is no number, when money cannot hold the answer.
Money percentOf(const Money& percent, const Money& base);

// A percentage as typed: "40", "2.125", " 7.5 %". Throws q::Error for a text that is no number.
Money readPercent(const QString& text);

// A deduction percentage of a representative's gross, as the deduction box shows it: rounded to cents.
Money deductionAmount(const Money& percent, const Money& gross);

// A deduction as typed or shown ("$ 1,234.60", "$300", "300"): the currency symbol, blanks and commas are
// dropped. Empty, "0" and "$ 0" mean no deduction (nullopt). Throws q::Error for a text that is no amount.
std::optional<Money> readDeduction(const QString& text);

// A representative's net after a deduction. No deduction makes the net the gross. A deduction from a gross that
// is not above 0 gives 0 and `grossMissing`.
struct NetAmount {
    Money net;
    bool grossMissing = false;
};
NetAmount netAfterDeduction(const Money& gross, const std::optional<Money>& deduction);
// A net percentage of the gross: the same, 0 and `grossMissing` when the gross is not above 0.
NetAmount netByPercent(const Money& gross, const Money& percent);

// The four representative rows of "Sales details", in screen order, with their fields and boxes.
struct RepresentativeRow {
    const char* caption; // "Listing rep #1"
    const char* gross; // REP1G
    const char* net; // REP1
    const char* rep; // the sett field of the representative: VENREP
    const char* agencyRep; // the agency row's field: REPID
    const char* agencyAgent; // the agency row's field of the slot's agency: AGENTID
    int tag; // the party slot: 1, 9, 2, 10
    const char* shareBox; // P3: the share of the company gross
    const char* deductionPercentBox; // P21
    const char* deductionBox; // Edit1
    const char* netPercentBox; // p5
    bool listing; // which message a missing gross gives
};
const std::array<RepresentativeRow, 4>& representativeRows();

// The percentage boxes of the amounts: each sets its target to the percentage of its base.
struct PercentageBox {
    const char* box;
    const char* base; // a sett field, or SALE of the property
    const char* target;
    bool baseIsPropertySale = false;
};
const std::array<PercentageBox, 12>& percentageBoxes();

// "You must establish a Gross Fee for the listing rep first", or "... selling rep ...".
QString grossMissingMessage(bool listing, bool fromDeductionBox = false);

} // namespace q::sales
