#pragma once
// The start of quandrel6 before its main window: where the data is kept, the three shared databases, and the check
// of their tables after a program update. The steps speak through the prompts and show their progress on a
// StartupScreen, so that they run the same in a test as on the start-up window.
#include "foundation/session.h"

#include <QStringList>

class QWidget;

namespace q::foundation {

// What the start-up shows while it works.
class StartupScreen {
public:
    virtual ~StartupScreen() = default;
    virtual void setStatus(const QString& text) = 0;
    virtual void startProgress(int maximum) = 0; // shown, at 0
    virtual void setProgress(int position) = 0;
    virtual void hideProgress() = 0;
    // The window that owns the start-up's messages; may be hidden.
    virtual QWidget* window() = 0;
};

// Below this program version the action-plan step offsets are computed again at every start.
inline constexpr int stepOffsetsVersion = 6185;
// The steps of the schema check, one per shared table.
inline constexpr int schemaCheckSteps = 78;

// The schema check is due when the workstation's program version is newer than the version of the last check, or
// when no check has run yet (an empty oldversion). Both read as numbers, empty as 0.
bool schemaCheckDue(const Value& version, const Value& oldVersion);
// The "NEW version" warning is shown unless the data root is exactly "C:\", compared after upper-casing.
bool warnsBeforeSchemaCheck(const QString& netDrive);

// The first `agentid` row gets the agency's name as its DATASIGNATURE when it has none.
void signData(db::Database& shared);
// Every `cycle` row, in stored order, gets SEQUENCE := its CONTACT as an offset from day zero. A row whose CONTACT
// cannot be read keeps its SEQUENCE; the answer names those rows ("PLAN: CONTACT").
QStringList computeStepOffsets(db::Database& shared);

class Startup {
public:
    Startup(Session& session, StartupScreen& screen);

    // TSplashForm.FormCreate: locates the data, opens it and checks its version. Answers false (the stop flag)
    // when the program must end without its main window; what went wrong has been told.
    bool run(const QString& programDir);
    bool stopped() const { return stop_; }

    // The steps, in the order run() takes them.
    // Fills the session's folders from the workstation's settings; false when they name no data root, after
    // offering the agency setup.
    bool locateData(const QString& programDir);
    void processfiles();
    void OpenDataAndCheckVersion();
    void ConnectTodata();

private:
    void offerSetup();
    void startCompanion(const QString& name);
    // Steps 2 to 4 of the schema check; false when it failed (silently: it runs again at the next start).
    bool checkSchema(int version);

    Session& s_;
    StartupScreen& screen_;
    bool stop_ = false;
    qint64 version_ = 0;
};

} // namespace q::foundation
