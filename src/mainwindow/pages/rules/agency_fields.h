#pragma once
// The boxes that refer to other records: the agencies and salespeople of a property's listing and sale (its
// `agency` row), the managing agent, the appraisers, the salesperson responsible for a person, the council and
// the captions of the free fields. Names are looked up as they are typed and picked, agencies, salespeople and
// councils are made on the fly when a box is left, and the keys are written at once.
//
// Each rule works on the main window's data sets (`AgencyTable`, `NameTable`, `propertyTable`, `BuyerTable`,
// `labelstable`) and reads and adds `agents`, `reps` and `council` rows through cursors of its own. The page layer
// shows what they answer.
#include "foundation/session.h"
#include "mainwindow/data/main_data.h"

#include <optional>

namespace q::mainwindow {

// One of the four agency slots of the "Agency details" page, with the names of its boxes, phone labels and
// buttons.
struct AgencySlot {
    QString agencyBox, agencyField, repBox, repField, agencyPhone, repPhone, ours, remove;
};
// Listing agency 1 and 2, then selling agency 1 and 2.
const QList<AgencySlot>& agencySlots();

// --- look-ups
//
// A typed name is taken as its field stores it (trailing blanks dropped), here and in the rules below, so that
// "Bay Realty " is the agency "Bay Realty".

// The agency of that name, ignoring case (`Findagent`); of namesakes the first in name order.
std::optional<qint64> Findagent(db::Database& db, const QString& name);
// The salesperson of exactly that name within the agency (`Findrep`): of several, the last in name order; 0 when
// the agency has none of that name.
qint64 Findrep(db::Database& db, const QString& name, const Value& agentId);
// Names and phones by key; empty for none.
QString agencyName(db::Database& db, const Value& agentId);
QString agencyPhone(db::Database& db, const Value& agentId);
QString repName(db::Database& db, const Value& repId);
QString repPhone(db::Database& db, const Value& repId);
// Every agency with a name, and the salespeople of one agency, in name order.
QStringList agencyNames(db::Database& db);
QStringList repNames(db::Database& db, const Value& agentId);

// --- the four slots

// What the slot's boxes show after a change. `cleared`: the slot was emptied, so are its boxes and labels.
struct SlotShown {
    bool cleared = false;
    QString agencyPhone;
    QString repPhone;
};

// The agency box changed (a name typed or picked). A name that is an agency's, in any case, becomes the slot's
// agency; a name still being typed changes nothing until the box is left. An empty box empties the slot.
SlotShown agencyChanged(MainData& d, const AgencySlot& slot, const QString& text);
// The salesperson box changed: the slot takes the salesperson of that name in the slot's agency, or 0 when the
// agency has none of that name. An empty box clears the salesperson.
SlotShown repChanged(MainData& d, const AgencySlot& slot, const QString& text);
// Leaving the agency box with a name no agency has makes that agency, with the next key, and puts it in the slot.
// Answers whether one was made.
bool agencyLeft(MainData& d, const AgencySlot& slot, const QString& text);
// Leaving the salesperson box: the slot takes the first salesperson of that name (ignoring case) of the slot's
// agency, else of any agency; a name nobody has makes a salesperson of the slot's agency with the next key.
void repLeft(MainData& d, const AgencySlot& slot, const QString& text);
// The slot's agency (for the salesperson list).
Value slotAgency(MainData& d, const AgencySlot& slot);
// "Our property": the slot's agency becomes the working branch; answers its name and phone.
QPair<QString, QString> ourProperty(MainData& d, const AgencySlot& slot, int branch);
// "Delete agent": the slot's agency and salesperson are cleared.
void deleteAgent(MainData& d, const AgencySlot& slot);

// --- the managing agent (names, not keys)

// The agency the managing agent's name stands for, for the property manager's list; null for none.
Value managingAgency(MainData& d);
void ourManagingAgent(MainData& d, int branch);
void deleteManagingAgent(MainData& d);

// --- the appraisers (`apprep1`, `apprep2`: which is 1 or 2)

// The appraiser is the first salesperson of that name in name order (ignoring case, any agency); an unknown or
// empty name clears it. No salesperson is made.
void appraiserChanged(MainData& d, int which, const QString& text);

// --- the salesperson responsible for the current person (`ResponsibleRep`)

// Whether the user may set or change the current person's responsible salesperson: anyone may set the first
// one; once the person has one, only a user whose name holds "ADMINISTRATOR" (or a workstation without login) may
// change it. The test is on the person's own stored RESPONSIBLEREPID, whatever the box shows.
bool mayChangeResponsibleRep(const foundation::Session& session, MainData& d);
inline const QString noResponsibleRepPermission = QStringLiteral(
    "Unfortunately you do not have permission to alter the name of the representative responsible for the client");

enum class ResponsibleChange {
    Refused, // the user may not change it: the box shows the stored salesperson again
    Set, // the salesperson was found and is now responsible
    AskRemove, // no salesperson of that name: ask whether to remove the stored one
    Nothing,
};
// The text of the box changed: a salesperson of the working branch of that name (ignoring case) becomes
// responsible, and the person a contact (the property row's ISBUYER, a `buyer` row), also when that salesperson
// was responsible already. The `buyer` row is added through `BuyerTable`, after what it holds unsaved.
ResponsibleChange responsibleRepChanged(
    MainData& d, const foundation::Session& session, const QString& text, QString* storedName = nullptr);
void removeResponsibleRep(MainData& d);
QString responsibleRepName(MainData& d);

// --- councils

QStringList councilNames(db::Database& db);
// A council typed that no `council` row has (ignoring case) is added. Answers whether it was.
bool addCouncil(db::Database& db, const QString& text);

} // namespace q::mainwindow
