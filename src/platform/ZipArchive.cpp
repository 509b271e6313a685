/*
 * Unpacks zip archives into a folder, reads single entries into memory and writes new archives,
 * all through libzip. Extraction runs in passes: names, links and declared sizes of the whole
 * archive are checked first, then folders are made, then each file is streamed to a temporary
 * file, and the files are renamed into place last. Extraction and single-entry reads share
 * streamEntry, which holds an entry to its declared size. The writer only collects items until
 * commit, which builds the archive beside its target and renames it over.
 */
#include "platform/ZipArchive.h"

#include <sys/stat.h>
#include <zip.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/SafeFile.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Closes with zip_discard, which drops the handle without writing anything back; these handles are
// opened read-only, so there is nothing to save.
struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

std::string openError(int code) {
    zip_error_t ze;
    zip_error_init_with_code(&ze, code);
    // The text belongs to `ze`, so it is copied into a string before zip_error_fini releases it.
    std::string s = zip_error_strerror(&ze);
    zip_error_fini(&ze);
    return s;
}

// Returns an empty handle and fills `*error` on failure, so `error` must not be null. The file
// test comes first to give a missing path its own message; a folder gets that message too.
// ZIP_CHECKCONS makes libzip compare the archive's headers with each other while opening.
ZipHandle openArchive(const std::string& path, std::string* error) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        *error = "archive " + path + " does not exist";
        return nullptr;
    }
    int code = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!z) *error = "archive " + path + " is damaged or not a zip archive: " + openError(code);
    return ZipHandle(z);
}

// Backslashes are path separators to the tools that make archives on
// Windows; they are checked and written as "/".
std::string normalisedName(const std::string& name) {
    std::string n = name;
    for (char& c : n)
        if (c == '\\') c = '/';
    return n;
}

// Unix archivers keep the file mode in the upper 16 bits of the external attributes, so they are
// read that way only when the entry says it comes from Unix. For example 0xA1FF0000 shifts down to
// 0xA1FF, and its type bits 0xA000 equal S_IFLNK.
bool isSymlinkEntry(zip_t* z, zip_uint64_t index) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(z, index, 0, &opsys, &attributes) != 0) return false;
    if (opsys != ZIP_OPSYS_UNIX) return false;
    return ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

std::string entryError(const std::string& archive, const std::string& name, const std::string& why) {
    return "archive " + archive + ": entry " + name + " " + why;
}

