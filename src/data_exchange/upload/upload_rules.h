#pragma once
// The rules of the listing upload, apart from its window: what each Web menu item asks for, how the window is
// prefilled from the property, the headline's characters and the checks a submission must pass.
#include "platform/base/value.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace q::data_exchange {

// What the opening command asks of one submission.
struct UploadMode {
    bool ForSale = true; // false for a rental
    bool NewListing = false; // raises the agency row's SUBMISSIONCOUNT once the upload went through
    bool OnWeb = true; // stored into property ONWEB once the upload went through
    bool SubjectSale = false; // the sale is reported as still active, without its contract
    bool Withdrawing = false;
};

// The mode of a Web menu item from its objectName ("Forsale..." is for sale) and its Tag; nullopt for a Tag that
// opens nothing.
std::optional<UploadMode> uploadModeOf(const QString& itemName, int tag);

// The window's caption and the submit button's caption in a mode.
QString uploadCaption(const UploadMode& mode);
QString submitCaption(const UploadMode& mode);

// The seven pricing methods, in the order of their boxes ("Fixed" ... "Offers from").
enum class Pricing { Fixed, Offers, EOI, Range, Auction, Tender, OffersFrom };
constexpr int pricingCount = 7;
using PricingBoxes = std::array<bool, pricingCount>;
// The boxes with exactly one ticked.
PricingBoxes onlyTicked(Pricing pricing);
// The method the property's prices and class suggest, later rules winning: no price range "Fixed", CLASS "OFFERS"
// "Offers", "EOI" "EOI", a high price "Range", "AUCTION" "Auction", "TENDER" "Tender".
Pricing pricingOf(const Value& priceLow, const Value& priceHigh, const QString& listingClass);

// A land-area box's text as the upload sends it: commas removed, cut before the first ".".
QString landAreaText(const QString& box);

// The postcode of a SUBURB text (its digits in order; "6000" when it has none) and the state it lies in.
QString postcodeOf(const QString& suburb);
QString stateOfPostcode(const QString& postcode);
inline const QStringList uploadStates {QStringLiteral("WA"), QStringLiteral("NSW"), QStringLiteral("SA"),
    QStringLiteral("QLD"), QStringLiteral("ACT"), QStringLiteral("NT"), QStringLiteral("TAS"), QStringLiteral("VIC")};

// The style box by PROPTYPE: its label, its pick list in "text files", and which field its value comes from.
struct StyleKind {
    QString label;
    QString listFile;
    enum Source { Style, LandUse, None } source = Style;
};
StyleKind styleKindOf(const QString& propType);
// The box's value: ProperCase of the stored text, kept only when it is exactly one of the items.
QString pickedValue(const QString& stored, const QStringList& items, bool properCase = true);

// CONSTRUCTION is walls "/" roof: the walls before the first "/" (empty without one), the roof after it (the whole
// text without one).
struct WallsAndRoof {
    QString walls, roof;
};
WallsAndRoof splitConstruction(const QString& construction);

// `CreateHearderDescription`: the header with a carriage return as a blank and only blanks, ASCII letters, digits
// and ( ) + , - . / : ; = [ \ ] _ kept.
QString uploadHeadline(const QString& header);

// The checks of a submission, in order; each answers its message, or nothing when it passes.
struct SaleFields {
    Value sale, sold, underOffer;
};
std::optional<QString> CheckExpiryDate(const Value& expiry, const Value& listed);
std::optional<QString> CheckStyle(const QString& style);
std::optional<QString> CheckSaleDetails(const SaleFields& sale);
std::optional<QString> CheckRepresentatives(const QString& listingRep, const QString& sellingRep);

// The message when the own agency's id lacks the branch number.
QString missingAgencyIdMessage();

// `UploadBaseName`: the data root, "internet files", the agency id, "-" and the moment as a day number with its
// fraction, counted from 30 December 1899 (40155.6251967593).
QString uploadBaseName(const QString& dataRoot, const QString& externalId, const QDateTime& now);
QString dayNumberText(const QDateTime& moment);

} // namespace q::data_exchange
