#include "mainwindow/lists/list_kind.h"

namespace q::mainwindow {

Subject subjectOf(ListKind kind)
{
    return kind == ListKind::Owners || kind == ListKind::Contacts ? Subject::People : Subject::Properties;
}

QString keyFieldOf(ListKind kind)
{
    return subjectOf(kind) == Subject::People ? QStringLiteral("NAMEID") : QStringLiteral("ID");
}

namespace {

ListColumn col(const char* title, const char* field, int width = 0, bool right = false)
{
    ListColumn c;
    c.title = QString::fromUtf8(title);
    c.field = QString::fromUtf8(field);
    c.width = width;
    c.right = right;
    return c;
}

ListColumn address()
{
    ListColumn c = col("Address", "ADDRESS", 240);
    c.sortFields = {QStringLiteral("STREET"), QStringLiteral("NUMBER"), QStringLiteral("UNIT")};
    return c;
}

ListColumn names()
{
    ListColumn c = col("Names", "NAME 1", 260);
    c.sortFields = {QStringLiteral("NAME 1"), QStringLiteral("NAME 2")};
    c.twoLines = true;
    return c;
}

ListColumn email()
{
    ListColumn c = col("Email", "EMAIL", 220);
    c.link = true;
    return c;
}

} // namespace

QList<ListColumn> listColumns(ListKind kind)
{
    switch (kind) {
    case ListKind::Properties:
        return {address(), col("Suburb", "SUBURB", 150), col("Style", "STYLE", 110), col("Bed", "BED", 45),
            col("Bath", "BATH", 45), col("Current price", "REDUCTION", 110, true), col("List date", "LISTED", 90),
            col("Sale price", "SALE", 110, true), col("Sale date", "SOLD", 90)};
    case ListKind::Appraisals:
        return {address(), col("Suburb", "SUBURB", 150), col("Style", "STYLE", 110), col("Bed", "BED", 45),
            col("Bath", "BATH", 45), col("Appraised on", "APPRAISED ON", 100),
            col("Suggest List", "SUGGEST LIST", 110, true), col("Suggest Sale", "SUGGEST SALE", 110, true),
            col("Expected", "EXPECTED", 110, true)};
    case ListKind::Owners:
    case ListKind::Contacts:
        return {names(), col("Home", "HOME", 120), col("Mobile", "MOBILE", 120), col("Work", "WORK", 120), email()};
    case ListKind::Tasks:
        break;
    }
    return {};
}

QList<ListColumn> buyersColumns()
{
    return {names(), col("Min budget", "BUDGETLOW", 110, true), col("Max budget", "BUDGET", 110, true),
        col("Prefer", "SUBURBS", 220), col("Style", "STYLE", 120)};
}

} // namespace q::mainwindow
