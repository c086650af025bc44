// Reading the files a user names and writing the bench's outputs.
//
// Inputs (panel.cfg, scenarios, bitmaps) are read only when they are regular
// files within a size limit: a directory, a FIFO or a device is refused
// before any byte is read, so nothing hangs or reads without end.
//
// Outputs are written whole or not at all: into a new file beside the
// target, every write checked, then renamed over the target. A target that
// is a symbolic link or not a regular file is refused.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// The bytes of `path`; false and a reason ("not a regular file", "N bytes,
// over the limit of M", ...) otherwise. `missing`, when given, tells whether
// the file is simply not there.
bool read_input_file(const std::string& path, std::uint64_t max_bytes, std::string& bytes,
                     std::string& error, bool* missing = nullptr);

// Writes `size` bytes to `path` through a temporary file beside it.
bool write_output_file(const std::string& path, const void* data, std::size_t size,
                       std::string& error);

// A log that grows line by line where a user can follow it (`tail -f`).
// The file is opened without following a symbolic link and written only when
// it is a regular file (or new); a FIFO, a device or a folder there is refused
// before anything waits on it, and so is a file another program is writing
// through a StreamFile (two viewers with one --log: the second is refused
// rather than both writing over each other). What was there is replaced.
class StreamFile {
public:
    StreamFile() = default;
    ~StreamFile() { close(); }
    StreamFile(const StreamFile&) = delete;
    StreamFile& operator=(const StreamFile&) = delete;

    bool open(const std::string& path, std::string& error);
    bool is_open() const;
    // Appends the bytes at once (no buffering, so a follower sees each line
    // whole); false after the first failed write, and from then on.
    bool write(const std::string& bytes);
    // Closes; false when a write failed or the close did.
    bool close();

private:
#if defined(_WIN32)
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
    bool ok_ = true;
};

// Whether `rel` names something inside a folder: not empty, not absolute
// (no leading '/' or '\', no drive letter) and no ".." among its parts,
// whichever separator is used.
bool stays_inside(const std::string& rel);

// The path of file `name` in `folder`, matched without regard to case as
// Windows does (the exact name first); `folder/name` when none matches.
std::string find_in_folder(const std::string& folder, const std::string& name);

// Whether `folder/rel` can be written without leaving `folder` through a
// link: no folder of `rel` below `folder` (out/sub of sub/x.png) is a
// symbolic link or, on Windows, any other reparse point. False with a reason.
bool no_link_between(const std::string& folder, const std::string& rel, std::string& error);

// Ignores SIGXFSZ, so that a file-size limit makes a write fail (and the
// output be refused) instead of ending the program. No-op on Windows.
void report_file_size_limit_as_error();

}  // namespace bench
