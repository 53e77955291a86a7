// Unattended mail: one message handed to the mail server of the settings by SMTP, through libcurl.
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/net/curl_handles.h"
#include "platform/net/url.h"
#include "platform/office/mail.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QUrl>

#include <algorithm>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace q::office {

namespace {

constexpr qint64 tickMs = 50;

QString serverUrl(const QString& setting)
{
    const QString s = setting.trimmed();
    return s.contains(QLatin1String("://")) ? s : QStringLiteral("smtp://") + s;
}

// A header value in plain ASCII, or as UTF-8 in the encoded-word form that mail programs read.
QByteArray headerText(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return c >= 32 && c < 127; });
    if (ascii)
        return utf8;
    return "=?UTF-8?B?" + utf8.toBase64() + "?=";
}

QByteArray addressList(const QStringList& addresses)
{
    QByteArrayList out;
    for (const QString& a : addresses)
        out << a.trimmed().toUtf8();
    return out.join(", ");
}

QByteArray mimeType(const QString& file)
{
    const QString ext = QFileInfo(file).suffix().toLower();
    if (ext == QLatin1String("pdf"))
        return "application/pdf";
    if (ext == QLatin1String("txt"))
        return "text/plain";
    if (ext == QLatin1String("docx"))
        return "application/vnd.openxmlformats-officedocument.wordprocessingml.document";
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return "image/jpeg";
    if (ext == QLatin1String("png"))
        return "image/png";
    return "application/octet-stream";
}

// The failures after which no other message would go either: the address, the connection and the sign-in.
bool serverFailure(CURLcode code)
{
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_LOGIN_DENIED:
    case CURLE_USE_SSL_FAILED:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_GOT_NOTHING:
        return true;
    default:
        return false;
    }
}

QString failure(CURLcode code, long reply, const QString& host)
{
    const QString server = QStringLiteral("The mail server at %1").arg(host);
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return QStringLiteral("The mail server address in the section [mail] of config data\\services.ini is not an "
                              "smtp:// or smtps:// address.");
    case CURLE_COULDNT_RESOLVE_HOST:
        return server + QStringLiteral(" could not be found: check the address and the network connection.");
    case CURLE_COULDNT_CONNECT:
        return server + QStringLiteral(" could not be reached: it did not accept the connection.");
    case CURLE_OPERATION_TIMEDOUT:
        return server + QStringLiteral(" did not answer in time.");
    case CURLE_LOGIN_DENIED:
        return server
            + QStringLiteral(" did not accept the user name and password of the section [mail] of "
                             "config data\\services.ini.");
    case CURLE_USE_SSL_FAILED:
        return server + QStringLiteral(" offers no secure connection, and the password is not sent without one.");
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CONNECT_ERROR:
        return server + QStringLiteral(" could not be trusted: the secure connection failed.");
    case CURLE_READ_ERROR:
        return QStringLiteral("A file attached to the e-mail could not be read.");
    case CURLE_GOT_NOTHING:
        return server + QStringLiteral(" broke off the connection.");
    default:
        break;
    }
    if (reply >= 400)
        return server + QStringLiteral(" refused the e-mail (its answer was %1).").arg(reply);
    return server + QStringLiteral(" did not take the e-mail: %1.").arg(QString::fromUtf8(curl_easy_strerror(code)));
}

} // namespace

