// Property pictures: the slot rules, the viewers that follow the current property, the arrows, deleting,
// the sale stamp, the image picker and the gallery.
#include "mainwindow/pictures/gallery.h"
#include "mainwindow/pictures/image_picker.h"
#include "mainwindow/pictures/picture_files.h"
#include "mainwindow/pictures/picture_view.h"
#include "mainwindow/pictures/pictures.h"
#include "mainwindow/pictures/property_pictures.h"
#include "mainwindow/setup/setup_rules.h"
#include "platform/ui/scripted_prompts.h"
#include "platform/ui/web_view.h"
#include "support/main_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace q;
using namespace q::mainwindow;

namespace {

// A photograph-like JPEG: noise keeps it well above the 5000 bytes below which a file counts as a place-holder.
void writePicture(const QString& path, QSize size = {160, 120}, QColor tint = Qt::blue)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixelColor(x, y,
                QColor::fromRgb(tint.red() / 2 + random.bounded(128), tint.green() / 2 + random.bounded(128),
                    tint.blue() / 2 + random.bounded(128)));
    ASSERT_TRUE(image.save(path, "JPG", 95));
    ASSERT_GT(QFileInfo(path).size(), 5000);
}

// The same, stored on its side as cameras store a portrait: the pixels are landscape and an EXIF orientation of
// 6 says that the picture is shown turned a quarter clockwise.
void writeTurnedPicture(const QString& path, QSize stored)
{
    writePicture(path, stored);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray jpeg = f.readAll();
    f.close();
    const QByteArray exif = QByteArray::fromHex("FFE10022" // APP1, 34 bytes
                                                "457869660000" // "Exif", two zeros
                                                "49492A0008000000" // little-endian TIFF, first directory at 8
                                                "0100" // one entry
                                                "120103000100000006000000" // orientation (0x112), a short: 6
                                                "00000000"); // no further directory
    // After the JFIF segment that follows the start marker.
    const int at = jpeg.at(3) == char(0xE0) ? 4 + ((uchar(jpeg.at(4)) << 8) | uchar(jpeg.at(5))) : 2;
    jpeg.insert(at, exif);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(jpeg);
}

void writeBytes(const QString& path, qint64 size)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(size, 'x'));
}

struct Pictures : ::testing::Test {
    test::MainFixture f;
    ui::ScriptedPrompts prompts;
    QWidget window;
    QWidget* market = new QWidget(&window);
    QWidget* card = new QWidget(&window);
    MainContext c = [this] {
        f.window = &window;
        return f.context();
    }();

    Pictures()
    {
        market->setObjectName("PMultiMedia2");
        card->setObjectName("PMultiMedia1");
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(market);
        layout->addWidget(card);
        window.resize(400, 600);
    }

    // A stored path as another workstation wrote it: a drive letter and backslashes.
    static QString stored(const QString& relative) { return "X:\\AGENCY\\" + QString(relative).replace('/', '\\'); }
    QString file(const QString& relative) { return f.root.path(relative); }

    void property(int id, bool onWeb = false)
    {
        f.exec("INSERT INTO property (ID, NAMEID, NUMBER, STREET, ONWEB) VALUES (?, ?, '12', 'MAIN ST', ?)",
            {id, id + 100, onWeb});
    }
    void pictures(int id, const QStringList& slots, const QString& sname = {}, const QString& vt = {})
    {
        f.exec("INSERT INTO housepic (ID) VALUES (?)", {id});
        for (int i = 0; i < slots.size(); ++i)
            if (!slots[i].isEmpty())
                f.exec("UPDATE housepic SET " + slotField(i) + " = ? WHERE ID = ?", {slots[i], id});
        if (!sname.isEmpty())
            f.exec("UPDATE housepic SET SNAME = ? WHERE ID = ?", {sname, id});
        if (!vt.isEmpty())
            f.exec("UPDATE housepic SET VT = ? WHERE ID = ?", {vt, id});
    }
    void open(int id)
    {
        f.data->propertyTable.open();
        f.data->housepic.open();
        f.data->AgencyTable.open();
        f.data->admintable.open();
        ASSERT_TRUE(f.data->propertyTable.findKey({id}));
        settle();
    }
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    PropertyPictures* viewer(PictureViewer which)
    {
        return (which == PictureViewer::MarketInformation ? market : card)->findChild<PropertyPictures*>();
    }
    QString shown(PictureViewer which = PictureViewer::MarketInformation)
    {
        return QFileInfo(viewer(which)->view()->file()).fileName();
    }
    QStringList stored(int id)
    {
        QStringList out;
        for (int i = 0; i <= pictureSlotCount; ++i)
            out << f.db().scalar("SELECT " + slotField(i) + " FROM housepic WHERE ID = ?", {id}).toText();
        while (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
        return out;
    }
    Value field(const QString& table, const QString& name, int id)
    {
        return f.db().scalar("SELECT " + name + " FROM " + table + " WHERE ID = ?", {id});
    }
};

} // namespace

