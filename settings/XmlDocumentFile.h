#pragma once

#include <QDomDocument>
#include <QString>

// Reading and writing the settings document as a file.
namespace azelin::xml_document_file {

// Parses the whole file; raises AzelinError with the parser's message when the
// file cannot be read, is over 16 MiB or is not well-formed (an empty file included).
QDomDocument load(const QString& fileName);

// Writes the document in UTF-8 with the declaration, one element per line and one
// tab per level. The file is replaced atomically: a failed save raises AzelinError
// and leaves the old file as it was.
void save(const QDomDocument& document, const QString& fileName);

} // namespace azelin::xml_document_file
