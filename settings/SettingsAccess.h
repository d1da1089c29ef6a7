#pragma once

#include "settings/SettingsSchema.h"
#include "settings/TXMLIniFile.h"

#include <QString>

// Reads and writes one key of the schema in its own node, so that no caller names
// a node, a key or a default. A read of a key whose node is missing gives the
// default and changes nothing; so does a value outside the key's range
// (settings/SettingRanges.h), which outOfRangeNotes tells of. A write creates the
// node and writes what it is given: the writers check the ranges. The file is written by
// the caller's UpdateFile, as with every change to the store.

namespace azelin::settings {

int read(TXMLIniFile& ini, const IntegerKey& key);
double read(TXMLIniFile& ini, const RealKey& key);
bool read(TXMLIniFile& ini, const BoolKey& key);
QString read(TXMLIniFile& ini, const TextKey& key);
// For a reader with a default of its own (the Options dialog's, say).
QString read(TXMLIniFile& ini, const TextKey& key, const QString& fallback);

void write(TXMLIniFile& ini, const IntegerKey& key, int value);
void write(TXMLIniFile& ini, const RealKey& key, double value);
void write(TXMLIniFile& ini, const BoolKey& key, bool value);
void write(TXMLIniFile& ini, const TextKey& key, const QString& value);

// "/Options/Com/Port": where a key lives and what it is called, as one path.
QString pathOf(const AnyKey& key);

// The registry key path that a parent program publishes under, from the node
// "/Registry"; empty when there is none or the program has no name.
QString registryKeyOf(TXMLIniFile& ini, const QString& parentProgram);
void writeRegistryKeyOf(TXMLIniFile& ini, const QString& parentProgram, const QString& keyPath);

} // namespace azelin::settings
