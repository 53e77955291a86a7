#pragma once
// The real main window, made as quandrel6 makes it (the session, Formcreate with the sign-in, the folders'
// install), walked panel by panel: every menu item, toolbar button and tool-panel item that the panel shows is
// fired as a person would fire it, and whatever it opens is closed again. The walk answers every prompt itself,
// keeps the office work, the desktop and other programs to itself, and notes what went wrong: a declared command
// that nobody connected, an error shown or warned of, and data that tabbing through a window changed.
#include "documents/office_desk.h"
#include "mainwindow/window/properties.h"
#include "platform/ui/scripted_prompts.h"

#include <QHash>
#include <QMap>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace q::test {

// A program folder as an installation lays it out, with the shipped files that a new data root takes.
QString makeProgramFolder(const QString& dir);

// Every row of every table of the shared databases and of the workstation's, in rowid order, by table: each value
// in its stored form, as "FIELD=value" joined by \x1f, each row ended by \x1e.
QMap<QString, QByteArray> dataDigest(db::Database& shared, db::Database& local);

// Answers every prompt as a person who goes along would, but for the close question; records the errors.
class WalkPrompts : public ui::ScriptedPrompts {
public:
    QString command; // the command being fired, named in what is recorded
    QStringList errors; // errors and warnings shown: "command: text"
    QList<QRegularExpression> expectedWarnings; // the warnings that the agency walked is bound to give
    // A warning that the state of the window explains (a command on the current record with none in sight).
    std::function<bool(const QString& text)> explains;
    int modalDepth = 0;
    std::function<void(QWidget*)> onWindow; // a modal window is up, before the walk closes it
    std::function<void(QWidget*)> onClosed; // the modal window has closed
    // The modal windows, by objectName, that are confirmed as they stand, with the objectName of the button that
    // confirms them; the others are cancelled, and so are these for the commands `cancelledFor` names (one that
    // would change what the rest of the walk finds). A confirming button that is missing or does not close its
    // window is an error.
    QHash<QString, QString> accepted;
    QList<QRegularExpression> cancelledFor;
    // The answer to an input box, by its caption; none cancels the box.
    std::function<std::optional<QString>(const QString& caption)> answerInput;
    QStringList answered; // "command: caption = answer" of each input box answered

    ui::Answer message(QWidget* parent, const QString& text, ui::Icon icon, ui::Answers buttons,
        ui::Answer defaultButton, const QString& title) override;
    std::optional<QString> inputText(
        QWidget* parent, const QString& title, const QString& prompt, const QString& initial) override;
    int exec(QDialog* dialog) override;
};

// The office work done in memory: merges are real, but nothing is laid out, shown, printed or sent.
class WalkDesk : public documents::OfficeDesk {
public:
    WalkDesk();
    ~WalkDesk() override;
    void merge(const office::MergeRequest& request, const office::MergeTable& data) override;
    void show(const QString& document, const QString& title, std::function<void(const QString&)> printed,
        QWidget* parent) override;
    void toPdf(const QString& document, const QString& pdf) override;
    int pageCount(const QString& pdf) override;
    void pagePicture(const QString& pdf, int page, const QString& png) override;
    void print(const QString& pdf) override;
    void send(const office::MailServer& server, const office::MailMessage& message) override;
    int shown = 0;
};

class CommandWalk {
public:
    // The session must hold the opened data root; the window is made and installed here.
    explicit CommandWalk(foundation::Session& session);
    ~CommandWalk();

    mainwindow::Tproperties& window() { return *window_; }
    const WalkPrompts& prompts() const { return prompts_; }
    WalkPrompts& prompts() { return prompts_; }
    // Tabbing through each window the commands open (the first of each name), comparing the data before and after.
    bool checkTabbing = false;

    // Called with each command's label just before it is fired: the test may first move the window to a record
    // that the command needs (a listing that has buyers to match, a sale with its contract).
    std::function<void(const QString& label)> beforeFire;
    // Makes the first row of the property list whose ID `wanted` accepts the current property, listing every
    // property first when the list holds none; false when no property does.
    bool pickProperty(const std::function<bool(qint64 id)>& wanted);

    // Fires everything the panel shows.
    void walkPanel(int panel);
    void walkAll();

    QStringList unconnected; // "handler (item)" of every declared command that nobody connected
    QStringList errors; // errors shown, windows left open, windows that tabbing changed data in
    QStringList fired; // every command fired, in order
    // The objectNames of the declared commands, and the labels of the tool-panel items, that were never fired in
    // the whole walk.
    QStringList neverFired;
    QStringList waiting; // the commands left alone because the window's state disabled them
    QSet<QString> windowsSeen; // every window a command opened, by objectName
    QStringList tabbed; // the windows tabbed through
    int endsAsked = 0; // the times a command ended the program

private:
    struct Item;
    QList<Item> visibleItems(int panel);
    bool fire(const Item& item, int panel); // true when the item waits for a state of the window
    void closeWindows();
    void tabThrough(QWidget* window);
    void afterClose(QWidget* window); // compares the data with what it was before tabbing through the window
    void settle();

    foundation::Session& s_;
    WalkPrompts prompts_;
    WalkDesk desk_;
    std::unique_ptr<mainwindow::Tproperties> window_;
    QSet<QWidget*> before_;
    QSet<QString> tabbedNames_;
    struct Tabbed {
        QString name;
        QString command;
        QMap<QString, QByteArray> before;
    };
    QHash<QWidget*, Tabbed> pending_; // the windows tabbed through, until they have closed
    QSet<QString> firedNames_; // the objectNames of the menu items and buttons fired
    QStringList waitingItems_; // the labels of the tool-panel items found disabled, in order
    QStringList warnings_; // Qt's warnings since the last command ended
};

} // namespace q::test
