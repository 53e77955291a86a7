// A workstation of the soak run: it starts as quandrel6 starts (its own program folder and Local Data, the data
// root they name) and then, until told to stop, does what an office does, each through the operation its window
// uses: a property or a person edited and posted through the main window's data sets, a small text file
// imported, a report written as PDF, a sale recorded with its purchaser, and a sale settled with its
// post-settlement plan.
#include "contacts_diary/people/ownership.h"
#include "contacts_diary/people/purchaser.h"
#include "data_exchange/text_import/text_import.h"
#include "documents/reports/listing_reports.h"
#include "documents/reports/report_input.h"
#include "foundation/session.h"
#include "foundation/startup/startup.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/db/database.h"
#include "platform/report/pages.h"
#include "platform/report/report.h"
#include "platform/ui/prompts.h"
#include "sales/contract/contract_commands.h"
#include "sales/wizard/sale_rules.h"
#include "sales/wizard/settlement.h"
#include "sales/wizard/wizard.h"
#include "sales/wizard/wizard_rules.h"
#include "soak.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QFile>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/prctl.h>
#include <unistd.h>

namespace q::soak {

namespace {

// The log, appended to by plain writes so that a kill loses nothing written; a confirmation is synced as well.
class Log {
public:
    explicit Log(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT, 0644))
    {
        if (fd_ < 0)
            throw Error(QStringLiteral("The log %1 cannot be written.").arg(path));
    }
    ~Log() { ::close(fd_); }
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void write(const QString& state, qint64 seq, const QString& kind, qint64 key, const QStringList& extra = {})
    {
        QString line = state + u' ' + QString::number(seq) + u' ' + kind + u' ' + QString::number(key);
        for (const QString& e : extra)
            line += u' ' + QString(e).replace(u' ', u'_').replace(u'\n', u'_');
        const QByteArray bytes = line.toUtf8() + '\n';
        if (::write(fd_, bytes.constData(), static_cast<size_t>(bytes.size())) != bytes.size())
            throw Error(QStringLiteral("The log cannot be written."));
        if (state == u"ok" && ::fdatasync(fd_) != 0)
            throw Error(QStringLiteral("The log cannot be synced."));
    }

private:
    int fd_;
};

class QuietScreen : public foundation::StartupScreen {
public:
    void setStatus(const QString&) override { }
    void startProgress(int) override { }
    void setProgress(int) override { }
    void hideProgress() override { }
    QWidget* window() override { return nullptr; }
};

// No person sits at a soak workstation: every message is written to the error output, where the driver finds it,
// and answered with Cancel or its default.
class UnattendedPrompts : public ui::Prompts {
public:
    ui::Answer message(
        QWidget*, const QString& text, ui::Icon, ui::Answers buttons, ui::Answer defaultButton, const QString&) override
    {
        std::fprintf(stderr, "message: %s\n", text.simplified().toUtf8().constData());
        std::fflush(stderr);
        if (buttons.testFlag(ui::Answer::Cancel))
            return ui::Answer::Cancel;
        return defaultButton;
    }
    std::optional<QString> inputText(QWidget*, const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString folderName(QWidget*, const QString&, const QString&) override { return {}; }
    int exec(QDialog*) override { return QDialog::Rejected; }
    bool openDocument(const QString&) override { return false; }
    bool startProgram(const QString&, const QStringList&, const QString&) override { return false; }
};

class Workstation {
public:
    Workstation(const QString& programDir, int index)
        : programDir_(programDir), plan_(readPlan(joinPath(programDir, QStringLiteral("soak-plan.txt")))),
          log_(joinPath(programDir, QStringLiteral("soak.log"))), random_(std::random_device {}())
    {
        running_.start();
        for (const LogLine& l : readLog(joinPath(programDir, QStringLiteral("soak.log"))))
            seq_ = std::max(seq_, l.seq + 1);
        Q_UNUSED(index);
    }

