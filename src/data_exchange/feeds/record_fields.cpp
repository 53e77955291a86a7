#include "data_exchange/feeds/record_fields.h"

#include <QHash>

namespace q::data_exchange {

QString propertyTypeWord(const QString& letter, bool rural)
{
    static const QHash<QString, QString> words {{QStringLiteral("H"), QStringLiteral("HOUSE")},
        {QStringLiteral("V"), QStringLiteral("VILLA")}, {QStringLiteral("D"), QStringLiteral("DUPLEX")},
        {QStringLiteral("T"), QStringLiteral("TRIPLEX")}, {QStringLiteral("U"), QStringLiteral("UNIT")},
        {QStringLiteral("L"), QStringLiteral("VACANT LAND")}};
    if (const auto it = words.constFind(letter); it != words.constEnd())
        return *it;
    if (rural && letter == u"F")
        return QStringLiteral("FARM");
    if (rural && letter == u"M")
        return QStringLiteral("MARKET GARDEN");
    return letter;
}

QString correctedStreet(const QString& street)
{
    static const std::pair<const char*, const char*> corrections[]
        = {{"CORINTHIAN", "CORINTHIAN ROAD"}, {"RIVERTON", "RIVERTON DRIVE"}, {"TRIBUTE", "TRIBUTE STREET"},
            {"MARJORIE A", "MARJORIE AVENUE"}, {"BARBICAN S", "BARBICAN STREET"}};
    QString s = street;
    for (const auto& [part, whole] : corrections)
        if (s.contains(QLatin1StringView(part)))
            s = QString::fromLatin1(whole);
    return s;
}

VolumeFolio splitVolumeFolio(const QString& field)
{
    const qsizetype slash = field.indexOf(u'/');
    if (slash < 0)
        return {QString(), field.left(20)};
    return {field.left(std::min<qsizetype>(slash, 80)), field.mid(slash + 1, 20)};
}

QString fixedLandArea(const QString& area, bool newProperty)
{
    const qsizetype dot = area.indexOf(u'.');
    if (dot < 0)
        return newProperty ? area + QStringLiteral(".00") : area;
    return area.left(dot) + u'.' + area.mid(dot + 1, 2).leftJustified(2, u'0');
}

bool landAreaReplaceable(const QString& stored)
{
    return stored.contains(QStringLiteral(".00")) || !stored.contains(u'.');
}

QString beforeBlank(const QString& text)
{
    const qsizetype blank = text.indexOf(u' ');
    return blank < 0 ? text : text.left(blank);
}

QString fromFirstDigit(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i).isDigit())
            return text.mid(i);
    return text;
}

bool given(const QString& field)
{
    return !field.isEmpty() && field != u"0";
}

bool isNilOrEmpty(const Value& stored)
{
    const QString t = stored.toText();
    return t.isEmpty() || t == u"nil";
}

} // namespace q::data_exchange
