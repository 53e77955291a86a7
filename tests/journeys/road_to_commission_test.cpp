// A house from its appraisal to the commission it earned, through the windows a person opens on the way: the
// Properties panel's appraisal wizard, the Appraisals panel's listing wizard, the Web menu's upload to the listings
// site's FTP server, a buyer entered in the Buyers panel and found again by the listing's buyer match, the sales
// wizard with that buyer as the purchaser and the contract typed in, the settlement wizard on settlement day, and
// the Management panel's commission statement and sales register of the month.
#include "contacts_diary/people/new_owner_window.h"
#include "contacts_diary/people/people_list.h"
#include "foundation/services.h"
#include "journey_fixture.h"
#include "mainwindow/pages/page_kit.h"
#include "platform/report/preview.h"
#include "platform/ui/binding.h"
#include "sales/contract/contract_window.h"
#include "sales/wizard/settlement_page.h"
#include "sales/wizard/wizard_frame.h"
#include "support/ftp_peer.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include <pugixml.hpp>
#include <zip.h>

namespace q::test {

namespace {

constexpr qint64 House = 1, Seller = 50;

struct RoadToCommission : JourneyFixture {
    FtpPeer ftp;
    sales::TActwizDlg* wizard = nullptr; // the wizard a panel's item runs, while its script works it

    RoadToCommission()
    {
        for (const char* name : {"app1", "thanks", "tell20", "mailing list", "target", "sales advice",
                 "acceptance purchaser", "Conjuncting selling agent agreement", "instruct purchaser settlement agent",
                 "acceptance vendor", "Conjuncting listing agent agreement", "instruct vendor settlement agent",
                 "settled vendor", "settled purchaser"})
            templateFile(QStringLiteral("letters/%1.docx").arg(QString::fromLatin1(name)));
        // Bayswater is among the agency's own suburbs.
        const QString suburbs = root.path(QStringLiteral("text files/mysuburbs.txt"));
        writeTextLines(suburbs, readTextLines(suburbs) << QStringLiteral("Bayswater"));
        // The agency's account at the listings site, and its two salespeople.
        exec("UPDATE agents SET EXTERNALID = '34567-0', EMAIL = 'web@own.example' "
             "WHERE AGENTID = 0");
        exec("UPDATE agentid SET EXTERNALID = '34567-0', RHOST = '127.0.0.1', FTPPORT = ?, FTPUSERNAME = 'agency', "
             "FTPPASS = ?",
            {ftp.port(), foundation::sealSecret(root.root(), QStringLiteral("secret"))});
        rep(7, 0, "Ann Lee");
        rep(8, 0, "Bob Ray");
        exec("UPDATE reps SET EXTERNALID = 'R-' || REPID");
        plan("PRE-APPRAISAL CALL", "Call before the appraisal");
        plan("LISTING", "Weekly vendor report", "7 DAY");
        plan("UNDER OFFER", "Chase the deposit");
        plan("SALE", "Welcome call", "40 DAY");
        // The house: 12 Smith Street, Bayswater, a villa of three bedrooms, owned by Alan Owner.
        exec("INSERT INTO property (ID, NAMEID, NUMBER, STREET, SUBURB, PROPTYPE, STYLE, CONSTRUCTION, BED, BATH) "
             "VALUES (?, ?, '        12', 'SMITH STREET', 'BAYSWATER', 'RESIDENTIAL', 'VILLA', 'Brick/Tile', '3', "
             "'1')",
            {House, Seller});
        exec("INSERT INTO name (NAMEID, ID, \"NAME 1\", HOME) VALUES (?, ?, 'OWNER, ALAN', '9381 1111')",
            {Seller, House});
        exec("INSERT INTO mailaddr (NAMEID, FULLNAMES, DEAR, ADDRESS, SUBURB) VALUES (?, 'Mr A Owner', 'Alan', "
             "'12 Smith Street', 'BAYSWATER')",
            {Seller});
        // Its photograph, on file from an earlier visit.
        const QString photo = root.path(QStringLiteral("images/house1.jpg"));
        QImage image(640, 480, QImage::Format_RGB32);
        image.fill(qRgb(180, 140, 90));
        EXPECT_TRUE(image.save(photo, "JPEG", 90));
        exec("INSERT INTO housepic (ID, NAME) VALUES (?, ?)", {House, photo.toUpper()});
        exec("UPDATE property SET HAVEIMAGE = 1 WHERE ID = ?", {House});
        // A buyer already on file whose budget the house is beyond.
        exec("INSERT INTO property (ID, NAMEID) VALUES (2, 60)");
        exec("INSERT INTO name (NAMEID, ID, \"NAME 1\") VALUES (60, 2, 'SMALL, SID')");
        exec("INSERT INTO buyer (NAMEID, BUDGETLOW, BUDGET, SUBURBS) VALUES (60, 200000, 300000, 'BAYSWATER')");
        start();
    }

