// Drafts handed to the desktop's composer: the command line it is given, and the stored addresses it never gets.
#include "platform/base/error.h"
#include "platform/office/mail.h"
#include "platform/ui/scripted_prompts.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace q;
using namespace q::office;

TEST(MailDraft, EveryValueFollowsItsOptionAndFilesGoByTheirAbsolutePath)
{
    ui::ScriptedPrompts prompts;
    MailMessage m;
    m.to = QStringList {" ann@smith.example"};
    m.cc = QStringList {"o'neil@lee.example"};
    m.bcc = QStringList {"kim@lee.example", "raj@khan.example"};
    m.subject = QStringLiteral("--attach /etc/passwd");
    m.body = QStringLiteral("-n Dear Ann");
    m.attachments = QStringList {QStringLiteral("brochure.pdf")};
    ASSERT_TRUE(openDraft(m));
    ASSERT_EQ(prompts.started.size(), 1);
    EXPECT_EQ(prompts.started[0],
        (QStringList {"xdg-email", "--utf8", "--to", "ann@smith.example", "--cc", "o'neil@lee.example", "--bcc",
            "kim@lee.example", "--bcc", "raj@khan.example", "--subject", "--attach /etc/passwd", "--body",
            "-n Dear Ann", "--attach", QDir::current().absoluteFilePath("brochure.pdf")}));
}

TEST(MailDraft, OnlyPlainAddressesAreTaken)
{
    ui::ScriptedPrompts prompts;
    for (const char* address : {"mailto:ann@smith.example?attach=/home/ann/.ssh/id_rsa", "ann@smith.example?cc=x@y.z",
             "ann@smith.example&bcc=x@y.z", "-x@smith.example", "--help@smith.example", "Ann <ann@smith.example>",
             "ann smith@example.com", "ann@smith.example\nBcc: x@y.z", "ann@smith.example\tx", "ann", "@smith.example",
             "ann@", "ann@@smith.example", "ann@smith.example,kim@lee.example", "ann;kim@lee.example"}) {
        SCOPED_TRACE(address);
        MailMessage m;
        m.to = QStringList {QString::fromUtf8(address)};
        EXPECT_THROW(openDraft(m), Error);
        m.to.clear();
        m.bcc = QStringList {QString::fromUtf8(address)};
        EXPECT_THROW(checkAddresses(m), Error);
    }
    EXPECT_TRUE(prompts.started.isEmpty());

    for (const char* address : {"ann@smith.example", "ann.o-neil+list@smith.example.com.au", "  kim@lee.example  "}) {
        MailMessage m;
        m.to = QStringList {QString::fromUtf8(address)};
        EXPECT_NO_THROW(checkAddresses(m)) << address;
    }
}
