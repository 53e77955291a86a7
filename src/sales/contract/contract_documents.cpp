#include "sales/contract/contract_documents.h"

#include "documents/letters/run_data.h"
#include "documents/letters/templates.h"
#include "documents/letters/word_run.h"
#include "documents/record_rows.h"
#include "documents/report_preview.h"
#include "documents/sms/sms_commands.h"
#include "documents/sms/sms_rules.h"
#include "foundation/text/names.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "platform/base/clock.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/ui/application.h"
#include "platform/ui/prompts.h"
#include "sales/contract/advice_forms.h"
#include "sales/contract/contract_merge_record.h"
#include "sales/contract/contract_window.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace q::sales {

using mainwindow::MainContext;

namespace {

// The fixed letters of the Mail menu, in menu order, with their Tags.
struct FixedLetter {
    int tag;
    const char* caption;
    const char* document; // under the data root
};
const FixedLetter fixedLetters[] = {
    {0, "Seller on acceptance of the offer", "letters/acceptance vendor.doc"},
    {1, "Purchaser on acceptance of the offer", "letters/acceptance purchaser.doc"},
    {4, "Seller after settlement", "letters/settled vendor.doc"},
    {5, "Purchaser after settlement", "letters/settled purchaser.doc"},
    {2, "Seller's settlement agent", "letters/instruct vendor settlement agent.doc"},
    {3, "Purchaser's settlement agent", "letters/instruct purchaser settlement agent.doc"},
    {7, "Confirming conjunctional arrangment with listing agent", "letters/conjuncting listing agent agreement.doc"},
    {13, "Confirming conjunctional arrangment with selling agent", "letters/conjuncting selling agent agreement.doc"},
    {8, "Seller upon fallover of contract", "letters/fall over vendor.doc"},
    {9, "Purchaser upon fallover of contract", "letters/fall over purchaser.doc"},
    {10, "Deposit less commission - request funds    ", "letters/deposit less commission retain.doc"},
    {11, "Deposit less commission - sending balance", "letters/deposit less commission sending.doc"},
    {12, "Request for retention of seller's contribution", "letters/retain vendor contribution.doc"},
    {14, "Sales wizard sales advice statement", "letters/sales advice.doc"},
};

struct SmsCommand {
    const char* objectName;
    const char* caption;
    const char* text; // between the salutation and the representative's name
    ContractSms sms;
    bool toPurchaser;
};
const SmsCommand smsCommands[] = {
    {"SMSDepositBalance", "Seller - Deposit received",
        " the deposit has been received. One step closer to settlement! Regards ", ContractSms::DepositBalance, false},
    {"SMSOptionBalance", "Seller - Deposit received on option",
        " the balance of the option deposit has been received. Regards ", ContractSms::OptionBalance, false},
    {"SMSseller", "Seller - Finance approved",
        " finance approval has been received for the purchase of your property. One step closer to settlement! "
        "Regards ",
        ContractSms::SellerFinance, false},
    {"SMSpurchaser", "Purchaser - Finance approved", " your finance has been approved. Congratulations! Regards ",
        ContractSms::PurchaserFinance, true},
    {"SMSsellerUnconditional", "Seller - Contract Unconditional",
        " your contract is now unconditional. Congratulations on the sale of your home! Regards ",
        ContractSms::SellerUnconditional, false},
    {"SMSpurunconditional", "Purchaser - Contract Unconditional",
        " your contract is now unconditional. Congratulations on your purchase! Regards ",
        ContractSms::PurchaserUnconditional, true},
};

const SmsCommand& smsCommand(ContractSms sms)
{
    for (const SmsCommand& s : smsCommands)
        if (s.sms == sms)
            return s;
    return smsCommands[0];
}

// The main window's context with the contract window as the owner of what the commands open: its messages, the
// document window of a merged letter and the previews of the forms, which go when the window closes.
class DocumentsContext : public QObject {
public:
    explicit DocumentsContext(TContractDlg& window) : QObject(&window), c(window.context())
    {
        setObjectName(QStringLiteral("contractDocumentsContext"));
        c.window = &window;
    }
    MainContext c;
};

MainContext& documentsContext(TContractDlg& w)
{
    auto* found
        = w.findChild<DocumentsContext*>(QStringLiteral("contractDocumentsContext"), Qt::FindDirectChildrenOnly);
    return (found ? found : new DocumentsContext(w))->c;
}

// What is being typed in the window is saved first: the record and the forms read the tables.
void saveWindow(TContractDlg& w)
{
    w.postAll();
    for (db::Table* t : {&w.NamePurchaser(), &w.MailPurchaser()})
        if (t->isEditing())
            t->post();
}

const QString documentsFilter = QStringLiteral("Documents (*.doc *.docx)");

// A run over the data file written for the contracts of the properties; it files nothing until told.
documents::WordRun contractRun(TContractDlg& w, const QString& dataFile, const QList<qint64>& properties)
{
    saveWindow(w);
    ui::BusyCursor busy;
    documents::WordRun run;
    run.MergeFilePath = dataFile;
    run.data = writeContractData(documentsContext(w), dataFile, properties).table;
    return run;
}

// A letter of this sale: its print files it under this property and logs the contact for its owner.
void fileForThisClient(TContractDlg& w, documents::WordRun& run)
{
    run.FileForClient = true;
    run.LogForList = false;
    run.CorrespondenceId = w.propertyId();
    run.CorrespondenceNameId = w.ownerNameId();
}

QString mergeFile(TContractDlg& w)
{
    return documents::dataFilePath(w.context().session.ProgramDir, documents::DataLayout::Merge);
}

// "Select a document" in the letters folder, then the merge; cancelled, the data file stays written.
void pickAndMerge(TContractDlg& w, documents::WordRun& run)
{
    MainContext& c = documentsContext(w);
    run.TemplatePath = ui::prompts().openFileName(
        &w, QStringLiteral("Select a document"), documents::lettersFolder(c.session.NetDrive), documentsFilter);
    if (!run.TemplatePath.isEmpty())
        documents::ActivateWord(c, run);
}

void previewForm(TContractDlg& w, report::Report (*form)(const SaleAdviceData&, const QDate&))
{
    saveWindow(w);
    MainContext& c = documentsContext(w);
    documents::previewReport(c, form(readSaleAdvice(c.data.db(), w.propertyId()), q::today()));
}

QAction* addItem(QMenu* menu, const QString& objectName, const QString& caption, int tag, TContractDlg& w,
    std::function<void()> command)
{
    auto* a = menu->addAction(caption);
    a->setObjectName(objectName);
    a->setData(tag);
    QObject::connect(a, &QAction::triggered, &w, [&w, command = std::move(command)] { ui::guard(&w, command); });
    return a;
}

} // namespace