    bool start()
    {
        QuietScreen screen;
        foundation::Startup startup(session_, screen);
        if (!startup.run(programDir_))
            return false;
        std::printf("start-up done at %lld ms\n", static_cast<long long>(running_.elapsed()));
        std::fflush(stdout);
        data_ = std::make_unique<mainwindow::MainData>(session_);
        data_->openAtStartup();
        // For the driver's account of a run that did no work.
        std::printf("started in %lld ms\n", static_cast<long long>(running_.elapsed()));
        std::fflush(stdout);
        return true;
    }

    // Until the stop file appears, or the driver that started it has gone.
    void run(pid_t parent)
    {
        const QString stop = joinPath(programDir_, QStringLiteral("soak.stop"));
        while (!QFile::exists(stop) && ::getppid() == parent) {
            const int pick = between(0, 99);
            if (pick < 30)
                editProperty();
            else if (pick < 55)
                editPerson();
            else if (pick < 65)
                importFile();
            else if (pick < 75)
                print();
            else
                sellOrSettle();
        }
    }

private:
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    template <typename T> T pickOf(const QList<T>& list)
    {
        return list.at(between(0, static_cast<int>(list.size()) - 1));
    }
    db::Database& db() { return *session_.data; }

    // One save: logged as begun, done, and confirmed or failed.
    void save(
        const QString& kind, qint64 key, const QStringList& extra, const std::function<QStringList(qint64 seq)>& work)
    {
        const qint64 seq = seq_++;
        if (!begun_) {
            begun_ = true;
            std::printf("first save begun at %lld ms\n", static_cast<long long>(running_.elapsed()));
            std::fflush(stdout);
        }
        log_.write(QStringLiteral("begin"), seq, kind, key, extra);
        QStringList result;
        try {
            result = work(seq);
        } catch (const std::exception& e) {
            for (db::DataSet* ds :
                {static_cast<db::DataSet*>(&data_->propertyTable), static_cast<db::DataSet*>(&data_->NameTable)})
                if (ds->state() == db::DataSet::State::Edit || ds->state() == db::DataSet::State::Insert)
                    ds->cancel();
            std::fprintf(stderr, "%s %lld failed: %s\n", kind.toUtf8().constData(), static_cast<long long>(key),
                messageOf(e).simplified().toUtf8().constData());
            std::fflush(stderr);
            log_.write(QStringLiteral("fail"), seq, kind, key, {messageOf(e).simplified().left(200)});
            return;
        }
        log_.write(QStringLiteral("ok"), seq, kind, key, extra + result);
    }

    // The property page: two boxes changed and posted.
    void editProperty()
    {
        const qint64 id = pickOf(plan_.properties);
        save(QStringLiteral("property"), id, {}, [&](qint64 seq) {
            db::Table& t = data_->propertyTable;
            if (!t.locate({QStringLiteral("ID")}, {id}))
                throw Error(QStringLiteral("The property is not listed."));
            t.edit();
            t.setValue(QStringLiteral("LIST"), Money::whole(propertyList(seq)));
            t.setValue(QStringLiteral("GARDEN"), propertyText(seq));
            t.post();
            return QStringList();
        });
    }

    // The owner page: his work telephone and e-mail address.
    void editPerson()
    {
        const qint64 id = pickOf(plan_.people);
        save(QStringLiteral("person"), id, {}, [&](qint64 seq) {
            db::Table& t = data_->NameTable;
            if (!t.locate({QStringLiteral("NAMEID")}, {id}))
                throw Error(QStringLiteral("The person is not listed."));
            t.edit();
            t.setValue(QStringLiteral("WORK"), personWork(seq));
            t.setValue(QStringLiteral("EMAIL"), personEmail(plan_.index, seq));
            t.post();
            return QStringList();
        });
    }

