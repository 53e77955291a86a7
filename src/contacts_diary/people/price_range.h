#pragma once
// The price-range window (`TSearchparDlg`, "Price ranges"): the lower and upper limit of a budget search. The
// caller keeps the range for the run of the program, so the window opens with the last range chosen.
class QWidget;

namespace q::contacts_diary {

struct PriceRange {
    double PriceRangeLow = 0;
    double PriceRangeHigh = 0;
};

// Shows the window with the range, each limit rounded to a whole number. OK stores the two limits and answers true;
// Cancel sets both to 0 and answers false.
bool askPriceRange(QWidget* parent, PriceRange& range);

} // namespace q::contacts_diary