TEST(PictureRules, ArrowsStepOverTheFilledSlots)
{
    // Pictures in slots 1 and 3 are pictures 1 and 2: the right arrow reaches slot 3.
    EXPECT_EQ(filledSlots({"a", "", "c", ""}), (QList<int> {0, 2}));
    struct Case {
        int number, count;
        bool up;
        int next;
    };
    const Case cases[] = {
        {0, 3, true, 1},
        {1, 3, true, 2},
        {3, 3, true, 1}, // from the start: 1, 2, 3, 1 ...
        {0, 3, false, 3}, // the left arrow from the start shows the last picture
        {5, 2, true, 1}, // left at picture 4 of five, a property of two goes on from 1
        {1, 1, false, 1},
        {2, 0, true, 0},
    };
    for (const Case& k : cases)
        EXPECT_EQ(stepPicture(k.number, k.count, k.up), k.next)
            << k.number << "/" << k.count << (k.up ? " up" : " down");
    EXPECT_EQ(compacted({"", "b", "", "", "e", "f"}), (QStringList {"b", "e", "f", "", "", ""}));
    EXPECT_EQ(stampedName("C:\\IMAGES\\12 Main St.jpg"), "C:\\IMAGES\\S12 Main St.jpg");
    EXPECT_EQ(stampedName("/srv/images/a.jpg"), "/srv/images/Sa.jpg");
    // A tall picture takes the box's height, centred; a wide one its width, at the top.
    EXPECT_EQ(fitPicture({320, 217}, {100, 200}), QRect(105, 0, 109, 217));
    EXPECT_EQ(fitPicture({320, 217}, {400, 100}), QRect(0, 0, 320, 80));
    EXPECT_TRUE(fitPicture({320, 217}, {}).isEmpty());
}

TEST_F(Pictures, StoredPathsAreFoundUnderTheDataRootAndSmallFilesAreNotShown)
{
    writePicture(file("images/house/front.jpg"));
    writeBytes(file("images/5000.jpg"), 5000);
    writeBytes(file("images/5001.jpg"), 5001);
    const QString root = f.session.NetDrive;
    EXPECT_EQ(resolvePicture(stored("IMAGES/HOUSE/FRONT.JPG"), root), file("images/house/front.jpg"));
    EXPECT_EQ(resolvePicture(file("images/house/front.jpg"), root), file("images/house/front.jpg"));
    EXPECT_EQ(resolvePicture(stored("images/house/gone.jpg"), root), "");
    // System setup stores the images folder with a backslash at its end, and the pictures moved into it keep it.
    const QString moved
        = rebaseImagePath(file("images/house/front.jpg"), file("images"), withFinalSeparator(file("images")));
    EXPECT_EQ(moved, file("images") + "\\house/front.jpg");
    EXPECT_EQ(resolvePicture(moved, root), file("images/house/front.jpg"));
    EXPECT_EQ(resolvePicture("", root), "");
    EXPECT_FALSE(isShowable(resolvePicture(stored("images/5000.jpg"), root)));
    EXPECT_TRUE(isShowable(resolvePicture(stored("images/5001.jpg"), root)));
}

