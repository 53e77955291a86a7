#pragma once
// What a command of the main window works with. The window makes one for the run and hands it to each folder's
// install(); a handler keeps the reference it needs and nothing else.
#include "foundation/session.h"

#include <QDateTime>

class QWidget;

namespace q::mainwindow {

class Commands;
class CurrentList;
class MainData;
class TagSet;

// The period that the period toolbar and the period lists set, and that the finds of those panels use.
struct ReportPeriod {
    QDateTime ReportFrom;
    QDateTime ReportTo;
};

struct MainContext {
    foundation::Session& session;
    MainData& data;
    CurrentList& lists;
    TagSet& tags;
    Commands& commands;
    ReportPeriod& period;
    QWidget* window; // the owner of dialogs and messages
    // The property last made the key property (the toolbar's key-property button); 0 until then. A report
    // preview files its report in that property's correspondence folder.
    qint64 KeyPropertyID = 0;
};

} // namespace q::mainwindow
