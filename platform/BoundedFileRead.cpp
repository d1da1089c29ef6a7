#include "platform/BoundedFileRead.h"

#include <algorithm>

namespace azelin {

std::variant<QByteArray, FileReadFailure> readBoundedFile(const QString& fileName, qint64 maxBytes)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return FileReadFailure::CannotRead;
    return readBoundedFile(file, maxBytes);
}

std::variant<QByteArray, FileReadFailure> readBoundedFile(QFile& file, qint64 maxBytes)
{
    if (!file.isSequential() && file.size() > maxBytes)
        return FileReadFailure::TooLarge;
    // In pieces: a read of the whole limit at once would set aside that much
    // memory for every file, however small.
    constexpr qint64 pieceBytes = 64 * 1024;
    QByteArray bytes;
    for (;;) {
        const QByteArray piece = file.read(std::min(pieceBytes, maxBytes + 1 - bytes.size()));
        if (file.error() != QFileDevice::NoError)
            return FileReadFailure::CannotRead;
        if (piece.isEmpty())
            return bytes;
        bytes += piece;
        if (bytes.size() > maxBytes)
            return FileReadFailure::TooLarge;
    }
}

} // namespace azelin
