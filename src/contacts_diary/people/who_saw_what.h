#pragma once
// The who-saw-what window (`TWhoWhatDlg`): links buyers to the properties they saw or are interested in. For one
// buyer it lists the properties to tick ("Buyers"), for one property the buyers ("Properties"); every tick and
// untick is written at once.
#include "platform/db/select.h"

#include <QDialog>

#include <memory>

namespace q::db {
class DataSet;
class Query;
} // namespace q::db

namespace q::mainwindow {
struct MainContext;
}

namespace q::contacts_diary {

class TickList;

// The properties offered for a buyer: every unsold one with a price reduction or of class auction, of any agency.
db::Select whoSawWhatProperties();
// The buyers offered for a property: the people whose needs have a budget, for a salesperson logged in only
// their own clients and those of nobody.
db::Select whoSawWhatBuyers(const mainwindow::MainContext& c);
// "Doe, John" and "Doe, Jane" read "John Doe and Jane Doe  Mobile:0412 345 678".
QString buyerLine(const QString& name1, const QString& name2, const QString& mobile);
// "3/12 Smith Street WEMBLEY", from the stored right-aligned unit and number.
QString propertyLine(const QString& unit, const QString& number, const QString& street, const QString& suburb);
// The same for a row of the property lists (UNIT, NUMBER, STREET and SUBURB among its columns).
QString propertyRowLine(const db::DataSet& rows, int row);

class TWhoWhatDlg : public QDialog {
    Q_OBJECT
public:
    TWhoWhatDlg(mainwindow::MainContext& c, QWidget* parent);
    ~TWhoWhatDlg() override;

    // Set by the caller before the window is shown.
    QString LinkMode; // "Buyers" or "Properties"; any other shows no list
    qint64 LinkPropertyId = 0;
    qint64 LinkNameId = 0;

    TickList* propertyList() const { return properties_; } // CheckListBox1
    TickList* buyerList() const { return buyers_; } // CheckListBox2

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override; // FormClose: the main window's progress display is ended

private:
    void FormShow();
    bool CheckListBox1ClickCheck(qint64 propertyId, bool ticked);
    bool CheckListBox2ClickCheck(qint64 nameId, bool ticked);

    mainwindow::MainContext& c_;
    std::unique_ptr<db::Query> Query1, Query2;
    TickList* properties_;
    TickList* buyers_;
    bool shown_ = false;
};

// `Tproperties.WhoSawWhat`: Tag 0 ticks the buyers of the current property, Tag 1 the properties of the current
// buyer of the buyer list. Nothing without one.
void WhoSawWhat(mainwindow::MainContext& c, int tag);

} // namespace q::contacts_diary
