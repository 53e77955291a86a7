#pragma once
// The address book of settlement agents, conveyancers and solicitors (`setagent`), whom a sale contract names as
// the parties' settlement agents: `TSettAgentBookDlg` lists them by initial letter and edits one at a time,
// `TSettagentNewDlg` adds one.
#include "mainwindow/main_context.h"
#include "platform/db/query.h"
#include "platform/office/contact.h"
#include "platform/report/report.h"

#include <QDate>
#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;

namespace q::ui {
class Binder;
class DataGrid;
class LetterBar;
} // namespace q::ui

namespace q::contacts_diary {

struct SettlementAgentEntry {
    QString AGENT, CONTACT, ADDRESS, ADDRESS2, SUBURB, STATE, PHONE, FAX, EMAIL;
};
// The new entry's AGENTID, the highest plus 1 taken as the row is written. Throws q::Error for an empty name.
qint64 addSettlementAgent(db::Database& db, const SettlementAgentEntry& entry);

// "The entire book" ("Solicitor Book"), by name.
report::Report SolicitorReport(db::Database& db, const QDate& printedOn);

// The entry as a contact of the category "Quandrel settlement agency": its firm, e-mail, phone, fax, address and
// suburb (not the contact person, the second address line or the state).
office::Contact settlementAgentContact(db::Database& db, qint64 agentId);

class TSettagentNewDlg : public QDialog {
    Q_OBJECT
public:
    TSettagentNewDlg(db::Database& db, QWidget* parent = nullptr);
    void BitBtn1Click(); // "&Save": refuses an empty name and stays; otherwise adds the entry and closes
    qint64 added() const { return added_; } // -1 when none was added

private:
    db::Database& db_;
    qint64 added_ = -1;
    QList<QLineEdit*> boxes_; // in the order of SettlementAgentEntry
};

class TSettAgentBookDlg : public QDialog {
    Q_OBJECT
public:
    TSettAgentBookDlg(mainwindow::MainContext& c, QWidget* parent = nullptr);
    ~TSettAgentBookDlg() override;

    db::Query& entries() { return *entries_; }
    QWidget* detailPanel() const { return panel_; }

    void Setbook(const QString& letters); // a letter button: the names that begin with a letter
    void Add1Click();
    void Delete1Click();
    void Print1Click();
    void Exportto1Click();
    void Exit1Click(); // the entry being typed is saved; an empty book saves nothing

    void done(int result) override;

private:
    void saveEntry();

    mainwindow::MainContext& c_;
    mainwindow::MainContext own_;
    QString letters_;
    std::unique_ptr<db::Query> entries_;
    std::unique_ptr<ui::Binder> fields_;
    ui::DataGrid* list_;
    ui::LetterBar* letterBar_;
    QWidget* panel_;
    QLabel* empty_;
};

} // namespace q::contacts_diary
