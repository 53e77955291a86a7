#include "sales/wizard/wizard.h"

#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "mainwindow/pages/page_hooks.h"
#include "mainwindow/upkeep/upkeep_support.h"
#include "mainwindow/window/placement.h"
#include "platform/db/database.h"
#include "platform/ui/prompts.h"
#include "sales/contract/contract_commands.h"
#include "sales/wizard/plays.h"
#include "sales/wizard/wizard_frame.h"

#include <QScreen>
#include <QWidget>

namespace q::sales {

namespace {

// The window over the main window's central list panel (its screen rectangle), within the screen; the screen's
// middle when there is no such panel to cover.
void placeOverCentre(mainwindow::MainContext& c, QWidget& wizard)
{
    const QWidget* area = mainwindow::listArea(c);
    const QSize least = wizard.minimumSizeHint().expandedTo(QSize(900, 560));
    if (!area || !area->isVisible()) {
        wizard.resize(least);
        return;
    }
    QRect r(area->mapToGlobal(QPoint(0, 0)), area->size().expandedTo(least));
    if (const QScreen* screen = area->screen()) {
        const QRect room = screen->availableGeometry();
        r.setSize(r.size().boundedTo(room.size()));
        r.moveLeft(std::clamp(r.left(), room.left(), room.right() - r.width() + 1));
        r.moveTop(std::clamp(r.top(), room.top(), room.bottom() - r.height() + 1));
    }
    wizard.setGeometry(r);
}

// After the wizard, the main window's owner, mailing and property rows are read again, so that the pages show
// what the plays wrote. A data set that stands on no row is left alone: posting it would add an empty record.
void readRecordsAgain(mainwindow::MainContext& c)
{
    for (db::Table* t : {&c.data.NameTable, &c.data.MailTable, &c.data.propertyTable, &c.data.ActivityTable}) {
        if (!t->isOpen() || t->isEmpty())
            continue;
        if (t->isEditing())
            t->post();
        t->refresh();
    }
    mainwindow::setagencyDetails(c);
}

} // namespace

bool hasContract(db::Database& db, qint64 propertyId)
{
    db::Statement st
        = db.prepare(QStringLiteral("SELECT * FROM ") + db.qualified("sett") + QStringLiteral(" WHERE ID = ?"));
    st.bind(1, propertyId);
    // A sale record that holds nothing but its key (what clearing a contract leaves) is no contract.
    while (st.step())
        for (int i = 0; i < st.columnCount(); ++i) {
            if (st.columnName(i).compare(QStringLiteral("ID"), Qt::CaseInsensitive) == 0 || st.isNull(i))
                continue;
            // Defaults (false, 0) are what a new record holds too.
            const QString v = st.value(i).toText();
            if (!v.isEmpty() && v != u"0" && v.compare(QStringLiteral("false"), Qt::CaseInsensitive) != 0)
                return true;
        }
    return false;
}

void runWizard(mainwindow::MainContext& c, Play play)
{
    std::unique_ptr<WizardPlay> made = makePlay(play);
    if (!made)
        return;
    c.data.postPending();
    const std::optional<qint64> property = mainwindow::currentProperty(c);
    if (!property) {
        ui::prompts().message(c.window, QStringLiteral("You must select a property first"), ui::Icon::Warning,
            ui::Answer::Cancel, ui::Answer::Cancel);
        return;
    }
    if (play == Play::Sale && hasContract(c.data.db(), *property)) {
        if (ui::prompts().message(c.window,
                QStringLiteral("There is already a contract on this property. Do you want to remove these old "
                               "contract detals and continue with the wizard?"),
                ui::Icon::Warning, ui::Answer::Ok | ui::Answer::Cancel, ui::Answer::Cancel)
            != ui::Answer::Ok)
            return;
        ClearContract(c.data.db(), *property);
        for (db::Table* t : {&c.data.setttable, &c.data.propertyTable})
            if (t->isOpen())
                t->refresh();
    }
    TActwizDlg wizard(c, c.window);
    wizard.setWindowTitle(made->title());
    placeOverCentre(c, wizard);
    wizard.Choice(std::move(made));
    ui::prompts().exec(&wizard);
    readRecordsAgain(c);
}

} // namespace q::sales
