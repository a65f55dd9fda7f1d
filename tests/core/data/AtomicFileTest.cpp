/*
 * Tests the atomic file writer. WriteFileAtomically must replace a target reached through links
 * while keeping each link, and must write into a named pipe rather than replace it.
 * WriteTargetProblem must name a bad target before anything is written. SameReplacedFile and the
 * identity helpers compare targets across spellings, links and open descriptors, and StagedFile
 * holds new contents beside the target until Commit. Each test works inside a TempFolder, whose
 * Path and Write build paths and files and whose Read returns a file's contents.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DataTestSupport.h"
#include "data/AtomicFile.h"

using namespace korvelan;
namespace fs = std::filesystem;

// Links stay links, followed through a chain; a link to nothing yet creates its target.
TEST(AtomicFile, LinksAreFollowedAndKept) {
  TempFolder folder;
  folder.Write("file.txt", "old\n");
  // The first link is relative and resolves inside the folder, while the second points at the
  // first by absolute path, giving a two-step chain.
  fs::create_symlink("file.txt", folder.Path("first"));
  fs::create_symlink(folder.Path("first"), folder.Path("second"));
  // The link's target does not exist yet, so the write must create later.txt rather than replace
  // the link.
  fs::create_symlink("later.txt", folder.Path("dangling"));
  ASSERT_EQ(WriteFileAtomically(folder.Path("second"), "new\n"), "");
  ASSERT_EQ(WriteFileAtomically(folder.Path("dangling"), "made\n"), "");
  EXPECT_TRUE(fs::is_symlink(folder.Path("first")));
  EXPECT_TRUE(fs::is_symlink(folder.Path("second")));
  EXPECT_TRUE(fs::is_symlink(folder.Path("dangling")));
  EXPECT_EQ(TempFolder::Read(folder.Path("file.txt")), "new\n");
  EXPECT_EQ(TempFolder::Read(folder.Path("later.txt")), "made\n");
}

TEST(AtomicFile, APipeIsWrittenThroughNotReplaced) {
  TempFolder folder;
  const std::string fifo = folder.Path("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The reader is opened first and nonblocking, so this open returns at once and the write that
  // follows has a reader to go to.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(WriteFileAtomically(fifo, "through\n"), "");
  char buffer[64] = {};
  // Eight bytes, the length of "through\n", must arrive in one read.
  EXPECT_EQ(::read(reader, buffer, sizeof buffer), 8);
  ::close(reader);
  EXPECT_EQ(std::string(buffer), "through\n");
  EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST(AtomicFile, ProblemsAreNamedBeforeWriting) {
  TempFolder folder;
  const std::string plain = folder.Write("plain.txt", "x\n");
  // An empty expected problem means the path can be written: a new name in an existing folder or
  // an existing plain file.
  const std::pair<std::string, std::string> cases[] = {
      {folder.Path("new.txt"), ""},
      {plain, ""},
      {folder.Path("no/new.txt"), "No such directory [" + folder.Path("no") + "]"},
      {plain + "/new.txt", "[" + plain + "] is not a folder"},
      {folder.Path(""), "it is a folder"},
  };
  for (const auto& [path, problem] : cases) {
    EXPECT_EQ(WriteTargetProblem(path), problem) << path;
    if (!problem.empty()) {
      // A failing write reports the target in brackets followed by the same problem text.
      EXPECT_EQ(WriteFileAtomically(path, "y"), "Error writing file [" + path + "]: " + problem);
    }
  }
  // None of the failed writes may have touched the existing file.
  EXPECT_EQ(TempFolder::Read(plain), "x\n");
}

TEST(AtomicFile, SameReplacedFileSeesThroughSpellingAndLinks) {
  TempFolder folder;
  folder.Write("a.txt", "x\n");
  fs::create_symlink("a.txt", folder.Path("link"));
  fs::create_symlink("new.txt", folder.Path("newlink"));
  EXPECT_TRUE(SameReplacedFile(folder.Path("a.txt"), folder.Path("./a.txt")));
  EXPECT_TRUE(SameReplacedFile(folder.Path("a.txt"), folder.Path("link")));
  // A link to a file not yet made still counts as the same replaced file as that file's own name.
  EXPECT_TRUE(SameReplacedFile(folder.Path("new.txt"), folder.Path("newlink")));
  EXPECT_FALSE(SameReplacedFile(folder.Path("a.txt"), folder.Path("b.txt")));
  const std::string fifo = folder.Path("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(SameReplacedFile(fifo, fifo));  // a pipe is added to, not replaced
}

// A staged file waits beside its target until it is committed, under a name no
// longer than the longest the folder takes; one never committed leaves nothing.
TEST(AtomicFile, StagedFilesWaitForTheirCommit) {
  TempFolder folder;
  // A 255-character name tests that the staged file's name beside it stays within that length.
  const std::string longest = folder.Write(std::string(255, 'x'), "old\n");
  {
    StagedFile staged(longest);
    ASSERT_EQ(staged.Problem(), "");
    ASSERT_EQ(staged.Write("new\n"), "");
    EXPECT_EQ(TempFolder::Read(longest), "old\n");
    size_t names = 0;
    for (const auto& entry : fs::directory_iterator(folder.Path(""))) {
      ++names;
      EXPECT_LE(entry.path().filename().string().size(), 255u);
    }
    // Only the target and its staged copy are present before the commit.
    EXPECT_EQ(names, 2u);
    ASSERT_EQ(staged.Commit(), "");
  }
  EXPECT_EQ(TempFolder::Read(longest), "new\n");
  {
    StagedFile dropped(longest);
    ASSERT_EQ(dropped.Write("never\n"), "");
  }
  EXPECT_EQ(TempFolder::Read(longest), "new\n");
  // A staged file dropped without Commit is removed when it goes out of scope, leaving only the
  // target.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path("")), fs::directory_iterator()), 1);
  const std::string tooLong = folder.Path(std::string(256, 'x'));
  EXPECT_EQ(WriteTargetProblem(tooLong), "File name too long");
  EXPECT_EQ(StagedFile(tooLong).Problem(), "File name too long");
}

TEST(AtomicFile, IdentitiesSeeThroughLinksToOpenFiles) {
  TempFolder folder;
  const std::string file = folder.Write("a.txt", "x\n");
  fs::create_symlink("a.txt", folder.Path("link"));
  const int fd = ::open(file.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  // On Linux this path is a link to whatever the descriptor has open.
  const std::string open = "/proc/self/fd/" + std::to_string(fd);
  EXPECT_EQ(IdentityOfFile(folder.Path("link")), IdentityOfFile(file));
  EXPECT_EQ(IdentityOfDescriptor(fd), IdentityOfFile(file));
  const WriteTargetFacts throughTable = DescribeWriteTarget(open);
  // A path through the open-file table is flagged rather than replaced, though its identity is
  // still that of the file behind it.
  EXPECT_FALSE(throughTable.replaced);
  EXPECT_TRUE(throughTable.openFileLink);
  EXPECT_EQ(throughTable.identity, IdentityOfFile(file));
  ::close(fd);
  const WriteTargetFacts linked = DescribeWriteTarget(folder.Path("link"));
  EXPECT_TRUE(linked.replaced);
  EXPECT_FALSE(linked.characterDevice);
  EXPECT_EQ(linked.identity, IdentityOfFile(file));
  // A target that does not exist yet has no identity.
  EXPECT_FALSE(DescribeWriteTarget(folder.Path("new.txt")).identity);
  EXPECT_FALSE(IdentityOfFile(folder.Path("new.txt")));
}
