// The parties' boxes of the contract window and the address-book look-ups behind them.
#include "sales/contract/contract_parties.h"

#include "contacts_diary/books/settlement_book.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/db/database.h"
#include "platform/ui/binding.h"
#include "platform/ui/focus.h"
#include "platform/ui/prompts.h"
#include "sales/contract/contract_window.h"

#include <QComboBox>
#include <QLineEdit>

namespace q::sales {

namespace {

QString cleaned(const QString& name)
{
    QString t = name;
    while (!t.isEmpty() && t.back().isSpace())
        t.chop(1);
    return t;
}

std::optional<qint64> findByName(
    db::Database& db, const char* tableName, const char* key, const char* field, const QString& name)
{
    const QString n = cleaned(name);
    if (n.isEmpty())
        return std::nullopt;
    db::Statement st = db.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? COLLATE NOCASE AND %1 IS NOT NULL "
                                                 "ORDER BY rowid LIMIT 1")
                                      .arg(QLatin1String(key), db.qualified(tableName), QLatin1String(field)));
    st.bind(1, n);
    if (!st.step())
        return std::nullopt;
    return st.value(0).toInteger();
}

QString nameOf(db::Database& db, const char* tableName, const char* key, const char* field, const Value& id)
{
    if (id.isNull())
        return {};
    return db
        .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY rowid LIMIT 1")
                    .arg(QLatin1String(field), db.qualified(tableName), QLatin1String(key)),
            {id})
        .toText();
}

QStringList namesOf(db::Database& db, const QString& sql, const QList<Value>& values = {})
{
    QStringList names;
    db::Statement st = db.prepare(sql);
    for (int i = 0; i < values.size(); ++i)
        st.bind(i + 1, values.at(i));
    while (st.step())
        names.append(st.value(0).toText());
    return names;
}

void setList(QComboBox* box, const QStringList& items)
{
    const QString shown = box->currentText();
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(items);
    box->setEditText(shown);
}

void showText(QComboBox* box, const QString& text)
{
    const QSignalBlocker quiet(box);
    box->setEditText(text);
}

} // namespace

const std::array<PartySlot, 6>& partySlots()
{
    static const std::array<PartySlot, 6> slots {{
        {1, "listagent", "VENDOR AGENT", "AGENTID", "venrep", "VENREP", "REPID"},
        {9, "listagent1", "VENDOR AGENT1", "LISTAGENT1", "venrep1", "VENREP1", "LISTREP1"},
        {2, "sellagent", "PURCHASER AGENT", "SELLAID", "purrep", "PURREP", "SELLREPID"},
        {10, "sellagent1", "PURCHASER AGENT1", "SELLAGENT1", "purrep1", "PURREP1", "SELLREP1"},
        {3, "Con1Agent", "CON1", nullptr, nullptr, nullptr, nullptr},
        {4, "Con2Agent", "CON2", nullptr, nullptr, nullptr, nullptr},
    }};
    return slots;
}

const PartySlot* partySlot(int tag)
{
    for (const PartySlot& s : partySlots())
        if (s.tag == tag)
            return &s;
    return nullptr;
}

const std::array<SettlementSide, 2>& settlementSides()
{
    static const std::array<SettlementSide, 2> sides {{
        {1, "VenSetAgent", "VENDOR SET AGENT", "Ven"},
        {2, "PurSetAgent", "PURCHASER SET AGENT", "Pur"},
    }};
    return sides;
}

const std::array<const char*, 8>& settlementDetailFields()
{
    static const std::array<const char*, 8> fields {
        "CONTACT", "ADDRESS", "ADDRESS2", "SUBURB", "STATE", "PHONE", "FAX", "EMAIL"};
    return fields;
}

std::optional<qint64> Findagent(db::Database& db, const QString& name)
{
    return findByName(db, "agents", "AGENTID", "AGENT", name);
}

std::optional<qint64> Findrep(db::Database& db, const QString& name)
{
    return findByName(db, "reps", "REPID", "REP", name);
}

std::optional<qint64> Findsettagent(db::Database& db, const QString& name)
{
    return findByName(db, "setagent", "AGENTID", "AGENT", name);
}

QString agentName(db::Database& db, const Value& agentId)
{
    return nameOf(db, "agents", "AGENTID", "AGENT", agentId);
}

