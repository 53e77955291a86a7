#pragma once
// A blocking FTP connection that keeps the window working: connect with a user and password, ask the size of a
// remote file, change the remote folder, upload a local file in binary, and quit. Each call runs until it ends,
// and meanwhile the client calls the caller's keepWorking function about every 50 ms on the calling thread, so
// that the window can paint, show progress and offer Cancel (abort()).
//
// One control connection serves every call: libcurl keeps it open between the calls of one client and
// sends QUIT at the end. Data connections are passive unless the settings say otherwise. Failures
// come back as a message for the user: the server's own reply ("530 Login incorrect.") where it gave one, else
// what went wrong on the way. A message names the host only; the password never appears in one.
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

namespace q::net {

struct FtpSettings {
    QString host;
    int port = 21;
    QString user;
    QString password;
    // Passive data connections (the client connects to the server for each transfer), as firewalls want.
    bool passive = true;
    // The longest silence of the server, while connecting or during a transfer.
    std::chrono::milliseconds timeout {100000};
    // Called about every 50 ms while a call waits, with the bytes sent so far of an upload (0 otherwise). It may
    // call abort().
    std::function<void(qint64 sent)> keepWorking;
};

struct FtpResult {
    // Empty on success; otherwise what went wrong, for the user.
    QString error;
    // The server's last reply line, as it sent it ("226 Transfer complete."); empty when none came.
    QString reply;
    bool aborted = false;

    bool ok() const { return error.isEmpty(); }
};

class FtpClient {
public:
    explicit FtpClient(FtpSettings settings = {});
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    FtpSettings& settings() { return settings_; }

    // Opens the control connection and logs in (USER, PASS). A refused login is a failure with the server's
    // reply as its message.
    FtpResult connect();
    bool isConnected() const;

    // The size the server gives for a file of the current folder (SIZE, in binary mode); -1 when the server has
    // no such file or cannot say, or the call failed (lastSizeResult() says which). A missing file does not end
    // the connection.
    qint64 size(const QString& remoteName);
    const FtpResult& lastSizeResult() const { return lastSize_; }

    // Changes the remote folder, relative to the current one ("a/b" changes twice). A folder the server refuses
    // is a failure; the current folder stays as it was.
    FtpResult changeFolder(const QString& folder);
    QString currentFolder() const { return folder_; }

    // Sends the local file into the current folder under remoteName, in binary. The transfer counts as done only
    // once the server confirmed it whole; a connection broken meanwhile or a refusal is a failure.
    FtpResult upload(const QString& localPath, const QString& remoteName);

    // Ends the connection: QUIT, and the control connection closes. Nothing when not connected.
    void quit();

    // Ends the call in progress as a failure with aborted set, and drops the connection. May be called from
    // keepWorking or from any thread. The abort holds until the next login: a call that finishes in the step it was
    // given, and every later call, fail as aborted too, until connect() logs in anew.
    void abort() { aborted_ = true; }
    bool aborted() const { return aborted_; }

private:
    struct Connection;
    FtpResult perform(const QString& path, const std::function<void(void*)>& setUp, const QString& localPath = {});
    QString address(const QString& path) const;

    FtpSettings settings_;
    std::unique_ptr<Connection> link_;
    FtpResult lastSize_;
    QString folder_; // the current remote folder, relative to where the login starts; empty at the start
    std::atomic<bool> aborted_ {false};
};

} // namespace q::net