TEST_F(Pictures, ViewersFollowTheCurrentProperty)
{
    writePicture(file("images/1.jpg"));
    writeBytes(file("images/tiny.jpg"), 800);
    writeBytes(file("images/broken.jpg"), 9000); // not a picture at all
    property(1, true);
    property(2);
    property(3);
    property(4);
    pictures(1, {stored("images/1.jpg")}, {}, "http://tours.example/1");
    pictures(2, {stored("images/tiny.jpg")});
    pictures(3, {stored("images/broken.jpg")});
    attachPictureViewers(c);
    attachPictureViewers(c); // a second call adds nothing
    ASSERT_EQ(market->findChildren<PropertyPictures*>().size(), 1);
    open(1);

    EXPECT_EQ(shown(), "1.jpg");
    EXPECT_EQ(shown(PictureViewer::WindowCard), "1.jpg");
    EXPECT_EQ(viewer(PictureViewer::MarketInformation)->view()->caption().text, "On Web");
    EXPECT_TRUE(viewer(PictureViewer::WindowCard)->view()->caption().isEmpty());
    EXPECT_FALSE(market->findChild<QWidget*>("VTbtn")->isHidden());

    // A place-holder, a broken file, no row: an empty frame. Picture 1 is still the one Delete removes.
    for (const auto& [id, slot] : {std::pair {2, 0}, {3, 0}, {4, -1}}) {
        ASSERT_TRUE(f.data->propertyTable.findKey({id}));
        settle();
        EXPECT_FALSE(viewer(PictureViewer::MarketInformation)->view()->hasPicture()) << id;
        EXPECT_FALSE(viewer(PictureViewer::WindowCard)->view()->hasPicture()) << id;
        EXPECT_EQ(viewer(PictureViewer::MarketInformation)->currentSlot(), slot) << id;
        EXPECT_TRUE(market->findChild<QWidget*>("VTbtn")->isHidden());
    }
    ASSERT_TRUE(f.data->propertyTable.findKey({3}));
    settle();
    market->findChild<QAbstractButton*>("delimage1")->click();
    settle();
    EXPECT_TRUE(field("housepic", "NAME", 3).isNull());
    EXPECT_EQ(viewer(PictureViewer::MarketInformation)->currentSlot(), -1);
}