QString repName(db::Database& db, const Value& repId)
{
    return nameOf(db, "reps", "REPID", "REP", repId);
}

qint64 addAgencyNamed(db::Database& db, const QString& name)
{
    qint64 id = 0;
    db.transact([&] {
        id = mainwindow::FindPrimaryKey(db, QStringLiteral("agents"), QStringLiteral("AGENTID")) + 1;
        mainwindow::insertRow(
            db, QStringLiteral("agents"), {{QStringLiteral("AGENTID"), id}, {QStringLiteral("AGENT"), cleaned(name)}});
    });
    return id;
}

qint64 addRepNamed(db::Database& db, const Value& agentId, const QString& name)
{
    qint64 id = 0;
    db.transact([&] {
        id = mainwindow::FindPrimaryKey(db, QStringLiteral("reps"), QStringLiteral("REPID")) + 1;
        mainwindow::insertRow(db, QStringLiteral("reps"),
            {{QStringLiteral("REPID"), id}, {QStringLiteral("AGENTID"), agentId},
                {QStringLiteral("REP"), cleaned(name)}});
    });
    return id;
}

// --- the window's party boxes

QComboBox* TContractDlg::agencyBox(int tag) const
{
    const PartySlot* s = partySlot(tag);
    return s ? box<QComboBox>(QLatin1String(s->agencyBox)) : nullptr;
}

QComboBox* TContractDlg::repBox(int tag) const
{
    const PartySlot* s = partySlot(tag);
    return s && s->repBox ? box<QComboBox>(QLatin1String(s->repBox)) : nullptr;
}

QComboBox* TContractDlg::solicitorBox(int tag) const
{
    for (const SettlementSide& side : settlementSides())
        if (side.tag == tag)
            return box<QComboBox>(QLatin1String(side.solicitorBox));
    return nullptr;
}

void TContractDlg::installPartyRules()
{
    for (const PartySlot& s : partySlots()) {
        const int tag = s.tag;
        QComboBox* agency = agencyBox(tag);
        connect(agency->lineEdit(), &QLineEdit::textEdited, this,
            [this, tag] { ui::guard(this, [this, tag] { agentChange(tag); }); });
        connect(agency, &QComboBox::textActivated, this,
            [this, tag] { ui::guard(this, [this, tag] { agentChange(tag); }); });
        onEditedExit(agency, [this, tag] { agentExit(tag); });
        if (QComboBox* rep = repBox(tag)) {
            focus_->onEnter(rep, [this, tag] { repEnter(tag); });
            onEditedExit(rep, [this, tag] { repExit(tag); });
        }
    }
    for (const SettlementSide& side : settlementSides()) {
        const int tag = side.tag;
        QComboBox* solicitor = solicitorBox(tag);
        connect(solicitor->lineEdit(), &QLineEdit::textEdited, this,
            [this, tag] { ui::guard(this, [this, tag] { setagentChange(tag); }); });
        connect(solicitor, &QComboBox::textActivated, this,
            [this, tag] { ui::guard(this, [this, tag] { setagentChange(tag); }); });
        onEditedExit(solicitor, [this, tag] { setagentExit(tag); });
        for (const char* field : settlementDetailFields()) {
            auto* detail = box<QLineEdit>(QLatin1String(side.detailPrefix) + QLatin1String(field));
            onEditedExit(detail, [this, detail, tag] { addressinfoExit(detail, tag); });
        }
    }
}

void TContractDlg::storeAgency(int tag, const Value& agentId)
{
    const PartySlot* s = partySlot(tag);
    settTable_->setValue(QLatin1String(s->settAgency), agentId);
    settTable_->post();
    if (s->agencyRowAgency) {
        db::Table& agency = c_.data.AgencyTable;
        agency.setValue(QLatin1String(s->agencyRowAgency), agentId);
        agency.post();
    }
}

void TContractDlg::storeRep(int tag, const Value& repId)
{
    const PartySlot* s = partySlot(tag);
    settTable_->setValue(QLatin1String(s->settRep), repId);
    settTable_->post();
    db::Table& agency = c_.data.AgencyTable;
    agency.setValue(QLatin1String(s->agencyRowRep), repId);
    agency.post();
}

