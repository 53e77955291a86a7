#include "documents/reports/report_rules.h"

#include "documents/record_rows.h"
#include "foundation/text/strings.h"
#include "mainwindow/pictures/picture_files.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"

#include <memory>
#include <optional>

namespace q::documents {

QString displayAddress(const report::Row& property, const QString& separator)
{
    const QString number = foundation::UnpadNumber(property.text(QStringLiteral("NUMBER")));
    const QString unit = foundation::UnpadNumber(property.text(QStringLiteral("UNIT")));
    const QString street = property.text(QStringLiteral("STREET"));
    return (unit.isEmpty() ? number : unit + u'/' + number) + separator + street;
}

QString listAddress(const report::Row& property, const QString& separator)
{
    return displayAddress(property, separator).toUpper();
}

QString pictureAddress(const report::Row& property)
{
    // CleanSuburb keeps the blank before the state it cuts off.
    return (displayAddress(property) + QStringLiteral(", ")
        + trimTrailingBlanks(foundation::CleanSuburb(property.text(QStringLiteral("SUBURB")))))
        .toUpper();
}

QString factSheetAddress(const report::Row& property, bool streetWhenRural)
{
    if (streetWhenRural && upperAscii(property.text(QStringLiteral("PROPTYPE"))) == u"RURAL")
        return property.text(QStringLiteral("STREET"));
    return displayAddress(property) + u' ' + property.text(QStringLiteral("SUBURB"));
}

QString featureCode(const report::Row& property)
{
    static const std::pair<const char*, const char*> codes[] = {{"FAMILY", "F"}, {"GAMES", "G"}, {"STUDY", "S"},
        {"POOL", "P"}, {"DINING", "D"}, {"LOUNGE", "L"}, {"LDINING", "L/D"}};
    QString code;
    for (const auto& [field, letter] : codes)
        code += property.flag(QLatin1String(field)) ? QLatin1String(letter) : QLatin1String(" ");
    return code;
}

QString currencyText(const Value& amount, bool symbolAgainst, int decimals)
{
    if (amount.isNull())
        return {};
    const Money m = amount.toMoney();
    if (!symbolAgainst)
        return m.format(QStringLiteral("$"), decimals);
    const QString digits = m.format(QString(), decimals);
    return digits.startsWith(u'-') ? QStringLiteral("-$") + digits.mid(1) : QStringLiteral("$") + digits;
}

bool isSetAmount(const Value& amount)
{
    return !amount.isNull() && !amount.toMoney().isZero();
}

QString priceOrRange(const report::Row& property, const Value& single, bool symbolAgainst)
{
    const Value low = property.value(QStringLiteral("PRICELOW"));
    const Value high = property.value(QStringLiteral("PRICEHIGH"));
    if (low.isNull() || high.isNull())
        return currencyText(single, symbolAgainst);
    return currencyText(low, symbolAgainst) + QStringLiteral(" - ") + currencyText(high, symbolAgainst);
}

Value currentPrice(const report::Row& property)
{
    const Value reduction = property.value(QStringLiteral("REDUCTION"));
    return isSetAmount(reduction) ? reduction : property.value(QStringLiteral("LIST"));
}

QString presentItems(const QList<std::pair<QString, bool>>& items)
{
    QStringList present;
    for (const auto& [word, has] : items)
        if (has)
            present << word;
    return present.join(QStringLiteral(", "));
}

report::Band titleBand(const QString& title, const ReportInput& in, const QString& printed, const QString& dateForm)
{
    using namespace q::report;
    // The date takes what it needs, the title the rest: a long title is not cut to half the line.
    return Band {
        Line {text(title).size(16).bold(), text(printed + in.today.toString(dateForm)).width(55_mm).right().bottom()},
        Line {text(in.agency.text(QStringLiteral("AGENT"))).size(11).bold()}}
        .spaceBelow(3_mm);
}

report::Mm pixels(int n)
{
    return report::Mm(n * 25.4 / 96);
}

report::ImageFn reportPicture(const ReportInput& in, QSize box, const QString& pictureField)
{
    auto files = std::make_shared<FileLookup>();
    const QString root = in.NetDrive;
    const QString fallback = joinPath(in.ImagesDir, QStringLiteral("default.jpg"));
    // Twice the screen box: sharp enough on paper, and a book of a few hundred pictures stays small.
    const QSize decoded = box * 2;
    // default.jpg is read once: every row without a picture of its own shares it, on the pages too.
    auto standIn = std::make_shared<std::optional<QImage>>();
    return [files, root, fallback, decoded, pictureField, standIn](const report::Row& row) {
        if (const QString path = files->underRoot(row.text(pictureField), root); !path.isEmpty())
            if (QImage own = mainwindow::readPicture(path, decoded); !own.isNull())
                return own;
        if (!standIn->has_value()) {
            const QString path = files->file(fallback);
            *standIn = path.isEmpty() ? QImage() : mainwindow::readPicture(path, decoded);
        }
        return **standIn;
    };
}

} // namespace q::documents
