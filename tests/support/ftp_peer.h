#pragma once
// The FTP server on loopback (tests/support/ftp_peer.py), started for a test: it serves a folder of its own as the
// home of the user "agency" (password "secret"), breaks off every upload of the user "breaker" after its first
// kilobyte, reads the uploads of the user "slow" at 64 kilobytes a second, answers the login of "latelogin" and the
// SIZE of "latesize" two seconds late, refuses EPSV and drops uploads of "legacy" without a word, logs each QUIT to
// "quits.log" in its home, and offers a port that never answers and one on which nothing listens.
#include "support/peer_process.h"

namespace q::test {

class FtpPeer : public FolderPeer {
public:
    FtpPeer() : FolderPeer(QStringLiteral(QUANDREL_FTP_PEER)) { }
};

} // namespace q::test