void TContractDlg::showagents()
{
    db::Database& db = c_.data.db();
    db::Table& sett = *settTable_;
    db::Table& agency = c_.data.AgencyTable;
    const QStringList agencies = namesOf(db,
        QStringLiteral("SELECT AGENT FROM %1 WHERE AGENT IS NOT NULL ORDER BY AGENT COLLATE NOCASE, rowid")
            .arg(db.qualified("agents")));
    const bool hasAgencyRow = agency.isOpen() && !agency.isEmpty();
    auto rowValue = [&](const char* field) { return hasAgencyRow ? agency.value(QLatin1String(field)) : Value(); };
    // A slot the sale record leaves empty takes what the property's agency row names.
    auto takeOver = [&](const char* settField, const char* rowField) {
        if (sett.value(QLatin1String(settField)).isNull() && !rowValue(rowField).isNull()) {
            sett.setValue(QLatin1String(settField), rowValue(rowField));
            sett.post();
        }
    };
    for (const PartySlot& s : partySlots()) {
        QComboBox* box = agencyBox(s.tag);
        setList(box, agencies);
        if (s.agencyRowAgency)
            takeOver(s.settAgency, s.agencyRowAgency);
        showText(box, agentName(db, sett.value(QLatin1String(s.settAgency))));
    }
    for (const PartySlot& s : partySlots()) {
        if (!s.repBox)
            continue;
        takeOver(s.settRep, s.agencyRowRep);
        showText(repBox(s.tag), repName(db, sett.value(QLatin1String(s.settRep))));
    }
}

void TContractDlg::agentChange(int tag)
{
    if (const std::optional<qint64> id = Findagent(c_.data.db(), agencyBox(tag)->currentText()))
        storeAgency(tag, *id);
}

void TContractDlg::agentExit(int tag)
{
    const QString name = agencyBox(tag)->currentText().trimmed();
    db::Database& db = c_.data.db();
    if (name.isEmpty()) {
        storeAgency(tag, Value()); // an emptied box names no agency
    } else if (const std::optional<qint64> id = Findagent(db, name)) {
        storeAgency(tag, *id);
    } else {
        storeAgency(tag, addAgencyNamed(db, name));
    }
    showagents();
}

void TContractDlg::BtnOurPropClick(int buttonTag)
{
    static const int slotOf[] {1, 9, 2, 10};
    if (buttonTag < 0 || buttonTag > 3)
        return;
    const int tag = slotOf[buttonTag];
    db::Database& db = c_.data.db();
    const qint64 branch = c_.session.CurrentBranch;
    const QString name = agentName(db, branch);
    showText(agencyBox(tag), name);
    storeAgency(tag, branch);
}

void TContractDlg::repEnter(int tag)
{
    const PartySlot* s = partySlot(tag);
    db::Table& agency = c_.data.AgencyTable;
    const Value agentId
        = agency.isOpen() && !agency.isEmpty() ? agency.value(QLatin1String(s->agencyRowAgency)) : Value();
    db::Database& db = c_.data.db();
    setList(repBox(tag),
        agentId.isNull() ? QStringList()
                         : namesOf(db,
                             QStringLiteral("SELECT REP FROM %1 WHERE AGENTID = ? AND REP IS NOT NULL "
                                            "ORDER BY REP COLLATE NOCASE, rowid")
                                 .arg(db.qualified("reps")),
                             {agentId}));
    fillResponsibilityLists();
}

void TContractDlg::repExit(int tag)
{
    const PartySlot* s = partySlot(tag);
    const QString name = repBox(tag)->currentText().trimmed();
    db::Database& db = c_.data.db();
    if (name.isEmpty()) {
        storeRep(tag, Value()); // an emptied box names no representative
    } else if (const std::optional<qint64> id = Findrep(db, name)) {
        storeRep(tag, *id);
    } else {
        db::Table& agency = c_.data.AgencyTable;
        const Value agentId
            = agency.isOpen() && !agency.isEmpty() ? agency.value(QLatin1String(s->agencyRowAgency)) : Value();
        storeRep(tag, addRepNamed(db, agentId, name));
        showagents();
    }
    WhoIsResponsible();
}

void TContractDlg::showsetagents()
{
    db::Database& db = c_.data.db();
    const QStringList entries = namesOf(db,
        QStringLiteral("SELECT AGENT FROM %1 WHERE AGENT IS NOT NULL ORDER BY AGENT COLLATE NOCASE, rowid")
            .arg(db.qualified("setagent")));
    for (const SettlementSide& side : settlementSides()) {
        setList(solicitorBox(side.tag), entries);
        showSettlementSide(side.tag, true);
    }
}

