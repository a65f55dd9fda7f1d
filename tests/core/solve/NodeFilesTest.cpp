/*
 * Tests reading and writing the per-node text files. 'F' files hold one site status per node, 'N'
 * files hold a located mark, assigned facility and distance per node, and an 'I' read takes the
 * located marks of such a file as the initial solution. FourNodes gives a small model whose
 * written text is checked field by field. The failure tests check that a bad file gives exactly
 * one warning and one beep and leaves the model unchanged.
 */
#include <gtest/gtest.h>

#include "../data/DataTestSupport.h"
#include "solve/NodeFiles.h"

using namespace korvelan;

namespace {

// Node 1 is required, node 3 excluded and nodes 2 and 4 located. Even nodes serve themselves at
// distance 0, and odd nodes go to node 2 at 17 times their number (17 and 51).
ModelState FourNodes() {
  ModelState m;
  SetNodeCount(m, 4);
  m.NumDemandNodes = m.Numbnodes;
  m.Node(1).SiteStatus = StatusRequired;
  m.Node(3).SiteStatus = StatusExcluded;
  m.Node(2).Located = m.Node(4).Located = 1;
  for (int n = 1; n <= 4; ++n) {
    m.Node(n).AssignedFacility = n % 2 == 0 ? n : 2;
    m.Node(n).AssignedDistance = n % 2 == 0 ? 0 : 17 * n;
  }
  m.Node(3).AssignedFacility = 9;  // not a loaded node: written as 0 0
  return m;
}

}  // namespace

TEST(NodeFiles, StatusAndSolutionLayouts) {
  const ModelState m = FourNodes();
  // Each number is right-aligned in ten characters after a first line that holds the node count;
  // statuses are written as 1 required, 0 allowed and -1 excluded.
  EXPECT_EQ(NodeFileText(m, 'F'),
            "         4\n"
            "         1\n"
            "         0\n"
            "        -1\n"
            "         0\n");
  // Node 3's facility 9 is beyond the four nodes, so its distance of 51 is dropped along with the
  // facility.
  EXPECT_EQ(NodeFileText(m, 'N'),
            "         4\n"
            "         0         2        17\n"
            "         1         2         0\n"
            "         0         0         0\n"
            "         1         4         0\n");
}

TEST(NodeFiles, RoundTrips) {
  TempFolder folder;
  ModelState m = FourNodes();
  HeadlessRunHost host;
  ASSERT_TRUE(WriteNodeFile(m, host, 'F', folder.Path("s.FOR")));
  ASSERT_TRUE(WriteNodeFile(m, host, 'N', folder.Path("s.SOL")));
  ModelState back = FourNodes();
  // The statuses are reset first so the read has to restore them, and the 'I' read of the solution
  // file fills InInitialSolution from its located column.
  for (int n = 1; n <= 4; ++n) back.Node(n).SiteStatus = StatusAllowed;
  ASSERT_TRUE(ReadNodeFile(back, host, 'F', folder.Path("s.FOR")));
  ASSERT_TRUE(ReadNodeFile(back, host, 'I', folder.Path("s.SOL")));
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(back.Node(n).SiteStatus, m.Node(n).SiteStatus);
    EXPECT_EQ(back.Node(n).InInitialSolution, m.Node(n).Located);
  }
  EXPECT_TRUE(host.messages.empty());
}

TEST(NodeFiles, NodeCountMismatchChangesNothing) {
  ModelState m;
  SetNodeCount(m, 30);
  std::string text = "        25\n";
  for (int n = 1; n <= 25; ++n) text += "        -1\n";
  HeadlessRunHost host;
  // A count of 25 against 30 loaded nodes refuses the file before any status line is applied.
  EXPECT_FALSE(ReadNodeFileText(m, host, 'F', "old.FOR", text));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].kind, 'W');
  EXPECT_EQ(
      host.messages[0].text,
      "NUMBER OF NODES on FILE <old.FOR>\nIS INCOMPATIBLE WITH THE NUMBER ENTERED BEFORE...FATAL ERROR\n"
      "NODES ON FILE     = 25\nNUMBER OF NODES ENTERED = 30");
  EXPECT_EQ(host.beeps, 1);
  for (int n = 1; n <= 30; ++n) EXPECT_EQ(m.Node(n).SiteStatus, StatusAllowed);
}

