#pragma once

#include <QString>
#include <stdexcept>

namespace azelin {

// Raised where the system hands a failure to its caller (a port error, a settings
// file that will not parse or save, a value that does not convert). The text is
// what the standard error report shows the user.
class AzelinError : public std::runtime_error {
public:
    explicit AzelinError(const QString& text)
        : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

} // namespace azelin
