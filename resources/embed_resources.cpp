// Writes the native module's resource table from the resource script, so
// that Brenn7_Instr.so carries the same resources, under the same numbers
// and types, as the DLL's resource section.
//
//   embed_resources SCRIPT OUTPUT DIR...
//
// SCRIPT lines are `ID TYPE "FILE"` (blank lines and // comments aside);
// FILE is looked up in each DIR in turn. OUTPUT is a C++ file whose
// top-level assembly makes one ELF note, section .note.b7.resources, which
// the platform layer finds in the loaded library's program headers; the
// files' bytes come in by .incbin, so the compiler never parses them:
//
//   note header  namesz 7, descsz, type 1, name "B7RSRC\0" padded to 8
//   descriptor   u32 count; count entries of
//                  u32 id, u32 type number (0: named), char type name[16],
//                  u32 offset of the bytes from the descriptor's start,
//                  u32 size;
//                then the bytes of each resource, each at a 4-byte boundary
//
// BITMAP resources are stored as windres stores them: the bitmap file
// without its 14-byte file header, under type number 2. Every other type is
// stored by name, the bytes unchanged. The output is written under a
// temporary name and renamed into place; on any error nothing is left.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Resource {
    std::string path;      // the file found
    std::size_t skip = 0;  // leading bytes left out
    std::uint32_t id = 0;
    std::uint32_t type_number = 0;
    std::string type_name;
    std::vector<unsigned char> bytes;
};

bool read_file(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

int fail(const std::string& what) {
    std::fprintf(stderr, "embed_resources: %s\n", what.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: embed_resources SCRIPT OUTPUT DIR...\n");
        return 2;
    }
    const std::string script = argv[1];
    const std::string output = argv[2];
    std::ifstream in(script);
    if (!in) return fail("cannot read " + script);

    std::vector<Resource> resources;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line.compare(first, 2, "//") == 0) continue;
        std::istringstream fields(line);
        Resource r;
        std::string type, quoted;
        if (!(fields >> r.id >> type >> quoted) || quoted.size() < 3 || quoted.front() != '"' ||
            quoted.back() != '"' || type.size() > 15)
            return fail(script + ":" + std::to_string(number) + ": not `ID TYPE \"FILE\"`");
        const std::string file = quoted.substr(1, quoted.size() - 2);
        bool found = false;
        for (int d = 3; d < argc && !found; ++d) {
            r.path = std::string(argv[d]) + "/" + file;
            found = read_file(r.path, r.bytes);
        }
        if (r.path.find_first_of("\"\\\n") != std::string::npos)
            return fail(r.path + ": a path the assembler cannot quote");
        if (!found) return fail(script + ":" + std::to_string(number) + ": no file " + file);
        for (char& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (type == "BITMAP") {
            if (r.bytes.size() < 14 || r.bytes[0] != 'B' || r.bytes[1] != 'M')
                return fail(file + " is not a bitmap file");
            r.bytes.erase(r.bytes.begin(), r.bytes.begin() + 14);
            r.skip = 14;
            r.type_number = 2;
        } else {
            r.type_name = type;
        }
        for (const Resource& other : resources)
            if (other.id == r.id && other.type_number == r.type_number &&
                other.type_name == r.type_name)
                return fail(script + ":" + std::to_string(number) + ": resource numbered twice");
        resources.push_back(std::move(r));
    }

    constexpr std::size_t kEntry = 4 + 4 + 16 + 4 + 4;
    std::size_t desc_size = 4 + kEntry * resources.size();
    std::ostringstream entries, data;
    for (const Resource& r : resources) {
        entries << "    .long " << r.id << ", " << r.type_number << "\n    .ascii \"" << r.type_name
                << "\"\n    .zero " << 16 - r.type_name.size() << "\n    .long " << desc_size
                << ", " << r.bytes.size() << "\n";
        data << "    .incbin \"" << r.path << "\", " << r.skip << "\n    .balign 4, 0\n";
        desc_size += (r.bytes.size() + 3) / 4 * 4;
        if (desc_size > 0xFFFFFFFFu) return fail("resources too large for one note");
    }
    const std::string tmp = output + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return fail("cannot write " + tmp);
        out << "// Generated by embed_resources from " << script << ": do not edit.\n"
            << "// The module's resources as one ELF note (see resources/embed_resources.cpp).\n"
            << "asm(R\"(\n"
            << "    .pushsection .note.b7.resources, \"a\", @note\n"
            << "    .balign 4\n"
            << "    .long 7, " << desc_size << ", 1\n"
            << "    .ascii \"B7RSRC\\0\\0\"\n"
            << "    .long " << resources.size() << "\n"
            << entries.str() << data.str() << "    .popsection\n"
            << ")\");\n";
        out.close();
        if (!out) {
            std::remove(tmp.c_str());
            return fail("cannot write " + tmp);
        }
    }
    if (std::rename(tmp.c_str(), output.c_str()) != 0) {
        std::remove(tmp.c_str());
        return fail("cannot rename " + tmp);
    }
    return 0;
}
