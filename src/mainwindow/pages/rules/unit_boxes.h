#pragma once
// The unbound unit boxes of the detail pages: floor area in square metres and squares (`housesqm1`..`housesqm3`,
// `housesq1`..`housesq3`, one pair per page), land area in square metres, hectares and acres (`land`, `hecland`,
// `acrland`), rainfall in millimetres and inches (`rain`, `rain2`), and the areas cropped and fallow in hectares
// and acres (`crop`, `crop2`, `fallow`, `fallow2`). Typing in one rewrites the boxes linked to it; leaving a group
// after an edit stores its figure.
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace q::mainwindow {

// The objectNames of the fifteen unit boxes.
const QStringList& unitBoxNames();

// The key a person typed into a unit box: digits, "." and backspace are taken; anything else is refused with
// "You can only enter numbers into this field".
bool isUnitKey(const QString& typed);

// A unit box's text as a number: thousands separators are dropped, blanks at either end ignored. Throws q::Error
// naming the text when it is no number. An empty text is none.
std::optional<double> unitNumber(const QString& text);

// A figure as the unit boxes show it while a person types: thousands separators and four decimals (250,000.0000).
QString unitText(double value);

// What typing `text` into the box named `box` writes into its linked boxes, as (objectName, text) pairs. An empty
// text changes nothing. Throws q::Error when the text is no number.
QList<QPair<QString, QString>> linkedUnitTexts(const QString& box, const QString& text);

// The group a unit box belongs to: "land", "floor", "crop", "fallow" or "rain".
QString unitGroup(const QString& box);

// What a group stores when it is left after an edit:
// - LAND AREA: the square-metre text as shown, separators included; empty stores none.
std::optional<QString> landAreaValue(const QString& squareMetres);
// - AREA, a field of five characters: the square metres without separators, rounded to the most decimals that
//   fit ("11,148.0000" gives "11148", "123.4567" "123.5"). Throws q::Error when even the whole number is too long.
std::optional<QString> floorAreaValue(const QString& squareMetres);

} // namespace q::mainwindow