void MailClick(TContractDlg& w, int tag)
{
    const auto letter = std::find_if(
        std::begin(fixedLetters), std::end(fixedLetters), [tag](const FixedLetter& l) { return l.tag == tag; });
    if (letter == std::end(fixedLetters))
        return;
    documents::WordRun run = contractRun(w, mergeFile(w), {w.propertyId()});
    fileForThisClient(w, run);
    run.TemplatePath = joinPath(w.context().session.NetDrive, QString::fromUtf8(letter->document));
    documents::ActivateWord(documentsContext(w), run);
}

void Thispurchaser1Click(TContractDlg& w)
{
    documents::WordRun run = contractRun(w, mergeFile(w), {w.propertyId()});
    fileForThisClient(w, run);
    pickAndMerge(w, run);
}

void Allpurchasers1Click(TContractDlg& w)
{
    // Every contract with its own property, owner and purchaser; a letter to many clients is filed under none.
    documents::WordRun run = contractRun(w, mergeFile(w), contractsSettlingAfter(w.context().data.db(), q::today()));
    pickAndMerge(w, run);
}

void Otherletters1Click(TContractDlg& w)
{
    documents::WordRun run = contractRun(w, mergeFile(w), {w.propertyId()});
    fileForThisClient(w, run);
    pickAndMerge(w, run);
}

void Createreport1Click(TContractDlg& w, int tag)
{
    MainContext& c = documentsContext(w);
    documents::WordRun run
        = contractRun(w, joinPath(c.session.ProgramDir, QStringLiteral("contractreport.dat")), {w.propertyId()});
    if (tag == 0) {
        // The contract's master opened for editing, with "contractreport.dat" as its data.
        run.RunMergeNow = false;
        run.TemplatePath = joinPath(c.session.NetDrive, QStringLiteral("reports/Contractmaster.doc"));
        documents::ActivateWord(c, run);
        return;
    }
    run.TemplatePath = ui::prompts().openFileName(
        &w, QStringLiteral("Open report"), documents::reportsFolder(c.session.NetDrive), documentsFilter);
    if (!run.TemplatePath.isEmpty())
        documents::ActivateWord(c, run);
}

void letter7Click(TContractDlg& w, int tag)
{
    switch (tag) {
    case 66:
        previewForm(w, SaleAdvice1Report);
        break;
    case 67:
        previewForm(w, SaleAdvice2Report);
        break;
    case 68:
        previewForm(w, SaleAdvice3Report);
        break;
    default:
        break;
    }
}

