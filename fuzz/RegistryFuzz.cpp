// Registry export files from bytes, as UTF-8 and as UTF-16LE with its byte-order
// mark, then the same bytes as a file of the hive the registry reader loads. What
// parses must also come back from our own writer's text.

#include "fuzz/FuzzInput.h"
#include "platform/RegFile.h"
#include "platform/RegistryHive.h"

#include <QStringEncoder>

namespace {

using namespace azelin;

QByteArray asUtf16WithMark(const QByteArray& bytes)
{
    QStringEncoder encoder(QStringEncoder::Utf16LE);
    return QByteArray("\xFF\xFE", 2) + QByteArray(encoder(QString::fromUtf8(bytes)));
}

void parseAndRewrite(const QByteArray& contents)
{
    const auto sections = parseRegFile(contents);
    if (sections && !parseRegFile(formatRegFile(*sections)))
        fuzz::broken("our own registry file text does not parse");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    parseAndRewrite(bytes);
    parseAndRewrite(asUtf16WithMark(bytes));

    fuzz::asScratchFile(QStringLiteral("parent.reg"), bytes);
    const RegistryHive hive = RegistryHive::load(fuzz::scratchFolder());
    if (const auto sections = parseRegFile(bytes)) {
        for (const RegFileSection& section : *sections)
            hive.values(section.root, section.path);
    }
    return 0;
}
