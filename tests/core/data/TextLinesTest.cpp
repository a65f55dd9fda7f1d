#include <gtest/gtest.h>

#include <vector>

#include "DataTestSupport.h"
#include "data/TextEncoding.h"
#include "data/TextLines.h"

using namespace korvelan;

struct SplitCase {
  const char* text;
  std::vector<std::string> lines;
};

TEST(SplitLines, LineEndsFinalBlankLinesAndByteOrderMark) {
  const SplitCase cases[] = {
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"a\n\nb\n\n\n", {"a", "", "b"}},
      {"a\n \r\n", {"a"}},
      {"\xEF\xBB\xBF"
       "first\nsecond",
       {"first", "second"}},
      {"", {}},
      {"\r\n", {}},
      // A lone CR ends a line too, alone or mixed with the other line ends.
      {"a\rb\rc\r", {"a", "b", "c"}},
      {"a\rb", {"a", "b"}},
      {"a\r\rb\n\r\nc", {"a", "", "b", "", "c"}},
  };
  for (const SplitCase& c : cases) {
    std::vector<std::string> got;
    for (std::string_view line : SplitLines(c.text)) got.emplace_back(line);
    EXPECT_EQ(got, c.lines) << c.text;
  }
}

// A file read line by line, in blocks of any size (a line end, a CR LF pair and the
// byte-order mark cut by a block's end included), gives SplitLines's lines, with
// the blank lines at the end as lines of their own.
TEST(LineReader, FileLinesInBlocksOfAnySizeAreSplitLines) {
  TempFolder folder;
  const std::string texts[] = {
      "a\nb\n",
      "\xEF\xBB\xBF"
      "first\r\nsecond\rthird\n\n  \n",
      "12\r\n345\r\n\r\n6789\r7\r\r\n8",
      "",
      "\r\n\r\n",
      std::string(40, 'x') + "\r" + std::string(3, 'y') + "\r\n",
  };
  for (const std::string& text : texts) {
    std::vector<std::string> expected;
    for (std::string_view line : SplitLines(text)) expected.emplace_back(line);
    const std::string path = folder.Write("lines.txt", text);
    for (size_t block = 1; block <= 9; ++block) {
      LineReader reader(path, MaxDataFileBytes, block);
      ASSERT_TRUE(reader.Ok());
      std::vector<std::string> got;
      std::string_view line;
      while (reader.Next(line)) got.emplace_back(line);
      while (!got.empty() && IsBlankLine(got.back())) got.pop_back();
      EXPECT_EQ(got, expected) << "block " << block << ": " << text;
    }
    EXPECT_EQ(CountFileLines(path), static_cast<long long>(expected.size())) << text;
  }
}

TEST(LineReader, RefusesWhatReadWholeFileRefuses) {
  TempFolder folder;
  EXPECT_FALSE(LineReader(folder.Path("missing.txt"), MaxDataFileBytes).Ok());
  EXPECT_FALSE(LineReader(folder.Path(""), MaxDataFileBytes).Ok());  // a folder
  const std::string big = folder.Write("big.txt", "1\n2\n");
  EXPECT_FALSE(LineReader(big, 3).Ok());
  EXPECT_FALSE(CountFileLines(big, 3));
  EXPECT_EQ(UnreadableFileMessage(big, 3), "File [" + big + "] is too large to be a data file");
  const std::string wide = folder.Write("wide.txt", std::string("1\0\n\0002\0\n\0", 8));
  EXPECT_FALSE(LineReader(wide, MaxDataFileBytes).Ok());
}

TEST(NumberParsing, AcceptsWholeTokensOnly) {
  EXPECT_EQ(ParseReal("-12.5"), -12.5);
  EXPECT_EQ(ParseReal("+3e2"), 300.0);
  EXPECT_EQ(ParseWhole32("2147483647"), 2147483647);
  EXPECT_EQ(ParseWhole32("-2147483648"), -2147483647 - 1);
  for (const char* bad : {"", "1,5", "12abc", "1.5.2", "inf", "nan", "0x10", "--1", "+", "1 2"})
    EXPECT_FALSE(ParseReal(bad)) << bad;
  for (const char* bad : {"12.0", "2147483648", "1e3", "7\r", "abc"}) EXPECT_FALSE(ParseWhole32(bad)) << bad;
  EXPECT_FALSE(ParseExtended("1e400"));
}

TEST(NumberParsing, ProblemsAreNamed) {
  EXPECT_EQ(RealProblem(""), "is missing");
  EXPECT_EQ(RealProblem("abc"), "\"abc\" is not a number");
  EXPECT_EQ(RealProblem("1e999"), "\"1e999\" is out of range");
  EXPECT_EQ(WholeProblem("99999999999"), "\"99999999999\" is out of range");
  EXPECT_EQ(WholeProblem("4.5"), "\"4.5\" is not a whole number");
  EXPECT_EQ(QuotedToken("\x01\xFFok"), "\"??ok\"");
  EXPECT_EQ(QuotedToken(std::string(25, 'x')), "\"" + std::string(20, 'x') + "...\"");
}

