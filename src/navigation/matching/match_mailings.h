#pragma once
// The mailing buttons of the two match toolbars. Over the matched buyers (MatchBuyersToolBar): a brochure of the
// matched listing e-mailed to each buyer (Tag 1), or a covering letter printed for each buyer (Tag 10) followed by
// the printed brochure (Tag 0). Over the matched properties (MatchPropertyToolBar): the list of those properties
// to the buyer, posted with a covering letter (Tag 0) or e-mailed (Tag 1), and filed for the buyer; and "SMS buyer",
// to that buyer.
//
// Each run merges its publication with the data file it has just written, and logs a contact only once the
// letter was printed or the mail handed over. Buyers marked "nomail", on their mailing address or property, get
// nothing. With tagged rows only the tagged ones are handled.
#include "mainwindow/main_context.h"

namespace q::navigation {

// MailEmailBuyerClick: Tags 0, 1 and 10 of MatchBuyersToolBar.
void MailEmailBuyerClick(mainwindow::MainContext& c, int tag);
// MaiEmailABuyer: Tags 0 and 1 of MatchPropertyToolBar.
void MaiEmailABuyer(mainwindow::MainContext& c, int tag);
// "SMS buyer" (AdvToolBarButton11Click): the buyer the properties were matched to, not the window's current person,
// who in the view is the owner of the listing under the cursor.
void smsBuyer(mainwindow::MainContext& c);

void installMatchMailings(mainwindow::MainContext& c);

} // namespace q::navigation
