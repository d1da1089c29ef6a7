#pragma once

#include <QString>

namespace azelin {

// A decimal integer typed by the user; raises AzelinError in the user's words
// ("'abc' is not a valid integer value") when the text is none.
int StrToInt(const QString& text);

} // namespace azelin
