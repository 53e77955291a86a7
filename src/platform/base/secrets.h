#pragma once
// Passwords and secrets. Login passwords are kept as Argon2 hashes; service passwords are sealed with the agency
// key, which lies in the shared "config data" folder so that every workstation can open them.
#include <QByteArray>
#include <QString>

namespace q {

// A salted Argon2id hash of the password, as one printable text.
QString hashPassword(const QString& password);
// True when the password matches a stored hash. An empty stored hash matches nothing.
bool verifyPassword(const QString& storedHash, const QString& password);
bool isPasswordHash(const QString& stored);

class AgencyKey {
public:
    // Reads the key file, creating it with a new random key when it does not exist.
    static AgencyKey loadOrCreate(const QString& keyFile);
    // Reads the key file; throws q::Error when it is missing or damaged.
    static AgencyKey load(const QString& keyFile);
    static AgencyKey fromBytes(const QByteArray& key);

    // The sealed form of a secret: "sealed:" and base64 text. An empty secret stays empty.
    QString seal(const QString& secret) const;
    // The secret of a sealed text; a text that is not sealed is returned as it is (a plain secret typed in by hand).
    // Throws q::Error when a sealed text does not open with this key.
    QString unseal(const QString& text) const;

private:
    QByteArray key_;
};

bool isSealed(const QString& text);

} // namespace q
