#include "sales/wizard/play_panels.h"

#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "mainwindow/pages/pick_lists.h"
#include "platform/base/error.h"
#include "platform/db/database.h"
#include "platform/ui/binding.h"
#include "platform/ui/layout.h"
#include "sales/wizard/wizard_rules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

#include <algorithm>

namespace q::sales {

PanelBinders panelBinders(mainwindow::MainContext& c, QWidget* panel)
{
    return {new ui::Binder(c.data.propertyTable, panel), new ui::Binder(c.data.NoteTable, panel),
        new ui::Binder(c.data.MailTable, panel), new ui::Binder(c.data.NameTable, panel)};
}

QStringList pickList(mainwindow::MainContext& c, const QString& file)
{
    try {
        return mainwindow::readPickList(c.session.NetDrive, file);
    } catch (const Error&) {
        return {};
    }
}

QWidget* featureBoxes(mainwindow::MainContext& c, const PanelBinders& b, QWidget* parent)
{
    auto* w = new QWidget(parent);
    QLineEdit* bed = b.property->text(QStringLiteral("BED"), QStringLiteral("bed"));
    QLineEdit* bath = b.property->text(QStringLiteral("BATH"), QStringLiteral("bath"));
    bed->setMaximumWidth(50);
    bath->setMaximumWidth(50);
    QComboBox* style
        = b.property->combo(QStringLiteral("STYLE"), QStringLiteral("style"), pickList(c, QStringLiteral("style.txt")));
    style->setMaxVisibleItems(std::max(1, static_cast<int>(style->count())));
    style->setMinimumWidth(200);
    ui::setLayout(w,
        ui::Form {{QStringLiteral("Bed"),
                      ui::Row {bed, ui::Spacing {12}, new QLabel(QStringLiteral("Bath"), w), bath, ui::Stretch {}}},
            {QString(),
                ui::Row {
                    b.property->check(QStringLiteral("FAMILY"), QStringLiteral("family"), QStringLiteral("&Family")),
                    b.property->check(QStringLiteral("GAMES"), QStringLiteral("games"), QStringLiteral("&Games")),
                    b.property->check(QStringLiteral("STUDY"), QStringLiteral("study"), QStringLiteral("&Study")),
                    b.property->check(QStringLiteral("POOL"), QStringLiteral("pool"), QStringLiteral("&Pool")),
                    ui::Stretch {}}},
            {QStringLiteral("Style of property"), style}});
    return w;
}

QWidget* descriptionBox(const PanelBinders& b, const char* objectName, QWidget* parent)
{
    QPlainTextEdit* memo = b.notes->memo(QStringLiteral("PROPERTY NOTES"), QString::fromLatin1(objectName));
    memo->setParent(parent);
    memo->setMinimumHeight(50);
    return memo;
}

QWidget* vendorBoxes(const PanelBinders& b, QWidget* parent)
{
    auto* w = new QWidget(parent);
    ui::setLayout(w,
        ui::Form {
            {QStringLiteral("Vendor mailing"), b.mail->text(QStringLiteral("FULLNAMES"), QStringLiteral("fullnames"))},
            {QString(), b.mail->text(QStringLiteral("ADDRESS"), QStringLiteral("mailaddress"))},
            {QString(), b.mail->text(QStringLiteral("SUBURB"), QStringLiteral("mailsuburb"))},
            {QStringLiteral("Dear"), b.mail->text(QStringLiteral("DEAR"), QStringLiteral("dear"))},
            {QStringLiteral("Home"),
                ui::Row {b.owner->text(QStringLiteral("HOME"), QStringLiteral("home")),
                    new QLabel(QStringLiteral("Fax"), w), b.owner->text(QStringLiteral("FAX"), QStringLiteral("fax"))}},
            {QStringLiteral("Work"),
                ui::Row {b.owner->text(QStringLiteral("WORK"), QStringLiteral("work")),
                    new QLabel(QStringLiteral("Mobile"), w),
                    b.owner->text(QStringLiteral("MOBILE"), QStringLiteral("mobile"))}},
            {QStringLiteral("Email"), b.owner->text(QStringLiteral("EMAIL"), QStringLiteral("email"))}});
    return w;
}

void fillReps(mainwindow::MainContext& c, QComboBox* combo, const QString& shown, bool sorted)
{
    combo->clear();
    QStringList names = branchReps(c.data.db(), c.session.CurrentBranch);
    if (sorted)
        std::stable_sort(names.begin(), names.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    combo->addItems(names);
    const int at = shown.isEmpty() ? -1 : combo->findText(shown);
    combo->setCurrentIndex(at >= 0 ? at : (combo->count() > 0 ? 0 : -1));
}

QString repName(mainwindow::MainContext& c, const Value& repId)
{
    if (repId.isNull())
        return {};
    db::Database& db = c.data.db();
    return db
        .scalar(QStringLiteral("SELECT REP FROM ") + db.qualified(db.catalogue().get(QStringLiteral("reps")))
                + QStringLiteral(" WHERE REPID = ? ORDER BY rowid LIMIT 1"),
            {repId})
        .toText();
}

} // namespace q::sales
