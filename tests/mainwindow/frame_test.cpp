// The main window's frame: creation with the sign-in, the first showing and the close question.
#include "mainwindow/window/properties.h"
#include "platform/ui/scripted_prompts.h"

#include <QAction>
#include <QApplication>
#include <QPointer>

#include <gtest/gtest.h>

using namespace q;

TEST(MainWindow, SignInDecidesTheCaptionOrTheEnd)
{
    foundation::Session session;
    mainwindow::Tproperties refused(session, nullptr, nullptr);
    QWidget* owner = nullptr;
    EXPECT_FALSE(refused.Formcreate([&](QWidget* w) {
        owner = w;
        return false;
    }));
    EXPECT_EQ(owner, &refused);

    mainwindow::Tproperties nobody(session, nullptr, nullptr);
    ASSERT_TRUE(nobody.Formcreate([](QWidget*) { return true; }));
    EXPECT_EQ(nobody.objectName(), "Properties");
    EXPECT_EQ(nobody.windowTitle(), "Quandrel");

    mainwindow::Tproperties smith(session, nullptr, nullptr);
    ASSERT_TRUE(smith.Formcreate([&](QWidget*) {
        session.userName = "SMITH";
        return true;
    }));
    EXPECT_EQ(smith.windowTitle(), "Quandrel [SMITH]");
}

TEST(MainWindow, FirstShowingFreesTheStartupWindowAndExitAsksFirst)
{
    foundation::Session session;
    QPointer<QWidget> startup = new QWidget;
    startup->show();
    mainwindow::Tproperties w(session, nullptr, startup);
    ASSERT_TRUE(w.Formcreate({}));
    w.show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(startup.isNull());

    ui::ScriptedPrompts prompts;
    prompts.answers = {ui::Answer::No, ui::Answer::Yes};
    w.exitAction()->trigger();
    EXPECT_TRUE(w.isVisible());
    w.exitAction()->trigger();
    EXPECT_FALSE(w.isVisible());
    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_EQ(prompts.messages[0].text, "Do you want to close Quandrel?");
    EXPECT_EQ(prompts.messages[0].buttons, ui::Answer::Yes | ui::Answer::No);
}
