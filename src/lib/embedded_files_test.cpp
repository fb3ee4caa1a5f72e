/*
 * Compares the table built into the program with the fixture folder on disk, then checks lookup,
 * media types and failures. Most tests build a table from `embeddedEntries()`, so their expected
 * keys depend on the fixture's contents. The last two make up entries of their own to reach states
 * the fixture does not have: a table without a start page, and a stream that does not unpack.
 */
#include "embedded_files.h"

#include <set>

#include "test_support.h"

namespace korvant {
namespace {

using testing_support::readFile;

const std::string kFixture = KORVANT_FIXTURE_DIST;

TEST(EmbeddedFilesTest, HoldsEveryFileUnpackedToItsOriginalBytes) {
  const EmbeddedFileTable table(embeddedEntries());
  size_t onDisk = 0;
  for (const auto& item : std::filesystem::recursive_directory_iterator(kFixture)) {
    if (!item.is_regular_file()) continue;
    ++onDisk;
    // Keys start with a slash and use forward slashes on each platform, which `generic_string`
    // provides.
    const std::string key = "/" + std::filesystem::relative(item.path(), kFixture).generic_string();
    const EmbeddedEntry* entry = table.find(key);
    ASSERT_NE(entry, nullptr) << key;
    auto body = unpack(*entry);
    ASSERT_TRUE(body.ok()) << body.error();
    EXPECT_EQ(*body, readFile(item.path())) << key;
  }
  // The loop shows that each file on disk has an entry; equal counts then show that the table
  // holds nothing more.
  EXPECT_EQ(table.entries().size(), onDisk);
  EXPECT_EQ(table.find("/INDEX.HTML"), nullptr);  // keys are case-sensitive
}

TEST(EmbeddedFilesTest, TheThreeIconsShareOneStoredContent) {
  const EmbeddedFileTable table(embeddedEntries());
  // The set collects data addresses, not contents, so a size of 1 means the three entries point at
  // the very same stream.
  std::set<const unsigned char*> streams;
  for (const char* key : {"/favicon.png", "/icon-192.png", "/icon-512.png"}) streams.insert(table.find(key)->data);
  EXPECT_EQ(streams.size(), 1u);
}

TEST(EmbeddedFilesTest, AnswersInTheLookupOrder) {
  const EmbeddedFileTable table(embeddedEntries());
  // Rows cover each lookup step: an exact key, the added ".html", the added "/index.html" and the
  // fallback to the start page. Escapes are decoded before the lookup, including %2F to a slash.
  // Dot segments are not resolved, so "/../index.html" matches no key and reaches the start page
  // only through the fallback, as does a path whose letter case differs.
  const std::pair<const char*, const char*> cases[] = {
      {"/", "/index.html"},
      {"", "/index.html"},
      {"/index.html", "/index.html"},
      {"/assets/app.js", "/assets/app.js"},
      {"/assets/app.js/", "/assets/app.js"},          // trailing slash dropped
      {"/korvant-web/assets/app.js", "/index.html"},  // no such key: the start page
      {"/about", "/about.html"},
      {"/docs", "/docs/index.html"},
      {"/docs/", "/docs/index.html"},
      {"/with%20space.json", "/with space.json"},
      {"/%61ssets/%61pp.js", "/assets/app.js"},
      {"/with%2", "/index.html"},  // a broken escape stays as written
      {"/assets%2Fapp.js", "/assets/app.js"},
      {"/Assets/App.js", "/index.html"},
      {"/../index.html", "/index.html"},
  };
  for (const auto& [path, key] : cases) {
    const auto answer = table.answer(path);
    ASSERT_TRUE(answer.ok()) << path;
    EXPECT_EQ(answer->key, key) << path;
    // The body is compared with the file named by the answering key, not by the request path.
    EXPECT_EQ(answer->body, readFile(kFixture + key)) << path;
  }
}

TEST(EmbeddedFilesTest, MediaTypesFollowTheAnsweringFile) {
  const EmbeddedFileTable table(embeddedEntries());
  const std::pair<const char*, const char*> cases[] = {
      {"/", "text/html"},
      {"/assets/app.js", "text/javascript"},
      {"/assets/style.css", "text/css"},
      {"/manifest.json", "application/json"},
      {"/icon-512.png", "image/png"},
      {"/bg.jpg", "image/jpeg"},
      {"/logo.svg", "image/svg+xml"},
      {"/sprite", "image/svg+xml"},                 // from the content
      {"/korvant-web/assets/app.js", "text/html"},  // the start page answered
  };
  for (const auto& [path, type] : cases) EXPECT_EQ(table.answer(path)->mediaType, type) << path;

  // "/x" has no extension, so these calls are decided by the content: binary signatures, then text
  // after leading whitespace and without regard to letter case.
  EXPECT_EQ(mediaType("/x", "\x89PNG\r\n\x1a\n...."), "image/png");
  EXPECT_EQ(mediaType("/x", "\xff\xd8\xff\xe0"), "image/jpeg");
  EXPECT_EQ(mediaType("/x", "  <!DOCTYPE HTML><p>"), "text/html");
  EXPECT_EQ(mediaType("/x", "[1]"), "application/json");
  EXPECT_EQ(mediaType("/x", "\x00\x01"), "application/octet-stream");
  // The content matches none of the sniffed forms, so this type can only come from the extension.
  EXPECT_EQ(mediaType("/assets/emoji-0a1b.woff2", "wOF2"), "font/woff2");
}

TEST(EmbeddedFilesTest, WithoutAStartPageTheErrorNamesThePath) {
  // Borrows a real stream and its sizes under another key, so that unpacking works while the table
  // lacks "/index.html".
  const EmbeddedEntry only[] = {
      {"/a.js", embeddedEntries()[0].data, embeddedEntries()[0].size, embeddedEntries()[0].unpackedSize}};
  const EmbeddedFileTable table(only);
  EXPECT_TRUE(table.answer("/a.js").ok());
  // All four candidates miss here, since the last of them is the absent start page.
  const auto missing = table.answer("/nothing/here");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error(), "no built-in file answers the path \"/nothing/here\"");
}

TEST(EmbeddedFilesTest, DamagedContentIsAnErrorNotGarbage) {
  const unsigned char junk[] = {1, 2, 3, 4};
  const EmbeddedEntry damaged{"/index.html", junk, sizeof junk, 10};
  EXPECT_FALSE(unpack(damaged).ok());
}

}  // namespace
}  // namespace korvant
