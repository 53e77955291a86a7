#pragma once
// What the list mails of the e-mail commands share: the list's members with an address, and the contact each is
// logged with once the mail was handed over.
#include "mainwindow/main_context.h"
#include "platform/base/value.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace q::documents {

// A member of a list that a list mail goes to.
struct Recipient {
    qint64 propertyId = 0;
    Value nameId;
    QStringList addresses;
};

struct ListRecipients {
    QList<Recipient> members;
    QStringList refused; // stored addresses that cannot go into a header, line breaks shown as blanks
    QStringList addresses() const;
};

// The list's clients with an address, neither they nor their property marked "nomail", in list order: the tag set
// when it has rows, else the current list, by the side of the active panel.
ListRecipients listRecipients(mainwindow::MainContext& c);
// Names the stored addresses that were left out, when there were any.
void tellRefused(mainwindow::MainContext& c, const ListRecipients& list);
// The contact of a sent e-mail: the notes line stamp + " Email sent", the key word, the kind "Email".
void logEmail(
    mainwindow::MainContext& c, qint64 propertyId, const Value& nameId, const QString& stamp, const QString& keyWord);

} // namespace q::documents
