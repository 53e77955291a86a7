#pragma once
// The one error type that commands throw: its message is meant for the user and is shown once by the error guard.
#include <QString>

#include <stdexcept>

namespace q {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()), message_(message) { }
    const QString& message() const { return message_; }

private:
    QString message_;
};

// The user-facing text of any exception.
inline QString messageOf(const std::exception& e)
{
    if (const auto* err = dynamic_cast<const Error*>(&e))
        return err->message();
    return QString::fromStdString(e.what());
}

} // namespace q
