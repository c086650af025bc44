// Writes the native module's resource table from the resource script, so
// that Brenn7_Instr.so carries the same resources, under the same numbers
// and types, as the DLL's resource section.
//
//   embed_resources SCRIPT OUTPUT DIR...
//
// SCRIPT lines are `ID TYPE "FILE"` (blank lines and // comments aside);
// FILE is looked up in each DIR in turn. OUTPUT is a C++ file holding one
// ELF note, section .note.b7.resources, which the platform layer finds in
// the loaded library's program headers:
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

void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void pad4(std::vector<unsigned char>& out) {
    while (out.size() % 4) out.push_back(0);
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
        for (int d = 3; d < argc && !found; ++d) found = read_file(std::string(argv[d]) + "/" + file, r.bytes);
        if (!found) return fail(script + ":" + std::to_string(number) + ": no file " + file);
        for (char& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (type == "BITMAP") {
            if (r.bytes.size() < 14 || r.bytes[0] != 'B' || r.bytes[1] != 'M')
                return fail(file + " is not a bitmap file");
            r.bytes.erase(r.bytes.begin(), r.bytes.begin() + 14);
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
    std::vector<unsigned char> desc;
    put32(desc, static_cast<std::uint32_t>(resources.size()));
    std::size_t offset = 4 + kEntry * resources.size();
    for (const Resource& r : resources) {
        put32(desc, r.id);
        put32(desc, r.type_number);
        char name[16] = {};
        r.type_name.copy(name, 15);
        desc.insert(desc.end(), name, name + 16);
        put32(desc, static_cast<std::uint32_t>(offset));
        put32(desc, static_cast<std::uint32_t>(r.bytes.size()));
        offset += (r.bytes.size() + 3) / 4 * 4;
    }
    for (const Resource& r : resources) {
        desc.insert(desc.end(), r.bytes.begin(), r.bytes.end());
        pad4(desc);
    }
    std::vector<unsigned char> note;
    put32(note, 7);
    put32(note, static_cast<std::uint32_t>(desc.size()));
    put32(note, 1);
    const char owner[8] = {'B', '7', 'R', 'S', 'R', 'C', 0, 0};
    note.insert(note.end(), owner, owner + 8);
    note.insert(note.end(), desc.begin(), desc.end());

    const std::string tmp = output + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return fail("cannot write " + tmp);
        out << "// Generated by embed_resources from " << script << ": do not edit.\n"
            << "// The module's resources as one ELF note (see resources/embed_resources.cpp).\n"
            << "namespace {\n"
            << "alignas(4) __attribute__((section(\".note.b7.resources\"), used))\n"
            << "const unsigned char resource_note[" << note.size() << "] = {\n";
        for (std::size_t i = 0; i < note.size(); ++i) {
            out << static_cast<unsigned>(note[i]) << ',';
            if (i % 24 == 23) out << '\n';
        }
        out << "};\n}  // namespace\n";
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
