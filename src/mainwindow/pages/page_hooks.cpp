#include "mainwindow/pages/page_hooks.h"

#include "mainwindow/pages/detail_pages.h"

namespace q::mainwindow {

namespace {

// Runs what the pages do, when the window has them.
template <typename F> void withPages(MainContext& c, F&& run)
{
    if (DetailPages* pages = DetailPages::of(c))
        run(*pages);
}

} // namespace

void PropertyDetails(MainContext& c)
{
    withPages(c, [](DetailPages& p) { p.PropertyDetails(); });
}

void OwnerDetails(MainContext& c)
{
    withPages(c, [](DetailPages& p) { p.OwnerDetails(); });
}

void ContactDetails(MainContext& c)
{
    withPages(c, [](DetailPages& p) { p.ContactDetails(); });
}

void hideDetails(MainContext& c)
{
    withPages(c, [](DetailPages& p) { p.hideDetails(); });
}

bool detailsVisible(MainContext& c)
{
    const DetailPages* pages = DetailPages::of(c);
    return pages && pages->isShown();
}

void PropertyListRowUpdate(MainContext& c)
{
    withPages(c, [](DetailPages& p) { p.PropertyListRowUpdate(); });
}

void OwnerListRowUpdate(MainContext& c)
{
    withPages(c, [](DetailPages& p) { p.OwnerListRowUpdate(); });
}

void BuyerListRowUpdate(MainContext& c)
{
    withPages(c, [](DetailPages& p) { p.BuyerListRowUpdate(); });
}

void showActivityCaption(MainContext& c)
{
    withPages(c, [](DetailPages& p) { p.showActivityCaption(); });
}

void setContactPageCaption(MainContext& c, const QString& caption)
{
    withPages(c, [&caption](DetailPages& p) { p.setContactPageCaption(caption); });
}

void showResponsibleRep(MainContext& c)
{
    withPages(c, [](DetailPages& p) { p.showResponsibleRep(); });
}

void showCorrespondenceFolder(MainContext& c)
{
    withPages(c, [](DetailPages& p) { p.showCorrespondenceFolder(); });
}

void setPendingTaskColumns(MainContext& c, const QList<ui::GridColumn>& columns)
{
    withPages(c, [&columns](DetailPages& p) { p.setPendingTaskColumns(columns); });
}

QStringList pendingTaskOwners(MainContext& c)
{
    const DetailPages* pages = DetailPages::of(c);
    return pages ? pages->pendingTaskOwners() : QStringList {QStringLiteral("Office")};
}

void setagencyDetails(MainContext& c)
{
    withPages(c, [](DetailPages& p) { p.setagencyDetails(); });
}

void displayareas(MainContext& c)
{
    withPages(c, [](DetailPages& p) { p.displayareas(); });
}

void ShowBuyerNeeds(MainContext& c)
{
    withPages(c, [](DetailPages& p) { p.ShowBuyerNeeds(); });
}

void proptypeChange(MainContext& c)
{
    withPages(c, [](DetailPages& p) { p.proptypeChange(); });
}

} // namespace q::mainwindow
