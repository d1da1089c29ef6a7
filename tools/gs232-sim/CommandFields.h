#pragma once

#include <QByteArrayView>

#include <algorithm>
#include <optional>

namespace azelin::sim {

// A number field of a command as the controller takes it: exactly three digits.
inline std::optional<int> threeDigitField(QByteArrayView text)
{
    if (text.size() != 3 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return (text[0] - '0') * 100 + (text[1] - '0') * 10 + (text[2] - '0');
}

} // namespace azelin::sim
