#include "platform/ui/scripted_prompts.h"

#include <QApplication>
#include <QDialog>

#include <stdexcept>

namespace q::ui {

ScriptedPrompts::ScriptedPrompts()
{
    setPrompts(this);
}

ScriptedPrompts::~ScriptedPrompts()
{
    setPrompts(nullptr);
}

QStringList ScriptedPrompts::texts() const
{
    QStringList out;
    for (const Shown& s : messages)
        out.append(s.text);
    return out;
}

Answer ScriptedPrompts::message(QWidget*, const QString& text, Icon icon, Answers buttons, Answer, const QString&)
{
    messages.append({text, icon, buttons});
    if (onMessage)
        onMessage(messages.last());
    if (!answers.isEmpty())
        return answers.takeFirst();
    for (Answer a : {Answer::Ok, Answer::Yes, Answer::No, Answer::Cancel, Answer::Abort})
        if (buttons.testFlag(a))
            return a;
    return Answer::Ok;
}

std::optional<QString> ScriptedPrompts::inputText(
    QWidget*, const QString&, const QString& prompt, const QString& initial)
{
    messages.append({prompt, Icon::Question, Answer::Ok | Answer::Cancel});
    initials.append(initial);
    return inputs.isEmpty() ? std::nullopt : inputs.takeFirst();
}

QString ScriptedPrompts::nextFile()
{
    return files.isEmpty() ? QString() : files.takeFirst();
}

QString ScriptedPrompts::openFileName(QWidget*, const QString& title, const QString& folder, const QString& filter)
{
    fileDialogs.append({title, folder, filter});
    return nextFile();
}

QString ScriptedPrompts::saveFileName(QWidget*, const QString& title, const QString& path, const QString& filter)
{
    fileDialogs.append({title, path, filter});
    return nextFile();
}

QString ScriptedPrompts::folderName(QWidget*, const QString& title, const QString& folder)
{
    fileDialogs.append({title, folder, QString()});
    return nextFile();
}

int ScriptedPrompts::exec(QDialog* dialog)
{
    const auto handler = dialogs.value(dialog->objectName());
    if (!handler)
        throw std::logic_error("no script for the window " + dialog->objectName().toStdString());
    dialog->setResult(QDialog::Rejected);
    dialog->show();
    QApplication::processEvents();
    handler(dialog);
    QApplication::processEvents();
    dialog->hide();
    return dialog->result();
}

bool ScriptedPrompts::openDocument(const QString& pathOrUrl)
{
    opened.append(pathOrUrl);
    return openSucceeds;
}

bool ScriptedPrompts::startProgram(const QString& program, const QStringList& arguments, const QString&)
{
    started.append(QStringList {program} + arguments);
    return startSucceeds;
}

} // namespace q::ui
