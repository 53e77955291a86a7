#pragma once
// The Action wizard over the main window with every folder installed, its letters merged by a desk that records
// them and shows each in a plain window of its own with a "Print" command, and the templates the plays merge.
#include "documents/office_desk.h"
#include "foundation/text/strings.h"
#include "platform/base/textfile.h"
#include "sales/wizard/plays.h"
#include "sales/wizard/wizard_frame.h"
#include "sales_fixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace q::test {

struct WizardDesk : documents::OfficeDesk {
    QStringList merged; // the templates' file names
    QList<office::MergeTable> data;
    QList<QPointer<QWidget>> windows; // each shown letter's window
    QList<std::function<void(const QString&)>> printed;
    WizardDesk() { documents::setOfficeDesk(this); }
    ~WizardDesk() override
    {
        documents::setOfficeDesk(nullptr);
        for (const QPointer<QWidget>& w : windows)
            delete w.data();
    }
    void merge(const office::MergeRequest& request, const office::MergeTable& table) override
    {
        merged.append(QFileInfo(request.templatePath).fileName());
        data.append(table);
        QFile f(request.outputPath);
        f.open(QIODevice::WriteOnly);
        f.write("merged");
    }
    void show(
        const QString& document, const QString& title, std::function<void(const QString&)> print, QWidget*) override
    {
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("letter"));
        w->setWindowTitle(title);
        w->setProperty("document", document);
        // Its "Print" command, as the document window has it: the print went through.
        auto* command = new QAction(QStringLiteral("Print"), w);
        command->setObjectName(QStringLiteral("Print"));
        QObject::connect(command, &QAction::triggered, w, [print, document] { print(document); });
        w->addAction(command);
        w->show();
        windows.append(w);
        printed.append(std::move(print));
    }
};

struct WizardFixture : SalesFixture {
    WizardDesk desk;
    std::unique_ptr<sales::TActwizDlg> wiz;
    sales::TActwizDlg* running = nullptr; // the wizard a panel's item runs, while its script works it
    sales::TActwizDlg* frame() const { return running ? running : wiz.get(); }

    WizardFixture()
    {
        open();
        // The pick lists of the new record window.
        for (const char* file : {"SUBURBS.TXT", "mailSuburbs.TXT", "source.TXT", "mysuburbs.txt"})
            writeTextLines(root.path(QStringLiteral("text files/") + QString::fromLatin1(file)), {"BAYSWATER"});
        QDir().mkpath(root.path(QStringLiteral("letters")));
        for (const char* name : {"app1", "thanks", "tell20", "mailing list", "target", "sales advice",
                 "acceptance purchaser", "Conjuncting selling agent agreement", "instruct purchaser settlement agent",
                 "acceptance vendor", "Conjuncting listing agent agreement", "instruct vendor settlement agent",
                 "settled vendor", "settled purchaser"}) {
            QFile f(root.path(QStringLiteral("letters/%1.docx").arg(QString::fromLatin1(name))));
            f.open(QIODevice::WriteOnly);
            f.write("template");
        }
    }
    ~WizardFixture() override { wiz.reset(); }

    static QString padded(const QString& number) { return foundation::PadLeft(number, 10); }
    // The property as the current list's only row.
    void current(qint64 id)
    {
        lists().show({mainwindow::ListKind::Properties,
            db::Select(mainwindow::propertyListColumns()).from("PROPERTY P").where("P.ID = ?", {id}), "Property"});
    }
    // The wizard over the current property, shown as the panels open it.
    void start(sales::Play play)
    {
        wiz = std::make_unique<sales::TActwizDlg>(w->context(), w.get());
        std::unique_ptr<sales::WizardPlay> made = sales::makePlay(play);
        wiz->setWindowTitle(made->title());
        wiz->Choice(std::move(made));
        wiz->show();
    }
    void press(const char* name) { frame()->button(QString::fromLatin1(name))->click(); }
    void next(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            press("Btnnext");
    }
    bool enabled(const char* name) { return frame()->button(QString::fromLatin1(name))->isEnabled(); }
    QString enabledButtons()
    {
        QStringList on;
        for (const char* name :
            {"Btnback", "Btnstart", "Btnskip", "Btnnext", "Btnskipnext", "Btnmail", "Btnprint", "Btnfin"})
            if (enabled(name))
                on << QString::fromLatin1(name);
        return on.join(u' ');
    }
    QLabel* stageLabel(int stage) { return frame()->findChild<QLabel*>(QStringLiteral("stage%1").arg(stage)); }
    QLineEdit* edit(const char* name) { return frame()->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    // Types the address into "newaddress" character by character, as a person does.
    void type(const QString& address)
    {
        QLineEdit* box = edit("newaddress");
        box->clear();
        Q_EMIT box->textEdited(QString());
        for (const QChar ch : address) {
            box->setText(box->text() + ch);
            Q_EMIT box->textEdited(box->text());
        }
    }
    void plan(const QString& name, const QString& step = QStringLiteral("Call back"), const QString& timing = "1 DAY")
    {
        exec("INSERT OR IGNORE INTO cyclename (NAME) VALUES (?)", {name});
        exec("INSERT INTO cycle (NAME, ACTION, ACTIVITY, CONTACT) VALUES (?, 'Phone', ?, ?)", {name, step, timing});
    }
};

} // namespace q::test
