#pragma once
// The import profile ("*.ipf"): which text column feeds each import field. Plain text, one line per import field,
// field 0 first: the column 0 to 399, or 999 for a field that no column feeds. 151 lines, each ended by CR LF.
//
// A profile is often edited by hand or copied between offices, so reading it checks every line before any of it
// is taken: a damaged profile changes nothing and says which line is wrong.
#include "data_exchange/text_import/text_import.h"

#include <QString>

namespace q::data_exchange {

// The default profile, in the program folder.
inline constexpr const char* DefaultProfileName = "myprofile.ipf";

// Whether a value may stand in a profile: a column 0 to 399, or Unmapped.
bool validProfileValue(int value);

// The profile read over `start`: line k becomes the mapping of field k, and the fields beyond the file's last line
// keep their values in `start`. Throws q::Error, naming the file and the line, when the file cannot be read, is no
// text, holds a line that is not a whole number or a value that is neither a column nor 999, or holds more lines
// than there are import fields (empty lines at its end apart).
ImportMapping readImportProfile(const QString& path, const ImportMapping& start);

// Writes the 151 entries, replacing the file by rename; throws q::Error, naming the file, when it cannot be
// written.
void writeImportProfile(const QString& path, const ImportMapping& mapping);

} // namespace q::data_exchange
