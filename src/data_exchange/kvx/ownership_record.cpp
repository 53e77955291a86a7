#include "data_exchange/kvx/ownership_record.h"

#include "data_exchange/feeds/feed_text.h"
#include "data_exchange/feeds/record_fields.h"

namespace q::data_exchange {

using namespace kvx_ownership;

QString ReorderOwnerName(const QString& name)
{
    for (const char* word : {"PTY", "LTD", "LIMITED", "STATE", "CLUB ", "HOUSING ", "TRUSTEES ", "CHURCH "})
        if (name.contains(QLatin1String(word)))
            return name;
    const qsizetype blank = name.lastIndexOf(u' ');
    if (blank < 0)
        return name + QStringLiteral(", ");
    return name.mid(blank + 1) + QStringLiteral(", ") + name.left(blank).trimmed();
}

std::optional<QString> kvxLandArea(const QString& field)
{
    if (!given(field))
        return std::nullopt;
    QString value = field;
    if (const qsizetype m = value.indexOf(u'M'); m >= 0)
        value = value.left(m);
    if (const qsizetype h = value.indexOf(u'H'); h >= 0) {
        bool ok = false;
        const double hectares = value.left(h).trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
        value = QString::number(hectares * 10000, 'g', 15);
    }
    return value;
}

void prepareKvxOwnershipRecord(FeedRecord& r)
{
    // The derived slots hold what is derived here only, even when a line of the file reaches them.
    r.setSlot(Folio, QString());
    r.setSlot(Mobile, QString());
    for (int slot = Owner1; slot <= Owner4; ++slot)
        r.setSlot(slot, QString());
    if (const QString field = r.slot(Volume); !field.isEmpty()) {
        const qsizetype blank = field.indexOf(u' ');
        r.setSlot(Volume, blank < 0 ? QString() : field.left(std::min<qsizetype>(blank, 80)));
        r.setSlot(Folio, blank < 0 ? field.left(20) : field.mid(blank + 1, 20));
    }
    const QString plan = r.slot(Plan);
    r.setSlot(Plan, plan.left(std::max<qsizetype>(plan.indexOf(u' '), 0)));

    // Name words, then the type: the first one or two words are the name, and only a type that is then one word
    // is written out, so a street of three or more name words keeps its abbreviation.
    if (const QString street = r.slot(Street); street.contains(u' ')) {
        const qsizetype blank = street.indexOf(u' ');
        QString name = street.left(blank);
        QString type = street.mid(blank + 1, 50);
        if (const qsizetype next = type.indexOf(u' '); next >= 0) {
            name += u' ' + type.left(next);
            type = type.mid(next + 1, 50);
        }
        r.setSlot(Street, name + u' ' + ExpandStreetType(type));
    }

    // Owners are given names then surname, separated by commas; a fifth is dropped, an empty piece names nobody.
    const QStringList owners = r.slot(Owners).split(u',');
    int slot = Owner1;
    for (const QString& piece : owners) {
        const QString owner = piece.trimmed();
        if (owner.isEmpty())
            continue;
        if (slot > Owner4)
            break;
        r.setSlot(slot++, ReorderOwnerName(owner));
    }

    if (!r.slot(Phones).isEmpty()) {
        QString home = fromFirstDigit(r.slot(Phones));
        if (const qsizetype br = home.indexOf(QStringLiteral("<BR>")); br >= 0) {
            r.setSlot(Mobile, fromFirstDigit(home.mid(br + 4)));
            home = home.left(br);
        }
        r.setSlot(Phones, home.trimmed());
    }
}

QStringList kvxOwnershipReportLine(const FeedRecord& r)
{
    return {r.slot(Unit), r.slot(Number), r.slot(Street), r.slot(Suburb), r.slot(SaleDate), r.slot(SalePrice),
        r.slot(Owner1), r.slot(Owner2)};
}

KvxPhotoIds kvxPhotoIds(const FeedRecord& r)
{
    if (!given(r.slot(PhotoCount)) || !given(r.slot(PhotoId)))
        return {};
    bool ok = false;
    const int count = r.slot(PhotoCount).toInt(&ok);
    if (!ok || count < 1)
        return {};
    return {count, r.slot(PhotoId)};
}

} // namespace q::data_exchange
