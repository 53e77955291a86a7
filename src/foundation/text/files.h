#pragma once
// File helpers: copying a file, testing its attributes, and opening a file or starting a program as the desktop
// would.
#include <QString>

namespace q::foundation {

// Copies the contents of a file; the copy carries the time of copying and default attributes. A destination that
// names an existing folder receives the source's file name. An existing file is replaced only once the whole copy
// is written, so a failed copy leaves it as it was. Throws q::Error "Cannot open file <source>", "Cannot create
// file <destination>", "Cannot read file <source>" or "Cannot write file <destination>".
void CopyFileTo(const QString& source, const QString& destination);

// Attribute bits as the agency's files record them.
enum FileAttribute : quint16 {
    faReadOnly = 0x01, // no write permission for anyone
    faHidden = 0x02, // a name that starts with "."
    faSysFile = 0x04, // never set here
    faVolumeID = 0x08, // never set here
    faDirectory = 0x10,
    faArchive = 0x20, // never set here
};
// True when the file has every bit of the mask; a missing file has none, and a mask of 0 is true for any path.
bool FileHasAttr(const QString& path, quint16 attributes);

// What ShellOpen is to do with its file: open it with the program the desktop has for it (a document, a folder,
// a web address), or start it as a program. The caller says which; a file's permissions never decide it.
enum class ShellTarget { Document, Program };

// Opens a document, or starts a program with the parameters split as a command line would be but without a
// command shell, in the working folder (the current one when empty). Answers false when nothing could be opened or
// started, a missing file included.
bool ShellOpen(const QString& file, const QString& parameters = {}, const QString& workingFolder = {},
    ShellTarget target = ShellTarget::Document);

} // namespace q::foundation
