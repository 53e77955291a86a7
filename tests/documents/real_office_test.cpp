// A letter through the real office layer: merged on the .docx, shown in the document window, and filed by that
// window's print as the very document that was shown.
#include "docx_fixture.h"
#include "letters_fixture.h"
#include "platform/office/document_window.h"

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