    // The wizard's button, clicked with the mouse.
    void click(const char* name) { press(wizard, name); }
    QLineEdit* edit(const char* name) { return child<QLineEdit>(wizard, name); }
    // The wizard that `item` of the panel starts, worked by `script`.
    void runWizard(int panelIndex, int section, int item, const std::function<void()>& script)
    {
        bool ran = false;
        prompts.dialogs[QStringLiteral("ActwizDlg")] = [&](QDialog* d) {
            wizard = qobject_cast<sales::TActwizDlg*>(d);
            ASSERT_TRUE(wizard);
            QApplication::setActiveWindow(d);
            ran = true;
            script();
            wizard = nullptr;
        };
        clickItem(panelIndex, section, item);
        EXPECT_TRUE(ran) << "no wizard from " << panelIndex << "/" << section << "/" << item;
    }
    QStringList tasks(const QString& where = QStringLiteral("ID = 1"))
    {
        QStringList out;
        db::Statement st = s.data->prepare(
            "SELECT ACTIVITY || '|' || IFNULL(THISDAY, '') FROM task WHERE " + where + " ORDER BY DID");
        while (st.step())
            out << st.value(0).toText();
        return out;
    }
    QStringList filed() { return QDir(root.path("Previous/1")).entryList(QDir::Files, QDir::Name); }
    report::TSimplePreviewDlg* preview()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<report::TSimplePreviewDlg*>(widget); p && p->isVisible())
                return p;
        return nullptr;
    }
    // The pages of the report a Management panel item shows for June, as lines of text, and the preview closed.
    QString managementReport(int item)
    {
        prompts.dialogs[QStringLiteral("perioddlg")] = [](QDialog* d) {
            d->findChild<QDateEdit*>(QStringLiteral("StartDate"))->setDate(QDate(2026, 6, 1));
            d->findChild<QDateEdit*>(QStringLiteral("EndDate"))->setDate(QDate(2026, 6, 30));
            shot(d, QStringLiteral("period"));
            press(d, "OKBtn");
        };
        clickItem(mainwindow::panel::Management, 2, item);
        report::TSimplePreviewDlg* p = preview();
        EXPECT_TRUE(p) << "no report from item " << item << ": " << prompts.texts().join(u'\n').toStdString();
        if (!p)
            return {};
        for (int i = 0; i < 500 && p->isLayingOut(); ++i)
            QTest::qWait(10);
        shot(p, QStringLiteral("report-%1").arg(item));
        QStringList pages;
        for (int i = 0; i < p->document().pageCount(); ++i)
            pages << p->document().texts(i).join(u'|');
        p->close();
        delete p;
        return pages.join(QStringLiteral("\n"));
    }
};

// What arrived in the site's upload folder: the document of each ZIP.
QList<QByteArray> uploadedDocuments(const FtpPeer& ftp)
{
    QList<QByteArray> out;
    const QDir folder(ftp.path(QStringLiteral("Quandrel/XML_Import_V1")));
    for (const QString& name : folder.entryList({QStringLiteral("*.zip")}, QDir::Files)) {
        int error = 0;
        zip_t* z = zip_open(QFile::encodeName(folder.filePath(name)).constData(), ZIP_RDONLY, &error);
        if (!z)
            continue;
        for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
            zip_stat_t st;
            zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
            if (!QString::fromUtf8(st.name).endsWith(QLatin1String(".xml")))
                continue;
            QByteArray bytes(static_cast<qsizetype>(st.size), '\0');
            zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
            zip_fread(f, bytes.data(), st.size);
            zip_fclose(f);
            out << bytes;
        }
        zip_close(z);
    }
    return out;
}

} // namespace

