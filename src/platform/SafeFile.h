#pragma once
// Files the game makes in its own folders (an installed question bank, the
// archive copy), written so that nothing is ever written through a link and
// no reader ever sees half a file. The bytes go to a fresh temporary name
// beside the target, created with O_CREAT|O_EXCL|O_NOFOLLOW, so it can be
// neither an existing file nor a link planted in advance; the finished file
// is flushed, closed and renamed over the target. A link found where the
// target should be is removed, with a warning, and never followed.
//
// Output the player names (a screenshot, a dump) goes where it is told, but
// through writeFileChecked: every write and the close are checked, so a full
// disk is an error, not a silent half file.

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

class SafeFile {
public:
    // Opens a fresh temporary file for `target`; check ok() (error() says why not).
    explicit SafeFile(std::string target);
    // A file never committed is removed, and the target is left as it was.
    ~SafeFile();
    SafeFile(SafeFile&& other) noexcept;
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;
    SafeFile& operator=(SafeFile&&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& target() const { return target_; }

    // Appends bytes; false (and error()) when the disk refuses them.
    bool write(const void* data, size_t size);
    // Flushes and closes the temporary file; the target is not touched yet.
    bool finish();
    // Renames the finished file over the target (finishing it first if needed).
    bool commit();

private:
    bool fail(const std::string& why);
    void discard();

    std::string target_;
    std::string temp_;
    int fd_ = -1;
    bool committed_ = false;
    std::string error_;
};

// The whole of `size` bytes as `target`, the SafeFile way; "" or why not.
std::string writeFileSafely(const std::string& target, const uint8_t* data, size_t size);

// `size` bytes written in place to `path` (created or truncated), every
// write and the close checked; "" or why not.
std::string writeFileChecked(const std::string& path, const uint8_t* data, size_t size);

// Removes a symbolic link found at `path` (never following it), with a
// warning naming it; true when one was there.
bool removeLinkAt(const std::string& path);

}  // namespace platform
