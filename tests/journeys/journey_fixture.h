#pragma once
// The main window as the program makes it: Formcreate with a sign-in, then every folder installed through the
// program's own list. The functions below do what a person does: click an item of a navigation panel, pick a row of
// the list, type into a box and leave it, press a window's buttons. Letters are merged by a desk that records them
// and shows each in a small window with a "Print" command, so that printing files them as the document window does.
//
// With QUANDREL_JOURNEY_SHOTS naming a folder, every window the journey passes through is saved there as a picture.
#include "app/folders.h"
#include "documents/office_desk.h"
#include "mainwindow/lists/list_grid.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "platform/base/textfile.h"
#include "platform/ui/application.h"
#include "window_fixture.h"
#include "wizard_fixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace q::test {

// The layout process stands in: the wizards' desk records each merge and shows each letter in a plain window with
// a "Print" command; here a PDF is one small page too. Mail goes by SMTP as it does unattended.
struct JourneyDesk : WizardDesk {
    void toPdf(const QString&, const QString& pdf) override
    {
        QFile f(pdf);
        f.open(QIODevice::WriteOnly);
        f.write("%PDF");
    }
    int pageCount(const QString&) override { return 1; }
};

struct JourneyFixture : WindowFixture {
    JourneyDesk desk;

    JourneyFixture()
    {
        // The pick lists a new data root gets.
        const QDir lists(QStringLiteral(QUANDREL_SOURCE_DIR "/resources/dataroot/text files"));
        for (const QString& name : lists.entryList(QDir::Files))
            QFile::copy(lists.filePath(name), root.path(QStringLiteral("text files/") + name));
        QDir().mkpath(root.path(QStringLiteral("letters")));
        QDir().mkpath(root.path(QStringLiteral("reports")));
    }

    // The program's look, Formcreate with the sign-in given, and the folders' install, as the program runs them.
    void start(const mainwindow::Tproperties::SignIn& signIn = [](QWidget*) { return true; })
    {
        ui::Application::applyStyle(); // the program's look: its style, palette and icons
        w = std::make_unique<mainwindow::Tproperties>(s, nullptr, nullptr);
        ASSERT_TRUE(w->Formcreate(signIn));
        app::installFolders(*w);
        w->resize(1366, 768);
        w->show();
        QApplication::setActiveWindow(w.get());
    }

    // A template file of the letters or reports folder; the desk merges it without looking inside.
    void templateFile(const QString& relative)
    {
        QFile f(root.path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("template");
    }
    // An action plan of one step.
    void plan(const QString& name, const QString& step, const QString& timing = QStringLiteral("1 DAY"))
    {
        exec("INSERT OR IGNORE INTO cyclename (NAME) VALUES (?)", {name});
        exec("INSERT INTO cycle (NAME, ACTION, ACTIVITY, CONTACT) VALUES (?, 'Phone', ?, ?)", {name, step, timing});
    }

    Value cell(const QString& sql, const QList<Value>& values = {}) { return s.data->scalar(sql, values); }

    template <typename T> static T* child(QWidget* window, const char* name)
    {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    // Moves the focus into a box as a person does, so that its window's enter and exit rules run.
    static void focusOn(QWidget* box)
    {
        QApplication::setActiveWindow(box->window());
        if (auto* pages = box->window()->findChild<QTabWidget*>())
            for (int i = 0; i < pages->count(); ++i)
                if (pages->widget(i)->isAncestorOf(box))
                    pages->setCurrentIndex(i);
        box->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // Typing over a box's text, then Tab to the next box.
    static void typeInto(QWidget* window, const char* name, const QString& typed)
    {
        QWidget* box = window->findChild<QLineEdit*>(QString::fromLatin1(name));
        auto* line = qobject_cast<QLineEdit*>(box);
        if (auto* combo = window->findChild<QComboBox*>(QString::fromLatin1(name)); !line && combo) {
            box = combo;
            line = combo->lineEdit();
        }
        ASSERT_TRUE(line) << name;
        focusOn(box);
        line->selectAll();
        QTest::keyClicks(line, typed);
        QTest::keyClick(line, Qt::Key_Tab);
        QApplication::processEvents();
    }
    // A choice of a drop-down list, as a click on the item does it.
    static void choose(QWidget* window, const char* name, const QString& item)
    {
        auto* combo = child<QComboBox>(window, name);
        ASSERT_TRUE(combo);
        const int i = combo->findText(item, Qt::MatchFixedString);
        ASSERT_GE(i, 0) << name << ": " << item.toStdString();
        combo->setCurrentIndex(i);
        Q_EMIT combo->activated(i);
        Q_EMIT combo->textActivated(combo->itemText(i));
    }
    static void press(QWidget* window, const char* name)
    {
        auto* b = child<QAbstractButton>(window, name);
        ASSERT_TRUE(b);
        ASSERT_TRUE(b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    static void menu(QWidget* window, const char* name)
    {
        auto* a = child<QAction>(window, name);
        ASSERT_TRUE(a);
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }

    // The window as a picture in the shots folder, when one is named.
    static void shot(QWidget* window, const QString& name)
    {
        const QString folder = qEnvironmentVariable("QUANDREL_JOURNEY_SHOTS");
        if (folder.isEmpty() || !window)
            return;
        QDir().mkpath(folder);
        QApplication::processEvents();
        window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }
};

} // namespace q::test
