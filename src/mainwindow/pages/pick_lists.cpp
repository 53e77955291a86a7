#include "mainwindow/pages/pick_lists.h"

#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/base/textfile.h"
#include "platform/ui/binding.h"

#include <QHash>
#include <QSignalBlocker>

#include <algorithm>

namespace q::mainwindow {

namespace {

const QString Folder = QStringLiteral("text files");

} // namespace

const PickList* pickListOf(const QString& objectName)
{
    static const QHash<QString, PickList> lists = [] {
        const PickList suburbs {QStringLiteral("SUBURBS.TXT"), true, 20};
        const PickList construction {QStringLiteral("construction.txt"), true, 20};
        const PickList styles {QStringLiteral("style.txt"), true, 0};
        const PickList parking {QStringLiteral("parking.TXT"), false, 0};
        return QHash<QString, PickList> {
            {QStringLiteral("sub"), suburbs},
            {QStringLiteral("sub3"), {QStringLiteral("mailSuburbs.TXT"), true, 8}},
            {QStringLiteral("construction"), construction},
            {QStringLiteral("construction1"), construction},
            {QStringLiteral("construction2"), construction},
            {QStringLiteral("listtype"), {QStringLiteral("status.txt"), true, 0}},
            {QStringLiteral("style1"), styles},
            {QStringLiteral("style2"), styles},
            {QStringLiteral("DBComboBox3"), {QStringLiteral("BusStyle.txt"), true, 0}},
            {QStringLiteral("DBComboBox24"), {QStringLiteral("ComStyle.txt"), true, 0}},
            {QStringLiteral("DBComboBox4"), {QStringLiteral("RuralStyle.txt"), false, 0}},
            {QStringLiteral("garage"), parking},
            {QStringLiteral("garage1"), parking},
            {QStringLiteral("garage2"), parking},
            {QStringLiteral("PublicationTarget"), {QStringLiteral("PublicationTarget.txt"), false, 8}},
            {QStringLiteral("source"), {QStringLiteral("source.txt"), false, -1}},
            {QStringLiteral("Bsource"), {QStringLiteral("business source.TXT"), false, -1}},
        };
    }();
    const auto it = lists.constFind(objectName);
    return it == lists.cend() ? nullptr : &*it;
}

QStringList readPickList(const QString& dataRoot, const QString& file)
{
    return readTextLines(joinPath(joinPath(dataRoot, Folder), file));
}

QStringList shownItems(QStringList items, bool sorted)
{
    if (sorted)
        std::stable_sort(items.begin(), items.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return items;
}

QString wantedStyleFile(const QString& buyerType)
{
    const QString type = upperAscii(buyerType);
    if (type.isEmpty() || type == u"RESIDENTIAL" || type == u"LIFE STYLE/HOBBY FARM")
        return QStringLiteral("style.txt");
    if (type == u"BUSINESS")
        return QStringLiteral("Busstyle.txt");
    if (type == u"COMMERCIAL/INDUSTRIAL")
        return QStringLiteral("comstyle.txt");
    return {};
}

bool wantsLandUseList(const QString& buyerType)
{
    const QString type = upperAscii(buyerType);
    return type == u"RURAL" || type == u"LIFE STYLE/HOBBY FARM";
}

QString editListFile(int tag, const QString& buyerTypeText)
{
    static const QStringList files {QStringLiteral("source.txt"), QStringLiteral("business source.txt"),
        QStringLiteral("mysuburbs.txt"), QStringLiteral("publicationTarget.txt"), QStringLiteral("comstyle.txt"),
        QStringLiteral("busstyle.txt"), QStringLiteral("style.txt"), QStringLiteral("ruralstyle.txt"),
        QStringLiteral("style.txt")};
    if (tag == 9) {
        if (buyerTypeText == u"Business")
            return Folder + QStringLiteral("/busstyle.txt");
        if (buyerTypeText == u"Commercial/Industrial")
            return Folder + QStringLiteral("/comstyle.txt");
        if (buyerTypeText == u"Rural")
            return Folder + QStringLiteral("/ruralstyle.txt");
        return Folder + QStringLiteral("/style.txt");
    }
    if (tag < 0 || tag >= files.size())
        return {};
    return Folder + u'/' + files.at(tag);
}

int tickListHeight(int items)
{
    return std::min(13 * items + 3, 500);
}

void fillList(ui::DropDownBox* box, const QStringList& items, int rows)
{
    // No change of the box is a person's choice: whoever follows its changes hears nothing of the refill.
    const QSignalBlocker quiet(box);
    const QString text = box->currentText();
    box->clear();
    box->addItems(items);
    const int at = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    box->setCurrentIndex(at);
    if (box->isEditable())
        box->setEditText(text);
    if (rows == 0)
        box->setMaxVisibleItems(std::max<int>(1, static_cast<int>(items.size())));
    else if (rows > 0)
        box->setMaxVisibleItems(rows);
}

} // namespace q::mainwindow
