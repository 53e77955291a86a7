#pragma once
// One copy of a program per workstation. The lock is a file in the temporary folder that the operating system
// gives back when the program ends, a crash included: a lock whose process is gone is taken over.
#include <QLockFile>
#include <QString>

#include <memory>

namespace q::foundation {

// "PREVINST:" and the program file's name without its folder and from its first full stop on cut away, its first
// character as it is and the rest in lower case: "C:\Quandrel\Quandrel6.EXE" gives "PREVINST:Quandrel6".
QString instanceName(const QString& programFile);

class SingleInstance {
public:
    explicit SingleInstance(const QString& programFile);
    // Takes the lock for the rest of the run; false when another copy holds it or it cannot be made.
    bool acquire();
    QString lockPath() const { return path_; }

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

} // namespace q::foundation
