// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/windows/versionblock.h"

#include <QDir>

#include <windows.h>

#include <cwchar>
#include <vector>

namespace szpulex::app::VersionBlock {

// Loads the file's whole version block into memory and queries it twice: the translation table
// gives the first language and code page, and these form the key of the wanted string. A step that
// fails ends in an empty string.
QString read(const QString &file, const QString &name)
{
    const std::wstring path = QDir::toNativeSeparators(file).toStdWString();
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    std::vector<char> block(size);
    if (size == 0 || !GetFileVersionInfoW(path.c_str(), 0, size, block.data()))
        return {};

    struct Language
    {
        WORD language;
        WORD codePage;
    };
    // Both queries return pointers into the block, which must outlive their use; the result is a
    // copy.
    Language *languages = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void **>(&languages), &length)
        || length < sizeof(Language))
        return {};
    // Language and code page are four hex digits each, zero-padded: 0x409 and 0x4b0 give
    // \StringFileInfo\040904b0\ProductVersion.
    const QString key = QStringLiteral("\\StringFileInfo\\%1%2\\%3")
                            .arg(languages->language, 4, 16, QLatin1Char('0'))
                            .arg(languages->codePage, 4, 16, QLatin1Char('0'))
                            .arg(name);
    wchar_t *value = nullptr;
    if (!VerQueryValueW(block.data(), key.toStdWString().c_str(), reinterpret_cast<void **>(&value), &length)
        || length == 0)
        return {};
    // The length is in characters, the closing null among them.
    return QString::fromWCharArray(value, static_cast<qsizetype>(wcsnlen(value, length)));
}

} // namespace szpulex::app::VersionBlock
