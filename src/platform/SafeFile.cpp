/*
 * Writes files either through a temporary neighbour that replaces the target at the end, or
 * directly in place with each step checked. A SafeFile goes from its constructor through write()
 * and finish() to commit(), and commit() calls finish() itself. The first failure is kept in
 * error_ and discards the temporary file, after which the later steps return false at once. The
 * destructor discards whatever was not committed.
 */
#include "platform/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "engine/Log.h"

namespace platform {

namespace {

std::string errnoText() { return std::strerror(errno); }

// 48 random bits as 12 hex digits, padded with zeros: 0x2a gives "00000000002a".
std::string randomSuffix() {
    static std::mt19937_64 rng{std::random_device{}()};
    char buf[20];
    std::snprintf(buf, sizeof buf, "%012llx", static_cast<unsigned long long>(rng() & 0xffffffffffffULL));
    return buf;
}

// Writes all of `size` bytes, going on after short writes and signals.
bool writeAll(int fd, const uint8_t* p, size_t size) {
    // A short write moves on by what was taken: if 4 of 10 bytes went out, the next round offers
    // the other 6. On false, errno still holds the cause for the caller's message.
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

// lstat looks at the link itself, where stat would look at what it points to. The result is true
// even if the link could not be removed; a missing path or an ordinary file gives false without a
// warning.
bool removeLinkAt(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return false;
    if (::unlink(path.c_str()) == 0)
        engine::PlatformLog::warning("a symbolic link was found where the file " + path +
                                     " belongs; it was removed, not followed");
    else
        engine::PlatformLog::warning("a symbolic link was found where the file " + path +
                                     " belongs and cannot be removed: " + errnoText());
    return true;
}

SafeFile::SafeFile(std::string target) : target_(std::move(target)) {
    // A fresh name each try: one that exists already (a file, or a link
    // planted to catch our write) is never opened, only skipped.
    for (int attempt = 0; attempt < 16; ++attempt) {
        temp_ = target_ + "." + randomSuffix() + ".part";
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd_ >= 0) return;
        if (errno != EEXIST) break;
    }
    std::string why = errnoText();
    // Cleared before fail(), whose discard() would otherwise unlink this name, and after EEXIST
    // that file belongs to someone else.
    temp_.clear();
    fail("cannot create a file beside " + target_ + ": " + why);
}

SafeFile::SafeFile(SafeFile&& other) noexcept
    : target_(std::move(other.target_)),
      temp_(std::move(other.temp_)),
      fd_(other.fd_),
      committed_(other.committed_),
      error_(std::move(other.error_)) {
    // The moved-from object must own nothing, or its destructor would close the descriptor and
    // delete the temporary file the new object is still using.
    other.fd_ = -1;
    other.temp_.clear();
    other.committed_ = true;
}

SafeFile::~SafeFile() {
    if (!committed_) discard();
}

// Callers build `why` from errno before discard() runs its own system calls, which could change
// it. An earlier error is kept, as it is the cause of those that follow.
bool SafeFile::fail(const std::string& why) {
    if (error_.empty()) error_ = why;
    discard();
    return false;
}

// Can be repeated: the descriptor and the name are reset once dealt with, so the destructor does
// nothing more after a fail().
void SafeFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

bool SafeFile::write(const void* data, size_t size) {
    if (!ok()) return false;
    if (fd_ < 0) return fail("cannot write " + target_ + ": the file is already closed");
    if (!writeAll(fd_, static_cast<const uint8_t*>(data), size))
        return fail("cannot write " + target_ + ": " + errnoText());
    return true;
}

bool SafeFile::finish() {
    if (!ok()) return false;
    if (fd_ < 0) return true;
    // On the disk before the rename makes it the target: a power cut then
    // leaves the old file or the whole new one, never an empty one.
    if (::fsync(fd_) != 0) return fail("cannot write " + target_ + ": " + errnoText());
    // Forgotten before the close, so that after a failed close discard() does not close the same
    // number again, which may by then stand for another file.
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return fail("cannot write " + target_ + ": " + errnoText());
    return true;
}

bool SafeFile::commit() {
    if (!finish()) return false;
    // The result is not needed: rename replaces a link at the target instead of following it, so a
    // link that could not be removed does not stop the commit.
    removeLinkAt(target_);
    if (::rename(temp_.c_str(), target_.c_str()) != 0) return fail("cannot write " + target_ + ": " + errnoText());
    temp_.clear();
    committed_ = true;
    return true;
}

std::string writeFileSafely(const std::string& target, const uint8_t* data, size_t size) {
    SafeFile file(target);
    if (file.write(data, size)) file.commit();
    return file.error();
}

std::string writeFileChecked(const std::string& path, const uint8_t* data, size_t size) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot write \"" + path + "\": " + errnoText();
    if (!writeAll(fd, data, size)) {
        // Saved before the close below, which may overwrite errno.
        std::string why = errnoText();
        ::close(fd);
        return "cannot write \"" + path + "\": " + why;
    }
    if (::close(fd) != 0) return "cannot write \"" + path + "\": " + errnoText();
    return "";
}

}  // namespace platform
