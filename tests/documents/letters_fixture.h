#pragma once
// The main window with the document commands installed, over a data root that holds templates, and an office desk
// that merges, shows, prints and mails nothing but records what it was asked: the rules of the commands are
// tested without LibreOffice. A "print" is the shown document's printed, as the document window calls it once a
// print went through.
#include "documents/install.h"
#include "documents/office_desk.h"
#include "mainwindow/lists/default_lists.h"
#include "platform/base/error.h"
#include "platform/base/textfile.h"
#include "window_fixture.h"

#include <QDir>
#include <QFile>

namespace q::test {

struct FakeDesk : documents::OfficeDesk {
    struct Merge {
        office::MergeRequest request;
        office::MergeTable data;
    };
    struct Shown {
        QString document, title;
        std::function<void(const QString&)> printed;
        QWidget* parent = nullptr;
        void print() const
        {
            if (printed)
                printed(document);
        }
    };
    QList<Merge> merges;
    QList<Shown> shown;
    QStringList printed;
    QList<office::MailMessage> sent;
    int pages = 1;
    QString failSend; // a message that send() throws
    QString failMerge; // a message that merge() throws, as for a damaged template or an unknown field
    bool failPdf = false; // toPdf() writes nothing, so that the PDF cannot be read

    FakeDesk() { documents::setOfficeDesk(this); }
    ~FakeDesk() override
    {
        documents::setOfficeDesk(nullptr);
        for (const Shown& s : shown)
            QDir(QFileInfo(s.document).path()).removeRecursively();
    }
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    void merge(const office::MergeRequest& request, const office::MergeTable& data) override
    {
        if (!failMerge.isEmpty())
            throw Error(failMerge);
        merges.append({request, data});
        write(request.outputPath, "merged " + QFileInfo(request.templatePath).fileName().toUtf8());
    }
    void show(const QString& document, const QString& title, std::function<void(const QString&)> printed,
        QWidget* parent) override
    {
        shown.append({document, title, std::move(printed), parent});
    }
    void toPdf(const QString&, const QString& pdf) override
    {
        if (!failPdf)
            write(pdf, "%PDF");
    }
    int pageCount(const QString&) override { return pages; }
    void pagePicture(const QString&, int, const QString& png) override { write(png, "PNG"); }
    void print(const QString& pdf) override { printed.append(pdf); }
    void send(const office::MailServer&, const office::MailMessage& message) override
    {
        if (!failSend.isEmpty())
            throw Error(failSend);
        sent.append(message);
    }
};

struct LettersFixture : WindowFixture {
    FakeDesk desk;

    LettersFixture()
    {
        installMore = [](mainwindow::Tproperties& window) { documents::install(window); };
        clock.set(QDateTime(QDate(2008, 3, 4), QTime(14, 5, 9)));
    }

    // A template file under the data root (the fake desk never reads it).
    QString templateAt(const QString& relative)
    {
        const QString path = root.path(relative);
        QDir().mkpath(QFileInfo(path).path());
        FakeDesk::write(path, "template");
        return path;
    }
    // A property with its owner and the owner's mailing address.
    void client(int id, int nameId, const QString& street, bool propertyNomail = false, const QString& nomail = "F")
    {
        exec("INSERT INTO property (ID, NAMEID, STREET, NUMBER, SUBURB, NOMAIL) VALUES (?, ?, ?, '         1', "
             "'WEMBLEY', ?)",
            {id, nameId, street, propertyNomail});
        exec("INSERT INTO name (NAMEID, ID, \"NAME 1\") VALUES (?, ?, ?)", {nameId, id, QString("OWNER " + street)});
        exec("INSERT INTO mailaddr (NAMEID, DEAR, NOMAIL) VALUES (?, ?, ?)",
            {nameId, QString("Dear " + street), nomail});
    }
    void run(const char* action) { w->commands().run(QString::fromLatin1(action)); }
    Value field(const QString& sql, const QList<Value>& values = {}) { return s.data->scalar(sql, values); }
    QStringList filed(int propertyId)
    {
        return QDir(root.path(QStringLiteral("Previous/%1").arg(propertyId))).entryList(QDir::Files, QDir::Name);
    }
    QStringList dataLines(const QString& name) { return readTextLinesIfAny(QDir(program.path()).filePath(name)); }
};

} // namespace q::test
