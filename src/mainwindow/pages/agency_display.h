#pragma once
// The agency display of the detail pages: the agencies and salespeople that the keys of a property's `agency` row
// point to, and the salesperson responsible for a person. The boxes are unbound; the keys are the truth.
#include "platform/db/database.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace q::mainwindow {

// The names and phones behind agency and representative keys, remembered between moves so that stepping through a
// list asks nothing of the tables it has asked before. What this program writes to `agents` or `reps` is seen at
// once; forget() drops the rest (another workstation's renames), as opening a record or a page does.
class PartyNames {
public:
    explicit PartyNames(db::Database& db);

    struct Party {
        QString name;
        QString phone;
    };
    // The agency with that AGENTID, the representative with that REPID; nullopt for a null key or a key that no
    // row has.
    std::optional<Party> agency(const Value& agentId);
    std::optional<Party> rep(const Value& repId);
    void forget();

private:
    struct Known {
        const db::TableDef* table = nullptr;
        quint64 version = 0;
        QHash<qint64, std::optional<Party>> byKey;
    };
    std::optional<Party> find(Known& known, const QString& keyField, const QString& nameField, const Value& key);

    db::Database& db_;
    Known agents_, reps_;
};

// A box of the agency display: the `agency` field it shows, its name box and the label for the phone.
struct AgencyBox {
    QString field;
    QString nameBox;
    QString phoneLabel; // empty for the appraisers
    bool agency = false; // an agency (agents) rather than a salesperson (reps)
};

// The listing and selling agencies and salespeople (AGENTID venagent A1, REPID venrep R1, LISTAGENT1 venagent1
// A2, LISTREP1 venrep1 R2, SELLAID puragent A3, SELLREPID purrep R3, SELLAGENT1 puragent1 A4, SELLREP1 purrep1
// R4), then the appraisers (APPRAISEDBY1 apprep1, APPRAISEDBY2 apprep2).
const QList<AgencyBox>& agencyBoxes();

// What a box shows for the key its field holds: the name and phone, or nothing.
PartyNames::Party agencyShown(const AgencyBox& box, const Value& key, PartyNames& names);

} // namespace q::mainwindow
