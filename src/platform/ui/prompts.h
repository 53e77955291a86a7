#pragma once
// Prompts: every message box, input box, file dialog, modal window and shell "open" of the program goes through
// this one interface, so that tests can answer them.
#include <QFlags>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace q::ui {

enum class Icon { None, Information, Warning, Error, Question };

enum class Answer { None = 0, Ok = 1, Cancel = 2, Yes = 4, No = 8, Abort = 16 };
Q_DECLARE_FLAGS(Answers, Answer)
Q_DECLARE_OPERATORS_FOR_FLAGS(Answers)

class Prompts {
public:
    virtual ~Prompts() = default;

    // A message with buttons; answers the button pressed, or Answer::None when the box was closed otherwise
    // (Escape answers Cancel or No when the box has one).
    virtual Answer message(QWidget* parent, const QString& text, Icon icon, Answers buttons,
        Answer defaultButton = Answer::None, const QString& title = {})
        = 0;
    // A line of text; nullopt when cancelled.
    virtual std::optional<QString> inputText(
        QWidget* parent, const QString& title, const QString& prompt, const QString& initial = {})
        = 0;
    // A file to open or save, or a folder; empty when cancelled.
    virtual QString openFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter)
        = 0;
    virtual QString saveFileName(QWidget* parent, const QString& title, const QString& path, const QString& filter) = 0;
    virtual QString folderName(QWidget* parent, const QString& title, const QString& folder) = 0;

    // Shows a modal window and answers its result (QDialog::Accepted or Rejected, or what done() was given).
    virtual int exec(QDialog* dialog) = 0;

    // The shell's "open" of a document, folder or web address; false when nothing could open it.
    virtual bool openDocument(const QString& pathOrUrl) = 0;
    // Starts a program without a command shell; false when it could not be started.
    virtual bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) = 0;
};

Prompts& prompts();
// Installs other prompts (tests); nullptr restores the real ones.
void setPrompts(Prompts* prompts);

// Short forms of the common boxes.
void inform(QWidget* parent, const QString& text);
void warn(QWidget* parent, const QString& text);
void showError(QWidget* parent, const QString& text);
bool askYesNo(QWidget* parent, const QString& text, Icon icon = Icon::Question);
// A command that cannot go on says why in a confirmation box with an Abort button alone, and does nothing.
void refuse(QWidget* parent, const QString& text);

// Runs a command; an error that escapes it is shown once, and the program goes on. Answers false when it failed.
bool guard(QWidget* parent, const std::function<void()>& command);

} // namespace q::ui
