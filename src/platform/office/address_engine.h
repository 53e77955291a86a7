#pragma once
// The postal address engine that matches a mailing address and gives its delivery point's barcode. The interface
// is here; no engine stands behind it on this system, so the check reports the engine as missing and every
// barcode stays empty.
#include <QDate>
#include <QString>

#include <memory>

namespace q::office {

class AddressEngine {
public:
    virtual ~AddressEngine() = default;
    // Activates the engine; 0 means no error.
    virtual int enable() = 0;
    virtual QDate expiryDate() const = 0;
    // The barcode of the best match of the address, and whether the match is usable (its status is not below 0).
    struct Match {
        QString barcode;
        int status = -1;
    };
    virtual Match lookup(const QString& line1, const QString& line2, const QString& city) = 0;
};

// The engine of this workstation, or null when none is installed.
std::unique_ptr<AddressEngine> connectAddressEngine();

} // namespace q::office
