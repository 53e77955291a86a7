#pragma once
// The two match views. The matched-buyers view shows the buyers found for a property in the buyer list, with
// `MatchBuyersToolBar` and its navigator `NavB1`; the property match view shows the properties found for a buyer
// in the property or appraisal list, with `MatchPropertyToolBar` and `NavP1`. Each view's list is also the current
// list, which the batch commands walk, and closing the list's panel returns to the list the match came from.
//
// What the match hands to the mailings of its toolbar (the property or the buyer matched, the buyer's data file)
// is kept per window in a MatchState, set as the view is shown and read by the toolbar's commands.
#include "mainwindow/lists/list_kind.h"
#include "mainwindow/main_context.h"
#include "platform/base/value.h"
#include "platform/office/merge.h"

#include <QObject>
#include <QStringList>

namespace q::navigation {

class MatchState : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The property the buyers were matched to.
    qint64 propertyId = 0;
    QString propertyAddress;

    // The buyer the properties were matched to: the property the buyer's correspondence is filed under (-1 for a
    // buyer with no property, to whom nothing can be filed), the buyer, the buyer's addresses and salutation, and
    // the buyer's record ("merge.dat") as the match wrote it.
    qint64 CorrespondenceId = 0;
    Value CorrespondenceNameId;
    QStringList EmailRecipients;
    QString salutation;
    office::MergeTable buyerRecord;
};

// The window's match state, made at its first use.
MatchState& matchState(mainwindow::MainContext& c);

// Shows the buyer list that a match filled as the matched-buyers view, titled; closing it returns to `back` (the
// property list, or the appraisal list).
void showMatchedBuyers(mainwindow::MainContext& c, const QString& title, mainwindow::ListKind back);
// Shows the property or appraisal list that a match filled as the property match view, titled; closing it
// returns to the buyer list.
void showMatchedProperties(mainwindow::MainContext& c, mainwindow::ListKind kind, const QString& title);

} // namespace q::navigation