    // A text file of a few lines on the workstation's own street, added the first time and matched after.
    void importFile()
    {
        save(QStringLiteral("import"), 0, {}, [&](qint64 seq) {
            const QString path = joinPath(programDir_, QStringLiteral("soak-import.csv"));
            QByteArray text = "Number,Street,Suburb,Zoning,Description\r\n";
            for (int line = 1; line <= ImportLines; ++line)
                text += QStringLiteral("%1,%2,%3,%4,%5\r\n")
                            .arg(line)
                            .arg(plan_.importStreet(), plan_.importSuburb)
                            .arg(importZoning(seq))
                            .arg(importDescription(seq, line))
                            .toLatin1();
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text) != text.size())
                throw Error(QStringLiteral("The import file cannot be written."));
            f.close();
            data_exchange::TextImportSettings settings;
            settings.path = path;
            settings.addRecords = true;
            settings.mapping[1] = 0;
            settings.mapping[2] = 1;
            settings.mapping[3] = 2;
            settings.mapping[79] = 3;
            settings.mapping[68] = 4;
            const data_exchange::FeedRun run = data_exchange::ReadRawData(session_, settings, {});
            if (!run.ok() || run.applied != ImportLines)
                throw Error(run.summary());
            return QStringList {QString::number(run.applied)};
        });
    }

    // The one-line listings report of the workstation's properties, written as PDF by the preview's writer.
    void print()
    {
        save(QStringLiteral("print"), 0, {}, [&](qint64) {
            documents::ReportInput in;
            in.db = &db();
            in.keys = plan_.properties;
            in.today = q::today();
            in.NetDrive = session_.NetDrive;
            in.ImagesDir = session_.ImagesDir;
            in.agency = documents::readAgencyHeading(db());
            const report::Document document = report::layout(documents::TListingReportDlg(in));
            report::writePdf(document, joinPath(programDir_, QStringLiteral("soak-report.pdf")));
            return QStringList {QString::number(document.pageCount())};
        });
    }

    void sellOrSettle()
    {
        const qint64 id = pickOf(plan_.sales);
        db::Table& t = data_->propertyTable;
        // As the window reads the records again after the wizard: the other workstation or this one's
        // settlements have changed them.
        t.refresh();
        if (!t.locate({QStringLiteral("ID")}, {id}))
            return;
        const Value owner = t.value(QStringLiteral("NAMEID"));
        const Value purchaser = t.value(QStringLiteral("PURID"));
        if (!purchaser.isNull() && (owner.isNull() || owner.toInteger() != purchaser.toInteger()))
            settle(id);
        else if (!owner.isNull())
            sell(id, owner);
    }

    // The sale play: an old contract cleared, today's sale under offer with the seller's plan, and the purchaser
    // recorded in the new owner window with "No" to settling now.
    void sell(qint64 id, const Value& owner)
    {
        save(QStringLiteral("sale"), id, {QString::number(owner.toInteger())}, [&](qint64 seq) {
            if (sales::hasContract(db(), id))
                sales::ClearContract(db(), id);
            db::Table& t = data_->propertyTable;
            t.refresh();
            if (!t.locate({QStringLiteral("ID")}, {id}))
                throw Error(QStringLiteral("The property is not listed."));
            // As the sale play does: the sale details first (the earlier sale into the history), then the
            // price typed on the panel and posted.
            std::optional<sales::PreviousSale> previous;
            sales::recordSaleDetails(t, previous, q::today());
            t.edit();
            t.setValue(QStringLiteral("SALE"), Money::whole(400000 + seq % 1000 * 100));
            t.post();
            sales::saleDetailsSaved(db(), id, t.value(QStringLiteral("SOLD")));
            sales::clearDiaries(db(), id, owner, q::now(), session_.CurrentBranch);

            contacts_diary::PurchaserSave s;
            s.propertyId = id;
            s.recordedOwner = owner;
            s.addressLine = contacts_diary::propertyAddressLine(t.value(QStringLiteral("UNIT")).toText(),
                t.value(QStringLiteral("NUMBER")).toText(), t.value(QStringLiteral("STREET")).toText(),
                t.value(QStringLiteral("SUBURB")).toText());
            s.settlement = q::today().addDays(30);
            s.settlementDeclined = true;
            const QString first = QStringLiteral("Pat %1").arg(seq);
            s.details.names = {QStringLiteral("SOAKBUYER"), first};
            s.details.HOME = QStringLiteral("9%1").arg(seq, 7, 10, QChar(u'0'));
            s.mailing.FULLNAMES = first + QStringLiteral(" Soakbuyer");
            s.mailing.DEAR = first;
            s.mailing.ADDRESS = QStringLiteral("%1 Buyer Street").arg(seq % 200 + 1);
            s.mailing.SUBURB = plan_.importSuburb;
            const contacts_diary::PurchaserSaved saved = contacts_diary::savePurchaser(db(), s);
            return QStringList {QString::number(saved.purchaser)};
        });
    }

