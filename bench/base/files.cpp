#include "bench/base/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "bench/base/text.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#endif

namespace bench {

namespace {

std::string too_big(std::uint64_t size, std::uint64_t max) {
    return std::to_string(size) + " bytes, over the limit of " + std::to_string(max);
}

// The same words in both hosts for the commonest mistake.
const char* const kNotThere = "cannot open (no such file, or not readable)";

std::string folder_of(const std::string& path) {
    const auto cut = path.find_last_of("/\\");
    return cut == std::string::npos ? "." : path.substr(0, cut == 0 ? 1 : cut);
}

}  // namespace

bool stays_inside(const std::string& rel) {
    if (rel.empty() || rel[0] == '/' || rel[0] == '\\') return false;
    if (rel.size() >= 2 && rel[1] == ':') return false;  // C:..., also C:file
    std::size_t start = 0;
    while (start <= rel.size()) {
        std::size_t end = rel.find_first_of("/\\", start);
        if (end == std::string::npos) end = rel.size();
        if (rel.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

#if defined(_WIN32)

bool read_input_file(const std::string& path, std::uint64_t max_bytes, std::string& bytes,
                     std::string& error, bool* missing) {
    if (missing) *missing = false;
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        const bool absent = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
        if (missing) *missing = absent;
        const DWORD attributes = GetFileAttributesA(path.c_str());
        error = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)
                    ? "not a regular file"
                : absent ? kNotThere
                         : "cannot open (error " + std::to_string(code) + ")";
        return false;
    }
    bool ok = false;
    LARGE_INTEGER size{};
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileSizeEx(h, &size)) {
        error = "not a regular file";
    } else if (static_cast<std::uint64_t>(size.QuadPart) > max_bytes) {
        error = too_big(static_cast<std::uint64_t>(size.QuadPart), max_bytes);
    } else {
        bytes.assign(static_cast<std::size_t>(size.QuadPart), '\0');
        DWORD got = 0;
        ok = bytes.empty() ||
             (ReadFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) &&
              got == bytes.size());
        if (!ok) error = "read failed";
    }
    CloseHandle(h);
    return ok;
}

bool write_output_file(const std::string& path, const void* data, std::size_t size,
                       std::string& error) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes &
         (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE))) {
        error = path + ": not a regular file (a link, folder or device); not written";
        return false;
    }
    const std::string temp = folder_of(path) + "\\.gaugebench-" +
                             std::to_string(GetCurrentProcessId()) + "-" +
                             std::to_string(GetTickCount()) + ".tmp";
    HANDLE h = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        error = path + ": cannot create a file beside it (error " + std::to_string(GetLastError()) +
                ")";
        return false;
    }
    DWORD put = 0;
    bool ok =
        size == 0 || (WriteFile(h, data, static_cast<DWORD>(size), &put, nullptr) && put == size);
    ok = FlushFileBuffers(h) && ok;
    ok = CloseHandle(h) && ok;
    if (ok && !MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) ok = false;
    if (!ok) {
        DeleteFileA(temp.c_str());
        error = path + ": write failed (error " + std::to_string(GetLastError()) + "); not written";
    }
    return ok;
}

void report_file_size_limit_as_error() {}

#else

namespace {
std::string system_error() { return std::strerror(errno); }
}  // namespace

bool read_input_file(const std::string& path, std::uint64_t max_bytes, std::string& bytes,
                     std::string& error, bool* missing) {
    if (missing) *missing = false;
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const bool absent = errno == ENOENT || errno == ENOTDIR;
        if (missing) *missing = absent;
        error = absent ? kNotThere : "cannot open (" + system_error() + ")";
        return false;
    }
    struct stat st {};
    bool ok = false;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "not a regular file";
    } else if (static_cast<std::uint64_t>(st.st_size) > max_bytes) {
        error = too_big(static_cast<std::uint64_t>(st.st_size), max_bytes);
    } else {
        bytes.assign(static_cast<std::size_t>(st.st_size), '\0');
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        // A file that shrank while read is short; one that grew is cut at
        // the size it had, which the limit covers.
        bytes.resize(got);
        ok = true;
    }
    ::close(fd);
    return ok;
}

bool write_output_file(const std::string& path, const void* data, std::size_t size,
                       std::string& error) {
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        error = path + (S_ISLNK(st.st_mode) ? ": a symbolic link" : ": not a regular file") +
                "; not written";
        return false;
    }
    std::string temp = folder_of(path) + "/.gaugebench-XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) {
        error = path + ": cannot create a file beside it (" + system_error() + ")";
        return false;
    }
    const auto* p = static_cast<const unsigned char*>(data);
    std::size_t put = 0;
    bool ok = true;
    while (ok && put < size) {
        const ssize_t n = ::write(fd, p + put, size - put);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            ok = false;
        else
            put += static_cast<std::size_t>(n);
    }
    std::string why = ok ? "" : system_error();
    if (ok && fsync(fd) != 0 && errno != EINVAL) ok = false, why = system_error();
    if (::close(fd) != 0 && ok) ok = false, why = system_error();
    // Files are made readable as any new file is (mkstemp makes them 0600).
    if (ok) {
        const mode_t mask = umask(0);
        umask(mask);
        chmod(temp.c_str(), 0666 & ~mask);
    }
    if (ok && rename(temp.c_str(), path.c_str()) != 0) ok = false, why = system_error();
    if (!ok) {
        unlink(temp.c_str());
        error = path + ": write failed (" + why + "); not written";
    }
    return ok;
}

void report_file_size_limit_as_error() { std::signal(SIGXFSZ, SIG_IGN); }

#endif

std::string find_in_folder(const std::string& folder, const std::string& name) {
    const std::string exact = folder + "/" + name;
    std::error_code ec;
    if (std::filesystem::exists(exact, ec)) return exact;
    const std::string want = lower(name);
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (lower(e.path().filename().string()) == want) return e.path().string();
    return exact;
}

}  // namespace bench
