#pragma once
// The SMS commands of the main window: the SMS drop-down menu, rebuilt each time it opens with an entry per
// representative of the working branch, the home-open reminder of the listing page and "SMS buyers" of the
// matched buyers' toolbar; the matching connects "SMS buyer" of its property match view through smsPerson. Every
// SMS of the program is started by SMSmessageSend.
#include "platform/net/http.h"

#include <QString>

#include <functional>

namespace q::mainwindow {
struct MainContext;
class Tproperties;
} // namespace q::mainwindow

namespace q::documents {

class TQORVAsmsDlg;

// The settings of one SMS run, in the order the callers give them.
struct SmsMessage {
    bool single = true;
    bool toClient = false;
    QString text;
    QString recipients;
    QString representative; // the "From .." box
    bool sendAtOnce = false;
    bool mainList = true;
    bool personalise = false;
    QString name; // the caption's "SMS messaging .. " + name
};

// Tproperties.SMSmessageSend: opens the SMS window with the run's settings, modally, and frees it. A single
// message to a client is filed for the window's current property and logged for the current person.
void SMSmessageSend(mainwindow::MainContext& c, const SmsMessage& m);

// "SMS client" for the person of a NAMEID rather than the window's current person (the buyer of a property match
// view, where the current person is a listing's owner): the message is filed for the person's own property and
// logged for the person. Refused without a mobile number, or without a property to file it under.
void smsPerson(mainwindow::MainContext& c, qint64 nameId);

// How the window is made and shown; tests replace the HTTP settings (a short time-out).
net::HttpSettings& smsHttpSettings();

void installSms(mainwindow::Tproperties& window);

} // namespace q::documents
