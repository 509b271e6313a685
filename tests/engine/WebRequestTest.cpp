/*
 * Checks web requests against local files, entries of zip archives and a small HTTP server run by
 * the test itself. A request is started with get or getTexture, is carried on by waitBlocking,
 * pollAll or a step of the world, and is then asked for its result or its error. The limits are
 * covered too: size cap, timeout, redirects and unsupported addresses. The count of active
 * requests belongs to the class and not to a world, so the tests that read it expect it to fall
 * back to zero once requests finish, are aborted or are dropped.
 */
#include "engine/WebRequest.h"

#include <gtest/gtest.h>
#include <zip.h>

#include "engine/World.h"
#include "support/LocalHttpServer.h"
#include "support/TempDir.h"

using engine::WebRequest;
using engine::WebRequestOptions;
using testing_support::LocalHttpServer;
using testing_support::TempDir;

namespace {

// libzip does not copy the buffer given to zip_source_buffer and reads it only in zip_close, so
// content must live until then. An existing archive at the path is replaced. The ASSERT macros
// need a function that returns void, and a failing one leaves this helper, not the calling test.
void makeZip(const std::string& path, const std::string& entry, const std::string& content) {
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    zip_source_t* src = zip_source_buffer(z, content.data(), content.size(), 0);
    ASSERT_GE(zip_file_add(z, entry.c_str(), src, 0), 0);
    ASSERT_EQ(zip_close(z), 0);
}

// Width and height differ so that a swap of the two would show. The pixels take 2 x 3 x 4 = 24
// bytes, four for each pixel.
std::vector<uint8_t> tinyPng() {
    engine::Sprite s;
    s.name = "dot";
    s.width = 2;
    s.height = 3;
    s.pixels.assign(2 * 3 * 4, 200);
    return engine::encodePng(s);
}

WebRequestOptions cappedAt(size_t bytes) {
    WebRequestOptions o;
    o.maxBytes = bytes;
    return o;
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(WebRequest, ReadsLocalFilesAsTextBytesAndPictures) {
    TempDir dir;
    // The blank in the file name checks that fileUrl and get agree on how to write it. The
    // accented letter takes two bytes in UTF-8, so five letters make the six bytes expected below.
    testing_support::writeFile(dir.file("a file.txt"), "h\xc3\xa9llo");
    testing_support::writeFile(dir.file("dot.png"), tinyPng());

    WebRequest text = WebRequest::get(WebRequest::fileUrl(dir.file("a file.txt")));
    text.waitBlocking();
    ASSERT_TRUE(text.ok()) << text.error();
    EXPECT_EQ(text.text(), "h\xc3\xa9llo");
    EXPECT_EQ(text.bytes().size(), 6u);
    // No HTTP answer is involved in reading a file, so the status stays 0.
    EXPECT_EQ(text.statusCode(), 0);

    WebRequest picture = WebRequest::getTexture(WebRequest::fileUrl(dir.file("dot.png")));
    picture.waitBlocking();
    ASSERT_TRUE(picture.ok()) << picture.error();
    ASSERT_NE(picture.texture(), nullptr);
    EXPECT_EQ(picture.texture()->width, 2);
    EXPECT_EQ(picture.texture()->height, 3);

    // The file itself can be read; it is the decoding that fails, and that must fail the whole
    // request and leave no texture.
    WebRequest notPicture = WebRequest::getTexture(WebRequest::fileUrl(dir.file("a file.txt")));
    notPicture.waitBlocking();
    EXPECT_FALSE(notPicture.ok());
    EXPECT_TRUE(has(notPicture.error(), "not a picture")) << notPicture.error();
    EXPECT_EQ(notPicture.texture(), nullptr);

    WebRequest missing = WebRequest::get(WebRequest::fileUrl(dir.file("missing.txt")));
    missing.waitBlocking();
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(has(missing.error(), "missing.txt")) << missing.error();
}

TEST(WebRequest, ReadsAnEntryOfThePackagedArchive) {
    TempDir dir;
    const std::string pkg = dir.file("trivia.apk.zip");
    makeZip(pkg, "assets/EN.zip", "zip bytes");

    // The address joins the archive's path and the entry's name with "!/".
    WebRequest ok = WebRequest::get("jar:file://" + pkg + "!/assets/EN.zip");
    EXPECT_FALSE(ok.isDone());  // read in the background, on the next poll
    ok.waitBlocking();
    ASSERT_TRUE(ok.ok()) << ok.error();
    EXPECT_EQ(ok.text(), "zip bytes");

    struct Case {
        std::string url;
        const char* reason;
    };
    // In order: an entry that is not there, an archive that is not there, an address without the
    // "!/" separator, and an entry that exists but exceeds its cap.
    const Case cases[] = {
        {"jar:file://" + pkg + "!/assets/FR.zip", "holds no entry assets/FR.zip"},
        {"jar:file://" + dir.file("none.apk") + "!/assets/EN.zip", "cannot be opened"},
        {"jar:file://" + pkg, "\"!/\""},
        {"jar:file://" + pkg + "!/assets/EN.zip", "larger than the cap of 4 bytes"},
    };
    for (const Case& c : cases) {
        // Only the last reason contains "cap", so only that request gets the limit of 4 bytes,
        // which the 9 bytes of "zip bytes" exceed. The others run with the default options.
        WebRequest r = WebRequest::get(c.url, std::string(c.reason).find("cap") != std::string::npos
                                                  ? cappedAt(4)
                                                  : WebRequestOptions{});
        r.waitBlocking();
        EXPECT_FALSE(r.ok()) << c.url;
        EXPECT_TRUE(has(r.error(), c.reason)) << r.error();
        EXPECT_TRUE(r.bytes().empty());
    }
}

TEST(WebRequest, TheWorldAdvancesRequestsEveryFrame) {
    TempDir dir;
    const std::string pkg = dir.file("p.zip");
    makeZip(pkg, "assets/x.txt", "through the frame");
    engine::World world;
    WebRequest r = WebRequest::get("jar:file://" + pkg + "!/assets/x.txt");
    EXPECT_FALSE(r.isDone());
    // The request was made without naming the world, yet a single step is enough to finish it.
    world.step(1.0 / 60);
    ASSERT_TRUE(r.isDone());
    EXPECT_EQ(r.text(), "through the frame");
    // A finished request no longer counts as active, although r still exists.
    EXPECT_EQ(WebRequest::activeCount(), 0u);
}

TEST(WebRequest, HttpAnswersStatusAndBody) {
    LocalHttpServer server;
    server.on("/ok", {200, "hello", {}, true, false});
    server.on("/gone", {404, "no such page", {}, true, false});

    WebRequest ok = WebRequest::get(server.url("/ok"));
    ok.waitBlocking();
    ASSERT_TRUE(ok.ok()) << ok.error();
    EXPECT_EQ(ok.statusCode(), 200);
    EXPECT_EQ(ok.text(), "hello");

    WebRequest gone = WebRequest::get(server.url("/gone"));
    gone.waitBlocking();
    EXPECT_FALSE(gone.ok());
    EXPECT_EQ(gone.statusCode(), 404);
    EXPECT_TRUE(has(gone.error(), "HTTP status 404")) << gone.error();
    // An error status fails the request but keeps the body the server sent, unlike a response over
    // the cap, which leaves no bytes.
    EXPECT_EQ(gone.text(), "no such page");
}

TEST(WebRequest, ResponseOverTheCapFailsInsteadOfBeingCut) {
    LocalHttpServer server;
    const std::string big(64 * 1024, 'x');
    // Both paths send the same 65536 bytes and differ only in the fourth value, so the cap has to
    // hold whether or not the size is known beforehand.
    server.on("/announced", {200, big, {}, true, false});
    server.on("/unannounced", {200, big, {}, false, false});
    // Exactly as long as the cap: 1000 bytes are still accepted, so only a larger body fails.
    server.on("/fits", {200, std::string(1000, 'y'), {}, false, false});
    for (const char* path : {"/announced", "/unannounced"}) {
        WebRequest r = WebRequest::get(server.url(path), cappedAt(1000));
        r.waitBlocking();
        EXPECT_FALSE(r.ok()) << path;
        EXPECT_TRUE(has(r.error(), "larger than the cap of 1000 bytes")) << r.error();
        // The first 1000 bytes are not handed out either, so a caller cannot mistake a cut body
        // for a whole one.
        EXPECT_TRUE(r.bytes().empty()) << path;
    }
    WebRequest fits = WebRequest::get(server.url("/fits"), cappedAt(1000));
    fits.waitBlocking();
    ASSERT_TRUE(fits.ok()) << fits.error();
    EXPECT_EQ(fits.bytes().size(), 1000u);
}

TEST(WebRequest, SilentServerTimesOut) {
    LocalHttpServer server;
    LocalHttpServer::Response silent;
    // The server leaves this request without an answer, so only the timeout can end the wait.
    silent.hang = true;
    server.on("/silent", silent);
    WebRequestOptions o;
    o.timeoutSeconds = 0.2;
    WebRequest r = WebRequest::get(server.url("/silent"), o);
    r.waitBlocking();
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(has(r.error(), "timed out after 0.2 s")) << r.error();
}

TEST(WebRequest, RedirectsNeverLeadIntoLocalFiles) {
    TempDir dir;
    testing_support::writeFile(dir.file("secret.txt"), "secret");
    LocalHttpServer server;
    // The target file exists and could be read through a direct file address, so the failure must
    // come from the redirect.
    server.on("/to-file", {302, "", {{"Location", WebRequest::fileUrl(dir.file("secret.txt"))}}, true, false});
    server.on("/to-web", {302, "", {{"Location", server.url("/target")}}, true, false});
    server.on("/target", {200, "arrived", {}, true, false});

    WebRequest file = WebRequest::get(server.url("/to-file"));
    file.waitBlocking();
    EXPECT_FALSE(file.ok());
    EXPECT_NE(file.text(), "secret");

    // An ordinary redirect is still followed, which shows that the first request was not refused
    // merely for being redirected.
    WebRequest web = WebRequest::get(server.url("/to-web"));
    web.waitBlocking();
    ASSERT_TRUE(web.ok()) << web.error();
    EXPECT_EQ(web.text(), "arrived");
}

TEST(WebRequest, UnsupportedAddressesFailAtOnce) {
    // An empty address, two foreign schemes, a bare path without a scheme, and a jar address that
    // does not point to a file.
    for (const char* url : {"", "ftp://example.com/x", "gopher://x", "/etc/hosts", "jar:http://x!/y"}) {
        WebRequest r = WebRequest::get(url);
        // Done without any poll, so a caller that loops until isDone() does not hang on a bad
        // address.
        EXPECT_TRUE(r.isDone()) << url;
        EXPECT_FALSE(r.ok()) << url;
        EXPECT_FALSE(r.error().empty()) << url;
    }
    WebRequest none;
    EXPECT_TRUE(none.isDone());
    EXPECT_FALSE(none.ok());
}

TEST(WebRequest, DroppingARequestCancelsIt) {
    LocalHttpServer server;
    LocalHttpServer::Response silent;
    silent.hang = true;
    server.on("/silent", silent);
    {
        WebRequest r = WebRequest::get(server.url("/silent"));
        WebRequest::pollAll();
        EXPECT_EQ(WebRequest::activeCount(), 1u);
        // Moving hands over the running request and starts no second one, so the count stays at 1.
        WebRequest moved = std::move(r);
        EXPECT_EQ(WebRequest::activeCount(), 1u);
        // Takes effect at once: done, with an error and off the active list, without another poll.
        moved.abort();
        EXPECT_TRUE(moved.isDone());
        EXPECT_TRUE(has(moved.error(), "aborted"));
        EXPECT_EQ(WebRequest::activeCount(), 0u);
        // Left running on purpose: the end of the block destroys it, and the count after the block
        // must be 0 without an abort.
        WebRequest again = WebRequest::get(server.url("/silent"));
        EXPECT_EQ(WebRequest::activeCount(), 1u);
    }
    EXPECT_EQ(WebRequest::activeCount(), 0u);
}