TEST(TextEncoding, Utf8KeptLatin1Converted) {
  EXPECT_EQ(Utf8FromFileBytes("Z\xC3\xBCrich"), "Z\xC3\xBCrich");            // valid UTF-8 stays
  EXPECT_EQ(Utf8FromFileBytes("Z\xFCrich"), "Z\xC3\xBCrich");                // Latin-1 u-umlaut
  EXPECT_EQ(Utf8FromFileBytes("\xC0\xAF"), "\xC3\x80\xC2\xAF");              // overlong form is not UTF-8
  EXPECT_EQ(Utf8FromFileBytes("\xED\xA0\x80"), "\xC3\xAD\xC2\xA0\xC2\x80");  // surrogate is not UTF-8
}

TEST(TextEncoding, FirstCharactersCountsCodePoints) {
  const std::string text = "\xC3\xA9t\xC3\xA9\xE2\x82\xAC";  // e-acute t e-acute euro
  EXPECT_EQ(CharacterCount(text), 4u);
  EXPECT_EQ(FirstCharacters(text, 3), "\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(FirstCharacters(text, 10), text);
}

TEST(NumberParsing, UnterminatedTokensAreReadWithinTheirBounds) {
  // Exactly three bytes on the heap with no terminator: under AddressSanitizer
  // any read past them fails the test.
  const std::vector<char> bytes = {'I', 'N', 'F'};
  const std::string_view token(bytes.data(), bytes.size());
  EXPECT_FALSE(ParseExtended(token));
  EXPECT_FALSE(ParseReal(token));
  const std::vector<char> number = {'2', '.', '5'};
  EXPECT_EQ(ParseExtended(std::string_view(number.data(), number.size())), 2.5L);
}

TEST(ReadWholeFile, RefusesFoldersMissingAndOversizedFiles) {
  TempFolder folder;
  EXPECT_FALSE(ReadWholeFile(folder.Path("")));
  EXPECT_EQ(UnreadableFileMessage(folder.Path("")), "File [" + folder.Path("") + "] is a folder");
  EXPECT_EQ(UnreadableFileMessage(folder.Path("none")), "Cannot read file [" + folder.Path("none") + "]");
  const std::string big = folder.Write("big.ned", "");
  std::filesystem::resize_file(big, MaxDataFileBytes + 1);  // sparse: takes no disk space
  EXPECT_FALSE(ReadWholeFile(big));
  EXPECT_EQ(UnreadableFileMessage(big), "File [" + big + "] is too large to be a data file");
  EXPECT_EQ(ReadWholeFile(folder.Write("small.txt", "a\r\nb")), "a\r\nb");
}

// Text saved as "Unicode" holds a zero byte in every character of plain text:
// read byte by byte it would give "?" fields, so the file is refused by its name.
TEST(ReadWholeFile, RefusesWideEncodingsByName) {
  using namespace std::string_literals;
  struct Case {
    std::string bytes;
    std::string encoding;
  };
  const Case cases[] = {
      {"\xFF\xFE"
       "1\0 \0"
       "0\0\n\0"s,
       "UTF-16LE"},
      {"\xFE\xFF"
       "\0"
       "1\0 \0"
       "0\0\n"s,
       "UTF-16BE"},
      {"1\0 \0"
       "0\0 \0"
       "0\0\r\0\n\0"s,
       "UTF-16LE"},
      {"\0"
       "1\0 \0"
       "0\0 \0"
       "0\0\n"s,
       "UTF-16BE"},
      {"\xFF\xFE\0\0"
       "1\0\0\0 \0\0\0"s,
       "UTF-32LE"},
      {"\0\0\0"
       "1\0\0\0 \0\0\0"
       "0"s,
       "UTF-32BE"},
      {"\xEF\xBB\xBF"
       "1 0 0\n"s,
       ""},
      {"1 0 0\n", ""},
      {"\x89PNG\r\n\x1a\n\0\0"s, ""},
      {"1\0"s, ""},  // one character tells nothing
  };
  TempFolder folder;
  for (const Case& c : cases) {
    EXPECT_EQ(ForeignEncoding(c.bytes), c.encoding) << c.encoding;
    const std::string file = folder.Write("data.euc", c.bytes);
    EXPECT_EQ(ReadWholeFile(file).has_value(), c.encoding.empty()) << c.encoding;
    const std::string message = c.encoding.empty() ? ""
                                                   : "File [" + file + "] is " + c.encoding +
                                                         " text; only ASCII or UTF-8 text can be read";
    EXPECT_EQ(EncodingMessage(file), message) << c.encoding;
    if (!c.encoding.empty()) {
      EXPECT_EQ(UnreadableFileMessage(file), message);
    }
  }
}