void report9Click(TContractDlg& w)
{
    previewForm(w, CommAdviceReport);
}

QString contractSmsText(ContractSms sms, const QString& dear, const QString& representative)
{
    return dear + QString::fromUtf8(smsCommand(sms).text) + foundation::ProperCase(representative);
}

void sendContractSms(TContractDlg& w, ContractSms sms)
{
    const SmsCommand& command = smsCommand(sms);
    saveWindow(w);
    MainContext& c = documentsContext(w);
    documents::RowReader reader(c.data.db());
    const Value nameId = command.toPurchaser ? w.purchaserNameId() : w.ownerNameId();
    const documents::Row name = reader.first(QStringLiteral("name"), QStringLiteral("NAMEID"), nameId);
    const documents::Row mail = reader.first(QStringLiteral("mailaddr"), QStringLiteral("NAMEID"), nameId);
    // "0412 345 678" goes to 61412345678; a number already in international form keeps its own code.
    const QString number = documents::internationalNumber(name.text(QStringLiteral("MOBILE")));
    if (number.isEmpty()) {
        ui::refuse(&w,
            command.toPurchaser ? QStringLiteral("There is no mobile number for this purchaser")
                                : QStringLiteral("There is no mobile number for this seller"));
        return;
    }
    QString representative = w.listingRepText();
    if (command.toPurchaser && !trimBlanks(w.sellingRepText()).isEmpty())
        representative = w.sellingRepText();
    documents::SmsMessage m;
    m.single = true;
    m.toClient = true;
    m.text = contractSmsText(sms, mail.text(QStringLiteral("DEAR")), representative);
    m.recipients = number;
    m.representative = representative;
    m.sendAtOnce = false;
    m.mainList = false;
    m.personalise = false;
    m.name = foundation::FlipSurnameFirst(name.text(QStringLiteral("NAME 1"))).name;
    documents::SMSmessageSend(c, m);
}

void addContractMenus(TContractDlg& w)
{
    if (QMenu* print = w.printMenu()) {
        const QString indent = QStringLiteral("     ");
        addItem(print, QStringLiteral("report9"), indent + QStringLiteral("Commission c&laim form"), 0, w,
            [&w] { report9Click(w); });
        for (int type = 1; type <= 3; ++type)
            addItem(print, QStringLiteral("SaleAdvice%1").arg(type),
                indent + QStringLiteral("Sale advice form - Type %1#").arg(type), 65 + type, w,
                [&w, type] { letter7Click(w, 65 + type); });
        addItem(print, QStringLiteral("Createreport1"), indent + QStringLiteral("Create a report style"), 0, w,
            [&w] { Createreport1Click(w, 0); });
        addItem(print, QStringLiteral("Selectreport1"), indent + QStringLiteral("Select a report"), 10, w,
            [&w] { Createreport1Click(w, 10); });
    }
    if (QMenu* mail = w.mailMenu()) {
        addItem(mail, QStringLiteral("Thispurchaser1"), QStringLiteral("This purchaser"), 0, w,
            [&w] { Thispurchaser1Click(w); });
        addItem(mail, QStringLiteral("Allpurchasers1"), QStringLiteral("All purchasers"), 0, w,
            [&w] { Allpurchasers1Click(w); });
        mail->addSeparator();
        for (const FixedLetter& l : fixedLetters) {
            const int tag = l.tag;
            addItem(mail, QStringLiteral("MailLetter%1").arg(tag), QString::fromUtf8(l.caption), tag, w,
                [&w, tag] { MailClick(w, tag); });
        }
        mail->addSeparator();
        addItem(mail, QStringLiteral("SettlementAdvice1"),
            QStringLiteral("Settlement advice form - External use format"), 66, w, [&w] { letter7Click(w, 66); });
        addItem(mail, QStringLiteral("SettlementAdvice2"),
            QStringLiteral("Settlement advice form - Internal use format"), 67, w, [&w] { letter7Click(w, 67); });
        mail->addSeparator();
        addItem(mail, QStringLiteral("Otherletters1"), QStringLiteral("Other letters"), 0, w,
            [&w] { Otherletters1Click(w); });
    }
    if (QMenu* sms = w.smsMenu()) {
        for (const SmsCommand& s : smsCommands) {
            const ContractSms which = s.sms;
            addItem(sms, QString::fromLatin1(s.objectName), QString::fromUtf8(s.caption), 0, w,
                [&w, which] { sendContractSms(w, which); });
        }
    }
}

} // namespace q::sales