    // The settlement play: the page as it opens, the seller's address after settlement typed now and then,
    // SettleNow, and then the post-settlement plan with the class "SOLD".
    void settle(qint64 id)
    {
        sales::SettlementEntry entry;
        try {
            entry = sales::settlementEntry(db(), id);
        } catch (const std::exception& e) {
            std::fprintf(
                stderr, "settlement page %lld: %s\n", static_cast<long long>(id), messageOf(e).toUtf8().constData());
            return;
        }
        entry.settlement = q::today();
        if (between(0, 1) == 0) {
            entry.venAddress = QStringLiteral("%1 Moved Street").arg(between(1, 99));
            entry.venSuburb = plan_.importSuburb;
        }
        const QStringList parties {
            QString::number(entry.seller.toInteger()), QString::number(entry.purchaser.toInteger())};
        bool settled = false;
        contacts_diary::PlanProtocol protocol;
        save(QStringLiteral("settle"), id, parties, [&](qint64) {
            protocol = sales::SettleNow(db(), entry);
            settled = true;
            return QStringList();
        });
        if (!settled)
            return;
        save(QStringLiteral("plan"), id, {}, [&](qint64) {
            protocol.OldPlanName = contacts_diary::currentPlan(db(), protocol.ClientPropertyId);
            protocol.PlanSlot = 1;
            protocol.NewPlanName = contacts_diary::plan_name::Sale;
            db().transact([&] {
                sales::applyWizardPlan(
                    db(), protocol, QDateTime(entry.settlement, QTime(0, 0)), session_.CurrentBranch);
                sales::keepAsBuyer(db(), protocol.ClientNameId);
                mainwindow::updateProperty(
                    db(), protocol.ClientPropertyId, {{QStringLiteral("CLASS"), QStringLiteral("SOLD")}});
            });
            return QStringList();
        });
    }

    QString programDir_;
    WorkPlan plan_;
    Log log_;
    std::mt19937 random_;
    qint64 seq_ = 1;
    QElapsedTimer running_;
    bool begun_ = false;
    foundation::Session session_;
    std::unique_ptr<mainwindow::MainData> data_;
};

} // namespace

int runWorker(const QString& programDir, int index)
{
    // A driver that is killed takes its workstations with it; one that had gone before this line is seen here,
    // and the loop looks again between saves.
    bool given = false;
    const pid_t parent = static_cast<pid_t>(qEnvironmentVariableIntValue(DriverVariable, &given));
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (!given || ::getppid() != parent) {
        std::fprintf(stderr, "worker %d: the driver has gone\n", index);
        return 1;
    }
    UnattendedPrompts prompts;
    ui::setPrompts(&prompts);
    try {
        Workstation w(programDir, index);
        if (!w.start()) {
            std::fprintf(stderr, "worker %d: the start-up stopped\n", index);
            return 1;
        }
        w.run(parent);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "worker %d: %s\n", index, messageOf(e).toUtf8().constData());
        return 1;
    }
    ui::setPrompts(nullptr);
    return 0;
}

} // namespace q::soak