// A file that stops early is a damaged file (the notice, then the fault); a value
// the file may not hold is named with its line alone, without advice to delete.
TEST(NodeFiles, AnyBadLineRefusesTheWholeFile) {
  const std::string notice =
      "SERIOUS ERROR READING FILE [f]\nDATA ARE PROBABLY INCORRECTLY STORED IN MEMORY\n"
      "Probable cause is a corruption of the file on the disk\nSuggest you DELETE the file [f]\n"
      "Also suggest you not rely on data that were read\n";
  struct Case {
    char kind;
    const char* text;
    std::string message;
  };
  const Case cases[] = {
      {'F', "3\n1\n-1\n", notice + "File [f] ends before the line of node 3"},
      {'F', "", notice + "File [f] is empty"},
      {'F', "3\n1\n2\n0\n", "File [f], line 3: the status 2 is not -1, 0 or 1"},
      {'F', "3\n1\n0\nx\n", "File [f], line 4: the first number \"x\" is not a whole number"},
      {'I', "3\n1 2 3\n-1 0 0\n0\n", "File [f], line 3: the located mark -1 is not 0 or 1"},
      {'F', "three\n", "File [f], line 1: the node count \"three\" is not a whole number"},
      {'F', "\x89PNG\r\n\x1a\n\0\0", "File [f], line 1: the node count \"?PNG\" is not a whole number"},
  };
  for (const Case& c : cases) {
    ModelState m;
    SetNodeCount(m, 3);
    m.Node(1).SiteStatus = StatusExcluded;
    HeadlessRunHost host;
    EXPECT_FALSE(ReadNodeFileText(m, host, c.kind, "f", c.text));
    ASSERT_EQ(host.messages.size(), 1u) << c.text;
    EXPECT_EQ(host.messages[0].kind, 'W');
    EXPECT_EQ(host.messages[0].text, c.message);
    EXPECT_EQ(host.beeps, 1);
    // Node 1 starts excluded and every file lists a value for it first, so an unchanged node 1
    // shows that nothing was applied before the bad line was found.
    EXPECT_EQ(m.Node(1).SiteStatus, StatusExcluded);
    EXPECT_EQ(m.Node(1).InInitialSolution, 0);
  }
}

// The file is replaced only once the new text is complete, so the notice names
// the cause and does not advise deleting the (intact) old file.
TEST(NodeFiles, WriteFailureShowsTheNoticeWithTheCause) {
  TempFolder folder;
  ModelState m = FourNodes();
  HeadlessRunHost host;
  // The subfolder is never created, so the write cannot open its target.
  const std::string name = folder.Path("missing/x.FOR");
  EXPECT_FALSE(WriteNodeFile(m, host, 'F', name));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].text, "SERIOUS ERROR WRITING FILE [" + name + "]\nNo such directory [" +
                                       folder.Path("missing") + "]\nAny file of that name on the disk was left unchanged");
  EXPECT_EQ(host.beeps, 1);
}

TEST(NodeFiles, AMissingFileOrAFolderIsNamedAsSuchNotAsCorrupt) {
  TempFolder folder;
  const std::string wide = folder.Write("wide.FOR", std::string("\xFF\xFE"
                                                                "4\0\n\0",
                                                                6));
  const std::pair<std::string, std::string> cases[] = {
      {folder.Path("none.FOR"), "File [" + folder.Path("none.FOR") + "] does not exist"},
      {folder.Path(""), "File [" + folder.Path("") + "] is a folder"},
      {wide, "File [" + wide + "] is UTF-16LE text; only ASCII or UTF-8 text can be read"},
  };
  for (const auto& [name, message] : cases) {
    ModelState m = FourNodes();
    HeadlessRunHost host;
    EXPECT_FALSE(ReadNodeFile(m, host, 'F', name));
    ASSERT_EQ(host.messages.size(), 1u) << name;
    EXPECT_EQ(host.messages[0].kind, 'W');
    EXPECT_EQ(host.messages[0].text, message);
    EXPECT_EQ(host.beeps, 1);
    // Node 3 stays excluded, as FourNodes set it.
    EXPECT_EQ(m.Node(3).SiteStatus, StatusExcluded);
  }
}

TEST(NodeFiles, HoldNoticeWaitsOnAnInformationBox) {
  HeadlessRunHost host;
  HoldNotice(host);
  ASSERT_EQ(host.messages.size(), 1u);
  // Kind 'I' is an information box, while the failures above raise 'W' warnings.
  EXPECT_EQ(host.messages[0].kind, 'I');
  EXPECT_EQ(host.messages[0].text, "Holding ... Hit <RETURN> to continue");
}
