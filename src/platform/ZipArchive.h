#pragma once
// Zip archives through libzip: safe extraction into a folder, reading one
// entry into memory (the packaged-archive address "jar:file://") and a small
// writer for the question-bank builder.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Crypto.h"

namespace platform {

struct ZipResult {
    bool ok = false;
    std::string error;  // why not, naming the archive and the entry
    std::vector<std::string> written;  // extraction: the files written, in order
    explicit operator bool() const { return ok; }
};

class ZipArchive {
public:
    // Extracts every entry of `zipPath` into `destDir` (created if missing),
    // each under its own name. The archive is checked first: an entry whose
    // name would land outside `destDir` (absolute, "..", a drive letter, a
    // backslash path, a symbolic link) or a damaged archive refuses the
    // whole archive and nothing of it is written. So does an entry that
    // declares, or unpacks to, more than MAX_ENTRY_BYTES (all entries
    // together too): entries stream to disk a piece at a time, never read
    // whole into memory, and an archive that fails part way leaves the
    // folder's files as they were. Files are written the SafeFile way.
    static ZipResult extract(const std::string& zipPath, const std::string& destDir);
    // The bytes of one entry (at most MAX_ENTRY_BYTES); an error when the
    // archive or the entry is missing or damaged.
    static Result<Bytes> readEntry(const std::string& zipPath, const std::string& entryName);
    // The entry names, in archive order.
    static Result<std::vector<std::string>> entryNames(const std::string& zipPath);

    // The most an entry (and all entries together) may unpack to: 64 MiB.
    // A question bank is well under a megabyte (the largest today unpacks to
    // 172 KB), so this leaves room for banks some three hundred times larger
    // and still refuses a zip bomb before it fills the disk or the memory.
    static constexpr uint64_t MAX_ENTRY_BYTES = 64ull * 1024 * 1024;

    // Why an entry name is unsafe to extract, or "" when it is fine.
    static std::string unsafeNameReason(const std::string& name);
};

// Writes a new archive (replacing any file at the path) once commit() is called.
class ZipWriter {
public:
    explicit ZipWriter(std::string path);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    void addFile(const std::string& entryName, const std::string& sourcePath);
    void addBytes(const std::string& entryName, Bytes bytes);
    // Writes the archive (to a temporary file, then renamed over `path`).
    ZipResult commit();

private:
    struct Item {
        std::string name;
        std::string sourcePath;  // empty: bytes below
        Bytes bytes;
    };
    std::string path_;
    std::vector<Item> items_;
};

}  // namespace platform
