#pragma once
// LibreOffice, headless, in a process of its own that is kept alive once started: a cold conversion takes seconds,
// a warm one a fraction of that. It converts a .doc template to .docx before a merge and lays a document out as PDF
// for the document window and for filing publications. Conversions run one at a time; the window keeps painting
// while one waits.
#include <QString>

#include <functional>

namespace q::office {

class LayoutProcess {
public:
    // The process of this program, started on first use with a profile of its own under the temporary folder.
    static LayoutProcess& instance();

    // Whether LibreOffice is installed here.
    static bool available();

    // Converts a document; the format is the target's extension ("docx", "pdf", "doc"). The target is written
    // beside and renamed. Throws q::Error with a message that names the cause: LibreOffice missing ("... is not
    // installed"), a document it cannot read, a conversion that took too long, a conversion asked for while
    // another one waits. A document's macros never run and its links are never updated.
    void convert(const QString& source, const QString& target, const QString& format);

    // Whether a conversion is under way (a window that lays out on a timer waits for it to end).
    bool busy() const;

    // Called about every 50 ms while a conversion waits, on the calling thread. By default it lets the windows
    // paint and takes no input meanwhile.
    void setKeepWorking(std::function<void()> keepWorking);

    // Ends the process (the program's end does it too).
    void stop();

    ~LayoutProcess();

private:
    LayoutProcess();
    struct Impl;
    Impl* impl_;
};

} // namespace q::office
