#pragma once
// The preparations of a record's fields that the valuer-general and ownership downloads share: the property type
// letter as its word, the fixed street corrections, the volume and folio of a title, the land area's decimals.
#include "platform/base/value.h"

#include <QString>

namespace q::data_exchange {

// "H" HOUSE, "V" VILLA, "D" DUPLEX, "T" TRIPLEX, "U" UNIT, "L" VACANT LAND; with `rural`, also "F" FARM and "M"
// MARKET GARDEN (the ownership feed). Any other value comes back as it is.
QString propertyTypeWord(const QString& letter, bool rural);

// The fixed corrections of streets that the valuer-general's files write short: a street holding "CORINTHIAN"
// is "CORINTHIAN ROAD", "RIVERTON" "RIVERTON DRIVE", "TRIBUTE" "TRIBUTE STREET", "MARJORIE A" "MARJORIE AVENUE",
// "BARBICAN S" "BARBICAN STREET"; stored addresses rely on them.
QString correctedStreet(const QString& street);

// Volume and folio of a field "1234/567": the volume before the first "/" (at most 80 characters) and the folio
// after it (at most 20). Without a "/", no volume and the first 20 characters as the folio.
struct VolumeFolio {
    QString volume, folio;
};
VolumeFolio splitVolumeFolio(const QString& field);

// A land area with its decimals fixed: the part before ".", then "." and the next two characters padded with "0"
// ("812.5" gives "812.50"); without a ".", the text as it is, or with ".00" when `newProperty`.
QString fixedLandArea(const QString& area, bool newProperty);
// Whether a stored LAND AREA gives way to the record's: when it holds ".00" or no "." at all.
bool landAreaReplaceable(const QString& stored);

// The text before its first blank; the whole text when it has none (a bare date or plan stays what it is).
QString beforeBlank(const QString& text);
// The text from its first digit to its end; the whole text when it holds no digit.
QString fromFirstDigit(const QString& text);
// Whether a field holds a value: it is neither empty nor "0", which the feeds write for none.
bool given(const QString& field);
// A stored detail that a record may fill: empty, or the text "nil" that the services write for none.
bool isNilOrEmpty(const Value& stored);

} // namespace q::data_exchange
