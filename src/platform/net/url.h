#pragma once
// The address of a request, built from parts. Query values are percent-encoded as they are added, so a user name or
// password with '&', '=', '+' or a blank travels as itself and never changes what the request asks for.
#include <QString>

namespace q::net {

class RequestUrl {
public:
    // base: a service address such as "https://api.example.com" or "http://host:8080/app/"; path, when given, is
    // joined to the base's path with one '/'.
    explicit RequestUrl(const QString& base, const QString& path = {});

    // Adds "key=value" to the query, both percent-encoded as UTF-8.
    RequestUrl& add(const QString& key, const QString& value);
    // Adds a value that is already in the form the service reads (a peer that wants some characters literal, such
    // as the commas of a list); the caller answers for every character of it. The key is encoded as by add().
    RequestUrl& addEncoded(const QString& key, const QString& encodedValue);

    // The whole address with its query. The query may hold a password: send it, never show or store it.
    QString text() const;
    // The host alone, which is what a message about the request may name.
    QString host() const;

private:
    QString base_;
    QString query_;
};

// The host of an address, without user, port, path or query; empty when the text is no address.
QString hostOf(const QString& url);

} // namespace q::net
