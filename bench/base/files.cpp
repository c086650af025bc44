/*
 * Reads whole input files up to a size limit, writes whole output files, and keeps a stream file
 * open for output that grows, with one implementation for Windows and one for POSIX.
 * write_output_file() fills a temporary file beside the target and renames it into place, so a
 * failed write leaves the old file as it was. StreamFile instead writes to the target itself, and
 * empties it only once no other writer can hold it. Outputs are refused at links and at anything
 * that is not a regular file. Failures come back as false with a message in `error`; StreamFile's
 * write() and close() return only the false.
 */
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
#include <sys/file.h>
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

// A cut at 0 keeps the slash, so '/x' gives '/' and not an empty string; 'a/b' gives 'a', and a
// bare name gives '.'.
std::string folder_of(const std::string& path) {
    const auto cut = path.find_last_of("/\\");
    return cut == std::string::npos ? "." : path.substr(0, cut == 0 ? 1 : cut);
}

}  // namespace

bool stays_inside(const std::string& rel) {
    if (rel.empty() || rel[0] == '/' || rel[0] == '\\') return false;
    if (rel.size() >= 2 && rel[1] == ':') return false;  // C:..., also C:file
    std::size_t start = 0;
    // Each part between separators is compared whole: 'a/../b' yields 'a' and then '..' and is
    // refused, while 'a..b' is one part and passes. Both slashes separate on either host. With a
    // trailing slash, as in 'a/', start equals the size and the last part is empty, which is
    // harmless.
    while (start <= rel.size()) {
        std::size_t end = rel.find_first_of("/\\", start);
        if (end == std::string::npos) end = rel.size();
        if (rel.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

namespace {
// Is `path` a symbolic link (or on Windows a reparse point: a junction, a
// link Wine shows as one)? False when it is not there.
bool is_link(const std::string& path);
#if defined(_WIN32)
// Whether an output may be written at `path`: not a link, folder or device
// (false and the reason otherwise); nothing there is fine.
bool may_write(const std::string& path, std::string& error);
#endif
}  // namespace

bool no_link_between(const std::string& folder, const std::string& rel, std::string& error) {
    // `at` grows by one folder per turn: for 'a/b/c.txt' in 'out' it is 'out/a', then 'out/a/b',
    // and the loop ends at the file name. `folder` itself is not tested. A folder that does not
    // exist yet is no link, so it passes.
    std::string at = folder;
    std::size_t start = 0;
    for (;;) {
        const std::size_t cut = rel.find_first_of("/\\", start);
        if (cut == std::string::npos) return true;  // the file itself is checked when written
        at += "/" + rel.substr(start, cut - start);
        if (is_link(at)) {
            error =
                at + ": a symbolic link; '" + rel + "' would be written through it; not written";
            return false;
        }
        start = cut + 1;
    }
}

#if defined(_WIN32)

bool read_input_file(const std::string& path, std::uint64_t max_bytes, std::string& bytes,
                     std::string& error, bool* missing) {
    if (missing) *missing = false;
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        // The code is taken before GetFileAttributesA, which may overwrite it. The attributes are
        // asked for because a folder cannot be opened this way, and the bare error number would
        // not tell the user that the path is one.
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
    // A device or pipe name can open successfully too, so the handle's type is checked before its
    // size is used.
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
    if (!may_write(path, error)) return false;
    const std::string temp = folder_of(path) + "\\.gaugebench-" +
                             std::to_string(GetCurrentProcessId()) + "-" +
                             std::to_string(GetTickCount()) + ".tmp";
    // CREATE_NEW fails if the name is taken, so another file is never overwritten. The temporary
    // file stands in the target's own folder, which keeps the final move within one volume.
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
    // The call comes before `&& ok` so that the handle is closed even after a failed write. It
    // must be closed before the move: it was opened with no sharing, which would block renaming or
    // deleting the file.
    ok = CloseHandle(h) && ok;
    if (ok && !MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) ok = false;
    if (!ok) {
        DeleteFileA(temp.c_str());
        error = path + ": write failed (error " + std::to_string(GetLastError()) + "); not written";
    }
    return ok;
}

void report_file_size_limit_as_error() {}

namespace {
// A reparse point says so in its attributes. A file link of Wine's (a Unix
// symbolic link) does not; its final path, with the link followed, then
// differs from its full path: in the file's name, or anywhere when both are
// on a drive letter (a mapped network drive's final path is a UNC path of
// the same names).
bool is_link(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return true;
    // Access 0 asks for the file's metadata only, and the backup flag is what lets a folder be
    // opened. Without FILE_FLAG_OPEN_REPARSE_POINT a link is followed, which is what makes the
    // final path differ.
    HANDLE h = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    char final_path[MAX_PATH * 2] = "", full[MAX_PATH * 2] = "", longer[MAX_PATH * 2] = "";
    const DWORD n = GetFinalPathNameByHandleA(h, final_path, sizeof final_path, 0);
    CloseHandle(h);
    const DWORD m = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    if (n == 0 || n >= sizeof final_path || m == 0 || m >= sizeof full) return false;
    // The final path uses long names, so a short 8.3 name in `full` would look like a different
    // file unless it is expanded first. When that fails, the path is compared as it is.
    if (GetLongPathNameA(full, longer, sizeof longer) == 0) std::strcpy(longer, full);
    std::string f = final_path;
    // '\\?\C:\a\b.txt' becomes 'C:\a\b.txt'. A network path becomes 'UNC\server\...', whose second
    // character is not ':', so only the file names are compared for it.
    if (f.compare(0, 4, "\\\\?\\") == 0) f.erase(0, 4);
    const std::string g = longer;
    auto name = [](const std::string& p) { return p.substr(p.find_last_of("\\/") + 1); };
    if (!same_fold(name(f), name(g))) return true;
    const bool drives = f.size() > 1 && f[1] == ':' && g.size() > 1 && g[1] == ':';
    return drives && !same_fold(f, g);
}

bool may_write(const std::string& path, std::string& error) {
    if (is_link(path)) {
        error = path + ": a symbolic link; not written";
        return false;
    }
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes &
         (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE))) {
        error = path + ": not a regular file (a link, folder or device); not written";
        return false;
    }
    return true;
}
}  // namespace

bool StreamFile::open(const std::string& path, std::string& error) {
    close();
    if (!may_write(path, error)) return false;
    // Others may read it while it grows, none may write it; a link made
    // between the check and here is opened as itself, not followed.
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        error = path + (code == ERROR_SHARING_VIOLATION
                            ? ": being written by another program; not written"
                            : ": cannot open (error " + std::to_string(code) + ")");
        return false;
    }
    // OPEN_ALWAYS keeps the old content. It is cut here, at position 0, only after the open has
    // shown that no other program is writing the file.
    if (GetFileType(h) != FILE_TYPE_DISK || !SetEndOfFile(h)) {
        CloseHandle(h);
        error = path + ": not a regular file; not written";
        return false;
    }
    handle_ = h;
    ok_ = true;
    return true;
}