void TContractDlg::showSettlementSide(int tag, bool withName)
{
    const SettlementSide& side = settlementSides().at(tag == 1 ? 0 : 1);
    db::Database& db = c_.data.db();
    const Value id = settTable_->value(QLatin1String(side.field));
    QList<Value> values;
    if (!id.isNull()) {
        db::Statement st = db.prepare(
            QStringLiteral("SELECT AGENT, CONTACT, ADDRESS, ADDRESS2, SUBURB, STATE, PHONE, FAX, EMAIL FROM %1 "
                           "WHERE AGENTID = ? ORDER BY rowid LIMIT 1")
                .arg(db.qualified("setagent")));
        st.bind(1, id);
        if (st.step())
            for (int i = 0; i < 9; ++i)
                values.append(st.value(i));
    }
    if (withName)
        showText(solicitorBox(tag), values.isEmpty() ? QString() : values.at(0).toText());
    int i = 1;
    for (const char* field : settlementDetailFields()) {
        auto* detail = box<QLineEdit>(QLatin1String(side.detailPrefix) + QLatin1String(field));
        detail->setText(values.isEmpty() ? QString() : values.at(i).toText());
        ++i;
    }
}

void TContractDlg::setagentChange(int tag)
{
    const SettlementSide& side = settlementSides().at(tag == 1 ? 0 : 1);
    if (const std::optional<qint64> id = Findsettagent(c_.data.db(), solicitorBox(tag)->currentText())) {
        settTable_->setValue(QLatin1String(side.field), *id);
        settTable_->post();
        // Only the details follow: the name box keeps the text and the cursor of the person typing in it.
        showSettlementSide(tag, false);
    }
}

void TContractDlg::setagentExit(int tag)
{
    const SettlementSide& side = settlementSides().at(tag == 1 ? 0 : 1);
    const QString name = solicitorBox(tag)->currentText().trimmed();
    db::Database& db = c_.data.db();
    if (name.isEmpty()) {
        settTable_->setValue(QLatin1String(side.field), Value()); // an emptied box names no settlement agent
        settTable_->post();
    } else if (const std::optional<qint64> id = Findsettagent(db, name)) {
        settTable_->setValue(QLatin1String(side.field), *id);
        settTable_->post();
    } else {
        contacts_diary::SettlementAgentEntry entry;
        entry.AGENT = name;
        settTable_->setValue(QLatin1String(side.field), contacts_diary::addSettlementAgent(db, entry));
        settTable_->post();
        if (auto* contact = box<QLineEdit>(QLatin1String(side.detailPrefix) + QStringLiteral("CONTACT")))
            contact->setFocus(Qt::OtherFocusReason);
    }
    showsetagents();
}

void TContractDlg::addressinfoExit(QLineEdit* detail, int tag)
{
    const SettlementSide& side = settlementSides().at(tag == 1 ? 0 : 1);
    const Value id = settTable_->value(QLatin1String(side.field));
    if (id.isNull()) {
        // The details belong to an address-book entry; without one named there is nothing to write them into.
        detail->clear();
        ui::warn(this, QStringLiteral("Choose or type the settlement agent first."));
        return;
    }
    if (mainwindow::updateRows(c_.data.db(), QStringLiteral("setagent"), QStringLiteral("AGENTID"), id,
            {{detail->property("field").toString(), detail->text()}})
        == 0) {
        // The entry was deleted from the address book meanwhile (at another workstation, or in the book).
        ui::warn(this,
            QStringLiteral("%1 is no longer in the Solicitor and Settlement agents book, so the change was not saved.")
                .arg(solicitorBox(tag)->currentText().trimmed()));
        showsetagents();
    }
}

void TContractDlg::BtnOccClick()
{
    const db::Table& mail = c_.data.MailTable;
    const bool has = mail.isOpen() && !mail.isEmpty();
    auto value = [&](const char* f) { return has ? mail.value(QLatin1String(f)) : Value(); };
    settTable_->setValue(QStringLiteral("VENADDRESSAFTER"), value("ADDRESS"));
    settTable_->setValue(QStringLiteral("VENSUBURBAFTER"), value("SUBURB"));
    settTable_->setValue(QStringLiteral("VENCITYAFTER"), value("CITY"));
    settTable_->post();
}

} // namespace q::sales
