#pragma once

namespace azelin {

// Why one of the parent program's files gave nothing to use. The readers report
// which; the words the user reads are chosen where they are shown.
enum class ParentFileFailure {
    FileMissing,   // no file of that name (or no name at all)
    IsFolder,      // the name is a folder's
    ReadError,     // the file is there but could not be read
    TooLarge,      // far larger than any real one; refused before it is read
    InvalidFormat, // elements: the name is not there, or the file ends before its two lines
    BadFields,     // elements: the two lines are there but a field does not convert
    Line1Checksum, // elements: line 1 is not the line its checksum was made for
    Line2Checksum, // elements: line 2 likewise
    NoOrbit,       // elements: an orbit that cannot give a pass (it would run through the Earth)
};

} // namespace azelin
