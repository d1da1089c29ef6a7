#pragma once

// The program's own use of the machine, from /proc.
namespace azelin::demo {

long residentKilobytes();
int openFileDescriptors();

} // namespace azelin::demo