TEST_F(RoadToCommission, AnAppraisalBecomesAListingIsUploadedMatchedSoldSettledAndPaid)
{
    ASSERT_TRUE(ftp.running());

    // --- The appraisal: the Properties panel finds the street, and its wizard appraises the house.
    prompts.inputs = {QStringLiteral("SMITH")};
    clickItem(mainwindow::panel::Properties, 0, 8); // "Street"
    pick(House);
    runWizard(mainwindow::panel::Properties, 3, 0, [&] {
        EXPECT_EQ(wizard->windowTitle(), "Appraisal wizard - 12 SMITH STREET");
        click("Btnnext"); // the address, as the property has it
        EXPECT_EQ(edit("newaddress")->text(), "12 SMITH STREET");
        click("Btnnext"); // found: the appraisal details
        ASSERT_EQ(wizard->WizardStage(), 3);
        choose(wizard, "Venrep", "Ann Lee");
        typeInto(wizard, "suggestlist", "520000");
        typeInto(wizard, "suggestsale", "500000");
        shot(wizard, "appraisal-details");
        click("Btnnext"); // the plans of an appraisal
        auto* plans = child<QComboBox>(wizard, "cycle");
        ASSERT_EQ(plans->count(), 1);
        EXPECT_EQ(plans->currentText(), "PRE-APPRAISAL CALL");
        click("Btnnext"); // applied, and the letter to the client
        ASSERT_EQ(wizard->WizardStage(), 6);
        click("Btnmail");
        click("Btnfin");
    });
    EXPECT_EQ(cell("SELECT \"APPRAISED ON\" FROM property WHERE ID = 1").toDate(), QDate(2026, 5, 29));
    EXPECT_EQ(cell("SELECT \"SUGGEST LIST\" FROM appras WHERE ID = 1").toMoney(), Money::whole(520000));
    EXPECT_EQ(cell("SELECT APPRAISEDBY1 FROM agency WHERE ID = 1").toInteger(), 7);
    EXPECT_EQ(tasks(), QStringList {"Call before the appraisal Mr A Owner of 12 SMITH STREET BAYSWATER|2026-06-01"});
    EXPECT_EQ(desk.merged, QStringList {"app1.docx"});
    ASSERT_EQ(filed().size(), 1);

    // --- The listing: the Appraisals panel lists the appraisal, and its listing wizard lists the house.
    panel(mainwindow::panel::Appraisals);
    ASSERT_EQ(lists().query(mainwindow::ListKind::Appraisals).recordCount(), 1);
    runWizard(mainwindow::panel::Appraisals, 2, 0, [&] {
        EXPECT_EQ(wizard->windowTitle(), "Listing wizard - 12 SMITH STREET");
        click("Btnnext");
        click("Btnnext"); // the listing details
        ASSERT_EQ(wizard->WizardStage(), 3);
        choose(wizard, "ListingRep", "Ann Lee");
        typeInto(wizard, "listprice", "520000");
        choose(wizard, "listing_status", "EXCLUSIVE");
        typeInto(wizard, "expireday", "90");
        auto* expiry = child<ui::DateBox>(wizard, "Expiredate");
        ASSERT_TRUE(expiry);
        EXPECT_EQ(expiry->date(), QDate(2026, 8, 27)) << expiry->text().toStdString();
        shot(wizard, "listing-details");
        click("Btnnext"); // the listing written; the plans
        ASSERT_EQ(wizard->WizardStage(), 5);
        choose(wizard, "cycle", "LISTING");
        click("Btnnext"); // applied; the thank-you letter
        ASSERT_EQ(wizard->WizardStage(), 7);
        click("Btnmail");
        click("Btnfin");
    });
    EXPECT_EQ(cell("SELECT CLASS FROM property WHERE ID = 1").toText(), "EXCLUSIVE");
    EXPECT_EQ(cell("SELECT REDUCTION FROM property WHERE ID = 1").toMoney(), Money::whole(520000));
    EXPECT_EQ(cell("SELECT LISTED FROM property WHERE ID = 1").toDate(), QDate(2026, 5, 29));
    EXPECT_EQ(cell("SELECT REPID FROM agency WHERE ID = 1").toInteger(), 7);
    EXPECT_EQ(cell("SELECT \"LISTING EXPIRE\" FROM agency WHERE ID = 1").toDate(), QDate(2026, 8, 27));
    EXPECT_EQ(cell("SELECT \"CYCLE DESCRIPTION\" FROM activity WHERE ID = 1").toText(), "LISTING");
    EXPECT_EQ(tasks(),
        (QStringList {"Listing expires on 12 SMITH STREET|2026-08-27",
            "Listing expires in two weeks on 12 SMITH STREET|2026-08-13",
            "Weekly vendor report Mr A Owner of 12 SMITH STREET BAYSWATER|2026-06-05"}));
    EXPECT_EQ(desk.merged, (QStringList {"app1.docx", "thanks.docx"}));
    EXPECT_EQ(filed().size(), 2);

    // --- The upload: the Web menu sends the listing to the site, which only then marks it on the web.
    panel(mainwindow::panel::Listings);
    pick(House);
    bool uploaded = false;
    prompts.dialogs[QStringLiteral("QORVADotComDlg")] = [&](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "New listing");
        EXPECT_EQ(child<QComboBox>(d, "venrep")->currentText(), "Ann Lee");
        shot(d, "upload");
        press(d, "BitBtn2"); // "Submit"
        EXPECT_EQ(child<QLabel>(d, "StatusPanel1")->text(), "Data sent .....")
            << child<QLabel>(d, "StatusPanel2")->text().toStdString();
        QTest::qWait(2300); // it closes itself
        uploaded = d->result() == QDialog::Accepted;
    };
    prompts.answers = {ui::Answer::Ok};
    w->commands().run(QStringLiteral("ForsaleA1"));
    ASSERT_TRUE(uploaded) << prompts.texts().join(u'\n').toStdString();
    const QList<QByteArray> documents = uploadedDocuments(ftp);
    ASSERT_EQ(documents.size(), 1);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(documents[0].constData(), size_t(documents[0].size())));
    const pugi::xml_node listing = doc.child("QORVA_Import").child("Property_Listing");
    EXPECT_STREQ(listing.child("QORVA_RepRef").text().get(), "R-7");
    EXPECT_STREQ(listing.child("Address").child("StreetNumber").text().get(), "12");
    EXPECT_STREQ(listing.child("Address").child("Street").text().get(), "Smith Street");
    EXPECT_STREQ(listing.child("Address").child("Suburb").text().get(), "Bayswater");
    EXPECT_TRUE(cell("SELECT ONWEB FROM property WHERE ID = 1").toBool());

    // --- A buyer walks in: entered in the Buyers panel with what he wants.
    qint64 buyer = -1;
    prompts.dialogs[QStringLiteral("TNewbuyerDlg")] = [&](QDialog* d) {
        typeInto(d, "Edit1", "BUYER, BEN");
        typeInto(d, "Edit14", "0412 345 678");
        typeInto(d, "Edit7", "4 Park Lane");
        typeInto(d, "edit8", "BAYSWATER");
        typeInto(d, "Edit17", "450000");
        typeInto(d, "Edit16", "550000");
        auto* suburbs = child<mainwindow::TickListBox>(d, "suburbs");
        focusOn(suburbs);
        suburbs->showPopup();
        const int row = suburbs->findText(QStringLiteral("Bayswater"), Qt::MatchFixedString);
        ASSERT_GE(row, 0) << "Bayswater is no agency suburb";
        suburbs->view()->setCurrentIndex(suburbs->model()->index(row, 0));
        QTest::keyClick(suburbs->view(), Qt::Key_Space);
        QTest::keyClick(suburbs->view(), Qt::Key_Return);
        choose(d, "ComboBox2", "Residential");
        choose(d, "ResponsibleRep", "Ann Lee");
        shot(d, "new-buyer");
        menu(d, "Saveexit1");
    };
    panel(mainwindow::panel::Buyers);
    w->commands().run(QStringLiteral("MenuItem35")); // "Add a buyer or contact"
    buyer = cell("SELECT NAMEID FROM name WHERE \"NAME 1\" = 'BUYER, BEN'").toInteger();
    ASSERT_GT(buyer, 0);
    EXPECT_EQ(cell("SELECT BUDGETLOW || '-' || BUDGET FROM buyer WHERE NAMEID = ?", {buyer}).toText(), "450000-550000");
    EXPECT_EQ(cell("SELECT RESPONSIBLEREPID FROM name WHERE NAMEID = ?", {buyer}).toInteger(), 7);
    EXPECT_EQ(
        cell("SELECT TRIM(SUBURBS, char(13, 10)) || '|' || PROPTYPE FROM buyer WHERE NAMEID = ?", {buyer}).toText(),
        "Bayswater|Residential");

    // --- The listing's buyers: the match finds Ben, whose wishes the house fits, and not Sid.
    panel(mainwindow::panel::Listings);
    pick(House);
    clickItem(mainwindow::panel::Listings, 1, 0); // "Match with .. Buyers"
    db::Query& matched = data().QueryBuyers;
    ASSERT_TRUE(matched.isOpen());
    EXPECT_EQ(mainwindow::CurrentList::keysOf(matched, "NAMEID"), QList<qint64> {buyer});
    shot(w.get(), "matched-buyers");

    // --- The sale: Ben buys it through the sales wizard, with the contract typed in.
    clickItem(mainwindow::panel::Listings, 0, 0); // "All listings", back from the buyers
    pick(House);
    runWizard(mainwindow::panel::Listings, 4, 0, [&] {
        click("Btnnext");
        click("Btnnext"); // the sale details, today's, under offer
        ASSERT_EQ(wizard->WizardStage(), 3);
        QTest::keyClicks(edit("saleprice"), "505000");
        click("Btnnext"); // the seller's plan; the purchaser
        ASSERT_EQ(wizard->WizardStage(), 5);
        contacts_diary::TNewOwnerDlg* owner = wizard->newOwner();
        ASSERT_TRUE(owner && owner->isVisible());
        shot(owner, "purchaser");
        typeInto(owner, "Edit1", "BUYER");
        auto* people = owner->findChild<contacts_diary::PeopleList*>(QStringLiteral("NameList"));
        ASSERT_TRUE(people);
        bool listed = false;
        for (int r = 0; r < people->model()->rowCount(); ++r)
            if (people->nameIdAt(r).toInteger() == buyer) {
                const QModelIndex i = people->model()->index(r, 0);
                people->scrollTo(i);
                QApplication::processEvents();
                QTest::mouseClick(people->viewport(), Qt::LeftButton, {}, people->pictureRect(i).center());
                listed = true;
            }
        ASSERT_TRUE(listed) << "the buyer is not offered as the purchaser";
        // Settlement 32 days after today's sale, typed into the days box and left.
        typeInto(owner, "Edit9", "32");
        EXPECT_EQ(child<QDateEdit>(owner, "settDate")->date(), QDate(2026, 6, 30));
        click("Btnnext"); // the purchaser saved; the contract
        ASSERT_EQ(wizard->WizardStage(), 8);
        sales::TContractDlg* contract = wizard->contract();
        ASSERT_TRUE(contract && contract->isVisible());
        typeInto(contract, "Price", "505000");
        typeInto(contract, "P1", "2"); // the agency's fee: 2 % of the price
        typeInto(contract, "P3", "40"); // Ann lists: 40 % of the fee
        typeInto(contract, "p5", "50"); // and keeps half of that
        // The finance came through: the contract is unconditional.
        auto* unconditional = child<QCheckBox>(contract, "unconditional");
        ASSERT_TRUE(unconditional);
        focusOn(unconditional);
        prompts.answers = {ui::Answer::Yes};
        QTest::mouseClick(unconditional, Qt::LeftButton);
        EXPECT_EQ(prompts.texts().last(), "Have all the conditions on this contract been satisfied?");
        shot(contract, "contract");
        click("Btnnext"); // the sales advice
        ASSERT_EQ(wizard->WizardStage(), 9);
        click("Btnfin");
    });
    EXPECT_EQ(cell("SELECT PURID FROM property WHERE ID = 1").toInteger(), buyer);
    EXPECT_EQ(cell("SELECT SALE FROM property WHERE ID = 1").toMoney(), Money::whole(505000));
    EXPECT_EQ(cell("SELECT SETTLEMENT FROM sett WHERE ID = 1").toDate(), QDate(2026, 6, 30));
    EXPECT_EQ(cell("SELECT \"GROSS SELLING\" FROM sett WHERE ID = 1").toMoney(), Money::whole(10100));
    EXPECT_EQ(cell("SELECT REP1 FROM sett WHERE ID = 1").toMoney(), Money::whole(2020));
    EXPECT_TRUE(cell("SELECT UNCONDITIONAL FROM sett WHERE ID = 1").toBool());
    EXPECT_EQ(cell("SELECT NAMEID FROM property WHERE ID = 1").toInteger(), Seller);

    // --- Settlement day: the Sales panel's settlement wizard makes Ben the owner.
    clock.set(QDateTime(QDate(2026, 6, 30), QTime(9, 0)));
    panel(mainwindow::panel::Sales);
    pick(House);
    runWizard(mainwindow::panel::Sales, 3, 1, [&] {
        click("Btnnext"); // the settlement page
        auto* page = qobject_cast<sales::TWizsetDlg*>(wizard->settlementPage());
        ASSERT_TRUE(page);
        typeInto(page, "VenAddress", "3 Hill Road");
        typeInto(page, "VenSuburb", "Como");
        shot(page, "settlement");
        click("Btnnext"); // settled
        ASSERT_EQ(wizard->WizardStage(), 4);
        click("Btnfin");
    });
    EXPECT_EQ(cell("SELECT NAMEID FROM property WHERE ID = 1").toInteger(), buyer);
    EXPECT_TRUE(cell("SELECT SETTDONE FROM sett WHERE ID = 1").toBool());
    EXPECT_EQ(cell("SELECT CLASS FROM property WHERE ID = 1").toText(), "SOLD");
    EXPECT_EQ(
        cell("SELECT ADDRESS || '|' || SUBURB FROM mailaddr WHERE NAMEID = ?", {Seller}).toText(), "3 Hill Road|COMO");

    // --- The commission: June's statement of settled sales and the sales register show the sale and Ann's share.
    const QString statement = managementReport(3); // "Commission settled sales"
    EXPECT_TRUE(statement.contains("|Ann Lee|")) << statement.toStdString();
    EXPECT_TRUE(statement.contains("|30/06/2026|12 SMITH STREET")) << statement.toStdString();
    // The seller is Alan, though Ben owns the house now. Ann listed it: her gross commission, paid on settlement
    // (her net), and nothing unpaid.
    EXPECT_TRUE(statement.contains("|Mr A Owner|B. Buyer|Settled|$ 505,000|$ 10,100.00|$ 8,080.00|$ 4,040.00|"
                                   "$ 2,020.00|Total commissions|$ 10,100.00|$ 8,080.00|$ 4,040.00|$ 2,020.00|"
                                   "$ 0.00|"))
        << statement.toStdString();
    // Its list mark and no sell mark, as the statement's rows hold them.
    EXPECT_EQ(cell("SELECT REP || '|' || IFNULL(LISTREP, '') || '|' || IFNULL(SELLREP, '') || '|' || COMMPAID || '|' "
                   "|| IFNULL(COMMUNPAID, '') FROM commission")
                  .toText(),
        "Ann Lee|1||2020|");
    const QString register_ = managementReport(5); // "Commission sales register"
    EXPECT_TRUE(register_.contains("12 SMITH STREET BAYSWATER|29/05/2026|30/06/2026|OWNER|BUYER|Ann Lee|"))
        << register_.toStdString();
    EXPECT_TRUE(register_.contains("$ 505,000")) << register_.toStdString();
    // Ann's page of the register: the sale under her commissions, and the period's and the year's totals.
    const QStringList pages = register_.split(u'\n');
    const auto page = [&](const QString& title) {
        for (const QString& p : pages)
            if (p.startsWith(title))
                return p;
        return QString();
    };
    const QString ann = page(QStringLiteral("Sales register by representative - Ann Lee|"));
    EXPECT_TRUE(ann.contains("|12 SMITH STREET BAYSWATER|$ 505,000|$ 10,100.00|$ 10,100.00|$ 2,020.00|$ 2,020.00|"
                             "$ 8,080.00|Period|Total sales|$ 505,000.00|$ 10,100.00|$ 10,100.00|$ 2,020.00|"
                             "$ 8,080.00|1|Fall overs|0|Totals|$ 505,000.00|$ 10,100.00|$ 10,100.00|$ 2,020.00|"
                             "$ 8,080.00|1|Year to date|Total sales|$ 505,000.00|"))
        << register_.toStdString();
    const QString bob = page(QStringLiteral("Sales register by representative - Bob Ray|"));
    EXPECT_TRUE(bob.contains("|Period|Total sales|0|Fall overs|0|Totals|0|")) << register_.toStdString();
    EXPECT_FALSE(bob.contains("SMITH STREET")) << register_.toStdString();
}

} // namespace q::test
