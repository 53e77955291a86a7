#pragma once
// The boxes the appraisal, listing and sale panels share, bound to the main window's data sets: the property's
// features and style, its description, the vendor's mailing address and telephones.
#include "platform/base/value.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;

namespace q::mainwindow {
struct MainContext;
}
namespace q::ui {
class Binder;
}

namespace q::sales {

// The binders of one panel, owned by the panel.
struct PanelBinders {
    ui::Binder *property, *notes, *mail, *owner;
};
PanelBinders panelBinders(mainwindow::MainContext& c, QWidget* panel);

// "Bed", "Bath", "&Family", "&Games", "&Study", "&Pool" and "Style of property" (items of "style.txt").
QWidget* featureBoxes(mainwindow::MainContext& c, const PanelBinders& b, QWidget* parent);
// "Description" (PROPERTY NOTES); objectName of the memo given.
QWidget* descriptionBox(const PanelBinders& b, const char* objectName, QWidget* parent);
// "Vendor mailing" and the owner's "Home", "Fax", "Work", "Mobile", "Email".
QWidget* vendorBoxes(const PanelBinders& b, QWidget* parent);

// A pick list of the data root's "text files"; empty when it cannot be read.
QStringList pickList(mainwindow::MainContext& c, const QString& file);

// The combo of the branch's salespeople, showing the one named (else the first): in the order of the branch's
// index, or sorted by name (the listing's combo is a sorted one).
void fillReps(mainwindow::MainContext& c, QComboBox* combo, const QString& shown, bool sorted = false);
// The name of a salesperson by key; empty when none.
QString repName(mainwindow::MainContext& c, const Value& repId);

} // namespace q::sales
