// The returns from a match list. A match shows its result in another list panel with a close button; closing
// that panel goes back to the list the match started from, with its binding, navigator and count: the contact list
// from the matched properties, and the property or appraisal list from the matched buyers.
#include "mainwindow/lists/current_list.h"
#include "mainwindow/lists/list_grid.h"
#include "mainwindow/pages/page_hooks.h"
#include "mainwindow/window/properties.h"
#include "platform/ui/list_panel.h"
#include "platform/ui/prompts.h"

#include <QAction>
#include <QToolBar>

namespace q::mainwindow {

void Tproperties::AdvPanel1Close()
{
    ui::guard(this, [this] { returnToContacts(CentrePanel::Properties); });
}

void Tproperties::AdvPanel6Close()
{
    ui::guard(this, [this] { returnToContacts(CentrePanel::Appraisals); });
}

void Tproperties::returnToContacts(CentrePanel closed)
{
    if (!context_)
        return;
    grid(closed == CentrePanel::Properties ? ListKind::Properties : ListKind::Appraisals)->removeTags();
    resetDoubleClicks();
    toolBar(QStringLiteral("FunctionToolBar"))->setVisible(true);
    for (const char* bar : {"PeriodToolBar", "TaskToolBar", "MatchBuyersToolBar", "MatchPropertyToolBar"})
        toolBar(QString::fromLatin1(bar))->setVisible(false);
    for (const char* m : {"Editc", "Findc", "Printc", "Toolsc"})
        commands_.setShown(QString::fromLatin1(m), true);
    commands_.setShown(QStringLiteral("Printp1"), false);
    ui::ListPanel* panel = centrePanel(closed);
    panel->setCaption({});
    panel->setCloseButtonVisible(false);
    bringToFront(CentrePanel::Contacts);
    hideDetails(*context_);
    details_->hide();
    setContactPageCaption(*context_, QStringLiteral("Contact details"));
    lists_->makeCurrent(ListKind::Contacts);
}

void Tproperties::AdvPanel0Close()
{
    ui::guard(this, [this] {
        if (!context_)
            return;
        grid(ListKind::Contacts)->removeTags();
        resetDoubleClicks();
        toolBar(QStringLiteral("FunctionToolBar"))->setVisible(true);
        commands_.setShown(QStringLiteral("AllDates"), true);
        commands_.action(QStringLiteral("AllDates"))->setChecked(true);
        for (const char* b : {"pastWeek", "pastmonth", "AdvToolBarSeparator11"})
            commands_.setShown(QString::fromLatin1(b), false);
        commands_.setShown(QStringLiteral("AdvToolBarSeparator9"), true);
        toolBar(QStringLiteral("PeriodToolBar"))->setVisible(true);
        for (const char* bar : {"TaskToolBar", "MatchBuyersToolBar", "MatchPropertyToolBar"})
            toolBar(QString::fromLatin1(bar))->setVisible(false);
        for (const char* m : {"Edit", "Print", "tools"})
            commands_.setShown(QString::fromLatin1(m), true);
        commands_.setShown(QStringLiteral("Printb"), false);
        ui::ListPanel* panel = centrePanel(CentrePanel::Contacts);
        panel->setCaption({});
        panel->setCloseButtonVisible(false);
        const ListKind back = buyerListReturn_ == ListKind::Appraisals ? ListKind::Appraisals : ListKind::Properties;
        bringToFront(back == ListKind::Appraisals ? CentrePanel::Appraisals : CentrePanel::Properties);
        hideDetails(*context_);
        details_->hide();
        lists_->makeCurrent(back);
    });
}

} // namespace q::mainwindow