bool StreamFile::is_open() const { return handle_ != nullptr; }

bool StreamFile::write(const std::string& bytes) {
    if (!handle_ || !ok_) return false;
    DWORD put = 0;
    // A short write counts as a failure, and after one failure ok_ stays false, so later calls
    // write nothing and close() reports it.
    ok_ = bytes.empty() || (WriteFile(static_cast<HANDLE>(handle_), bytes.data(),
                                      static_cast<DWORD>(bytes.size()), &put, nullptr) &&
                            put == bytes.size());
    return ok_;
}

bool StreamFile::close() {
    if (!handle_) return true;
    const bool closed = CloseHandle(static_cast<HANDLE>(handle_));
    handle_ = nullptr;
    return closed && ok_;
}

#else

namespace {
std::string system_error() { return std::strerror(errno); }
bool is_link(const std::string& path) {
    // lstat looks at the link itself; stat would follow it and never report one.
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}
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
    // The open descriptor is examined, not the path, so the answer is about the very file that
    // will be read.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "not a regular file";
    } else if (static_cast<std::uint64_t>(st.st_size) > max_bytes) {
        error = too_big(static_cast<std::uint64_t>(st.st_size), max_bytes);
    } else {
        // Read to the end, not to the size stat gave: a file of /proc says
        // 0 and holds more; one that grows while read is cut at the limit.
        bytes.clear();
        char chunk[65536];
        ok = true;
        for (;;) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                ok = false;
                error = "read failed (" + system_error() + ")";
                break;
            }
            if (n == 0) break;
            // The sum is tested before appending, so `bytes` never exceeds the limit. With a limit
            // of 100000, a file of exactly that size passes (65536 + 34464 is not over it), and
            // one more byte fails. After a failure `bytes` may hold the part already read.
            if (bytes.size() + static_cast<std::size_t>(n) > max_bytes) {
                ok = false;
                error = "more than " + std::to_string(max_bytes) + " bytes, over the limit";
                break;
            }
            bytes.append(chunk, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    return ok;
}

