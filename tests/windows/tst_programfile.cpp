// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Szpulex.exe as Windows reads it: the strings and numbers of its version
// block, the application manifest, the icon in each of its sizes, and a
// program that opens no console.

#include "app/windows/versionblock.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QXmlStreamReader>

#include <windows.h>

#include <memory>

using namespace szpulex::app;
using namespace Qt::StringLiterals;

namespace {

// Beside the tests in the build folder.
QString programFile()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(u"Szpulex.exe"_s);
}

struct ModuleFreer
{
    void operator()(HMODULE module) const { FreeLibrary(module); }
};
using Module = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleFreer>;

// The program file's resources, read as data: nothing of it runs.
Module programResources()
{
    return Module(LoadLibraryExW(reinterpret_cast<const wchar_t *>(programFile().utf16()), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
}

QByteArray resource(HMODULE module, const wchar_t *type, const wchar_t *name)
{
    HRSRC found = FindResourceW(module, name, type);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void *data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        return {};
    return QByteArray(static_cast<const char *>(data), qsizetype(SizeofResource(module, found)));
}

// Every element of the manifest, each with its attributes and its text.
struct ManifestElement
{
    QString name;
    QXmlStreamAttributes attributes;
    QString text;
};

QList<ManifestElement> manifestElements(const QByteArray &manifest)
{
    QList<ManifestElement> elements;
    QXmlStreamReader reader(manifest);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            ManifestElement element{reader.name().toString(), reader.attributes(), {}};
            if (reader.name() == u"dpiAware" || reader.name() == u"dpiAwareness")
                element.text = reader.readElementText();
            elements.append(element);
        }
    }
    return reader.hasError() ? QList<ManifestElement>() : elements;
}

#pragma pack(push, 2)
// The entries of an icon group resource, one for each size of the icon.
struct IconGroupHeader
{
    WORD reserved;
    WORD type;
    WORD count;
};
struct IconGroupEntry
{
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitsPerPixel;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

} // namespace

class TestProgramFile : public QObject
{
    Q_OBJECT

private slots:
    void versionStrings_data();
    void versionStrings();
    void versionNumbers();
    void manifestAsks_data();
    void manifestAsks();
    void iconSizes();
    void graphicalProgram();
};

void TestProgramFile::versionStrings_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");

    QTest::newRow("FileVersion") << u"FileVersion"_s << u"1.0.0.6"_s;
    QTest::newRow("ProductVersion") << u"ProductVersion"_s << u"1.0.0"_s;
    QTest::newRow("FileDescription") << u"FileDescription"_s << u"Kalkulator pojemności szpuli kołowrotka"_s;
    QTest::newRow("ProductName") << u"ProductName"_s << u"Szpulex"_s;
    QTest::newRow("InternalName") << u"InternalName"_s << u"Szpulex"_s;
    QTest::newRow("OriginalFilename") << u"OriginalFilename"_s << u"Szpulex.exe"_s;
    QTest::newRow("CompanyName") << u"CompanyName"_s << u"Wob"_s;
}

void TestProgramFile::versionStrings()
{
    QFETCH(QString, name);
    QFETCH(QString, value);

    QCOMPARE(VersionBlock::read(programFile(), name), value);
}

// The numbers Explorer sorts and compares versions by.
void TestProgramFile::versionNumbers()
{
    const std::wstring path = QDir::toNativeSeparators(programFile()).toStdWString();
    DWORD ignored = 0;
    std::vector<char> block(GetFileVersionInfoSizeW(path.c_str(), &ignored));
    QVERIFY(!block.empty());
    QVERIFY(GetFileVersionInfoW(path.c_str(), 0, DWORD(block.size()), block.data()));
    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT length = 0;
    QVERIFY(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void **>(&fixed), &length));
    QCOMPARE(fixed->dwSignature, DWORD(VS_FFI_SIGNATURE));
    QCOMPARE(fixed->dwFileVersionMS, DWORD(MAKELONG(0, 1)));
    QCOMPARE(fixed->dwFileVersionLS, DWORD(MAKELONG(6, 0)));
    QCOMPARE(fixed->dwProductVersionMS, DWORD(MAKELONG(0, 1)));
    QCOMPARE(fixed->dwProductVersionLS, DWORD(0));
    QCOMPARE(fixed->dwFileType, DWORD(VFT_APP));
}

