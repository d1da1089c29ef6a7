#ifdef _WIN32

#include "platform/RegistryReader.h"

#include "platform/AzelinError.h"

#include <windows.h>

#include <vector>

namespace azelin {

namespace {

HKEY rootHandle(RegistryRoot root)
{
    return root == RegistryRoot::CurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

const wchar_t* wide(const QString& text)
{
    return reinterpret_cast<const wchar_t*>(text.utf16());
}

QString fromWide(const std::vector<wchar_t>& buffer, DWORD bytes)
{
    qsizetype chars = static_cast<qsizetype>(bytes / sizeof(wchar_t));
    while (chars > 0 && buffer[static_cast<size_t>(chars - 1)] == L'\0')
        --chars;
    return QString::fromWCharArray(buffer.data(), chars);
}

} // namespace

RegistryReader::RegistryReader(QString hiveFolder, RegistryRoot root)
    : m_folder(std::move(hiveFolder)), m_root(root)
{
}

RegistryReader::~RegistryReader()
{
    closeKey();
}

void RegistryReader::setRootKey(RegistryRoot root)
{
    closeKey();
    m_root = root;
}

bool RegistryReader::openKeyReadOnly(const QString& path)
{
    closeKey();
    HKEY key = nullptr;
    if (RegOpenKeyExW(rootHandle(m_root), wide(path), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    m_key = key;
    m_open = true;
    return true;
}

void RegistryReader::closeKey()
{
    if (m_key)
        RegCloseKey(static_cast<HKEY>(m_key));
    m_key = nullptr;
    m_open = false;
}

QString RegistryReader::readString(const QString& name) const
{
    if (!m_open)
        return {};
    DWORD type = 0;
    DWORD bytes = 0;
    if (RegQueryValueExW(static_cast<HKEY>(m_key), wide(name), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS)
        return {};
    if (type != REG_SZ)
        throw AzelinError(QStringLiteral("Invalid data type for '%1'").arg(name));
    std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueExW(static_cast<HKEY>(m_key), wide(name), nullptr, &type,
            reinterpret_cast<BYTE*>(buffer.data()), &bytes) != ERROR_SUCCESS)
        return {};
    return fromWide(buffer, bytes);
}

std::vector<std::pair<QString, QString>> RegistryReader::readStringValues() const
{
    std::vector<std::pair<QString, QString>> out;
    if (!m_open)
        return out;
    for (DWORD index = 0;; ++index) {
        std::vector<wchar_t> name(16384, L'\0');
        DWORD nameChars = static_cast<DWORD>(name.size());
        std::vector<wchar_t> data(4096, L'\0');
        DWORD bytes = static_cast<DWORD>(data.size() * sizeof(wchar_t));
        DWORD type = 0;
        const LSTATUS status = RegEnumValueW(static_cast<HKEY>(m_key), index, name.data(), &nameChars, nullptr,
            &type, reinterpret_cast<BYTE*>(data.data()), &bytes);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        if (status == ERROR_SUCCESS && type == REG_SZ)
            out.emplace_back(QString::fromWCharArray(name.data(), nameChars), fromWide(data, bytes));
    }
    return out;
}

} // namespace azelin

#endif
