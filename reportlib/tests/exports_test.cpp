/*
 * Checks what the built folioset library offers to a program that loads it, from two sides. One
 * test reads the library's file as ELF and compares its defined dynamic symbols with a fixed list,
 * so a lost export and an extra one both fail. The other loads the library, looks up the same
 * names and calls one of them.
 */
#include "reportlib/include/folioset.h"

#include <dlfcn.h>
#include <elf.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace reportlib_exports_test_file {

const std::set<std::string> kFoliosetExports = {
    "_RegisterGetCreateImage",
    "_RegisterGetSimulationInformation",
    "_RegisterGetTrackImageInformation",
    "_RegisterGetViewPointInformation",
    "_RegisterGetFacilityInformation",
    "_RegisterReleaseReportObject",
    "_RegisterPassFoliosetFile",
    "_RegisterGetPrinterSetting",
    "_RegisterHostInfo",
    "_RegisterGetIVKessenPageImage",
    "_InvokeFoliosetStart",
    "_InvokeTemplatePreview",
    "_InvokeTemplatePrint",
    "_InvokeDynamicPreview",
    "_InvokeDynamicPrint",
};

// The names of the defined symbols of a shared object's dynamic symbol table.
std::set<std::string> DefinedDynamicSymbols(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> file((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
    std::set<std::string> names;
    // The size is tested first, so the magic and class bytes are read only when present. A file
    // that did not open is empty and ends here too, with a failure and an empty set.
    if (file.size() < sizeof(Elf64_Ehdr) || std::memcmp(file.data(), ELFMAG, SELFMAG) != 0 ||
        file[EI_CLASS] != ELFCLASS64) {
        ADD_FAILURE() << "not a 64-bit ELF file: " << path;
        return names;
    }
    Elf64_Ehdr header;
    std::memcpy(&header, file.data(), sizeof header);
    auto section = [&](std::size_t i) {
        Elf64_Shdr s;
        // Copied out because an offset into the char buffer need not be aligned for the struct.
        std::memcpy(&s, file.data() + header.e_shoff + i * header.e_shentsize, sizeof s);
        return s;
    };
    for (std::size_t i = 0; i < header.e_shnum; ++i) {
        const Elf64_Shdr symbols = section(i);
        if (symbols.sh_type != SHT_DYNSYM) {
            continue;
        }
        // For a dynamic symbol section, sh_link is the index of the string table that holds its
        // names.
        const Elf64_Shdr strings = section(symbols.sh_link);
        // Entry 0 of a symbol table is the reserved null symbol.
        for (std::size_t k = 1; k < symbols.sh_size / sizeof(Elf64_Sym); ++k) {
            Elf64_Sym sym;
            std::memcpy(&sym, file.data() + symbols.sh_offset + k * sizeof sym, sizeof sym);
            // Undefined entries are imports, not exports.
            if (sym.st_shndx != SHN_UNDEF) {
                names.insert(file.data() + strings.sh_offset + sym.st_name);
            }
        }
    }
    return names;
}

TEST(FoliosetExportsTest, TheLibraryDefinesExactlyTheFifteenExports) {
    EXPECT_EQ(kFoliosetExports.size(), 15u);
    EXPECT_EQ(DefinedDynamicSymbols(VSM_FOLIOSET_LIBRARY), kFoliosetExports);
}

TEST(FoliosetExportsTest, EveryExportIsFoundByItsName) {
    void* library = dlopen(VSM_FOLIOSET_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    // On glibc a null handle means RTLD_DEFAULT, and the lookups below would then search the whole
    // program.
    ASSERT_NE(library, nullptr) << dlerror();
    for (const std::string& name : kFoliosetExports) {
        EXPECT_NE(dlsym(library, name.c_str()), nullptr) << name;
    }
    // Neither the names without the underscore nor the library's own names.
    for (const char* name :
         {"RegisterGetCreateImage", "InvokeFoliosetStart", "_RegisterGetIVKessen", "_InvokeReport",
          "_ZN6Report6Custom9CallbacksEv"}) {
        EXPECT_EQ(dlsym(library, name), nullptr) << name;
    }
    // An export runs in the loaded copy, called through its own type (a call
    // through another function type is undefined).
    using TRegister = decltype(&_RegisterGetIVKessenPageImage);
    auto spare = reinterpret_cast<TRegister>(dlsym(library, "_RegisterGetIVKessenPageImage"));
    ASSERT_NE(spare, nullptr);
    spare(nullptr, nullptr);
    // Comes last because spare points into the library's code.
    dlclose(library);
}

} // namespace reportlib_exports_test_file
