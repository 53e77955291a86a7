#pragma once
// One resolver for every path: either slash, any letter case, "x:\..." and stored paths found again under the data
// root.
#include <QString>

namespace q {

// Joins folder and name with one '/', whichever slashes either side uses.
QString joinPath(const QString& folder, const QString& name);

// The path with '/' for every slash; a drive prefix "x:" stays.
QString normalSlashes(const QString& path);

// The existing file or folder that the path names when its components are compared without regard to case. For a
// path that does not exist yet, its existing folders found so and the rest as given; a path none of whose
// components exists comes back with normal slashes. Never creates anything.
QString resolvePath(const QString& path);

// A stored path from another workstation (such as "P:\IMAGES\12.JPG") found again under the data root: the
// path itself when it exists; else the longest tail of it that exists below the root. Empty when nothing fits.
QString findUnderRoot(const QString& stored, const QString& root);

// Outside text (a suburb, a user name, an archive entry) as one safe path component.
QString safeComponent(const QString& text);

// Replaces a file by writing beside it and renaming; throws std::runtime_error with the reason on failure.
void writeFileAtomically(const QString& path, const QByteArray& bytes);

} // namespace q
