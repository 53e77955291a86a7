#pragma once
// Prompts that tests script: each message, input and file dialog takes the next answer of its queue and is
// recorded; a modal window is shown and handed to the handler registered for its objectName, which may fill it
// in and press its buttons, as a person would.
#include "platform/ui/prompts.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <functional>

namespace q::ui {

class ScriptedPrompts : public Prompts {
public:
    ScriptedPrompts(); // installs itself
    ~ScriptedPrompts() override;

    struct Shown {
        QString text;
        Icon icon;
        Answers buttons;
    };
    QList<Shown> messages; // every message shown, in order
    QList<Answer> answers; // the answers to give, in order; Ok, or the first button, when none is left
    QList<std::optional<QString>> inputs;
    QStringList initials; // the text each input box was opened with, in order
    QStringList files; // answers to the file and folder dialogs
    struct FileDialog {
        QString title;
        QString folder; // the folder, or the path for a save dialog
        QString filter;
    };
    QList<FileDialog> fileDialogs; // every file and folder dialog opened, in order
    QStringList opened; // documents opened
    bool openSucceeds = true;
    QList<QStringList> started; // programs started: program, then arguments
    bool startSucceeds = true;
    QHash<QString, std::function<void(QDialog*)>> dialogs; // by the window's objectName
    std::function<void(const Shown&)> onMessage; // called while each message box is up, to look at the window

    QStringList texts() const;

    Answer message(QWidget* parent, const QString& text, Icon icon, Answers buttons, Answer defaultButton,
        const QString& title) override;
    std::optional<QString> inputText(
        QWidget* parent, const QString& title, const QString& prompt, const QString& initial) override;
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override;
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override;
    QString folderName(QWidget*, const QString&, const QString&) override;
    int exec(QDialog* dialog) override;
    bool openDocument(const QString& pathOrUrl) override;
    bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) override;

private:
    QString nextFile();
};

} // namespace q::ui
