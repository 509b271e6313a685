#include "platform/ZipArchive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <filesystem>

#include "support/LogCapture.h"
#include "support/TempDir.h"

using platform::ZipArchive;
using platform::ZipWriter;
using testing_support::fileExists;
using testing_support::readFile;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

struct Entry {
    std::string name;
    std::string content;
    bool symlink = false;
    bool stored = false;  // kept as it is, not deflated
};

// Writes an archive with exactly these entry names (no checks: the point is
// to make the archives a careless or hostile tool would make).
void makeZip(const std::string& path, const std::vector<Entry>& entries) {
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    for (const Entry& e : entries) {
        zip_source_t* src = zip_source_buffer(z, e.content.data(), e.content.size(), 0);
        zip_int64_t idx = zip_file_add(z, e.name.c_str(), src, ZIP_FL_OVERWRITE);
        ASSERT_GE(idx, 0) << e.name;
        if (e.stored) zip_set_file_compression(z, static_cast<zip_uint64_t>(idx), ZIP_CM_STORE, 0);
        if (e.symlink)
            zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(idx), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
    ASSERT_EQ(zip_close(z), 0);
}

size_t countFiles(const std::string& dir) {
    size_t n = 0;
    for (auto it = fs::recursive_directory_iterator(dir); it != fs::recursive_directory_iterator(); ++it) ++n;
    return n;
}

// Rewrites the uncompressed size the first entry declares, in its local
// header and in the central directory alike (so the archive stays
// consistent and only the claim changes).
std::string withDeclaredSize(std::string zip, uint32_t size) {
    auto put = [&zip, size](size_t at) {
        for (int i = 0; i < 4; ++i) zip[at + i] = static_cast<char>((size >> (8 * i)) & 0xff);
    };
    put(22);  // local header: PK\3\4 ... uncompressed size at byte 22
    size_t central = zip.find(std::string("PK\1\2", 4));
    put(central + 24);
    return zip;
}

// Files left in a folder, ours or stray temporary ones alike.
std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator(); ++it)
        out.push_back(it->path().filename().string());
    return out;
}

}  // namespace

TEST(ZipArchive, ExtractsEveryEntryUnderItsOwnName) {
    TempDir dir;
    const std::string zip = dir.file("EN.zip");
    makeZip(zip, {{"EN.rar", "database"}, {"sub/", ""}, {"sub/notes.txt", "n\xc3\xa9"}, {"win\\path.txt", "w"}});
    const std::string dest = dir.file("out");
    platform::ZipResult r = ZipArchive::extract(zip, dest);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(readFile(dest + "/EN.rar"), "database");
    EXPECT_EQ(readFile(dest + "/sub/notes.txt"), "n\xc3\xa9");
    // A Windows tool's backslash is a folder separator.
    EXPECT_EQ(readFile(dest + "/win/path.txt"), "w");
    EXPECT_EQ(r.written.size(), 3u);
    EXPECT_FALSE(fileExists(dest + "/EN.rar.part"));
}

TEST(ZipArchive, ExtractReplacesAnOlderFile) {
    TempDir dir;
    testing_support::writeFile(dir.file("out/EN.rar"), "old");
    makeZip(dir.file("a.zip"), {{"EN.rar", "new"}});
    ASSERT_TRUE(ZipArchive::extract(dir.file("a.zip"), dir.file("out")));
    EXPECT_EQ(readFile(dir.file("out/EN.rar")), "new");
}

TEST(ZipArchive, UnsafeEntryRefusesTheWholeArchive) {
    struct Case {
        const char* what;
        Entry bad;
        const char* reason;
    };
    const Case cases[] = {
        {"parent step", {"../evil.txt", "x"}, "\"..\""},
        {"deep parent step", {"a/../../evil.txt", "x"}, "\"..\""},
        {"absolute path", {"/tmp/evil.txt", "x"}, "absolute"},
        {"drive letter", {"C:evil.txt", "x"}, "drive letter"},
        {"backslash escape", {"..\\evil.txt", "x"}, "\"..\""},
        {"backslash absolute", {"\\evil.txt", "x"}, "absolute"},
        {"symbolic link", {"link", "/etc/passwd", true}, "symbolic link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string zip = dir.file("bad.zip");
        // A harmless entry first: it must not be written either.
        makeZip(zip, {{"EN.rar", "database"}, c.bad});
        const std::string dest = dir.file("data/inside");
        fs::create_directories(dest);
        platform::ZipResult r = ZipArchive::extract(zip, dest);
        EXPECT_FALSE(r);
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("bad.zip"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("nothing was extracted"), std::string::npos) << r.error;
        EXPECT_EQ(countFiles(dest), 0u);
        EXPECT_FALSE(fileExists(dir.file("data/evil.txt")));
        EXPECT_FALSE(fileExists(dir.file("evil.txt")));
    }
}

TEST(ZipArchive, ExistingLinkInTheDestinationIsNotFollowed) {
    TempDir dir;
    fs::create_directories(dir.file("dest"));
    fs::create_directories(dir.file("elsewhere"));
    fs::create_directory_symlink(dir.file("elsewhere"), dir.file("dest/sub"));
    makeZip(dir.file("a.zip"), {{"sub/file.txt", "x"}});
    platform::ZipResult r = ZipArchive::extract(dir.file("a.zip"), dir.file("dest"));
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("symbolic link"), std::string::npos) << r.error;
    EXPECT_FALSE(fileExists(dir.file("elsewhere/file.txt")));
}