void TestProgramFile::manifestAsks_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("value");

    // The text of an element where no attribute is named.
    QTest::newRow("per-monitor pixel density") << u"dpiAware"_s << QString() << u"True/PM"_s;
    QTest::newRow("per-monitor pixel density, second version") << u"dpiAwareness"_s << QString() << u"PerMonitorV2"_s;
    QTest::newRow("common controls 6") << u"assemblyIdentity"_s << u"version"_s << u"6.0.0.0"_s;
    QTest::newRow("as its invoker") << u"requestedExecutionLevel"_s << u"level"_s << u"asInvoker"_s;
    QTest::newRow("Windows 10 and 11") << u"supportedOS"_s << u"Id"_s << u"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"_s;
}

void TestProgramFile::manifestAsks()
{
    QFETCH(QString, element);
    QFETCH(QString, attribute);
    QFETCH(QString, value);

    const Module module = programResources();
    QVERIFY(module);
    const QByteArray manifest = resource(module.get(), RT_MANIFEST, MAKEINTRESOURCEW(1));
    const QList<ManifestElement> elements = manifestElements(manifest);
    QVERIFY2(!elements.isEmpty(), "no manifest, or one that is no XML");
    const bool found = std::any_of(elements.cbegin(), elements.cend(), [&](const ManifestElement &e) {
        return e.name == element && (attribute.isEmpty() ? e.text == value : e.attributes.value(attribute) == value);
    });
    QVERIFY2(found, qPrintable(manifest));
}

// Windows picks the size it needs from the icon group the program file
// shows itself with, its first.
void TestProgramFile::iconSizes()
{
    const Module module = programResources();
    QVERIFY(module);
    const QByteArray group = resource(module.get(), RT_GROUP_ICON, MAKEINTRESOURCEW(1));
    QVERIFY(group.size() >= qsizetype(sizeof(IconGroupHeader)));
    const auto *header = reinterpret_cast<const IconGroupHeader *>(group.constData());
    QCOMPARE(group.size(), qsizetype(sizeof(IconGroupHeader) + header->count * sizeof(IconGroupEntry)));
    const auto *entries = reinterpret_cast<const IconGroupEntry *>(header + 1);
    QList<int> sizes;
    for (int i = 0; i < header->count; ++i) {
        // A width of 0 stands for 256.
        sizes.append(entries[i].width ? entries[i].width : 256);
        QCOMPARE(entries[i].bitsPerPixel, WORD(32));
    }
    std::sort(sizes.begin(), sizes.end());
    QCOMPARE(sizes, (QList<int>{16, 24, 32, 48, 64, 128, 256}));
}

// A window program: started from Explorer, it opens no console.
void TestProgramFile::graphicalProgram()
{
    const Module module = programResources();
    QVERIFY(module);
    // Loaded as an image resource, the module's handle is its image with
    // the low bits set.
    const auto *image = reinterpret_cast<const BYTE *>(reinterpret_cast<quintptr>(module.get()) & ~quintptr(3));
    const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(image);
    QCOMPARE(dos->e_magic, WORD(IMAGE_DOS_SIGNATURE));
    const auto *nt = reinterpret_cast<const IMAGE_NT_HEADERS64 *>(image + dos->e_lfanew);
    QCOMPARE(nt->Signature, DWORD(IMAGE_NT_SIGNATURE));
    QCOMPARE(nt->OptionalHeader.Subsystem, WORD(IMAGE_SUBSYSTEM_WINDOWS_GUI));
}

QTEST_GUILESS_MAIN(TestProgramFile)
#include "tst_programfile.moc"
