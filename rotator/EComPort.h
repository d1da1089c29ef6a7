#pragma once

#include "platform/AzelinError.h"

namespace azelin {

// A failure of the serial port (open, read, write, purge, or use while closed),
// raised to whoever asked for the operation.
class EComPort : public AzelinError {
public:
    using AzelinError::AzelinError;
};

} // namespace azelin