void sendMail(const MailServer& server, const MailMessage& message)
{
    if (server.url.trimmed().isEmpty())
        throw MailServerError(
            QStringLiteral("The mail server is not set: fill in \"server address\" in the section [mail] of "
                           "config data\\services.ini. The e-mail was not sent."));
    if (server.from.trimmed().isEmpty())
        throw MailServerError(
            QStringLiteral("The sender of unattended e-mail is not set: fill in \"from address\" in the "
                           "section [mail] of config data\\services.ini. The e-mail was not sent."));
    MailMessage checked = message;
    checked.to.append(server.from); // the sender goes into a header too
    checkAddresses(checked);
    if (message.to.isEmpty() && message.cc.isEmpty() && message.bcc.isEmpty())
        throw Error(QStringLiteral("The e-mail has no recipient."));
    for (const QString& file : message.attachments)
        if (!QFileInfo(file).isFile())
            throw Error(QStringLiteral("The file %1 to attach to the e-mail could not be found.").arg(file));

    net::initCurl();

    const QString url = serverUrl(server.url);
    const QString host = net::hostOf(url).isEmpty() ? url : net::hostOf(url);
    net::CurlHandles h;
    if (!h.multi || !h.easy)
        throw Error(QStringLiteral("The e-mail could not be sent: out of memory."));
    CURL* e = h.easy;

    const QByteArray urlBytes = url.toUtf8();
    curl_easy_setopt(e, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // A password travels only over an encrypted connection; without one, the connection is encrypted when the
    // server offers it.
    const bool signsIn = !server.user.isEmpty() || !server.password.isEmpty();
    curl_easy_setopt(
        e, CURLOPT_USE_SSL, signsIn ? static_cast<long>(CURLUSESSL_ALL) : static_cast<long>(CURLUSESSL_TRY));
    const QByteArray user = server.user.toUtf8();
    const QByteArray password = server.password.toUtf8();
    if (signsIn) {
        curl_easy_setopt(e, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(e, CURLOPT_PASSWORD, password.constData());
    }
    const long timeoutMs = server.timeoutMs > 0 ? server.timeoutMs : 30000;
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // A slow server is waited for as long as it keeps answering.
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, std::max(1L, timeoutMs / 1000));
    curl_easy_setopt(e, CURLOPT_SERVER_RESPONSE_TIMEOUT, std::max(1L, timeoutMs / 1000));

    const QByteArray from = QByteArray("<" + server.from.trimmed().toUtf8() + ">");
    curl_easy_setopt(e, CURLOPT_MAIL_FROM, from.constData());
    for (const QStringList* list : {&message.to, &message.cc, &message.bcc})
        for (const QString& a : *list)
            h.recipients = curl_slist_append(h.recipients, QByteArray("<" + a.trimmed().toUtf8() + ">").constData());
    curl_easy_setopt(e, CURLOPT_MAIL_RCPT, h.recipients);

    // The blind copies go to the envelope only: no header names them.
    QByteArrayList headers {"From: " + server.from.trimmed().toUtf8(),
        "Date: " + q::now().toString(Qt::RFC2822Date).toUtf8(), "Subject: " + headerText(message.subject),
        "Message-ID: <" + QByteArray::number(QRandomGenerator::global()->generate64(), 16) + "."
            + QByteArray::number(q::now().toMSecsSinceEpoch()) + "@" + QUrl(url).host().toUtf8() + ">"};
    if (!message.to.isEmpty())
        headers << "To: " + addressList(message.to);
    else
        headers << "To: undisclosed-recipients:;";
    if (!message.cc.isEmpty())
        headers << "Cc: " + addressList(message.cc);
    for (const QByteArray& line : headers)
        h.headers = curl_slist_append(h.headers, line.constData());
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, h.headers);

    h.mime = curl_mime_init(e);
    curl_mimepart* text = curl_mime_addpart(h.mime);
    const QByteArray body = message.body.toUtf8();
    curl_mime_data(text, body.constData(), static_cast<size_t>(body.size()));
    curl_mime_type(text, "text/plain; charset=utf-8");
    curl_mime_encoder(text, "quoted-printable");
    for (const QString& file : message.attachments) {
        curl_mimepart* part = curl_mime_addpart(h.mime);
        const QByteArray path = QFile::encodeName(file);
        curl_mime_filedata(part, path.constData());
        curl_mime_filename(part, QFileInfo(file).fileName().toUtf8().constData());
        curl_mime_type(part, mimeType(file).constData());
        curl_mime_encoder(part, "base64");
    }
    curl_easy_setopt(e, CURLOPT_MIMEPOST, h.mime);

    // The window keeps painting while the server is at work.
    curl_multi_add_handle(h.multi, e);
    h.added = true;
    QElapsedTimer sinceCall;
    sinceCall.start();
    for (;;) {
        int running = 0;
        curl_multi_perform(h.multi, &running);
        if (running == 0)
            break;
        if (QCoreApplication::instance() && sinceCall.elapsed() >= tickMs) {
            sinceCall.restart();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            continue;
        }
        curl_multi_poll(h.multi, nullptr, 0, static_cast<int>(tickMs), nullptr);
    }
    CURLcode code = CURLE_OK;
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(h.multi, &left))
        if (m->msg == CURLMSG_DONE)
            code = m->data.result;
    long reply = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &reply);
    if (code != CURLE_OK && serverFailure(code))
        throw MailServerError(failure(code, reply, host));
    if (code != CURLE_OK)
        throw Error(failure(code, reply, host));
}

} // namespace q::office
