/*
 * Exercises writing a document to the temporary folder and opening it, using real files. A
 * TemporaryFolder points TMPDIR at a private directory, so the code under test writes there and
 * the test inspects the result, while a RecordingLauncher notes each path it is asked to open.
 * SpawnLauncher runs against a small shell script that writes down its arguments. The expected
 * error texts carry Linux numbers and wording.
 */
#include "open_pdf.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "os_error.h"
#include "test_support.h"

namespace korvant {
namespace {

using testing_support::readFile;
using testing_support::RecordingLauncher;
using testing_support::TemporaryFolder;
namespace fs = std::filesystem;

TEST(PdfFileNameTest, KeepsTheLastComponentAndEndsInPdf) {
  // Only '/' separates components, so the backslash in "a\\b.pdf" stays. "dir/" leaves an empty
  // last component, which becomes ".pdf", and ".." becomes the ordinary name "...pdf" instead of
  // climbing a folder.
  const std::pair<const char*, const char*> cases[] = {
      {"Drawing.PDF", "Drawing.PDF"},
      {"drawing", "drawing.pdf"},
      {"scan.png", "scan.png.pdf"},
      {"pdf", "pdf.pdf"},
      {"", ".pdf"},
      {".pdf", ".pdf"},
      {"x.PdF", "x.PdF"},
      {"../../etc/x.pdf", "x.pdf"},
      {"/etc/passwd/x.pdf", "x.pdf"},
      {"dir/", ".pdf"},
      {"..", "...pdf"},
      {"a\\b.pdf", "a\\b.pdf"},
      {"креслення", "креслення.pdf"},
      {"-rf", "-rf.pdf"},
  };
  for (const auto& [given, expected] : cases) EXPECT_EQ(pdfFileName(given), expected) << given;
}

TEST(OsErrorTest, ReadsLikeTheSystemWithItsNumber) {
  EXPECT_EQ(osErrorText(EACCES), "Permission denied (os error 13)");
  EXPECT_EQ(osErrorText(ENOENT), "No such file or directory (os error 2)");
}

TEST(TemporaryFolderTest, PrefersTmpdirAndStaysAbsolute) {
  // Its destructor puts TMPDIR back, so the changes below do not reach later tests.
  TemporaryFolder folder;
  EXPECT_EQ(temporaryFolder(), folder.path().string());
  setenv("TMPDIR", "", 1);
  EXPECT_EQ(temporaryFolder(), "/tmp");
  unsetenv("TMPDIR");
  EXPECT_EQ(temporaryFolder(), "/tmp");
  // Made absolute, the result starts with '/', the form SpawnLauncher::open requires.
  setenv("TMPDIR", "-relative", 1);
  EXPECT_EQ(temporaryFolder(), (fs::current_path() / "-relative").string());
}

TEST(OpenPdfTest, WritesTheBytesIntoTheTemporaryFolderAndOpensThem) {
  TemporaryFolder folder;
  RecordingLauncher launcher;
  // The zero byte and 255 would expose code that handled the content as text or as a C string.
  const std::vector<uint8_t> bytes = {'%', 'P', 'D', 'F', 0, 255, '\n'};
  // The mask decides the new file's mode, so it is fixed for the call and restored before an
  // assertion can leave the test.
  const mode_t oldMask = umask(022);
  const auto result = openPdfFromBytes(bytes, "../../elsewhere/Drawing", launcher);
  umask(oldMask);

  ASSERT_TRUE(result.ok()) << result.error();
  const fs::path written = folder.path() / "Drawing.pdf";
  // Listing the whole folder shows that "../../elsewhere/" was dropped and no second file was left
  // behind.
  EXPECT_EQ(folder.names(), std::vector<std::string>{"Drawing.pdf"});
  EXPECT_EQ(readFile(written), std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(launcher.opened, std::vector<std::string>{written.string()});
  struct stat info {};
  ASSERT_EQ(stat(written.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);  // 0666 less the mask
}

TEST(OpenPdfTest, SecondCallOverwritesAndEmptyBytesGiveAnEmptyFile) {
  TemporaryFolder folder;
  RecordingLauncher launcher;
  // The long first write matters: without truncation the second would leave "b" followed by 999
  // old bytes.
  ASSERT_TRUE(openPdfFromBytes(std::vector<uint8_t>(1000, 'a'), "same.pdf", launcher).ok());
  ASSERT_TRUE(openPdfFromBytes({'b'}, "same.pdf", launcher).ok());
  EXPECT_EQ(readFile(folder.path() / "same.pdf"), "b");
  ASSERT_TRUE(openPdfFromBytes({}, "same.pdf", launcher).ok());
  EXPECT_EQ(readFile(folder.path() / "same.pdf"), "");
  EXPECT_EQ(launcher.opened.size(), 3u);
}

TEST(OpenPdfTest, DoesNotFollowAPlantedSymbolicLink) {
  TemporaryFolder folder;
  const fs::path victim = folder.path() / "victim.txt";
  std::ofstream(victim) << "keep me";
  fs::create_symlink(victim, folder.path() / "trap.pdf");
  RecordingLauncher launcher;

  const auto result = openPdfFromBytes({'x'}, "trap.pdf", launcher);
  ASSERT_FALSE(result.ok());
  // O_NOFOLLOW makes open fail with ELOOP when the last component is a link, before anything is
  // truncated.
  EXPECT_EQ(result.error(), osErrorText(ELOOP));
  EXPECT_EQ(readFile(victim), "keep me");
  EXPECT_TRUE(launcher.opened.empty());
}

TEST(OpenPdfTest, ReportsSystemErrorsAndStartsNoViewer) {
  RecordingLauncher launcher;
  {
    TemporaryFolder folder;
    // This folder is never created, and open creates files but no directories, hence ENOENT.
    setenv("TMPDIR", (folder.path() / "missing").c_str(), 1);
    const auto result = openPdfFromBytes({'x'}, "a.pdf", launcher);
    EXPECT_EQ(result.ok() ? "" : result.error(), "No such file or directory (os error 2)");
  }
  if (geteuid() != 0) {  // root writes into read-only folders regardless
    TemporaryFolder folder;
    // Without write permission no entry can be added. The fixture's destructor restores the
    // owner's rights before it deletes the folder.
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
    const auto result = openPdfFromBytes({'x'}, "a.pdf", launcher);
    EXPECT_EQ(result.ok() ? "" : result.error(), "Permission denied (os error 13)");
  }
  {
    TemporaryFolder folder;
    // With ".pdf" the name is 304 bytes, over the 255 that common Linux file systems allow.
    const auto result = openPdfFromBytes({'x'}, std::string(300, 'n'), launcher);
    EXPECT_EQ(result.ok() ? "" : result.error(), "File name too long (os error 36)");
  }
  EXPECT_TRUE(launcher.opened.empty());
}

TEST(OpenPdfTest, ALauncherFailureLeavesTheFileWritten) {
  TemporaryFolder folder;
  RecordingLauncher launcher;
  // Launching is the last step, so its error comes back when the file is already complete.
  launcher.fail = true;
  EXPECT_FALSE(openPdfFromBytes({'x'}, "kept", launcher).ok());
  EXPECT_EQ(readFile(folder.path() / "kept.pdf"), "x");
}

TEST(SpawnLauncherTest, StartsTheProgramWithThePathAndHandsOverTheChild) {
  TemporaryFolder folder;
  const fs::path record = folder.path() / "args";
  const fs::path program = folder.path() / "fake-viewer";
  // The script prints the argument count, then each argument, with '|' after each. A path split at
  // its space would give "2|/tmp/a|b.pdf|".
  std::ofstream(program) << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << record.string() << "'\n";
  fs::permissions(program, fs::perms::owner_all);

  pid_t adopted = 0;
  SpawnLauncher launcher(program.string(), [&](pid_t pid) { adopted = pid; });
  ASSERT_TRUE(launcher.open("/tmp/a b.pdf").ok());
  ASSERT_GT(adopted, 0);
  int status = 0;
  // Waiting also guarantees that the script has finished writing before the record is read.
  ASSERT_EQ(waitpid(adopted, &status, 0), adopted);  // the adopter reaps
  EXPECT_EQ(readFile(record), "1|/tmp/a b.pdf|");

  // A name without a slash is searched for along PATH. The callback fails the test if a pid is
  // handed over although nothing started.
  SpawnLauncher missing("korvant-no-such-viewer", [](pid_t) { FAIL() << "nothing should start"; });
  const auto result = missing.open("/tmp/a.pdf");
  EXPECT_EQ(result.ok() ? "" : result.error(), "No such file or directory (os error 2)");
  EXPECT_FALSE(launcher.open("-a.pdf").ok());  // never a path that reads as an option
}

}  // namespace
}  // namespace korvant
