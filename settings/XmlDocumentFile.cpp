#include "settings/XmlDocumentFile.h"

#include "platform/AzelinError.h"
#include "platform/BoundedFileRead.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace azelin::xml_document_file {

namespace {

void writeNode(QXmlStreamWriter& writer, const QDomNode& node)
{
    if (node.isElement()) {
        const QDomElement element = node.toElement();
        writer.writeStartElement(element.tagName());
        const QDomNamedNodeMap attributes = element.attributes();
        for (int i = 0; i < attributes.count(); ++i) {
            const QDomAttr attribute = attributes.item(i).toAttr();
            writer.writeAttribute(attribute.name(), attribute.value());
        }
        for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling())
            writeNode(writer, child);
        writer.writeEndElement();
    } else if (node.isCDATASection()) {
        writer.writeCDATA(node.toCDATASection().data());
    } else if (node.isText()) {
        writer.writeCharacters(node.toText().data());
    } else if (node.isComment()) {
        writer.writeComment(node.toComment().data());
    }
}

QByteArray serialise(const QDomDocument& document)
{
    QByteArray body;
    QXmlStreamWriter writer(&body);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(-1); // one tab per level
    for (QDomNode node = document.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (!node.isProcessingInstruction())
            writeNode(writer, node);
    }
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n") + body.trimmed() + '\n';
}

} // namespace

QDomDocument load(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw AzelinError(QStringLiteral("%1: %2").arg(fileName, file.errorString()));
    const auto read = readBoundedFile(file);
    if (const auto* failure = std::get_if<FileReadFailure>(&read)) {
        if (*failure == FileReadFailure::TooLarge)
            throw AzelinError(QCoreApplication::translate("azelin::CoreMessages", "%1: larger than 16 MiB, not read").arg(fileName));
        throw AzelinError(QStringLiteral("%1: %2").arg(fileName, file.errorString()));
    }
    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    if (!document.setContent(std::get<QByteArray>(read), &message, &line, &column))
        throw AzelinError(QCoreApplication::translate("azelin::CoreMessages", "%1: line %2, column %3: %4").arg(fileName).arg(line).arg(column).arg(message));
    return document;
}

void save(const QDomDocument& document, const QString& fileName)
{
    QSaveFile file(fileName);
    // Unbuffered, so that a short write shows in write()'s result: a buffered QSaveFile
    // loses a short write during its final flush and commits the truncated file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw AzelinError(QStringLiteral("%1: %2").arg(fileName, file.errorString()));
    const QByteArray bytes = serialise(document);
    // A short write must not be committed: the old file would be replaced by half a document.
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw AzelinError(QStringLiteral("%1: %2").arg(fileName, reason));
    }
    if (!file.commit())
        throw AzelinError(QStringLiteral("%1: %2").arg(fileName, file.errorString()));
}

} // namespace azelin::xml_document_file
