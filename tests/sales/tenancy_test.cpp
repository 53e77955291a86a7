// The tenancy schedule: its letter file, the mail address and the printed schedule without a screen, and the
// window as the property pages open it on the real main window.
#include "letters_fixture.h"
#include "platform/base/textfile.h"
#include "platform/report/pages.h"
#include "platform/ui/grid.h"
#include "sales/tenancy/tenancy_records.h"
#include "sales/tenancy/tenancy_window.h"
#include "sales_fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace q::test {

namespace {

// A shop of two tenancies on Acacia Avenue (the first property of the list) and one in another property, with
// the suburb list of the data root.
struct Tenancies : SalesFixture {
    FakeDesk desk;

    Tenancies()
    {
        house(1, "12", "ACACIA AVENUE", "BAYSWATER", 10);
        house(2, "3", "HAY STREET", "PERTH", 20);
        tenancy(4, 1, "Corner Deli", "2026-09-30");
        tenancy(2, 1, "Nail Bar", "2026-10-01");
        tenancy(7, 2, "Book Shop", "2026-07-01");
        exec("UPDATE tenancy SET \"CONTACT NAME\" = 'Ann\tLee', DIRECTOR = ?, \"COMPANY NAME\" = ?, "
             "\"MAIL ADDRESS\" = ?, \"MAIL SUBURB\" = 'PERTH', COMMENCE = '2025-07-01', RENT = 2500, "
             "OUTGOINGS = 310.5, BUSINESS = 'Delicatessen', PHONE = '9381 0000', EMAIL = ? WHERE TID = 4",
            {QStringLiteral("A \"Annie\" Lee"), QStringLiteral("Lee\r\nHoldings"),
                QStringLiteral("\"Rose Court\" PO Box 9"), QStringLiteral("ann@deli.com.au?cc=x@y.com&body=hi")});
        suburbs();
    }
    void tenancy(qint64 tid, qint64 property, const QString& tenant, const QString& expire)
    {
        exec("INSERT INTO tenancy (TID, ID, TENANT, EXPIRE) VALUES (?, ?, ?, ?)", {tid, property, tenant, expire});
    }
    void suburbs()
    {
        QDir().mkpath(root.path(QStringLiteral("text files")));
        FakeDesk::write(root.path(QStringLiteral("text files/suburbs.txt")), "BAYSWATER\r\nPERTH\r\n");
    }

    // The window opened from the property pages' button on property 1; `run` works in it as a person would.
    void schedule(const std::function<void(sales::TTenancyDlg&)>& run)
    {
        if (!w) {
            open();
            showProperties();
        }
        ASSERT_EQ(data().propertyTable.value("ID").toInteger(), 1);
        bool shown = false;
        prompts.dialogs["TenancyDlg"] = [&](QDialog* d) {
            shown = true;
            run(*static_cast<sales::TTenancyDlg*>(d));
        };
        w->commands().runHandler("BitBtn6Click");
        EXPECT_TRUE(shown);
    }
    static QStringList tenants(sales::TTenancyDlg& t)
    {
        QStringList out;
        for (int row = 0; row < t.TenancyTable().recordCount(); ++row)
            out << t.TenancyTable().valueAt(row, "TENANT").toText();
        return out;
    }
    void period(const QDate& begin, const QDate& end)
    {
        prompts.dialogs["perioddlg"] = [=](QDialog* d) {
            d->findChild<QDateEdit*>("StartDate")->setDate(begin);
            d->findChild<QDateEdit*>("EndDate")->setDate(end);
            d->findChild<QPushButton*>("OKBtn")->click();
        };
    }
    QString templateAt(const QString& relative)
    {
        const QString path = root.path(relative);
        QDir().mkpath(QFileInfo(path).path());
        FakeDesk::write(path, "template");
        return path;
    }
    QStringList dataLines() { return readTextLinesIfAny(QDir(program.path()).filePath("merge.dat")); }
};

} // namespace

TEST_F(Tenancies, TheLetterFileHasFiftyTwoColumnsAndTheTenantsMailingDetailsFirst)
{
    const QStringList columns = sales::tenancyLetterColumns();
    ASSERT_EQ(columns.size(), 52);
    EXPECT_EQ(columns.mid(0, 8),
        (QStringList {"Name", "Company", "Careof", "Mail_Address", "Suburb", "City", "Dear", "Property"}));
    EXPECT_EQ(columns.last(), "Barcode");

    const documents::DataFile file = sales::tenancyLetterFile(*s.data, {4, 2, 99});
    ASSERT_EQ(file.table.records.size(), 2); // a key without a row is passed over
    const QStringList deli = file.table.records[0];
    ASSERT_EQ(deli.size(), 52);
    // A tab or line break stored in a value would shift the columns.
    EXPECT_EQ(deli.mid(0, 7),
        (QStringList {"A \"Annie\" Lee", "Lee Holdings", "", "\"Rose Court\" PO Box 9", "PERTH", "", "Ann Lee"}));
    EXPECT_EQ(deli.mid(7), QStringList(45, QString()));
    EXPECT_EQ(file.table.records[1], QStringList(52, QString())); // the nail bar has no mailing details

    EXPECT_TRUE(sales::tenancyLetterFile(*s.data, {}).table.records.isEmpty());
}