// What an entry declares it unpacks to; an error when it says more than an
// entry may hold. Checked before anything is read or written.
Result<uint64_t> declaredSize(zip_t* z, zip_uint64_t index, const std::string& archive, const std::string& name) {
    zip_stat_t st;
    zip_stat_init(&st);
    // The size counts only when libzip marks it as valid; otherwise the field means nothing. The
    // cap itself is allowed: 67108864 bytes pass, 67108865 are refused.
    if (zip_stat_index(z, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return Result<uint64_t>::failure(entryError(archive, name, std::string("cannot be read: ") + zip_strerror(z)));
    if (st.size > ZipArchive::MAX_ENTRY_BYTES)
        return Result<uint64_t>::failure("archive " + archive + " refused: entry " + name + " would unpack to " +
                                         std::to_string(st.size) + " bytes, more than the " +
                                         std::to_string(ZipArchive::MAX_ENTRY_BYTES) + " an entry may hold");
    return static_cast<uint64_t>(st.size);
}

// Streams one entry, a chunk at a time, into `sink`; never more than it
// declared (an entry that inflates past its declared size is damaged) and
// never past the cap. libzip checks the CRC once the end is read.
template <class Sink>
std::string streamEntry(zip_t* z, zip_uint64_t index, const std::string& archive, const std::string& name,
                        Sink&& sink) {
    Result<uint64_t> declared = declaredSize(z, index, archive, name);
    if (!declared) return declared.error();
    zip_file_t* f = zip_fopen_index(z, index, 0);
    if (!f) return entryError(archive, name, std::string("cannot be read: ") + zip_strerror(z));
    // Closes the entry on every return path below, before the caller lets go of the archive it
    // belongs to.
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(f, zip_fclose);
    uint8_t chunk[64 * 1024];
    uint64_t total = 0;
    for (;;) {
        zip_int64_t got = zip_fread(f, chunk, sizeof chunk);
        if (got < 0)
            return "archive " + archive + " is damaged: entry " + name + " cannot be read: " + zip_file_strerror(f);
        if (got == 0) break;
        total += static_cast<uint64_t>(got);
        // Tested before the chunk is handed on, so bytes past the declared size never reach the
        // sink.
        if (total > declared.value())
            return "archive " + archive + " is damaged: entry " + name + " unpacks to more than the " +
                   std::to_string(declared.value()) + " bytes it declares";
        if (std::string why = sink(chunk, static_cast<size_t>(got)); !why.empty()) return why;
    }
    // Catches the opposite case, an entry that ends early. An empty entry passes: the first read
    // returns 0, the sink is never called and 0 equals 0.
    if (total != declared.value())
        return "archive " + archive + " is damaged: entry " + name + " cannot be read (wrong size)";
    return "";
}

Result<Bytes> readIndex(zip_t* z, zip_uint64_t index, const std::string& archive, const std::string& name) {
    Bytes data;
    // Appending has no failure to report, so this sink returns an empty reason each time. When the
    // stream fails later on, the bytes gathered so far are dropped.
    std::string why = streamEntry(z, index, archive, name, [&data](const uint8_t* p, size_t n) {
        data.insert(data.end(), p, p + n);
        return std::string();
    });
    if (!why.empty()) return Result<Bytes>::failure(why);
    return data;
}

// True when some folder between `root` and `target` is a symbolic link: a
// file written there could land anywhere.
bool passesThroughLink(const fs::path& root, const fs::path& relative) {
    fs::path p = root;
    std::error_code ec;
    for (auto it = relative.begin(); it != relative.end(); ++it) {
        p /= *it;
        if (fs::is_symlink(p, ec)) return true;
    }
    return false;
}

}  // namespace

// Works on the normalised name, so "..\x" is caught just like "../x". The empty test must come
// first because front() needs at least one character.
std::string ZipArchive::unsafeNameReason(const std::string& raw) {
    if (raw.empty()) return "an empty name";
    std::string name = normalisedName(raw);
    if (name.front() == '/') return "an absolute path";
    if (name.size() >= 2 && std::isalpha(static_cast<unsigned char>(name[0])) && name[1] == ':')
        return "a drive letter";
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        // Only a whole segment equal to ".." is refused: "a..b" passes, while "a/../b" is refused
        // even though it would end up inside the folder.
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return "a \"..\" step out of the folder";
        start = end + 1;
    }
    return "";
}

