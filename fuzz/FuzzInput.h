#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// What every fuzz target needs around the reader it drives.
namespace azelin::fuzz {

QByteArray bytesOf(const std::uint8_t* data, std::size_t size);

// The bytes as the file `name` in a scratch folder that lasts the whole run; the
// readers under test take file names, not buffers.
QString asScratchFile(const QString& name, const QByteArray& bytes);

// The scratch folder itself, for readers that take a folder.
QString scratchFolder();

// A broken promise of the code under test (a file it wrote that it cannot read
// back, say): reported and ended like a sanitizer finding, so the input is kept.
[[noreturn]] void broken(const char* what);

} // namespace azelin::fuzz