TEST(ZipArchive, DamagedOrMissingArchiveIsAClearError) {
    TempDir dir;
    makeZip(dir.file("good.zip"), {{"EN.rar", std::string(4000, 'q')}});
    std::string bytes = readFile(dir.file("good.zip"));

    // Cut short: the central directory is gone.
    testing_support::writeFile(dir.file("cut.zip"), bytes.substr(0, bytes.size() / 2));
    // Same size, damaged inside the stored data: the CRC does not check.
    std::string flipped = bytes;
    size_t at = flipped.find("EN.rar") + 10;
    flipped[at] = static_cast<char>(flipped[at] ^ 0x55);
    testing_support::writeFile(dir.file("flipped.zip"), flipped);
    testing_support::writeFile(dir.file("text.zip"), "this is not a zip archive");

    const std::pair<std::string, std::string> cases[] = {
        {"cut.zip", "damaged"}, {"flipped.zip", "damaged"}, {"text.zip", "damaged"}, {"missing.zip", "does not exist"}};
    for (const auto& [name, reason] : cases) {
        SCOPED_TRACE(name);
        platform::ZipResult r = ZipArchive::extract(dir.file(name), dir.file("out-" + name));
        EXPECT_FALSE(r);
        EXPECT_NE(r.error.find(name), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(reason), std::string::npos) << r.error;
        EXPECT_FALSE(fileExists(dir.file("out-" + name + "/EN.rar")));
    }
}

// A zip bomb: a few bytes that claim (or unpack to) far more than any bank.
// The claim is refused before anything is read or written; the archive that
// lies about its size is caught as it streams, and nothing is left behind.
TEST(ZipArchive, AnEntryThatUnpacksTooFarRefusesTheArchive) {
    TempDir dir;
    makeZip(dir.file("small.zip"), {{"EN.rar", std::string(4000, 'q')}});
    const std::string small = readFile(dir.file("small.zip"));
    testing_support::writeFile(dir.file("claims-4gib.zip"), withDeclaredSize(small, 0xFFFFFFF0u));
    testing_support::writeFile(dir.file("claims-less.zip"), withDeclaredSize(small, 100));
    // A real bomb: 65 MiB of zeros deflate to some 65 KB.
    {
        std::string zeros(ZipArchive::MAX_ENTRY_BYTES + 1024 * 1024, '\0');
        makeZip(dir.file("bomb.zip"), {{"EN.rar", zeros}});
    }
    // Each entry fits, together they do not.
    std::string half(ZipArchive::MAX_ENTRY_BYTES / 2 + 1, '\0');
    makeZip(dir.file("pair.zip"), {{"EN.rar", half}, {"FR.rar", half}});

    const std::pair<std::string, std::string> cases[] = {
        {"claims-4gib.zip", "would unpack to 4294967280 bytes, more than the 67108864"},
        {"claims-less.zip", "more than the 100 bytes it declares"},
        {"bomb.zip", "more than the 67108864 an entry may hold"},
        {"pair.zip", "would unpack to more than 67108864 bytes"},
    };
    for (const auto& [name, reason] : cases) {
        SCOPED_TRACE(name);
        const std::string dest = dir.file("out-" + name);
        fs::create_directories(dest);
        testing_support::writeFile(dest + "/EN.rar", "the bank installed before");
        platform::ZipResult r = ZipArchive::extract(dir.file(name), dest);
        EXPECT_FALSE(r);
        EXPECT_NE(r.error.find(reason), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("nothing was extracted"), std::string::npos) << r.error;
        EXPECT_EQ(readFile(dest + "/EN.rar"), "the bank installed before");
        EXPECT_EQ(filesIn(dest), std::vector<std::string>{"EN.rar"});
        // Reading the entry into memory keeps to the same cap.
        if (name != "pair.zip") {
            EXPECT_FALSE(ZipArchive::readEntry(dir.file(name), "EN.rar"));
        }
    }
}