TEST_F(Tenancies, TheMailAddressCannotAddFieldsToTheMail)
{
    EXPECT_EQ(sales::tenantMailAddress("ann@deli.com.au"), "mailto:ann@deli.com.au");
    EXPECT_EQ(sales::tenantMailAddress("ann@deli.com.au?cc=x@y.com&body=hi"),
        "mailto:ann@deli.com.au%3Fcc%3Dx@y.com%26body%3Dhi");
    EXPECT_EQ(sales::tenantMailAddress(" a b@c.com; d@e.com,"), "mailto:a%20b@c.com,d@e.com");
    EXPECT_EQ(sales::tenantMailAddress(""), "mailto:");
}

TEST_F(Tenancies, TheScheduleListsEachTenancyWithItsBusinessRentAndOutgoings)
{
    const report::Document pages = report::layout(sales::TenancyReport(*s.data, {4, 7}, QDate(2026, 5, 29)));
    ASSERT_EQ(pages.pageCount(), 1);
    const QStringList texts = pages.texts(0);
    for (const char* t : {"Tenancy schedule", "Printed on  29 May 2026", "Tenant", "Contact", "Commenced", "Reviewed",
             "Expired", "1 July 2025", "30 September 2026", "Delicatessen", "$ 2,500.00", "$ 310.50", "9381 0000",
             "Rent / Month", "Outgoings", "Business", "Phone"})
        EXPECT_TRUE(texts.contains(t)) << t;
    EXPECT_LT(texts.indexOf("Corner Deli"), texts.indexOf("Book Shop"));
    EXPECT_FALSE(texts.contains("Nail Bar"));

    // Without tenancies the schedule still prints its title.
    const report::Document empty = report::layout(sales::TenancyReport(*s.data, {}, QDate(2026, 5, 29)));
    ASSERT_EQ(empty.pageCount(), 1);
    EXPECT_TRUE(empty.texts(0).contains("Tenancy schedule"));
}

TEST_F(Tenancies, TheWindowListsThePropertysTenanciesAndAddsEachWithTheNextKey)
{
    schedule([&](sales::TTenancyDlg& t) {
        // The property pages give the window their caption; the list's heading names the street.
        EXPECT_EQ(t.windowTitle(), "Tenancy schedule");
        EXPECT_EQ(t.findChild<QLabel*>("ListCaption")->text(), "Tenancies for ACACIA AVENUE");
        EXPECT_EQ(tenants(t), (QStringList {"Corner Deli", "Nail Bar"}));
        EXPECT_FALSE(t.profileShown());
        EXPECT_FALSE(t.findChild<QAction*>("Emailalltenants1")->isEnabled());

        // Each new row is stored at once, its key the highest of every property's plus 1.
        t.DBAdvToolBarButton5Click();
        EXPECT_EQ(t.TenancyTable().value("TID").toInteger(), 8);
        t.findChild<QLineEdit*>("DBEdit1")->setFocus();
        QTest::keyClicks(t.findChild<QLineEdit*>("DBEdit1"), "Florist");
        t.DBAdvToolBarButton5Click();
        EXPECT_EQ(t.TenancyTable().value("TID").toInteger(), 9);
        EXPECT_EQ(count("SELECT COUNT(*) FROM tenancy WHERE ID = 1 AND TID IN (8, 9)"), 2);
        EXPECT_EQ(s.data->scalar("SELECT TENANT FROM tenancy WHERE TID = 8").toText(), "Florist");

        // Deleting asks first.
        prompts.answers = {ui::Answer::No, ui::Answer::Yes};
        t.deleteTenancy();
        EXPECT_EQ(count("SELECT COUNT(*) FROM tenancy WHERE TID = 9"), 1);
        t.deleteTenancy();
        EXPECT_EQ(count("SELECT COUNT(*) FROM tenancy WHERE TID = 9"), 0);
        EXPECT_EQ(prompts.texts().count("Delete Record?"), 2);

        t.TenancyTable().locate({"TID"}, {4});
        t.TenancyGridDblClick();
        EXPECT_TRUE(t.profileShown());
        EXPECT_EQ(t.findChild<QComboBox*>("DBComboBox1")->currentText(), "PERTH");
    });
    EXPECT_EQ(count("SELECT COUNT(*) FROM tenancy"), 4);

    // Of itself the window is captioned with the current property's street.
    sales::TTenancyDlg own(w->context(), w.get());
    EXPECT_EQ(own.windowTitle(), "Tenancies for ACACIA AVENUE");
}

