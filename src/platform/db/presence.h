#pragma once
// Presence: each running program holds a shared lock on one small file in the data root, so that a restructure,
// a repair or a restore can tell whether others are at work. The operating system drops the lock of a program
// that ends in any way, a crash included. Writers may take their turns on the same file (Database::setWriterLock):
// a reserved lock goes with the shared ones, and taking the file alone waits for the writer at work.
#include <QString>

#include <memory>

struct sqlite3;

namespace q::db {

class Presence {
public:
    explicit Presence(QString path);
    ~Presence();
    Presence(const Presence&) = delete;
    Presence& operator=(const Presence&) = delete;

    // Takes the shared lock, creating the file when it is missing. Throws DbError when the data is held
    // exclusively (being restructured or restored) for longer than the wait.
    void join(int waitMs = 15000);
    void leave();
    bool isJoined() const { return joined_; }

    // Takes the lock alone, for work that no other program may watch; false when others hold it. While held, no
    // other program can join.
    bool takeAlone();
    // Gives the lock back and joins again.
    void releaseAlone();

private:
    void openFile();
    QString path_;
    sqlite3* db_ = nullptr;
    bool joined_ = false;
    bool alone_ = false;
};

} // namespace q::db