// A stored entry is copied as it is: only the CRC check can notice one
// changed byte of its data.
TEST(ZipArchive, AStoredEntryWithOneFlippedByteFailsItsCrc) {
    TempDir dir;
    const std::string content = "stored bank bytes, kept as they are: " + std::string(200, 'b');
    makeZip(dir.file("stored.zip"), {{"EN.rar", content, false, true}});
    std::string bytes = readFile(dir.file("stored.zip"));
    size_t at = bytes.find(content);
    ASSERT_NE(at, std::string::npos) << "the entry was not stored";
    ASSERT_TRUE(ZipArchive::extract(dir.file("stored.zip"), dir.file("good")));
    bytes[at + 50] = static_cast<char>(bytes[at + 50] ^ 0x01);
    testing_support::writeFile(dir.file("flipped.zip"), bytes);

    const std::string dest = dir.file("out");
    platform::ZipResult r = ZipArchive::extract(dir.file("flipped.zip"), dest);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("damaged"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("CRC"), std::string::npos) << r.error;
    EXPECT_TRUE(filesIn(dest).empty());
}

// Links planted in the data folder, where the bank or its temporary file
// will be written, pointing at a file outside: the file outside is never
// written, the link is replaced by the bank, and a warning says so.
TEST(ZipArchive, LinksWhereFilesGoAreRemovedNotFollowed) {
    for (const char* linkName : {"EN.rar", "EN.rar.part"}) {
        SCOPED_TRACE(linkName);
        TempDir dir;
        testing_support::LogCapture log;
        testing_support::writeFile(dir.file("outside.txt"), "not the game's");
        fs::create_directories(dir.file("data"));
        fs::create_symlink(dir.file("outside.txt"), dir.file(std::string("data/") + linkName));
        makeZip(dir.file("EN.zip"), {{"EN.rar", "database"}});
        platform::ZipResult r = ZipArchive::extract(dir.file("EN.zip"), dir.file("data"));
        ASSERT_TRUE(r) << r.error;
        EXPECT_EQ(readFile(dir.file("outside.txt")), "not the game's");
        EXPECT_FALSE(fs::is_symlink(dir.file("data/EN.rar")));
        EXPECT_EQ(readFile(dir.file("data/EN.rar")), "database");
        if (std::string(linkName) == "EN.rar") {
            EXPECT_TRUE(log.contains(engine::LogChannel::Warning, "symbolic link"));
        }
    }
}

TEST(ZipArchive, ReadsOneEntryIntoMemory) {
    TempDir dir;
    makeZip(dir.file("pkg.zip"), {{"assets/EN.zip", "archive bytes"}, {"other", "o"}});
    auto entry = ZipArchive::readEntry(dir.file("pkg.zip"), "assets/EN.zip");
    ASSERT_TRUE(entry) << entry.error();
    EXPECT_EQ(std::string(entry.value().begin(), entry.value().end()), "archive bytes");

    auto missing = ZipArchive::readEntry(dir.file("pkg.zip"), "assets/FR.zip");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error().find("holds no entry assets/FR.zip"), std::string::npos) << missing.error();
    EXPECT_FALSE(ZipArchive::readEntry(dir.file("none.zip"), "x"));
}

TEST(ZipArchive, WriterMakesAnArchiveTheReaderTakes) {
    TempDir dir;
    testing_support::writeFile(dir.file("src.bin"), std::string("\0\1\2", 3));
    ZipWriter w(dir.file("deep/out.zip"));
    w.addFile("EN.rar", dir.file("src.bin"));
    w.addBytes("notes/a.txt", {'h', 'i'});
    ASSERT_TRUE(w.commit());
    auto names = ZipArchive::entryNames(dir.file("deep/out.zip"));
    ASSERT_TRUE(names);
    EXPECT_EQ(names.value(), (std::vector<std::string>{"EN.rar", "notes/a.txt"}));
    ASSERT_TRUE(ZipArchive::extract(dir.file("deep/out.zip"), dir.file("x")));
    EXPECT_EQ(readFile(dir.file("x/EN.rar")), std::string("\0\1\2", 3));

    ZipWriter broken(dir.file("b.zip"));
    broken.addFile("a", dir.file("no-such-file"));
    platform::ZipResult r = broken.commit();
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("no-such-file"), std::string::npos);
    EXPECT_FALSE(fileExists(dir.file("b.zip")));
}

TEST(ZipArchive, UnsafeNameReasons) {
    const std::pair<std::string, bool> names[] = {
        {"EN.rar", true},   {"a/b/c.txt", true}, {"..a", true},      {"a..b/c", true}, {"./a", true},
        {"", false},        {"..", false},       {"a/..", false},    {"/a", false},    {"c:/a", false},
        {"a\\..\\b", false},
    };
    for (const auto& [name, safe] : names) EXPECT_EQ(ZipArchive::unsafeNameReason(name).empty(), safe) << name;
}
