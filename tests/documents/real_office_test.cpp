// The real office layer: a letter merged on the .docx, shown in the document window and filed by that window's
// print as the very document that was shown; a publication laid out by LibreOffice and mailed page by page.
#include "docx_fixture.h"
#include "foundation/services.h"
#include "letters_fixture.h"
#include "platform/base/inifile.h"
#include "platform/office/document_window.h"
#include "platform/office/layout_process.h"
#include "support/smtp_peer.h"

#include <QApplication>
#include <QPointer>

using namespace q;

namespace {

struct RealOffice : test::LettersFixture {
    RealOffice()
    {
        documents::setOfficeDesk(nullptr); // the office layer itself
        client(1, 10, "ALPHA ST");
        open();
        showProperties();
    }
    office::DocumentWindow* shownWindow()
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<office::DocumentWindow*>(top))
                return window;
        return nullptr;
    }
};

} // namespace

TEST_F(RealOffice, TheShownLetterIsFiledWhenPrinted)
{
    const QString letter = root.path("letters/offer.docx");
    QDir().mkpath(QFileInfo(letter).path());
    test::Docx {test::para(test::run("Hello ") + test::field({" MERGEFIELD ", "Dear "}))}.write(letter);
    prompts.files = {letter};
    run("ToolButton14");
    QPointer<office::DocumentWindow> window = shownWindow();
    ASSERT_TRUE(window) << prompts.texts().join("|").toStdString();
    EXPECT_EQ(test::paragraphs(window->document()), QStringList {"Hello Dear ALPHA ST"});
    ASSERT_TRUE(window->printed);
    window->printed(window->document());
    const QStringList files = filed(1);
    ASSERT_EQ(files, QStringList {"Tuesday, March 4, 2008 (14-05-09) Mailed [offer].docx"});
    EXPECT_EQ(test::paragraphs(root.path("Previous/1/" + files[0])), QStringList {"Hello Dear ALPHA ST"});

    const QString folder = window->folder();
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
    EXPECT_FALSE(QFileInfo::exists(folder)); // the window took its document's folder with it
}

TEST_F(RealOffice, APublicationIsLaidOutAndMailedPageByPage)
{
    if (!office::LayoutProcess::available())
        GTEST_SKIP() << "LibreOffice is not installed";
    test::SmtpPeer peer;
    ASSERT_TRUE(peer.running());
    exec("UPDATE name SET EMAIL = 'ann@alpha.example' WHERE NAMEID = 10");
    foundation::writeDefaultServiceSettings(root.root(), QUANDREL_SOURCE_DIR "/resources/services.ini");
    IniFile ini = IniFile::load(root.root().servicesFile());
    ini.setValue("mail", "server address", peer.url());
    ini.setValue("mail", "from address", "office@harbour.example");
    ini.save(root.root().servicesFile());
    const QString publication = root.path("reports/Flyer.pub");
    QDir().mkpath(QFileInfo(publication).path());
    test::Docx {test::para(test::run("Front") + test::pageBreak()) + test::para(test::run("Back"))}.write(
        publication + ".docx");

    prompts.files = {publication};
    run("EmailDocument1");
    ASSERT_TRUE(prompts.messages.isEmpty()) << prompts.texts().join('|').toStdString();
    const auto got = peer.received();
    ASSERT_EQ(got.size(), 2);
    for (int n = 0; n < 2; ++n) {
        EXPECT_EQ(got[n].header("Subject"), QStringLiteral("Important property information: Page %1 of 2").arg(n + 1));
        EXPECT_EQ(got[n].to, QStringList {"ann@alpha.example"});
        EXPECT_TRUE(got[n].content.contains(QStringLiteral("filename=\"Flyer.pub page %1.png\"").arg(n + 1).toUtf8()));
    }
    EXPECT_EQ(field("SELECT \"KEY WORDS\" FROM notes WHERE ID = 1").toText(), "Email merge");
}
