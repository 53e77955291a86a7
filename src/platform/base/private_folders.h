#pragma once
// Folders of client data that one window owns (a merged letter, a report's mail attachment): in the temporary
// folder, made for this user alone, and marked, so that a window removes only a folder of its own kind.
#include <QString>

namespace q {

// A new folder of the kind ("documents", "reports"). Folders of the kind that were left behind (the program ended,
// or a draft may still read its attachment) go once nothing in them changed for staleDays. Throws q::Error when
// none can be made.
QString newPrivateFolder(const QString& kind, int staleDays = 3);

// Whether the folder is one that newPrivateFolder made for the kind.
bool isPrivateFolder(const QString& folder, const QString& kind);

} // namespace q