bool write_output_file(const std::string& path, const void* data, std::size_t size,
                       std::string& error) {
    struct stat st {};
    // rename() would replace a link with a plain file instead of writing to what it points at, so
    // links are refused up front. A path with nothing there passes.
    if (lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        error = path + (S_ISLNK(st.st_mode) ? ": a symbolic link" : ": not a regular file") +
                "; not written";
        return false;
    }
    // mkstemp overwrites the X's in place, so `temp` then holds the real name for chmod, rename
    // and unlink. The target's own folder is used because rename() cannot cross file systems.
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
    // EINVAL means that this kind of file cannot be synced, which is no failure of the write. Each
    // reason is saved at once, since the calls that follow may change errno.
    if (ok && fsync(fd) != 0 && errno != EINVAL) ok = false, why = system_error();
    if (::close(fd) != 0 && ok) ok = false, why = system_error();
    // Files are made readable as any new file is (mkstemp makes them 0600).
    if (ok) {
        // The mask can only be read by setting it, so it is set to 0 and put straight back. A mask
        // of 022 gives 0644. This is done before the rename, so the file appears under its final
        // name with its final mode.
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

// By default SIGXFSZ ends the process when a write passes the file size limit. Once it is ignored,
// the write fails with an error instead, and the usual cleanup and message follow. It has to be
// called before the writing starts.
void report_file_size_limit_as_error() { std::signal(SIGXFSZ, SIG_IGN); }

bool StreamFile::open(const std::string& path, std::string& error) {
    close();
    // O_NOFOLLOW: a link at FILE is refused, not followed; O_NONBLOCK: a
    // FIFO without a reader fails at once instead of waiting for one.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        // ENXIO: a FIFO no one reads (or a device without its hardware).
        error = path +
                (errno == ELOOP   ? ": a symbolic link"
                 : errno == ENXIO ? ": not a regular file"
                                  : ": cannot open (" + system_error() + ")") +
                "; not written";
        return false;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = path + ": not a regular file; not written";
        return false;
    }
    // The lock comes before the truncation, and the open has no O_TRUNC, so a file that another
    // run is still writing keeps its content. LOCK_NB refuses at once instead of waiting. The lock
    // lasts until the descriptor is closed.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        error = path + ": being written by another program; not written";
        return false;
    }
    // O_NONBLOCK was needed only for the open, so it is taken off again and the other status flags
    // are kept.
    if (ftruncate(fd, 0) != 0 || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        // The message is built before the close, which could change errno.
        error = path + ": " + system_error() + "; not written";
        ::close(fd);
        return false;
    }
    fd_ = fd;
    ok_ = true;
    return true;
}

bool StreamFile::is_open() const { return fd_ >= 0; }

bool StreamFile::write(const std::string& bytes) {
    if (fd_ < 0 || !ok_) return false;
    std::size_t put = 0;
    // write() may accept only part of the bytes, so the loop goes on from `put`; a signal that
    // interrupts it is no failure.
    while (ok_ && put < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + put, bytes.size() - put);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            ok_ = false;
        else
            put += static_cast<std::size_t>(n);
    }
    return ok_;
}

bool StreamFile::close() {
    if (fd_ < 0) return true;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    // An earlier failed write is reported here as well, so a caller may skip checking each write()
    // and test close() alone. A second close() finds nothing open and returns true.
    return closed && ok_;
}

#endif

std::string find_in_folder(const std::string& folder, const std::string& name) {
    const std::string exact = folder + "/" + name;
    std::error_code ec;
    if (std::filesystem::exists(exact, ec)) return exact;
    // The exact name wins; otherwise the first entry whose name is equal after lower() is taken,
    // in whatever order the folder lists them. A folder that cannot be read gives an empty loop.
    // With no match the exact path is returned, so the caller's own open fails and can name what
    // was asked for.
    const std::string want = lower(name);
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (lower(e.path().filename().string()) == want) return e.path().string();
    return exact;
}

}  // namespace bench
