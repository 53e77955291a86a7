#pragma once
// What the detail pages show, as functions of the data: the type page of a property, the activity caption, the
// unit boxes that no field fills, the buyer-needs sheet, the tick lists of categories and the choices of the
// pending-task list. The pages call these and put the results into their boxes.
#include "platform/base/value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace q::mainwindow {

// The pages that only one property type shows.
enum class TypePage { Residential, Business, Commercial, Rural, LifeStyle };

// The type page of a stored PROPTYPE in any letter case; an empty type is residential. Any other text answers
// nullopt: the type pages stay as they were.
std::optional<TypePage> typePageFor(const QString& propType);

// "Activity", or "Activity - 12 King Street" with the number and the proper-cased street of the current property
// once the current person has two properties or more.
QString activityCaption(int propertyRows, const QString& number, const QString& street);

// The text of a UNIT or NUMBER box: the stored right-aligned text without its leading blanks, so that one of blanks
// only reads as none.
QString shownNumber(const QString& stored);

// A number with thousands separators: "1,234.50".
QString groupedNumber(double value, int decimals = 2);

// What one unbound unit box is to show: a text (the empty one clears it), or keep what it shows.
struct BoxText {
    bool keep = false;
    QString text;
    bool operator==(const BoxText&) const = default;
};

// The unit boxes of floor and land area, from property AREA and "LAND AREA" (texts as stored).
struct AreaBoxes {
    BoxText squareMetres; // housesqm1, housesqm2, housesqm3
    BoxText squares; // housesq1, housesq2, housesq3
    BoxText land; // square metres, as stored
    BoxText hectares;
    BoxText acres;
};
AreaBoxes areaBoxes(const Value& area, const Value& landArea);

// The unit boxes of a farm, from farm AVERAGERAIN, CROPANN and CROPFELL.
struct FarmBoxes {
    BoxText rainMillimetres, rainInches;
    BoxText cropHectares, cropAcres;
    BoxText fallowHectares, fallowAcres;
};
FarmBoxes farmBoxes(const Value& rain, const Value& crop, const Value& fallow);

// How the "Purchasing preferences" sheet suits the buyer's wanted type, the text of the type box compared as
// written. nullopt for any other text: the sheet stays as it was.
struct BuyerNeeds {
    QString styleCaption; // the label beside the wanted style
    bool style = true; // the style label and its box
    bool bedBathPool = true;
    bool lease = false;
    bool landUse = false; // the land-use box and its label
    bool operator==(const BuyerNeeds&) const = default;
};
std::optional<BuyerNeeds> buyerNeedsFor(const QString& wantedType);

// A tick list stores its ticked items as one comma list; its box shows them between brackets.
QString tickListText(const QString& stored);
// What leaving the box stores: the text without its first and last characters when it holds a "[".
QString tickListStored(const QString& boxText);
QStringList tickedItems(const QString& boxText);

// The choices of the pending-task list's "Reponsibility" column: "Office", then the representatives in their
// order, proper-cased; a salesperson logged in sees only the own representative after "Office".
struct RepName {
    Value repId;
    QString rep;
};
QStringList pendingTaskOwners(const QList<RepName>& reps, bool seesEverything, const Value& userRepId);

// The property's correspondence folder: "Previous/<ID>" under the data root when it exists, else "Previous".
QString correspondenceFolder(const QString& dataRoot, const Value& propertyId);

} // namespace q::mainwindow