ZipResult ZipArchive::extract(const std::string& zipPath, const std::string& destDir) {
    ZipResult result;
    ZipHandle z = openArchive(zipPath, &result.error);
    if (!z) return result;

    struct Planned {
        std::string name;  // as written, "/"-separated
        bool directory = false;
        zip_uint64_t index = 0;
    };
    // The first pass only fills this plan. Nothing on disk changes until every name has passed, so
    // a bad last entry still refuses the whole archive.
    std::vector<Planned> plan;
    zip_int64_t count = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        auto index = static_cast<zip_uint64_t>(i);
        const char* n = zip_get_name(z.get(), index, ZIP_FL_ENC_RAW);
        if (!n) {
            result.error = "archive " + zipPath + " is damaged: entry " + std::to_string(i) + " has no name";
            return result;
        }
        std::string raw = n;
        if (std::string why = unsafeNameReason(raw); !why.empty()) {
            result.error = "archive " + zipPath + " refused: entry \"" + raw + "\" has " + why +
                           "; nothing was extracted";
            return result;
        }
        if (isSymlinkEntry(z.get(), index)) {
            result.error = "archive " + zipPath + " refused: entry \"" + raw +
                           "\" is a symbolic link; nothing was extracted";
            return result;
        }
        Planned p;
        p.name = normalisedName(raw);
        // A trailing "/" marks a folder entry. back() has a character to read because
        // unsafeNameReason has already refused empty names.
        p.directory = p.name.back() == '/';
        p.index = index;
        if (passesThroughLink(destDir, fs::path(p.name).parent_path())) {
            result.error = "archive " + zipPath + " refused: entry \"" + raw + "\" would be written through a " +
                           "symbolic link in " + destDir + "; nothing was extracted";
            return result;
        }
        plan.push_back(std::move(p));
    }

    // Every entry's size is checked before anything is written.
    uint64_t total = 0;
    for (const Planned& p : plan) {
        if (p.directory) continue;
        Result<uint64_t> size = declaredSize(z.get(), p.index, zipPath, p.name);
        // The sum stops at the first excess, so it cannot overflow. Entries of 40 MiB and 30 MiB
        // each pass on their own, but together make 70 MiB and are refused.
        if (size) total += size.value();
        if (!size || total > MAX_ENTRY_BYTES) {
            result.error = (size ? "archive " + zipPath + " refused: its entries would unpack to more than " +
                                       std::to_string(MAX_ENTRY_BYTES) + " bytes"
                                 : size.error()) +
                           "; nothing was extracted";
            return result;
        }
    }

    std::error_code ec;
    fs::create_directories(destDir, ec);
    if (ec) {
        result.error = "cannot create the folder " + destDir + ": " + ec.message();
        return result;
    }
    // Folder entries get their own pass, so that folders without files in them are created too.
    for (const Planned& p : plan) {
        if (!p.directory) continue;
        fs::create_directories(fs::path(destDir) / p.name, ec);
        if (ec) {
            result.error = "cannot create the folder " + (fs::path(destDir) / p.name).string() + ": " + ec.message();
            return result;
        }
    }
    // Each entry streams into a temporary file of its own (its CRC checked
    // at its end); only when every one is whole are they renamed into place,
    // so a damaged or lying archive leaves the folder's files as they were.
    std::vector<SafeFile> files;
    for (const Planned& p : plan) {
        if (p.directory) continue;
        fs::path target = fs::path(destDir) / p.name;
        // An archive may list a file without an entry for its folder, so the parents are created
        // here as well.
        fs::create_directories(target.parent_path(), ec);
        // This reference, also captured by the sink, holds only for this round: the next
        // emplace_back may move the vector's elements.
        SafeFile& file = files.emplace_back(target.string());
        std::string why = file.ok() ? streamEntry(z.get(), p.index, zipPath, p.name,
                                                  [&file](const uint8_t* data, size_t n) {
                                                      return file.write(data, n) ? std::string() : file.error();
                                                  })
                                    : file.error();
        if (why.empty() && !file.finish()) why = file.error();
        if (!why.empty()) {
            result.error = why + "; nothing was extracted";
            return result;
        }
    }
    // Renaming starts only after the loop above has finished every file. `written` gets the
    // targets in archive order and does not list folders.
    for (SafeFile& file : files) {
        if (!file.commit()) {
            result.error = file.error();
            return result;
        }
        result.written.push_back(file.target());
    }
    result.ok = true;
    return result;
}

// The name is looked up as given, without turning backslashes into "/", so it must match the
// stored spelling. The size cap applies through readIndex.
Result<Bytes> ZipArchive::readEntry(const std::string& zipPath, const std::string& entryName) {
    std::string error;
    ZipHandle z = openArchive(zipPath, &error);
    if (!z) return Result<Bytes>::failure(error);
    zip_int64_t index = zip_name_locate(z.get(), entryName.c_str(), 0);
    if (index < 0) return Result<Bytes>::failure("archive " + zipPath + " holds no entry " + entryName);
    return readIndex(z.get(), static_cast<zip_uint64_t>(index), zipPath, entryName);
}

