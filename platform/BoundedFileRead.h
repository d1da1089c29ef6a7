#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <variant>

namespace azelin {

// No file the program reads is anywhere near this size; one that is would be read
// into memory whole for nothing, so every reader refuses it first.
inline constexpr qint64 kMaxInputFileBytes = qint64(16) * 1024 * 1024;

enum class FileReadFailure {
    CannotRead, // missing, a folder, no permission, or a failed read
    TooLarge,   // more than kMaxInputFileBytes, checked before and while reading
};

// The whole file, or why not. A file that grows past the limit while it is read
// (a pipe, a device) is refused as well: never more than the limit plus one byte
// is held in memory.
std::variant<QByteArray, FileReadFailure> readBoundedFile(const QString& fileName,
                                                          qint64 maxBytes = kMaxInputFileBytes);
// The same for a file the caller opened for reading (to word its own errors).
std::variant<QByteArray, FileReadFailure> readBoundedFile(QFile& file, qint64 maxBytes = kMaxInputFileBytes);

} // namespace azelin
