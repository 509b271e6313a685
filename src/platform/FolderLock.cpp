/*
 * Takes an exclusive, non-blocking flock on a file in the data folder. The open descriptor stands
 * for the lock: acquire stores it only once flock has succeeded, and release closes it, which
 * gives the folder up. The lock file itself stays on disk.
 */
#include "platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/SafeFile.h"

namespace platform {

FolderLock::~FolderLock() { release(); }

void FolderLock::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

FolderLock::Outcome FolderLock::acquire(const std::string& folder, std::string& error) {
    // A second open of the file would clash with a lock this same object still holds and answer
    // InUse, so the old one goes first.
    release();
    const std::string path = folder + "/" + FILE_NAME;
    // The lock file is never followed through a link: one found there is
    // removed and the file made afresh.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno == ELOOP && removeLinkAt(path))
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot make the lock file " + path + ": " + std::strerror(errno);
        return Outcome::Failed;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // Saved before close, which may overwrite errno.
        int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK) {
            error = "the data folder \"" + folder + "\" is in use by another running copy of the game";
            return Outcome::InUse;
        }
        error = "cannot lock the data folder \"" + folder + "\": " + std::strerror(why);
        return why == ENOLCK || why == EOPNOTSUPP ? Outcome::Unsupported : Outcome::Failed;
    }
    fd_ = fd;
    return Outcome::Locked;
}

}  // namespace platform
