#pragma once
// Postal barcodes of mailing addresses, from the optional address engine. Every data-file column line checks the
// engine first; while the check holds, each record looks its mailing address up. Without an engine, or with one
// that fails, letters are written all the same with an empty "Barcode".
#include <QDate>
#include <QString>

#include <functional>

namespace q::office {
class AddressEngine;
}
namespace q::mainwindow {
struct MainContext;
}

namespace q::documents {

// The engine of this workstation, connected at the first use and kept for the run; null while none can be had.
office::AddressEngine* workstationAddressEngine();

// CheckBarcodeEngine: whether barcodes can be looked up now (BarcodesEnabled). An engine that reports an error
// on activation, or whose postal address file expired before today, says so through inform; a missing engine,
// or one that fails while it is checked, turns barcodes off without a message.
bool CheckBarcodeEngine(
    office::AddressEngine* engine, const QDate& today, const std::function<void(const QString&)>& inform);

// LookupBarcode: the barcode of the address's best match, or empty when the match is not usable. An error of the
// engine passes to the caller.
QString LookupBarcode(office::AddressEngine& engine, const QString& line1, const QString& line2, const QString& city);

// "Test Barcode" on the mailing details: the current mailing address's barcode into the box `barcode1`, with
// the engine's own messages; without an engine, or when a step of the check or the look-up fails, it says
// "POSTman is not installed.".
void POSTmanBarcodeClick(mainwindow::MainContext& c, office::AddressEngine* engine);

void installBarcodes(mainwindow::MainContext& c);

} // namespace q::documents
