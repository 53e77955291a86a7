#pragma once
// `ZipTheFile`: the listing upload's ZIP file, the document first and then the photos it names, each under its
// name without a folder, packed at level 9.
#include "data_exchange/upload/listing_document.h"

namespace q::data_exchange {

// Writes the ZIP (beside its name, renamed once whole) and answers the number of files in it. Throws q::Error with
// a message for the user when a file cannot be read or the ZIP cannot be written.
int ZipTheFile(const QString& zipPath, const QString& documentPath, const QList<SentPhoto>& photos);

} // namespace q::data_exchange