Result<std::vector<std::string>> ZipArchive::entryNames(const std::string& zipPath) {
    std::string error;
    ZipHandle z = openArchive(zipPath, &error);
    if (!z) return Result<std::vector<std::string>>::failure(error);
    std::vector<std::string> names;
    zip_int64_t count = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* n = zip_get_name(z.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        // A nameless entry becomes "" rather than being skipped, so positions in the list still
        // match entry indexes. Names keep their stored form, backslashes included.
        names.push_back(n ? n : "");
    }
    return names;
}

// --- writer -------------------------------------------------------------------

ZipWriter::ZipWriter(std::string path) : path_(std::move(path)) {}
ZipWriter::~ZipWriter() = default;

// Only the path is recorded; the file is read in commit, so it must still exist then, and its
// content at that moment is what goes in.
void ZipWriter::addFile(const std::string& entryName, const std::string& sourcePath) {
    items_.push_back({entryName, sourcePath, {}});
}

void ZipWriter::addBytes(const std::string& entryName, Bytes bytes) {
    items_.push_back({entryName, "", std::move(bytes)});
}

ZipResult ZipWriter::commit() {
    ZipResult result;
    // All sources are loaded before the archive is opened, so an unreadable one fails without
    // touching the disk. Clearing sourcePath turns the item into a bytes item, which a second
    // commit would not read again.
    for (Item& item : items_) {
        if (item.sourcePath.empty()) continue;
        std::ifstream in(item.sourcePath, std::ios::binary);
        if (!in) {
            result.error = "cannot read " + item.sourcePath + " to add it to " + path_;
            return result;
        }
        item.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        item.sourcePath.clear();
    }
    // The temporary file sits beside the target, so the rename stays within one folder.
    std::string temp = path_ + ".part";
    std::error_code ec;
    if (auto parent = fs::path(path_).parent_path(); !parent.empty()) fs::create_directories(parent, ec);
    int code = 0;
    zip_t* z = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z) {
        result.error = "cannot create " + temp + ": " + openError(code);
        return result;
    }
    // A fixed time stamp keeps the archive the same from build to build.
    constexpr time_t FIXED_MTIME = 1577836800;  // 2020-01-01
    for (const Item& item : items_) {
        // The buffer is not copied (last argument 0): libzip reads it during zip_close, so items_
        // must stay unchanged until then.
        zip_source_t* src = zip_source_buffer(z, item.bytes.data(), item.bytes.size(), 0);
        // ZIP_FL_OVERWRITE makes a later item replace an earlier one of the same name. A
        // successful add takes ownership of `src`; after a failed one it must be freed here.
        zip_int64_t idx = src ? zip_file_add(z, item.name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
        if (idx < 0) {
            if (src) zip_source_free(src);
            result.error = "cannot add " + item.name + " to " + path_ + ": " + zip_strerror(z);
            zip_discard(z);
            fs::remove(temp, ec);
            return result;
        }
        zip_file_set_mtime(z, static_cast<zip_uint64_t>(idx), FIXED_MTIME, 0);
    }
    if (zip_close(z) != 0) {
        // A failed zip_close leaves the archive open, so the error text is read first and the
        // handle discarded after.
        result.error = "cannot write " + path_ + ": " + zip_strerror(z);
        zip_discard(z);
        fs::remove(temp, ec);
        return result;
    }
    fs::rename(temp, path_, ec);
    if (ec) {
        // The message is built before fs::remove, which overwrites `ec`.
        result.error = "cannot write " + path_ + ": " + ec.message();
        fs::remove(temp, ec);
        return result;
    }
    result.ok = true;
    result.written.push_back(path_);
    return result;
}

}  // namespace platform
