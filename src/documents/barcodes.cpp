#include "documents/barcodes.h"

#include "foundation/text/names.h"
#include "mainwindow/commands.h"
#include "mainwindow/data/main_data.h"
#include "mainwindow/main_context.h"
#include "platform/base/clock.h"
#include "platform/office/address_engine.h"
#include "platform/ui/prompts.h"

#include <QLineEdit>
#include <QLocale>
#include <QWidget>

#include <memory>

namespace q::documents {

office::AddressEngine* workstationAddressEngine()
{
    static std::unique_ptr<office::AddressEngine> engine;
    if (!engine)
        engine = office::connectAddressEngine();
    return engine.get();
}

namespace {

// The steps of the check; an engine that cannot be started or fails throws.
bool checkSteps(office::AddressEngine& engine, const QDate& today, const std::function<void(const QString&)>& say)
{
    if (engine.enable() != 0) {
        say(QStringLiteral("POSTman is not installed or the search engine failed to activate."));
        return false;
    }
    const QDate expiry = engine.expiryDate();
    if (today > expiry) {
        say(QStringLiteral("The PAF file expired on ") + expiry.toString(QStringLiteral("dd/MM/yyyy"))
            + QStringLiteral(" Please contact Direct Marketing Software for the updated file."));
        return false;
    }
    return true;
}

} // namespace

bool CheckBarcodeEngine(
    office::AddressEngine* engine, const QDate& today, const std::function<void(const QString&)>& inform)
{
    if (!engine)
        return false;
    try {
        return checkSteps(*engine, today, [&](const QString& text) {
            if (inform)
                inform(text);
        });
    } catch (...) {
        // An engine that cannot be started or fails while it is checked leaves the barcodes empty, silently:
        // a document run goes on without them.
        return false;
    }
}

QString LookupBarcode(office::AddressEngine& engine, const QString& line1, const QString& line2, const QString& city)
{
    const office::AddressEngine::Match m = engine.lookup(line1, line2, city);
    return m.status < 0 ? QString() : m.barcode;
}

void POSTmanBarcodeClick(mainwindow::MainContext& c, office::AddressEngine* engine)
{
    auto* box = c.window ? c.window->findChild<QLineEdit*>(QStringLiteral("barcode1")) : nullptr;
    const auto show = [&](const QString& text) {
        ui::prompts().message(c.window, text, ui::Icon::Information, ui::Answer::Ok, ui::Answer::Ok);
    };
    try {
        if (!engine)
            throw std::runtime_error("no address engine");
        c.data.postPending();
        // Unlike a document run's check, the test says when the engine fails.
        if (!checkSteps(*engine, q::today(), show))
            return;
        const db::DataSet& mail = c.data.MailTable;
        const QString barcode
            = LookupBarcode(*engine, foundation::ProperCase(mail.value(QStringLiteral("ADDRESS")).toText()),
                foundation::ProperCase(mail.value(QStringLiteral("ADDRESS2")).toText()),
                mail.value(QStringLiteral("SUBURB")).toText());
        if (box)
            box->setText(barcode);
    } catch (...) {
        show(QStringLiteral("POSTman is not installed."));
    }
}

void installBarcodes(mainwindow::MainContext& c)
{
    c.commands.connectHandler(QStringLiteral("POSTmanBarcodeClick"),
        [&c](const mainwindow::Invocation&) { POSTmanBarcodeClick(c, workstationAddressEngine()); });
}

} // namespace q::documents
