#include "platform/ui/prompts.h"

#include "platform/base/error.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QShortcut>
#include <QUrl>

namespace q::ui {

namespace {
// Notes a close of a window that came from outside the program (its window button), not from a key or a button.
struct WindowClose : QObject {
    bool happened = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Close && event->spontaneous())
            happened = true;
        return false;
    }
};
} // namespace

namespace {

QString copiedText(const QMessageBox& box)
{
    const QString rule = QStringLiteral("---------------------------\n");
    QStringList buttons;
    for (const QAbstractButton* b : box.buttons())
        buttons.append(b->text().remove(u'&'));
    return rule + box.windowTitle() + u'\n' + rule + box.text() + u'\n' + rule + buttons.join(QStringLiteral("   "))
        + u'\n' + rule;
}

class DesktopPrompts : public Prompts {
public:
    Answer message(QWidget* parent, const QString& text, Icon icon, Answers buttons, Answer defaultButton,
        const QString& title) override
    {
        QMessageBox box(parent);
        box.setObjectName(QStringLiteral("MessageBox"));
        box.setWindowTitle(title.isEmpty() ? QStringLiteral("Quandrel") : title);
        // Messages quote stored and received values: a "<" in them is text, never markup.
        box.setTextFormat(Qt::PlainText);
        box.setText(text);
        switch (icon) {
        case Icon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case Icon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case Icon::Error:
            box.setIcon(QMessageBox::Critical);
            break;
        case Icon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case Icon::None:
            break;
        }
        const struct {
            Answer answer;
            QMessageBox::StandardButton button;
        } map[] = {{Answer::Ok, QMessageBox::Ok}, {Answer::Cancel, QMessageBox::Cancel},
            {Answer::Yes, QMessageBox::Yes}, {Answer::No, QMessageBox::No}, {Answer::Abort, QMessageBox::Abort}};
        QMessageBox::StandardButtons standard;
        for (const auto& m : map)
            if (buttons.testFlag(m.answer))
                standard |= m.button;
        box.setStandardButtons(standard ? standard : QMessageBox::Ok);
        for (const auto& m : map)
            if (m.answer == defaultButton)
                box.setDefaultButton(m.button);
        // Ctrl+C copies the message, so that a person can pass it on word for word: the title, the text and the
        // buttons, each between lines of dashes.
        auto* copy = new QShortcut(QKeySequence::Copy, &box);
        QObject::connect(
            copy, &QShortcut::activated, &box, [&box] { QGuiApplication::clipboard()->setText(copiedText(box)); });
        // Esc presses the box's Cancel or No; closing it with its window button answers none of its buttons.
        WindowClose closed;
        box.installEventFilter(&closed);
        const int r = box.exec();
        if (closed.happened)
            return Answer::None;
        for (const auto& m : map)
            if (r == m.button)
                return m.answer;
        return Answer::None;
    }

    std::optional<QString> inputText(
        QWidget* parent, const QString& title, const QString& prompt, const QString& initial) override
    {
        bool ok = false;
        const QString text = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, initial, &ok);
        if (!ok)
            return std::nullopt;
        return text;
    }

    QString openFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter) override
    {
        return QFileDialog::getOpenFileName(parent, title, folder, filter);
    }

    QString saveFileName(QWidget* parent, const QString& title, const QString& path, const QString& filter) override
    {
        return QFileDialog::getSaveFileName(parent, title, path, filter);
    }

    QString folderName(QWidget* parent, const QString& title, const QString& folder) override
    {
        return QFileDialog::getExistingDirectory(parent, title, folder);
    }

    int exec(QDialog* dialog) override { return dialog->exec(); }

    bool openDocument(const QString& pathOrUrl) override
    {
        if (QFileInfo::exists(pathOrUrl))
            return QDesktopServices::openUrl(QUrl::fromLocalFile(pathOrUrl));
        // Not a file: only a web or mail address is opened; a missing file is never guessed into one.
        const QUrl url(pathOrUrl, QUrl::StrictMode);
        static const QStringList schemes {
            QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"), QStringLiteral("ftp")};
        if (!url.isValid() || !schemes.contains(url.scheme().toLower()))
            return false;
        return QDesktopServices::openUrl(url);
    }

    bool startProgram(const QString& program, const QStringList& arguments, const QString& workingFolder) override
    {
        return QProcess::startDetached(program, arguments, workingFolder);
    }
};

DesktopPrompts desktop;
Prompts* current = nullptr;

} // namespace

Prompts& prompts()
{
    return current ? *current : desktop;
}

void setPrompts(Prompts* p)
{
    current = p;
}

void inform(QWidget* parent, const QString& text)
{
    prompts().message(parent, text, Icon::Information, Answer::Ok);
}

void warn(QWidget* parent, const QString& text)
{
    prompts().message(parent, text, Icon::Warning, Answer::Ok);
}

void showError(QWidget* parent, const QString& text)
{
    prompts().message(parent, text, Icon::Error, Answer::Ok);
}

bool askYesNo(QWidget* parent, const QString& text, Icon icon)
{
    return prompts().message(parent, text, icon, Answer::Yes | Answer::No, Answer::Yes) == Answer::Yes;
}

void refuse(QWidget* parent, const QString& text)
{
    prompts().message(parent, text, Icon::Question, Answer::Abort, Answer::Abort);
}

bool guard(QWidget* parent, const std::function<void()>& command)
{
    try {
        command();
        return true;
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        showError(parent, messageOf(e));
    }
    return false;
}

} // namespace q::ui
