#include "platform/base/secrets.h"

#include "platform/base/error.h"
#include "platform/base/paths.h"

#include <QFile>

#include <sodium.h>

namespace q {

namespace {
const QString sealedPrefix = QStringLiteral("sealed:");

void initSodium()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw Error(QStringLiteral("The password library could not be started."));
}

// OWASP's minimum for Argon2id: 19 MiB and two passes.
constexpr unsigned long long opsLimit = 2;
constexpr size_t memLimit = 19u * 1024u * 1024u;
} // namespace

QString hashPassword(const QString& password)
{
    initSodium();
    const QByteArray plain = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, plain.constData(), static_cast<unsigned long long>(plain.size()), opsLimit, memLimit)
        != 0)
        throw Error(QStringLiteral("Out of memory while protecting a password."));
    return QString::fromLatin1(out);
}

bool isPasswordHash(const QString& stored)
{
    return stored.startsWith(u"$argon2");
}

bool verifyPassword(const QString& storedHash, const QString& password)
{
    if (!isPasswordHash(storedHash))
        return false;
    initSodium();
    const QByteArray hash = storedHash.toLatin1();
    const QByteArray plain = password.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), plain.constData(), static_cast<unsigned long long>(plain.size()))
        == 0;
}

AgencyKey AgencyKey::fromBytes(const QByteArray& key)
{
    if (key.size() != crypto_secretbox_KEYBYTES)
        throw Error(QStringLiteral("The agency key is damaged."));
    AgencyKey k;
    k.key_ = key;
    return k;
}

AgencyKey AgencyKey::load(const QString& keyFile)
{
    QFile file(resolvePath(keyFile));
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("The agency key %1 could not be read.").arg(keyFile));
    return fromBytes(QByteArray::fromHex(file.readAll().trimmed()));
}

AgencyKey AgencyKey::loadOrCreate(const QString& keyFile)
{
    if (QFile::exists(resolvePath(keyFile)))
        return load(keyFile);
    initSodium();
    QByteArray key(crypto_secretbox_KEYBYTES, '\0');
    randombytes_buf(key.data(), static_cast<size_t>(key.size()));
    try {
        writeFileAtomically(keyFile, key.toHex() + "\r\n");
    } catch (const std::runtime_error& e) {
        throw Error(QString::fromStdString(e.what()));
    }
    return fromBytes(key);
}

bool isSealed(const QString& text)
{
    return text.startsWith(sealedPrefix);
}

QString AgencyKey::seal(const QString& secret) const
{
    if (secret.isEmpty())
        return {};
    initSodium();
    const QByteArray plain = secret.toUtf8();
    QByteArray out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
        reinterpret_cast<const unsigned char*>(plain.constData()), static_cast<unsigned long long>(plain.size()), nonce,
        reinterpret_cast<const unsigned char*>(key_.constData()));
    return sealedPrefix + QString::fromLatin1(out.toBase64());
}

QString AgencyKey::unseal(const QString& text) const
{
    if (!isSealed(text))
        return text;
    initSodium();
    const QByteArray box = QByteArray::fromBase64(text.mid(sealedPrefix.size()).toLatin1());
    const qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    if (box.size() < overhead)
        throw Error(QStringLiteral("A stored password is damaged and must be entered again."));
    QByteArray plain(box.size() - overhead, '\0');
    const auto* nonce = reinterpret_cast<const unsigned char*>(box.constData());
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
            static_cast<unsigned long long>(box.size() - crypto_secretbox_NONCEBYTES), nonce,
            reinterpret_cast<const unsigned char*>(key_.constData()))
        != 0)
        throw Error(
            QStringLiteral("A stored password does not open with this agency's key and must be entered again."));
    return QString::fromUtf8(plain);
}

} // namespace q
