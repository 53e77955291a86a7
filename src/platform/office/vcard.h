#pragma once
// vCard files, the contact format that mail programs and phones import and export.
//
// The reader takes versions 2.1, 3.0 and 4.0 as exporters write them: folded lines, quoted-printable and base64
// values, CHARSET parameters, UTF-8 or UTF-16 files and old Windows-1252 ones. It never fails on what a file holds:
// a card it cannot read is skipped and named in a warning, and the rest of the file is read. The writer writes
// version 3.0 or 4.0 in UTF-8 with CR LF line ends and lines folded at 75 bytes.
#include "platform/office/contact.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace q::office {

enum class VCardVersion { V3, V4 };

struct VCardRead {
    QList<Contact> contacts;
    // For the user, one a line, each beginning with the line of the file it is about ("Line 12: ...").
    QStringList warnings;
};

VCardRead readVCards(const QByteArray& bytes);
QByteArray writeVCards(const QList<Contact>& contacts, VCardVersion version);

// The cards of a file. Throws q::Error when the file cannot be read; a file that holds no card gives no contacts
// and a warning that says so.
VCardRead readVCardFile(const QString& path);
// Writes the cards, replacing the file by rename. Throws q::Error when it cannot be written.
void writeVCardFile(const QString& path, const QList<Contact>& contacts, VCardVersion version);

} // namespace q::office