TEST_F(Pictures, PortraitPhotosKeepTheirShapeAndEachFileIsDecodedOnceAtTheFramesSize)
{
    writeTurnedPicture(file("images/tall.jpg"), {1200, 900});
    EXPECT_EQ(pictureSize(file("images/tall.jpg")), QSize(900, 1200));
    EXPECT_EQ(readPicture(file("images/tall.jpg")).size(), QSize(900, 1200));
    property(1);
    pictures(1, {stored("images/tall.jpg")});
    attachPictureViewers(c);
    window.show();
    open(1);

    for (PictureViewer which : {PictureViewer::MarketInformation, PictureViewer::WindowCard}) {
        const PictureView* v = viewer(which)->view();
        EXPECT_EQ(v->pictureSize(), QSize(900, 1200));
        EXPECT_LT(v->pictureRect().width(), v->pictureRect().height()); // standing, not squashed
        const QImage decoded = v->picture();
        EXPECT_LT(decoded.width(), decoded.height());
        EXPECT_LE(decoded.height(), 600); // about the frame's size, not the file's 1200
    }
    // Both pages show the one decoded picture.
    EXPECT_EQ(viewer(PictureViewer::MarketInformation)->view()->picture().cacheKey(),
        viewer(PictureViewer::WindowCard)->view()->picture().cacheKey());

    // A file replaced under the same name is read again.
    const qint64 before = viewer(PictureViewer::WindowCard)->view()->picture().cacheKey();
    writePicture(file("images/tall.jpg"), {640, 480}, Qt::green);
    QFile replaced(file("images/tall.jpg"));
    ASSERT_TRUE(replaced.open(QIODevice::ReadWrite));
    ASSERT_TRUE(replaced.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    replaced.close();
    SetImage(c);
    EXPECT_EQ(viewer(PictureViewer::WindowCard)->view()->pictureSize(), QSize(640, 480));
    EXPECT_NE(viewer(PictureViewer::WindowCard)->view()->picture().cacheKey(), before);
}

TEST_F(Pictures, ArrowsReachEveryPictureAndDeleteRemovesTheShownOne)
{
    for (const char* n : {"a", "c", "d"})
        writePicture(file(QString("images/%1.jpg").arg(n)));
    writePicture(file("images/other/c.jpg")); // a namesake in another folder
    property(1);
    f.exec("UPDATE property SET HAVEIMAGE = 1 WHERE ID = 1");
    pictures(1,
        {stored("images/a.jpg"), "", stored("images/c.jpg"), stored("images/other/c.jpg"), "", stored("images/d.jpg")},
        stored("images/Sa.jpg"));
    attachPictureViewers(c);
    open(1);
    PropertyPictures* v = viewer(PictureViewer::MarketInformation);

    QStringList seen;
    for (int i = 0; i < 5; ++i) {
        v->step(true);
        seen << QDir(f.root.path()).relativeFilePath(v->view()->file());
    }
    EXPECT_EQ(
        seen, (QStringList {"images/a.jpg", "images/c.jpg", "images/other/c.jpg", "images/d.jpg", "images/a.jpg"}));
    v->step(true);
    ASSERT_EQ(v->currentSlot(), 2); // images/c.jpg; the namesake in slot 3 stays
    market->findChild<QAbstractButton*>("delimage1")->click();
    settle();
    EXPECT_EQ(stored(1), (QStringList {stored("images/a.jpg"), stored("images/other/c.jpg"), stored("images/d.jpg")}));
    EXPECT_EQ(field("housepic", "SNAME", 1).toText(), stored("images/Sa.jpg")); // picture 1 is still the same

    // Picture 1 goes: the next takes its place, the stamp goes with it; both viewers show the new picture 1.
    deletePicture(c, 0);
    settle();
    EXPECT_EQ(stored(1), (QStringList {stored("images/other/c.jpg"), stored("images/d.jpg")}));
    EXPECT_TRUE(field("housepic", "SNAME", 1).isNull());
    EXPECT_EQ(QDir(f.root.path()).relativeFilePath(v->view()->file()), "images/other/c.jpg");
    EXPECT_EQ(shown(PictureViewer::WindowCard), "c.jpg");
    EXPECT_TRUE(field("property", "HAVEIMAGE", 1).toBool());

    deletePicture(c, 0);
    card->findChild<QAbstractButton*>("delimage")->click(); // the window card's shown picture: the last one
    settle();
    EXPECT_TRUE(stored(1).isEmpty());
    EXPECT_FALSE(field("property", "HAVEIMAGE", 1).toBool());
    EXPECT_FALSE(v->view()->hasPicture());
    card->findChild<QAbstractButton*>("delimage")->click(); // nothing shown: nothing to delete
}

TEST_F(Pictures, TheStampIsWrittenBesidePictureOneAndStoredOnlyWhenWritten)
{
    writePicture(file("images/12 Main St.jpg"), {320, 217}, Qt::white);
    property(1);
    pictures(1, {stored("images/12 Main St.jpg")});
    attachPictureViewers(c);
    open(1);

    ASSERT_TRUE(Flagimage(c, false));
    const QImage copy(file("images/S12 Main St.jpg"));
    ASSERT_FALSE(copy.isNull());
    EXPECT_EQ(copy.size(), QSize(320, 217));
    EXPECT_EQ(field("housepic", "SNAME", 1).toText(), stored("images/S12 Main St.jpg"));
    // "UNDER OFFER" stands low and rises to the right, in red.
    int red = 0;
    for (int y = 0; y < copy.height(); ++y)
        for (int x = 0; x < copy.width(); ++x) {
            const QColor p = copy.pixelColor(x, y);
            red += p.red() > 180 && p.green() < 90 && p.blue() < 90;
        }
    EXPECT_GT(red, 100);
    EXPECT_EQ(viewer(PictureViewer::MarketInformation)->view()->caption().text, "UNDER OFFER");
    settle(); // the stored SNAME does not take the caption away
    EXPECT_EQ(viewer(PictureViewer::MarketInformation)->view()->caption().text, "UNDER OFFER");

    // A copy that cannot be written is reported, and SNAME keeps what it had.
    QDir().mkpath(file("images/S12 Main St.jpg.d"));
    QFile::remove(file("images/S12 Main St.jpg"));
    QDir().rename(file("images/S12 Main St.jpg.d"), file("images/S12 Main St.jpg"));
    f.exec("UPDATE housepic SET SNAME = 'kept' WHERE ID = 1");
    f.data->housepic.refresh();
    EXPECT_FALSE(Flagimage(c, true));
    EXPECT_EQ(prompts.texts(), QStringList {"Writing jpg file failed"});
    EXPECT_EQ(field("housepic", "SNAME", 1).toText(), "kept");

    // No picture, no stamp, no message.
    f.exec("UPDATE housepic SET NAME = NULL WHERE ID = 1");
    f.data->housepic.refresh();
    EXPECT_FALSE(Flagimage(c, true));
    EXPECT_EQ(prompts.messages.size(), 1);
}

TEST_F(Pictures, PickerStoresTheAssignedSlotsAndRefusesWhatIsNoPicture)
{
    writePicture(file("images/new/a.jpg"));
    writePicture(file("images/new/b.jpg"));
    writePicture(file("images/old1.jpg"));
    writeBytes(file("images/new/notes.txt"), 100);
    QDir().mkpath(file("images/new/empty"));
    property(1);
    pictures(1,
        {stored("images/old0.jpg"), stored("images/old1.jpg"), stored("images/old2.jpg"), stored("images/old3.jpg")},
        stored("images/Sold0.jpg"));
    open(1);

    TImageOpenDlg picker(c, &window);
    picker.ImageTarget = "Property";
    prompts.dialogs["ImageOpenDlg"] = [&](QDialog* d) {
        auto* p = static_cast<TImageOpenDlg*>(d);
        EXPECT_EQ(p->folder(), f.session.ImagesDir);
        // The thumbnails find the stored paths under this data root.
        EXPECT_TRUE(p->findChild<PictureView*>("PMultiMedia3")->hasPicture());
        auto* name = p->findChild<QLineEdit*>("Filename");
        auto* save = p->findChild<QAbstractButton*>("BitBtn1");
        save->click(); // no item chosen
        p->setFolder(file("images/new"));
        EXPECT_EQ(name->text(), "a.jpg");
        p->findChild<QAbstractButton*>("RadioGroup1.item0")->click();
        name->setText("b.jpg");
        p->findChild<QAbstractButton*>("RadioGroup1.item2")->click();
        name->setText("notes.txt");
        auto* refused = p->findChild<QAbstractButton*>("RadioGroup1.item3");
        refused->click(); // no picture: not ticked, the item before is
        EXPECT_FALSE(refused->isChecked());
        EXPECT_TRUE(p->findChild<QAbstractButton*>("RadioGroup1.item2")->isChecked());
        // A folder without files leaves nothing of the folder before chosen or shown.
        p->setFolder(file("images/new"));
        ASSERT_TRUE(p->findChild<PictureView*>("PMultiMedia1")->hasPicture());
        p->setFolder(file("images/new/empty"));
        EXPECT_EQ(name->text(), "*.*");
        EXPECT_FALSE(p->findChild<PictureView*>("PMultiMedia1")->hasPicture());
        EXPECT_TRUE(p->findChild<PictureView*>("PMultiMedia1")->isHidden());
        save->click();
    };
    EXPECT_EQ(prompts.exec(&picker), QDialog::Accepted);
    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_EQ(prompts.messages[0].text, "You must save as a specific Image or Logo number!");
    EXPECT_TRUE(prompts.messages[1].text.contains("cannot be read as a picture. Property Image 4 keeps what it had."))
        << prompts.messages[1].text.toStdString();
    const QString a = QDir::toNativeSeparators(file("images/new/a.jpg"));
    const QString b = QDir::toNativeSeparators(file("images/new/b.jpg"));
    EXPECT_EQ(stored(1), (QStringList {a, stored("images/old1.jpg"), b, stored("images/old3.jpg")}));
    EXPECT_TRUE(field("housepic", "SNAME", 1).isNull()); // the stamp of the old picture 1 is dropped
}

TEST_F(Pictures, WindowCardLogoAndSalespersonModes)
{
    writePicture(file("images/card.jpg"));
    property(1);
    open(1); // no housepic row yet
    f.data->agentIDtable.open();
    f.exec("INSERT INTO agentid (AGENTID) VALUES (0)");
    f.data->agentIDtable.refresh();

    auto run = [&](const QString& mode, const std::function<void(TImageOpenDlg*)>& script) {
        TImageOpenDlg picker(c, &window);
        picker.ImageTarget = mode;
        prompts.dialogs["ImageOpenDlg"] = [&](QDialog* d) { script(static_cast<TImageOpenDlg*>(d)); };
        prompts.exec(&picker);
        return picker.ChosenImage();
    };
    auto press = [](TImageOpenDlg* p, const char* name) { p->findChild<QAbstractButton*>(name)->click(); };

    // Nothing picked: "*.*" is no file, and nothing is stored.
    QDir(file("images")).rename("card.jpg", "card.keep");
    EXPECT_EQ(run("WINDOW CARD", [&](TImageOpenDlg* p) { press(p, "BitBtn1"); }), "");
    EXPECT_EQ(f.db().scalar("SELECT COUNT(*) FROM housepic").toInt(), 0);
    QDir(file("images")).rename("card.keep", "card.jpg");

    const QString chosen = run("WINDOW CARD", [&](TImageOpenDlg* p) { press(p, "BitBtn1"); });
    EXPECT_EQ(chosen, QDir::toNativeSeparators(file("images/card.jpg")));
    EXPECT_EQ(field("housepic", "NAME", 1).toText(), chosen); // the row was made with the property's ID

    run("LOGO", [&](TImageOpenDlg* p) {
        press(p, "RadioGroup1.item2"); // "Report footer"
        press(p, "BitBtn1");
    });
    const QByteArray logo = f.db().scalar("SELECT LOGO3 FROM agentid WHERE AGENTID = 0").toBytes();
    EXPECT_TRUE(logo.startsWith("BM"));
    EXPECT_TRUE(QImage::fromData(logo, "BMP").size() == QSize(160, 120));
    EXPECT_FALSE(QFileInfo::exists(file("images/Temp.bmp")));

    EXPECT_EQ(run("rep", [&](TImageOpenDlg* p) { press(p, "BitBtn1"); }), chosen);
    EXPECT_EQ(run("rep", [&](TImageOpenDlg* p) { press(p, "BitBtn2"); }), "");
}

TEST_F(Pictures, AddImageMarksThePropertyAndShowsTheStampedCopy)
{
    writePicture(file("images/a.jpg"));
    writePicture(file("images/Sa.jpg"), {160, 120}, Qt::red);
    property(1);
    attachPictureViewers(c);
    open(1);
    prompts.dialogs["ImageOpenDlg"] = [&](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Image of 12 MAIN ST");
        auto* p = static_cast<TImageOpenDlg*>(d);
        p->findChild<QAbstractButton*>("RadioGroup1.item0")->click();
        p->findChild<QAbstractButton*>("BitBtn1")->click();
    };
    market->findChild<QAbstractButton*>("picButton")->click();
    EXPECT_TRUE(field("property", "HAVEIMAGE", 1).toBool());
    EXPECT_EQ(shown(), "a.jpg");

    f.exec("UPDATE housepic SET SNAME = ? WHERE ID = 1", {stored("images/Sa.jpg")});
    f.data->housepic.refresh();
    prompts.dialogs["ImageOpenDlg"] = [](QDialog* d) { d->reject(); };
    BtnImageClick(c, PictureViewer::WindowCard);
    EXPECT_EQ(shown(), "Sa.jpg");
    EXPECT_EQ(shown(PictureViewer::WindowCard), "Sa.jpg");
}

TEST(GalleryRules, OnePassFindsTheNextListingWithPictures)
{
    struct Case {
        int start;
        bool includeStart;
        QList<bool> rows;
        int row;
    };
    const Case cases[] = {
        {0, true, {false, false, true, false}, 2}, {2, true, {false, false, true, false}, 2},
        {2, false, {true, false, true, false}, 0}, // wraps after the last row
        {2, false, {false, false, true, false}, 2}, // the only one: itself again
        {1, true, {false, false, false, false}, -1}, {3, false, {false, false, false, false}, -1}, // none: stop
    };
    for (const Case& k : cases)
        EXPECT_EQ(nextWithPictures(k.rows, k.start, k.includeStart), k.row) << k.start;
    EXPECT_EQ(nextWithPictures({}, 0, true), -1);

    // The salesperson: agency 1 ours gives REPID; only agency 2 ours gives LISTREP1.
    EXPECT_EQ(gallerySalesperson(0, 5, 3, 6, 0), Value(5));
    EXPECT_EQ(gallerySalesperson(3, 5, 0, 6, 0), Value(6));
    EXPECT_TRUE(gallerySalesperson(3, 5, 4, 6, 0).isNull());
    EXPECT_TRUE(gallerySalesperson(Value(), 5, Value(), 6, 0).isNull());
    EXPECT_TRUE(gallerySalesperson(0, 0, 0, 6, 0).isNull()); // no salesperson

    EXPECT_EQ(tourAddress("https://tours.example/12"), "https://tours.example/12");
    EXPECT_EQ(tourAddress("tours.example/12"), "http://tours.example/12");
    for (const char* unsafe : {"file:///etc/passwd", "C:\\tools\\setup.exe", "javascript:alert(1)", ""})
        EXPECT_EQ(tourAddress(unsafe), "") << unsafe;
}

TEST_F(Pictures, GalleryOpensOnAListingWithPicturesAndShowsEachForItsPictures)
{
    for (const char* n : {"a1", "a2", "a3", "b1"})
        writePicture(file(QString("images/%1.jpg").arg(n)));
    for (int id : {1, 2, 3, 4})
        property(id);
    pictures(3, {stored("images/a1.jpg"), "", stored("images/a2.jpg"), stored("images/a3.jpg")});
    pictures(4, {stored("images/b1.jpg")}, {}, "tours.example/4");
    f.exec("INSERT INTO agency (ID, AGENTID, REPID, LISTAGENT1, LISTREP1) VALUES (3, 7, 1, 0, 2)");
    f.exec("INSERT INTO reps (REPID, REP, MOBILE) VALUES (1, 'OTHER AGENT', '1'), (2, 'Jo Bloggs', '0400 000 000')");
    f.data->openAtStartup();
    f.lists->show({ListKind::Properties, db::Select("P.*").from("PROPERTY P").orderBy("P.ID"), "Listings"});

    TAfterDarkDlg gallery(c, &window);
    EXPECT_EQ(f.data->QueryProperty.recNo(), 2); // opened on the third row
    EXPECT_EQ(f.data->propertyTable.value("ID").toInt(), 3);
    EXPECT_EQ(gallery.pictureCount(), 3);
    EXPECT_EQ(gallery.findChild<QLabel*>("Label6")->text(), "Jo Bloggs");
    const auto thumbs = [&] {
        QList<bool> framed;
        for (int i = 2; i <= 5; ++i)
            framed << gallery.findChild<PictureView*>(QString("PMultiMedia%1").arg(i))->isFramed();
        return framed;
    };
    EXPECT_EQ(thumbs(), (QList<bool> {true, false, false, false}));
    auto* main = gallery.findChild<PictureView*>("MainImage");
    EXPECT_EQ(QFileInfo(main->file()).fileName(), "a1.jpg");

    EXPECT_EQ(gallery.timer()->interval(), 2000);
    gallery.Timer2Timer(); // 2 s
    EXPECT_EQ(QFileInfo(main->file()).fileName(), "a2.jpg");
    gallery.Timer2Timer(); // 4 s
    EXPECT_EQ(thumbs(), (QList<bool> {false, false, true, false}));
    gallery.Timer2Timer(); // 6 s: the next property
    EXPECT_EQ(f.data->propertyTable.value("ID").toInt(), 4);
    EXPECT_EQ(gallery.findChild<QLabel*>("TourAddress")->text(), "http://tours.example/4");
    EXPECT_EQ(gallery.findChild<ui::WebView*>("WebBrowser1")->url().toString(), "http://tours.example/4");
    EXPECT_TRUE(gallery.findChild<QLabel*>("Label6")->text().isEmpty()); // no agency row
    gallery.Timer2Timer(); // past the last row: round to the first with pictures
    EXPECT_EQ(f.data->propertyTable.value("ID").toInt(), 3);

    gallery.BitBtn2Click(); // "Previous" stops on a listing without pictures too
    EXPECT_EQ(f.data->propertyTable.value("ID").toInt(), 2);
    EXPECT_FALSE(main->hasPicture());
    EXPECT_EQ(gallery.pictureCount(), 0);

    f.exec("UPDATE housepic SET " + [] {
        QStringList sets;
        for (int i = 1; i <= 19; ++i)
            sets << slotField(i) + " = 'X:\\AGENCY\\images\\a1.jpg'";
        return sets.join(", ");
    }() + " WHERE ID = 3");
    f.data->housepic.refresh();
    gallery.BitBtn3Click();
    EXPECT_EQ(gallery.pictureCount(), galleryPictureCount); // 20 pictures, the first 15 shown
}

TEST_F(Pictures, GalleryOverAListWithoutPicturesDoesNotLoop)
{
    property(1);
    property(2);
    f.data->openAtStartup();
    f.lists->show({ListKind::Properties, db::Select("P.*").from("PROPERTY P"), "Listings"});
    TAfterDarkDlg gallery(c, &window);
    EXPECT_EQ(f.data->QueryProperty.recNo(), 0);
    for (int tick = 0; tick < 3; ++tick)
        gallery.Timer2Timer();
    EXPECT_EQ(f.data->QueryProperty.recNo(), 0);
    EXPECT_FALSE(gallery.findChild<PictureView*>("MainImage")->hasPicture());
}

TEST_F(Pictures, GalleryCountsRowsWithoutAnIdAndStopsTheSlideShowOnAnError)
{
    writePicture(file("images/b.jpg"));
    f.exec("INSERT INTO property (ID, NAMEID) VALUES (NULL, 99)"); // first in the order by ID
    property(1);
    property(2);
    pictures(2, {stored("images/b.jpg")});
    f.exec("INSERT INTO agency (ID, AGENTID, REPID) VALUES (2, 0, 1)");
    f.exec("INSERT INTO reps (REPID, REP) VALUES (1, 'Jo Bloggs')");
    f.data->openAtStartup();
    f.lists->show({ListKind::Properties, db::Select("P.*").from("PROPERTY P").orderBy("P.ID"), "Listings"});

    TAfterDarkDlg gallery(c, &window);
    EXPECT_EQ(f.data->QueryProperty.recNo(), 2);
    EXPECT_EQ(f.data->propertyTable.value("ID").toInt(), 2);
    EXPECT_EQ(gallery.findChild<QLabel*>("Label6")->text(), "Jo Bloggs");

    // The salesperson cannot be read at the next tick: one message, and the slide show stops.
    f.exec("DROP TABLE reps");
    gallery.timer()->setInterval(1);
    gallery.timer()->start();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 300) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
    EXPECT_FALSE(gallery.timer()->isActive());
    EXPECT_EQ(prompts.messages.size(), 1);
}
