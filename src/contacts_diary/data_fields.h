#pragma once
// A value as a field of the tab-separated data files this folder writes.
#include <QString>

namespace q::contacts_diary {

// The text on one line: each line end (CR LF, CR or LF) and each tab becomes one blank, for either would split
// the record.
QString dataFieldText(const QString& text);

} // namespace q::contacts_diary
