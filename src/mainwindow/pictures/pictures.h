#pragma once
// The property's pictures in the main window: the viewers of the "Market information" and "Window card" pages,
// their buttons, the sale stamp and the picture gallery.
#include "mainwindow/main_context.h"

namespace q::mainwindow {

// The two viewers of the detail pages, by the names of the frames the pages leave for them.
enum class PictureViewer {
    MarketInformation, // `PMultiMedia2`: arrows, "Add Image", "&Delete Image", the virtual-tour button
    WindowCard, // `PMultiMedia1`: "Add Image", "Delete Image"
};
QString viewerFrameName(PictureViewer viewer);

// Puts a viewer into each frame that the detail pages have left for one and that has none yet. Safe to call
// again after the pages are built; a frame that is not there is passed over.
void attachPictureViewers(MainContext& c);

// SetImage: both viewers show the current property's picture 1, or an empty frame; the virtual-tour button
// shows when the property has a tour. The viewers follow `housepic` and `propertyTable` by themselves; this
// shows picture 1 again at once.
void SetImage(MainContext& c);

// Flagimage: stamps picture 1 "SOLD" (or "UNDER OFFER") into a copy beside it, "S" before its file name, and
// stores the copy's path in SNAME once it is written. Nothing when picture 1 is missing or too small. Answers
// whether the copy was written.
bool Flagimage(MainContext& c, bool sold);

// BtnImageClick: the image picker for the current property, from the viewer's "Add Image"; then the viewers
// show the new picture 1 (its stamped copy when there is one) and HAVEIMAGE is set.
void BtnImageClick(MainContext& c, PictureViewer from);

// delimage1Click's work: empties one picture slot and closes every gap, so that the pictures stay 1, 2, 3 ...;
// a new picture 1 drops the stamped copy; with no picture left HAVEIMAGE is cleared. One transaction.
void deletePicture(MainContext& c, int slot);

// Btnafterdark (`TBPicGalleryClick`): the picture gallery over the current list.
void Btnafterdark(MainContext& c);

namespace pictures {
// Connects the gallery button and puts the viewers into the detail pages.
void install(MainContext& c);
} // namespace pictures

} // namespace q::mainwindow
