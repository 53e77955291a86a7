#include "mainwindow/pages/page_hooks.h"

namespace q::mainwindow {

// The detail pages are not built yet: nothing to show.
void PropertyDetails(MainContext&)
{
}
void OwnerDetails(MainContext&)
{
}
void ContactDetails(MainContext&)
{
}
void hideDetails(MainContext&)
{
}
bool detailsVisible(MainContext&)
{
    return false;
}
void PropertyListRowUpdate(MainContext&)
{
}
void OwnerListRowUpdate(MainContext&)
{
}
void BuyerListRowUpdate(MainContext&)
{
}
void showActivityCaption(MainContext&)
{
}
void setContactPageCaption(MainContext&, const QString&)
{
}
void showResponsibleRep(MainContext&)
{
}

} // namespace q::mainwindow
