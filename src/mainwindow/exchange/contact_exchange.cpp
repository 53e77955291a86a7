#include "mainwindow/data/main_data.h"
#include "mainwindow/exchange/contact_mapping.h"
#include "mainwindow/exchange/contact_store.h"
#include "mainwindow/exchange/exchange.h"
#include "mainwindow/lists/current_list.h"
#include "mainwindow/lists/tag_set.h"
#include "mainwindow/window/properties.h"
#include "platform/base/paths.h"
#include "platform/office/vcard.h"
#include "platform/ui/application.h"
#include "platform/ui/prompts.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace q::mainwindow {

namespace {

// The status strip's caption and bar, when the window has one.
void progress(MainContext& c, const QString& caption, int percent)
{
    if (auto* w = qobject_cast<Tproperties*>(c.window))
        w->showProgress(caption, percent);
}

using ui::BusyCursor;

} // namespace

void OutlookExportClick(MainContext& c)
{
    // The tag set's records are of the kind of list they were tagged on: property IDs or NAMEIDs.
    const Subject subject = c.tags.isEmpty() ? subjectOf(c.lists.kind()) : subjectOf(c.tags.list());
    if (c.tags.isEmpty()
        && ui::prompts().message(c.window,
               QStringLiteral("You are about to export the entire list that is currently displayed. Do you want to "
                              "do this?"),
               ui::Icon::Warning, ui::Answer::Yes | ui::Answer::No, ui::Answer::No)
            != ui::Answer::Yes)
        return;
    const QList<qint64> keys = c.lists.walkKeys(subject);
    const std::optional<QString> category = ui::prompts().inputText(c.window, QStringLiteral("Client category"),
        QStringLiteral("Please enter the client(s) category which will be used by Microsoft Outlook."),
        QStringLiteral("Quandrel client"));
    if (!category)
        return;
    QString path = ui::prompts().saveFileName(c.window, QStringLiteral("Export client details"),
        joinPath(c.session.ProgramDir, QStringLiteral("clients.vcf")), QStringLiteral("vCard files (*.vcf)"));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".vcf");

    const QString caption = QStringLiteral("Exporting clients to Outlook ....");
    progress(c, caption, 0);
    QStringList withoutCategory;
    try {
        BusyCursor busy;
        const QList<ExportedClient> clients = readClients(c.data.db(), keys, subject, [&](int done) {
            progress(c, caption, keys.isEmpty() ? 0 : std::clamp(done * 100 / int(keys.size()), 1, 99));
        });
        QList<office::Contact> cards;
        cards.reserve(clients.size());
        for (const ExportedClient& client : clients)
            cards.append(exportContact(client.person, category->trimmed()));
        office::writeVCardFile(path, cards, office::VCardVersion::V3);
        withoutCategory = addCategory(c.data.db(), clients, category->trimmed());
    } catch (...) {
        progress(c, {}, 0);
        throw;
    }
    progress(c, {}, 0);
    if (!withoutCategory.isEmpty()) {
        constexpr int named = 10;
        QString text = QStringLiteral("%1 client(s) did not get the category \"%2\": their source list would be "
                                      "longer than 200 characters.\n\n")
                           .arg(withoutCategory.size())
                           .arg(category->trimmed())
            + withoutCategory.mid(0, named).join(u'\n');
        if (withoutCategory.size() > named)
            text += QStringLiteral("\n... and %1 more").arg(withoutCategory.size() - named);
        ui::warn(c.window, text);
    }
    if (ui::prompts().message(c.window,
            QStringLiteral("The client details were written to ") + QDir::toNativeSeparators(path)
                + QStringLiteral(". Do you want to open them in your address book?"),
            ui::Icon::Question, ui::Answer::Yes | ui::Answer::No, ui::Answer::Yes)
        == ui::Answer::Yes)
        if (!ui::prompts().openDocument(path))
            ui::warn(c.window, QStringLiteral("No program on this computer opens ") + QDir::toNativeSeparators(path));
}

void OutlookImportClick(MainContext& c)
{
    if (ui::prompts().message(c.window,
            QStringLiteral("You are about to import ALL then contacts from Outlook. Do you want to do this?"),
            ui::Icon::Warning, ui::Answer::Yes | ui::Answer::No, ui::Answer::No)
        != ui::Answer::Yes)
        return;
    const QString path = ui::prompts().openFileName(c.window, QStringLiteral("Import client details"),
        c.session.ProgramDir, QStringLiteral("vCard files (*.vcf *.vcard);;All files (*)"));
    if (path.isEmpty())
        return;
    const office::VCardRead read = office::readVCardFile(path);

    const QString caption = QStringLiteral("Importing clients from Microsoft Outlook ....");
    ImportCounts counts;
    if (!read.contacts.isEmpty()) {
        progress(c, caption, 0);
        try {
            BusyCursor busy;
            const int total = static_cast<int>(read.contacts.size());
            counts = importClients(c.data.db(), read.contacts,
                [&](int done) { progress(c, caption, std::clamp(done * 100 / total, 1, 99)); });
        } catch (...) {
            progress(c, {}, 0);
            throw;
        }
        progress(c, {}, 0);
    }

    QStringList report;
    if (read.contacts.isEmpty())
        report << QStringLiteral("No contacts could be read from ") + QDir::toNativeSeparators(path) + u'.';
    if (counts.nameless > 0)
        report << QStringLiteral("%1 contact(s) without a name or company were left out.").arg(counts.nameless);
    if (!read.warnings.isEmpty())
        report << read.warnings.mid(0, 10).join(u'\n');
    if (!report.isEmpty())
        ui::warn(c.window, report.join(QStringLiteral("\n\n")));
}

} // namespace q::mainwindow
