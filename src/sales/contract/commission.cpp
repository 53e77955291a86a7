#include "sales/contract/commission.h"

#include "platform/base/error.h"
#include "platform/db/dataset.h"

#include <limits>

namespace q::sales {

namespace {

Money amount(const db::DataSet& sett, const char* field)
{
    return sett.value(QLatin1String(field)).toMoney();
}

__extension__ typedef __int128 Wide;

// a × b / c in units of money, half to even; nullopt when money cannot hold the answer.
std::optional<Money> scaled(int64_t a, int64_t b, int64_t c)
{
    const Wide product = static_cast<Wide>(a) * b;
    Wide quotient = product / c;
    const Wide remainder = product % c;
    const Wide twice = (remainder < 0 ? -remainder : remainder) * 2;
    if (twice > c || (twice == c && (quotient % 2) != 0))
        quotient += product < 0 ? -1 : 1;
    if (quotient > std::numeric_limits<int64_t>::max() || quotient < std::numeric_limits<int64_t>::min())
        return std::nullopt;
    return Money::fromUnits(static_cast<int64_t>(quotient));
}

// The message of a percentage that cannot be read, with the number as it would be typed.
Error notANumber(const QString& text)
{
    return Error(QStringLiteral("'%1' is not a valid number.").arg(text));
}

} // namespace

CompanyTotals companyTotals(const CommissionFigures& f)
{
    CompanyTotals t;
    t.COMPANYG = f.grossSelling - (f.conjunctionFee + f.conjunctionFee1 + f.referral + f.groupFee);
    t.COMPANYN = t.COMPANYG - (f.rep1 + f.rep2 + f.rep3 + f.rep4);
    return t;
}

CommissionFigures commissionFigures(const db::DataSet& sett)
{
    CommissionFigures f;
    f.grossSelling = amount(sett, "GROSS SELLING");
    f.conjunctionFee = amount(sett, "CONJUNCTION FEE");
    f.conjunctionFee1 = amount(sett, "CONJUNCTION FEE1");
    f.referral = amount(sett, "REF");
    f.groupFee = amount(sett, "COMCB");
    f.rep1 = amount(sett, "REP1");
    f.rep2 = amount(sett, "REP2");
    f.rep3 = amount(sett, "REP3");
    f.rep4 = amount(sett, "REP4");
    return f;
}

void applyCompanyTotals(db::DataSet& sett)
{
    const CompanyTotals t = companyTotals(commissionFigures(sett));
    if (!sett.isEditing())
        sett.edit();
    sett.setValue(QStringLiteral("COMPANYG"), t.COMPANYG);
    sett.setValue(QStringLiteral("COMPANYN"), t.COMPANYN);
}

Money percentOf(const Money& percent, const Money& base)
{
    if (const std::optional<Money> m = scaled(base.units(), percent.units(), 100 * Money::scale))
        return *m;
    QString typed = percent.toString(4);
    while (typed.endsWith(u'0'))
        typed.chop(1);
    if (typed.endsWith(u'.'))
        typed.chop(1);
    throw notANumber(typed);
}

Money readPercent(const QString& text)
{
    QString t = text.trimmed();
    if (t.endsWith(u'%'))
        t.chop(1);
    bool ok = false;
    const Money m = Money::parse(t, &ok);
    if (!ok || t.contains(u'$'))
        throw notANumber(text.trimmed());
    return m;
}

Money deductionAmount(const Money& percent, const Money& gross)
{
    return percentOf(percent, gross).rounded(2);
}

std::optional<Money> readDeduction(const QString& text)
{
    QString t;
    for (QChar ch : text)
        if (ch != u'$' && ch != u',' && !ch.isSpace())
            t.append(ch);
    if (t.isEmpty() || t == QLatin1String("0"))
        return std::nullopt;
    bool ok = false;
    const Money m = Money::parse(t, &ok);
    if (!ok)
        throw Error(QStringLiteral("'%1' is not a valid amount.").arg(text.trimmed()));
    return m;
}

NetAmount netAfterDeduction(const Money& gross, const std::optional<Money>& deduction)
{
    if (!deduction)
        return {gross, false};
    if (gross > Money())
        return {gross - *deduction, false};
    return {Money(), true};
}

NetAmount netByPercent(const Money& gross, const Money& percent)
{
    if (gross > Money())
        return {percentOf(percent, gross), false};
    return {Money(), true};
}

const std::array<RepresentativeRow, 4>& representativeRows()
{
    static const std::array<RepresentativeRow, 4> rows {{
        {"Listing rep #1", "REP1G", "REP1", "VENREP", "REPID", "AGENTID", 1, "P3", "P21", "Edit1", "p5", true},
        {"Listing rep #2", "REP3G", "REP3", "VENREP1", "LISTREP1", "LISTAGENT1", 9, "p17", "P22", "Edit6", "p19", true},
        {"Selling rep #1", "REP4G", "REP4", "PURREP", "SELLREPID", "SELLAID", 2, "p18", "P23", "Edit9", "p20", false},
        {"Selling rep #2", "REP2G", "REP2", "PURREP1", "SELLREP1", "SELLAGENT1", 10, "P4", "P24", "Edit2", "p6", false},
    }};
    return rows;
}

const std::array<PercentageBox, 12>& percentageBoxes()
{
    static const std::array<PercentageBox, 12> boxes {{
        {"P1", "SALE", "GROSS SELLING", true},
        {"P2", "GROSS SELLING", "CONJUNCTION FEE"},
        {"p16", "GROSS SELLING", "CONJUNCTION FEE1"},
        {"p7", "GROSS SELLING", "COMCB"},
        {"P3", "COMPANYG", "REP1G"},
        {"p17", "COMPANYG", "REP3G"},
        {"p18", "COMPANYG", "REP4G"},
        {"P4", "COMPANYG", "REP2G"},
        {"p5", "REP1G", "REP1"},
        {"p19", "REP3G", "REP3"},
        {"p20", "REP4G", "REP4"},
        {"p6", "REP2G", "REP2"},
    }};
    return boxes;
}

QString grossMissingMessage(bool listing, bool fromDeductionBox)
{
    if (listing)
        return QStringLiteral("You must establish a Gross Fee for the listing rep first");
    return fromDeductionBox ? QStringLiteral("You must establish a Gross Fee for the Selling rep first")
                            : QStringLiteral("You must establish a Gross Fee for the selling rep first");
}

} // namespace q::sales