TEST_F(Tenancies, TheExpirySearchCoversEveryPropertyInExpiryOrder)
{
    period(QDate(2026, 7, 1), QDate(2026, 9, 30));
    schedule([&](sales::TTenancyDlg& t) {
        t.Findexpire();
        // 30 September is in the period, 1 October is not; the book shop is another property's.
        EXPECT_EQ(tenants(t), (QStringList {"Book Shop", "Corner Deli"}));
        EXPECT_EQ(
            t.findChild<QLabel*>("ListCaption")->text(), "Tenancies expiring from 1 July 2026 to 30 September 2026");

        // A letter to all tenants goes to those listed, filed for nobody.
        prompts.files << templateAt("letters/Lease renewal.docx");
        t.Sendalettertoalltenants1Click();
    });
    const QStringList lines = dataLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].split(u'\t').size(), 52);
    EXPECT_EQ(lines[2].split(u'\t').size(), 52);
    // Written as stored: a quote within a value stays, and a value that begins with one is quoted, so that the
    // merge reads it back as it stands. No comma-separated twin is made of it.
    EXPECT_TRUE(
        lines[2].startsWith("A \"Annie\" Lee\tLee Holdings\t\t\"\"\"Rose Court\"\" PO Box 9\"\tPERTH\t\tAnn Lee\t"));
    const office::MergeTable read = office::readMergeTable(QDir(program.path()).filePath("merge.dat"));
    ASSERT_EQ(read.records.size(), 2);
    EXPECT_EQ(read.records[1].mid(0, 7),
        (QStringList {"A \"Annie\" Lee", "Lee Holdings", "", "\"Rose Court\" PO Box 9", "PERTH", "", "Ann Lee"}));
    EXPECT_EQ(read.records[1].size(), 52);
    EXPECT_FALSE(QFile::exists(QDir(program.path()).filePath("merge.csv")));
    EXPECT_FALSE(QFile::exists(QDir(program.path()).filePath("merge.txt")));
    ASSERT_EQ(desk.merges.size(), 1);
    EXPECT_EQ(desk.merges[0].data.records.size(), 2);
    ASSERT_EQ(desk.shown.size(), 1);
    desk.shown[0].print();
    EXPECT_FALSE(QDir(root.path("Previous")).exists("1"));
    EXPECT_FALSE(QDir(root.path("Previous")).exists("2"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM activity"), 0);

    // The next opening shows the property's own tenancies again.
    schedule([&](sales::TTenancyDlg& t) { EXPECT_EQ(tenants(t), (QStringList {"Corner Deli", "Nail Bar"})); });
}

TEST_F(Tenancies, ALetterToThisTenantAndAnEmail)
{
    schedule([&](sales::TTenancyDlg& t) {
        t.TenancyTable().locate({"TID"}, {4});
        prompts.files << QString(); // the document dialog cancelled: the file stays written
        t.Sendalettertothistenant1Click();
        EXPECT_EQ(dataLines().size(), 2);
        EXPECT_TRUE(desk.merges.isEmpty());

        t.Emailthistenant1Click();
        EXPECT_EQ(prompts.opened, (QStringList {"mailto:ann@deli.com.au%3Fcc%3Dx@y.com%26body%3Dhi"}));

        // The schedule opens in a preview over the window.
        t.PrintClick();
        int previews = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            previews += widget->inherits("q::report::TSimplePreviewDlg") ? 1 : 0;
        EXPECT_EQ(previews, 1);
    });
}

TEST_F(Tenancies, WithoutTheSuburbListTheWindowDoesNotOpen)
{
    QFile::remove(root.path(QStringLiteral("text files/suburbs.txt")));
    open();
    showProperties();
    bool shown = false;
    prompts.dialogs["TenancyDlg"] = [&](QDialog*) { shown = true; };
    w->commands().runHandler("BitBtn6Click");
    EXPECT_FALSE(shown);
    EXPECT_EQ(prompts.texts().filter("suburbs.txt").size(), 1) << prompts.texts().join(u'|').toStdString();
}

} // namespace q::test
